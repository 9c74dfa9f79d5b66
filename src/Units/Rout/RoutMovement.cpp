// Routed units run at the start of their side's Movement Phase: up to six
// hexes away from the enemy, taking their leaders along when nothing in good
// order stays behind with them.
#include <algorithm>
#include <vector>

#include "Base/HexGeometry.h"
#include "Base/ItemKind.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Rout/Rout.h"
#include "Units/Target/TargetSupport.h"

using namespace unit_kinds;

namespace {

constexpr int kMostRoutSteps = 6;
// From this step on a run ends out of the enemy's sight or in rough ground.
constexpr int kCautiousStep = 5;

// Tells which units can hold a hex while another runs. Leaders, routed units, uncrewed ones and
// skirmisher parts do not count, so a stack of only these keeps no leader behind.
bool IsInGoodOrder(const MapUnit& unit) {
  return !IsLeader(unit) && !IsRouted(unit) && !unit.Has(UnitFlags::Uncrewed) &&
         !IsSkirmisherPart(unit);
}

}  // namespace

// The runners of a hex are listed before the first one moves, because each move changes the stack
// being read. A leader is never a runner itself; it only goes along with one. Requiring
// movementSpent to be 0 passes over a unit that has already run into a hex later in this scan and
// had half its allowance charged.
void Rout::RoutMovement(List<HexCoor>& changed, List<HexCoor>& trail) {
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!IsHexOfSideToMove(column, row)) continue;
      std::vector<const MapUnit*> runners;
      for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
        if (IsRouted(node->value) && !IsLeader(node->value) && node->value.movementSpent == 0) {
          runners.push_back(&node->value);
        }
      }
      for (const MapUnit* runner : runners) {
        // A runner that already left with an earlier one is not here any more.
        for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
          // The stored pointer is only compared with the live nodes and never read through, since
          // its unit may have left the stack.
          if (&node->value == runner) {
            RoutMoveUnit(column, row, node->value, changed, trail);
            break;
          }
        }
      }
    }
  }
}

void Rout::RoutMoveUnit(int column, int row, MapUnit& unit, List<HexCoor>& changed,
                        List<HexCoor>& trail) {
  // Positions count from 1 in stack order. The runner is always selected. A leader joins it when
  // nobody in good order stays, or, on a computer side, when he is a command leader or his parent
  // organisation has a lower Kind than the runner's organisation.
  const auto& stack = UnitsAt(column, row);
  bool othersHold = false;
  for (const auto* node = stack.first; node; node = node->next) {
    if (&node->value != &unit && IsInGoodOrder(node->value)) othersHold = true;
  }
  const Item* organisation = unit.Organisation();
  std::vector<int32_t> positions;
  int32_t position = 1;
  for (const auto* node = stack.first; node; node = node->next, ++position) {
    const MapUnit& other = node->value;
    if (&other == &unit) {
      positions.push_back(position);
    } else if (IsLeader(other)) {
      const bool leads =
          other.IsCommandLeader() || (other.item && organisation && other.item->parent &&
                                      other.item->parent->Kind() < organisation->Kind());
      if (!othersHold || (IsComputerSide(side) && leads)) positions.push_back(position);
    }
  }
  const int allowance = parameters->MovementAllowance(unit, false);
  if (allowance < 1) {
    unit.movementSpent = 0;
    return;
  }
  // Running costs half the allowance, rounded down, however far the unit gets: 9 gives 4. It is
  // set before the copy and the first move, while the reference still names the unit's record.
  unit.movementSpent = allowance / 2;
  // The record moves with the stack change: the walk reads a copy.
  const MapUnit moving = unit;
  UnitSelection selection(column, row, positions);
  const bool toward =
      organisation && (organisation->Kind() == kDivision || organisation->Kind() == kBrigade);
  std::vector<HexCoor> visited{HexCoor{column, row}};
  int cost = 0, steps = 0;
  for (int step = 1; step <= kMostRoutSteps; ++step) {
    const HexCoor here{selection.column, selection.row};
    // The test looks at the hex the unit stands in before it moves on, so it first applies after
    // four hexes have been run.
    if (step >= kCautiousStep && (!IsHexSeenBy(here.column, here.row, OtherSide(side)) ||
                                  IsRoughTerrain(here.column, here.row, false, false))) {
      break;
    }
    const HexCoor next =
        ChooseRetreatHex(here.column, here.row, selection.Positions(), selection.Count(), toward,
                         AreSelectedOnWall(selection), false);
    if (!IsOnMap(next.column, next.row)) break;
    // Coming back to a hex of this run, the start included, ends it. This is tested before the
    // enemy's hex is dealt with, so a refused step eliminates nobody.
    if (std::find(visited.begin(), visited.end(), next) != visited.end()) break;
    if (IsHexOfEnemy(next.column, next.row)) {
      const MapUnit* top = UnitsAt(here.column, here.row).first
                               ? &UnitsAt(here.column, here.row).first->value
                               : nullptr;
      EliminateHexUnits(next.column, next.row, top && top->item ? top->item->nation : -1);
    }
    // The cost is worked out before the move, while the selection still stands in the hex being
    // left.
    const int stepCost = UnitStepCost(
        moving, here.column, here.row,
        DirectionSet::FromAdjacent(here.column, here.row, next.column, next.row), 1, false, 0);
    MoveSelectedUnits(selection, next.column, next.row);
    MarkTrailInGrid(here.column, here.row, next.column, next.row);
    (step == 1 ? changed : trail).Append(here);
    visited.push_back(next);
    // A negative step cost counts as 0. The total is compared only after the move, so the last
    // step may overshoot: with an allowance of 5 and steps of 3, the run ends after two hexes at
    // 6.
    cost += std::max(stepCost, 0);
    ++steps;
    if (cost >= allowance) break;
  }
  // Without a step the unit is still in its old stack, so the reference holds and the charge is
  // taken back. After a run from A over B and C to D, A and D are in changed, B and C in trail.
  if (steps == 0) unit.movementSpent = 0;
  changed.Append(HexCoor{selection.column, selection.row});
}
