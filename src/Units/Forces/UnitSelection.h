#pragma once
// What every unit command takes: some units of one hex, named by their
// 1-based stack positions (counted from the top) in the order in which the
// command handles them. Positions are turned into stack nodes once, before
// anything changes, so that removing one selected unit does not shift the
// others; a position that names no unit of the stack selects nothing.

#include <cstdint>
#include <utility>
#include <vector>

#include "Units/Forces/MapUnit.h"
#include "addons/List.h"

// Written into a selection for a unit that was not moved.
inline constexpr int32_t kNoStackPosition = -1;

struct UnitSelection {
  int32_t column = -1;
  int32_t row = -1;
  std::vector<int32_t> positions;

  UnitSelection() = default;
  UnitSelection(int32_t column, int32_t row, std::vector<int32_t> positions)
      : column(column), row(row), positions(std::move(positions)) {}

  int32_t* Positions() { return positions.data(); }
  int32_t Count() const { return static_cast<int32_t>(positions.size()); }
};

using StackNodes = std::vector<ListNode<MapUnit>*>;

// The nodes the positions name, in selection order. Positions below 1 or
// past the stack's end select nothing (the list itself would answer 0 with
// its last node), and a position named twice selects its unit once, so no
// command handles the same unit twice.
StackNodes ResolveStackPositions(const List<MapUnit>& stack, const int32_t* positions,
                                 int32_t count);
