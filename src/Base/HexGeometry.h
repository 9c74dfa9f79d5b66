#pragma once
// Geometry of the hex grid, free of any map object: neighbours, distance,
// the direction towards a hex, firing arcs, the 60-degree spines that line of
// sight follows, and straight lines through hex centres.
//
// Layout: flat-topped hexes in vertical columns; even columns sit half a row
// lower than odd ones. In grid units adjacent centres are 1 apart, the centre
// of (c, r) is at x = c * sqrt(3)/2 and y = r + 0.5 (even c) or r (odd c),
// with y growing downwards. Functions that must respect the map's edges take
// its size as arguments.

#include <cstdint>

#include "Base/DirectionSet.h"
#include "Base/ItemKind.h"
#include "Base/HexCoor.h"

inline constexpr double kHexColumnWidth = 0.8660254037844386;   // sqrt(3) / 2
inline constexpr double kHexCornerOffset = 0.5773502691896257;  // 1 / sqrt(3)
inline constexpr double kHexHalfCornerOffset = 0.28867513459481287;

// The neighbouring position in one single direction, on the map or not;
// (-1, -1) for a value that is not one direction. Inline, as the next one:
// path searches ask them for every step.
inline HexCoor NeighbourPosition(DirectionSet d, int32_t c, int32_t r) {
  const bool odd = (c & 1) == 1;
  switch (d.value) {
    case DirectionSet::Up: return {c, r - 1};
    case DirectionSet::UpRight: return {c + 1, odd ? r - 1 : r};
    case DirectionSet::DownRight: return {c + 1, odd ? r : r + 1};
    case DirectionSet::Down: return {c, r + 1};
    case DirectionSet::DownLeft: return {c - 1, odd ? r : r + 1};
    case DirectionSet::UpLeft: return {c - 1, odd ? r - 1 : r};
    default: return {};
  }
}

// The neighbour inside a map of the given size; false (out left untouched) at
// the map's edge or for a value that is not one direction.
inline bool NeighbourHex(DirectionSet d, int32_t c, int32_t r, HexCoor& out, int32_t columns,
                         int32_t rows) {
  if (!d.IsSingle()) return false;
  const HexCoor n = NeighbourPosition(d, c, r);
  if (n.column < 0 || n.column >= columns || n.row < 0 || n.row >= rows) return false;
  out = n;
  return true;
}

// Number of hex steps between two hexes.
int32_t HexDistance(int32_t c1, int32_t r1, int32_t c2, int32_t r2);

// Direction(s) from hex 1 towards hex 2. Both outputs agree unless hex 2 lies
// on a spine or on the horizontal between two hexsides: then primary is the
// counter-clockwise one and secondary its clockwise neighbour.
void HexDirectionTo(int32_t c1, int32_t r1, int32_t c2, int32_t r2, DirectionSet& primary,
                    DirectionSet& secondary);

// Whether hex 2 lies in the 60-degree sector from d clockwise to the next
// direction, edges included; hex 1 itself lies in all of its sectors.
bool IsInArc(int32_t c1, int32_t r1, DirectionSet d, int32_t c2, int32_t r2);

// Rows climbed by the upper spine from column c1 to column c2.
int32_t SpineRowSpan(int32_t c1, int32_t c2);
// Rows descended by the lower spine from column c1 to column c2.
int32_t LowerSpineOffset(int32_t c1, int32_t c2);

// The line y = slope * x + intercept through both centres; the columns must differ.
void HexLineParams(int32_t c1, int32_t r1, int32_t c2, int32_t r2, double& slope,
                   double& intercept);
// Whether the line meets hexside d of the hex (a parallel line never does).
bool LineCrossesHexside(int32_t column, int32_t row, DirectionSet d, double slope,
                        double intercept);
// Whether the line meets the segment from (x1, y1) to (x2, y2); x1 != x2.
bool SegmentCrossedByLine(double x1, double y1, double x2, double y2, double slope,
                          double intercept);
// Whether b lies between a and c, compared in single precision.
bool IsBetween(double a, double b, double c);

// Whether hex 2 lies on the line from hex 1 through its neighbour in direction
// d; for the slanted directions the whole line through hex 1 counts.
bool IsOnBeamLine(int32_t c1, int32_t r1, DirectionSet d, int32_t c2, int32_t r2, int32_t columns,
                  int32_t rows);

// Firing-arc test of a ship: itemKind and strength are those of the firing
// unit, which lives in a layer above this one.
bool ShipCanFireAt(int itemKind, int strength, int32_t c1, int32_t r1, DirectionSet facing,
                   int32_t c2, int32_t r2, int32_t columns, int32_t rows);

// Centre of a hex in grid units.
double GridX(int32_t column);
double GridY(int32_t column, int32_t row);
