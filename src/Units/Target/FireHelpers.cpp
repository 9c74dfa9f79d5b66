// What the window and the computer opponent use around a fire order:
// turning skirmishers, scattering indirect fire, a random target and the
// fire display record.
#include "Base/HexGeometry.h"
#include "Units/Target/Target.h"
#include "Units/Target/TargetSupport.h"

using namespace target_support;
using namespace unit_kinds;

// Turns selected skirmishers toward the hex they fire at, scatters an aim hex by random steps,
// draws a combat unit from a stack and keeps the hexes and units of the last fire. Turning goes
// through FacingToward, which picks one hexside from the two that HexDirectionTo gives. The
// display record is replaced as a whole: SetLastFire writes both hexes and clears both units
// before it looks up new ones.
void Target::TurnSkirmishersToTarget(const int32_t* positions, int count, int firingColumn,
                                     int firingRow, int targetColumn, int targetRow) {
  if (firingColumn == targetColumn && firingRow == targetRow) return;
  if (!IsOnMap(firingColumn, firingRow)) return;
  DirectionSet first, second;
  HexDirectionTo(firingColumn, firingRow, targetColumn, targetRow, first, second);
  for (auto* node : ResolveSelection(firingColumn, firingRow, positions, count)) {
    if (IsSkirmisherPart(node->value)) {
      node->value.facing = FacingToward(first, second, node->value.facing);
    }
  }
}

DirectionSet Target::FacingToward(DirectionSet first, DirectionSet second, DirectionSet facing) {
  if (!facing.IsValid() || facing.IsEmpty()) return facing;
  DirectionSet turning = facing;
  DirectionSet other = facing.Clockwise();
  // Six rounds bring every hexside round once.
  for (int round = 0; round < 6; ++round) {
    // The unit's own facing is tested first, so a skirmisher already facing first stays as it is.
    // The search then widens one hexside each way per round.
    if (turning.Equals(first)) return first;
    if (other.Equals(second)) return second.CounterClockwise();
    turning = turning.CounterClockwise();
    other = other.Clockwise();
  }
  return first;
}

void Target::ScatterHex(HexCoor& hex) const {
  for (int step = 0; step < 2; ++step) {
    const DirectionSet direction = DirectionSet::FromIndex(RandomInt(6, false) - 1);
    HexCoor next;
    // A step that would leave the map is dropped and hex keeps its place. Two opposite steps also
    // end where they began.
    if (IsOnMap(hex.column, hex.row) && Neighbour(direction, hex.column, hex.row, next)) hex = next;
  }
}

MapUnit* Target::RandomCombatUnit(int column, int row) {
  if (!IsOnMap(column, row)) return nullptr;
  RandomChooser chooser;
  MapUnit* chosen = nullptr;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    // Offer runs for combat units only, so leaders and supplies take no share in the draw.
    if (IsCombat(node->value) && chooser.Offer()) chosen = &node->value;
  }
  return chosen;
}

void Target::ClearLastFire() {
  firingHex = HexCoor{-1, -1};
  targetHex = HexCoor{-1, -1};
  firingUnitShown.Clear();
  targetUnitShown.Clear();
}

void Target::SetLastFire(const int32_t* positions, int count, int firingColumn, int firingRow,
                         int targetColumn, int targetRow, int targetPosition) {
  firingHex = HexCoor{firingColumn, firingRow};
  targetHex = HexCoor{targetColumn, targetRow};
  targetUnitShown.Clear();
  firingUnitShown.Clear();
  // With no target position the unit record stays cleared, though both hexes are kept.
  if (IsOnMap(targetColumn, targetRow) && targetPosition > 0) {
    if (const MapUnit* target = GetNthNonLeader(targetColumn, targetRow, targetPosition)) {
      targetUnitShown = *target;
    }
  }
  if (!IsOnMap(firingColumn, firingRow)) return;
  for (const auto* node : ResolveSelection(firingColumn, firingRow, positions, count)) {
    if (!IsLeader(node->value)) {
      firingUnitShown = node->value;
      break;
    }
  }
}
