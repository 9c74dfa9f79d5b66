#pragma once
// Hex coordinates to map pixels and back, for every map view. Knows the map it
// measures and the view's zoom type, and from these alone answers where a
// hex's centre lies, how large the map is, which hex lies under a pixel, which
// block of hexes a rectangle touches, and the outline polygons the views draw
// and clip with. In the 3D zoom types each hex is lifted by its elevation.
// Also the per-hex random draw that picks picture variants and the road-cut
// picture tables. No GUI library: coordinates are map pixels, (0, 0) at the
// map's top left corner.

#include <array>
#include <cstdint>

#include "Base/DirectionSet.h"
#include "Base/HexCoor.h"
#include "Base/Map/Map.h"

// The five zoom types: 2D at 50 %, 100 % and 200 %, 3D at 50 % and 100 %.
inline constexpr int kZoom2D50 = 0;
inline constexpr int kZoom2D100 = 1;
inline constexpr int kZoom2D200 = 2;
inline constexpr int kZoom3D50 = 3;
inline constexpr int kZoom3D100 = 4;
inline constexpr int kZoomTypeCount = 5;

struct MapPoint {
  int x = 0;
  int y = 0;
  bool operator==(const MapPoint&) const = default;
};

// The hexes to draw for a rectangle: a block of columns and rows.
struct HexRange {
  int firstColumn = 0;
  int firstRow = 0;
  int columnCount = 0;
  int rowCount = 0;
  bool operator==(const HexRange&) const = default;
};

// An open polyline around part of a hex, with one flag per segment (segment
// i runs from point i to point i + 1): the contours draw only flagged ones.
struct HexOutline {
  std::array<MapPoint, 6> points{};
  std::array<bool, 5> flagged{};
  int count = 0;
};

// The bottom edge of a hex: whether it belongs to this hex, and whether it
// is a contour (the hex below is lower).
struct HexEdge {
  MapPoint from;
  MapPoint to;
  bool flagged = false;
  bool belongs = false;
};

class Geometry {
 public:
  explicit Geometry(const Map* map);

  // --- Per-zoom constants (pixels) ---
  int ColumnSpacing() const;
  int ColumnOffset() const;
  int RowHeight() const;
  int HalfRowHeight() const;
  int EdgeHalfWidth() const;
  int ElevationLift() const;
  int SlopeShiftX() const;
  int SlopeShiftY() const;
  bool Is3D() const { return zoomType == kZoom3D50 || zoomType == kZoom3D100; }

  // --- Measures ---
  // Room above row 0: half a row, and in 3D the lift of the highest hexes.
  int TopMargin() const;
  int HexCenterX(int column) const;
  int HexCenterY(int column, int row) const;
  MapPoint HexCenter(int column, int row) const { return {HexCenterX(column), HexCenterY(column, row)}; }
  int MapPixelWidth() const;
  int MapPixelHeight() const;
  // A fractional column and row position (map labels) in map pixels.
  int MapToPixelX(double x) const;
  int MapToPixelY(double x, double y) const;

  // --- Picking ---
  // The hex under a map pixel; always a hex of the map.
  HexCoor PointToHex(int x, int y) const;
  // A map pixel as a fractional column and row position (where labels are
  // placed), held between 0 and the map's column and row counts; the centre
  // of hex (c, r) lies near (c + 0.5, r + 0.5). For the 2D zoom types.
  struct MapPosition {
    double x = 0;
    double y = 0;
  };
  MapPosition PointToMapPosition(int x, int y) const;
  // The block of hexes to draw for a map-pixel rectangle, never past the map.
  HexRange VisibleHexRange(int x, int y, int width, int height) const;

  // --- Polygons ---
  // The six corners from the top-left clockwise and the first again.
  std::array<MapPoint, 7> HexPolygon(int column, int row) const;
  // The hex with its side faces two lift steps deep (cuts higher hexes out of clips).
  std::array<MapPoint, 9> HexPrismPolygon(int column, int row) const;
  // The left, top and right sides, stopping where a higher hex in front hides them.
  HexOutline ElevationOutline(int column, int row) const;
  HexEdge LowerEdge(int column, int row) const;
  // Small hexagons of the 3D unit layers.
  std::array<MapPoint, 6> InnerHexagon(int column, int row) const;
  std::array<MapPoint, 6> InnerHexagonRotated(int column, int row) const;
  std::array<MapPoint, 6> WideInnerHexagon(int column, int row) const;
  std::array<MapPoint, 10> ExtendedHexagon(int column, int row) const;

  // --- Picture variants ---
  // 0 .. n - 1, fixed for a hex of the master map (submaps show the same).
  int HexRandom(int column, int row, int n) const;
  // Path, Road, Pike and Rail sides of the hex together.
  DirectionSet RoadSides(int column, int row) const;
  // Position 0-62 of a non-empty side set in the road pattern table, else 63.
  static int RoadPatternIndex(DirectionSet sides);
  // The road-cut picture of a forest, village or orchard hex; -1 when its
  // pattern has no picture.
  int ForestRoadTile(int column, int row) const;
  int VillageRoadTile(int column, int row) const;
  int OrchardRoadTile(int column, int row) const;
  // The picture cell of 3D stream piece 0-26.
  static int StreamPieceCell(int piece);

  const Map* map;
  int zoomType = kZoom2D100;

 private:
  int LevelAt(int column, int row) const;
  // Level of the neighbour in a direction; false when it is off the map.
  bool NeighbourLevel(int column, int row, uint32_t direction, int& level) const;
  template <std::size_t Width>
  int RoadTile(const std::array<std::array<int8_t, Width>, 63>& table, int column, int row) const;
};

// The road pattern table: every non-empty six-bit side set, in picture order.
inline constexpr std::array<uint8_t, 63> kRoadPatterns = {
    27, 45, 43, 23, 46, 29, 6,  10, 18, 34, 12, 2,  3,  5,  9,  17, 33, 1,  20, 36, 24,
    40, 48, 4,  51, 39, 61, 59, 55, 47, 52, 44, 21, 42, 49, 32, 35, 7,  14, 28, 56, 54,
    19, 22, 26, 38, 37, 16, 25, 13, 11, 41, 50, 8,  58, 53, 15, 30, 60, 57, 31, 62, 63};

// Steps a seed of the program's linear congruential generator `steps` times
// at once (the same as that many draws).
uint32_t AdvanceRandomSeed(uint32_t seed, uint32_t steps);
