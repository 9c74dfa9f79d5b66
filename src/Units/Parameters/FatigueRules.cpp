/*
 * Works out how firing, melee, movement and rest change one unit's fatigue and status flags. The
 * rules run on a FatigueUnit copy: FatigueUnitOf fills it from a MapUnit, an Apply or Adjust call
 * changes it, and StoreFatigue must follow or the changes are lost. The rules change fatigue only
 * through AddFatigue, which holds the cap and marks damaged ships.
 */
#include "Units/Parameters/FatigueRules.h"

#include <algorithm>
#include <climits>

#include "Units/Parameters/ParameterData.h"
#include "Units/Forces/MapUnit.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/OrderOfBattle/ItemTexts.h"
#include "addons/Random.h"

namespace {
using namespace UnitFlags;

constexpr uint32_t kConstructing = Repairing | BuildingBreastworks;
constexpr uint32_t kNightMovementFatigueRule = 0x2000000;

constexpr int kNightFatigue = 50;
constexpr int kChargeFatigue = 15;
constexpr int kCompanyScaleFactor = 3;

bool IsShip(const FatigueUnit& unit) {
  return unit.itemKind == kShipKind || unit.itemKind == kShallowShipKind;
}

bool IsCombatUnitOrShip(const FatigueUnit& unit) { return unit.itemKind == kUnitKind || IsShip(unit); }

// With a rate factor of 1.0 the capacity is 1000: fatigue 500 to 749 sets Disordered, 750 to 999
// sets Routed, and from 1000 up no mark is set here. Flags are added, never cleared.
void MarkShipDamage(FatigueUnit& unit) {
  double capacity = unit.shipRateFactor * 1000;
  if (unit.fatigue >= static_cast<int>(capacity)) return;
  if (unit.fatigue >= static_cast<int>(capacity * 0.75)) {
    unit.firstFlags |= Routed;
  } else if (unit.fatigue >= static_cast<int>(capacity * 0.5)) {
    unit.firstFlags |= Disordered;
  }
}

// Work on breastworks or repairs stops when the unit acts; the first action
// of the turn costs extra fatigue at night.
void StopConstructionAndMarActedThisTurn(const ParameterData& parameters, FatigueUnit& unit, bool nightRule) {
  // At night a builder's first action nets zero, -50 for the dropped work and +50 for acting. A
  // builder that has already acted this turn gets only the -50.
  if ((unit.firstFlags & kConstructing) != 0) {
    unit.firstFlags &= ~kConstructing;
    if (nightRule) AddFatigue(parameters, unit, -kNightFatigue, false);
  }
  if ((unit.firstFlags & ActedThisTurn) == 0) {
    unit.firstFlags |= ActedThisTurn;
    if (nightRule) AddFatigue(parameters, unit, kNightFatigue, false);
  }
}
}  // namespace

int FatigueLevel(int fatigue) {
  if (fatigue < 300) return 0;
  if (fatigue < 600) return 1;
  return 2;
}

bool NightFatigueRule(bool night, uint32_t optionalRules) {
  return night && (optionalRules & kNightMovementFatigueRule) != 0;
}

void AddFatigue(const ParameterData& parameters, FatigueUnit& unit, int amount, bool markAtMaximum) {
  if ((unit.firstFlags & Uncrewed) == 0) {
    int maximum = parameters.Value(IntParameter::MaxFatigue);
    // The mark is for a unit already at the cap, not for one that reaches it now: with a cap of
    // 900, 890 plus 20 stops at 900 unmarked.
    if (unit.fatigue < maximum) {
      // No lower bound: rest and siege relief may take fatigue below 0.
      long long raised = static_cast<long long>(unit.fatigue) + amount;
      unit.fatigue = static_cast<int>(std::min<long long>(maximum, raised));
    } else if (markAtMaximum) {
      unit.firstFlags |= MoraleCheckMark;
    }
  }
  if (IsShip(unit)) MarkShipDamage(unit);
}

int RandomFatigueGain(const ParameterData& parameters, int base, bool companyScale, Random& generator) {
  double spread = parameters.Value(RealParameter::FatigueSpread);
  // With spread 3 and base 10, a draw of 0.5 gives 0.5 x 11 = 5.5, cut to 5; adding 20 makes 25,
  // or 75 at company scale. A spread below 2 can make this term negative, hence the floor at base.
  double x = generator.Draw() * ((spread - 2) * base + 1);
  // A wild spread from a table must not overflow the conversions.
  long long gain = static_cast<long long>(std::clamp(x, -1e9, 1e9)) + 2LL * base;
  gain = std::max<long long>(gain, base);
  if (companyScale) gain *= kCompanyScaleFactor;
  return static_cast<int>(std::clamp<long long>(gain, INT_MIN, INT_MAX));
}

void ApplyFireFatigue(const ParameterData& parameters, FatigueUnit& unit, int amount, bool nightRule) {
  if (!IsCombatUnitOrShip(unit)) return;
  // Added before the night cost, so that cost cannot trigger the mark: with a cap of 900, a unit
  // at 860 taking 20 and then 50 ends at 900 unmarked.
  AddFatigue(parameters, unit, amount, true);
  unit.firstFlags |= Acted;
  StopConstructionAndMarActedThisTurn(parameters, unit, nightRule);
}

void ApplyMeleeFatigue(const ParameterData& parameters, FatigueUnit& unit, int amount, bool nightRule) {
  if (!IsCombatUnitOrShip(unit)) return;
  AddFatigue(parameters, unit, amount, true);
  unit.firstFlags |= Acted | MoraleCheckMark;
  // Ships stop here, so melee leaves their repairs and ActedThisTurn untouched, unlike fire.
  if (IsShip(unit)) return;
  StopConstructionAndMarActedThisTurn(parameters, unit, nightRule);
}

void ApplyMoveFatigue(const ParameterData& parameters, FatigueUnit& unit, bool nightRule) {
  if (unit.itemKind != kUnitKind) return;
  StopConstructionAndMarActedThisTurn(parameters, unit, nightRule);
  if ((unit.firstFlags & Charging) != 0) AddFatigue(parameters, unit, kChargeFatigue, false);
}

void AdjustRestFatigue(const ParameterData& parameters, FatigueUnit& unit, bool nightRule, bool acted) {
  if (nightRule) AddFatigue(parameters, unit, acted ? kNightFatigue : -kNightFatigue, false);
}

int RandomFatigueGain(const ParameterData& parameters, int base, bool companyScale) {
  return RandomFatigueGain(parameters, base, companyScale, ProgramRandomSC());
}

FatigueUnit FatigueUnitOf(const MapUnit& unit) {
  FatigueUnit plain;
  plain.itemKind = unit.item ? unit.item->Kind() : -1;
  plain.shipRateFactor = unit.item && unit.item->IsShip() ? ShipRateFactor(*unit.item, unit.item->ShipRate()) : 0;
  plain.firstFlags = unit.flags;
  plain.fatigue = unit.fatigue;
  return plain;
}

// Overwrites the whole flag word, so flags set on the MapUnit since FatigueUnitOf ran are lost.
void StoreFatigue(const FatigueUnit& plain, MapUnit& unit) {
  unit.flags = plain.firstFlags;
  unit.fatigue = plain.fatigue;
}
