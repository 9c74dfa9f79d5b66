/*
 * Answers questions about the hex grid in two ways. Distance, direction and arcs use whole rows
 * and columns, counting how far a diagonal climbs or falls between two columns, with the column's
 * parity accounting for the half-row shift. Hexside crossings and beam lines use straight lines
 * through centres given by GridX and GridY, compared with small allowances for rounding.
 * ShipCanFireAt combines the two: beam lines for one kind of ship, arcs for the other.
 */
#include "Base/HexGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Neighbours of column 0 can lie in column -1; the bit test gives 1 there too, where a remainder
// would give -1.
int32_t Parity(int32_t column) { return column & 1; }

// Top and bottom rows of column c2 reachable diagonally from (c1, r1) within
// |c2 - c1| column steps: the band between the two 60-degree spines.
int32_t DiagonalTop(int32_t c1, int32_t r1, int32_t c2) {
  // A diagonal step shifts half a row, so from (0, 5) to column 3 the band runs from 5 - 3 / 2 = 4
  // down to 5 + 4 / 2 = 7.
  int32_t dc = std::abs(c2 - c1);
  return r1 - (dc + Parity(c1)) / 2;
}

int32_t DiagonalBottom(int32_t c1, int32_t r1, int32_t c2) {
  int32_t dc = std::abs(c2 - c1);
  return r1 + (dc + 1 - Parity(c1)) / 2;
}

// A centre off a slanted line misses it by at least half a row, so the slopes differ by at least
// 0.577 divided by the columns between: about 0.006 at 100 columns, far above this allowance.
constexpr double kBeamTolerance = 1e-4;

// Slopes computed from different pairs of points differ in their last bits
// although the lines are parallel. A segment's slope loses the more bits the
// farther its end points lie from the origin against its own width, so the
// allowance grows with that ratio; two hex lines that really differ stay
// many orders of magnitude apart.
constexpr double kParallelUlps = 8;

bool AreParallel(double segmentSlope, double x1, double x2, double lineSlope) {
  const double spread = std::max(std::fabs(x1), std::fabs(x2)) / std::fabs(x2 - x1);
  const double scale = std::max(std::fabs(segmentSlope), std::fabs(lineSlope));
  const double allowance = kParallelUlps * std::numeric_limits<double>::epsilon() * scale * (1 + spread);
  // For two horizontal lines the scale and so the allowance are 0, which is why equality must
  // count as parallel.
  return std::fabs(segmentSlope - lineSlope) <= allowance;
}

}  // namespace

// The column steps can absorb any row change within the band, and each row beyond it costs one
// more step. From (0, 0) to (3, 5) the band ends at row 2, giving 3 + 3 = 6.
int32_t HexDistance(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  int32_t dc = std::abs(c2 - c1);
  int32_t top = DiagonalTop(c1, r1, c2);
  int32_t bottom = DiagonalBottom(c1, r1, c2);
  if (r2 < top) return dc + (top - r2);
  if (r2 > bottom) return dc + (r2 - bottom);
  return dc;
}

// This line climbs one and a half rows per column, and the parity settles how the odd half rounds:
// one column away it is 1 row from an even column and 2 from an odd one.
int32_t SpineRowSpan(int32_t c1, int32_t c2) {
  int32_t dc = std::abs(c2 - c1);
  return dc + (dc + Parity(c1)) / 2;
}

int32_t LowerSpineOffset(int32_t c1, int32_t c2) {
  int32_t dc = std::abs(c2 - c1);
  return dc + (dc + 1 - Parity(c1)) / 2;
}

void HexDirectionTo(int32_t c1, int32_t r1, int32_t c2, int32_t r2, DirectionSet& primary,
                    DirectionSet& secondary) {
  auto answer = [&](uint32_t first, uint32_t second) {
    primary = DirectionSet(first);
    secondary = DirectionSet(second);
  };
  using D = DirectionSet;
  if (c1 == c2 && r1 == r2) return answer(D::None, D::None);
  if (c1 == c2) return r2 < r1 ? answer(D::Up, D::Up) : answer(D::Down, D::Down);
  bool right = c2 > c1;
  if (r1 == r2) {
    // Columns of equal parity put both centres at the same height, so the target lies exactly
    // between two hexsides. Otherwise the even column's centre is half a row lower, which decides
    // between up and down.
    if (Parity(c1) == Parity(c2)) {
      return right ? answer(D::UpRight, D::DownRight) : answer(D::DownLeft, D::UpLeft);
    }
    uint32_t d = Parity(c1) == 1 ? (right ? D::DownRight : D::DownLeft)
                                 : (right ? D::UpRight : D::UpLeft);
    return answer(d, d);
  }
  int32_t up = SpineRowSpan(c1, c2);
  int32_t down = LowerSpineOffset(c1, c2);
  // From (0, 5) to column 2 the climb is 2 + 1 = 3: row 1 is Up, row 2 lies on the border of Up
  // and Up-Right, and rows 3 and 4 are Up-Right.
  if (r2 < r1 - up) return answer(D::Up, D::Up);
  if (r2 == r1 - up) return right ? answer(D::Up, D::UpRight) : answer(D::UpLeft, D::Up);
  if (r2 < r1) return right ? answer(D::UpRight, D::UpRight) : answer(D::UpLeft, D::UpLeft);
  if (r2 < r1 + down) {
    return right ? answer(D::DownRight, D::DownRight) : answer(D::DownLeft, D::DownLeft);
  }
  if (r2 == r1 + down) return right ? answer(D::DownRight, D::Down) : answer(D::Down, D::DownLeft);
  return answer(D::Down, D::Down);
}

// Neighbouring arcs share their edge. From (0, 5) the band in column 2 is rows 4 to 6, so row 4
// belongs to both the Up and the Up-Right arc, row 5 to Up-Right alone.
bool IsInArc(int32_t c1, int32_t r1, DirectionSet d, int32_t c2, int32_t r2) {
  int32_t top = DiagonalTop(c1, r1, c2);
  int32_t bottom = DiagonalBottom(c1, r1, c2);
  bool band = top <= r2 && r2 <= bottom;
  switch (d.value) {
    case DirectionSet::Up: return c2 >= c1 && r2 <= top;
    case DirectionSet::UpRight: return c2 >= c1 && band;
    case DirectionSet::DownRight: return c2 >= c1 && r2 >= bottom;
    case DirectionSet::Down: return c2 <= c1 && r2 >= bottom;
    case DirectionSet::DownLeft: return c2 <= c1 && band;
    case DirectionSet::UpLeft: return c2 <= c1 && r2 <= top;
    default: return false;
  }
}

void HexLineParams(int32_t c1, int32_t r1, int32_t c2, int32_t r2, double& slope,
                   double& intercept) {
  slope = (GridY(c2, r2) - GridY(c1, r1)) / (GridX(c2) - GridX(c1));
  intercept = GridY(c1, r1) - slope * GridX(c1);
}

// A flat-topped hex has no vertical side, so the two ends always differ in x, as
// SegmentCrossedByLine needs for its division.
bool LineCrossesHexside(int32_t c, int32_t r, DirectionSet d, double slope, double intercept) {
  const double x = GridX(c);
  const double y = GridY(c, r);
  const double far = kHexCornerOffset;
  const double near = kHexHalfCornerOffset;
  // End points of each hexside, clockwise from the top (index = BitIndex).
  const double ends[6][4] = {
      {x - near, y - 0.5, x + near, y - 0.5}, {x + near, y - 0.5, x + far, y},
      {x + far, y, x + near, y + 0.5},        {x + near, y + 0.5, x - near, y + 0.5},
      {x - near, y + 0.5, x - far, y},        {x - far, y, x - near, y - 0.5},
  };
  int side = d.BitIndex();
  if (side >= 6) return false;
  const double* e = ends[side];
  return SegmentCrossedByLine(e[0], e[1], e[2], e[3], slope, intercept);
}

bool SegmentCrossedByLine(double x1, double y1, double x2, double y2, double slope,
                          double intercept) {
  double s = (y2 - y1) / (x2 - x1);
  if (AreParallel(s, x1, x2, slope)) return false;
  // Setting both line equations equal gives this x, and since the segment is not vertical,
  // checking x alone is enough. The segment (0, 0) to (2, 2) and the line y = 1 meet at x = 1.
  double crossingX = (intercept - (y1 - s * x1)) / (s - slope);
  return IsBetween(x1, crossingX, x2);
}

// Single precision drops most of the rounding noise of a crossing right at a corner. Both orders
// of the ends are accepted because some hexsides run from right to left.
bool IsBetween(double a, double b, double c) {
  float fa = static_cast<float>(a);
  float fb = static_cast<float>(b);
  float fc = static_cast<float>(c);
  return (fa <= fb && fb <= fc) || (fc <= fb && fb <= fa);
}

bool IsOnBeamLine(int32_t c1, int32_t r1, DirectionSet d, int32_t c2, int32_t r2, int32_t,
                  int32_t) {
  HexCoor n = NeighbourPosition(d, c1, r1);
  if (!d.IsSingle()) return false;
  if (d.value == DirectionSet::Up) return c2 == n.column && r2 <= n.row;
  if (d.value == DirectionSet::Down) return c2 == n.column && r2 >= n.row;
  // A slanted line never runs along a column, so a hex in hex 1's own column
  // is off it (and would give no slope).
  if (c2 == c1) return false;
  double slopeToHex = 0, interceptToHex = 0, slopeToNeighbour = 0, interceptToNeighbour = 0;
  HexLineParams(c1, r1, c2, r2, slopeToHex, interceptToHex);
  HexLineParams(c1, r1, n.column, n.row, slopeToNeighbour, interceptToNeighbour);
  return std::fabs(slopeToHex - slopeToNeighbour) < kBeamTolerance &&
         std::fabs(interceptToHex - interceptToNeighbour) < kBeamTolerance;
}

bool ShipCanFireAt(int itemKind, int strength, int32_t c1, int32_t r1, DirectionSet facing,
                   int32_t c2, int32_t r2, int32_t columns, int32_t rows) {
  if (itemKind == kShipKind) {
    // The two directions are opposite each other and square to the middle of the ship's front. On
    // a slant either call covers the whole line, but Up and Down each cover one half, so a ship
    // facing Up-Right needs both.
    return IsOnBeamLine(c1, r1, facing.Rotate(-1), c2, r2, columns, rows) ||
           IsOnBeamLine(c1, r1, facing.Rotate(2), c2, r2, columns, rows);
  }
  if (itemKind == kShallowShipKind) {
    if (IsInArc(c1, r1, facing, c2, r2)) return true;
    // The arc astern opens only from strength 2; the arc ahead does not depend on strength.
    return strength >= 2 && IsInArc(c1, r1, facing.Opposite(), c2, r2);
  }
  return false;
}

double GridX(int32_t column) { return column * kHexColumnWidth; }

double GridY(int32_t column, int32_t row) { return Parity(column) == 0 ? row + 0.5 : row; }
