/*
 * Decides whether one hex sees another by walking the hexes between them and comparing each
 * obstacle with the straight line from eye to target. LineOfSight resets the results of the
 * previous test, settles adjacent and too distant targets, stores the viewer's eye height in
 * lineEye and hands the line to the tracer for its direction. The tracers differ only in which
 * hexes they visit and which they judge in pairs; each hex is judged by PassesHex64. That test
 * reads lineEye, so it must be set for the current viewer first.
 */
#include "Units/Sight/Sight.h"

#include <cstdlib>

#include "Base/HexGeometry.h"
#include "Units/Numeric/NumericHelpers.h"
#include "Units/Parameters/ParameterData.h"

namespace {

// A ship's deck and masts put its lookout this many men high.
constexpr int64_t kShipEyeFactor = 4;

// One ship anywhere in the stack is enough. A unit without an item is passed over.
bool HasShip(const Forces::Stack& stack) {
  for (auto* node = stack.first; node; node = node->next) {
    if (node->value.item && node->value.item->IsShip()) return true;
  }
  return false;
}

}  // namespace

Sight::Sight() = default;

Sight::~Sight() = default;

// Starts from the daylight limit and lets the clock replace it, then the weather lower it. A
// weather value of 0 means no limit: a twilight value of 10 stays 10 with weather 0 or 20 and
// becomes 6 with weather 6.
int Sight::MaxVisibility() const {
  int visibility = kDaylightVisibility;
  if (IsDawn() || IsDusk()) {
    visibility = parameters->Value(IntParameter::TwilightVisibility);
  } else if (IsNight()) {
    visibility = 1;
  }
  const int weatherVisibility = parameters->WeatherVisibility(weather);
  if (weatherVisibility != 0 && weatherVisibility < visibility) visibility = weatherVisibility;
  return visibility;
}

Sight::HexHeights Sight::HeightsOf(int column, int row) const {
  HexHeights heights;
  // The level is widened before the multiplication, so a large level times a large interval cannot
  // overflow an int.
  heights.ground = int64_t{ElevationLevel(column, row)} * elevationInterval;
  heights.wall = IsIntactFortWall(column, row);
  heights.gate = IsIntactFortGate(column, row);
  heights.tower = IsIntactFortTower(column, row);
  heights.structure = heights.ground;
  // Only the first structure found adds its height, though all three flags are kept. With a ground
  // of 60 and a wall height of 15 the structure reaches 75; where nothing intact stands, structure
  // equals ground.
  if (heights.wall) {
    heights.structure += parameters->Value(IntParameter::FortWallHeight);
  } else if (heights.gate) {
    heights.structure += parameters->Value(IntParameter::FortGateHeight);
  } else if (heights.tower) {
    heights.structure += parameters->Value(IntParameter::FortTowerHeight);
  }
  return heights;
}

int64_t Sight::StructureHeight(int column, int row) const { return HeightsOf(column, row).structure; }

// On a fort the eye stands on the structure; elsewhere a man high, or a
// ship's lookout.
int64_t Sight::EyeHeight(int column, int row) const {
  // With a ground of 60 and a man height of 2 the eye is at 62, or at 68 when the stack has a
  // ship. On a fort neither the man nor the ship adds anything.
  const HexHeights heights = HeightsOf(column, row);
  if (heights.wall || heights.gate || heights.tower) return heights.structure;
  int64_t man = parameters->Value(IntParameter::ManHeight);
  if (HasShip(UnitsAt(column, row))) man *= kShipEyeFactor;
  return heights.ground + man;
}

// Positive when the target stands above the eye. Between two open hexes of equal ground it is
// minus the viewer's man height, because the target's own units are not counted.
int64_t Sight::HeightDelta64(int fromColumn, int fromRow, int toColumn, int toRow) const {
  return StructureHeight(toColumn, toRow) - EyeHeight(fromColumn, fromRow);
}

int Sight::HeightDelta(int fromColumn, int fromRow, int toColumn, int toRow) const {
  return ClampToInt(HeightDelta64(fromColumn, fromRow, toColumn, toRow));
}

// The hex is recorded whether or not a report is wanted; the text is built only for a report. A
// later block in the same line overwrites both.
void Sight::Block(const char* reason, int column, int row) {
  blockingHex = HexCoor(column, row);
  if (reportLos) losMessage = (std::string(reason) + HexAtText(column, row)).c_str();
}

// For failures that no single hex causes, so blockingHex is left alone.
void Sight::Fail(const char* reason) {
  if (reportLos) losMessage = reason;
}

bool Sight::PassesHex(int fromColumn, int fromRow, int hexColumn, int hexRow, int distance,
                      int heightDelta) {
  // A caller from outside has no line under way, so the eye height is found here before the shared
  // test reads it.
  lineEye = EyeHeight(fromColumn, fromRow);
  return PassesHex64(fromColumn, fromRow, hexColumn, hexRow, distance, heightDelta);
}

// The line stands H x d / D above the eye at the tested hex; an obstacle of
// height c + h there blocks when (c + h) x D > d x H.
bool Sight::PassesHex64(int fromColumn, int fromRow, int hexColumn, int hexRow, int64_t distance,
                        int64_t heightDelta) {
  const int64_t lineHeight = int64_t{HexDistance(fromColumn, fromRow, hexColumn, hexRow)} *
                             heightDelta;
  const HexHeights heights = HeightsOf(hexColumn, hexRow);
  const int64_t base = heights.structure - lineEye;
  // Both sides are multiplied by the distance, so no division rounds the line's height. The
  // comparison is strict: an obstacle that just touches the line does not block. With the eye at
  // 62, the target at 60 and a distance of 4, the line at distance 2 gives 2 x -2 = -4. On ground
  // of 60 an obstacle of 1 gives (-2 + 1) x 4 = -4 and passes; one of 2 gives 0 and blocks.
  auto reaches = [&](int64_t obstacle) { return (base + obstacle) * distance > lineHeight; };

  const int terrain = Terrain(hexColumn, hexRow);
  if (reaches(parameters->TerrainValue(TerrainTable::Heights, terrain))) {
    Block(kBlockedByTerrain, hexColumn, hexRow);
    return false;
  }
  const struct {
    bool present;
    IntParameter height;
  } structures[] = {
      {heights.wall, IntParameter::FortWallHeight},
      {heights.gate, IntParameter::FortGateHeight},
      {heights.tower, IntParameter::FortTowerHeight},
  };
  for (const auto& structure : structures) {
    if (structure.present && reaches(parameters->Value(structure.height))) {
      Block(kBlockedByTerrain, hexColumn, hexRow);
      return false;
    }
  }

  const bool occupied = unitsAlwaysBlock ? !UnitsAt(hexColumn, hexRow).IsEmpty()
                                         : HasUnits(hexColumn, hexRow);
  // Units are looked at last, once terrain and structures have let the line through. A hex whose
  // counter value is 0 passes like an empty one.
  if (!occupied || HexCounterValue(hexColumn, hexRow) == 0) return true;
  if (!reaches(parameters->Value(IntParameter::ManHeight))) return true;
  // Skirmishers who reach the line are noted but do not stop it. The mark stays for the rest of
  // the line, and a hex further on can still block.
  if (AreAllSkirmishers(hexColumn, hexRow)) {
    screenedBySkirmishers = true;
    return true;
  }
  Block(kBlockedByUnits, hexColumn, hexRow);
  return false;
}

bool Sight::PassesOrOffMap(int fromColumn, int fromRow, int column, int row, int64_t distance,
                           int64_t height) {
  // The map test comes first, so the height lookups never get a hex outside the map.
  return !IsOnMap(column, row) || PassesHex64(fromColumn, fromRow, column, row, distance, height);
}

bool Sight::LineOfSight(int fromColumn, int fromRow, int toColumn, int toRow, bool report) {
  // Results of the previous line are cleared here, except losMessage. That text means something
  // only after a reported test has failed: a line that gets through can leave an old text, or one
  // from a pair of hexes of which only one blocked.
  reportLos = report;
  blockingHex = HexCoor();
  screenedBySkirmishers = false;

  const int distance = HexDistance(fromColumn, fromRow, toColumn, toRow);
  // The same hex and its neighbours have nothing between them and are seen even at night, when the
  // visibility is 1. This must come before the range test and needs no eye height.
  if (distance <= 1) return true;
  if (distance > MaxVisibility()) {
    Fail(kRangeExceeded);
    return false;
  }
  // The eye height is stored before any tracer runs, and the target's height is taken relative to
  // it.
  lineEye = EyeHeight(fromColumn, fromRow);
  const int64_t height = StructureHeight(toColumn, toRow) - lineEye;

  if (fromColumn == toColumn) {
    return fromRow < toRow ? TraceColumnDown(fromColumn, fromRow, toRow, distance, height)
                           : TraceColumnUp(fromColumn, fromRow, toRow, distance, height);
  }
  DirectionSet primary, secondary;
  HexDirectionTo(fromColumn, fromRow, toColumn, toRow, primary, secondary);
  using D = DirectionSet;
  // A line that runs exactly between two neighbouring directions follows hexsides and needs a
  // spine tracer. In each pair below the second direction is the next one clockwise from the
  // first, and the match depends on that order. Any other line goes to the general stepper with
  // its primary direction alone.
  auto pair = [&](uint32_t first, uint32_t second) {
    return primary.value == first && secondary.value == second;
  };
  if (pair(D::UpRight, D::DownRight)) {
    return TraceRowSpineRight(fromColumn, fromRow, toColumn, distance, height);
  }
  if (pair(D::DownLeft, D::UpLeft)) {
    return TraceRowSpineLeft(fromColumn, fromRow, toColumn, distance, height);
  }
  if (pair(D::Up, D::UpRight)) {
    return TraceSpineUpRight(fromColumn, fromRow, toColumn, distance, height);
  }
  if (pair(D::DownRight, D::Down)) {
    return TraceSpineDownRight(fromColumn, fromRow, toColumn, distance, height);
  }
  if (pair(D::UpLeft, D::Up)) {
    return TraceSpineUpLeft(fromColumn, fromRow, toColumn, distance, height);
  }
  if (pair(D::Down, D::DownLeft)) {
    return TraceSpineDownLeft(fromColumn, fromRow, toColumn, distance, height);
  }
  return TraceGeneral(primary, fromColumn, fromRow, toColumn, toRow, distance, height);
}

bool Sight::IsInLineOfSight(int fromColumn, int fromRow, int toColumn, int toRow) {
  const bool seen = LineOfSight(fromColumn, fromRow, toColumn, toRow, false);
  // A line that gets through leaves no blocking hex, so only a failure needs clearing. The
  // skirmisher mark is kept for the caller.
  if (!seen) blockingHex = HexCoor();
  return seen;
}

bool Sight::TraceColumnDown(int fromColumn, int fromRow, int toRow, int64_t distance,
                            int64_t height) {
  // Only rows strictly between the ends are tested: from row 3 to row 6 these are 4 and 5. The
  // first block ends the walk, so the recorded hex is the one nearest the viewer.
  for (int row = fromRow + 1; row < toRow; ++row) {
    if (!PassesHex64(fromColumn, fromRow, fromColumn, row, distance, height)) return false;
  }
  return true;
}

bool Sight::TraceColumnUp(int fromColumn, int fromRow, int toRow, int64_t distance,
                          int64_t height) {
  for (int row = fromRow - 1; row > toRow; --row) {
    if (!PassesHex64(fromColumn, fromRow, fromColumn, row, distance, height)) return false;
  }
  return true;
}

bool Sight::TraceRowSpineRight(int fromColumn, int fromRow, int toColumn, int64_t distance,
                               int64_t height) {
  // The column step carries the direction, 1 to the right and -1 to the left; the walk is
  // otherwise the same.
  return TraceRowSpine(fromColumn, fromRow, toColumn, 1, distance, height);
}

bool Sight::TraceRowSpineLeft(int fromColumn, int fromRow, int toColumn, int64_t distance,
                              int64_t height) {
  return TraceRowSpine(fromColumn, fromRow, toColumn, -1, distance, height);
}

// Due right or left the line alternates between hex centres (even column
// offsets) and the hexside between two hexes (odd offsets), which blocks
// only when both hexes do.
bool Sight::TraceRowSpine(int fromColumn, int fromRow, int toColumn, int columnStep,
                          int64_t distance, int64_t height) {
  // From column 4 to column 8 in row 5 this tests the pair (5,5) and (5,6), then (6,5), then the
  // pair (7,5) and (7,6). Comparing the remainder with 0 also works to the left, where odd offsets
  // leave -1.
  for (int column = fromColumn; column != toColumn; column += columnStep) {
    const bool onCentre = (column - fromColumn) % 2 == 0;
    if (onCentre) {
      if (column != fromColumn &&
          !PassesHex64(fromColumn, fromRow, column, fromRow, distance, height)) {
        return false;
      }
      continue;
    }
    // Neighbouring columns are shifted by half a hex, so the parity of the column decides whether
    // the hex sharing the hexside lies one row further down or up.
    const int partnerRow = fromRow + ((column & 1) != 0 ? 1 : -1);
    // The partner is tested only when the first hex blocks. If the partner is off the map it never
    // blocks, so the line passes along the map's edge.
    if (!PassesHex64(fromColumn, fromRow, column, fromRow, distance, height) &&
        !PassesOrOffMap(fromColumn, fromRow, column, partnerRow, distance, height)) {
      return false;
    }
  }
  // A pair with one blocking hex has recorded it although the line went through, so the record is
  // wiped.
  blockingHex = HexCoor();
  return true;
}

bool Sight::TraceSpineDownRight(int fromColumn, int fromRow, int toColumn, int64_t distance,
                                int64_t height) {
  // The diagonal wrappers differ in two arguments: the column step for right or left, and the flag
  // for down or up.
  return TraceDiagonalSpine(fromColumn, fromRow, toColumn, 1, true, distance, height);
}

bool Sight::TraceSpineDownLeft(int fromColumn, int fromRow, int toColumn, int64_t distance,
                               int64_t height) {
  return TraceDiagonalSpine(fromColumn, fromRow, toColumn, -1, true, distance, height);
}

bool Sight::TraceSpineUpRight(int fromColumn, int fromRow, int toColumn, int64_t distance,
                              int64_t height) {
  return TraceDiagonalSpine(fromColumn, fromRow, toColumn, 1, false, distance, height);
}

bool Sight::TraceSpineUpLeft(int fromColumn, int fromRow, int toColumn, int64_t distance,
                             int64_t height) {
  return TraceDiagonalSpine(fromColumn, fromRow, toColumn, -1, false, distance, height);
}

// Along a 60-degree spine the line passes the spine's own hexes and, between
// them, the hexside where a hex on the near side of one column meets a hex
// on the far side of the next: such a pair blocks together.
bool Sight::TraceDiagonalSpine(int fromColumn, int fromRow, int toColumn, int columnStep,
                               bool downward, int64_t distance, int64_t height) {
  const int towardsTarget = downward ? 1 : -1;
  bool nearSideBlocked = false;
  // In each column the order matters: first the pair begun in the previous column is completed,
  // then the spine's own hex is tested, then the near side for the next pair is looked at. The
  // loop has no condition of its own and ends at the target's column.
  for (int column = fromColumn;; column += columnStep) {
    const int row = downward ? fromRow + LowerSpineOffset(fromColumn, column)
                             : fromRow - SpineRowSpan(fromColumn, column);
    // Going down, the near hex lies one row below the spine hex of the previous column and its
    // partner one row above the spine hex of this column. This is also done in the target's
    // column, because the last hexside lies just before the target.
    if (nearSideBlocked && column != fromColumn &&
        !PassesOrOffMap(fromColumn, fromRow, column, row - towardsTarget, distance, height)) {
      return false;
    }
    if (column != fromColumn && column != toColumn &&
        !PassesHex64(fromColumn, fromRow, column, row, distance, height)) {
      return false;
    }
    if (column == toColumn) break;
    // This also runs in the viewer's column, where the near hex is the one directly below or above
    // the viewer. A near hex off the map counts as open.
    nearSideBlocked = IsOnMap(column, row + towardsTarget) &&
                      !PassesHex64(fromColumn, fromRow, column, row + towardsTarget, distance,
                                   height);
  }
  blockingHex = HexCoor();
  return true;
}

// Follows the straight line between the two centres hex by hex. Each step
// goes the main way or one of its two neighbours, so it advances at least
// half a hex along the main direction: twice the distance bounds the walk.
bool Sight::TraceGeneral(DirectionSet direction, int fromColumn, int fromRow, int toColumn,
                         int toRow, int64_t distance, int64_t height) {
  double slope = 0;
  double intercept = 0;
  HexLineParams(fromColumn, fromRow, toColumn, toRow, slope, intercept);
  HexCoor current(fromColumn, fromRow);
  // For a distance of 5 the limit is 12 steps. It keeps a walk that misses the target through
  // rounding from running on.
  const int64_t stepLimit = 2 * distance + 2;
  for (int64_t steps = 0; steps <= stepLimit; ++steps) {
    // The target is recognised before the height test and the viewer is skipped at step 0, so
    // neither end can block.
    if (current.column == toColumn && current.row == toRow) return true;
    if (steps > 0 &&
        !PassesHex64(fromColumn, fromRow, current.column, current.row, distance, height)) {
      return false;
    }
    DirectionSet next = direction;
    // The main direction is tried first, then its clockwise and its counterclockwise neighbour;
    // the first hexside the line crosses is taken. If it crosses none of them, the walk gives up.
    if (!LineCrossesHexside(current.column, current.row, next, slope, intercept)) {
      next = direction.Clockwise();
      if (!LineCrossesHexside(current.column, current.row, next, slope, intercept)) {
        next = direction.CounterClockwise();
        if (!LineCrossesHexside(current.column, current.row, next, slope, intercept)) break;
      }
    }
    if (!Neighbour(next, current.column, current.row, current)) break;
  }
  // Reached when no hexside fits, the next hex is missing or the steps run out. The target then
  // counts as unseen, with no blocking hex recorded.
  Fail(kGeneralFailure);
  return false;
}
