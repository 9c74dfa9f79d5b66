#pragma once
// Small helpers the Count layer's files share.

#include <climits>
#include <cstdint>

#include "Units/Changes/UnitKinds.h"
#include "Units/Numeric/NumericHelpers.h"

namespace count_support {

// A table value the rules divide by. The parameter reader refuses 0 for the
// divisors it knows, but a table built in code or an older file can still
// hold one; a step that divides by it must not crash.
inline int Divisor(int value) { return value > 0 ? value : 1; }

using ::ClampToInt;

// The side of the unit's nation; -1 for a unit without an item.
int SideOf(const MapUnit& unit);

}  // namespace count_support
