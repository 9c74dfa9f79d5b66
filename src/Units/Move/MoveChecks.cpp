// Whether a selection may step into an adjacent hex. The checks run in a
// fixed order and the first that fails writes the one refusal the player
// reads; nothing in the battle changes on the way.

#include <algorithm>
#include <string>

#include "Base/Nations.h"
#include "Base/Title.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Move/Move.h"
#include "Units/Move/MoveSupport.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;
using namespace move_support;

namespace {

// Leaders alone and routed units look this far for enemies and friends.
constexpr int kLeaderThreatRange = 4;
// One more than kRoutNearbyRange, so that a routed unit stepping from 7 hexes away to 6 still gets
// a distance for its old hex. With equal ranges that distance would come back as 0, nothing found,
// and the step would not count as closing in.
constexpr int kRoutThreatRange = 7;
constexpr int kRoutNearbyRange = 6;
// A detached part strays no further than this from its parent or other part.
constexpr int kDetachedPartRange = 3;

// " (Required: 5; available: 1)": what an allowance refusal adds.
std::string RequiredText(int cost, int available) {
  return " (Required: " + std::to_string(cost) + "; available: " + std::to_string(available) +
         ")";
}

// Leaders are skipped, so a selection of leaders alone, or an empty one, passes any test. Callers
// that need a real unit must count non-leaders themselves.
template <typename Test>
bool EveryNonLeader(const StackNodes& nodes, Test test) {
  return std::all_of(nodes.begin(), nodes.end(), [&](const ListNode<MapUnit>* node) {
    return IsLeader(node->value) || test(node->value);
  });
}

// "In column": every selected non-leader in travel formation, or every one
// in column of march.
bool IsInColumn(const StackNodes& nodes) {
  // Two separate passes, not one test per unit: a selection with one unit only in travel formation
  // and another only in column of march fails both.
  return EveryNonLeader(nodes, [](const MapUnit& unit) { return IsInTravelFormation(unit); }) ||
         EveryNonLeader(nodes, [](const MapUnit& unit) { return IsInColumnOfMarch(unit); });
}

}  // namespace

// Returns false in every case, so a check can record its text and fail in a single return
// statement.
bool Move::Refuse(const char* text) {
  refusalText = text;
  return false;
}

bool Move::Refuse(const std::string& text) { return Refuse(text.c_str()); }

// Leaders add nothing to the unit count, but the load is the heaviest one in the whole selection.
// The origin is the selection's own hex.
bool Move::IsByRoad(const UnitSelection& selection, int toColumn, int toRow) const {
  return CanCrossByRoad(selection.column, selection.row, toColumn, toRow,
                        CountNonLeaders(selection), MaxBridgeLoad(selection), false);
}

// Picks the level, wall or ground, at which the checks ask who holds a hex. One answer serves the
// whole selection, so CheckPhaseAndSide must first refuse a selection split between the two.
bool Move::IsWallMode(const UnitSelection& selection) const {
  return AreSelectedOnWall(selection) || AreSelectedInTower(selection);
}

// Only combat units can fail this; leaders and other non-combat units never hold the selection
// back. CheckUnitCanMove tests the same item flag again for units that have already fired.
bool Move::CanSelectionMoveAndFire(const UnitSelection& selection) const {
  for (const auto* node : ResolveSelection(selection)) {
    const MapUnit& unit = node->value;
    if (IsCombat(unit) && !unit.item->HasFlag(kMoveAfterFiring)) return false;
  }
  return true;
}

// Shortens the caller's own selection. The walk stops at the first unit that breaks a limit and
// drops everything from there on, even later units that would have fitted, so the order of
// positions decides who goes. Callers that must keep their selection pass a copy to CheckMove.
void Move::TrimSelectionToLimits(UnitSelection& selection) const {
  // An origin off the map has no stack to read. Emptying the selection makes CheckMove refuse it
  // as having no units.
  if (!IsOnMap(selection.column, selection.row)) {
    selection.positions.clear();
    return;
  }
  const int stackingLimit = parameters->Value(IntParameter::MaxStacking);
  const int counterLimit = parameters->Value(IntParameter::MaxCounters);
  const Stack& stack = UnitsAt(selection.column, selection.row);
  int64_t points = 0;
  int64_t counters = 0;
  bool combatKept = false;
  bool wagonKept = false;
  std::size_t kept = 0;
  for (; kept < selection.positions.size(); ++kept) {
    const StackNodes resolved = ResolveStackPositions(stack, &selection.positions[kept], 1);
    // A position that names no unit stays in the list and uses up none of the limits.
    if (resolved.empty()) continue;
    const MapUnit& unit = resolved.front()->value;
    if (IsLeader(unit)) continue;
    const int64_t weight = WeightedStrength(unit);
    // The first combat unit is never cut for its weight, however heavy it is. With a limit of 8
    // and combat units of 5, 3 and 2, the first two make 8 and stay; the third would make 10 and
    // ends the list. Non-combat units are not stopped here, but their weight counts against later
    // combat units.
    if (IsCombat(unit) && combatKept && stackingLimit < points + weight) break;
    if (counterLimit < counters + 1) break;
    // One supply unit to a move: a second one ends the list, since two could not share the
    // destination.
    if (IsSupply(unit) && wagonKept) break;
    points += weight;
    counters += CounterValue(unit);
    combatKept = combatKept || IsCombat(unit);
    wagonKept = wagonKept || IsSupply(unit);
  }
  // Here kept is the index of the first unit that did not fit, or the full size when all did, in
  // which case nothing is removed.
  selection.positions.resize(kept);
}

// Returns true only when every check passes; otherwise refusalText holds the reason. The selection
// may come back shorter even when the move is refused. The order matters for more than the
// message: the later checks rely on a non-empty selection, an adjacent hex and a destination on
// the map, which the first ones establish.
bool Move::CheckMove(UnitSelection& selection, int toColumn, int toRow) {
  TrimSelectionToLimits(selection);
  // Must stand before CheckPhaseAndSide, which reads the front unit without testing for one.
  if (ResolveSelection(selection).empty()) return Refuse("No units have been selected to move");
  if (!CheckPhaseAndSide(selection, toColumn, toRow)) return false;
  if (!CheckCrossings(selection, toColumn, toRow)) return false;
  if (!CheckStacking(selection, toColumn, toRow)) return false;
  if (!CheckSiegeWeapons(selection, toColumn, toRow)) return false;
  const bool weakZones = (optionalRules & kRuleWeakZoneOfControl) != 0;
  // All parts must hold for a refusal: both hexes lie in an enemy zone, and neither an overrun, a
  // continuing charge nor the weak zone rule excuses the step. Entering or leaving a zone is
  // therefore not refused here.
  if (IsInEnemyZoc(selection.column, selection.row) && IsInEnemyZoc(toColumn, toRow) &&
      !CanOverrun(selection, toColumn, toRow) &&
      !CanSelectionContinueCharge(selection, toColumn, toRow) && !weakZones) {
    return Refuse("Cannot move units from enemy ZOC to enemy ZOC");
  }
  if (!CheckLeadersInWater(selection, toColumn, toRow)) return false;
  if (!CheckFortMove(selection, toColumn, toRow)) return false;
  if (!CheckLeaderThreat(selection, toColumn, toRow)) return false;
  return CheckUnitsMove(selection, DirectionSet::FromAdjacent(selection.column, selection.row,
                                                              toColumn, toRow));
}

// Phase, side, wall level, adjacency, the enemy in the destination, nations
// and blocked ground.
bool Move::CheckPhaseAndSide(const UnitSelection& selection, int toColumn, int toRow) {
  // The movement phase admits any selection, the melee phase only a charge that can go on, and the
  // offensive fire phase only a selection whose combat units may all move after firing.
  const bool phaseAllows =
      phase == MovementPhase ||
      (phase == MeleePhase && CanSelectionContinueCharge(selection, toColumn, toRow)) ||
      (phase == OffensiveFirePhase && CanSelectionMoveAndFire(selection));
  if (!phaseAllows) return Refuse("Cannot move units unless in Movement Phase");
  const StackNodes nodes = ResolveSelection(selection);
  // Only the front unit's side is compared with the moving side.
  if (SideOfUnit(nodes.front()->value) != side) {
    return Refuse("Cannot move units from other side");
  }
  if (IsSelectionSplitByWall(selection)) {
    return Refuse("Cannot move units on ground and wall at the same time");
  }
  // Also refuses a move into the selection's own hex, at distance 0. The directions taken later
  // with FromAdjacent depend on this test.
  if (HexDistance(selection.column, selection.row, toColumn, toRow) != 1) {
    return Refuse("Cannot move units to non-adjacent hex");
  }
  // Other players' messages may name any hex: the edge refuses here, before
  // any check reads the destination.
  if (!IsOnMap(toColumn, toRow)) return Refuse("Cannot move off map");

  const bool wallMode = IsWallMode(selection);
  const int holder = GetHexSide(selection.column, selection.row, wallMode);
  const int destinationHolder = GetHexSide(toColumn, toRow, wallMode);
  // An enemy hex stays open for an overrun or a push-back. MoveSelection later turns the push-back
  // down, so only the overrun is carried out there.
  if (IsSide(holder) && destinationHolder == OtherSide(holder) &&
      !CanOverrun(selection, toColumn, toRow) && !IsPushBackPossible(selection, toColumn, toRow)) {
    return Refuse("Cannot overrun or pushback enemy units in destination hex");
  }
  // The IsSide test comes first because holder is also the index into MixedNationSides. Sides
  // marked there may mix nations freely.
  if (IsSide(holder) && holder == destinationHolder && !MixedNationSides[holder]) {
    // At an intact fort gate the selection's nation is read by level; elsewhere the top unit of
    // the origin stack speaks for it, even if that unit is not selected.
    const int nation = IsIntactFortGate(selection.column, selection.row)
                           ? NationAtLevel(selection.column, selection.row, true)
                           : GetTopUnitNation(selection.column, selection.row);
    if (nation != GetTopUnitNation(toColumn, toRow)) {
      return Refuse("Cannot move into hex containing units from other nations");
    }
  }
  if (Terrain(toColumn, toRow) == TerrainBlocked) {
    return Refuse("Cannot move units into blocked hex");
  }
  return true;
}

// Bridges, fords, water and hexside bridges.
bool Move::CheckCrossings(const UnitSelection& selection, int toColumn, int toRow) {
  const HexCoor from(selection.column, selection.row);
  const int load = MaxBridgeLoad(selection);
  // Load 0 asks whether there is a bridge to speak of. Only a bridge that carries nothing but
  // fails under the heaviest selected load is refused; a hex without one passes on to the next
  // tests.
  if (BridgeCarries(toColumn, toRow, 0) && !BridgeCarries(toColumn, toRow, load)) {
    return Refuse("Bridge too weak to support movement");
  }
  const int nonLeaders = CountNonLeaders(selection);
  const bool inColumn = IsInColumn(ResolveSelection(selection));
  const bool byRoad = IsByRoad(selection, toColumn, toRow);
  const bool inBoats = AreAllInBoats(selection);
  const bool frozen = season == kFrozenSeason;

  if (IsWater(toColumn, toRow) && (BridgeCarries(toColumn, toRow, 0) || IsFord(toColumn, toRow))) {
    // Boats need no column or road, but must pass the crossing rule with their number of
    // non-leaders.
    const bool crosses = inBoats ? PassesCrossingRule(nonLeaders, toColumn, toRow, false)
                                 : inColumn && byRoad;
    if (!crosses) {
      return Refuse(
          "Can only cross ford/bridge with a single unit in column and the destination hex must "
          "be empty");
    }
  }
  // Leaving a water hex counts as much as entering one. Frozen water or boats lift the rule;
  // otherwise column, road and a usable bridge or ford are all needed together.
  if ((IsWater(from.column, from.row) || IsWater(toColumn, toRow)) && !frozen && !inBoats) {
    const bool crossing = CanSelectionUseBridge(from.column, from.row, toColumn, toRow, selection) ||
                          IsFordCrossing(from.column, from.row, toColumn, toRow);
    if (!(inColumn && byRoad && crossing)) {
      return Refuse(AreSelectedLeaders(selection)
                        ? "Leaders crossing water without another unit only possible by road "
                          "movement across bridges or fords"
                        : "Crossing water without boats only possible by road movement across "
                          "bridges or fords");
    }
  }
  // This bridge lies on the edge between two hexes, so it is looked up by origin and direction
  // instead of by destination.
  const DirectionSet direction = DirectionSet::FromAdjacent(from.column, from.row, toColumn, toRow);
  if (IsRoadOverCreek(from.column, from.row, direction) && !(inColumn && byRoad)) {
    return Refuse(
        "Can only cross hexside bridge with a single unit in column and the destination hex must "
        "be empty");
  }
  return true;
}

// Only between hexes of one side: the enemy's units never count.
bool Move::CheckStacking(const UnitSelection& selection, int toColumn, int toRow) {
  const bool wallMode = IsWallMode(selection);
  const int holder = GetHexSide(selection.column, selection.row, wallMode);
  // Leaves early when the two hexes are not held by the same side, so the sums below only ever add
  // friends to friends.
  if (!IsSide(holder) || holder != GetHexSide(toColumn, toRow, wallMode)) return true;
  // The sum is made in 64 bits so that two large values cannot overflow. Reaching the limit is
  // allowed: with a limit of 8, 5 moving onto 3 passes and 5 onto 4 is refused.
  const int64_t points = int64_t{SelectionStackingPoints(selection)} +
                         HexStackingPoints(toColumn, toRow);
  if (parameters->Value(IntParameter::MaxStacking) < points) {
    return Refuse("Movement exceeds maximum stacking limitation");
  }
  const int64_t counters = int64_t{SelectionCounterValue(selection)} +
                           HexCounterValue(toColumn, toRow);
  if (parameters->Value(IntParameter::MaxCounters) < counters) {
    return Refuse("Movement exceeds maximum counter limitation");
  }
  const bool water = IsWater(selection.column, selection.row) || IsWater(toColumn, toRow);
  // Units in boats may not join a hex of their own side that already has a ship, unless the water
  // is frozen.
  if (water && season != kFrozenSeason && AreAllInBoats(selection) &&
      CountShips(toColumn, toRow) > 0) {
    return Refuse("Movement exceeds maximum ship stacking limitation");
  }
  return true;
}

// Hot oil and siege towers, one of each to a hex, under the siege titles only.
bool Move::CheckSiegeWeapons(const UnitSelection& selection, int toColumn, int toRow) {
  if (!IsSpecialTitle()) return true;
  const bool wallMode = IsWallMode(selection);
  const int holder = GetHexSide(selection.column, selection.row, wallMode);
  // The one-to-a-hex rules apply only when joining friends. The refusal for an occupied tower
  // further down does not depend on who holds the destination.
  const bool sameSide = IsSide(holder) && holder == GetHexSide(toColumn, toRow, wallMode);
  if (SelectionHasLetterVWeapon(selection) && sameSide && HasHotOilWeapon(toColumn, toRow)) {
    return Refuse("Cannot have more than one hot oil weapon in a hex");
  }
  if (SelectionHasSiegeTower(selection)) {
    for (const auto* node : ResolveSelection(selection)) {
      const MapUnit& unit = node->value;
      if (IsWeaponLetterPUnit(unit) && unit.Has2(UnitFlags2::SiegeTowerOccupied)) {
        return Refuse("Cannot move an occupied siege tower");
      }
    }
    if (sameSide && HasSiegeTower(toColumn, toRow)) {
      return Refuse("Cannot have more than one siege tower in a hex");
    }
  }
  return true;
}

// True only when somebody stays and all who stay are leaders. If the whole stack moves, nobody is
// left and the answer is false. Units are matched by node, not by value, so two alike units are
// not confused.
bool Move::LeavesOnlyLeadersBehind(const UnitSelection& selection) const {
  if (!IsOnMap(selection.column, selection.row)) return false;
  const StackNodes selected = ResolveSelection(selection);
  bool leaderStays = false;
  for (auto* node = UnitsAt(selection.column, selection.row).first; node; node = node->next) {
    if (std::find(selected.begin(), selected.end(), node) != selected.end()) continue;
    if (!IsLeader(node->value)) return false;
    leaderStays = true;
  }
  return leaderStays;
}

bool Move::CheckLeadersInWater(const UnitSelection& selection, int toColumn, int toRow) {
  const HexCoor from(selection.column, selection.row);
  if (!(IsWater(from.column, from.row) || IsWater(toColumn, toRow)) || season == kFrozenSeason) {
    return true;
  }
  // A bridge or ford in the origin hex gives the leaders who stay a place to stand.
  if (BridgeCarries(from.column, from.row, 0) || IsFord(from.column, from.row)) return true;
  const bool inColumn = IsInColumn(ResolveSelection(selection));
  if ((inColumn && IsByRoad(selection, toColumn, toRow)) || !LeavesOnlyLeadersBehind(selection)) {
    return true;
  }
  return Refuse("Cannot leave leaders behind in water hexes");
}

// A person's leaders alone may not step towards spotted enemies unless an
// own force stands closer to the destination.
bool Move::CheckLeaderThreat(const UnitSelection& selection, int toColumn, int toRow) {
  // Applies to leaders without other units, on the ground, and only while the side's AI mode is 0.
  if (!AreSelectedLeaders(selection) || IsWallMode(selection) || GetAIMode(side) != 0) {
    return true;
  }
  const int enemy = OtherSide(side);
  const int toEnemy = NearestSpottedDistance(toColumn, toRow, enemy, kLeaderThreatRange);
  const int fromEnemy =
      NearestSpottedDistance(selection.column, selection.row, enemy, kLeaderThreatRange);
  const int toFriend = DistanceToNearestForce(toColumn, toRow, side, kLeaderThreatRange, false,
                                              selection.column, selection.row);
  // A distance of 0 means no spotted enemy in range. Keeping the same distance counts as a threat
  // too. With the enemy 2 hexes from the destination and 3 from the origin, an empty destination
  // is refused, but a friend 1 hex from it lifts the refusal because 2 is more than 1.
  if (toEnemy != 0 && toEnemy <= fromEnemy && toEnemy <= toFriend &&
      UnitsAt(toColumn, toRow).IsEmpty()) {
    return Refuse("Leader movement prevent by enemy threat");
  }
  return true;
}

// One failing unit refuses the move for the whole selection. The unit count, boats and heaviest
// load are worked out once for the group, because each unit's step is priced as part of it and not
// as if it moved alone.
bool Move::CheckUnitsMove(const UnitSelection& selection, DirectionSet direction) {
  HexCoor to;
  if (!IsOnMap(selection.column, selection.row) ||
      !Neighbour(direction, selection.column, selection.row, to)) {
    return Refuse("Cannot move off map");
  }
  const bool chargeGoesOn = CanSelectionContinueCharge(selection, to.column, to.row);
  const int nonLeaders = CountNonLeaders(selection);
  const bool inBoats = AreAllInBoats(selection);
  const int load = MaxBridgeLoad(selection);
  for (auto* node : ResolveSelection(selection)) {
    if (!CheckUnitMarch(node, selection.column, selection.row, to)) return false;
    if (!CheckUnitSteps(node->value, selection.column, selection.row, direction, to, nonLeaders,
                        inBoats, load, chargeGoesOn)) {
      return false;
    }
  }
  return true;
}

// Guns limbered, detached parts near their other part, the halves of a
// column of march together.
bool Move::CheckUnitMarch(ListNode<MapUnit>* node, int column, int row, HexCoor to) {
  const MapUnit& unit = node->value;
  if (IsArtillery(unit) && !unit.Has(UnitFlags::TravelFormation)) {
    return Refuse("Artillery must be limbered to move");
  }
  if (!IsRouted(unit)) {
    // This freedom counts only for skirmisher parts below; a part of an extended line is held to
    // the range whatever its item.
    const bool freeRanging =
        unit.item->IsLight() || unit.item->IsGuard() || unit.item->IsSkirmisher();
    if (IsSkirmisherPart(unit)) {
      const int before = DistanceToParentUnit(unit, column, row);
      const int after = DistanceToParentUnit(unit, to.column, to.row);
      // Both conditions must hold, so a part already too far away can still come back or keep its
      // distance. From 3 to 4 hexes is refused; from 5 to 4, or 5 to 5, is allowed.
      if (!freeRanging && after > before && after > kDetachedPartRange) {
        return Refuse("Cannot move skirmishers further away from parent unit");
      }
    } else if (unit.Has(UnitFlags::ExtendedLine)) {
      HexCoor other;
      // If no other part is found elsewhere, there is nothing to stay close to and the step is
      // free.
      if (FindSameItemElsewhere(node, column, row, other)) {
        const int before = HexDistance(column, row, other.column, other.row);
        const int after = HexDistance(to.column, to.row, other.column, other.row);
        if (after > before && after > kDetachedPartRange) {
          return Refuse("Cannot move part of extended unit further away from other part");
        }
      }
    }
  }
  const bool leads = unit.Has2(UnitFlags2::MarchLeadingHalf);
  const bool follows = unit.Has2(UnitFlags2::MarchFollowingHalf);
  // From here on only marked halves of a march column are checked, and they need their partner to
  // be found.
  if (!IsInColumnOfMarch(unit) || !(leads || follows)) return true;
  HexCoor partnerHex;
  ListNode<MapUnit>* partner = FindOtherHalf(node, column, row, partnerHex);
  if (!partner) return Refuse("Move cancelled because column of MARCH other half not found");
  if (follows) {
    // The following half must end in its leader's hex or next to it.
    if (HexDistance(partnerHex.column, partnerHex.row, to.column, to.row) > 1) {
      return Refuse("Cannot increase distance to column of MARCH leader");
    }
    return true;
  }
  if (!partner->value.Has2(UnitFlags2::MarchFollowingHalf)) {
    return Refuse("Move cancelled because column of MARCH child not found");
  }
  // The following half steps into the hex this half leaves.
  const MapUnit& child = partner->value;
  // The leading half may go only if its follower can afford to close up, so the follower's step is
  // priced now. Without a valid direction between their hexes there is no step to price, and the
  // leader passes.
  const DirectionSet childStep =
      DirectionSet::FromAdjacent(partnerHex.column, partnerHex.row, column, row);
  if (!childStep.IsValid()) return true;
  // crossingOccupancy is a member shared with other calls. It is put back right after the pricing,
  // ahead of every return, so the assumed value of 1 cannot leak into later checks.
  const int savedOccupancy = crossingOccupancy;
  crossingOccupancy = 1;
  const int cost = UnitStepCost(child, partnerHex.column, partnerHex.row, childStep, 1, false,
                                UnitBridgeLoad(child));
  crossingOccupancy = savedOccupancy;
  const int allowance = parameters->MovementAllowance(child, false);
  const int used = child.movementSpent;
  // The same allowance rule as for the moving unit in CheckUnitSteps, applied to the follower's
  // own movement.
  if ((used != 0 || allowance == 0) && int64_t{allowance} < int64_t{used} + cost) {
    return Refuse("March CHILD movement allowance exceeded" +
                  RequiredText(cost, allowance - used));
  }
  return true;
}

// Tests one unit with the figures of the whole selection. Nothing is charged here; MoveSelection
// prices the step again when it carries the move out.
bool Move::CheckUnitSteps(const MapUnit& unit, int column, int row, DirectionSet direction,
                          HexCoor to, int nonLeaders, bool inBoats, int load, bool chargeGoesOn) {
  if (!CheckUnitCanMove(unit)) return false;
  if (Terrain(to.column, to.row) == TerrainChateau) {
    if (IsCavalry(unit)) return Refuse("Cavalry is not allowed to enter Chateau hexes");
    if (IsArtillery(unit)) return Refuse("Artillery is not allowed to enter Chateau hexes");
  }
  const int cost = UnitStepCost(unit, column, row, direction, nonLeaders, inBoats, load);
  // A cost of 0 means the step is forbidden, not free, so it must be caught before the allowance
  // test, which it would pass.
  if (cost == 0) return Refuse("Unit is not allowed to make requested move");
  // A leader going along with a continuing charge is not held to an allowance.
  if (!(IsLeader(unit) && chargeGoesOn)) {
    const int allowance = parameters->MovementAllowance(unit, false);
    const int used = unit.movementSpent;
    // A unit that has not moved yet may make one step even if it costs more than its allowance,
    // unless that allowance is 0. With an allowance of 5 and 1 spent, a step of 5 needs 6 and is
    // refused as "Required: 5; available: 4". ChargeStep later caps the charge at what is left.
    if ((used != 0 || allowance == 0) && int64_t{allowance} < int64_t{used} + cost) {
      return Refuse("Movement allowance exceeded" + RequiredText(cost, allowance - used));
    }
  }
  if (IsRouted(unit) && !IsOnWall(unit)) {
    const int own = SideOfUnit(unit);
    const int enemy = OtherSide(own);
    const int toEnemy = NearestSpottedDistance(to.column, to.row, enemy, kRoutThreatRange);
    const int fromEnemy = NearestSpottedDistance(column, row, enemy, kRoutThreatRange);
    const int toFriend =
        DistanceToNearestForce(to.column, to.row, own, kRoutThreatRange, false, column, row);
    // Stepping from 4 hexes to 3 is refused unless a friend is nearer than 3 to the destination.
    // Stepping next to an enemy is refused whatever friends are near. Unlike the rule for leaders,
    // keeping the same distance is allowed.
    if (toEnemy != 0 && toEnemy <= kRoutNearbyRange && toEnemy < fromEnemy &&
        (toEnemy == 1 || toFriend >= toEnemy)) {
      return Refuse("Routed units cannot decrease distance to nearby enemies");
    }
  }
  // Looks only at units already in the destination; TrimSelectionToLimits has kept the selection
  // itself to one supply unit.
  if (IsSupply(unit) && HasSupply(to.column, to.row)) {
    return Refuse("Cannot move supply unit into hex with another supply unit");
  }
  // A charging unit may step only into a hex ahead of its present facing.
  if (unit.Has(UnitFlags::Charging) && !unit.facing.IsInFront(direction)) {
    return Refuse("Cavalry cannot change facing during charge");
  }
  return true;
}

bool Move::CheckUnitCanMove(const MapUnit& unit) {
  // Firing stops a unit unless its item allows movement afterwards; a unit without an item counts
  // as not allowed. The states tested below have no such exception.
  if (unit.Has(UnitFlags::HasFired) && !(unit.item && unit.item->HasFlag(kMoveAfterFiring))) {
    return Refuse("Unit that has fired cannot move");
  }
  if (unit.Has(UnitFlags::HasMeleed)) return Refuse("Unit that has meleed cannot move");
  if (unit.Has(UnitFlags::Fixed)) return Refuse("Fixed unit cannot move");
  if (unit.Has(UnitFlags::Uncrewed)) return Refuse("Uncrewed/Captured unit cannot move");
  if (unit.Has(UnitFlags::BuildingBreastworks)) return Refuse("Units making breastworks cannot move");
  if (unit.Has2(UnitFlags2::UsingStakes)) return Refuse("Units using archer stakes cannot move");
  return true;
}

// Unlike CheckMove, this both checks and carries out the move, and it never trims the selection.
// All refusals come before the first change, so a refused move leaves ships and stacks as they
// were. MoveSelection updates the selection's hex and sends the notices afterwards.
bool Move::MoveShips(UnitSelection& selection, int toColumn, int toRow) {
  const StackNodes ships = ResolveSelection(selection);
  if (ships.empty()) return Refuse("Unit is not allowed to make requested move");
  if (phase != MovementPhase) return Refuse("Cannot move units unless in Movement Phase");
  if (SideOfUnit(ships.front()->value) != side) return Refuse("Cannot move units from other side");
  const int holder = GetHexSide(selection.column, selection.row, false);
  // The map test is needed because this runs before the adjacency and edge refusals, and the
  // destination may still be any hex.
  if (IsOnMap(toColumn, toRow) && IsSide(holder) &&
      GetHexSide(toColumn, toRow, false) == OtherSide(holder)) {
    return Refuse("Cannot overrun or pushback enemy units in destination hex");
  }
  if (HexDistance(selection.column, selection.row, toColumn, toRow) != 1) {
    return Refuse("Cannot move units to non-adjacent hex");
  }
  if (!IsOnMap(toColumn, toRow)) return Refuse("Cannot move off map");
  const DirectionSet direction =
      DirectionSet::FromAdjacent(selection.column, selection.row, toColumn, toRow);
  // The wall feature on the origin's hexside in the direction of travel is what bars the way.
  if (Feature(selection.column, selection.row, FeatureWall).Has(direction.value)) {
    return Refuse("Ships cannot move past chains");
  }
  // Normal draught ships need TerrainWater itself. The others pass with any terrain that IsWater
  // accepts, tested next.
  if (AreSelectedNormalShips(selection) && Terrain(toColumn, toRow) != TerrainWater) {
    return Refuse("Must move normal draught ships from one non-shallow water hex to another");
  }
  // Shallow-draught ships keep to water too: no ship ever sails onto land.
  if (!IsWater(toColumn, toRow)) {
    return Refuse("Must move shallow draught ships from one water hex to another");
  }
  // Selected ships and those already there are counted together, so two selected ships are refused
  // even for an empty hex.
  if (CountSelectedShips(selection) + CountShips(toColumn, toRow) > 1 ||
      HexHasUnitInBoats(toColumn, toRow)) {
    return Refuse("Movement exceeds maximum ship stacking limitation");
  }
  for (const auto* node : ships) {
    const MapUnit& ship = node->value;
    // Each step costs a ship exactly 1, so having anything left is enough: with an allowance of 6,
    // a ship that has spent 5 may go and one that has spent 6 may not. There is no free first step
    // as on land.
    if (ship.movementSpent >= parameters->MovementAllowance(ship, false)) {
      return Refuse("Movement allowance exceeded");
    }
    if (ship.Has(UnitFlags::Fixed)) return Refuse("Fixed unit cannot move");
    if (!ship.facing.IsInFront(direction)) return Refuse("Ships can only move forwards");
  }
  // Charged only after every ship has passed, and before the transfer, while the nodes found above
  // still belong to the origin stack.
  for (auto* node : ships) ++node->value.movementSpent;
  // The trail step is recorded before the stacks change, the same order as in MoveSelection and
  // TransferUnit.
  MarkTrailStep(selection.column, selection.row, toColumn, toRow);
  TransferUnits(selection, toColumn, toRow);
  return true;
}
