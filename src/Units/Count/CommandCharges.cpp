// The movement points that facing and formation commands cost. Every charge
// goes through the weather, and a unit charged anything tires as if it had
// moved (sappers excepted: they stay put).

#include <algorithm>

#include "Units/Count/Count.h"
#include "Units/Count/CountSupport.h"
#include "Units/Parameters/FatigueRules.h"

using namespace unit_kinds;
using count_support::ClampToInt;

namespace {

// The setup counter of guns that must be set up after a formation change.
constexpr int kSetupCounter = 33;
constexpr int kCrackSetupCounter = 66;
constexpr int kCrackQuality = 6;

// Weapons without the set-up flag keep their counter as it is; for the others any earlier count is
// overwritten.
void StartSetup(MapUnit& unit) {
  const Weapon* weapon = unit.item ? unit.item->GetWeapon() : nullptr;
  if (!weapon || !weapon->HasFlag(kMustSetUp)) return;
  unit.counter = unit.Quality() == kCrackQuality ? kCrackSetupCounter : kSetupCounter;
}

// Points already spent count for half as much in a march formation (whose
// allowance is larger), and twice as much out of it.
void RescaleSpent(MapUnit& unit) {
  // Reads the formation the unit has at the moment of the call, so it matters whether a caller
  // charges before or after changing it.
  if (unit.IsInTravelMode()) {
    // Integer halving drops the odd point: 7 spent becomes 3.
    unit.movementSpent /= 2;
  } else {
    // Doubled in 64 bits and then clamped, so a large total cannot overflow.
    unit.movementSpent = ClampToInt(2LL * unit.movementSpent);
  }
}

// Horse artillery pays the artillery price, and classes without a case cost 0.
int ClassCost(const ParameterData& parameters, const MapUnit& unit, IntParameter infantry,
              IntParameter cavalry, IntParameter artillery) {
  switch (ClassOf(unit)) {
    case kInfantry: return parameters.Value(infantry);
    case kCavalry: return parameters.Value(cavalry);
    case kArtillery:
    case kHorseArtillery: return parameters.Value(artillery);
    default: return 0;
  }
}

// Leaders and skirmisher parts turn for free.
bool IsFacingTurner(const MapUnit& unit) { return !IsLeader(unit) && !IsSkirmisherPart(unit); }

}  // namespace

// --- Unit costs ---

int Count::AboutFaceCost(const MapUnit& unit) const {
  // Ships are tested first and pay a flat point that the weather does not change.
  if (IsShip(unit)) return 1;
  if (!IsCombat(unit)) return 0;
  return WeatherScale(ClassCost(*parameters, unit, IntParameter::InfantryAboutFace,
                                IntParameter::CavalryAboutFace, IntParameter::ArtilleryAboutFace));
}

int Count::ChangeFacingCost(const MapUnit& unit) const {
  // At least 1, since a third of an allowance of 2 would round down to 0. The weather is not
  // applied to ships here either.
  if (IsShip(unit)) return std::max(parameters->MovementAllowance(unit, false) / 3, 1);
  if (!IsCombat(unit)) return 0;
  return WeatherScale(ClassCost(*parameters, unit, IntParameter::InfantryChangeFacing,
                                IntParameter::CavalryChangeFacing,
                                IntParameter::ArtilleryChangeFacing));
}

int Count::HalfItemAllowanceCost(const MapUnit& unit) const {
  return unit.item ? WeatherScale(unit.item->MovementAllowance() / 2) : 0;
}

// FormationChangeCost halves this figure. For cavalry with an item allowance of 12, the base is 6
// in travel mode and 12 otherwise, so the change costs 3 or 6 before weather.
int Count::FormationChangeBase(const MapUnit& unit) const {
  if (!unit.item) return 0;
  const int itemAllowance = unit.item->MovementAllowance();
  if (IsInBlock(unit)) return itemAllowance;
  if (!IsCavalry(unit)) return parameters->MovementAllowance(unit, false);
  return unit.IsInTravelMode() ? itemAllowance / 2 : itemAllowance;
}

int Count::FormationChangeCost(const MapUnit& unit) const {
  return WeatherScale(FormationChangeBase(unit) / 2);
}

int Count::ThirdAllowance(const MapUnit& unit) const {
  return parameters->MovementAllowance(unit, false) / 3;
}

int Count::ThirdAllowanceCost(const MapUnit& unit) const {
  return WeatherScale(ThirdAllowance(unit));
}

// A unit already in extended line pays half its allowance, any other the whole of it.
int Count::ExtendedLineCost(const MapUnit& unit) const {
  int allowance = parameters->MovementAllowance(unit, false);
  if (unit.Has(UnitFlags::ExtendedLine)) allowance /= 2;
  return WeatherScale(allowance);
}

// --- Charges ---

void Count::ChargeUnit(MapUnit& unit, int cost, bool withFatigue) {
  // The sum is made in 64 bits and clamped, because the spent points may already be near the limit
  // after RescaleSpent.
  unit.movementSpent = ClampToInt(static_cast<int64_t>(unit.movementSpent) + cost);
  // A cost of 0 brings no fatigue, so a free command never tires a unit.
  if (cost == 0 || !withFatigue) return;
  FatigueUnit plain = FatigueUnitOf(unit);
  ApplyMoveFatigue(*parameters, plain, NightFatigueRule(IsNight(), optionalRules));
  // The fatigue is worked out on a separate record and must be stored back to reach the unit.
  StoreFatigue(plain, unit);
}

void Count::ChargeAboutFace(const UnitSelection& selection) {
  for (auto* node : ResolveSelection(selection)) {
    if (IsFacingTurner(node->value)) ChargeUnit(node->value, AboutFaceCost(node->value), true);
  }
}

void Count::ChargeTurn(const UnitSelection& selection) {
  for (auto* node : ResolveSelection(selection)) {
    if (IsFacingTurner(node->value)) ChargeUnit(node->value, ChangeFacingCost(node->value), true);
  }
}

void Count::ChargeBlockChange(const UnitSelection& selection) {
  for (auto* node : ResolveSelection(selection)) {
    MapUnit& unit = node->value;
    // Units already in block are not charged.
    if (IsCombat(unit) && !IsInBlock(unit)) ChargeUnit(unit, HalfItemAllowanceCost(unit), true);
  }
}

void Count::ChargeUnitColumnOfMarch(MapUnit& unit) {
  if (!IsCombat(unit)) return;
  ChargeUnit(unit, ThirdAllowanceCost(unit), true);
  if (!IsInTravelFormation(unit)) StartSetup(unit);
}

void Count::ChargeColumnOfMarch(const UnitSelection& selection) {
  for (auto* node : ResolveSelection(selection)) {
    if (!IsCombat(node->value)) continue;
    ChargeUnitColumnOfMarch(node->value);
    // The leading half of a split unit passes the charge on to its other half, which need not be
    // in the selected hex. When no partner is found, only the selected half pays.
    if (!node->value.Has2(UnitFlags2::MarchLeadingHalf)) continue;
    HexCoor partnerHex;
    StackNode* partner = FindOtherSplitHalf(node, selection.column, selection.row, partnerHex);
    if (partner) ChargeUnitColumnOfMarch(partner->value);
  }
}

void Count::ChargeExtendedLine(const UnitSelection& selection) {
  for (auto* node : ResolveSelection(selection)) {
    if (IsCombat(node->value)) ChargeUnit(node->value, ExtendedLineCost(node->value), true);
  }
}

void Count::ChargeFormationChange(const UnitSelection& selection) {
  for (auto* node : ResolveSelection(selection)) {
    MapUnit& unit = node->value;
    const bool travellingLeader = IsLeader(unit) && IsInTravelFormation(unit);
    if (!IsCombat(unit) && !travellingLeader) continue;
    // Rescaling must come before the charge, or the new cost would be rescaled too: in travel mode
    // 8 spent and a cost of 3 give 4 + 3 = 7, not 11 / 2 = 5.
    if (IsCavalry(unit) || IsLeader(unit)) RescaleSpent(unit);
    ChargeUnit(unit, FormationChangeCost(unit), true);
    // Here setup starts for units in travel formation at the call, while ChargeUnitColumnOfMarch
    // starts it for those that are not.
    if (IsCombat(unit) && IsInTravelFormation(unit)) StartSetup(unit);
  }
}

// Unlike ChargeFormationChange, this skips leaders in travel formation and starts no setup.
void Count::ChargeOpenOrder(const UnitSelection& selection) {
  for (auto* node : ResolveSelection(selection)) {
    MapUnit& unit = node->value;
    if (!IsCombat(unit)) continue;
    if (IsCavalry(unit)) RescaleSpent(unit);
    ChargeUnit(unit, FormationChangeCost(unit), true);
  }
}

void Count::ChargeLadders(const UnitSelection& selection) {
  for (auto* node : ResolveSelection(selection)) {
    MapUnit& unit = node->value;
    if (IsCombat(unit) && !IsInBlock(unit) && !unit.Has2(UnitFlags2::MinorOperations)) {
      ChargeUnit(unit, HalfItemAllowanceCost(unit), true);
    }
  }
}

void Count::ChargeSapper(const UnitSelection& selection) {
  for (auto* node : ResolveSelection(selection)) {
    MapUnit& unit = node->value;
    // Units in block pay here, though ChargeLadders lets them off; the minor operations flag
    // exempts a unit from both.
    if (IsCombat(unit) && !unit.Has2(UnitFlags2::MinorOperations)) {
      ChargeUnit(unit, HalfItemAllowanceCost(unit), false);
    }
  }
}
