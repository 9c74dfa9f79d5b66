#pragma once
// Small names the Move layer's files share: phases, the siege title type,
// optional-rule bits and the side of a unit.

#include <cstdint>

#include "Base/Nations.h"
#include "Base/Phase.h"
#include "Units/Forces/MapUnit.h"

namespace move_support {

// Title type whose engineers are sappers and whose walls hold siege engines.
constexpr int kSiegeTitleType = 1;
constexpr uint32_t kRuleWeakZoneOfControl = 0x2000;  // "Weak Zone-Of-Control"
constexpr uint32_t kRuleColumnMovementRestriction = 0x1000000;  // "Column Movement Restriction"

// The side of the unit's nation; -1 for a unit without an item.
inline int SideOfUnit(const MapUnit& unit) {
  return unit.item ? NationSide(unit.item->nation) : -1;
}

inline bool IsSide(int side) { return side == 0 || side == 1; }

}  // namespace move_support
