#pragma once
// The generator's own letters: each glyph is a few strokes on a grid 4 wide
// and 6 high, so labels need no system font and come out the same everywhere.

#include <cairo.h>

#include <string_view>

// Adds the strokes of `text` to the path, its cell top left at (x, y), each
// grid step `unit` pixels wide; returns the advance. Unknown characters are blank.
double StrokeText(cairo_t* cr, std::string_view text, double x, double y, double unit);
// The width StrokeText would advance.
double StrokeTextWidth(std::string_view text, double unit);
