// Skirmishers: parts detached from a formed unit that screen its line. The
// computer deploys them where the enemy's foot outnumbers the screen,
// pushes them forward slot by slot in front of the line, calls them back to
// their parents when they are too weak, outnumbered or caught in the open
// by horse, and sends routed ones to safety.

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "Ai/AIMove/AIMove.h"
#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;

namespace {

// A skirmisher of a skirmishing item keeps within this of its order's
// leader; others this near their parent.
constexpr int kParentLeash = 3;
// A parent this far off no longer covers its skirmisher.
constexpr int kParentLost = 4;
// Skirmishers stay out of the hex the enemy stands next to, and close
// ranks only against foot that can reach them.
constexpr int kCloseThreat = 2;
// Handed to CanReach for each candidate slot that passes the cheaper tests, so one call of
// NextSkirmishSlot can spend it several times: for the starting hex and again for each neighbour
// tried.
constexpr int kSlotReachBudgetMs = 150;
// A slot holds this share of the stacking limit in skirmishers: on rough
// ground or on own ground without an objective value, else less.
constexpr int kCoverSlotDivisor = 8;
constexpr int kOpenSlotDivisor = 12;
// Orders of this type are exempt from the test in LeaderTooFar: their light skirmishers may
// advance however far the leader is.
constexpr int kLeaderTooFarOrderType = 4;
// Share of the stacking limit that SkirmisherStopsBefore allows in a hex already holding
// skirmishers. Unlike the slot divisors it does not depend on the ground.
constexpr int kFormedSkirmisherDivisor = 8;

}  // namespace

// --- Counting --------------------------------------------------------------

int AIMove::SkirmishBalance(HexCoor hex) const {
  // Counts hexes, not units or strength: plus one for a hex with enemy formed infantry, minus one
  // for an own hex with a skirmisher part. Three enemy hexes against two screen hexes give 1,
  // enough to deploy; recall needs a result below 0, so at 0 the screen stays as it is.
  const int radius = GetAICountLimit(side);
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(hex.column, hex.row, radius, firstColumn, lastColumn, firstRow, lastRow);
  int balance = 0;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      if (HexDistance(hex.column, hex.row, column, row) > radius) continue;
      const List<MapUnit>& stack = UnitsAt(column, row);
      if (IsHexOfSide(column, row, 1 - side) &&
          AnyUnit(stack, [](const MapUnit& u) { return IsInfantry(u) && !IsSkirmisherPart(u); })) {
        ++balance;
      } else if (IsHexOfSide(column, row, side) && AnyUnit(stack, IsSkirmisherPart)) {
        --balance;
      }
    }
  }
  return balance;
}

int AIMove::ChargeReach() const {
  return ChargeRange() + 1;
}

// Both conditions must hold: off open ground, cavalry does not count however near it is.
bool AIMove::HorseCatchesInTheOpen(HexCoor hex) const {
  return GetCavalryDistance(hex.column, hex.row) <= ChargeReach() &&
         IsOpenGround(hex.column, hex.row);
}

// Finds the nearest formed unit of the same item in an own hex; at equal distance the first hex
// scanned wins. The parameter at is written only on success, so callers that test it afterwards
// must pass in an invalid hex.
MapUnit* AIMove::FindParentUnit(const MapUnit& part, HexCoor hex, HexCoor& at, bool otherHexOnly) {
  const int radius = tuning.threatRadius;  // not doubled on small scale
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(hex.column, hex.row, radius, firstColumn, lastColumn, firstRow, lastRow);
  MapUnit* best = nullptr;
  int bestDistance = INT_MAX;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      const int distance = HexDistance(hex.column, hex.row, column, row);
      if (distance > radius || distance >= bestDistance || !IsHexOfSide(column, row, side) ||
          (otherHexOnly && distance == 0)) {
        continue;
      }
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        if (node->value.item != part.item || IsSkirmisherPart(node->value)) continue;
        best = &node->value;
        bestDistance = distance;
        at = HexCoor(column, row);
        break;
      }
    }
  }
  return best;
}

// A skirmisher part is judged by its parent, and a part without a parent in range is not too weak.
// The recursion ends after one step because FindParentUnit never returns a skirmisher part.
bool AIMove::TooWeakToSkirmish(const MapUnit& unit, HexCoor hex, bool withParts) {
  if (IsSkirmisherPart(unit)) {
    HexCoor at;
    const MapUnit* parent = FindParentUnit(unit, hex, at, false);
    return parent && TooWeakToSkirmish(*parent, at, true);
  }
  // The caller must say whether skirmishers are out; if that disagrees with the unit's flag, the
  // answer is false whatever the strength.
  if (unit.Has(UnitFlags::SkirmishersOut) != withParts || !unit.item) return false;
  const IntParameter minimum = unit.item->IsLight() ? IntParameter::SkirmisherMinimumLight
                               : IsCavalry(unit)    ? IntParameter::SkirmisherMinimumCavalry
                                                    : IntParameter::SkirmisherMinimumInfantry;
  // Four fifths of the minimum still suffices to skirmish: with a minimum of 300 the bound is 240,
  // and a strength of exactly 240 is already too weak.
  const long weakest = 4L * parameters->Value(minimum) / 5;
  long strength = unit.strength;
  if (withParts) {
    // Adds a nominal share for the men outside the unit, so that deploying does not by itself make
    // the parent look too weak. With an item strength of 800 and a fraction of 8, a parent of 150
    // counts as 250. The test for zero guards the division.
    const int fraction = parameters->Value(IntParameter::SkirmisherFraction);
    if (fraction > 0) strength += unit.item->Strength() / fraction;
  }
  return strength <= weakest;
}

bool AIMove::RecallWanted(HexCoor hex, const MapUnit& unit) {
  // One reason is enough. ScreenHex asks the same question before it deploys, so a unit that would
  // be called back at once is not split up in the first place.
  return HorseCatchesInTheOpen(hex) ||
         TooWeakToSkirmish(unit, hex, unit.Has(UnitFlags::SkirmishersOut)) ||
         GetEnemyDistance(hex.column, hex.row) > GetAICountLimit(side) || SkirmishBalance(hex) < 0;
}

// --- The screen ------------------------------------------------------------

bool AIMove::SkirmisherScreen(AIOrder& order, List<HexCoor>& changed) {
  // The target is kept between calls and moved on by AdvanceSkirmisher; the step's destination
  // only serves as its first value.
  if (!actionTargetHex.IsValid()) actionTargetHex = stepDestHex;
  for (; scanHex.IsValid(); NextAreaHex()) {
    const HexCoor hex = scanHex;
    if (!IsOnMap(hex.column, hex.row) || !IsHexOfSide(hex.column, hex.row, side)) continue;
    // One change ends the call without advancing scanHex, so the next call looks at the same hex
    // again and finds any further work there. Recall is tried only when the hex had nothing to
    // deploy or advance, and only for parts that have already moved.
    if (ScreenHex(order, hex, changed) || RecallSkirmishers(hex, true, changed)) return true;
  }
  // Reached only when the whole area gave no more work; the scan is rewound for whoever uses it
  // next.
  skirmishPending = 0;
  StartAreaScan();
  return false;
}

bool AIMove::MayScreen(const MapUnit& unit) const {
  if (!IsCombat(unit) || !HasFireRange(unit) || unit.Has(UnitFlags::Routed | UnitFlags::Fixed) ||
      unit.movementSpent > 0) {
    return false;
  }
  constexpr int32_t kSmallScale = 1;
  // On scale 1 only light and skirmishing items may screen; on other scales the item's kind does
  // not matter.
  return scale != kSmallScale || unit.item->IsLight() || unit.item->IsSkirmisher();
}

bool AIMove::ScreenHex(AIOrder& order, HexCoor hex, List<HexCoor>& changed) {
  int position = 1;
  for (auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    MapUnit& unit = node->value;
    if (!BelongsTo(unit, order.organisation) || !MayScreen(unit) || RecallWanted(hex, unit))
      continue;
    if (IsSkirmisherPart(unit)) {
      // A part stays put when it holds a wall post, when it is light and too far from the leader,
      // or when formed enemies are nearer than two hexes.
      if (HoldsWallPost(unit, hex) || (unit.item->IsLight() && LeaderTooFar(order, hex)) ||
          GetNonSkirmisherThreat(hex.column, hex.row) < kCloseThreat) {
        continue;
      }
      if (AdvanceSkirmisher(hex, position, changed, false)) return true;
    } else if (!IsDetachedPart(unit) && MayDeploySkirmishers(unit, order, hex)) {
      // Read before deploying, because the change rearranges the stack and the unit reference
      // should not be used after it. For the same reason the loop returns right after a success.
      const Item* item = unit.item;
      if (DeploySkirmishers(hex, position, changed)) {
        deployedThisPass.push_back(item);
        return true;
      }
    }
  }
  return false;
}

bool AIMove::HoldsWallPost(const MapUnit& unit, HexCoor hex) {
  bool lost = true;
  // The call has to stand before the test of lost: the variable starts as true and only the call
  // can clear it.
  return IsOnWall(unit) && FortIndexOfHex(hex.column, hex.row, lost) != 0 && !lost &&
         IsDefendOrderFor(unit);
}

bool AIMove::LeaderTooFar(const AIOrder& order, HexCoor hex) const {
  // Without a valid leader hex there is nothing to measure from, and the part counts as near
  // enough.
  if (order.type == kLeaderTooFarOrderType || !order.leaderHex.IsValid()) return false;
  return HexDistance(hex.column, hex.row, order.leaderHex.column, order.leaderHex.row) >
         ApproachRange();
}

bool AIMove::MayDeploySkirmishers(const MapUnit& unit, const AIOrder& order, HexCoor hex) {
  if (unit.Has(UnitFlags::ExtendedLine | UnitFlags::SkirmishersOut)) return false;
  // A split squadron leaves no mark on its parent: the part beside it is the mark.
  if (HasPartInHex(unit, hex) || DeployedThisPass(unit) || RecalledThisPass(unit)) return false;
  if (order.flags & (AIOrderFlags::Crossing | AIOrderFlags::Breach)) return false;
  if (IsWater(hex.column, hex.row) || HasWaterCrossing(hex.column, hex.row)) return false;
  const HexCoor target = actionTargetHex.IsValid() ? actionTargetHex : hex;
  // The larger distance decides, so both the unit's hex and the target must lie within the step
  // limit plus one. With a limit of 5, distances 3 and 6 pass, 3 and 7 do not.
  const int reach =
      std::max(GetEnemyDistance(hex.column, hex.row), GetEnemyDistance(target.column, target.row));
  if (reach < 2 || reach > GetAIStepLimit() + 1) return false;
  // Cavalry near the target forbids deploying only if the unit is within four hexes of that
  // target.
  if (GetCavalryDistance(target.column, target.row) <= ChargeReach() &&
      HexDistance(hex.column, hex.row, target.column, target.row) <= 4) {
    return false;
  }
  return SkirmishBalance(hex) >= 1;
}

bool AIMove::HasPartInHex(const MapUnit& unit, HexCoor hex) {
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next) {
    if (node->value.item == unit.item && IsDetachedPart(node->value)) return true;
  }
  return false;
}

bool AIMove::DeployedThisPass(const MapUnit& unit) const {
  // Compares items, which a parent and its parts share, so one entry covers both. Together with
  // RecalledThisPass this keeps a unit from deploying and recalling in turn within a pass.
  return std::find(deployedThisPass.begin(), deployedThisPass.end(), unit.item) !=
         deployedThisPass.end();
}

bool AIMove::RecalledThisPass(const MapUnit& unit) const {
  return std::find(recalledThisPass.begin(), recalledThisPass.end(), unit.item) !=
         recalledThisPass.end();
}

bool AIMove::DeploySkirmishers(HexCoor hex, int position, List<HexCoor>& changed) {
  UnitSelection selection(hex.column, hex.row, {position});
  // ChangeSkirmish works in both directions: given a formed unit it deploys, given a part, as in
  // RecallSkirmishers, it recalls.
  if (!ChangeSkirmish(selection)) return false;
  actionText = ("Deploying skirmishers" + HexAtText(hex.column, hex.row)).c_str();
  changed.Append(hex);
  return true;
}

bool AIMove::RecallSkirmishers(HexCoor hex, bool moved, List<HexCoor>& changed) {
  if (!IsOnMap(hex.column, hex.row)) return false;
  int position = 1;
  for (auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    const MapUnit& part = node->value;
    // The flag picks one group exactly: true takes only parts that have spent movement, false only
    // those that have not.
    if (!IsSkirmisherPart(part) || (part.movementSpent > 0) != moved) continue;
    const MapUnit* parent = nullptr;
    for (const auto* other = UnitsAt(hex.column, hex.row).first; other; other = other->next) {
      if (other->value.item == part.item && !IsSkirmisherPart(other->value)) parent = &other->value;
    }
    // Only a parent in the same hex can take the part back, and the wish to recall is judged on
    // the parent, not on the part.
    if (!parent || IsDisordered(*parent) || DeployedThisPass(part) || !RecallWanted(hex, *parent)) {
      continue;
    }
    // Kept beforehand, since the part may no longer exist once it has been recalled.
    const Item* item = part.item;
    UnitSelection selection(hex.column, hex.row, {position});
    if (!ChangeSkirmish(selection)) continue;
    recalledThisPass.push_back(item);
    actionText = ("Recalling skirmishers" + HexAtText(hex.column, hex.row)).c_str();
    changed.Append(hex);
    return true;
  }
  return false;
}

// --- One skirmisher --------------------------------------------------------

bool AIMove::SkirmisherUnitAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed) {
  if (!IsSkirmisherPart(unit) || unit.Has(UnitFlags::Fixed) || IsOnWall(unit) ||
      GetEnemyDistance(hex.column, hex.row) > GetAIThreatLimit(side)) {
    return false;
  }
  return SkirmisherAction(unit, hex, changed);
}

bool AIMove::SkirmisherAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed) {
  const int position = StackPositionOf(hex, &unit);
  if (position == 0 || !IsSkirmisherPart(unit)) return false;
  HexCoor parentHex(-1, -1);
  const MapUnit* parent = nullptr;
  // The parent is sought outside this hex only. It stays null for a single unit's order and for
  // skirmishing items; the distance is then 0, and the later tests that need a parent are skipped.
  if (!unitOrder && !unit.item->IsSkirmisher()) parent = FindParentUnit(unit, hex, parentHex, true);
  const int parentDistance =
      parent ? HexDistance(hex.column, hex.row, parentHex.column, parentHex.row) : 0;
  if (IsRouted(unit) || parentDistance >= kParentLost) {
    return SeekRefuge(hex, position, parentHex, changed);
  }
  if (HorseCatchesInTheOpen(hex)) {
    if (parent) return RejoinParent(hex, position, parentHex, changed);
    // Without a parent the part flees from horse only if the hex holds nothing but skirmishers;
    // otherwise it goes on to the tests below.
    if (AreAllSkirmishers(hex.column, hex.row))
      return SeekRefuge(hex, position, parentHex, changed);
  }
  if (parent &&
      (TooWeakToSkirmish(*parent, parentHex, true) ||
       GetEnemyDistance(hex.column, hex.row) > GetAICountLimit(side) || SkirmishBalance(hex) < 0)) {
    return SeekRefuge(hex, position, parentHex, changed);
  }
  if (GetNonSkirmisherThreat(hex.column, hex.row) <= kCloseThreat ||
      unit.movementSpent >= kSpentMovement || MustStay(unit, hex)) {
    return false;
  }
  return AdvanceSkirmisher(hex, position, changed, true);
}

bool AIMove::RejoinParent(HexCoor hex, int position, HexCoor parentHex, List<HexCoor>& changed) {
  UnitSelection selection(hex.column, hex.row, {position});
  int count = selection.Count();
  HexCoor destination = parentHex;
  return MoveToHex(hex, destination, selection, count, 0, changed);
}

HexCoor AIMove::RefugeHex(HexCoor hex, const MapUnit& unit) {
  std::vector<ReachableHex> reachable;
  FindReachableHexes(hex.column, hex.row, unit, reachable);
  // A refuge must be farther from cavalry than the present hex: with cavalry at 3, a hex at 4
  // qualifies and one at 3 does not. Among those that also give cover the nearest wins, and an
  // invalid hex means none was found.
  const int threat = GetCavalryDistance(hex.column, hex.row);
  HexCoor best(-1, -1);
  int bestDistance = INT_MAX;
  for (const ReachableHex& r : reachable) {
    const HexCoor n(r.column, r.row);
    const int distance = HexDistance(hex.column, hex.row, n.column, n.row);
    if (distance == 0 || distance >= bestDistance || GetCavalryDistance(n.column, n.row) <= threat)
      continue;
    const List<MapUnit>& stack = UnitsAt(n.column, n.row);
    const bool covered = IsHexOfSide(n.column, n.row, side) &&
                         AnyUnit(stack, [](const MapUnit& u) { return !IsSkirmisherPart(u); }) &&
                         !AnyUnit(stack, IsMountedCavalry);
    if (!IsOpenGround(n.column, n.row) || covered) {
      best = n;
      bestDistance = distance;
    }
  }
  return best;
}

bool AIMove::SeekRefuge(HexCoor hex, int position, HexCoor parentHex, List<HexCoor>& changed) {
  MapUnit* unit = FindUnitAt(hex, position);
  if (!unit) return false;
  // Only skirmishing items look for covered ground; other parts, and those that find none, fall
  // back to the parent's hex. If that is invalid too, nothing moves.
  HexCoor refuge = unit->item->IsSkirmisher() ? RefugeHex(hex, *unit) : HexCoor(-1, -1);
  if (!refuge.IsValid()) refuge = parentHex;
  if (!refuge.IsValid() || refuge == hex) return false;
  const Item* item = unit->item;
  UnitSelection selection(hex.column, hex.row, {position});
  int count = selection.Count();
  HexCoor reached = refuge;
  if (!MoveToHex(hex, reached, selection, count, 0, changed)) return false;
  if (count == 0) return true;
  // The old position means nothing in the new stack, so the part is looked up again by its item.
  if (const int now = PartPosition(reached, item)) FrontAndSpend(reached, now);
  return true;
}

bool AIMove::FrontAndSpend(HexCoor hex, int position) {
  const bool up = MoveToFront(hex, position);
  // After a successful move to the front the part stands at position 1, otherwise at its old one.
  // Movement is spent either way.
  UnitSelection spent(hex.column, hex.row, {up ? 1 : position});
  SpendMovement(spent);
  return up;
}

int AIMove::PartPosition(HexCoor hex, const Item* item) const {
  int position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    if (node->value.item == item && IsSkirmisherPart(node->value)) return position;
  }
  return 0;
}

// --- Advancing ---------------------------------------------------------------

bool AIMove::SkirmishHexIsSuitable(HexCoor hex, const MapUnit& unit) {
  if (!IsOnMap(hex.column, hex.row)) return false;
  const List<MapUnit>& stack = UnitsAt(hex.column, hex.row);
  // The strength limit applies only where skirmishers already stand. With a stacking limit of
  // 2400, cover allows 300 and other ground 200, the newcomer included.
  if (AnyUnit(stack, IsSkirmisherPart)) {
    const bool cover = IsRoughTerrain(hex.column, hex.row, false, false) ||
                       (IsHexOfSide(hex.column, hex.row, side) &&
                        std::as_const(objectives).At(hex.column, hex.row).sideValues[1] == 0);
    const int limit = parameters->Value(IntParameter::MaxStacking) /
                      (cover ? kCoverSlotDivisor : kOpenSlotDivisor);
    if (HexSkirmisherStrength(hex.column, hex.row) + unit.strength > limit) return false;
  }
  if (IsWater(hex.column, hex.row) || HasWaterCrossing(hex.column, hex.row) ||
      HasFortGate(hex.column, hex.row) || HasDeployedLadder(hex.column, hex.row) ||
      HasSiegeTower(hex.column, hex.row) || AnyUnit(stack, IsMountedCavalry)) {
    return false;
  }
  // Reach is measured from the scan's hex, not the part's own, and comes last because it is a
  // search with a time budget.
  return CanReach(scanHex, hex, kSlotReachBudgetMs);
}

HexCoor AIMove::NextSkirmishSlot(HexCoor start, const MapUnit& unit) {
  const HexCoor from = start.IsValid() ? start : scanHex;
  if (SkirmishHexIsSuitable(from, unit)) return from;
  if (IsWater(from.column, from.row) && season != kFrozenSeason) return from;
  for (uint32_t d : LineSlotDirections(scanCase, 0)) {
    HexCoor n;
    if (Neighbour(DirectionSet(d), from.column, from.row, n) && SkirmishHexIsSuitable(n, unit))
      return n;
  }
  // When no neighbour suits, the old slot is returned, so the result is not certain to be a
  // suitable hex.
  return from;
}

bool AIMove::SkirmisherStopsBefore(HexCoor at, HexCoor next, HexCoor start, const MapUnit& unit,
                                   HexCoor anchor) {
  const int stepLimit = GetAIStepLimit();
  const List<MapUnit>& here = UnitsAt(at.column, at.row);
  int others = 0;
  for (const auto* node = here.first; node; node = node->next)
    others += IsLeader(node->value) ? 0 : 1;
  // Stops in cover near the enemy if few units share it. The starting hex is exempt, or a part
  // already in cover could never leave it.
  if (!(at == start) && std::as_const(objectives).At(at.column, at.row).type == kNoObjectiveType &&
      Terrain(at.column, at.row) != TerrainClear && others <= 3 &&
      GetEnemyDistance(at.column, at.row) <= 2 * stepLimit) {
    return true;
  }
  if (anchor.IsValid()) {
    const int before = HexDistance(at.column, at.row, anchor.column, anchor.row);
    const int after = HexDistance(next.column, next.row, anchor.column, anchor.row);
    // Going from 3 to 4 hexes off the anchor stops the part, but from 5 to 4 does not: a part
    // beyond the leash may still come closer.
    if (after > kParentLeash && after > before) return true;
  }
  if (!IsHexOfSide(next.column, next.row, side) &&
      GetCavalryDistance(next.column, next.row) <= ChargeReach() &&
      GetInfantryDistance(next.column, next.row) > 1 && IsOpenGround(next.column, next.row) &&
      !HasInfantryInLine(next.column, next.row)) {
    return true;
  }
  const int crowd = parameters->Value(IntParameter::MaxStacking) / kFormedSkirmisherDivisor;
  if (AnyUnit(UnitsAt(next.column, next.row), IsSkirmisherPart) &&
      HexSkirmisherStrength(next.column, next.row) + unit.strength > crowd) {
    return true;
  }
  return HasSiegeTower(next.column, next.row);
}

bool AIMove::AdvanceSkirmisher(HexCoor hex, int position, List<HexCoor>& changed, bool front) {
  MapUnit* unit = FindUnitAt(hex, position);
  if (!unit) return false;
  // The target is shared by all parts of the scan. Once a slot is full it stops being suitable,
  // and the next part is sent to a neighbouring one.
  if (actionTargetHex.IsValid() &&
      GetEnemyDistance(scanHex.column, scanHex.row) <= GetAICountLimit(side))
    actionTargetHex = NextSkirmishSlot(actionTargetHex, *unit);
  if (!actionTargetHex.IsValid()) return false;
  if (hex == actionTargetHex) {
    if (!front || !FrontAndSpend(hex, position)) return false;
    actionText = ("Unit moves to front" + HexAtText(hex.column, hex.row)).c_str();
    changed.Append(hex);
    return true;
  }
  // The part keeps near its parent; a skirmishing item near its order's leader.
  HexCoor anchor(-1, -1);
  if (unit->item->IsSkirmisher()) {
    AIOrder order;
    if (FindOrderOfUnit(*unit, order)) anchor = order.leaderHex;
  } else {
    FindParentUnit(*unit, hex, anchor, false);
  }
  UnitSelection selection(hex.column, hex.row, {position});
  List<HexCoor> path;
  ++pathSearches;
  if (FindMovePath(hex, actionTargetHex, selection.Positions(), 1, path, false, kSearchBudgetMs) <=
      0) {
    path.Clear();
    ++pathSearches;
    // Second search when the first finds no way; the path is cleared before it so that no
    // leftovers of the first are walked.
    if (FindAiPath(hex, actionTargetHex, selection.Positions(), 1, path, false, kSearchBudgetMs) <=
        0) {
      ++pathsNotFound;
      return false;
    }
  }
  // A copy, because the steps below move the unit between stacks while its item and strength are
  // still needed.
  const MapUnit walker = *unit;
  actionText = MoveStartText(selection).c_str();
  int count = 1;
  HexCoor at = hex;
  for (auto* node = path.first; node && count > 0; node = node->next) {
    const HexCoor next = node->value;
    if (next == at) continue;
    if (SkirmisherStopsBefore(at, next, hex, walker, anchor)) break;
    if (!StepSelection(at, next, selection, count)) break;
    changed.Append(at);
    changed.Append(next);
    at = next;
    // The selection must follow the part, or the next step would look for it in the hex it has
    // left.
    selection.column = at.column;
    selection.row = at.row;
  }
  if (at == hex) {
    // The text was set before the first step was tried, so it is withdrawn when none succeeded.
    actionText = "";
    return false;
  }
  AppendArrivalText(at, count == 0);
  if (count > 0 && front) {
    if (const int now = PartPosition(at, walker.item)) FrontAndSpend(at, now);
  }
  return true;
}
