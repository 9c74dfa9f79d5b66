// The step costs the path searches price their graph with, in three layers:
// PathStepCost (own hexes: stacking, nations, the computer's rules) calls
// PathStepFilter (enemy hexes, zones of control, charges), which calls
// TerrainStepCost (ground, water, forts and the class cost). Each answers 0
// for a step that cannot be taken.

#include <algorithm>

#include "Base/HexGeometry.h"
#include "Base/Title.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Move/Move.h"
#include "Units/Move/MoveSupport.h"

using namespace move_support;
using namespace unit_kinds;

namespace {

// Takes in shallow water as well, which is how ship kind 2 and units in boats may use it while
// ship kind 1 is held to TerrainWater.
bool IsWaterTerrain(int terrain) { return terrain == TerrainWater || terrain == TerrainShallow; }

}  // namespace

// Whether the step ends at wall level: walls and towers always, open ground
// never, a gate at the level of the step before (or of the mover on the first).
bool Move::EntersAtWallLevel(HexCoor from, HexCoor to, const PathSearch& search) const {
  if (IsIntactWallOrTower(to.column, to.row)) return true;
  if (!IsIntactFortGate(to.column, to.row)) return false;
  // On the first step the mover's own level decides, since the start hex alone cannot tell whether
  // a unit in a gate stands on the wall or below it.
  if (from.column == search.start.column && from.row == search.start.row) return search.onWall;
  // Later, a gate reached from a wall or tower is entered at wall level and one reached from open
  // ground is not. From gate to gate the hex shows no level, so the mover's starting level stands
  // in.
  return IsIntactWallOrTower(from.column, from.row) ||
         (IsIntactFortGate(from.column, from.row) && search.onWall);
}

// Call this before a search. Raising the counter makes every older record stale without clearing
// the array: when it goes from 7 to 8, records stamped 7 are reset as they are next touched.
// Answers kept during a search are not asked again, so units and terrain must hold still until the
// next call.
void Move::BeginPathSearchMemo() {
  const std::size_t hexes = static_cast<std::size_t>(std::max(columns, 0)) * static_cast<std::size_t>(std::max(rows, 0));
  if (++pathMemoSearch == 0 || pathMemo.size() != hexes) {
    // A new map, or the counter came round: nothing asked before counts.
    pathMemoSearch = 1;
    pathMemo.assign(hexes, PathHexMemo());
  }
  pathMemoOn = true;
}

// The hex's memo for this search: one small record per hex, so that a step
// reads the facts and zones of control of its hexes from one place.
Move::PathHexMemo& Move::PathMemoOf(int column, int row) {
  // There is no range check here, so callers test IsOnMap first. With 10 columns, hex (3, 2) is
  // record 23.
  PathHexMemo& memo = pathMemo[static_cast<std::size_t>(column + row * columns)];
  // The first touch in a search wipes both the facts and the zone bits, so neither can carry over
  // from an earlier search.
  if (memo.search != pathMemoSearch) memo = PathHexMemo{pathMemoSearch, 0, 0};
  return memo;
}

// Answers from the memo where it can. A side other than 0 or 1 has no bits to use and an off-map
// hex has no record, so those go straight to IsInEnemyZoc.
bool Move::PathZoc(int column, int row, int side) {
  if (!pathMemoOn || !IsSide(side) || !IsOnMap(column, row)) return IsInEnemyZoc(column, row, side);
  PathHexMemo& memo = PathMemoOf(column, row);
  // Bits 0-1: asked for side 0 or 1; bits 2-3: the answers.
  const auto asked = static_cast<uint8_t>(1u << side);
  // For side 1 the asked bit is 2 and the answer bit 8: a yes leaves 10 and a no leaves 2, so a
  // known no differs from a question not yet asked.
  const auto inZone = static_cast<uint8_t>(4u << side);
  if ((memo.zoc & asked) == 0) {
    memo.zoc = static_cast<uint8_t>(memo.zoc | asked | (IsInEnemyZoc(column, row, side) ? inZone : 0));
  }
  return (memo.zoc & inZone) != 0;
}

// Each memoised fact must be a single bit within the low byte, because the same bit shifted up by
// eight marks it as asked. The default case takes the last disorder pair, true and true.
bool Move::PathHexHas(HexCoor hex, PathHexFact fact) {
  const auto ask = [&](PathHexFact f) {
    switch (f) {
      case kFactWater: return IsWater(hex.column, hex.row);
      case kFactRoadHexside: return HasRoadHexside(hex.column, hex.row);
      case kFactDisorder00: return IsDisorderingHex(hex.column, hex.row, false, false);
      case kFactDisorder01: return IsDisorderingHex(hex.column, hex.row, false, true);
      case kFactDisorder10: return IsDisorderingHex(hex.column, hex.row, true, false);
      default: return IsDisorderingHex(hex.column, hex.row, true, true);
    }
  };
  // Water is one terrain read: cheaper asked than looked up.
  if (!pathMemoOn || fact == kFactWater || !IsOnMap(hex.column, hex.row)) return ask(fact);
  // Low byte: the answers; high byte: which facts were asked this search.
  uint16_t& known = PathMemoOf(hex.column, hex.row).facts;
  if ((known & (fact << 8)) == 0) {
    // For a fact with value 4, a yes stores 0x0404 and a no stores 0x0400, so a no is not worked
    // out again either.
    known = static_cast<uint16_t>(known | (fact << 8) | (ask(fact) ? fact : 0));
  }
  return (known & fact) != 0;
}

bool Move::HasNonLeaders(HexCoor hex) const {
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next) {
    if (!IsLeader(node->value)) return true;
  }
  return false;
}

// Tests the limits of an own hex against the mover and what already stands there. The sums are
// made in 64 bits so that large values cannot wrap, and a hex filled exactly to its limit still
// fits.
bool Move::FitsOwnHex(HexCoor from, HexCoor to, const PathSearch& search) const {
  if (search.supply && HasSupply(to.column, to.row)) return false;
  const int counterLimit = parameters->Value(IntParameter::MaxCounters);
  if (int64_t{counterLimit} < int64_t{search.counterValue} + HexCounterValue(to.column, to.row)) {
    return false;
  }
  // Leaders alone have passed the counter limit above but are not held to the stacking points
  // below.
  if (search.nonLeaders == 0) return true;
  // At wall level only the points on the wall count, against the fort limit. This is why the level
  // of a gate must be settled from the step before.
  if (IsSpecialTitle() && EntersAtWallLevel(from, to, search)) {
    return int64_t{search.stackingPoints} + HexWallStackingPoints(to.column, to.row) <=
           parameters->Value(IntParameter::MaxFortStacking);
  }
  return int64_t{search.stackingPoints} + HexStackingPoints(to.column, to.row) <=
         parameters->Value(IntParameter::MaxStacking);
}

// The computer's own limits on crowding a threatened hex.
bool Move::FitsComputerStacking(HexCoor to, const PathSearch& search) const {
  const int threat = GetEnemyThreat(to.column, to.row);
  // Stands before the threat test, so it holds for mounted cavalry however the hex is threatened.
  if (search.mountedCavalry && HasSkirmisher(to.column, to.row)) return false;
  // Only values up to the engage range bring on the limits below: with a range of 5, a threat of 6
  // passes at once and a threat of 5 goes on.
  if (GetAIEngageRange(search.side) < threat) return true;
  if (!search.IsNonAssault() && !search.mountedCavalry) {
    int64_t points = HexStackingPoints(to.column, to.row);
    // When skirmishers account for all the points in the hex and the threat is within the step
    // limit, the hex counts as empty.
    if (GetAIStepLimit() >= threat && HexSkirmisherStrength(to.column, to.row) == points) {
      points -= HexSkirmisherStrength(to.column, to.row);
    }
    const bool inLine = !search.InColumnOrTravel();
    const int percent = inLine && Terrain(to.column, to.row) != TerrainChateau
                            ? GetAILinePercent()
                            : GetAIColumnPercent();
    // Multiplying before dividing keeps the fraction: a limit of 1800 at 75 percent allows 1350
    // points, mover included.
    const int64_t allowed =
        int64_t{parameters->Value(IntParameter::MaxStacking)} * percent / 100;
    if (search.stackingPoints + points > allowed) return false;
  }
  if (search.artillery && HasArtilleryOfNation(to.column, to.row, search.side, false) &&
      HexCounterValue(to.column, to.row) != 0) {
    // A limit of 12 with an allowance of 3 leaves room for 9, so guns worth 4 counters fit beside
    // 5 but not beside 6.
    const int64_t room = int64_t{parameters->Value(IntParameter::MaxCounters)} -
                         parameters->Value(IntParameter::ArtilleryCounterAllowance);
    if (room < int64_t{search.counterValue} + HexCounterValue(to.column, to.row)) return false;
  }
  return true;
}

int Move::PathStepCost(HexCoor from, HexCoor to, const PathSearch& search) {
  if (!IsOnMap(to.column, to.row)) return 0;
  // Empty hexes, enemy hexes and movers without a valid side skip the stacking and formation
  // rules. The side test also guards the MixedNationSides lookup below, which is indexed by side.
  const bool own = IsSide(search.side) && GetHexSide(to.column, to.row, search.onWall) == search.side;
  if (!own) return PathStepFilter(from, to, search);

  if (search.nonLeaders > 0 && search.columnOfMarch && HasRoadHexside(to.column, to.row) &&
      HasNonLeaders(to)) {
    return 0;
  }
  if (search.nation >= 0 && !MixedNationSides[search.side] &&
      GetTopUnitNation(to.column, to.row) != search.nation) {
    return 0;
  }
  // The end hex is left out of the stacking test when the facing is free, so a path may be found
  // to a full hex. A search with a fixed facing tests every own hex, then skips the remaining
  // own-hex rules.
  const bool passing = !(to.column == search.end.column && to.row == search.end.row);
  if (search.FixesFacing() || passing) {
    if (!FitsOwnHex(from, to, search)) return 0;
    if (search.FixesFacing()) return PathStepFilter(from, to, search);
  }
  if (search.nonLeaders > 0) {
    const bool cavalryThere = HasMountedCavalry(to.column, to.row);
    // A charging mover may enter only own hexes that hold mounted cavalry. Otherwise such hexes
    // are shut to movers other than wagons, cavalry and guns.
    if (search.charging ? !cavalryThere
                        : cavalryThere && !search.supply && !search.mountedCavalry &&
                              !search.artillery) {
      return 0;
    }
  }
  const bool computer = IsComputerSide(search.side);
  if (computer && (HasSiegeTower(to.column, to.row) || HasDeployedLadder(to.column, to.row)) &&
      !(search.travel && !search.mountedCavalry && !search.artillery)) {
    return 0;
  }
  // Formations must match: a column may not enter a hex with infantry in line, and a line may not
  // enter one without it. Hexes with nothing but guns and skirmishers are exempt.
  if (!search.IsNonAssault() && !AreAllArtilleryOrSkirmish(to.column, to.row)) {
    const bool lineThere = HasInfantryInLine(to.column, to.row);
    if (search.InColumnOrTravel() ? lineThere : !lineThere) return 0;
  }
  if (computer && !FitsComputerStacking(to, search)) return 0;
  return PathStepFilter(from, to, search);
}

// Applies the enemy's hexes and zones of control before the ground is priced. PathStepCost comes
// here for every step its own rules let through, so these tests cover own, empty and enemy hexes
// alike.
int Move::PathStepFilter(HexCoor from, HexCoor to, const PathSearch& search) {
  if (!IsOnMap(to.column, to.row)) return 0;
  const bool computer = IsComputerSide(search.side);
  const int enemy = IsSide(search.side) ? OtherSide(search.side) : -1;
  const bool empty = UnitsAt(to.column, to.row).IsEmpty();
  const bool enemyThere = !empty && IsSide(enemy) && IsHexOfSide(to.column, to.row, enemy);
  // The computer's units other than wagons pass this test, so their paths can be priced into enemy
  // hexes. Everyone else needs an overrun or a charge over guns.
  if ((!computer || search.supply) && enemyThere && !CanOverrunOrChargeOver(from, to, search)) {
    return 0;
  }
  const bool weakZones = (optionalRules & kRuleWeakZoneOfControl) != 0;
  const bool zocTo = PathZoc(to.column, to.row, search.side);
  const auto zocFrom = [&] { return PathZoc(from.column, from.row, search.side); };
  // Without the weak-zone rule no step leads from zone to zone through an empty hex, not even to
  // the end of the path or with a fixed facing.
  if (empty && !weakZones && zocTo && zocFrom()) return 0;
  if (!search.FixesFacing()) {
    // Never true for the computer. For a human side it spares the end hex, so a path may stop in
    // an enemy zone but not run on through it.
    const bool passing = !computer && !(to.column == search.end.column && to.row == search.end.row);
    const bool leadersOnly = search.nonLeaders == 0;
    if ((passing || (computer && (leadersOnly || search.artillery))) && !search.charging &&
        zocTo) {
      return 0;
    }
    // Movers not charging were already refused by the test above whenever this one could apply, so
    // in practice it stops charges in column or travel from going zone to zone.
    if ((passing || (computer && leadersOnly)) && search.InColumnOrTravel() && zocTo &&
        zocFrom()) {
      return 0;
    }
    // A charge must keep its order: ground that disorders is closed unless a road carries it
    // across. A human side's end hex is spared, the computer's is not.
    if ((passing || computer) && search.charging &&
        !CanCrossByRoad(from.column, from.row, to.column, to.row, search.nonLeaders,
                        search.bridgeLoad, false) &&
        IsDisorderingStep(from, to, false, true)) {
      return 0;
    }
  }
  return TerrainStepCost(from, to, search);
}

// Overrun or a charge riding over guns in the open, priced for the search's
// own selection where it has one.
bool Move::CanOverrunOrChargeOver(HexCoor /*from*/, HexCoor to, const PathSearch& search) const {
  // Searches for a class of unit carry no positions, and leaders alone cannot overrun, so both
  // find enemy hexes closed here.
  if (search.positionCount <= 0 || search.nonLeaders == 0) return false;
  if (!IsOnMap(search.start.column, search.start.row)) return false;
  // The selection still stands at the start: its units are what would ride over.
  const UnitSelection selection(
      search.start.column, search.start.row,
      std::vector<int32_t>(search.positions, search.positions + search.positionCount));
  // Both questions are put for the selection at its start, so the charge takes its direction from
  // the start hex and not from the step before.
  return IsOverrunTarget(selection, to.column, to.row) ||
         (search.charging && CanChargeOverrun(selection, to.column, to.row));
}

// Decides whether a step may change between ground and wall level. The order matters: gates are
// settled first, then the way down from a wall, then siege towers, ladders and fixed towers as
// ways up.
bool Move::PassesSiegeStep(HexCoor from, HexCoor to, const PathSearch& search) const {
  const bool marching = search.InColumnOrTravel();
  if (!marching && (search.onWall || HasAnyFortStructure(to.column, to.row))) return false;
  if ((search.mountedCavalry || search.artillery || search.supply) &&
      IsIntactWallOrIntactTower(to.column, to.row)) {
    return false;
  }
  // Level 1 is the wall and 0 the ground. A gate can be either, so it counts as 1 only when the
  // mover began on the wall.
  const int originLevel = IsIntactWallOrIntactTower(from.column, from.row) ||
                                  (IsIntactFortGate(from.column, from.row) && search.onWall)
                              ? 1
                              : 0;
  const int destinationLevel = IsIntactWallOrIntactTower(to.column, to.row) ? 1 : 0;
  const bool fromGate = IsIntactFortGate(from.column, from.row);
  const bool toGate = IsIntactFortGate(to.column, to.row);
  if (toGate && fromGate) return originLevel == destinationLevel;
  if (toGate && !IsIntactWallOrIntactTower(from.column, from.row)) {
    const bool opensHere = GateOpensTowards(to.column, to.row, from.column, from.row);
    const int siege = parameters->IsSiegeScenario();
    // In siege scenario 1 the computer's units keep out of gates that open towards them; in
    // scenario 2 only its wagons do.
    if (opensHere && IsComputerSide(search.side) && (siege == 1 || (siege == 2 && search.supply))) {
      return false;
    }
    return !IsClosedAgainst(to, from, search.side);
  }
  if (fromGate) {
    // A gate closed against the mover counts as level 1 whatever the mover's own level, so a step
    // from it to open ground compares 1 with 0 and fails.
    const int level = IsClosedAgainst(from, to, search.side) ? 1 : originLevel;
    return level == destinationLevel;
  }
  if (IsIntactWallOrIntactTower(from.column, from.row) && destinationLevel == 0) {
    return AnyTowerFacesTowards(from.column, from.row, to.column, to.row);
  }
  // Comes before the tower and wall tests, which could otherwise refuse the step. Guns gain
  // nothing from a siege tower.
  if (HasSiegeTower(from.column, from.row) && !search.artillery) return true;
  if (LaddersLinkHexes(from.column, from.row, to.column, to.row, false)) return true;
  if (IsIntactFortTower(to.column, to.row)) {
    return AnyTowerFacesTowards(to.column, to.row, from.column, from.row);
  }
  return !IsIntactFortWall(to.column, to.row);
}

// A gate that does not open towards the other hex counts as closed; it bars
// only a side other than the one holding it on the wall.
bool Move::IsClosedAgainst(HexCoor gate, HexCoor other, int side) const {
  // A gate without a holder of side 0 or 1 is closed to nobody, even when it faces away.
  if (GateOpensTowards(gate.column, gate.row, other.column, other.row)) return false;
  const int holder = GetGateHolderSide(gate.column, gate.row);
  return IsSide(holder) && holder != side;
}

int Move::TerrainStepCost(HexCoor from, HexCoor to, const PathSearch& search) {
  if (!IsOnMap(from.column, from.row) || !IsOnMap(to.column, to.row)) return 0;
  const int ground = KeptGroundStepCost(from, to, search);
  if (ground == 0) return 0;
  // The fort passages depend on the ends of the search, so they are never kept.
  if (IsSpecialTitle() && TitleType() == kSiegeTitleType && !PassesSiegeStep(from, to, search)) {
    return 0;
  }
  return ground;
}

// Passes the step on unchanged and stores nothing, so each call prices the ground afresh.
int Move::KeptGroundStepCost(HexCoor from, HexCoor to, const PathSearch& search) {
  return GroundStepCost(from, to, search);
}

int Move::GroundStepCost(HexCoor from, HexCoor to, const PathSearch& search) {
  const int destination = Terrain(to.column, to.row);
  if (destination == TerrainBlocked) return 0;
  // Ships are priced before the season is looked at, so ice does not alter their cost of 1 per
  // hex. Both ends must be water, which keeps them from landing.
  if (search.shipKind == 1) {
    return Terrain(from.column, from.row) == TerrainWater && destination == TerrainWater ? 1 : 0;
  }
  if (search.shipKind == 2) {
    return IsWaterTerrain(Terrain(from.column, from.row)) && IsWaterTerrain(destination) ? 1 : 0;
  }
  const bool frozen = season == kFrozenSeason;
  // Either end counts, so leaving a water hex needs a bridge, a ford, boats or ice just as
  // entering one does.
  const bool wet = IsWater(from.column, from.row) || IsWater(to.column, to.row);
  if (wet && !frozen && search.boatsWaterCost == 0 &&
      !IsBridgeBetween(from.column, from.row, to.column, to.row, search.bridgeLoad) &&
      !IsFordCrossing(from.column, from.row, to.column, to.row)) {
    return 0;
  }
  // Boats pay a flat price for entering water. Stepping ashore falls through to the class cost.
  if (!frozen && search.boatsWaterCost > 0 && IsWaterTerrain(destination)) {
    return search.boatsWaterCost;
  }
  return PathClassCost(from, to, search);
}

// The movement cost of the mover's class for the step.
int Move::PathClassCost(HexCoor from, HexCoor to, const PathSearch& search) {
  const DirectionSet direction = DirectionSet::FromAdjacent(from.column, from.row, to.column, to.row);
  const int count = search.nonLeaders;
  const int load = search.bridgeLoad;
  const bool march = ColumnOfMarchActive;
  const bool chargeBonus = search.chargeExcess > 0;
  // Must come before the class flags, since leaders have none to go by. They take the cavalry
  // cost, and the column cost where cavalry cannot go.
  if (count == 0) {
    const int cavalry = CavalryCost(from.column, from.row, direction, 0, load, false, false);
    return cavalry != 0 ? cavalry : ColumnCost(from.column, from.row, direction, 0, load);
  }
  if (search.artillery) {
    return march ? ArtilleryCostMarch(from.column, from.row, direction, count, load,
                                      search.columnOfMarch, search.travel)
                 : ArtilleryCost(from.column, from.row, direction, count, load);
  }
  // Mounted cavalry outside column and travel falls through to the line cost below.
  if (search.mountedCavalry && search.InColumnOrTravel()) {
    return march ? CavalryCostMarch(from.column, from.row, direction, count, load,
                                    search.columnOfMarch, search.travel, search.charging,
                                    chargeBonus)
                 : CavalryCost(from.column, from.row, direction, count, load, search.charging,
                               chargeBonus);
  }
  if (search.supply) {
    return march ? SupplyCostMarch(from.column, from.row, direction, count, load,
                                   search.columnOfMarch, search.travel)
                 : SupplyCost(from.column, from.row, direction, count, load);
  }
  if (!search.InColumnOrTravel()) {
    // With a free facing the unit is priced as if it turned towards each step; a fixed facing
    // stays as it is while the direction changes.
    const DirectionSet facing = search.FixesFacing() ? search.facing : direction;
    return LineCost(from.column, from.row, facing, direction, count, load);
  }
  if (march && !search.skirmishers) {
    return ColumnCostMarch(from.column, from.row, direction, count, load, search.columnOfMarch,
                           search.travel);
  }
  return ColumnCost(from.column, from.row, direction, count, load);
}

bool Move::IsStepOrderlyForKind(HexCoor from, HexCoor to, int kind) const {
  // Blocked ground is never a step, orderly or not.
  if (!IsOnMap(to.column, to.row) || Terrain(to.column, to.row) == TerrainBlocked) return false;
  // Thawed water is refused here even where a bridge crosses it.
  if (IsWater(to.column, to.row) && season != kFrozenSeason) return false;
  const DirectionSet direction = DirectionSet::FromAdjacent(from.column, from.row, to.column, to.row);
  if (IsHexsideImpassable(from.column, from.row, direction)) return false;
  const bool byRoad = CanCrossByRoad(from.column, from.row, to.column, to.row, 1, 50, false);
  return !DoesStepDisorderClass(from, to, kind, byRoad);
}

// Some kinds are never disordered. For the rest a road excuses most obstacles, but kind 2 gets no
// benefit from it, and stakes count for both.
bool Move::DoesStepDisorderClass(HexCoor from, HexCoor to, int kind, bool byRoad) const {
  if (kind == 3 || kind == 5 || kind == 6 || kind == 7) return false;
  if (!IsOnMap(to.column, to.row)) return false;
  const StepGround ground = GroundOfStep(from, to);
  if (kind == 4 && ground.rough0 && !byRoad) return true;
  if (kind == 2 || !byRoad) {
    if (HasHexFlag(to.column, to.row, HexFlagBits::Abatis)) return true;
    // Only climbing into a trench disorders; moving from one trench hex to another does not. A
    // start off the map counts as having no trench.
    if (HasHexFlag(to.column, to.row, HexFlagBits::Trench) &&
        !(IsOnMap(from.column, from.row) && HasHexFlag(from.column, from.row, HexFlagBits::Trench))) {
      return true;
    }
  }
  if (CrossesArcherStakes(from, to)) return true;
  if ((optionalRules & kRuleColumnMovementRestriction) && ground.broken && kind != 2 && !byRoad) {
    return true;
  }
  // At night every step that gets this far disorders kind 2, whatever the ground.
  return kind == 2 && (ground.rough0 || IsNight());
}
