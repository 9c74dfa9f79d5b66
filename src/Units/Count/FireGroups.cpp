// How long the guns' ammunition lasts and into how many groups the computer
// opponent splits a unit's fire.

#include <algorithm>

#include "Base/Nations.h"
#include "Base/Title.h"
#include "Units/Count/Count.h"
#include "Units/Count/CountSupport.h"

using namespace unit_kinds;

namespace {

// "No Detached Melee": an out-of-command unit fires as one group.
constexpr uint32_t kRuleNoDetachedMelee = 0x100000;
// Title types in which the rule binds cavalry as well as foot.
constexpr int32_t kLastTitleTypeDetachedHorse = 1;
// Men that fire as one group.
constexpr int kMenPerFireGroup = 50;

bool IsDeployedCrewedGun(const MapUnit& unit) {
  return IsCombat(unit) && IsArtillery(unit) && !unit.Has(UnitFlags::Uncrewed) &&
         !unit.IsInTravelMode();
}

}  // namespace

int Count::SpottedArtilleryStrength(const Item* item) const {
  if (!item) return 0;
  const bool computerSide = GetAIMode(NationSide(item->nation)) != 0;
  int64_t guns = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (GetSpotState(column, row) != 1) continue;
      for (const auto* node = HexUnits(column, row).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        if (!IsDeployedCrewedGun(unit) || unit.item->nation != item->nation) continue;
        if (computerSide && MaxRangeHexes(CurrentLoad(unit)) < GetEnemyThreat(column, row)) {
          continue;
        }
        guns += unit.strength;
      }
    }
  }
  return count_support::ClampToInt(guns);
}

bool Count::HasAmmoForRemainingTurns(const Item* item) const {
  if (!item || item->nation < 0 || item->nation >= kMaxNations) return false;
  int64_t ammo = artilleryAmmo[item->nation];
  const int spotted = SpottedArtilleryStrength(item);
  if (spotted != 0) ammo /= spotted;
  return ammo >= int64_t{lastTurn} - turn + 1;
}

int Count::AiFireGroups(const MapUnit& unit) const {
  if (!unit.item || GetAIMode(count_support::SideOf(unit)) == 0) return 1;
  const bool bindsUnit = IsInfantry(unit) || TitleType() <= kLastTitleTypeDetachedHorse;
  if (unit.Has(UnitFlags::Detached) && (optionalRules & kRuleNoDetachedMelee) && bindsUnit) {
    return 1;
  }
  int groups = 0;
  if (IsArtillery(unit)) {
    groups = HasAmmoForRemainingTurns(unit.item)
                 ? 1
                 : std::min(unit.strength, parameters->Value(IntParameter::ExtendedLineArtillery));
  } else {
    groups = std::min(unit.strength, parameters->Value(IntParameter::TwoLineInfantry)) /
             kMenPerFireGroup;
  }
  return std::max(groups, 1);
}
