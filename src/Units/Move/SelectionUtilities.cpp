// Small operations on selections that the commands, the window and the
// computer opponent share. Selections are vectors of any length.

#include <algorithm>

#include "Units/Changes/UnitKinds.h"
#include "Units/Move/Move.h"

using namespace unit_kinds;

void Move::MarkSelection(const UnitSelection& selection, bool on) {
  for (auto* node : ResolveSelection(selection)) {
    if (on) {
      node->value.flags2 |= UnitFlags2::SelectionMark;
    } else {
      node->value.flags2 &= ~UnitFlags2::SelectionMark;
    }
  }
}

// Positions count from 1. In a stack of 3, the selection 0, 2, 4 shrinks to 2. Off the map the
// count is 0, which empties the selection.
void Move::CompactSelection(UnitSelection& selection) const {
  const int32_t count = IsOnMap(selection.column, selection.row)
                            ? UnitsAt(selection.column, selection.row).Count()
                            : 0;
  std::erase_if(selection.positions,
                [count](int32_t position) { return position < 1 || position > count; });
}

void Move::DropLeadersFromSelection(UnitSelection& selection) const {
  if (!IsOnMap(selection.column, selection.row)) return;
  const Stack& stack = UnitsAt(selection.column, selection.row);
  // A position that resolves to no unit is kept here; CompactSelection is what drops those.
  std::erase_if(selection.positions, [&stack](int32_t position) {
    const StackNodes nodes = ResolveStackPositions(stack, &position, 1);
    return !nodes.empty() && IsLeader(nodes.front()->value);
  });
}

namespace {

// On a tie the unit nearer the front of the list wins, because only a strictly higher kind
// replaces it. The result points into the stack's node and is null when there are no nodes.
MapUnit* FirstOfHighestKind(const StackNodes& nodes) {
  MapUnit* best = nullptr;
  for (auto* node : nodes) {
    if (!best || KindOf(node->value) > KindOf(*best)) best = &node->value;
  }
  return best;
}

}  // namespace

MapUnit* Move::HighestKindInHex(int column, int row) {
  if (!IsOnMap(column, row)) return nullptr;
  StackNodes nodes;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) nodes.push_back(node);
  return FirstOfHighestKind(nodes);
}

MapUnit* Move::HighestKindSelected(const UnitSelection& selection) {
  return FirstOfHighestKind(ResolveSelection(selection));
}

// Positions are appended, so earlier entries stay. A stack of leader, leader, infantry, cavalry
// adds 1, 2 and 3; a stack of leaders alone adds them all.
void Move::SelectTopLeadersAndUnit(int column, int row, std::vector<int32_t>& positions) const {
  if (!IsOnMap(column, row)) return;
  int32_t position = 0;
  for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
    positions.push_back(++position);
    if (!IsLeader(node->value)) return;
  }
}
