#pragma once
// Sums and counts over a hex's stack or a selection's nodes, for the hex and
// selection queries of the Count layer. Sums are added up wide and clamped,
// so a stack of absurd strengths saturates instead of overflowing.

#include <cstdint>

#include "Base/Title.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Numeric/NumericHelpers.h"

namespace stack_sums {

// Ladders, sappers, siege towers and their weapons exist only under this
// title type's rules; elsewhere their marks mean nothing.
inline bool IsSiegeTitleType() { return TitleType() == 1; }

template <typename Visit>
void ForEachUnit(const List<MapUnit>& stack, Visit visit) {
  for (const auto* node = stack.first; node; node = node->next) visit(node->value);
}

template <typename Visit>
void ForEachUnit(const StackNodes& nodes, Visit visit) {
  for (const auto* node : nodes) visit(node->value);
}

// The sum of `value` over the units.
template <typename Units, typename Value>
int SumUnits(const Units& units, Value value) {
  int64_t total = 0;
  ForEachUnit(units, [&](const MapUnit& unit) { total += value(unit); });
  return ClampToInt(total);
}

// How many units pass the test.
template <typename Units, typename Test>
int CountUnits(const Units& units, Test test) {
  return SumUnits(units, [&](const MapUnit& unit) { return test(unit) ? 1 : 0; });
}

}  // namespace stack_sums
