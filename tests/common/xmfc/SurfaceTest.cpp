/*
 * Draws on small in-memory surfaces and reads single pixels back, or counts those of one colour,
 * to pin down exactly which pixels each drawing call sets. Most tests start from a Canvas, a
 * surface filled with a background colour that differs from the inks, so an untouched pixel can be
 * told from a drawn one. Rectangles are left, top, right, bottom with the last two excluded, and
 * many expected counts rest on that. Clips and the origin are state of the surface and affect the
 * drawing calls that follow them.
 */
#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstdlib>
#include <vector>

#include "xmfc/XCSurface.h"

namespace {

constexpr XCColour kBackground = XCRgb(0, 0, 200);
constexpr XCColour kInk = XCRgb(250, 250, 10);

// A surface of one colour.
struct Canvas {
  XCSurface surface{64, 48};
  Canvas() { surface.FillRect({0, 0, 64, 48}, kBackground); }
  // Adds the comparison's 0 or 1 for each pixel, so the result is an exact area.
  int Count(XCColour colour) const {
    int n = 0;
    for (int y = 0; y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x) n += surface.Pixel(x, y) == colour;
    return n;
  }
};

// 4 x 2 pixels: the first is the key colour (magenta), then red, green, blue, ...
wxImage SmallImage() {
  wxImage image(4, 2);
  const unsigned char colours[8][3] = {{255, 0, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                                       {10, 20, 30},  {40, 50, 60}, {70, 80, 90}, {255, 0, 255}};
  // Index i goes to column i % 4 and row i / 4, so the key colour lies at both (0, 0) and (3, 1).
  for (int i = 0; i < 8; ++i) image.SetRGB(i % 4, i / 4, colours[i][0], colours[i][1], colours[i][2]);
  return image;
}

TEST(Surface, CellCopiesOfEachKind) {
  const wxImage image = SmallImage();
  {
    Canvas canvas;
    canvas.surface.CopyCell(XCSheet(image, SheetKind::Opaque), 0, 0, 4, 2, 10, 20);
    EXPECT_EQ(canvas.surface.Pixel(10, 20), XCRgb(255, 0, 255));
    EXPECT_EQ(canvas.surface.Pixel(11, 20), XCRgb(255, 0, 0));
    // The copy lands at (10, 20), so (12, 21) shows sheet pixel (2, 1). Column 14 is the first one
    // past the four copied.
    EXPECT_EQ(canvas.surface.Pixel(12, 21), XCRgb(70, 80, 90));
    EXPECT_EQ(canvas.surface.Pixel(14, 20), kBackground);
  }
  {
    Canvas canvas;
    const XCSheet keyed(image, SheetKind::Keyed);
    canvas.surface.CopyCell(keyed, 0, 0, 4, 2, 10, 20);
    EXPECT_EQ(canvas.surface.Pixel(10, 20), kBackground);  // the key stays out
    EXPECT_EQ(canvas.surface.Pixel(13, 21), kBackground);
    EXPECT_EQ(canvas.surface.Pixel(13, 20), XCRgb(0, 0, 255));
    // A cell reaching past the sheet is cut to it; one outside draws nothing.
    canvas.surface.CopyCell(keyed, 2, 1, 9, 9, 30, 30);
    // From (2, 1) a 9 x 9 cell has just 2 x 1 pixels left on the sheet, so row 31 stays untouched.
    EXPECT_EQ(canvas.surface.Pixel(30, 30), XCRgb(70, 80, 90));
    EXPECT_EQ(canvas.surface.Pixel(30, 31), kBackground);
    canvas.surface.CopyCell(keyed, 40, 0, 4, 2, 0, 0);
    EXPECT_EQ(canvas.surface.Pixel(0, 0), kBackground);
  }
  {
    wxImage translucent(2, 1);
    translucent.SetRGB(0, 0, 200, 100, 0);
    translucent.SetRGB(1, 0, 200, 100, 0);
    // The image needs an alpha channel before single alpha values can be set.
    translucent.SetAlpha();
    translucent.SetAlpha(0, 0, 128);
    translucent.SetAlpha(1, 0, 0);
    Canvas canvas;
    canvas.surface.CopyCell(XCSheet(translucent, SheetKind::Alpha), 0, 0, 2, 1, 5, 5);
    const XCColour blended = canvas.surface.Pixel(5, 5);
    // Alpha 128 of 255 is about half: red 200 over 0 gives 100, green 100 over 0 gives 50, and
    // blue 0 over 200 gives 100. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(int(blended >> 16), 100, 1);
    EXPECT_NEAR(int((blended >> 8) & 0xFF), 50, 1);
    EXPECT_NEAR(int(blended & 0xFF), 100, 1);
    // Alpha 0 leaves the background as it was.
    EXPECT_EQ(canvas.surface.Pixel(6, 5), kBackground);
  }
}

TEST(Surface, DoubledCellsCoverTwiceTheArea) {
  Canvas canvas;
  canvas.surface.CopyCellDoubled(XCSheet(SmallImage(), SheetKind::Keyed), 1, 0, 2, 2, 10, 10);
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) EXPECT_EQ(canvas.surface.Pixel(10 + dx, 10 + dy), XCRgb(255, 0, 0));
  EXPECT_EQ(canvas.surface.Pixel(12, 10), XCRgb(0, 255, 0));
  EXPECT_EQ(canvas.surface.Pixel(13, 13), XCRgb(70, 80, 90));
  EXPECT_EQ(canvas.surface.Pixel(14, 10), kBackground);
  // The 2 x 2 cell holds no key pixel, so its four pixels become 4 x 4 = 16 changed ones.
  EXPECT_EQ(canvas.Count(kBackground), 64 * 48 - 16);
  // A cell starting left of the sheet is cut, and its place moves by twice the cut.
  Canvas cut;
  cut.surface.CopyCellDoubled(XCSheet(SmallImage(), SheetKind::Opaque), -1, 0, 3, 1, 10, 10);
  EXPECT_EQ(cut.surface.Pixel(11, 10), kBackground);
  // One column is cut from the left, so drawing starts at 10 + 2 = 12. The two columns left cover
  // 12 to 15.
  EXPECT_EQ(cut.surface.Pixel(12, 10), XCRgb(255, 0, 255));
  EXPECT_EQ(cut.surface.Pixel(14, 11), XCRgb(255, 0, 0));
  EXPECT_EQ(cut.surface.Pixel(16, 10), kBackground);
}

TEST(Surface, TheClipStackIntersectsAndCutsHoles) {
  Canvas canvas;
  // A reference, not a copy: Count must see what is drawn through it.
  XCSurface& surface = canvas.surface;
  surface.PushClip(XCRegion({10, 10, 40, 40}));
  surface.PushClip(XCRegion({30, 0, 64, 20}));  // intersects: 30..40 x 10..20
  surface.FillRect({0, 0, 64, 48}, kInk);
  EXPECT_EQ(canvas.Count(kInk), 10 * 10);
  EXPECT_EQ(surface.Pixel(30, 10), kInk);
  EXPECT_EQ(surface.Pixel(40, 10), kBackground);
  surface.PopClip();
  EXPECT_EQ(surface.ClipDepth(), 1u);
  surface.FillRect({0, 0, 64, 48}, kInk);
  // The popped clip gives the outer 30 x 30 back, and this fill also covers the 100 pixels inked
  // before.
  EXPECT_EQ(canvas.Count(kInk), 30 * 30);
  surface.PopClip();
  EXPECT_EQ(surface.ClipDepth(), 0u);

  // A rectangle less a diamond: the diamond's pixels stay, and a nested
  // push keeps the hole.
  Canvas holed;
  XCRegion region({0, 0, 40, 40});
  const XCPoint diamond[] = {{20, 10}, {30, 20}, {20, 30}, {10, 20}};
  ASSERT_TRUE(region.Subtract(diamond, 4));
  holed.surface.PushClip(region);
  holed.surface.PushClip(XCRegion({5, 5, 35, 35}));
  EXPECT_EQ(holed.surface.CurrentClip().HoleCount(), 1);
  holed.surface.FillRect({0, 0, 64, 48}, kInk);
  EXPECT_EQ(holed.surface.Pixel(20, 20), kBackground);
  // (12, 12) is 8 + 8 = 16 steps from the centre (20, 20), outside the diamond's reach of 10.
  EXPECT_EQ(holed.surface.Pixel(12, 12), kInk);
  // This pixel is in the outer region but not in the nested one, which starts at 5.
  EXPECT_EQ(holed.surface.Pixel(2, 2), kBackground);
  EXPECT_FALSE(holed.surface.CurrentClip().Contains(20, 20));
  // Lines and ellipses respect the hole too.
  holed.surface.Line({10, 20}, {30, 20}, XCRgb(1, 2, 3), 3);
  EXPECT_EQ(holed.surface.Pixel(20, 20), kBackground);
  // The pen of 3 reaches one pixel before the line's start at x = 10, just left of the diamond's
  // tip.
  EXPECT_EQ(holed.surface.Pixel(9, 20), XCRgb(1, 2, 3));
  // So do cell copies, plain and doubled.
  wxImage block(40, 40);
  block.SetRGB(wxRect(0, 0, 40, 40), 7, 8, 9);
  const XCSheet sheet(block, SheetKind::Opaque);
  holed.surface.CopyCell(sheet, 0, 0, 40, 40, 0, 0);
  EXPECT_EQ(holed.surface.Pixel(20, 20), kBackground);
  EXPECT_EQ(holed.surface.Pixel(6, 30), XCRgb(7, 8, 9));
  // Five columns are cut, leaving 15 doubled to 30: x = 10 to 39, which crosses the hole.
  holed.surface.CopyCellDoubled(sheet, -5, 0, 20, 20, 0, 0);  // cut to the sheet: starts at x = 10
  EXPECT_EQ(holed.surface.Pixel(20, 20), kBackground);
  holed.surface.Ellipse({4, 4, 36, 36}, true, XCRgb(4, 5, 6), -1, 0);
  EXPECT_EQ(holed.surface.Pixel(20, 20), kBackground);
  EXPECT_EQ(holed.surface.Pixel(6, 12), XCRgb(4, 5, 6));  // inside the ellipse, outside the hole
}

TEST(Surface, OriginShiftsEveryDrawing) {
  Canvas canvas;
  // The origin is added to drawing coordinates: (100, 0) lands on (0, 5). Pixel still reads the
  // surface's own coordinates.
  canvas.surface.SetOrigin(-100, 5);
  canvas.surface.FillRect({100, 0, 102, 2}, kInk);
  EXPECT_EQ(canvas.surface.Pixel(0, 5), kInk);
  EXPECT_EQ(canvas.surface.Pixel(1, 6), kInk);
  EXPECT_EQ(canvas.Count(kInk), 4);
  canvas.surface.Line({110, 0}, {110, 3}, kInk);
  // The line's end point is drawn too: (110, 3) becomes (10, 8).
  EXPECT_EQ(canvas.surface.Pixel(10, 8), kInk);
}

TEST(Surface, PolygonsAndShapesFillTheSamePixels) {
  // A hex of the 100 % view: 36 pixels wide at its middle, 30 high.
  const XCPoint hex[] = {{18, 30}, {34, 30}, {44, 45}, {34, 60}, {18, 60}, {8, 45}, {18, 30}};
  XCSurface polygon(64, 80), shape(64, 80);
  polygon.FillPolygon(hex, 7, kInk);
  std::vector<XCPoint> centred;
  // The shape is built around (0, 0) and placed at (26, 45) when filled, which must give the same
  // pixels as the polygon at its absolute points.
  for (const XCPoint& p : hex) centred.push_back({p.x - 26, p.y - 45});
  shape.FillShape(XCShape(centred.data(), 7), 26, 45, kInk);
  int filled = 0, widest = 0;
  for (int y = 0; y < 80; ++y) {
    int row = 0;
    for (int x = 0; x < 64; ++x) {
      ASSERT_EQ(polygon.Pixel(x, y), shape.Pixel(x, y)) << x << "," << y;
      row += polygon.Pixel(x, y) == kInk;
    }
    filled += row;
    widest = std::max(widest, row);
  }
  EXPECT_EQ(widest, 36);
  EXPECT_EQ(polygon.Pixel(26, 30), kInk);
  // A new surface reads 0 where nothing was drawn.
  EXPECT_EQ(polygon.Pixel(26, 60), 0u);  // the bottom edge is the next hex's
  // The width grows from 16 at the top to 36 in the middle and shrinks again, 26 on average over
  // 30 rows.
  EXPECT_EQ(filled, 30 * 26);
}

TEST(Surface, PensOfOneToThreePixels) {
  for (int width = 1; width <= 3; ++width) {
    Canvas canvas;
    canvas.surface.Line({10, 10}, {20, 10}, kInk, width);
    // Both end points count, so 10 to 20 is 11 pixels. A pen of 3 makes it 13 long and 3 high, 39
    // in all.
    EXPECT_EQ(canvas.Count(kInk), (11 + width - 1) * width) << width;  // a square pen
    Canvas diagonal;
    diagonal.surface.Line({5, 5}, {15, 15}, kInk, width);
    EXPECT_EQ(diagonal.surface.Pixel(5, 5), kInk);
    EXPECT_EQ(diagonal.surface.Pixel(15, 15), kInk);
    // A lower bound, as wider diagonal strokes overlap themselves.
    EXPECT_GE(diagonal.Count(kInk), 11 * width) << width;
  }
  // A polyline prepared as a shape sets the same pixels as the drawn one.
  const XCPoint outline[] = {{2, 20}, {7, 12}, {17, 12}, {22, 20}, {30, 33}};
  for (int width = 1; width <= 3; ++width) {
    Canvas drawn, filled;
    drawn.surface.Polyline(outline, 5, kInk, width);
    std::vector<XCPoint> centred;
    for (const XCPoint& p : outline) centred.push_back({p.x - 10, p.y - 20});
    filled.surface.FillShape(XCShape::Polyline(centred.data(), 5, width), 10, 20, kInk);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) ASSERT_EQ(drawn.surface.Pixel(x, y), filled.surface.Pixel(x, y)) << x << "," << y;
  }
  Canvas closed;
  const XCPoint square[] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}};
  closed.surface.Polyline(square, 5, kInk, 1);
  // Four sides of 11 pixels share four corners: 44 - 4 = 40.
  EXPECT_EQ(closed.Count(kInk), 40);
}

TEST(Surface, ShiftingMovesTheAreaBothWays) {
  XCSurface surface(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) surface.FillRect({x, y, x + 1, y + 1}, XCRgb(x, y, 7));
  surface.ShiftArea(40, 30, 5, 0);
  EXPECT_EQ(surface.Pixel(5, 3), XCRgb(0, 3, 7));
  EXPECT_EQ(surface.Pixel(39, 3), XCRgb(34, 3, 7));
  // The shifts add up: (0, 0) now takes (5, 2), which the first shift had filled from (0, 2).
  // Source and target overlap in place, so both directions are tried to catch a copy that
  // overwrites pixels it has yet to read.
  surface.ShiftArea(40, 30, -5, -2);
  EXPECT_EQ(surface.Pixel(0, 0), XCRgb(0, 2, 7));
  EXPECT_EQ(surface.Pixel(30, 20), XCRgb(30, 22, 7));
  surface.ShiftArea(40, 30, 0, 3);
  EXPECT_EQ(surface.Pixel(30, 23), XCRgb(30, 22, 7));
  surface.ShiftArea(40, 30, 50, 0);  // beyond the area: nothing moves
  EXPECT_EQ(surface.Pixel(30, 23), XCRgb(30, 22, 7));
  // Grow treats width and height apart and never shrinks either: 80 x 10 on a 40 x 30 surface
  // gives 80 x 30.
  surface.Grow(20, 20);
  EXPECT_EQ(surface.Width(), 40);
  surface.Grow(80, 10);
  EXPECT_EQ(surface.Width(), 80);
  EXPECT_EQ(surface.Height(), 30);
}

TEST(Surface, FontsFitTheirCellAndTextIsMeasured) {
  for (int cell : {10, 12, 14, 18, 24, 30}) {
    const XCFont font("Times New Roman", cell, cell >= 14);
    // A range rather than exact sizes, since the font that is found can differ between systems.
    EXPECT_GT(font.PixelSize(), cell / 2) << cell;
    EXPECT_LE(font.PixelSize(), cell) << cell;
  }
  Canvas canvas;
  const XCFont font("Times New Roman", 18, true);
  const XCPoint size = canvas.surface.MeasureText(font, "Brackwater");
  EXPECT_GT(size.x, 40);
  EXPECT_LE(size.y, 18 + 2);
  canvas.surface.Text(font, "Brackwater", 2, 2, kInk);
  int inked = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) inked += canvas.surface.Pixel(x, y) != kBackground;
  EXPECT_GT(inked, 50);
  // Clipped away: nothing.
  Canvas clipped;
  // The text starts at y = 2 and is at most 20 high, so it ends well above this clip.
  clipped.surface.PushClip(XCRegion({60, 40, 64, 48}));
  clipped.surface.Text(font, "Brackwater", 2, 2, kInk);
  EXPECT_EQ(clipped.Count(kBackground), 64 * 48);
}

TEST(Surface, EllipsesAndRoundedRectangles) {
  Canvas canvas;
  canvas.surface.Ellipse({10, 10, 30, 20}, true, kInk, 1, XCRgb(1, 1, 1));
  EXPECT_EQ(canvas.surface.Pixel(20, 15), kInk);
  EXPECT_EQ(canvas.surface.Pixel(10, 10), kBackground);
  // The outline has its own colour, which lets it be counted apart from the fill.
  EXPECT_GT(canvas.Count(XCRgb(1, 1, 1)), 20);
  Canvas rounded;
  rounded.surface.RoundedRect({10, 10, 40, 30}, 6, true, kInk, -1, 0);
  EXPECT_EQ(rounded.surface.Pixel(25, 20), kInk);
  // The top edge is filled between the rounded corners; x = 40 below is already outside.
  EXPECT_EQ(rounded.surface.Pixel(25, 10), kInk);
  EXPECT_EQ(rounded.surface.Pixel(10, 10), kBackground);  // the corner is cut
  EXPECT_EQ(rounded.surface.Pixel(40, 20), kBackground);
}

}  // namespace
