// Siege work of single units, only in siege scenarios: attackers leave a
// tower or gate they have taken for the ground inside, attackers on an
// enemy wall spread along it, defenders go to the wall sections the enemy
// has laddered, and climbers step over the wall.

#include <vector>

#include "Ai/AIMove/AIMove.h"
#include "Units/Changes/UnitKinds.h"

using namespace unit_kinds;

namespace {

// Marks of a unit climbing the wall: on a ladder, or in a siege tower.
constexpr uint32_t kClimbingMarks = UnitFlags2::OnLadder | UnitFlags2::InSiegeTower;

}  // namespace

bool AIMove::MoveHexGroup(MapUnit& unit, HexCoor hex, HexCoor to, List<HexCoor>& changed) {
  // The unit takes its organisation's units of the hex along; a climber
  // only the other climbers, never the siege tower or guns of the hex.
  const Item* organisation = unit.Organisation();
  const bool climbing = unit.Has2(kClimbingMarks);
  std::vector<int32_t> positions;
  int position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    const MapUnit& other = node->value;
    const bool alongside =
        BelongsTo(other, organisation) && (!climbing || other.Has2(kClimbingMarks));
    if (&other == &unit || alongside) positions.push_back(position);
  }
  UnitSelection selection(hex.column, hex.row, positions);
  UnitSelection trial = selection;
  // Through a gate or off a tower in column when it must.
  if (!CheckMove(trial, to.column, to.row)) ToTravelColumn(selection, false);
  if (!StepAndReport(hex, to, selection, changed)) return false;
  if (selection.Count() > 0) FaceEnemy(to, selection);
  return true;
}

bool AIMove::LeaveTowerAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed) {
  if (!IsCombat(unit)) return false;
  bool lost = true;
  const int fort = FortIndexOfHex(hex.column, hex.row, lost);
  if (fort == 0 || IsFortOwnedBy(fort, side)) return false;
  const bool inTower = IsOnWall(unit) && IsIntactFortTower(hex.column, hex.row);
  const bool atGate = !IsOnWall(unit) && IsIntactFortGate(hex.column, hex.row);
  if (!inTower && !atGate) return false;
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    if (!Neighbour(d, hex.column, hex.row, n) || !UnitsAt(n.column, n.row).IsEmpty()) continue;
    const bool way =
        inTower ? AnyTowerFacesTowards(hex.column, hex.row, n.column, n.row)
                : GateOpensTowards(hex.column, hex.row, n.column, n.row) &&
                      !IsIntactFortWall(n.column, n.row) && !IsIntactFortTower(n.column, n.row);
    if (way && MoveHexGroup(unit, hex, n, changed)) return true;
  }
  return false;
}

bool AIMove::WallAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed) {
  // Climbers on a ladder or in a siege tower stand at the wall's level too:
  // their way over the wall is one of this action's own cases.
  if (!IsCombat(unit) || !(IsOnWall(unit) || unit.Has2(kClimbingMarks))) return false;
  bool lost = true;
  const int fort = FortIndexOfHex(hex.column, hex.row, lost);
  const bool ownFort = fort != 0 && IsFortOwnedBy(fort, side);
  bool reached = IsWallLaddered(hex.column, hex.row);
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft && !reached; d = d.Next()) {
    HexCoor n;
    reached = Neighbour(d, hex.column, hex.row, n) && HasSiegeTower(n.column, n.row) &&
              IsHexOfSide(n.column, n.row, side);
  }
  const DirectionSet front = GetFrontWallSides(unit, hex.column, hex.row);
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    if (!Neighbour(d, hex.column, hex.row, n) || !UnitsAt(n.column, n.row).IsEmpty()) continue;
    const bool wallOrTower = IsIntactFortWall(n.column, n.row) || IsIntactFortTower(n.column, n.row);
    bool wanted = false;
    if (unit.Has2(kClimbingMarks)) {
      wanted = front.IsValid() && front.Has(d.value);  // over the wall
    } else if (ownFort) {
      wanted = HasAnyFortWall(n.column, n.row) && IsWallLaddered(n.column, n.row) &&
               !IsLadderClimbed(n.column, n.row);
    } else if (fort != 0 && reached) {
      wanted = wallOrTower && !IsWallLaddered(n.column, n.row);
    }
    if (wanted && MoveHexGroup(unit, hex, n, changed)) return true;
  }
  return false;
}
