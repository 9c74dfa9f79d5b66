// Unit stacks: placing a unit on a hex, the display positions of the units
// of a hex, and moving selected units from one stack to another. These
// operations never refuse; the rule layers check before they call them.

#include <algorithm>

#include "Base/Title.h"
#include "Units/Forces/Forces.h"

namespace {

// Rotation steps tried from a unit's facing for a free display position.
// Infantry in line tries its back before its flanks.
constexpr int kLineSteps[6] = {0, +3, -1, +1, -2, +2};
constexpr int kOtherSteps[6] = {0, -1, +1, -2, +2, +3};
// Several units placed at once, an even number of them, start beside the facing.
constexpr int kEvenGroupSteps[6] = {-1, +1, -2, +2, 0, +3};

constexpr int32_t kSiegeTitleType = 1;

bool IsLeader(const MapUnit& unit) { return unit.item && unit.item->Kind() == kLeaderKind; }

bool IsSupply(const Item* item) { return item && item->Kind() == kSupplyKind; }

// Units that turn to face the way they move: a formed line keeps its front,
// and a unit inside a siege tower faces with the tower.
bool TurnsWhenMoving(const MapUnit& unit) {
  if (Forces::IsWeaponLetterPUnit(unit)) return false;
  return (unit.IsInTravelMode() && !unit.Has2(UnitFlags2::InSiegeTower)) || unit.IsShip() ||
         IsLeader(unit);
}

// The unit as it arrives: turned if it turns, its work interrupted, marked moved.
MapUnit MovedCopy(const MapUnit& unit, DirectionSet direction) {
  MapUnit copy = unit;
  if (TurnsWhenMoving(copy)) copy.facing = Forces::NearestAllowedFacing(copy.facing, direction);
  copy.flags &= ~uint32_t{UnitFlags::Repairing};
  copy.flags2 &= ~uint32_t{UnitFlags2::MinorOperations};
  copy.flags2 |= UnitFlags2::Moved;
  return copy;
}

// Which of the resolved nodes each given position names: -1 for none, and
// for a unit named before. The positions are rewritten by it once every unit
// stands in its new stack.
std::vector<int> NodeIndexOfPositions(const Forces::Stack& stack, const StackNodes& nodes,
                                      const int32_t* positions, int count) {
  std::vector<int> indexOfPosition(static_cast<std::size_t>(count), -1);
  std::vector<bool> named(nodes.size(), false);
  for (int i = 0; i < count; ++i) {
    const StackNodes one = ResolveStackPositions(stack, positions + i, 1);
    if (one.empty()) continue;
    const auto index =
        static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), one[0]) - nodes.begin());
    if (named[index]) continue;
    named[index] = true;
    indexOfPosition[static_cast<std::size_t>(i)] = static_cast<int>(index);
  }
  return indexOfPosition;
}

}  // namespace

Forces::StackNode* Forces::PlaceUnitOnHex(MapUnit unit, int column, int row) {
  const Item* item = unit.item;
  if (item && item->IsSkirmisher()) {
    unit.flags |= UnitFlags::SkirmisherPart | UnitFlags::TravelFormation;
  }
  if (item && !unit.Has2(UnitFlags2::ColumnOfMarch) &&
      (IsSupply(item) || item->UnitClass() == kCavalry || item->HasFlag(kNoLine))) {
    unit.flags |= UnitFlags::TravelFormation;
  }
  AssignStackPosition(unit, column, row);
  if (TitleType() == kSiegeTitleType) ApplyWallRule(unit, column, row);
  return units.At(column, row).Append(unit);
}

Forces::StackNode* Forces::PrependMapUnit(Stack& stack, const MapUnit& unit) {
  return stack.InsertBefore(unit, stack.first);
}

Forces::StackNode* Forces::InsertMapUnitBefore(Stack& stack, StackNode* before,
                                               const MapUnit& unit) {
  return stack.InsertBefore(unit, before);
}

// A node of another stack would corrupt both lists; it is left alone.
void Forces::RemoveUnitFromStack(Stack& stack, StackNode* node) {
  if (ContainsNode(stack, node)) stack.Remove(node);
}

void Forces::EliminateUnit(int column, int row, StackNode* node) {
  Stack& stack = units.At(column, row);
  if (!ContainsNode(stack, node)) return;
  eliminatedUnits.Append(node->value);
  stack.Remove(node);
}

StackNodes Forces::ResolveSelection(int column, int row, const int32_t* positions,
                                    int count) const {
  if (!units.Contains(column, row)) return {};
  return ResolveStackPositions(units.At(column, row), positions, count);
}

StackNodes Forces::ResolveSelection(const UnitSelection& selection) const {
  return ResolveSelection(selection.column, selection.row, selection.positions.data(),
                          selection.Count());
}

int Forces::TransferUnits(UnitSelection& selection, int toColumn, int toRow) {
  return TransferUnits(selection.column, selection.row, toColumn, toRow, selection.Positions(),
                       selection.Count());
}

int Forces::TransferUnits(int fromColumn, int fromRow, int toColumn, int toRow,
                          int32_t* positions, int count) {
  if (!positions || count < 0) count = 0;
  // Nothing moves from or to a hex off the grids.
  if (!units.Contains(fromColumn, fromRow) || !units.Contains(toColumn, toRow)) {
    std::fill(positions, positions + count, kNoStackPosition);
    return units.Contains(toColumn, toRow) ? units.At(toColumn, toRow).Count() : 0;
  }
  const StackNodes nodes = ResolveSelection(fromColumn, fromRow, positions, count);
  const std::vector<int> movedIndexOfPosition =
      NodeIndexOfPositions(units.At(fromColumn, fromRow), nodes, positions, count);

  Stack& source = units.At(fromColumn, fromRow);
  Stack& destination = units.At(toColumn, toRow);
  const DirectionSet direction = DirectionSet::FromAdjacent(fromColumn, fromRow, toColumn, toRow);
  AssignAllStackPositions(nodes, toColumn, toRow, false);
  const bool onTop = IsIntactFortGate(toColumn, toRow);

  StackNodes moved;
  for (StackNode* node : nodes) {
    // Siege crews, ladder climbers and the wall rule see the unit as it
    // leaves, before it turns to its new hex.
    ApplySiegeRulesOnTransfer(node, fromColumn, fromRow, toColumn, toRow);
    const MapUnit copy = MovedCopy(node->value, direction);

    StackNode* partner = nullptr;
    HexCoor partnerHex;
    if (copy.Has2(UnitFlags2::ColumnOfMarch)) {
      columnMoveItem = copy.item;
      if (copy.Has2(UnitFlags2::MarchLeadingHalf)) {
        partner = FindOtherHalf(node, fromColumn, fromRow, partnerHex);
      }
      columnMovePartnerFound = partner ? 1 : 0;
    }

    RemoveUnitFromStack(source, node);
    const bool top = onTop || IsWeaponLetterPUnit(copy);
    moved.push_back(top ? PrependMapUnit(destination, copy) : destination.Append(copy));

    const bool inThirdHex = partnerHex != HexCoor(fromColumn, fromRow) &&
                            partnerHex != HexCoor(toColumn, toRow);
    if (partner && inThirdHex && !columnMoveActive) {
      TransferUnit(partnerHex.column, partnerHex.row, fromColumn, fromRow, partner);
    }
  }

  // Units put on top push down the ones moved before them, so each position
  // is read from the stack as it now stands.
  for (int i = 0; i < count; ++i) {
    const int index = movedIndexOfPosition[static_cast<std::size_t>(i)];
    const int position = index < 0 ? 0 : destination.IndexOf(moved[static_cast<std::size_t>(index)]);
    positions[i] = position > 0 ? position : kNoStackPosition;
  }
  return destination.Count();
}

DirectionSet Forces::UsedStackPositions(int column, int row, bool leaders) const {
  DirectionSet used(0);
  for (const StackNode* node = units.At(column, row).first; node; node = node->next) {
    if (IsLeader(node->value) == leaders && node->value.position.IsValid()) {
      used.Add(node->value.position.value);
    }
  }
  return used;
}

bool Forces::TakeFreePosition(MapUnit& unit, DirectionSet reference, const int (&steps)[6],
                              DirectionSet& used) {
  for (int step : steps) {
    const DirectionSet candidate = reference.Rotate(step);
    if (candidate.IsValid() && !used.Has(candidate.value)) {
      unit.position = candidate;
      used.Add(candidate.value);
      return true;
    }
  }
  return false;
}

void Forces::AssignStackPosition(MapUnit& unit, int column, int row) const {
  DirectionSet used = UsedStackPositions(column, row, IsLeader(unit));
  TakeFreePosition(unit, unit.facing, unit.IsInfantryInLine() ? kLineSteps : kOtherSteps, used);
}

void Forces::AssignStackPositions(const StackNodes& nodes, int column, int row, bool leaders,
                                  bool reversed) const {
  const auto ofKind = [leaders](const StackNode* node) { return IsLeader(node->value) == leaders; };
  const auto count = std::count_if(nodes.begin(), nodes.end(), ofKind);
  const int(&groupSteps)[6] = count % 2 == 1 ? kOtherSteps : kEvenGroupSteps;
  DirectionSet used = UsedStackPositions(column, row, leaders);
  for (StackNode* node : nodes) {
    if (!ofKind(node)) continue;
    MapUnit& unit = node->value;
    const DirectionSet reference = reversed ? unit.facing.Opposite() : unit.facing;
    TakeFreePosition(unit, reference, unit.IsInfantryInLine() ? kLineSteps : groupSteps, used);
  }
}

void Forces::AssignAllStackPositions(const StackNodes& nodes, int column, int row,
                                     bool reversed) const {
  AssignStackPositions(nodes, column, row, true, reversed);
  AssignStackPositions(nodes, column, row, false, reversed);
}

DirectionSet Forces::NearestAllowedFacing(DirectionSet facing, DirectionSet direction) {
  if (!direction.IsValid()) return facing;
  for (int steps = 0; steps <= 2; ++steps) {
    const DirectionSet counterClockwise = facing.Rotate(-steps);
    const DirectionSet clockwise = facing.Rotate(steps);
    if (counterClockwise == direction) return counterClockwise;
    if (clockwise.Clockwise() == direction) return clockwise;
  }
  return facing;
}
