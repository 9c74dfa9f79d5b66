// The overview miniature: its terrain picture is cached per size, and its
// roads, streams, view rectangle and cursor mark stand at the miniature
// points of their hexes.

#include "view/JumpMap.h"

#include "ViewWindowTest.h"

namespace {

constexpr XCColour kUntouched = XCRgb(255, 0, 0xFF);
constexpr XCColour kRoad = XCRgb(206, 148, 90);
constexpr XCColour kStream = XCRgb(66, 172, 206);
constexpr XCColour kViewRect = XCRgb(255, 255, 0);
constexpr XCColour kCursorMark = XCRgb(255, 0, 0);

constexpr int kRoadColumn = 4, kRoadRow = 5;
constexpr int kStreamColumn = 8, kStreamRow = 5;

// A road leaves (4, 5) upwards; a stream runs along the Up-Right side of (8, 5).
Map FixtureMap() {
  Map map(60, 40);
  map.Hex(kRoadColumn, kRoadRow).features[FeatureRoad] = DirectionSet(DirectionSet::Up);
  map.Hex(kStreamColumn, kStreamRow).features[FeatureStream] = DirectionSet(DirectionSet::UpRight);
  return map;
}

class Miniature : public ViewWindowTest<JumpMap> {
 protected:
  void SetUp() override { Open(map); }

  static void Clear(XCSurface& surface) {
    surface.FillRect({0, 0, surface.Width(), surface.Height()}, kUntouched);
  }

  Map map = FixtureMap();
};

TEST_F(Miniature, TheTerrainPictureIsBuiltOncePerSizeAndAgainAfterAReset) {
  XCSurface surface(400, 300);
  Clear(surface);
  view->DrawMiniature(surface, 400, 300);
  view->DrawMiniature(surface, 400, 300);
  EXPECT_EQ(view->MiniatureBuildCount(), 1);
  view->DrawMiniature(surface, 300, 200);
  EXPECT_EQ(view->MiniatureBuildCount(), 2);
  view->ResetView();
  view->DrawMiniature(surface, 300, 200);
  EXPECT_EQ(view->MiniatureBuildCount(), 3);
}

TEST_F(Miniature, ASizeOfNothingDrawsNothing) {
  XCSurface surface(50, 50);
  Clear(surface);
  for (auto [w, h] : {std::pair{0, 40}, {40, 0}, {0, 0}, {-5, 40}}) {
    view->DrawMiniature(surface, w, h);
    view->DrawMapImage(surface, w, h);
  }
  EXPECT_EQ(view->MiniatureBuildCount(), 0);
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 50; ++x) ASSERT_EQ(surface.Pixel(x, y), kUntouched) << x << "," << y;
  }
}

TEST_F(Miniature, AnEmptyMapDrawsNothing) {
  static Map empty(0, 0);  // outlives the view, which the frame destroys
  JumpMap* bare = new JumpMap(&empty);
  bare->Create(frame);
  XCSurface surface(40, 40);
  Clear(surface);
  bare->DrawMiniature(surface, 40, 40);
  EXPECT_EQ(bare->MiniatureBuildCount(), 0);
  EXPECT_EQ(surface.Pixel(20, 20), kUntouched);
}

TEST_F(Miniature, RoadsStreamsViewRectangleAndCursorStandAtTheirPoints) {
  constexpr int w = 600, h = 400;
  view->SetCursorHex(30, 20);
  XCSurface surface(w, h);
  Clear(surface);
  view->DrawMiniature(surface, w, h);

  // The road joins the points of (4, 5) and (4, 4): a vertical line.
  const XCPoint from = view->MiniaturePoint(kRoadColumn, kRoadRow, w, h);
  const XCPoint to = view->MiniaturePoint(kRoadColumn, kRoadRow - 1, w, h);
  ASSERT_EQ(from.x, to.x);
  EXPECT_EQ(surface.Pixel(from.x, (from.y + to.y) / 2), kRoad);

  // The stream starts half a row above the hex's point.
  const XCPoint stream = view->MiniaturePoint(kStreamColumn, kStreamRow, w, h);
  EXPECT_EQ(surface.Pixel(stream.x, stream.y - h / (2 * map.rows)), kStream);

  // The view rectangle's left edge, halfway down.
  const XCRect shown = view->ViewRect();
  const XCPoint topLeft = view->ScaleToMiniature(shown.left, shown.top, w, h);
  const XCPoint bottomRight = view->ScaleToMiniature(shown.right, shown.bottom, w, h);
  EXPECT_EQ(surface.Pixel(topLeft.x + 1, (topLeft.y + bottomRight.y) / 2), kViewRect);

  // The cursor mark: a 6-pixel square around the cursor's scaled centre.
  const MapPoint centre = view->HexCenter(30, 20);
  const XCPoint mark = view->ScaleToMiniature(centre.x, centre.y, w, h);
  EXPECT_EQ(surface.Pixel(mark.x - 3, mark.y), kCursorMark);
  EXPECT_EQ(surface.Pixel(mark.x + 3, mark.y + 1), kCursorMark);
  EXPECT_NE(surface.Pixel(mark.x, mark.y), kCursorMark);
}

}  // namespace
