// The search behind the window's next-unit and previous-unit commands: the
// next hex in map order where the side to move still has something to do in
// this phase. The cursor keeps the place between calls.

#include "Base/Nations.h"
#include "Scenario/Scenario/Scenario.h"
#include "Units/Changes/UnitKinds.h"

namespace {

constexpr uint32_t kAtWallLevel =
    UnitFlags2::OnWall | UnitFlags2::InSiegeTower | UnitFlags2::OnLadder;

bool IsOfSide(const MapUnit& unit, int side) {
  return unit.item && NationSide(unit.item->nation) == side;
}

}  // namespace

// Steps off the last hit before searching, so repeated calls walk through the hits. After the last
// one the cursor becomes -1, -1, which is returned once; the next call then starts over at 0, 0
// and tests that hex too.
HexCoor Scenario::NextUnitHex(bool moveMode) {
  if (!nextUnitCursor.IsValid()) {
    nextUnitCursor = HexCoor{0, 0};
  } else {
    CursorForward();
  }
  while (nextUnitCursor.IsValid() && !HexHasSomethingToDo(nextUnitCursor, moveMode)) {
    CursorForward();
  }
  return nextUnitCursor;
}

// Mirrors NextUnitHex on the same cursor, so the two commands can be mixed. An invalid cursor
// starts from the last hex of the map.
HexCoor Scenario::PreviousUnitHex(bool moveMode) {
  if (!nextUnitCursor.IsValid()) {
    nextUnitCursor = HexCoor{columns - 1, rows - 1};
  } else {
    CursorBack();
  }
  while (nextUnitCursor.IsValid() && !HexHasSomethingToDo(nextUnitCursor, moveMode)) {
    CursorBack();
  }
  return nextUnitCursor;
}

// Runs down a column before going to the next. With 2 columns of 3 rows, 0, 2 is followed by 1, 0,
// and 1, 2 by -1, -1, which ends the search.
void Scenario::CursorForward() {
  HexCoor& cursor = nextUnitCursor;
  if (++cursor.row < rows) return;
  cursor.row = 0;
  if (++cursor.column >= columns) cursor = HexCoor{-1, -1};
}

void Scenario::CursorBack() {
  HexCoor& cursor = nextUnitCursor;
  if (--cursor.row >= 0) return;
  cursor.row = rows - 1;
  if (--cursor.column < 0) cursor = HexCoor{-1, -1};
}

// The map test guards the unit lookup. In the movement phase without moveMode the hex is judged by
// fire, as in the later phases before melee; this relies on the numeric order of the phases.
bool Scenario::HexHasSomethingToDo(HexCoor hex, bool moveMode) {
  if (!IsOnMap(hex.column, hex.row) || UnitsAt(hex.column, hex.row).IsEmpty()) return false;
  if (phase == MovementPhase && moveMode) return HexHasUnmovedUnit(hex.column, hex.row);
  if (phase >= MovementPhase && phase < MeleePhase) {
    return HexHasFireCandidate(hex.column, hex.row);
  }
  if (phase == MeleePhase) return HexHasMeleeCandidate(hex.column, hex.row);
  return false;
}

bool Scenario::HexHasUnmovedUnit(int column, int row) {
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    // A unit that has spent any movement is passed over, even if it could go further.
    if (IsOfSide(unit, side) && unit.movementSpent == 0 && CheckUnitCanMove(unit)) return true;
  }
  return false;
}

bool Scenario::HexHasFireCandidate(int column, int row) {
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!IsOfSide(unit, side) || !(unit_kinds::IsCombat(unit) || unit_kinds::IsLeader(unit))) {
      continue;
    }
    if (CanUnitFire(unit, -1, -1) && HasTargetInBox(unit, column, row)) return true;
  }
  return false;
}

// Tries the enemy hexes in a box around the unit and stops at the first it can fire at. The box
// reaches one hex beyond the load's range, so a range of 3 scans up to 4 hexes away; CanUnitFireAt
// has the final say.
bool Scenario::HasTargetInBox(const MapUnit& unit, int column, int row) {
  const int reach = MaxRangeHexes(CurrentLoad(unit)) + 1;
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(column, row, reach, firstColumn, lastColumn, firstRow, lastRow);
  for (int targetColumn = firstColumn; targetColumn <= lastColumn; ++targetColumn) {
    for (int targetRow = firstRow; targetRow <= lastRow; ++targetRow) {
      if (IsHexOfEnemy(targetColumn, targetRow) &&
          CanUnitFireAt(unit, column, row, targetColumn, targetRow, false)) {
        return true;
      }
    }
  }
  // After a failed search no blocking hex remains set from the trials.
  blockingHex = HexCoor{-1, -1};
  return false;
}

// Every direction is tried as a melee prepared and dropped again, so the
// search leaves no melee behind.
bool Scenario::HexHasMeleeCandidate(int column, int row) {
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor target;
    // For a neighbour off the map the unit loop is skipped, since target is then of no use.
    const bool onMap = Neighbour(d, column, row, target);
    for (auto* node = UnitsAt(column, row).first; onMap && node; node = node->next) {
      MapUnit& unit = node->value;
      if (!IsOfSide(unit, side) || unit_kinds::IsLeader(unit)) continue;
      // Set anew for each unit, before the two checks that try it as an attacker.
      wallLevel = unit.Has2(kAtWallLevel) ? 1 : 0;
      if (CheckDefendingHex(target.column, target.row, true) && AddAttacker(column, row, unit)) {
        ResetMelee();
        return true;
      }
    }
    ResetMelee();
  }
  return false;
}
