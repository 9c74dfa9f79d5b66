#pragma once
// Small names the Target layer's files share: phases, rule bits, item and
// weapon flags the fire rules test.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Base/Phase.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Forces/MapUnit.h"
#include "Units/Forces/RandomDraws.h"
#include "addons/List.h"

namespace target_support {

constexpr int kFrozenSeasonId = 2;

constexpr uint32_t kRuleFirePhasesOnly = 0x10;         // "Manual Defensive Fire"
constexpr uint32_t kRuleAverageFireDraws = 0x200;
constexpr uint32_t kRuleTargetDensity = 0x800;
constexpr uint32_t kRuleColumnsHitByArtillery = 0x1000;
constexpr uint32_t kRuleNoFireInMelee = 0x800000;

// Item trait flags.
constexpr uint32_t kItemNoEmptyHexFire = 0x20;
constexpr uint32_t kItemNoOccupiedHexFire = 0x40;
constexpr uint32_t kItemFireAndMove = 0x10;
constexpr uint32_t kItemHorseBow = 0x80;

// Weapon flags.
constexpr uint32_t kWeaponIndirect = 1;
constexpr uint32_t kWeaponOffensiveOnly = 2;
constexpr uint32_t kWeaponSingleShot = 4;
constexpr uint32_t kWeaponMountedFire = 0x10;
constexpr uint32_t kWeaponNoOccupiedHexFire = 0x20;
constexpr uint32_t kWeaponNoEmptyHexFire = 0x40;

inline const Weapon* WeaponOf(const MapUnit& unit) {
  return unit.item ? unit.item->GetWeapon() : nullptr;
}
inline bool WeaponHas(const MapUnit& unit, uint32_t mask) {
  const Weapon* weapon = WeaponOf(unit);
  return weapon && weapon->HasFlag(mask);
}
inline bool ItemHas(const MapUnit& unit, uint32_t mask) {
  return unit.item && unit.item->HasFlag(mask);
}
inline bool IsShipUnit(const MapUnit& unit) {
  const int kind = unit_kinds::KindOf(unit);
  return kind == kShipKind || kind == kShallowShipKind;
}

// The 1-based stack position of the unit record; 0 when it is not in the stack.
inline int32_t StackPositionOf(const List<MapUnit>& stack, const MapUnit& unit) {
  int32_t position = 1;
  for (const auto* node = stack.first; node; node = node->next, ++position) {
    if (&node->value == &unit) return position;
  }
  return 0;
}

}  // namespace target_support

// The lines of a fire breakdown. The fire value is weighed many times a
// turn by reaction fire and the computer opponent: plain appends to one
// string cost far less than a stream built for every call.
class ReportLines {
 public:
  ReportLines& operator<<(const char* text) {
    this->text += text;
    return *this;
  }
  ReportLines& operator<<(const std::string& more) {
    text += more;
    return *this;
  }
  ReportLines& operator<<(int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
    return *this;
  }
  ReportLines& operator<<(int value) { return *this << static_cast<int64_t>(value); }
  // Fixed notation with the given decimals.
  static std::string Fixed(double value, int decimals) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, value);
    return digits;
  }
  // The shortest plain form with six significant digits, as a stream writes it.
  static std::string Plain(double value) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%g", value);
    return digits;
  }

  std::string text;
};
