// What a step costs in each path mode.

#include <algorithm>

#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/MinPath/MinPath.h"
#include "Units/Move/MoveSupport.h"

using namespace move_support;
using namespace unit_kinds;

// The estimate must never exceed the true cost, or the solver's paths stop
// being the cheapest: each mode's factor is the cheapest step it can price.
int MinPath::CostFactor() const {
  switch (pathMode) {
    case kPathOrderlyKind:
      return 1;
    case kPathMove:
    case kPathAi:
      return search.allowance > 0 ? std::max(1, std::min(costFactor, search.allowance)) : costFactor;
    default:
      return costFactor;
  }
}

int MinPath::StepCost(HexCoor from, HexCoor to) {
  switch (pathMode) {
    case kPathTerrain:
    case kPathCanReach: {
      // A single unit's road crossing tests no occupancy.
      const int kept = crossingOccupancy;
      crossingOccupancy = -1;
      const int cost = TerrainStepCost(from, to, search);
      crossingOccupancy = kept;
      return cost;
    }
    case kPathMove:
      return MoveRuleCost(from, to, false);
    case kPathAi:
      return MoveRuleCost(from, to, true);
    case kPathCharge:
      return ChargeRuleCost(from, to);
    case kPathOrderly:
      return OrderlyStepCost(from, to);
    case kPathOrderlyKind:
      return IsStepOrderlyForKind(from, to, searchKind) ? 1 : 0;
    default:
      return 0;
  }
}

int MinPath::OrderlyStepCost(HexCoor from, HexCoor to) {
  const int cost = TerrainStepCost(from, to, search);
  if (cost == 0 || search.exempt) return cost;
  if (CanCrossByRoad(from.column, from.row, to.column, to.row, search.nonLeaders,
                     search.bridgeLoad, false)) {
    return cost;
  }
  const bool strict = !search.InColumnOrTravel() || search.mountedCavalry;
  return IsDisorderingStep(from, to, false, strict) ? 0 : cost;
}

// The move-path rules (player) and the computer-path rules: disordering
// ground, crowded own hexes and threatened hexes cost the whole allowance or
// more, so that the search goes round them where it can.
int MinPath::MoveRuleCost(HexCoor from, HexCoor to, bool computerRules) {
  const DirectionSet direction = DirectionSet::FromAdjacent(from.column, from.row, to.column, to.row);
  const bool toEnd = to.column == search.end.column && to.row == search.end.row;
  const bool plainFilter =
      computerRules || (GetAIMode(search.side) == 0 && toEnd) || PathHexHas(from, kFactWater) ||
      PathHexHas(to, kFactWater) || IsRoadOverCreek(from.column, from.row, direction);
  const int base = plainFilter ? PathStepFilter(from, to, search) : PathStepCost(from, to, search);
  if (base == 0 || search.FixesFacing()) return base;

  const int allowance = search.allowance;
  const bool road = CanCrossByRoad(from.column, from.row, to.column, to.row, search.nonLeaders,
                                   search.bridgeLoad, true);
  // Both disorder tests price the ground of the step: asked only where a rule reads them.
  const auto stepDisorder = [&] {
    return (PathHexHas(from, kFactRoadHexside) || !PathHexHas(from, kFactDisorder01)) &&
           IsDisorderingStep(from, to, false, true);
  };
  const auto hexDisorder = [&] { return IsDisorderingStep(from, to, false, false); };
  const auto threatCost = [&]() {
    return GetNonSkirmisherThreat(to.column, to.row) > 15 ? allowance : allowance * 3 / 2;
  };
  if (!search.routedOrDisordered && !road) {
    if (search.mountedCavalry && !search.artillery && stepDisorder()) return threatCost();
    if (search.InColumnOrTravel() && !search.exempt && hexDisorder()) return allowance;
  }
  if (IsSide(search.side) && GetHexSide(to.column, to.row, search.onWall) == search.side &&
      search.positionCount > 0) {
    const UnitSelection selection(
        search.start.column, search.start.row,
        std::vector<int32_t>(search.positions, search.positions + search.positionCount));
    if (StackConflictsWithHex(selection, to.column, to.row,
                              parameters->Value(IntParameter::MaxStacking))) {
      return allowance * 3;
    }
  }
  if (base >= allowance || road || search.exempt) return base;
  const auto bothDisordering = [&](bool variant, bool asked) {
    const PathHexFact fact = variant ? (asked ? kFactDisorder11 : kFactDisorder10)
                                     : (asked ? kFactDisorder01 : kFactDisorder00);
    return PathHexHas(from, fact) && PathHexHas(to, fact);
  };
  if (search.InColumnOrTravel()) {
    if (bothDisordering(false, false)) return allowance;
  }
  if (search.openOrder) {
    if (bothDisordering(true, false)) return allowance;
    if (!computerRules) return base;
  }
  if (search.mountedCavalry || !search.InColumnOrTravel()) {
    if (bothDisordering(false, true)) return allowance;
  }
  return base;
}

int MinPath::ChargeRuleCost(HexCoor from, HexCoor to) {
  const bool toEnd = to.column == search.end.column && to.row == search.end.row;
  if (IsDisorderingStep(from, to, false, true)) {
    if (!toEnd) return 0;
    if (GetAIMode(search.side) != 0 && !IsAllArtilleryHex(to.column, to.row)) return 0;
  }
  const int enemy = IsSide(search.side) ? OtherSide(search.side) : -1;
  const bool own = IsSide(search.side) && GetHexSide(to.column, to.row, false) == search.side;
  if (own && search.positionCount > 0) {
    const UnitSelection selection(
        search.start.column, search.start.row,
        std::vector<int32_t>(search.positions, search.positions + search.positionCount));
    if (StackConflictsWithHex(selection, to.column, to.row,
                              parameters->Value(IntParameter::MaxStacking))) {
      return 0;
    }
  }
  const bool enemyThere = IsSide(enemy) && IsHexOfSide(to.column, to.row, enemy);
  if (enemyThere && !toEnd) return 0;
  if (HexDistance(to.column, to.row, search.end.column, search.end.row) > 1 &&
      PathZoc(to.column, to.row, search.side)) {
    return 0;
  }
  return toEnd && enemyThere ? TerrainStepCost(from, to, search) : PathStepCost(from, to, search);
}
