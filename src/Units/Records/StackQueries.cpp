/*
 * Answers questions about a stack by walking it from its first node, and values single units by
 * the kind and class of their item. Nothing here changes a stack, and the pointers returned point
 * into it, so they last only as long as the unit stays there.
 */
#include "Units/Records/StackQueries.h"

namespace {

bool IsCrewed(const MapUnit& unit) {
  return !unit.Has(UnitFlags::Uncrewed);
}

bool IsLeader(const MapUnit& unit) {
  return unit.item && unit.item->Kind() == kLeaderKind;
}

// Folds a missing unit, a missing item and any nation below -1 into the one answer -1.
int32_t NationOf(const MapUnit* unit) {
  if (!unit || !unit->item || unit->item->nation < -1) return -1;
  return unit->item->nation;
}

}  // namespace

const MapUnit* FirstCrewedUnit(const List<MapUnit>& stack) {
  for (auto* node = stack.first; node; node = node->next) {
    if (IsCrewed(node->value)) return &node->value;
  }
  return nullptr;
}

const MapUnit* FirstCrewedUnitAtLevel(const List<MapUnit>& stack, bool onWall) {
  for (auto* node = stack.first; node; node = node->next) {
    if (IsCrewed(node->value) && node->value.Has2(UnitFlags2::OnWall) == onWall) return &node->value;
  }
  return nullptr;
}

int32_t NationAtLevel(const List<MapUnit>& stack, bool onWall) {
  return NationOf(FirstCrewedUnitAtLevel(stack, onWall));
}

int32_t GetTopUnitNation(const List<MapUnit>& stack) {
  return NationOf(FirstCrewedUnit(stack));
}

int CountNonLeaders(const List<MapUnit>& stack) {
  int count = 0;
  for (auto* node = stack.first; node; node = node->next) {
    if (!IsLeader(node->value)) ++count;
  }
  return count;
}

// The class is tested before IsShip, so a ship of infantry or cavalry class would weigh by its
// class.
int32_t WeightedStrength(const MapUnit& unit, const ParameterData& parameters) {
  if (!unit.item || IsLeader(unit)) return 0;
  switch (unit.item->UnitClass()) {
    case kInfantry:
      return unit.strength;
    case kCavalry:
      return unit.strength * parameters.Value(IntParameter::CavalryFactor);
    default:
      break;
  }
  if (unit.item->IsArtillery() || unit.IsShip()) {
    return unit.strength * parameters.Value(IntParameter::ArtilleryFactor);
  }
  return 0;
}

int32_t LossPointsOf(const MapUnit& unit) {
  if (!unit.item) return 0;
  const int32_t points = unit.strength * unit.item->VictoryPoints();
  // Supply is settled by kind before its class is looked at. The divisions drop the remainder:
  // infantry of strength 120 at 3 victory points gives 360 / 25 = 14.
  if (unit.item->Kind() == kSupplyKind) return points / 10;
  switch (unit.item->UnitClass()) {
    case kInfantry:
    case kCavalry:
      return points / 25;
    case kArtillery:
    case kHorseArtillery:
      return points;
    default:
      return 0;
  }
}
