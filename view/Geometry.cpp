/*
 * Converts between hexes and pixels at five zoom types, builds the outlines drawn around a hex and
 * picks the road pictures for its terrain. The measures come from the kZoomMetrics row that
 * zoomType selects, so pixel results are valid just for the zoom they were made at. HexCenterX and
 * HexCenterY place a hex, raised by its elevation in 3D, and the polygons are built around that
 * centre; PointToHex goes the other way. Road pictures run from RoadSides through RoadPatternIndex
 * and a candidate table to HexRandom, which depends on position alone, so a hex keeps its picture
 * between redraws.
 */
#include "view/Geometry.h"

#include <algorithm>

#include "Base/Map/Terrain.h"
#include "view/ArtLayout.h"

namespace {

// Pixel measures of one zoom type. A hex reaches columnSpacing - edgeHalfWidth to each side of its
// centre: in type 1 that is 26 - 8 = 18, just where the upper and lower sides of the next column
// begin (26 - 8), so neighbours share corners.
struct ZoomMetrics {
  int columnSpacing;
  int columnOffset;
  int rowHeight;
  int halfRowHeight;
  int edgeHalfWidth;
  int elevationLift;
  int slopeShiftX;
  int slopeShiftY;
};

// One row per zoom type; a type outside 0-4 measures like type 1 with no lift.
constexpr ZoomMetrics kZoomMetrics[kZoomTypeCount] = {
    {13, 7, 15, 8, 4, 0, 0, 0},       //
    {26, 13, 30, 15, 8, 0, 0, 0},     //
    {52, 26, 60, 30, 16, 0, 0, 0},    //
    {55, 27, 32, 16, 18, 4, 3, 3},    //
    {111, 55, 64, 32, 37, 8, 7, 5},   //
};

const ZoomMetrics& Metrics(int zoomType) {
  return kZoomMetrics[zoomType >= 0 && zoomType < kZoomTypeCount ? zoomType : kZoom2D100];
}

// Valid positions run from 0 to 62, so 63 can stand for a set of sides without a pattern.
constexpr int kNoPattern = 63;

// Turns the list of patterns into a lookup by side bits: if patterns[5] is 12, position[12]
// becomes 5. A value not in the list keeps kNoPattern.
constexpr std::array<int8_t, 64> InvertPatterns(const std::array<uint8_t, 63>& patterns) {
  std::array<int8_t, 64> position{};
  position.fill(kNoPattern);
  for (int i = 0; i < 63; ++i) position[patterns[i]] = static_cast<int8_t>(i);
  return position;
}

// Candidate pictures per road pattern, each row ending with -1: every picture
// of the image sets' road-cut block that leaves open all sides of the pattern,
// in picture order.
template <std::size_t Width>
using CandidateTable = std::array<std::array<int8_t, Width>, 63>;

// Fills the table at compile time. A picture fits if it is open on at least the sides of the
// pattern: sides 000101 fit a picture open on 010101, but not one open on 000100.
template <std::size_t Width, std::size_t Tiles>
constexpr CandidateTable<Width> Candidates(const std::array<uint8_t, Tiles>& openSides, int firstTile) {
  CandidateTable<Width> table{};
  for (int pattern = 0; pattern < 63; ++pattern) {
    table[pattern].fill(-1);
    std::size_t n = 0;
    // Stopping at n + 1 < Width keeps the last entry at -1, so the list has an end even when full.
    // Width 19 therefore holds at most 18 pictures; further ones are dropped.
    for (std::size_t tile = 0; tile < Tiles && n + 1 < Width; ++tile) {
      if ((openSides[tile] & kRoadPatterns[pattern]) == kRoadPatterns[pattern]) {
        table[pattern][n++] = static_cast<int8_t>(firstTile + static_cast<int>(tile));
      }
    }
  }
  return table;
}

constexpr CandidateTable<19> kForestCandidates = Candidates<19>(kForestCutSides, 0);
constexpr CandidateTable<15> kVillageCandidates = Candidates<15>(kVillageCutSides, kFirstVillageCutTile);
constexpr CandidateTable<7> kOrchardCandidates = Candidates<7>(kOrchardCutSides, 0);

// The generator's step: seed x 1103515245 + 12345, modulo 2^32.
constexpr uint32_t kMultiplier = 1103515245u;
constexpr uint32_t kIncrement = 12345u;
// Scales a 31-bit value into the range from 0 up to, but not including, 1.
constexpr double kTwoToMinus31 = 1.0 / 2147483648.0;

}  // namespace


// Gives the seed after the stated number of generator steps in at most 32 rounds. For 5 steps,
// binary 101, it combines the one-step and the four-step map; for 0 steps the seed comes back
// unchanged. Unsigned overflow supplies the modulo 2^32.
uint32_t AdvanceRandomSeed(uint32_t seed, uint32_t steps) {
  // n steps of x -> a x + c are one affine map; square it bit by bit.
  uint32_t multiplier = 1, increment = 0;
  uint32_t stepMultiplier = kMultiplier, stepIncrement = kIncrement;
  for (; steps != 0; steps >>= 1) {
    if (steps & 1) {
      multiplier *= stepMultiplier;
      increment = increment * stepMultiplier + stepIncrement;
    }
    // The increment has to be doubled before the multiplier, because it needs the multiplier of
    // the current step length: a(ax + c) + c is a²x + ac + c.
    stepIncrement = stepIncrement * stepMultiplier + stepIncrement;
    stepMultiplier *= stepMultiplier;
  }
  return seed * multiplier + increment;
}

// Keeps the pointer and does not own the map. Methods that need the map use it without a null
// test, so it must be set and outlive this object.
Geometry::Geometry(const Map* map) : map(map) {}

int Geometry::ColumnSpacing() const { return Metrics(zoomType).columnSpacing; }
int Geometry::ColumnOffset() const { return Metrics(zoomType).columnOffset; }
int Geometry::RowHeight() const { return Metrics(zoomType).rowHeight; }
int Geometry::HalfRowHeight() const { return Metrics(zoomType).halfRowHeight; }
int Geometry::EdgeHalfWidth() const { return Metrics(zoomType).edgeHalfWidth; }
int Geometry::ElevationLift() const { return Metrics(zoomType).elevationLift; }
int Geometry::SlopeShiftX() const { return Metrics(zoomType).slopeShiftX; }
int Geometry::SlopeShiftY() const { return Metrics(zoomType).slopeShiftY; }

// A hex off the map counts as level 0, so HexCenterY can also be asked for positions beyond the
// border.
int Geometry::LevelAt(int column, int row) const {
  return map->IsOnMap(column, row) ? map->ElevationLevel(column, row) : 0;
}

// On false, level is left untouched, so callers must test the result before using it.
bool Geometry::NeighbourLevel(int column, int row, uint32_t direction, int& level) const {
  HexCoor neighbour;
  if (!map->Neighbour(DirectionSet(direction), column, row, neighbour)) return false;
  level = map->ElevationLevel(neighbour.column, neighbour.row);
  return true;
}

int Geometry::TopMargin() const {
  int margin = HalfRowHeight();
  // In 3D the hexes are drawn higher by their level, and the first rows need room for that. With a
  // range of 5 levels in type 3 the margin is 16 + 4 * 5 = 36.
  if (Is3D()) margin += ElevationLift() * (map->highestLevel - map->lowestLevel);
  return margin;
}

int Geometry::HexCenterX(int column) const { return ColumnSpacing() * (column + 1); }

int Geometry::HexCenterY(int column, int row) const {
  // Even columns lie half a row lower than odd ones.
  const int first = column % 2 != 0 ? HalfRowHeight() : RowHeight();
  // In type 1, hex (0, 0) has its centre at 30 + 15 = 45 and hex (1, 0) at 15 + 15 = 30.
  return first + TopMargin() + row * RowHeight() - ElevationLift() * LevelAt(column, row);
}

int Geometry::MapPixelWidth() const { return ColumnSpacing() * (map->columns + 1); }

int Geometry::MapPixelHeight() const { return RowHeight() * (map->rows + 1) + TopMargin(); }

// Takes map coordinates with fractions, where .5 is the middle of a hex: in type 1, x = 0.5 gives
// 13 + 13 = 26, the same as HexCenterX(0).
int Geometry::MapToPixelX(double x) const {
  return static_cast<int>(ColumnSpacing() * x) + ColumnOffset();
}

// The whole parts name the hex whose column parity and elevation apply, so the result jumps where
// the position enters a hex of another level.
int Geometry::MapToPixelY(double x, double y) const {
  const int column = static_cast<int>(x), row = static_cast<int>(y);
  return TopMargin() + (column % 2 == 0 ? HalfRowHeight() : 0) + static_cast<int>(RowHeight() * y) -
         ElevationLift() * LevelAt(column, row);
}

// Reverses MapToPixelX and MapToPixelY without the elevation. The limits include the map's far
// edge, so the result may equal columns or rows and is not by itself a valid hex index.
Geometry::MapPosition Geometry::PointToMapPosition(int x, int y) const {
  const double column = double(x - ColumnOffset()) / ColumnSpacing();
  // Even columns stand half a row lower than odd ones.
  const int lowered = static_cast<int>(column) % 2 != 0 ? 0 : HalfRowHeight();
  const double row = double(y - TopMargin() - lowered) / RowHeight();
  return {std::clamp(column, 0.0, double(map->columns)), std::clamp(row, 0.0, double(map->rows))};
}

// In type 1 the point (50, 50) gives column (50 - 13) / 26 = 1, an odd one, and row (50 - 15) / 30
// = 1. Points outside the map give the nearest border hex.
HexCoor Geometry::PointToHex(int x, int y) const {
  // Columns are strips of equal width: the slanted sides play no part.
  int column = (x - ColumnOffset()) / ColumnSpacing();
  int row = column % 2 != 0 ? (y - TopMargin()) / RowHeight()
                            : (y - TopMargin() - HalfRowHeight()) / RowHeight();
  // The inner maximum keeps the upper limit from falling below 0 on a map without columns, which
  // std::clamp does not allow.
  column = std::clamp(column, 0, std::max(map->columns - 1, 0));
  row = std::clamp(row, 0, std::max(map->rows - 1, 0));
  // The row found so far ignores elevation. Lifting moves hexes up, so the search goes down, as
  // long as the upper side of the next hex is at or above the point.
  if (Is3D()) {
    // A lifted hex further down covers the point from below.
    while (row + 1 < map->rows && y >= HexCenterY(column, row + 1) - HalfRowHeight()) ++row;
  }
  return {column, row};
}

// Gives the hexes to draw for a pixel rectangle with a border of one around it: if the corners
// fall in columns 5 and 9, it starts at 4 and counts 9 - 4 + 2 = 7, so columns 4 to 10. Both
// counts are cut off at the map's edge.
HexRange Geometry::VisibleHexRange(int x, int y, int width, int height) const {
  const HexCoor first = PointToHex(x, y);
  const HexCoor last = PointToHex(x + width, y + height);
  HexRange range;
  range.firstColumn = std::max(first.column - 1, 0);
  range.firstRow = first.row > 0 ? first.row - 1 : 0;
  // Lifted hexes further down may reach up into the rectangle.
  if (Is3D()) range.firstRow = std::max(range.firstRow - 3, 0);
  range.columnCount = std::min(last.column - range.firstColumn + 2, map->columns - range.firstColumn);
  // The five extra rows in 3D are partly used up by the three that firstRow moved up, since the
  // count is taken from the new start.
  range.rowCount = last.row - range.firstRow + 2 + (Is3D() ? 5 : 0);
  range.rowCount = std::min(range.rowCount, map->rows - range.firstRow);
  return range;
}

// Corners clockwise from the upper left; the seventh repeats the first so that the line closes.
std::array<MapPoint, 7> Geometry::HexPolygon(int column, int row) const {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  const int s = ColumnSpacing(), e = EdgeHalfWidth(), h = HalfRowHeight();
  return {{{cx - e, cy - h},
           {cx + e, cy - h},
           {cx + s - e, cy},
           {cx + e, cy + h},
           {cx - e, cy + h},
           {cx - s + e, cy},
           {cx - e, cy - h}}};
}

// The hexagon extended downward into a block whose walls are two elevation levels deep. The left
// and right corners appear twice, at the top and at the foot of the wall.
std::array<MapPoint, 9> Geometry::HexPrismPolygon(int column, int row) const {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  const int s = ColumnSpacing(), e = EdgeHalfWidth(), h = HalfRowHeight(), depth = 2 * ElevationLift();
  return {{{cx - e, cy - h},
           {cx + e, cy - h},
           {cx + s - e, cy},
           {cx + s - e, cy + depth},
           {cx + e, cy + depth + h},
           {cx - e, cy + depth + h},
           {cx - s + e, cy + depth},
           {cx - s + e, cy},
           {cx - e, cy - h}}};
}

// Returns an open line from the lower left, over the top, to the lower right, with four to six
// points. flagged[i] tells whether the side from point i to point i + 1 is a contour. In 3D, sides
// or corners hidden by higher hexes in front are left out or shortened.
HexOutline Geometry::ElevationOutline(int column, int row) const {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  const int s = ColumnSpacing(), e = EdgeHalfWidth(), h = HalfRowHeight();
  const int kx = SlopeShiftX(), ky = SlopeShiftY();
  const int level = LevelAt(column, row);
  const bool flat = !Is3D();

  // A side is a contour where the neighbour is lower; in 2D also where it is
  // higher, since there the higher hex draws no lower sides.
  auto drawn = [&](uint32_t direction) {
    int other = 0;
    // Without a neighbour there is no difference in level, so the map border is not a contour.
    if (!NeighbourLevel(column, row, direction, other)) return false;
    return other < level || (flat && other > level);
  };

  // A higher hex in front hides the bottom corners.
  int bottomShift = 0, downLevel = 0;
  if (!flat && NeighbourLevel(column, row, DirectionSet::Down, downLevel) && downLevel > level) {
    bottomShift = downLevel - level;
  }
  // Both bottom corners slide up along the slanted sides, by one slope shift for each level the
  // hex below is higher. In type 4, two levels move them 14 pixels outward and 10 up.
  const MapPoint bottomLeft{cx - e - kx * bottomShift, cy + h - ky * bottomShift};
  const MapPoint bottomRight{cx + e + kx * bottomShift, cy + h - ky * bottomShift};

  HexOutline outline;
  auto add = [&](MapPoint point, bool flag) {
    outline.points[outline.count] = point;
    // Six points have five sides between them, so the last point has no flag to store.
    if (outline.count < 5) outline.flagged[outline.count] = flag;
    ++outline.count;
  };

  int other = 0;
  const bool hasDownLeft = NeighbourLevel(column, row, DirectionSet::DownLeft, other);
  const int downLeftLevel = other;
  if (!hasDownLeft) {
    add(bottomLeft, false);
    add({cx - s + e, cy}, drawn(DirectionSet::UpLeft));
  } else if (!flat && downLeftLevel > level) {
    const int d = downLeftLevel - level;
    // The higher neighbour covers the whole lower left side and the left corner, so the line
    // starts further up on the upper left side.
    add({cx - s + e + kx * d, cy - ky * d}, drawn(DirectionSet::UpLeft));
  } else if (!flat && downLeftLevel < level) {
    add(bottomLeft, true);
    add({cx - s + e, cy}, drawn(DirectionSet::UpLeft));
  } else {
    add({cx - s + e, cy}, drawn(DirectionSet::UpLeft));
  }

  add({cx - e, cy - h}, drawn(DirectionSet::Up));
  add({cx + e, cy - h}, drawn(DirectionSet::UpRight));

  // Without a neighbour, other keeps the value from the lower left side; the branches below test
  // hasDownRight first, so it is not used.
  const bool hasDownRight = NeighbourLevel(column, row, DirectionSet::DownRight, other);
  const int downRightLevel = other;
  if (!hasDownRight) {
    add({cx + s - e, cy}, false);
    add(bottomRight, false);
  } else if (!flat && downRightLevel > level) {
    const int d = downRightLevel - level;
    add({cx + s - e - kx * d, cy - ky * d}, false);
  } else if (!flat && downRightLevel < level) {
    add({cx + s - e, cy}, true);
    add(bottomRight, false);
  } else {
    add({cx + s - e, cy}, false);
  }
  return outline;
}

// The edge belongs to this hex at the bottom of the map and, in 3D, above a lower hex. Otherwise
// it is left to the hex below, whose upper side it is. flagged marks a drop in level and can be
// set in 2D without the edge belonging here.
HexEdge Geometry::LowerEdge(int column, int row) const {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  const int e = EdgeHalfWidth(), h = HalfRowHeight();
  HexEdge edge;
  edge.from = {cx - e, cy + h};
  edge.to = {cx + e, cy + h};
  int downLevel = 0;
  const bool hasDown = NeighbourLevel(column, row, DirectionSet::Down, downLevel);
  const bool lowerBelow = hasDown && downLevel < LevelAt(column, row);
  edge.flagged = lowerBelow;
  edge.belongs = !hasDown || (Is3D() && lowerBelow);
  return edge;
}

// A small hexagon lying c pixels above the hex centre, clockwise from the upper right corner. The
// functions below move points by index, so this order must be kept.
std::array<MapPoint, 6> Geometry::InnerHexagon(int column, int row) const {
  const bool large = zoomType == kZoom3D100;
  const int a = large ? 9 : 5, b = large ? 14 : 7, c = large ? 12 : 6, d = large ? 5 : 2;
  const int cx = HexCenterX(column), y = HexCenterY(column, row) - c;
  return {{{cx + d, y - a}, {cx + b, y}, {cx + d, y + a}, {cx - d, y + a}, {cx - b, y}, {cx - d, y - a}}};
}

std::array<MapPoint, 6> Geometry::InnerHexagonRotated(int column, int row) const {
  std::array<MapPoint, 6> points = InnerHexagon(column, row);
  // Same points and same direction, but starting from the right tip; the upper right corner goes
  // to the end.
  std::rotate(points.begin(), points.begin() + 1, points.end());
  return points;
}

std::array<MapPoint, 6> Geometry::WideInnerHexagon(int column, int row) const {
  std::array<MapPoint, 6> points = InnerHexagon(column, row);
  const bool large = zoomType == kZoom3D100;
  const int w = large ? 24 : 12;
  // Two points move right and two move left, while points 0 and 3 keep their x, so the shape grows
  // longer but not evenly.
  points[1].x += w;
  points[2].x += w;
  points[4].x -= w;
  points[5].x -= w;
  if (large) {
    points[0].y += 3;
    points[3].y += 3;
  }
  return points;
}

std::array<MapPoint, 10> Geometry::ExtendedHexagon(int column, int row) const {
  const bool large = zoomType == kZoom3D100;
  const int u = large ? 30 : 15, a = large ? 18 : 0, b = large ? 12 : 0, c = large ? 6 : 0;
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  const std::array<MapPoint, 6> inner = InnerHexagon(column, row);
  // One move for each corner of the inner hexagon. Outside the large zoom a, b and c are 0, so
  // these are multiples of 15: the first is (15, -15), the second (45, 0).
  const MapPoint moves[6] = {{u, -c - u}, {3 * u - b, -a}, {u, -b + c}, {u, 3 * a}, {-u, 2 * a}, {-u, -2 * b + c}};
  std::array<MapPoint, 10> points{};
  for (int i = 0; i < 6; ++i) points[i] = {inner[i].x + moves[i].x, inner[i].y + moves[i].y};
  // The last four points are set from the hex centre, not from the inner hexagon, which lies
  // higher.
  points[6] = {cx + (large ? 94 : 47), cy - u};
  points[7] = {cx + 3 * u - b, cy - a};
  points[8] = {cx - u, cy};
  points[9] = {cx - u, cy - u};
  return points;
}

// Returns a number from 0 to n - 1 that depends on the hex alone, or 0 when n is 0. A section of
// the master map therefore gets the same pictures as the whole.
int Geometry::HexRandom(int column, int row, int n) const {
  // Seeded from the master-map hex and drawn row + origin row times first;
  // the discarded draws are skipped in one jump.
  const int k = row + map->originRow;
  uint32_t seed = static_cast<uint32_t>(column + map->originColumn) ^ static_cast<uint32_t>(k);
  // Row 4 with origin row 0 advances the seed five times. A negative k counts as 0, since the
  // conversion to unsigned would make it a huge number of steps.
  seed = AdvanceRandomSeed(seed, static_cast<uint32_t>(std::max(k, 0)) + 1);
  const double draw = static_cast<double>(seed & 0x7FFFFFFFu) * kTwoToMinus31;
  // The draw stays below 1, so cutting off the fraction cannot reach n: 3 * 0.7 gives 2.
  return static_cast<int>(n * draw);
}

// Merges the sides of four kinds of way, so a side used by both a path and a road counts once.
DirectionSet Geometry::RoadSides(int column, int row) const {
  uint32_t sides = 0;
  for (int feature : {FeaturePath, FeatureRoad, FeaturePike, FeatureRail}) {
    sides |= map->Feature(column, row, feature).value & DirectionSet::AllSides;
  }
  return DirectionSet(sides);
}

int Geometry::RoadPatternIndex(DirectionSet sides) {
  static constexpr std::array<int8_t, 64> kPositions = InvertPatterns(kRoadPatterns);
  // No sides at all, or bits beyond the six sides, would miss the pattern list or read past the
  // table.
  if (sides.value == 0 || sides.value > DirectionSet::AllSides) return kNoPattern;
  return kPositions[sides.value];
}

// Picks one of the pictures that leave this hex's roads open. It returns -1 when the hex has no
// roads and also when no picture fits the pattern.
template <std::size_t Width>
int Geometry::RoadTile(const std::array<std::array<int8_t, Width>, 63>& table, int column, int row) const {
  const int pattern = RoadPatternIndex(RoadSides(column, row));
  if (pattern == kNoPattern) return -1;
  const auto& candidates = table[pattern];
  // Counts the entries before the closing -1, so that HexRandom draws among real pictures.
  int n = 0;
  while (n < static_cast<int>(Width) && candidates[n] != -1) ++n;
  if (n == 0) return -1;
  return candidates[HexRandom(column, row, n)];
}

int Geometry::ForestRoadTile(int column, int row) const { return RoadTile(kForestCandidates, column, row); }
int Geometry::VillageRoadTile(int column, int row) const { return RoadTile(kVillageCandidates, column, row); }
int Geometry::OrchardRoadTile(int column, int row) const { return RoadTile(kOrchardCandidates, column, row); }

// A piece number outside the table gives cell 0 instead of reading past its end.
int Geometry::StreamPieceCell(int piece) {
  return piece >= 0 && piece < static_cast<int>(kStreamPieces.size()) ? kStreamPieces[static_cast<size_t>(piece)].cell
                                                                       : 0;
}
