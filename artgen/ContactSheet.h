#pragma once
// The contact sheets a reviewer asks for: every cell of every picture sheet
// enlarged, with its number and the name of what it shows, so that a
// stand-in is seen at a glance.

#include <filesystem>

#include "view/ArtLayoutUnits.h"

// Writes one contact sheet per picture sheet of the home folder into
// `folder`; the number of sheets that could not be read or written.
int WriteContactSheets(const std::filesystem::path& home, const std::filesystem::path& folder);
