// Changes to whole stacks: moving a selection one hex, reordering a stack,
// taking units out of the battle, placing arrived groups, and handing a
// hex's objective to whoever now holds the hex.

#include <algorithm>
#include <cstdint>
#include <string>

#include "Units/Changes/Changes.h"
#include "Units/Changes/UnitKinds.h"

using namespace unit_kinds;

void Changes::MoveSelectedUnits(UnitSelection& selection, int toColumn, int toRow) {
  AlignWithLine(selection.column, selection.row, toColumn, toRow, selection);
  TransferUnits(selection, toColumn, toRow);
  selection.column = toColumn;
  selection.row = toRow;
  if (!units.Contains(toColumn, toRow)) return;
  FixWallFormations(selection);
  UpdateObjectiveOwner(toColumn, toRow);
  DisorderMixedFormations(toColumn, toRow);
}

void Changes::MoveSelectedToTop(UnitSelection& selection) {
  if (!units.Contains(selection.column, selection.row)) return;
  Stack& stack = UnitsAt(selection.column, selection.row);
  const StackNodes nodes = Selected(selection);
  StackNodes moved(nodes.size());
  for (std::size_t i = nodes.size(); i-- > 0;) {
    const MapUnit unit = nodes[i]->value;
    stack.Remove(nodes[i]);
    moved[i] = PrependMapUnit(stack, unit);
  }
  ReassignStackPositions(selection.column, selection.row);
  SelectNodes(selection, moved);
}

void Changes::MoveSelectedToBottom(UnitSelection& selection) {
  if (!units.Contains(selection.column, selection.row)) return;
  Stack& stack = UnitsAt(selection.column, selection.row);
  StackNodes moved;
  for (StackNode* node : Selected(selection)) {
    const MapUnit unit = node->value;
    stack.Remove(node);
    moved.push_back(stack.Append(unit));
  }
  ReassignStackPositions(selection.column, selection.row);
  SelectNodes(selection, moved);
}

void Changes::RemoveSelectedFromMap(const UnitSelection& selection) {
  const int c = selection.column;
  const int r = selection.row;
  if (!units.Contains(c, r)) return;
  const StackNodes nodes = Selected(selection);

  // A half taken back by a unit selected before it is gone by its turn; the
  // nodes, not the positions, say who leaves, since taking a half back from
  // this hex shifts the positions below it.
  StackNodes takenBack;
  StackNodes leaving;  // already booked as removed
  List<HexCoor> halfHexes;
  int32_t points = 0;
  for (StackNode* node : nodes) {
    if (std::find(takenBack.begin(), takenBack.end(), node) != takenBack.end()) continue;
    MapUnit& unit = node->value;
    if (MaySplitOrJoin(unit) && IsInColumnOfMarch(unit)) {
      unit.ToggleColumnOfMarch();
      HexCoor partnerHex;
      StackNode* partner = FindOtherHalf(node, c, r, partnerHex);
      // A half selected before this one has left with its own strength
      // already; taking it back as well would count its men twice.
      const bool partnerLeft =
          std::find(leaving.begin(), leaving.end(), partner) != leaving.end();
      if (partner && !partnerLeft) {
        if (partnerHex == HexCoor(c, r)) takenBack.push_back(partner);
        AbsorbPartner(unit, partner, partnerHex);
        halfHexes.Append(partnerHex);
      }
    }
    points += LossPointsOf(unit);
    removedUnits.Append(unit);
    leaving.push_back(node);
  }

  const int32_t holderSide = NationSide(GetTopUnitNation(c, r));
  Objective* objective = objectives.Find(c, r);
  if (objective && objective->type == kHiddenObjective && holderSide >= 0 &&
      holderSide == NationSide(objective->owner)) {
    objective->sideValues[0] = objective->sideValues[1] = points + objective->sideValues[0];
  }

  Stack& stack = UnitsAt(c, r);
  for (StackNode* node : nodes) {
    if (std::find(takenBack.begin(), takenBack.end(), node) == takenBack.end()) {
      stack.Remove(node);
    }
  }
  for (auto* hex = halfHexes.first; hex; hex = hex->next) {
    if (hex->value.IsValid()) NotifyHexChanged(hex->value.column, hex->value.row);
  }
}

namespace {

constexpr int32_t kArrivalCountLimit = HexStateBits::ArrivalCostMask;

}  // namespace

void Changes::PlaceArrivedGroup(const ArrivedGroup& group, int32_t extraCost) {
  const int c = group.hex.column;
  const int r = group.hex.row;
  if (!units.Contains(c, r)) return;
  // Only the count bits: the fired-on and melee marks of the word are no cost.
  uint32_t& state = hexState.At(c, r);
  int64_t cost = state & HexStateBits::ArrivalCostMask;
  for (auto* node = group.units.first; node; node = node->next) {
    MapUnit unit = node->value;
    unit.movementSpent = static_cast<int32_t>(std::min<int64_t>(cost, INT32_MAX));
    if (IsLeader(unit)) {
      unit.flags |= UnitFlags::ComputerOpponentMark | UnitFlags::TravelFormation;
    }
    if (IsInColumnOfMarch(unit)) {
      PlaceMarchUnit(c, r, unit);
    } else {
      PlaceUnitOnHex(unit, c, r);
    }
    if (IsCombat(unit)) cost += extraCost;
  }
  UpdateObjectiveOwner(c, r);
  // The count saturates rather than spill into the marks above it.
  const uint32_t count = static_cast<uint32_t>(std::clamp<int64_t>(cost, 0, kArrivalCountLimit));
  state = (state & ~uint32_t{HexStateBits::ArrivalCostMask}) | count;
}

void Changes::UpdateObjectiveOwner(int column, int row) {
  if (!HasObjectiveHolder(column, row)) return;
  const int32_t holder =
      IsIntactFortGate(column, row) ? NationAtLevel(column, row, false)
                                    : GetTopUnitNation(column, row);
  // Only a nation can take an objective over.
  Objective* found = objectives.Find(column, row);
  if (holder < 0 || !found) return;
  Objective& objective = *found;
  const int32_t hexSide = GetHexSide(column, row, false);
  const bool changesSides = NationSide(objective.owner) != hexSide;
  if (objective.type == kSideValuesObjective) {
    if (objective.sideValues[0] >= 0 && objective.owner != -1 && changesSides) {
      objective.owner = holder;
    }
  } else if (objective.type == kBracketObjective) {
    const int32_t value =
        objective.byTurns ? objective.ValueForSide(turn, 0) : objective.sideValues[0];
    if (changesSides && value >= 0) {
      objective.owner = holder;
      objective.sideValues[0] = objective.sideValues[1] = -value;
      objective.valueText = std::to_string(-value);
      objective.byTurns = 0;
    }
  }
}

void Changes::StopMiningAgainst(int column, int row) {
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor neighbour;
    if (!Neighbour(d, column, row, neighbour)) continue;
    const DirectionSet towardsHex =
        DirectionSet::FromAdjacent(neighbour.column, neighbour.row, column, row);
    for (StackNode* node = UnitsAt(neighbour.column, neighbour.row).first; node;
         node = node->next) {
      MapUnit& unit = node->value;
      if (unit.Has2(UnitFlags2::MinorOperations) && unit.miningDirection == towardsHex) {
        unit.SetMining(DirectionSet(DirectionSet::None));
      }
    }
  }
}
