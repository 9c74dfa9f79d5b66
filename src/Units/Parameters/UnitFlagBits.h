#pragma once
// The bits of a unit's first flag word that the movement allowance and the
// fatigue rules read and set.

#include <cstdint>

namespace UnitFlagBits {
constexpr uint32_t kRouted = 0x1;
constexpr uint32_t kMoraleCheck = 0x10;
constexpr uint32_t kUncrewed = 0x100;
constexpr uint32_t kDisordered = 0x1000;
constexpr uint32_t kActed = 0x8000;
constexpr uint32_t kBlock = 0x20000;
constexpr uint32_t kTravelFormation = 0x40000;  // column, mounted or limbered
constexpr uint32_t kFirstAction = 0x80000;
constexpr uint32_t kBuildingBreastworks = 0x200000;
constexpr uint32_t kCharging = 0x1000000;
constexpr uint32_t kRepairing = 0x40000000;
}  // namespace UnitFlagBits

// Item kinds the parameter rules tell apart.
namespace ItemKinds {
constexpr int kLeader = 5;
constexpr int kCombatUnit = 6;
constexpr int kShip = 8;
constexpr int kShallowShip = 9;
}  // namespace ItemKinds
