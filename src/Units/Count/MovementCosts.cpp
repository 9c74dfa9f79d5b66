// Movement points of one step into an adjacent hex, by the parameter table's
// cost rows of the five movement classes: roads for lone units, else the
// terrain entered, the hexside's obstacles and the climb, all scaled by the
// weather. 0 means the step cannot be taken.

#include <algorithm>
#include <climits>

#include "Units/Count/Count.h"
#include "Units/Count/CountSupport.h"

using namespace unit_kinds;
using count_support::ClampToInt;

// One step as handed from a class cost method to ClassStepCost and its helpers. The constructor
// takes what every class needs; the flags default to a plain step that may use a road, and each
// class method changes those that differ.
struct Count::StepRequest {
  StepRequest(TerrainTable costs, int column, int row, DirectionSet direction, int count,
              int load)
      : costs(costs), column(column), row(row), direction(direction), count(count), load(load) {}

  TerrainTable costs;
  int column;
  int row;
  DirectionSet direction;
  // Used by the road and bridge tests alone; the cost of terrain and hexsides does not depend on
  // count or load.
  int count;
  int load;
  // Cleared for lines and for charging cavalry, whose steps are priced by terrain even along a
  // road.
  bool roadStep = true;
  // The column-of-march variant, with the mover's formation.
  bool marchVariant = false;
  // This and travel are read only when marchVariant is set.
  bool columnOfMarch = false;
  bool travel = false;
  // Replaces the terrain cost by a flat 1 on open ground and forbids any other hex.
  bool chargeBonus = false;
  // A line step pays extra outside the facing's front sector.
  bool line = false;
  // Read only when line is set, so whoever sets line must set this too.
  DirectionSet facing;
};

namespace {

// The road features in the order in which the first one on a hexside decides.
constexpr HexsideFeature kRoadOrder[] = {FeatureRoad, FeaturePath, FeaturePike, FeatureRail};

// Must hold the same features as kRoadOrder: one missing here would be charged as an obstacle by
// HexsideCost.
constexpr uint32_t kRoadFeatureBits =
    1u << FeaturePath | 1u << FeatureRoad | 1u << FeaturePike | 1u << FeatureRail;

// The first road feature on the side, or -1.
int RoadOnSide(const MapHex& hex, DirectionSet side) {
  // The order matters where a side carries several: with both a path and a rail, the path is
  // returned and its rate is paid.
  for (HexsideFeature feature : kRoadOrder) {
    if (hex.features[feature].Has(side.value)) return feature;
  }
  return -1;
}

// The class's cost of entering the terrain; a terrain code the table has no
// entry for cannot be entered (its index would read a hexside entry).
int TerrainEntry(const ParameterData& parameters, TerrainTable costs, int terrain) {
  // Zero is also what a table entry gives for terrain closed to the class, so TerrainStepCost
  // needs a single test for both.
  if (terrain < 0 || terrain >= kTerrainTypeCount) return 0;
  return parameters.TerrainValue(costs, terrain);
}

}  // namespace

// Scales by a percentage and drops the fraction: a cost of 3 at 150 percent gives 450 / 100 = 4.
// The product is taken in 64 bits and clamped.
int Count::WeatherScale(int cost) const {
  const int percent = parameters->WeatherMoveCost(weather);
  if (percent == 100) return cost;
  const int scaled = ClampToInt(static_cast<int64_t>(cost) * percent / 100);
  // Bad weather always costs something more, up to the largest cost there is.
  if (percent > 100 && scaled == cost && scaled != 0 && scaled != INT_MAX) return scaled + 1;
  return scaled;
}

// The extra cost of crossing one hexside, on top of the terrain. Here 0 means a free crossing and
// -1 a blocked one, unlike the step costs, where 0 is blocked; TerrainStepCost translates between
// the two.
int Count::HexsideCost(int column, int row, int toColumn, int toRow, DirectionSet direction,
                       TerrainTable costs, int elevationCost) const {
  if (!IsOnMap(column, row) || !IsOnMap(toColumn, toRow)) return -1;
  // Each hex keeps its own record of the shared side: it lies in the step's direction on the hex
  // left and in the opposite direction on the hex entered.
  const DirectionSet opposite = direction.Opposite();
  const MapHex& from = Hex(column, row);
  const MapHex& to = Hex(toColumn, toRow);
  // Gathered once: a step across a side with no obstacle on it, the common
  // case, then reads no table entry.
  uint32_t fromSides = 0;
  uint32_t toSides = 0;
  for (int feature = 0; feature < kHexsideFeatureCount; ++feature) {
    // Bit n stands for feature n, so both masks can be tested together and the loop below can stop
    // at the last feature present.
    fromSides |= static_cast<uint32_t>((from.features[feature].value & direction.value) != 0) << feature;
    toSides |= static_cast<uint32_t>((to.features[feature].value & opposite.value) != 0) << feature;
  }
  // Roads cost nothing here; taken off at once, the loop above needs no branch.
  fromSides &= ~kRoadFeatureBits;
  toSides &= ~kRoadFeatureBits;
  int64_t cost = 0;
  // Ends as soon as no set bit is left at or above the current feature, which is at once for a
  // side without obstacles.
  for (int feature = 0; (fromSides | toSides) >> feature != 0; ++feature) {
    const bool onFrom = (fromSides >> feature & 1) != 0;
    const bool onTo = (toSides >> feature & 1) != 0;
    if (!onFrom && !onTo) continue;
    const int each = parameters->HexsideValue(costs, feature);
    // A zero entry closes the side to this class, whichever of the two hexes carries the feature
    // and whatever has been added so far.
    if (each == 0) return -1;
    // Embankments and fort walls belong to one hex: climbing one costs in
    // full, coming down the other side half.
    if (feature == FeatureEmbank || feature == FeatureFort) {
      // The half is rounded down: an entry of 5 adds 5 when the hex being left carries the feature
      // and 2 when only the far one does.
      cost += onFrom ? each : each / 2;
    } else if (onFrom) {
      // Other features are charged from the record of the hex being left, so one noted on both
      // sides is paid once.
      cost += each;
    }
  }
  // Works on either side of the edge add the cost, but once, even if both hexes have them. The
  // stakes below follow the same rule.
  if (Breastworks(column, row).Has(direction.value) ||
      Breastworks(toColumn, toRow).Has(opposite.value)) {
    cost += parameters->Value(IntParameter::BreastworksMovement);
  }
  if (GetArcherStakes(column, row).Has(direction.value) ||
      GetArcherStakes(toColumn, toRow).Has(opposite.value)) {
    // Whole points only: a parameter of 25 adds 2, and one below 10 adds nothing.
    cost += parameters->Value(IntParameter::ArcherStakesMovement) / 10;
  }
  // These two belong to the hex entered, not to the side, so they count from every direction.
  // Abatis goes first: a hex with both pays for the abatis alone.
  if (HasHexFlag(toColumn, toRow, HexFlagBits::Abatis)) {
    cost += parameters->Value(IntParameter::AbatisMovement);
  } else if (HasHexFlag(toColumn, toRow, HexFlagBits::Trench)) {
    cost += parameters->Value(IntParameter::TrenchMovement);
  }
  // Levels come from the map file: the product is taken in 64 bits.
  const int64_t climb = (static_cast<int64_t>(ElevationLevel(toColumn, toRow)) -
                         ElevationLevel(column, row)) *
                        elevationCost;
  // Going down costs half of going up, rounded down. At 3 points a level, two levels up add 6 and
  // two levels down add 6 / 2 = 3.
  cost += climb > 0 ? climb : -climb / 2;
  // Negative table entries must not make a step look impassable (-1).
  return ClampToInt(std::max<int64_t>(cost, 0));
}

// Prices a step without a road: the terrain entry plus the hexside cost, before weather. The
// terrain code is adjusted first, since the table is read by it; 0 means that the hex or the side
// is closed.
int Count::TerrainStepCost(const StepRequest& request, HexCoor to) const {
  int terrain = Terrain(to.column, to.row);
  // In the frozen season water and shallows are entered at the price of a field.
  if (season == kFrozenSeason && (terrain == TerrainWater || terrain == TerrainShallow)) {
    terrain = TerrainField;
  }
  // Infantry in column treats a destroyed wall or tower as rough ground; the other cost tables,
  // the line's included, keep the terrain as it stands.
  if (request.costs == TerrainTable::ColumnInfantryCosts &&
      IsWallOrTowerDestroyed(to.column, to.row)) {
    terrain = TerrainRough;
  }
  const int entry = TerrainEntry(*parameters, request.costs, terrain);
  if (entry == 0) return 0;
  const int obstacles =
      HexsideCost(request.column, request.row, to.column, to.row, request.direction,
                  request.costs, parameters->ElevationValue(request.costs));
  // The blocked answer of -1 has to become 0 here; added to the entry, it would pass for a cheaper
  // step.
  if (obstacles < 0) return 0;
  return ClampToInt(static_cast<int64_t>(entry) + obstacles);
}

// Prices a step by road. The flag answered tells whether the result is final: if it is false, the
// returned 0 means nothing and ClassStepCost goes on to the terrain cost; if it is true, even a 0
// stands.
int Count::RoadStepCost(const StepRequest& request, HexCoor to, bool& answered) {
  answered = false;
  if (!CanCrossByRoad(request.column, request.row, to.column, to.row, request.count, request.load,
                      true)) {
    return 0;
  }
  auto cost = [&](int feature) { return parameters->HexsideValue(request.costs, feature); };
  // Entering a water hex adds the stream's cost, but only at the path rate; a road, pike or rail
  // pays its own rate alone.
  const int ford = IsWater(to.column, to.row) ? cost(FeatureStream) : 0;
  const int road = RoadOnSide(Hex(request.column, request.row), request.direction);
  if (!request.marchVariant) {
    answered = true;
    // A bridge or ford without a road is taken at the path rate.
    if (road < 0) return WeatherScale(cost(FeaturePath));
    const int64_t rate = road == FeaturePath ? static_cast<int64_t>(cost(FeaturePath)) + ford
                                             : cost(road);
    return WeatherScale(ClampToInt(rate));
  }
  const int kind = road < 0 ? FeaturePath : road;
  const int64_t base = static_cast<int64_t>(cost(kind)) + (kind == FeaturePath ? ford : 0);
  // A unit in column of march gets the plain road rate whatever lies ahead; the dearer cases below
  // concern travel formation.
  if (request.columnOfMarch) {
    answered = true;
    return WeatherScale(ClampToInt(base));
  }
  // A unit in neither formation gains nothing from the road under the march rules and pays for the
  // terrain.
  if (!request.travel) return 0;
  // Tested before rough terrain, so a bridge leading into a rough hex pays double and not triple.
  const bool obstacle =
      IsBridgeBetween(request.column, request.row, to.column, to.row, request.load) ||
      IsRoadOverCreek(request.column, request.row, request.direction) || ford != 0 ||
      IsRoadOverStream(request.column, request.row, request.direction);
  if (obstacle) {
    answered = true;
    // The ford is part of the base and is doubled with it: a path at 2 with a ford at 3 costs 2 *
    // 5 = 10.
    return WeatherScale(ClampToInt(2 * base));
  }
  if (IsRoughTerrain(to.column, to.row, false, false)) {
    answered = true;
    // With an entry of 2, a road into rough terrain costs 6 and a path 4.
    return WeatherScale(ClampToInt((kind == FeaturePath ? 2 : 3) * base));
  }
  // Travel formation on a road into easy ground is left unanswered, so the terrain decides.
  return 0;
}

// The path every class cost takes: check the step, try the road, then fall back on the terrain.
// The weather is applied once on either way, inside RoadStepCost or at the end here.
int Count::ClassStepCost(const StepRequest& request) {
  HexCoor to;
  // Must come first: the tests that follow rely on a valid start hex and on the target that
  // Neighbour fills in.
  if (!IsOnMap(request.column, request.row) ||
      !Neighbour(request.direction, request.column, request.row, to)) {
    return 0;
  }
  // An impassable side stops the step before roads are considered, so no road opens it.
  if (IsHexsideImpassable(request.column, request.row, request.direction)) return 0;
  if (request.roadStep) {
    bool answered = false;
    const int road = RoadStepCost(request, to, answered);
    if (answered) return road;
  }
  const int cost = TerrainStepCost(request, to);
  if (cost == 0) return 0;
  // Comes after the terrain test, so a bonus cannot open a closed hex. The 1 is returned as it is,
  // without weather.
  if (request.chargeBonus) return IsOpenGround(to.column, to.row) ? 1 : 0;
  int64_t total = cost;
  if (request.line && !IsInArc(request.column, request.row, request.facing, to.column, to.row)) {
    // Added before the weather, which therefore scales it too: 3 for the terrain and 2 for the
    // rear give 5, and at 150 percent 7.
    total += parameters->Value(IntParameter::RearMove);
  }
  return WeatherScale(ClampToInt(total));
}

// --- The class costs ---

int Count::LineCost(int column, int row, DirectionSet facing, DirectionSet direction, int count,
                    int load) {
  StepRequest request(TerrainTable::LineInfantryCosts, column, row, direction, count, load);
  // Lines get no road rate, so count and load have no effect on their cost.
  request.roadStep = false;
  request.line = true;
  request.facing = facing;
  return ClassStepCost(request);
}

int Count::ColumnCost(int column, int row, DirectionSet direction, int count, int load) {
  return ClassStepCost(StepRequest(TerrainTable::ColumnInfantryCosts, column, row, direction, count, load));
}

// The version for when the column of march rule is active: a road rate then depends on the
// formation, where ColumnCost grants it to any unit that can cross. Both share the infantry column
// table.
int Count::ColumnCostMarch(int column, int row, DirectionSet direction, int count, int load,
                           bool columnOfMarch, bool travel) {
  StepRequest request(TerrainTable::ColumnInfantryCosts, column, row, direction, count, load);
  request.marchVariant = true;
  request.columnOfMarch = columnOfMarch;
  request.travel = travel;
  return ClassStepCost(request);
}

int Count::CavalryCost(int column, int row, DirectionSet direction, int count, int load,
                       bool charging, bool chargeBonus) {
  StepRequest request(TerrainTable::CavalryCosts, column, row, direction, count, load);
  // A charge goes across country: roads are ignored, and the bonus has no effect unless the unit
  // is charging.
  request.roadStep = !charging;
  request.chargeBonus = charging && chargeBonus;
  return ClassStepCost(request);
}

// Combines the charge rules of CavalryCost with the march rules. While charging, the road step is
// off, so the two formation flags make no difference.
int Count::CavalryCostMarch(int column, int row, DirectionSet direction, int count, int load,
                            bool columnOfMarch, bool travel, bool charging, bool chargeBonus) {
  StepRequest request(TerrainTable::CavalryCosts, column, row, direction, count, load);
  request.roadStep = !charging;
  request.chargeBonus = charging && chargeBonus;
  request.marchVariant = true;
  request.columnOfMarch = columnOfMarch;
  request.travel = travel;
  return ClassStepCost(request);
}

int Count::ArtilleryCost(int column, int row, DirectionSet direction, int count, int load) {
  return ClassStepCost(StepRequest(TerrainTable::ArtilleryCosts, column, row, direction, count, load));
}

// The march flags change only the road rates, here and for supply wagons; off the road the cost
// equals that of the plain version.
int Count::ArtilleryCostMarch(int column, int row, DirectionSet direction, int count, int load,
                              bool columnOfMarch, bool travel) {
  StepRequest request(TerrainTable::ArtilleryCosts, column, row, direction, count, load);
  request.marchVariant = true;
  request.columnOfMarch = columnOfMarch;
  request.travel = travel;
  return ClassStepCost(request);
}

int Count::SupplyCost(int column, int row, DirectionSet direction, int count, int load) {
  return ClassStepCost(StepRequest(TerrainTable::SupplyWagonCosts, column, row, direction, count, load));
}

int Count::SupplyCostMarch(int column, int row, DirectionSet direction, int count, int load,
                           bool columnOfMarch, bool travel) {
  StepRequest request(TerrainTable::SupplyWagonCosts, column, row, direction, count, load);
  request.marchVariant = true;
  request.columnOfMarch = columnOfMarch;
  request.travel = travel;
  return ClassStepCost(request);
}

// --- One unit's step ---

int Count::UnitStepCost(const MapUnit& unit, int column, int row, DirectionSet direction,
                        int count, bool boatsCheck, int load) {
  if (!unit.item) return 0;
  // The boat case is settled before the unit's kind is looked at: water that is not frozen and
  // that the unit cannot cross by bridge costs half its movement allowance, rounded down, so 9
  // gives 4. Terrain, hexsides and weather are not consulted.
  if (boatsCheck) {
    HexCoor to;
    if (IsOnMap(column, row) && Neighbour(direction, column, row, to) &&
        IsWater(to.column, to.row) && season != kFrozenSeason &&
        !CanUnitUseBridge(column, row, to.column, to.row, unit)) {
      return parameters->MovementAllowance(unit, false) / 2;
    }
  }
  const bool march = IsInColumnOfMarch(unit);
  const bool travel = IsInTravelFormation(unit);
  switch (unit.item->Kind()) {
    case kShipKind:
    case kShallowShipKind:
      // Ships pay a flat 1; whether the target hex can be sailed is not tested here.
      return 1;
    case kSupplyKind:
      return ColumnOfMarchActive
                 ? SupplyCostMarch(column, row, direction, count, load, march, travel)
                 : SupplyCost(column, row, direction, count, load);
    case kLeaderKind:
      return LeaderStepCost(unit, column, row, direction, count, load);
    // Only this kind goes on to the switch over unit classes; kinds not listed cannot move.
    case kUnitKind:
      break;
    default:
      return 0;
  }
  const bool charging = unit.Has(UnitFlags::Charging);
  const bool chargeBonus = ChargeExcess(unit) > 0;
  switch (unit.item->UnitClass()) {
    case kInfantry: {
      int cost = 0;
      if (!unit.IsInTravelMode()) {
        cost = LineCost(column, row, unit.facing, direction, count, load);
      } else if (!ColumnOfMarchActive || IsSkirmisherPart(unit)) {
        cost = ColumnCost(column, row, direction, count, load);
      } else {
        cost = ColumnCostMarch(column, row, direction, count, load, march, travel);
      }
      // Units marked while a selection moves pay threefold.
      return unit.Has2(UnitFlags2::SelectionMark) ? ClampToInt(3LL * cost) : cost;
    }
    case kCavalry:
      // Detached squadrons are exempt from the march rules, as skirmisher parts are among the
      // infantry. Out of travel mode cavalry pays the infantry line cost.
      if (!ColumnOfMarchActive || unit.Has(UnitFlags::DetachedSquadron)) {
        return unit.IsInTravelMode()
                   ? CavalryCost(column, row, direction, count, load, charging, chargeBonus)
                   : LineCost(column, row, unit.facing, direction, count, load);
      }
      return unit.IsInTravelMode() ? CavalryCostMarch(column, row, direction, count, load, march,
                                                      travel, charging, chargeBonus)
                                   : LineCost(column, row, unit.facing, direction, count, load);
    case kArtillery:
    case kHorseArtillery:
      // Guns must be in travel mode to move at all.
      if (!unit.IsInTravelMode()) return 0;
      return ColumnOfMarchActive
                 ? ArtilleryCostMarch(column, row, direction, count, load, march, travel)
                 : ArtilleryCost(column, row, direction, count, load);
    default:
      return 0;
  }
}

// A mounted leader rides; where a horse cannot go, or on foot, he walks.
int Count::LeaderStepCost(const MapUnit& unit, int column, int row, DirectionSet direction,
                          int count, int load) {
  const bool mounted = IsInTravelFormation(unit);
  if (ColumnOfMarchActive) {
    // Both formation flags are passed as true, so a leader gets the plain road rate and is spared
    // the dearer travel rates. He is never treated as charging.
    const int ridden =
        mounted ? CavalryCostMarch(column, row, direction, count, load, true, true, false, false)
                : 0;
    // A 0 means that the horse cannot take this step, or that he is not mounted, and sends him on
    // to the infantry column table.
    if (ridden != 0) return ridden;
    return ColumnCostMarch(column, row, direction, count, load, true, true);
  }
  const int ridden = CavalryCost(column, row, direction, count, load, false, false);
  return ridden != 0 ? ridden : ColumnCost(column, row, direction, count, load);
}

// The lowest price for a column in this hex: its terrain entry or the rate of any road on its
// sides, whichever is less. Obstacles, climb and road capacity are left out, since no neighbouring
// hex is given.
int Count::CheapestColumnStep(int column, int row) const {
  if (!IsOnMap(column, row)) return 0;
  const auto costs = TerrainTable::ColumnInfantryCosts;
  int64_t cheapest = TerrainEntry(*parameters, costs, Terrain(column, row));
  const int ford = IsWater(column, row) ? parameters->HexsideValue(costs, FeatureStream) : 0;
  const MapHex& hex = Hex(column, row);
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    // Looks at every road feature of the side, where RoadOnSide stops at the first, because a
    // later one may be cheaper.
    for (HexsideFeature road : kRoadOrder) {
      if (!hex.features[road].Has(d.value)) continue;
      int64_t cost = parameters->HexsideValue(costs, road);
      // The same ford surcharge as in RoadStepCost, again for paths alone.
      if (road == FeaturePath) cost += ford;
      cheapest = std::min(cheapest, cost);
    }
  }
  // Scaling once at the end is enough: the same percentage applies to every candidate, so it
  // cannot make a dearer one the cheapest.
  return WeatherScale(ClampToInt(cheapest));
}
