// Units that keep a post rather than a place in the line: guns go where
// they reach the enemy and limber when they do not, foot and horse cover
// guns and wagons near the enemy, wagons bring ammunition and keep clear of
// danger, ships sail for their objectives. Posts are found at command
// leaders (PickLeaderPost).

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "Ai/AIMove/AIMove.h"
#include "Base/HexGeometry.h"
#include "Base/Map/Terrain.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Random.h"

using namespace unit_kinds;

namespace {

constexpr int kLeaderPostKind = 3;  // divisions
constexpr int kBrigadePostKind = 4;
constexpr int kGunCentreRadius = 15;
// Orders that hold their position, for guns: divisions and lower.
constexpr int kGunHoldingLevel = 3;
// Post searches: path costs within the threat radius.
constexpr int kPostPathMode = kPathTerrain;
// FindPath gets this as the cost limit and hands back the cost of the path through the same
// variable, so PickLeaderPost copies it into a local for each search.
constexpr int kPostPathCostLimit = 100;
// Covering horse and foot: a reachable hex within three steps.
constexpr int kCoverSearchRange = 3;
constexpr int kCoverPathMode = kPathOrderly;
constexpr int kCoverPathCostLimit = 250;
// Wagons.
constexpr int kSupplySearchRange = 15;
constexpr int kSmallScaleSupplyRange = 8;
constexpr int kFortSupplyDanger = 2;
constexpr int kFortSupplyRetreat = 5;
// A wagon sent out of a held fort goes to within this distance of its target, where other wagons
// stop at their supply range.
constexpr int kFortSupplyStop = 2;
// Used twice in SupplyAction: it widens the danger distance of a wagon flagged as Acted, and it is
// added to the danger distance to say how far to pull back.
constexpr int kEngagedSupplyMargin = 3;
// Weapon flag: the weapon needs no ammunition train.
constexpr uint32_t kWeaponOwnSupply = 0x4;
constexpr int kShipStopDistance = 2;

}  // namespace

// Zero stands for "nothing to gain here": hexes off the map and hexes without an objective owner
// give it, so callers can pass any hex without testing it first.
int AIMove::ObjectiveWorth(HexCoor hex) const {
  if (!IsOnMap(hex.column, hex.row)) return 0;
  const Objective& objective = std::as_const(objectives).At(hex.column, hex.row);
  if (objective.owner < 0) return 0;
  return objective.ValueForSide(turn, side);
}

// --- Guns ------------------------------------------------------------------------------

bool AIMove::ArtilleryPostAction(MapUnit& unit, HexCoor hex, const AIOrder& order,
                                 List<HexCoor>& changed) {
  if (!IsArtillery(unit) || unit.IsShip() || IsWeaponLetterPUnit(unit) || IsOnWall(unit))
    return false;
  // The selection names the unit by its place in the stack, not by pointer, so it has to be built
  // from the stack as it stands now.
  UnitSelection selection(hex.column, hex.row, {StackPositionOf(hex, &unit)});
  const int enemy = GetEnemyThreat(hex.column, hex.row);

  // The siege rules come before the tests for spent movement and the Fixed flag below, so they
  // also apply to guns that those tests would hold back.
  if (parameters->IsSiegeScenario()) {
    bool nextToWall = false;
    for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
      HexCoor n;
      // Once a wall or tower is found the short circuit skips the remaining lookups. Neighbour has
      // to come first, since n is only usable when it succeeds.
      nextToWall = nextToWall || (Neighbour(d, hex.column, hex.row, n) &&
                                  (IsIntactFortWall(n.column, n.row) || IsIntactFortTower(n.column, n.row)));
    }
    if (nextToWall && HasSiegeTower(hex.column, hex.row) && !IsInTravelFormation(unit)) {
      const CharString text = UnitChangeText("Changing formation of units", selection, "");
      // The report text is put into actionText only after the change has succeeded, so a refused
      // change leaves the earlier text alone.
      if (!ToTravelColumn(selection, false)) return false;
      actionText = text;
      changed.Append(hex);
      return true;
    }
    // Asks for a distance one greater than the present one: with the enemy at 3 the guns try for
    // 4. A non-empty result counts as having moved.
    if (nextToWall && IsLetterNWeapon(unit))
      return WithdrawFromEnemy(selection, enemy + 1, false, changed).Length() != 0;
  }

  if (unit.movementSpent != 0 || unit.Has(UnitFlags::Fixed) || !IsAttackOrderFor(unit)) return false;
  const bool limbered = IsInTravelFormation(unit);
  // Unlimbered guns with an enemy in sight within their fire range stay where they are and keep
  // their formation; limbered guns skip this test.
  if (!limbered && HasEnemyInSight(hex, AIFire::FireRange(unit, false))) return false;
  if (unit.Has(UnitFlags::HasFired) && enemy <= ApproachRange()) return false;
  if (MustStay(unit, hex)) return false;

  // The reach depends on whether the order holds its position. It decides below when spotted guns
  // limber, whether a target is already close enough, and how far from it MoveStack stops.
  const int reach = AIMove::FireRange(unit, IsHoldingPosition(order, kGunHoldingLevel));
  const bool spotted = EnemyHasSpotted(hex);
  bool limberedNow = false;
  // Guns the enemy has not spotted are measured against the step limit, spotted ones against their
  // own reach. With a step limit of 6 and a reach of 4, an enemy at 5 makes spotted guns limber
  // but leaves unspotted ones in place.
  if (!limbered && ((!spotted && enemy > GetAIStepLimit()) || (spotted && enemy > reach))) {
    std::string report;
    if (!ChangeFormation(selection, report)) return false;
    actionText = UnitChangeText("Changing formation of units", selection, report);
    changed.Append(hex);
    // From here on the stack has been altered and its hex is in changed, so the later exits return
    // limberedNow: the action counts as done even if no march follows.
    limberedNow = true;
  }
  if (!limbered && !limberedNow) return false;
  // Limbered guns go to a leader's post, else among their organisation.
  HexCoor target = PickLeaderPost(hex, unit, kLeaderPostKind);
  // The second kind is tried only when the first finds nothing, so a division leader's post is
  // taken even where a brigade leader stands nearer.
  if (!target.IsValid()) target = PickLeaderPost(hex, unit, kBrigadePostKind);
  if (!target.IsValid()) {
    target = OrgCentreNear(hex.column, hex.row, kGunCentreRadius, side, unit.Organisation(), 0);
  }
  if (!target.IsValid() || HexDistance(hex.column, hex.row, target.column, target.row) <= reach)
    return limberedNow;
  // MoveStack can fail after the guns have limbered. The text is kept so that the report still
  // names the formation change that did happen.
  const CharString limberText = actionText;
  int count = selection.Count();
  if (MoveStack(hex, target, selection, count, false, reach, changed, false)) return true;
  actionText = limberText;
  return limberedNow;
}

// The map is scanned once and the list reused until leaderPostsKnown is cleared. PickLeaderPost
// looks at the units on each listed hex again, so a post its leader has left drops out, but a
// leader's new hex is found only after a fresh scan.
const std::vector<HexCoor>& AIMove::LeaderPostHexes() {
  if (leaderPostsKnown) return leaderPosts;
  leaderPosts.clear();
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!IsHexOfSide(column, row, side)) continue;
      if (AnyUnit(UnitsAt(column, row),
                  [](const MapUnit& u) { return u.IsCommandLeader() && !IsOnWall(u); })) {
        leaderPosts.emplace_back(column, row);
      }
    }
  }
  leaderPostsKnown = true;
  return leaderPosts;
}

// Gives each suitable post a cost and returns the cheapest, drawing among equals, or the invalid
// hex (-1, -1) when none qualifies. Callers test IsValid and fall back on another search.
HexCoor AIMove::PickLeaderPost(HexCoor hex, const MapUnit& unit, int kind) {
  const Item* organisation = unit.Organisation();
  if (unit.IsShip() || !organisation) return HexCoor(-1, -1);
  const bool ownOrganisation = unit.item && unit.item->Kind() >= kLeaderKind;
  const int searchKind = IsArtillery(unit) ? kSearchArtillery : kSearchSupply;
  const int radius = ThreatLimit();
  RandomChooser ties(StepSeed());
  HexCoor best(-1, -1);
  int bestCost = INT_MAX;
  for (const HexCoor post : LeaderPostHexes()) {
    if (post == hex) continue;
    const int column = post.column;
    const int row = post.row;
    bool qualifies = false;
    for (const auto* node = UnitsAt(column, row).first; node && !qualifies; node = node->next) {
      const MapUnit& leader = node->value;
      if (!leader.IsCommandLeader() || IsOnWall(leader)) continue;
      const Item* led = leader.Organisation();
      if (!led) continue;
      // A leader qualifies if he leads the very organisation of a unit that is itself an item of
      // leader kind or above, or if his command is of the wanted kind and one organisation
      // contains the other, whichever is the larger.
      qualifies = (ownOrganisation && led == organisation) ||
                  (led->Kind() == kind && (led->Contains(organisation) || organisation->Contains(led)));
      // For wagons the leader's troops must also have their centre within his command radius, so a
      // leader far from his own command does not draw supply to himself.
      if (qualifies && IsSupply(unit)) {
        qualifies = OrgCentreNear(column, row, CommandRadius(leader, true), side, led, 0).IsValid();
      }
    }
    if (!qualifies) continue;
    const int distance = HexDistance(hex.column, hex.row, column, row);
    // Twice the straight distance is the stand-by estimate, 12 for a post 6 hexes off. A path
    // found within the threat limit replaces it with the real cost; beyond that limit, or with no
    // path, the estimate stands and the post stays in the running.
    int cost = 2 * distance;
    if (distance <= radius) {
      List<HexCoor> path;
      int pathCost = kPostPathCostLimit;
      ++pathSearches;
      if (FindPath(hex, HexCoor(column, row), path, pathCost, true, searchKind, kPostPathMode,
                   false, kSearchBudgetMs) > 0) {
        cost = pathCost;
      } else {
        ++pathsNotFound;
      }
    }
    if (cost < bestCost) {
      best = HexCoor(column, row);
      bestCost = cost;
      // A cheaper post starts a new draw. It is offered itself, so that later posts of equal cost
      // are drawn against it and do not simply replace it.
      ties.Reset();
      ties.Offer();
    } else if (cost == bestCost && ties.Offer()) {
      best = HexCoor(column, row);
    }
  }
  return best;
}

// --- Covering guns and wagons ---------------------------------------------------------

bool AIMove::NeedsCover(HexCoor hex) {
  if (!IsOnMap(hex.column, hex.row) || IsIntactFortStructure(hex.column, hex.row) ||
      !IsHexOfSide(hex.column, hex.row, side)) {
    return false;
  }
  const List<MapUnit>& stack = UnitsAt(hex.column, hex.row);
  if (!AnyUnit(stack, [](const MapUnit& u) { return IsArtillery(u) || IsSupply(u); })) return false;
  // Mounted horse, or foot other than skirmishers, already covers the stack, so no second unit is
  // sent there.
  if (AnyUnit(stack, [](const MapUnit& u) {
        return IsMountedCavalry(u) || (IsInfantry(u) && !IsSkirmisherPart(u));
      })) {
    return false;
  }
  // Enemy horse within charge range plus one hex is enough, even when the general threat is still
  // beyond the step limit.
  return GetCavalryDistance(hex.column, hex.row) <= ChargeRange() + 1 ||
         GetEnemyThreat(hex.column, hex.row) <= GetAIStepLimit();
}

bool AIMove::LiesInFront(const MapUnit& unit, HexCoor hex, HexCoor target) const {
  // The way there begins across one of the unit's two front hexsides.
  int nearest = INT_MAX;
  bool inFront = false;
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    if (!Neighbour(d, hex.column, hex.row, n)) continue;
    const int distance = HexDistance(n.column, n.row, target.column, target.row);
    // On a tie a front hexside wins. A target two hexes off may lie at distance 1 from two
    // neighbours; if one of them is in front, the target counts as in front, whichever is looked
    // at first.
    if (distance < nearest || (distance == nearest && unit.facing.IsInFront(d))) {
      nearest = distance;
      inFront = unit.facing.IsInFront(d);
    }
  }
  return inFront;
}

// Tries in turn to place the unit behind guns in its own hex, to step to a neighbouring hex that
// needs cover, or, in travel formation, to march to one within three steps.
bool AIMove::CoverArtillery(MapUnit& unit, HexCoor hex, List<HexCoor>& changed) {
  const bool formedFoot = IsInfantry(unit) && IsCombat(unit) && !IsInTravelFormation(unit);
  if (!(formedFoot || IsMountedCavalry(unit)) || unit.IsShip() ||
      unit.Has(UnitFlags::Routed | UnitFlags::Fixed | UnitFlags::Disordered)) {
    return false;
  }
  bool lost = true;
  // The garrison of a fort that is not lost stays inside and covers nothing outside it.
  if (FortIndexOfHex(hex.column, hex.row, lost) != 0 && !lost) return false;
  const List<MapUnit>& stack = UnitsAt(hex.column, hex.row);
  const int nation = unit.item->nation;
  const bool gunsHere = AnyUnit(stack, [&](const MapUnit& u) {
    return IsArtillery(u) && !u.IsShip() && u.item->nation == nation;
  });
  const int position = StackPositionOf(hex, &unit);
  UnitSelection selection(hex.column, hex.row, {position});
  // Guns in front: the covering unit stands behind them.
  if (gunsHere && position == 1) {
    const CharString text = SingleUnitText("Unit moves to back", hex, unit);
    // Here a non-empty text means the command was refused, the reverse of WithdrawFromEnemy, where
    // it means success.
    if (CommandToBottomOfStack(selection).Length() != 0) return false;
    actionText = text;
    changed.Append(hex);
    return true;
  }
  const bool wagonsHere = AnyUnit(stack, [](const MapUnit& u) { return IsSupply(u); });
  // With guns or wagons here, a unit stronger than half of the horse and foot in the hex stays.
  // Out of 1000, a unit of 600 stays, while one of 500 may leave.
  if ((gunsHere || wagonsHere) &&
      unit.strength > (HexMountedCavalryStrength(hex.column, hex.row, true) +
                       HexFootStrength(hex.column, hex.row)) / 2) {
    return false;  // the guns here need it more
  }
  const int limit = parameters->Value(IntParameter::MaxStacking);
  // The hex must need cover and have room for the whole unit; reaching the stacking limit exactly
  // is allowed.
  const auto fits = [&](HexCoor x) {
    return NeedsCover(x) && HexStackingPoints(x.column, x.row) + WeightedStrength(unit) <= limit;
  };
  if (!IsInTravelFormation(unit)) {
    // A formed unit looks two hexsides clockwise and one anticlockwise.
    for (const DirectionSet d : {unit.facing.Rotate(2), unit.facing.Rotate(-1)}) {
      HexCoor n;
      if (!d.IsSingle() || !Neighbour(d, hex.column, hex.row, n) || !fits(n)) continue;
      if (StepAndReport(hex, n, selection, changed)) return true;
    }
    return false;
  }
  const int searchKind = IsMountedCavalry(unit) ? kSearchCavalry : kSearchColumn;
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(hex.column, hex.row, kCoverSearchRange, firstColumn, lastColumn, firstRow, lastRow);
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      HexCoor target(column, row);
      const int distance = HexDistance(hex.column, hex.row, column, row);
      // Distance, front and need for cover are tested before any path is sought, since a path
      // search costs far more. The box holds corners beyond three hexes, hence the distance test.
      if (distance == 0 || distance > kCoverSearchRange || !LiesInFront(unit, hex, target) ||
          !fits(target)) {
        continue;
      }
      if (IsMountedCavalry(unit) && IsDisorderingHex(column, row, false, true)) continue;
      List<HexCoor> path;
      int cost = kCoverPathCostLimit;
      ++pathSearches;
      const int steps = FindPath(hex, target, path, cost, true, searchKind, kCoverPathMode, false,
                                 kSearchBudgetMs);
      // The straight distance may be 3 while the way round an obstacle takes 4 steps; such a
      // target is passed over.
      if (steps <= 0 || steps > kCoverSearchRange) continue;
      // Followers join the selection here, so the count must be read afterwards. The search ends
      // with this target whatever MoveStack returns, as the selection no longer holds the single
      // unit it was begun for.
      AddFollowers(hex, unit.Organisation(), selection, false);
      int count = selection.Count();
      return MoveStack(hex, target, selection, count, false, 0, changed, false);
    }
  }
  return false;
}

// --- Wagons -------------------------------------------------------------------------------

bool AIMove::NeedsAmmunition(const MapUnit& unit) const {
  if (IsArtillery(unit) || IsMountedCavalry(unit) || IsRouted(unit) || IsSkirmisherPart(unit) ||
      !IsCombat(unit)) {
    return false;
  }
  // A unit without a weapon entry is judged by its ammunition flags alone. The item itself is used
  // untested, so the unit must have one; the combat test comes before it.
  const Weapon* weapon = unit.item->GetWeapon();
  if (weapon && weapon->HasFlag(kWeaponOwnSupply)) return false;
  return unit.Has(UnitFlags::LowOnAmmunition | UnitFlags::OutOfAmmunition);
}

// Danger comes first, then troops short of ammunition, then a leader's post, and last clearing the
// road. Wagons that have moved, are Fixed, or are met while unitOrder is set are left alone.
bool AIMove::SupplyAction(MapUnit& unit, HexCoor hex, const AIOrder& order,
                          List<HexCoor>& changed) {
  if (!IsSupply(unit) || unit.Has(UnitFlags::Fixed) || unit.movementSpent != 0 || unitOrder)
    return false;
  if (order.value == 0 && IsNight()) return false;
  UnitSelection selection(hex.column, hex.row, {StackPositionOf(hex, &unit)});
  bool lost = true;
  const bool inFort = FortIndexOfHex(hex.column, hex.row, lost) != 0 && !lost;
  const int enemy = GetEnemyThreat(hex.column, hex.row);
  // Weak means less than a quarter of the stacking limit: with a limit of 1000, troops of 249 are
  // too few and 250 are enough.
  const bool weaklyHeld = HexCombatStrength(hex.column, hex.row, true) <
                          parameters->Value(IntParameter::MaxStacking) / 4;
  // Wagons left with too few troops near the enemy pull back.
  const int danger = inFort ? kFortSupplyDanger
                            : GetAIStepLimit() + (unit.Has(UnitFlags::Acted) ? kEngagedSupplyMargin : 0);
  if (enemy <= danger && weaklyHeld) {
    const int distance = inFort ? kFortSupplyRetreat : danger + kEngagedSupplyMargin;
    if (WithdrawFromEnemy(selection, distance, false, changed).Length() != 0) return true;
  }

  // The nearest troops short of ammunition, else a leader's post.
  HexCoor target(-1, -1);
  int best = INT_MAX;
  RandomChooser ties(StepSeed());
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(hex.column, hex.row, kSupplySearchRange, firstColumn, lastColumn, firstRow, lastRow);
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      const int distance = HexDistance(hex.column, hex.row, column, row);
      // A distance equal to the best is let through so that it can enter the draw; only farther
      // hexes are skipped.
      if (distance == 0 || distance > kSupplySearchRange || distance > best ||
          !IsHexOfSide(column, row, side)) {
        continue;
      }
      if (!AnyUnit(UnitsAt(column, row), [&](const MapUnit& u) { return NeedsAmmunition(u); }))
        continue;
      if (distance < best) {
        best = distance;
        target = HexCoor(column, row);
        ties.Reset();
        ties.Offer();
      } else if (ties.Offer()) {
        target = HexCoor(column, row);
      }
    }
  }
  // A wagon in a held fort leaves it for troops short of ammunition, but not merely to join a
  // leader.
  if (!target.IsValid() && !inFort) {
    target = PickLeaderPost(hex, unit, kLeaderPostKind);
    if (!target.IsValid()) target = PickLeaderPost(hex, unit, kBrigadePostKind);
  }
  const int range = IsSmallScaleNotSiege() ? kSmallScaleSupplyRange : tuning.supplyRange;
  // A target already within range needs no march, and the wagon goes on to the road check.
  // Otherwise the result of the march is final and the road check is not reached.
  if (target.IsValid() && HexDistance(hex.column, hex.row, target.column, target.row) > range) {
    int count = selection.Count();
    return MoveStack(hex, target, selection, count, false, inFort ? kFortSupplyStop : range,
                     changed, false);
  }
  // Applies to a road hex in rough terrain or with a water crossing, where other units can hardly
  // pass beside the road. Wagons in a held fort stay put.
  if (inFort || !HasRoadHexside(hex.column, hex.row) ||
      !(IsRoughTerrain(hex.column, hex.row, false, false) || HasWaterCrossing(hex.column, hex.row))) {
    return false;
  }
  // A wagon at rest keeps the road free where the road is the only way through.
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    // The wagon must not block the road again one hex further on, so neighbours with a road are
    // skipped, as is water. The first step that succeeds ends the search.
    if (!Neighbour(d, hex.column, hex.row, n) || HasRoadHexside(n.column, n.row) ||
        IsWater(n.column, n.row)) {
      continue;
    }
    if (StepAndReport(hex, n, selection, changed)) return true;
  }
  return false;
}

// --- Ships ----------------------------------------------------------------------------------

bool AIMove::ShipAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed) {
  if (!unit.IsShip() || unit.movementSpent != 0) return false;
  // Only a ship whose guns reach nothing but objective water sails on.
  const int reach = AIMove::FireRange(unit, false);
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(hex.column, hex.row, reach, firstColumn, lastColumn, firstRow, lastRow);
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      if (HexDistance(hex.column, hex.row, column, row) > reach) continue;
      const Objective& objective = std::as_const(objectives).At(column, row);
      if (objective.owner < 0 || objective.type == 0) return false;
    }
  }
  HexCoor target(-1, -1);
  int best = INT_MAX;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const int distance = HexDistance(hex.column, hex.row, column, row);
      // The distance test comes first and spares the worth lookup for hexes that cannot win. Among
      // equally near objectives the first in column order is kept, without a draw.
      if (distance >= best || ObjectiveWorth(HexCoor(column, row)) == 0) continue;
      best = distance;
      target = HexCoor(column, row);
    }
  }
  if (!target.IsValid()) return false;
  UnitSelection selection(hex.column, hex.row, {StackPositionOf(hex, &unit)});
  int count = selection.Count();
  // The ship stops two hexes short of the objective.
  return MoveStack(hex, target, selection, count, false, kShipStopDistance, changed, true);
}
