#pragma once
// Text on the map: on its baseline, with a one-pixel halo, or in a plain box.
// Shared by the map's own labels and overlays and the unit layer's labels.

#include <string>

#include "xmfc/XCSurface.h"

enum class Align { Left, Centre, Right };

// Text on its baseline at (x, y).
void DrawText(XCSurface& surface, const XCFont& font, const std::string& text, int x, int y, Align align,
              XCColour colour);
// The text in the halo colour at the four diagonal offsets, then in its colour.
void DrawHaloText(XCSurface& surface, const XCFont& font, const std::string& text, int x, int y, Align align,
                  XCColour halo, XCColour colour);
// A box with the default pen and brush: black outline, white inside.
void DrawBox(XCSurface& surface, const XCRect& rect);
// A one-pixel outline of the rectangle.
void DrawFrame(XCSurface& surface, const XCRect& rect, XCColour colour);
