/*
 * Places strings and outlines on a surface in pixel coordinates. Halo text passes through the
 * plain text routine five times, the coloured copy last so that the halo cannot cover it, and a
 * box is a white fill with the frame drawn over its edge.
 */
#include "view/MapText.h"

void DrawText(XCSurface& surface, const XCFont& font, const std::string& text, int x, int y, Align align,
              XCColour colour) {
  const XCPoint size = surface.MeasureText(font, text);
  // With a measured width of 41, Centre starts at x - 20 and Right at x - 41.
  const int left = align == Align::Left ? x : align == Align::Centre ? x - size.x / 2 : x - size.x;
  surface.Text(font, text, left, y - surface.TextBaseline(font, text), colour);
}

void DrawHaloText(XCSurface& surface, const XCFont& font, const std::string& text, int x, int y, Align align,
                  XCColour halo, XCColour colour) {
  for (const XCPoint offset : {XCPoint{1, -1}, XCPoint{-1, -1}, XCPoint{1, 1}, XCPoint{-1, 1}}) {
    DrawText(surface, font, text, x + offset.x, y + offset.y, align, halo);
  }
  DrawText(surface, font, text, x, y, align, colour);
}

void DrawFrame(XCSurface& surface, const XCRect& rect, XCColour colour) {
  const XCPoint corners[5] = {{rect.left, rect.top}, {rect.right - 1, rect.top}, {rect.right - 1, rect.bottom - 1},
                              {rect.left, rect.bottom - 1}, {rect.left, rect.top}};
  surface.Polyline(corners, 5, colour);
}

void DrawBox(XCSurface& surface, const XCRect& rect) {
  surface.FillRect(rect, XCRgb(255, 255, 255));
  DrawFrame(surface, rect, XCRgb(0, 0, 0));
}
