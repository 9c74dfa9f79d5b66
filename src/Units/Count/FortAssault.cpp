// Which fort hexes hold an owned objective and which may be assaulted.

#include "Base/Nations.h"
#include "Units/Count/Count.h"

// The owner is tested for a negative value before its side is looked up, so an unowned objective
// belongs to no side.
bool Count::IsFortObjectiveOwnedBy(int column, int row, int forSide) const {
  if (!IsIntactFortGate(column, row) || !objectives.Contains(column, row)) return false;
  const Objective& objective = objectives.At(column, row);
  return objective.owner >= 0 && objective.sideValues[0] > 0 &&
         NationSide(objective.owner) == forSide;
}

// The attacker must not already stand on an intact wall or tower. After that any one way in
// suffices.
bool Count::CanAssaultFortHex(int fromColumn, int fromRow, int toColumn, int toRow) const {
  if (!IsIntactFortStructure(toColumn, toRow)) return false;
  if (IsIntactWallOrTower(fromColumn, fromRow)) return false;
  return HasSiegeTower(fromColumn, fromRow) || IsFortObjectiveOwnedBy(toColumn, toRow, side) ||
         AnyTowerFacesTowards(toColumn, toRow, fromColumn, fromRow) ||
         LaddersLinkHexes(fromColumn, fromRow, toColumn, toRow, true);
}
