// The approach hexes of a fort's gates, towers and walls: a neighbour on
// the asked side of the structure, picked at random from the clock.

#include "Ai/AIMove/AIMove.h"
#include "addons/Random.h"

HexCoor AIMove::ApproachHex(HexCoor hex, bool present, bool intactNow, bool intact,
                            const FacesTowards& faces, bool outside, bool landOnly) const {
  if (!present || intactNow != intact) return HexCoor(-1, -1);
  RandomChooser chooser;
  HexCoor chosen(-1, -1);
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    if (!Neighbour(d, hex.column, hex.row, n) || faces(n) != outside ||
        HasAnyFortStructure(n.column, n.row) || (landOnly && IsWater(n.column, n.row))) {
      continue;
    }
    if (chooser.Offer()) chosen = n;
  }
  return chosen;
}

// A gate's door opens on only some of the sides it stands on; the ground
// beside the door, across the gate's other sides, is no nearer the inside for
// that, so it is never taken for the inside approach.
bool AIMove::IsBeyondGate(HexCoor gate, HexCoor neighbour, bool outside) const {
  if (GateOpensTowards(gate.column, gate.row, neighbour.column, neighbour.row)) return true;
  return !outside && IsFortLineBetween(gate.column, gate.row, neighbour.column, neighbour.row);
}

HexCoor AIMove::GateApproachHex(int column, int row, bool intact, bool outside) const {
  return ApproachHex(HexCoor(column, row), HasFortGate(column, row),
                     IsIntactFortGate(column, row), intact,
                     [&](HexCoor n) { return IsBeyondGate(HexCoor(column, row), n, outside); },
                     outside, true);
}

HexCoor AIMove::TowerApproachHex(int column, int row, bool intact, bool outside) const {
  return ApproachHex(HexCoor(column, row), HasAnyFortTower(column, row),
                     IsIntactFortTower(column, row), intact,
                     [&](HexCoor n) { return AnyTowerFacesTowards(column, row, n.column, n.row); },
                     outside, false);
}

HexCoor AIMove::WallApproachHex(int column, int row, bool intact, bool outside) const {
  return ApproachHex(HexCoor(column, row), HasAnyFortWall(column, row),
                     IsIntactFortWall(column, row), intact,
                     [&](HexCoor n) { return AnyWallFacesTowards(column, row, n.column, n.row); },
                     outside, false);
}
