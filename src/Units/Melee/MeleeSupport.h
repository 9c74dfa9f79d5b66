#pragma once
// Small names the Melee layer's files share: rule bits and unit tests.

#include <cstdint>

#include "Base/HexCoor.h"
#include "addons/List.h"

#include "Base/Map/Terrain.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Forces/MapUnit.h"
#include "Units/Target/TargetSupport.h"

namespace melee_support {

constexpr uint32_t kRuleMeleePhaseOnly = 0x10;
constexpr uint32_t kRuleMeleePhaseOnly2 = 0x800000;
constexpr uint32_t kRuleTerrainInsteadOfChateau = 0x100;
constexpr uint32_t kRuleAverageMeleeDraws = 0x400;
constexpr uint32_t kRuleMultipleCavalryMelee = 0x4000;
constexpr uint32_t kRuleMultipleInfantryMelee = 0x8000;
constexpr uint32_t kRuleCaptureOnlySkirmishers = 0x40000;
constexpr uint32_t kRuleDetachedMayNotAttack = 0x100000;
constexpr uint32_t kRuleColumnsDisorderedInCover = 0x1000000;

// Second-word marks of a unit above the ground: on the wall, in a siege
// tower, on a ladder.
constexpr uint32_t kAboveGround =
    UnitFlags2::OnWall | UnitFlags2::InSiegeTower | UnitFlags2::OnLadder;

// Item flag and weapon flag of siege units (rams, siege towers, sappers).
constexpr uint32_t kItemSiegeUnit = 0x40;
constexpr uint32_t kWeaponSiegeUnit = 0x20;
constexpr uint32_t kWeaponPoorMelee = 0x80;

// Hex flags: abatis and trench.
constexpr int32_t kHexAbatis = 1;
constexpr int32_t kHexTrench = 2;

inline bool IsSiegeUnit(const MapUnit& unit) {
  return target_support::ItemHas(unit, kItemSiegeUnit) ||
         target_support::WeaponHas(unit, kWeaponSiegeUnit);
}
inline bool IsLetterNUnit(const MapUnit& unit) {
  const Weapon* weapon = target_support::WeaponOf(unit);
  return unit_kinds::IsCombat(unit) && weapon && weapon->typeLetter == 'N';
}
inline bool IsAboveGround(const MapUnit& unit) { return unit.Has2(kAboveGround); }
inline bool IsDismountedCavalry(const MapUnit& unit) {
  return unit_kinds::IsCavalry(unit) && !unit.IsInTravelMode();
}

// Calls fn(neighbour, direction) for each neighbour of the hex on the map,
// in direction order.
template <typename MapType, typename Fn>
void ForEachNeighbour(const MapType& map, HexCoor hex, Fn fn) {
  for (int d = 0; d < 6; ++d) {
    const DirectionSet direction = DirectionSet::FromIndex(d);
    HexCoor around;
    if (map.Neighbour(direction, hex.column, hex.row, around)) fn(around, direction);
  }
}

// Calls fn(node) for every node of the stack; fn may remove the node.
template <typename Fn>
void ForEachNodeRemovable(List<MapUnit>& stack, Fn fn) {
  for (auto* node = stack.first; node;) {
    auto* next = node->next;
    fn(node);
    node = next;
  }
}

}  // namespace melee_support
