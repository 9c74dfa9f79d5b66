// The facing rule of the computer's moves: a front is good when it looks
// no farther from the enemy than any other hexside does. Units turn to a
// good front, or toward a step, by the player's own facing command, so each
// turn costs movement and may be refused.

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "Ai/AIMove/AIMove.h"
#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "addons/Random.h"

using namespace unit_kinds;

bool AIMove::TurnToward(HexCoor at, HexCoor next, UnitSelection& selection) {
  const DirectionSet side = DirectionSet::FromAdjacent(at.column, at.row, next.column, next.row);
  if (!side.IsValid()) return false;
  return TurnSelected(at, selection, [&](const MapUnit& unit) {
    return unit.facing.IsInFront(side) ? unit.facing : side;
  });
}

bool AIMove::FacingIsGood(HexCoor hex, DirectionSet facing) const {
  bool lost = false;
  HexCoor front;
  const bool hasFront = Neighbour(facing, hex.column, hex.row, front);
  if (hasFront && FortIndexOfHex(hex.column, hex.row, lost) != 0 &&
      (IsIntactWallOrTower(front.column, front.row) || IsIntactFortGate(front.column, front.row))) {
    return true;  // the defenders of a fort face its walls
  }
  // A squadron keeps its line: ships may face their own side's ships.
  if (hasFront && HexHasShip(hex.column, hex.row) && HexHasShip(front.column, front.row) &&
      IsHexOfSide(front.column, front.row, side)) {
    return true;
  }
  const auto distanceAcross = [&](DirectionSet side) {
    HexCoor n;
    return Neighbour(side, hex.column, hex.row, n) ? GetEnemyThreat(n.column, n.row) : INT_MAX;
  };
  const DirectionSet right = facing.Clockwise();
  const int frontDistance = std::max(distanceAcross(facing), distanceAcross(right));
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    if (d == facing || d == right) continue;
    if (frontDistance > distanceAcross(d)) return false;
  }
  return true;
}

HexCoor AIMove::EnemyCentre(HexCoor hex, int range) const {
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(hex.column, hex.row, range, firstColumn, lastColumn, firstRow, lastRow);
  long columnSum = 0, rowSum = 0, count = 0;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      if (!IsHexOfSide(column, row, 1 - side) ||
          HexDistance(hex.column, hex.row, column, row) > range ||
          !AnyUnit(UnitsAt(column, row), [](const MapUnit& u) { return IsCombat(u); })) {
        continue;
      }
      columnSum += column;
      rowSum += row;
      ++count;
    }
  }
  if (count == 0) return HexCoor(-1, -1);
  return HexCoor(static_cast<int>(columnSum / count), static_cast<int>(rowSum / count));
}

DirectionSet AIMove::GoodFacing(HexCoor hex, DirectionSet facing) {
  // Turn one hexside at a time both ways; of two good turns the one that
  // looks at the enemy's centre, else either.
  for (int steps = 1; steps <= 3; ++steps) {
    const DirectionSet clockwise = facing.Rotate(steps);
    const DirectionSet counter = facing.Rotate(-steps);
    const bool clockwiseGood = FacingIsGood(hex, clockwise);
    const bool counterGood = !(counter == clockwise) && FacingIsGood(hex, counter);
    if (clockwiseGood && counterGood) {
      const HexCoor centre = EnemyCentre(hex, ApproachRange());
      if (centre.IsValid()) {
        const bool clockwiseSees = IsInArc(hex.column, hex.row, clockwise, centre.column, centre.row);
        const bool counterSees = IsInArc(hex.column, hex.row, counter, centre.column, centre.row);
        if (clockwiseSees != counterSees) return clockwiseSees ? clockwise : counter;
      }
      RandomChooser chooser(StepSeed());
      DirectionSet chosen = clockwise;
      for (const DirectionSet candidate : {clockwise, counter}) {
        if (chooser.Offer()) chosen = candidate;
      }
      return chosen;
    }
    if (clockwiseGood) return clockwise;
    if (counterGood) return counter;
  }
  return facing;
}

bool AIMove::FaceLeaderOrEnemy(HexCoor hex, UnitSelection& selection) {
  const AIOrder* order = advance.order;
  if (order && order->leaderHex.IsValid() && order->leader.facing.IsSingle() &&
      FacingIsGood(hex, order->leader.facing)) {
    const DirectionSet leaderFacing = order->leader.facing;
    return TurnSelected(hex, selection, [&](const MapUnit&) { return leaderFacing; });
  }
  return FaceEnemy(hex, selection);
}

bool AIMove::FaceEnemy(HexCoor hex, UnitSelection& selection) {
  return TurnSelected(hex, selection, [&](const MapUnit& unit) {
    return FacingIsGood(hex, unit.facing) ? unit.facing : GoodFacing(hex, unit.facing);
  });
}

int AIMove::TurnSteps(DirectionSet from, DirectionSet to) {
  for (const int steps : {1, -1, 2, -2, 3}) {
    if (from.Rotate(steps) == to) return steps;
  }
  return 0;
}

bool AIMove::TurnSelected(HexCoor hex, UnitSelection& selection,
                          const std::function<DirectionSet(const MapUnit&)>& wanted) {
  // Units of one facing make one turn together. The facing command turns a
  // hex's line as a whole, so the line units of the hex that share that
  // facing turn with them.
  struct Turn {
    DirectionSet from;
    DirectionSet to;
    std::vector<int32_t> positions;
  };
  std::vector<Turn> turns;
  for (const int32_t position : selection.positions) {
    const MapUnit* unit = FindUnitAt(hex, position);
    if (!unit || IsLeader(*unit) || !unit->facing.IsSingle()) continue;
    const DirectionSet to = wanted(*unit);
    if (to == unit->facing || TurnSteps(unit->facing, to) == 0) continue;
    auto turn = std::find_if(turns.begin(), turns.end(),
                             [&](const Turn& t) { return t.from == unit->facing; });
    if (turn == turns.end()) turn = turns.insert(turns.end(), Turn{unit->facing, to, {}});
    turn->positions.push_back(position);
  }
  bool turned = false;
  for (Turn& turn : turns) {
    int position = 1;
    for (const auto* node = UnitsAt(hex.column, hex.row).first; node;
         node = node->next, ++position) {
      if (IsLineUnit(node->value, true) && node->value.facing == turn.from &&
          std::find(turn.positions.begin(), turn.positions.end(), position) ==
              turn.positions.end()) {
        turn.positions.push_back(position);
      }
    }
    UnitSelection group(hex.column, hex.row, turn.positions);
    turned = TurnUnits(group, TurnSteps(turn.from, turn.to)) || turned;
  }
  return turned;
}

bool AIMove::TurnUnits(UnitSelection& selection, int steps) {
  switch (steps) {
    case 1: return TurnClockwise(selection);
    case -1: return TurnCounterclockwise(selection);
    case 2: return TurnTwiceClockwise(selection);
    case -2: return TurnTwiceCounterclockwise(selection);
    case 3: return AboutFace(selection);
    default: return false;
  }
}
