#pragma once
// The pictures of the scenario editor's playback buttons: seven glyphs (to
// start, fast reverse, reverse, stop, forward, fast forward, to end), each
// up, down and focused, as "Resources/<NAME>U.png", "...D.png", "...F.png".

#include <filesystem>
#include <functional>

struct _cairo_surface;

// Paints every picture and hands each to `write` with its file name under
// the home folder; answers the number of pictures that failed to write.
int WritePlaybackButtons(const std::filesystem::path& home,
                         const std::function<bool(const std::filesystem::path&, _cairo_surface*)>& write);
