#pragma once
// The game's own sounds, synthesised: the cover sound and a few effects of
// fire, melee and movement, written as 16-bit mono WAV files under "Media/"
// of the home folder. Deterministic, like the pictures.

#include <filesystem>

// Writes every sound; the number of files that could not be written.
int WriteSounds(const std::filesystem::path& home);
