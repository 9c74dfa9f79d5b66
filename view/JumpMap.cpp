/*
 * Draws the whole map shrunk to w x h pixels in two stages. Ground samples, ways and streams go
 * into a cached picture, which stays in use until the size changes or FreeMiniature drops it.
 * DrawMiniature copies that picture and lays the overlay, the view rectangle and the cursor mark
 * over it. Ways and streams are placed by MiniaturePoint, in proportion to columns and rows, while
 * the view rectangle and the cursor come from map pixels through ScaleToMiniature.
 */
#include "view/JumpMap.h"

#include <array>

#include "Base/HexGeometry.h"

namespace {

// Samples are taken every 4 pixels and drawn as 4 x 4 blocks.
constexpr int kSampleStep = 4;

struct WayPen {
  int feature;
  XCColour colour;
};

// The ways in drawing order, each with its own one-pixel pen.
constexpr std::array<WayPen, 4> kWayPens = {{
    {FeaturePath, XCRgb(128, 128, 128)},
    {FeatureRoad, XCRgb(206, 148, 90)},
    {FeaturePike, XCRgb(0, 0, 0)},
    {FeatureRail, XCRgb(192, 192, 192)},
}};

constexpr std::array<WayPen, 2> kStreamPens = {{
    {FeatureStream, XCRgb(66, 172, 206)},
    {FeatureCreek, XCRgb(0, 107, 148)},
}};

// A way leaves a hex on these sides; the other three belong to its neighbours.
constexpr std::array<uint32_t, 3> kForwardSides = {DirectionSet::Up, DirectionSet::UpRight, DirectionSet::DownRight};

constexpr XCColour kViewRectColour = XCRgb(255, 255, 0);
constexpr int kViewRectPen = 3;
constexpr XCColour kCursorMarkColour = XCRgb(255, 0, 0);
constexpr int kCursorMarkPen = 2;
constexpr int kCursorMarkHalf = 3;

void OutlineRect(XCSurface& surface, int left, int top, int right, int bottom, XCColour colour, int pen) {
  // The fifth point repeats the first, so that the left side is drawn too.
  const XCPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
  surface.Polyline(corners, 5, colour, pen);
}

}  // namespace

JumpMap::JumpMap(const Map* map) : MapDraw(map) {}

JumpMap::~JumpMap() = default;

// DrawMapImage compares sizes and not map contents, so after a change to the terrain or the ways
// the old picture stays in use until this is called.
void JumpMap::FreeMiniature() { miniature.reset(); }

bool JumpMap::CanDrawMiniature(int w, int h) const {
  // Every point of the miniature divides by the map's size and by its own.
  return map && map->columns > 0 && map->rows > 0 && w > 0 && h > 0 && MapPixelWidth() > 0 && MapPixelHeight() > 0;
}

// Multiplies before dividing, in long long, so that neither precision nor range is lost. With w =
// 200 and 50 columns, column 10 gives (2000 + 100) / 50 = 42, the middle of its 4-pixel cell. With
// h = 100 and 20 rows, row 3 gives 350 / 20 = 17 on an odd column and 400 / 20 = 20 on an even
// one.
XCPoint JumpMap::MiniaturePoint(int column, int row, int w, int h) const {
  const long long columns = map->columns, rows = map->rows;
  const int x = static_cast<int>((column * static_cast<long long>(w) + w / 2) / columns);
  // Even columns stand half a row lower.
  const int y = column % 2 == 0 ? static_cast<int>(h * (row + 1LL) / rows)
                                : static_cast<int>((row * static_cast<long long>(h) + h / 2) / rows);
  return {x, y};
}

XCPoint JumpMap::ScaleToMiniature(int x, int y, int w, int h) const {
  return {static_cast<int>(static_cast<long long>(w) * x / MapPixelWidth()),
          static_cast<int>(static_cast<long long>(h) * y / MapPixelHeight())};
}

void JumpMap::DrawMiniature(XCSurface& surface, int w, int h) {
  if (!CanDrawMiniature(w, h)) return;
  // The picture covers the full rectangle, so it must come first; the cursor mark comes last and
  // stays visible over the view rectangle.
  DrawMapImage(surface, w, h);
  DrawMiniatureOverlay(surface, w, h);
  DrawMiniatureViewRect(surface, w, h);
  DrawMiniatureCursor(surface, w, h);
}

void JumpMap::DrawMapImage(XCSurface& surface, int w, int h) {
  // Checked here too, because this can be called without DrawMiniature and the building steps
  // divide by these sizes.
  if (!CanDrawMiniature(w, h)) return;
  if (!miniature || miniature->Width() != w || miniature->Height() != h) BuildMiniature(w, h);
  surface.CopyFrom(*miniature, {0, 0, w, h}, surface.Origin().x, surface.Origin().y);
}

void JumpMap::DrawMiniatureOverlay(XCSurface&, int, int) {}

void JumpMap::BuildMiniature(int w, int h) {
  // The old picture is released before the new one is allocated, so the two are never held
  // together.
  miniature.reset();
  miniature = std::make_unique<XCSurface>(w, h);
  miniature->FillRect({0, 0, w, h}, XCRgb(0, 0, 0));
  DrawMiniatureSamples(*miniature, w, h);
  DrawMiniatureWays(*miniature, w, h);
  DrawMiniatureStreams(*miniature, w, h);
  ++miniatureBuilds;
}

void JumpMap::DrawMiniatureSamples(XCSurface& surface, int w, int h) {
  for (int x = 0; x < w; x += kSampleStep) {
    for (int y = 0; y < h; y += kSampleStep) {
      // As x stays below w, the column stays on the map: x = 196 with w = 200 and 50 columns gives
      // 9800 / 200 = 49, the last one.
      const int column = static_cast<int>(static_cast<long long>(x) * map->columns / w);
      const int row = static_cast<int>(static_cast<long long>(y) * map->rows / h);
      // Every other block column starts 2 pixels lower, like the staggered columns of hexes. The
      // parity is that of the block, not of the map column it samples.
      const int top = (x / kSampleStep) % 2 ? y : y + kSampleStep / 2;
      DrawMiniatureGround(surface, column, row, x, top, kSampleStep, kSampleStep);
      DrawMiniatureFeature(surface, column, row, x, top, kSampleStep, kSampleStep, kSampleStep);
    }
  }
}

void JumpMap::DrawMiniatureWays(XCSurface& surface, int w, int h) {
  // The pens form the outer loop, so a later kind of way covers an earlier one across the whole
  // map.
  for (const WayPen& pen : kWayPens) {
    for (int column = 0; column < map->columns; ++column) {
      for (int row = 0; row < map->rows; ++row) {
        const DirectionSet sides = map->Feature(column, row, pen.feature);
        for (uint32_t side : kForwardSides) {
          HexCoor next;
          if (!sides.Has(side) ||
              !NeighbourHex(DirectionSet(side), column, row, next, map->columns, map->rows)) {
            continue;
          }
          surface.Line(MiniaturePoint(column, row, w, h), MiniaturePoint(next.column, next.row, w, h), pen.colour);
        }
      }
    }
  }
}

void JumpMap::DrawMiniatureStreams(XCSurface& surface, int w, int h) {
  // A stream runs along the hex's side: from above or below its point.
  const int d = h / (2 * map->rows);
  for (const WayPen& pen : kStreamPens) {
    for (int column = 0; column < map->columns; ++column) {
      for (int row = 0; row < map->rows; ++row) {
        const DirectionSet sides = map->Feature(column, row, pen.feature);
        const XCPoint at = MiniaturePoint(column, row, w, h);
        for (uint32_t side : {DirectionSet::UpRight, DirectionSet::DownRight}) {
          HexCoor next;
          if (!sides.Has(side) ||
              !NeighbourHex(DirectionSet(side), column, row, next, map->columns, map->rows)) {
            continue;
          }
          // With h = 200 and 20 rows, d is 5, half the height of a hex. An Up-Right stream starts
          // 5 pixels above the hex's point and a Down-Right one 5 below.
          const int dy = side == DirectionSet::UpRight ? -d : d;
          surface.Line({at.x, at.y + dy}, MiniaturePoint(next.column, next.row, w, h), pen.colour);
        }
      }
    }
  }
}

void JumpMap::DrawMiniatureViewRect(XCSurface& surface, int w, int h) {
  const XCRect view = ViewRect();
  const XCPoint topLeft = ScaleToMiniature(view.left, view.top, w, h);
  const XCPoint bottomRight = ScaleToMiniature(view.right, view.bottom, w, h);
  OutlineRect(surface, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, kViewRectColour, kViewRectPen);
}

void JumpMap::DrawMiniatureCursor(XCSurface& surface, int w, int h) {
  const MapPoint centre = HexCenter(cursorHex.column, cursorHex.row);
  const XCPoint at = ScaleToMiniature(centre.x, centre.y, w, h);
  OutlineRect(surface, at.x - kCursorMarkHalf, at.y - kCursorMarkHalf, at.x + kCursorMarkHalf, at.y + kCursorMarkHalf,
              kCursorMarkColour, kCursorMarkPen);
}
