#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "addons/Random.h"
#include "view/Geometry.h"

namespace {

// A map whose hexes take their levels from a function of column and row.
template <typename Level>
Map MapWithLevels(int columns, int rows, Level level) {
  Map map(columns, rows);
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      map.Hex(c, r).elevationLevel = level(c, r);
      map.highestLevel = std::max(map.highestLevel, level(c, r));
    }
  }
  return map;
}

TEST(Geometry, PicksOfAFlatMapAt100Percent) {
  Map map(10, 8);
  Geometry geometry(&map);
  ASSERT_EQ(geometry.TopMargin(), 15);
  const std::tuple<int, int, HexCoor> picks[] = {
      {39, 44, {1, 0}},  {39, 45, {1, 1}},  {26, 59, {0, 0}},     {26, 60, {0, 1}},
      {26, 10, {0, 0}},  {13, 50, {0, 0}},  {38, 50, {0, 0}},     {64, 50, {1, 1}},
      {65, 50, {2, 0}},  {-40, -40, {0, 0}}, {5000, 5000, {9, 7}}, {5000, 20, {9, 0}},
  };
  for (const auto& [x, y, hex] : picks) EXPECT_EQ(geometry.PointToHex(x, y), hex) << x << "," << y;
  EXPECT_EQ(geometry.MapPixelWidth(), 26 * 11);
  EXPECT_EQ(geometry.MapPixelHeight(), 30 * 9 + 15);
}

// Label positions in the 2D zoom types: the centre of a hex is about half a
// hex in from its corner, even columns count from half a row lower, and the
// position stays on the map.
TEST(Geometry, MapPositionsOfPixelsIn2D) {
  Map map(10, 8);
  Geometry geometry(&map);
  struct Case {
    int zoom, x, y;
    double column, row;
  };
  const Case cases[] = {
      {kZoom2D100, 52, 45, 1.5, 1.0},     // the centre of hex (1, 0) at 100 %
      {kZoom2D100, 78, 105, 2.5, 2.5},    // the centre of hex (2, 2)
      {kZoom2D100, 13, 30, 0.0, 0.0},     // the corner of the even column 0
      {kZoom2D200, 104, 90, 1.5, 1.0},    // (1, 0) at 200 %
      {kZoom2D200, 26, 60, 0.0, 0.0},
      {kZoom2D50, 33, 31, 2.0, 1.0},      // (x - 7) / 13, (y - 8 - 8) / 15 on an even column
      {kZoom2D50, 20, 23, 1.0, 1.0},      // an odd column counts from the margin
      {kZoom2D100, -50, -50, 0.0, 0.0},   // held to the map's top left
      {kZoom2D100, 5000, 5000, 10.0, 8.0},  // and to its column and row counts
  };
  for (const Case& c : cases) {
    geometry.zoomType = c.zoom;
    const Geometry::MapPosition at = geometry.PointToMapPosition(c.x, c.y);
    EXPECT_DOUBLE_EQ(at.x, c.column) << c.zoom << ": " << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(at.y, c.row) << c.zoom << ": " << c.x << "," << c.y;
  }
  // Every hex centre at 100 % and 200 % is (c + 0.5, r + 0.5).
  for (int zoom : {kZoom2D100, kZoom2D200}) {
    geometry.zoomType = zoom;
    for (int c = 0; c < 10; ++c) {
      for (int r = 0; r < 8; ++r) {
        const Geometry::MapPosition at = geometry.PointToMapPosition(geometry.HexCenterX(c), geometry.HexCenterY(c, r));
        EXPECT_DOUBLE_EQ(at.x, c + 0.5);
        EXPECT_DOUBLE_EQ(at.y, r + 0.5);
      }
    }
  }
}

TEST(Geometry, A3DPickFindsTheLiftedHexInFront) {
  // (2, 3) stands two levels above its neighbours and covers the lower part of (2, 2).
  Map map = MapWithLevels(6, 6, [](int c, int r) { return c == 2 && r == 3 ? 2 : 0; });
  Geometry geometry(&map);
  geometry.zoomType = kZoom3D100;
  ASSERT_EQ(geometry.TopMargin(), 32 + 8 * 2);
  const int cx = geometry.HexCenterX(2);
  EXPECT_EQ(geometry.HexCenterY(2, 3), 64 + 48 + 3 * 64 - 16);
  EXPECT_EQ(geometry.PointToHex(cx, 260), HexCoor(2, 3));  // (2, 2)'s lower part, covered
  EXPECT_EQ(geometry.PointToHex(cx, 250), HexCoor(2, 2));
  EXPECT_EQ(geometry.PointToHex(cx, geometry.HexCenterY(2, 3)), HexCoor(2, 3));
}

TEST(Geometry, VisibleRangeCoversTheRectangleAndStaysOnTheMap) {
  Map map = MapWithLevels(40, 30, [](int c, int r) { return (c * 7 + r * 3) % 5; });
  Geometry geometry(&map);
  RandomSC random(99);
  for (int zoom = 0; zoom < kZoomTypeCount; ++zoom) {
    geometry.zoomType = zoom;
    for (int i = 0; i < 300; ++i) {
      const int x = int(random.Draw() * (geometry.MapPixelWidth() + 400)) - 200;
      const int y = int(random.Draw() * (geometry.MapPixelHeight() + 400)) - 200;
      const int w = int(random.Draw() * 900), h = int(random.Draw() * 700);
      const HexRange range = geometry.VisibleHexRange(x, y, w, h);
      ASSERT_GE(range.firstColumn, 0);
      ASSERT_GE(range.firstRow, 0);
      ASSERT_LE(range.firstColumn + range.columnCount, map.columns) << zoom;
      ASSERT_LE(range.firstRow + range.rowCount, map.rows) << zoom;
      // Every hex whose centre lies in the rectangle is in the block.
      for (int c = 0; c < map.columns; ++c) {
        for (int r = 0; r < map.rows; ++r) {
          const MapPoint centre = geometry.HexCenter(c, r);
          if (centre.x < x || centre.x >= x + w || centre.y < y || centre.y >= y + h) continue;
          ASSERT_TRUE(c >= range.firstColumn && c < range.firstColumn + range.columnCount &&
                      r >= range.firstRow && r < range.firstRow + range.rowCount)
              << "zoom " << zoom << " hex " << c << "," << r;
        }
      }
    }
  }
}

TEST(Geometry, Polygons) {
  Map map = MapWithLevels(4, 4, [](int, int) { return 1; });
  Geometry geometry(&map);
  const std::array<MapPoint, 7> hex = geometry.HexPolygon(0, 0);
  const std::array<MapPoint, 7> expected = {{{18, 30}, {34, 30}, {44, 45}, {34, 60}, {18, 60}, {8, 45}, {18, 30}}};
  EXPECT_EQ(hex, expected);  // 36 wide and 30 high

  geometry.zoomType = kZoom3D100;
  const MapPoint c = geometry.HexCenter(1, 1);
  const std::array<MapPoint, 9> prism = geometry.HexPrismPolygon(1, 1);
  EXPECT_EQ(prism[0], (MapPoint{c.x - 37, c.y - 32}));
  EXPECT_EQ(prism[3], (MapPoint{c.x + 74, c.y + 16}));
  EXPECT_EQ(prism[5], (MapPoint{c.x - 37, c.y + 16 + 32}));
  EXPECT_EQ(prism[8], prism[0]);

  const std::array<MapPoint, 6> inner = geometry.InnerHexagon(1, 1);
  EXPECT_EQ(inner[0], (MapPoint{c.x + 5, c.y - 12 - 9}));
  EXPECT_EQ(geometry.InnerHexagonRotated(1, 1)[5], inner[0]);
  EXPECT_EQ(geometry.WideInnerHexagon(1, 1)[1], (MapPoint{inner[1].x + 24, inner[1].y}));
  EXPECT_EQ(geometry.WideInnerHexagon(1, 1)[3], (MapPoint{inner[3].x, inner[3].y + 3}));
  EXPECT_EQ(geometry.ExtendedHexagon(1, 1)[6], (MapPoint{c.x + 94, c.y - 30}));
}

// A segment with its ends in a fixed order, to compare hexsides drawn by two hexes.
using Segment = std::pair<std::pair<int, int>, std::pair<int, int>>;
Segment Normalised(MapPoint a, MapPoint b) {
  std::pair<int, int> p{a.x, a.y}, q{b.x, b.y};
  return p < q ? Segment{p, q} : Segment{q, p};
}

// How often each segment is drawn by the outlines (all segments) or the
// contours (the flagged ones).
std::map<Segment, int> DrawnSegments(const Geometry& geometry, bool contoursOnly) {
  std::map<Segment, int> drawn;
  const Map& map = *geometry.map;
  for (int c = 0; c < map.columns; ++c) {
    for (int r = 0; r < map.rows; ++r) {
      const HexOutline outline = geometry.ElevationOutline(c, r);
      for (int i = 0; i + 1 < outline.count; ++i) {
        if (!contoursOnly || outline.flagged[i]) ++drawn[Normalised(outline.points[i], outline.points[i + 1])];
      }
      const HexEdge edge = geometry.LowerEdge(c, r);
      if (edge.belongs && (!contoursOnly || edge.flagged)) ++drawn[Normalised(edge.from, edge.to)];
    }
  }
  return drawn;
}

TEST(Geometry, OutlinesDrawEveryHexsideOnceAndContoursOnlyBetweenLevels) {
  Map map = MapWithLevels(9, 7, [](int c, int r) { return (c * 5 + r * 3) % 4; });
  Geometry geometry(&map);
  for (int zoom : {kZoom2D50, kZoom2D100, kZoom2D200}) {
    geometry.zoomType = zoom;
    const std::map<Segment, int> outlines = DrawnSegments(geometry, false);
    // 9 x 7 hexes: 6 sides each, interior sides shared by two hexes.
    int sides = 0;
    for (int c = 0; c < map.columns; ++c) {
      for (int r = 0; r < map.rows; ++r) {
        for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
          HexCoor n;
          sides += map.Neighbour(d, c, r, n) ? 1 : 2;
        }
      }
    }
    EXPECT_EQ(outlines.size(), static_cast<size_t>(sides / 2)) << zoom;
    for (const auto& [segment, times] : outlines) ASSERT_EQ(times, 1) << zoom;

    // Contours: exactly the hexsides between different levels, each once.
    const std::map<Segment, int> contours = DrawnSegments(geometry, true);
    int between = 0;
    for (int c = 0; c < map.columns; ++c) {
      for (int r = 0; r < map.rows; ++r) {
        for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
          HexCoor n;
          if (map.Neighbour(d, c, r, n) && map.ElevationLevel(n.column, n.row) != map.ElevationLevel(c, r)) {
            ++between;
          }
        }
      }
    }
    EXPECT_EQ(contours.size(), static_cast<size_t>(between / 2)) << zoom;
    for (const auto& [segment, times] : contours) ASSERT_EQ(times, 1) << zoom;
  }
  Map flat(5, 5);
  Geometry flatGeometry(&flat);
  EXPECT_TRUE(DrawnSegments(flatGeometry, true).empty());
}

TEST(Geometry, A2DContourBetweenLevelsOneAndTwoIsDrawnOnce) {
  Map map = MapWithLevels(3, 3, [](int c, int r) { return c == 1 && r == 0 ? 2 : 1; });
  Geometry geometry(&map);
  const MapPoint centre = geometry.HexCenter(1, 1);
  const Segment shared = Normalised({centre.x - 8, centre.y - 15}, {centre.x + 8, centre.y - 15});
  std::map<Segment, int> contours = DrawnSegments(geometry, true);
  EXPECT_EQ(contours[shared], 1);
  EXPECT_FALSE(geometry.LowerEdge(1, 0).belongs);  // the upper hex leaves it to the lower one
  EXPECT_TRUE(geometry.ElevationOutline(1, 1).flagged[1]);
}

TEST(Geometry, A3DOutlineStopsWhereAHigherHexInFrontHidesIt) {
  // (2, 2)'s Down-Left neighbour (1, 3) is two levels higher; its Down-Right (3, 3) lower.
  Map map = MapWithLevels(5, 5, [](int c, int r) { return c == 1 && r == 3 ? 3 : c == 3 && r == 3 ? 0 : 1; });
  Geometry geometry(&map);
  geometry.zoomType = kZoom3D100;
  const MapPoint c = geometry.HexCenter(2, 2);
  const HexOutline outline = geometry.ElevationOutline(2, 2);
  ASSERT_EQ(outline.count, 5);
  EXPECT_EQ(outline.points[0], (MapPoint{c.x - 111 + 37 + 7 * 2, c.y - 5 * 2}));
  EXPECT_EQ(outline.points[3], (MapPoint{c.x + 111 - 37, c.y}));
  EXPECT_TRUE(outline.flagged[3]);  // the Down-Right side falls to a lower hex
  EXPECT_EQ(outline.points[4], (MapPoint{c.x + 37, c.y + 32}));
}

TEST(Geometry, RoadPatternIndexInvertsItsTable) {
  for (int i = 0; i < 63; ++i) {
    EXPECT_EQ(Geometry::RoadPatternIndex(DirectionSet(kRoadPatterns[i])), i);
  }
  EXPECT_EQ(Geometry::RoadPatternIndex(DirectionSet(0)), 63);
  EXPECT_EQ(Geometry::RoadPatternIndex(DirectionSet(DirectionSet::None)), 63);

  Map map(4, 4);
  map.Hex(1, 1).terrain = TerrainForest;
  map.Hex(1, 1).features[FeatureRoad] = DirectionSet(27);
  Geometry geometry(&map);
  EXPECT_EQ(geometry.RoadSides(1, 1).value, 27u);
  const int tile = geometry.ForestRoadTile(1, 1);
  EXPECT_TRUE(tile == 1 || tile == 3 || tile == 7 || tile == 9 || tile == 10 || tile == 13 || tile == 15 ||
              tile == 16 || tile == 17);
  EXPECT_EQ(geometry.ForestRoadTile(2, 2), -1);  // no road: no road-cut picture
}

// The draw as written: seed, discard row + origin row draws, draw once more.
int PlainHexRandom(const Map& map, int column, int row, int n) {
  const int k = row + map.originRow;
  RandomSC generator(static_cast<uint32_t>((column + map.originColumn) ^ k));
  for (int i = 0; i < k; ++i) generator.Draw();
  return static_cast<int>(n * generator.Draw());
}

TEST(Geometry, HexRandomEqualsThePlainLoopOnSubmapCoordinates) {
  Map map(30, 40);
  map.originColumn = 17;
  map.originRow = 230;
  Geometry geometry(&map);
  std::map<int, int> seen;
  for (int n : {1, 6, 12, 19}) {
    for (int c = 0; c < map.columns; ++c) {
      for (int r = 0; r < map.rows; ++r) {
        const int value = geometry.HexRandom(c, r, n);
        ASSERT_EQ(value, PlainHexRandom(map, c, r, n)) << c << "," << r << " of " << n;
        ASSERT_EQ(value, geometry.HexRandom(c, r, n));
        if (n == 6) ++seen[value];
      }
    }
  }
  EXPECT_EQ(seen.size(), 6u);  // every variant turns up
  EXPECT_EQ(AdvanceRandomSeed(12345, 0), 12345u);
}

}  // namespace
