// What a step costs in each path mode.

#include <algorithm>
#include <cfloat>

#include "Base/HexGeometry.h"
#include "Base/Title.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/MinPath/MinPath.h"
#include "Units/Move/MoveSupport.h"

using namespace move_support;
using namespace unit_kinds;

// The estimate must never exceed the true cost, or the solver's paths stop
// being the cheapest: each mode's factor is the cheapest step it can price.
int MinPath::CostFactor() const {
  // Each mode's factor follows from what StepCost can return for it. An orderly-kind step costs
  // exactly 1, so its factor is 1 whatever costFactor says.
  switch (pathMode) {
    case kPathOrderlyKind:
      return 1;
    case kPathMove:
    case kPathAi:
      // MoveRuleCost can put the bare allowance in place of a dearer ground price, so the cheapest
      // step may lie below costFactor. With costFactor 4 and allowance 3 the factor is 3. The
      // lower limit of 1 keeps it positive, and an allowance of 0 leaves costFactor as it is.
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
      // crossingOccupancy is a member that other pricing reads too, so it is overridden for this
      // one call only and put back before returning.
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
      // Here and in the other modes 0 means that the step is barred, not that it is free.
      return IsStepOrderlyForKind(from, to, searchKind) ? 1 : 0;
    default:
      return 0;
  }
}

// Prices the step by its terrain, then bars it if it would disorder the unit. Exempt units and
// crossings by road keep the terrain price without the disorder test.
int MinPath::OrderlyStepCost(HexCoor from, HexCoor to) {
  const int cost = TerrainStepCost(from, to, search);
  if (cost == 0 || search.exempt) return cost;
  if (CanCrossByRoad(from.column, from.row, to.column, to.row, search.nonLeaders,
                     search.bridgeLoad, false)) {
    return cost;
  }
  // The stricter disorder test is for units outside column and travel, and for mounted cavalry in
  // whatever formation.
  const bool strict = !search.InColumnOrTravel() || search.mountedCavalry;
  return IsDisorderingStep(from, to, false, strict) ? 0 : cost;
}

// The move-path rules (player) and the computer-path rules: disordering
// ground, crowded own hexes and threatened hexes cost the whole allowance or
// more, so that the search goes round them where it can.
int MinPath::MoveRuleCost(HexCoor from, HexCoor to, bool computerRules) {
  const DirectionSet direction = DirectionSet::FromAdjacent(from.column, from.row, to.column, to.row);
  const bool toEnd = to.column == search.end.column && to.row == search.end.row;
  // PathStepFilter prices the step under the computer rules, on the last step of a side whose AI
  // mode is 0, and wherever water or a road over a creek is involved. Other steps go through
  // PathStepCost.
  const bool plainFilter =
      computerRules || (GetAIMode(search.side) == 0 && toEnd) || PathHexHas(from, kFactWater) ||
      PathHexHas(to, kFactWater) || IsRoadOverCreek(from.column, from.row, direction);
  const int base = plainFilter ? PathStepFilter(from, to, search) : PathStepCost(from, to, search);
  // A barred step stays barred: returning here keeps the surcharges below from turning 0 into a
  // passable price.
  if (base == 0 || search.FixesFacing()) return base;

  const int allowance = search.allowance;
  const bool road = CanCrossByRoad(from.column, from.row, to.column, to.row, search.nonLeaders,
                                   search.bridgeLoad, true);
  // Both disorder tests price the ground of the step: asked only where a rule reads them.
  const auto stepDisorder = [&] {
    // A recorded disorder fact on the hex being left rules this test out, unless that hex also has
    // the road hexside fact.
    return (PathHexHas(from, kFactRoadHexside) || !PathHexHas(from, kFactDisorder01)) &&
           IsDisorderingStep(from, to, false, true);
  };
  const auto hexDisorder = [&] { return IsDisorderingStep(from, to, false, false); };
  const auto threatCost = [&]() {
    return GetNonSkirmisherThreat(to.column, to.row) > 15 ? allowance : allowance * 3 / 2;
  };
  // Roads spare a unit these tests, and a routed or disordered unit has no order left to lose.
  // Mounted cavalry without artillery is tested first, so its threat-based price wins over the
  // flat allowance of the column rule.
  if (!search.routedOrDisordered && !road) {
    if (search.mountedCavalry && !search.artillery && stepDisorder()) return threatCost();
    if (search.InColumnOrTravel() && !search.exempt && hexDisorder()) return allowance;
  }
  // The selection is the moving units in their start hex, tested against the stack already
  // standing in the own hex ahead.
  if (IsSide(search.side) && GetHexSide(to.column, to.row, search.onWall) == search.side &&
      search.positionCount > 0) {
    const UnitSelection selection(
        search.start.column, search.start.row,
        std::vector<int32_t>(search.positions, search.positions + search.positionCount));
    if (StackConflictsWithHex(selection, to.column, to.row,
                              parameters->Value(IntParameter::MaxStacking))) {
      // Three allowances exceed the other surcharges here, of at most one and a half, so a crowded
      // hex is a last resort. It is still passable, whereas ChargeRuleCost bars it with 0.
      return allowance * 3;
    }
  }
  // The rules below replace the price with the allowance. A base that is already as high must
  // leave here, or they would make the step cheaper.
  if (base >= allowance || road || search.exempt) return base;
  // The two flags pick the fact by its digits, variant first: (true, false) reads kFactDisorder10.
  // Both ends of the step must have it, so entering or leaving a patch of such ground is not
  // surcharged.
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
    // For the player, open order ends here. Under the computer rules it goes on to the last test
    // as well.
    if (!computerRules) return base;
  }
  if (search.mountedCavalry || !search.InColumnOrTravel()) {
    if (bothDisordering(false, true)) return allowance;
  }
  return base;
}

// Prices one step of a charge, or returns 0 to bar it. The tests for disorder, stacking, enemy
// hexes and enemy control come first, and the ground is priced only for a step that passes them
// all.
int MinPath::ChargeRuleCost(HexCoor from, HexCoor to) {
  const bool toEnd = to.column == search.end.column && to.row == search.end.row;
  if (IsDisorderingStep(from, to, false, true)) {
    // A disordering step is allowed only as the last one. For a side with a nonzero AI mode the
    // target hex must also hold nothing but artillery.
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
  // Enemy units may stand in the target hex but not on the way to it.
  if (enemyThere && !toEnd) return 0;
  // The target and its neighbours are exempt from the zone of control test, since a charge has to
  // enter the zone of the units it strikes.
  if (HexDistance(to.column, to.row, search.end.column, search.end.row) > 1 &&
      PathZoc(to.column, to.row, search.side)) {
    return 0;
  }
  return toEnd && enemyThere ? TerrainStepCost(from, to, search) : PathStepCost(from, to, search);
}

// === Kept ground prices ===

MovementKind MinPath::MovementKindOf(const PathSearch& fields) const {
  // This is the key of the kept tables. Whatever GroundStepCost reads besides the map has to be in
  // it, or two movers with different prices would share one table.
  MovementKind kind;
  kind.nonLeaders = fields.nonLeaders;
  kind.bridgeLoad = fields.bridgeLoad;
  kind.boatsWaterCost = fields.boatsWaterCost;
  kind.shipKind = fields.shipKind;
  kind.facing = fields.facing.value;
  // The flags are packed as bits with the first one highest: columnOfMarch alone gives 128, supply
  // alone 1, artillery with supply 5. Of chargeExcess only its being above zero counts.
  for (bool flag : {fields.columnOfMarch, fields.travel, fields.skirmishers, fields.charging,
                    fields.chargeExcess > 0, fields.artillery, fields.mountedCavalry,
                    fields.supply}) {
    kind.classFlags = kind.classFlags * 2 + (flag ? 1 : 0);
  }
  kind.side = side;
  kind.season = season;
  kind.weather = weather;
  kind.optionalRules = optionalRules;
  kind.crossingOccupancy = crossingOccupancy;
  kind.columnOfMarchActive = ColumnOfMarchActive;
  kind.parameters = parameters;
  return kind;
}

// The reference lasts only until another kind is asked for or the ground changes, because adding
// or dropping tables moves or destroys it.
std::vector<int32_t>& MinPath::GroundPrices(const PathSearch& fields) {
  const std::size_t hexes = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  // A new map of another size is a new ground, whatever the counter says.
  stepCostTables.Renew(GroundChanges() ^ (static_cast<uint64_t>(hexes) << 40));
  return stepCostTables.TableOf(MovementKindOf(fields), hexes);
}

int MinPath::KeptGroundPrice(int32_t& slot, HexCoor from, HexCoor to, const PathSearch& fields) {
  if (slot == StepCostTables::kPricedAfresh) return GroundStepCost(from, to, fields);
  // Any other value is a finished price, including 0 for a barred step.
  if (slot != StepCostTables::kUnpriced) return slot;
  // A lone unit crossing by road, bridge or ford asks who stands beyond:
  // that price follows the stacks, which change far more often than the ground.
  const bool readsStacks = fields.nonLeaders == 1 && crossingOccupancy != -1 &&
                           (IsRoadBetween(from.column, from.row, to.column, to.row) ||
                            IsBridgeBetween(from.column, from.row, to.column, to.row, fields.bridgeLoad) ||
                            IsFordCrossing(from.column, from.row, to.column, to.row));
  const int price = GroundStepCost(from, to, fields);
  slot = readsStacks ? StepCostTables::kPricedAfresh : price;
  return price;
}

int MinPath::KeptGroundStepCost(HexCoor from, HexCoor to, const PathSearch& fields) {
  const DirectionSet direction = DirectionSet::FromAdjacent(from.column, from.row, to.column, to.row);
  // A slot belongs to one hexside, so a step that does not map to a single direction is priced
  // without the table.
  if (!direction.IsSingle()) return GroundStepCost(from, to, fields);
  std::vector<int32_t>& prices = GroundPrices(fields);
  // The bit position of the direction is its index: value 4 is direction 2, so state 10 uses slot
  // 62. NeighbourCosts counts its slots in the same way.
  return KeptGroundPrice(prices[static_cast<std::size_t>(StateOf(from)) * 6 +
                                static_cast<std::size_t>(__builtin_ctz(direction.value))],
                         from, to, fields);
}

// The terrain and reach modes price a step by its ground alone (outside the
// sieges' fort passages): while the solver runs, their neighbours are read
// straight from the kept table.
MinPath::SolverPrices::SolverPrices(MinPath& game) : game(game) {
  const bool groundOnly = (game.pathMode == kPathTerrain || game.pathMode == kPathCanReach) &&
                          !(IsSpecialTitle() && TitleType() == kSiegeTitleType);
  if (!groundOnly) return;
  // As StepCost prices these modes: a single unit's road crossing tests no occupancy.
  const int kept = game.crossingOccupancy;
  // The occupancy setting is part of the table's key, so it must be -1 at the lookup, or the
  // solver would read the prices of another kind.
  game.crossingOccupancy = -1;
  game.solverPrices = &game.GroundPrices(game.search);
  game.crossingOccupancy = kept;
}

void MinPath::NeighbourCosts(unsigned state, micropather::StateCostVector& neighbours) {
  if (solverPrices == nullptr) {
    Move::NeighbourCosts(state, neighbours);
    return;
  }
  const HexCoor hex = HexOf(state);
  int32_t* slots = solverPrices->data() + static_cast<std::size_t>(state) * 6;
  for (int d = 0; d < 6; ++d) {
    HexCoor next;
    if (!Neighbour(DirectionSet::FromIndex(d), hex.column, hex.row, next)) continue;
    int cost = slots[d];
    // Both markers are negative, so one test catches a slot not yet priced and one that must be
    // priced again each time. The occupancy is overridden as it was when the table was chosen.
    if (cost < 0) {
      const int kept = crossingOccupancy;
      crossingOccupancy = -1;
      cost = KeptGroundPrice(slots[d], hex, next, search);
      crossingOccupancy = kept;
    }
    // The solver takes FLT_MAX as impassable, whereas a plain 0 would look like a free step.
    neighbours.push_back({StateOf(next), cost == 0 ? FLT_MAX : static_cast<float>(cost)});
  }
}
