// The searches that work on the state grid rather than the solver: the
// reachable area of a unit, the hexes a fort's garrison can reach, and the
// greedy walks of the charge path and of searches made without the solver.

#include <algorithm>
#include <climits>

#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/MinPath/MinPath.h"
#include "Units/Move/MoveSupport.h"
#include "addons/Random.h"

using namespace move_support;
using namespace unit_kinds;

namespace {

// The hexes of the state grid: new, reached (on the list with new
// neighbours left) and expanded.
constexpr int kNew = 0;
constexpr int kReached = 1;
constexpr int kExpanded = 2;
// The relaxed walk's bounds.
constexpr int kRelaxedSteps = 100;
// Each failed retry widens the distance limit by one hex, so this also bounds how far a single
// step may stray.
constexpr int kRelaxedRetries = 10;

// The two hexsides ahead of a facing: the facing and its clockwise neighbour.
DirectionSet FrontSides(DirectionSet facing) {
  DirectionSet front(facing.value & DirectionSet::AllSides);
  front.Add(facing.Clockwise().value & DirectionSet::AllSides);
  return front;
}

}  // namespace

// Every open step costs 1, so a cost limit in this mode is a number of steps. A barred step
// returns 0.
int MinPath::CollectStepCost(HexCoor from, HexCoor to) const {
  const DirectionSet direction = DirectionSet::FromAdjacent(from.column, from.row, to.column, to.row);
  if (IsHexsideImpassable(from.column, from.row, direction)) return 0;
  if (IsWater(to.column, to.row) && !IsBridgeBetween(from.column, from.row, to.column, to.row, 1) &&
      !IsFordCrossing(from.column, from.row, to.column, to.row)) {
    return 0;
  }
  // The fort is what its walls, towers and gates close in: the search never
  // crosses the hexsides they stand on, whoever holds a gate and however a
  // gate or tower opens, so a fort's garrison does not spill out of its own
  // gate over the open country and the fort is the same at every load.
  if (IsFortLineBetween(from.column, from.row, to.column, to.row)) return 0;
  return 1;
}

// Prices a step from a hex already reached, whose entry gives the cost so far and whether disorder
// has been charged on the way. A result of 0 bars the step.
int MinPath::ReachStepCost(HexCoor from, HexCoor to, const ReachableHex& entry) {
  if (pathMode == kPathCollect) return CollectStepCost(from, to);
  if (pathMode != kPathReachable) return 0;
  const DirectionSet direction = DirectionSet::FromAdjacent(from.column, from.row, to.column, to.row);
  const bool road = CanCrossByRoad(from.column, from.row, to.column, to.row, search.nonLeaders,
                                   search.bridgeLoad, false);
  const bool crossing = IsBridgeBetween(from.column, from.row, to.column, to.row, 0) ||
                        IsFordCrossing(from.column, from.row, to.column, to.row);
  // Where a bridge or ford joins the hexes, the unit must be able to use it as a road crossing.
  // There is no way over beside it.
  if (crossing && !road) return 0;
  if (IsRoadOverCreek(from.column, from.row, direction) && !(road && search.InColumnOrTravel())) {
    return 0;
  }
  if ((search.mountedCavalry || search.artillery) && Terrain(to.column, to.row) == TerrainChateau) {
    return 0;
  }
  const int cost = PathStepCost(from, to, search);
  if (cost == 0) return 0;
  // The movement left on arriving at the entry's hex.
  const int rest = search.maxCost - entry.cost;
  int priced = cost;
  if (search.charging && search.chargeExcess > 0 &&
      IsOpenGroundAhead(to.column, to.row, search.facing)) {
    priced = 1;
  } else if ((optionalRules & kRuleWeakZoneOfControl) &&
             IsInKnownEnemyZoc(to.column, to.row, search.side)) {
    // Entering the zone uses up all the movement left, so the unit stops there. With 8 to spend
    // and 5 spent, a step of 1 costs 3. A step dearer than the rest keeps its own price and stays
    // out of reach.
    priced = std::max(cost, rest);
  } else if (!search.routedOrDisordered && !entry.mark && search.unit.item &&
             DoesStepDisorderUnit(from, to, search.unit, road)) {
    // Tells ExpandReachable to mark the new entry. The mark passes on along the route, so the
    // disorder surcharge is paid only once.
    search.stepDisorder = true;
    // The cut is the share of the allowance left to a disordered unit, and the surcharge is what
    // it loses. With allowance 12 and a ratio of 1/2 a step of 2 costs 8. If only 7 are left, it
    // takes those 7.
    const int cut = static_cast<int>(
        int64_t{search.allowance} * parameters->Value(IntParameter::DisorderMovementNumerator) /
        std::max(1, parameters->Value(IntParameter::DisorderMovementDenominator)));
    priced = search.allowance + cost - cut <= rest ? search.allowance + cost - cut
                                                   : std::max(cost, rest);
  }
  // Accepted steps cost more than 0, so only the start has cost 0. A unit with its whole allowance
  // may always make one otherwise permitted step, at the price of everything: a step of 9 with 6
  // of 6 left costs 6, but with 4 of 6 left it is barred.
  if (entry.cost == 0) {
    if (priced <= search.maxCost) return priced;
    return search.maxCost == search.allowance ? search.maxCost : 0;
  }
  return priced;
}

// Grows the area one hex at a time: each pass scans the list for the cheapest step onto a new hex
// and appends that hex with its parent's index. The state grid must be clear beforehand, and
// frontFilter set if the unit charges or is a ship.
void MinPath::ExpandReachable(HexCoor start, std::vector<ReachableHex>& list) {
  const SearchMemo memo(*this);
  list.push_back(ReachableHex{start.column, start.row, 0, -1, false});
  StateAt(start.column, start.row) = kReached;
  const bool filtered = search.charging || search.shipKind != 0;
  while (true) {
    int bestEntry = -1;
    int bestCost = INT_MAX;
    bool bestMark = false;
    HexCoor bestHex;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const ReachableHex entry = list[i];
      if (StateAt(entry.column, entry.row) == kExpanded) continue;
      // The entry counts as finished until a new neighbour turns up below, which sets it back to
      // reached. Later passes can then skip entries that are closed in.
      StateAt(entry.column, entry.row) = kExpanded;
      for (int d = 0; d < 6; ++d) {
        const DirectionSet direction = DirectionSet::FromIndex(d);
        if (filtered && !search.frontFilter.Has(direction.value)) continue;
        HexCoor next;
        if (!Neighbour(direction, entry.column, entry.row, next)) continue;
        if (StateAt(next.column, next.row) != kNew) continue;
        StateAt(entry.column, entry.row) = kReached;
        // ReachStepCost only ever sets this flag, so it is cleared before each step, or one step's
        // disorder would mark the next.
        search.stepDisorder = false;
        search.currentCost = entry.cost;
        const int cost = ReachStepCost(HexCoor(entry.column, entry.row), next, entry);
        if (cost <= 0) continue;
        const int64_t total = int64_t{entry.cost} + cost;
        if (total < bestCost) {
          bestCost = static_cast<int>(total);
          bestEntry = static_cast<int>(i);
          bestHex = next;
          bestMark = entry.mark || search.stepDisorder;
        }
      }
    }
    // The cheapest step is already too dear, so no other can fit within maxCost.
    if (bestEntry < 0 || bestCost > search.maxCost) return;
    list.push_back(ReachableHex{bestHex.column, bestHex.row, bestCost, bestEntry, bestMark});
    StateAt(bestHex.column, bestHex.row) = kReached;
  }
}

void MinPath::FindReachableHexes(int column, int row, const MapUnit& unit,
                                 std::vector<ReachableHex>& out) {
  // Emptied before the map test, so that a unit off the map yields an empty list and not the
  // previous result.
  out.clear();
  if (!IsOnMap(column, row)) return;
  pathMode = kPathReachable;
  SetParamsFromUnit(unit);
  search.start = HexCoor(column, row);
  // The filter depends on the charging and ship fields, so it is set after the unit's parameters.
  if (search.charging || search.shipKind != 0) search.frontFilter = FrontSides(unit.facing);
  ClearStateGrid();
  ExpandReachable(HexCoor(column, row), out);
}

void MinPath::CollectReachableHexes(int column, int row, int costLimit, List<HexCoor>& hexes) {
  if (!IsOnMap(column, row)) return;
  pathMode = kPathCollect;
  SetSearchKind(kSearchLeaders);
  search.maxCost = costLimit;
  ClearStateGrid();
  std::vector<ReachableHex> list;
  ExpandReachable(HexCoor(column, row), list);
  // The start comes first, even with a limit of 0. The hexes are appended to whatever the list
  // already holds.
  for (const ReachableHex& entry : list) hexes.Append(HexCoor(entry.column, entry.row));
}

// === Greedy walks ===

bool MinPath::NextStep(HexCoor end, int bound, bool inFront, bool relaxed,
                       std::vector<ReachableHex>& walk) {
  // Adds one hex to the walk: the cheapest in total cost among the new neighbours of all its
  // entries, provided it lies close enough to the end. Equal totals are left to the chooser. The
  // walk may therefore branch, and CopyWalk picks out the route by the parents.
  RandomChooser chooser;
  int bestEntry = -1;
  int bestCost = INT_MAX;
  HexCoor bestHex;
  const int enemy = IsSide(search.side) ? OtherSide(search.side) : -1;
  for (std::size_t i = 0; i < walk.size(); ++i) {
    const ReachableHex entry = walk[i];
    if (StateAt(entry.column, entry.row) == kExpanded) continue;
    StateAt(entry.column, entry.row) = kExpanded;
    chooser.Reset();
    for (int d = 0; d < 6; ++d) {
      const DirectionSet direction = DirectionSet::FromIndex(d);
      if (inFront && !search.frontFilter.Has(direction.value)) continue;
      HexCoor next;
      if (!Neighbour(direction, entry.column, entry.row, next)) continue;
      if (StateAt(next.column, next.row) != kNew) continue;
      // Set before the distance and cost tests, so an entry whose neighbour is refused now is
      // looked at again when WalkTowardsRelaxed raises the bound.
      StateAt(entry.column, entry.row) = kReached;
      const int distance = HexDistance(next.column, next.row, end.column, end.row);
      // Steps that keep the distance are allowed, not just those that shorten it. With bound 4 a
      // neighbour may be 4 hexes from the end, or 5 when relaxed.
      if (distance > bound + (relaxed ? 1 : 0)) continue;
      const int cost = StepCost(HexCoor(entry.column, entry.row), next);
      if (cost <= 0) continue;
      const int64_t total = int64_t{entry.cost} + cost;
      // A charge may overspend its allowance only on the step into the end hex, and only if the
      // enemy holds it.
      if (inFront && total > search.allowance &&
          !(next == end && IsSide(enemy) && IsHexOfSide(next.column, next.row, enemy))) {
        continue;
      }
      if (total < bestCost) {
        bestCost = static_cast<int>(total);
        bestEntry = static_cast<int>(i);
        bestHex = next;
        chooser.count = 2;
      } else if (total == bestCost && chooser.Offer()) {
        bestEntry = static_cast<int>(i);
        bestHex = next;
      }
    }
  }
  if (bestEntry < 0) return false;
  walk.push_back(ReachableHex{bestHex.column, bestHex.row, bestCost, bestEntry, false});
  StateAt(bestHex.column, bestHex.row) = kReached;
  return true;
}

// Returns the distance still to go, so 0 means that the end was reached. The bound never grows
// here, and every step takes a new hex, so the walk must end.
int MinPath::WalkTowards(HexCoor start, HexCoor end, std::vector<ReachableHex>& walk, bool inFront) {
  walk.push_back(ReachableHex{start.column, start.row, 0, -1, false});
  StateAt(start.column, start.row) = kReached;
  int bound = HexDistance(start.column, start.row, end.column, end.row);
  while (bound > 0 && NextStep(end, bound, inFront, false, walk)) {
    bound = HexDistance(walk.back().column, walk.back().row, end.column, end.row);
  }
  return bound;
}

int MinPath::WalkTowardsRelaxed(HexCoor start, HexCoor end, std::vector<ReachableHex>& walk) {
  walk.push_back(ReachableHex{start.column, start.row, 0, -1, false});
  int bound = HexDistance(start.column, start.row, end.column, end.row);
  for (int step = 0; step < kRelaxedSteps && bound > 0; ++step) {
    bool found = NextStep(end, bound, false, false, walk);
    // The first retry accepts one hex beyond the bound, and each failure raises the bound by one.
    // From bound 4 the ten retries accept distances of up to 5, 6 and so on to 14.
    for (int retry = 0; !found && retry < kRelaxedRetries; ++retry) {
      found = NextStep(end, bound, false, true, walk);
      if (!found) ++bound;
    }
    if (!found) break;
    // Measured afresh from the hex just added, which drops the widening the retries needed.
    bound = HexDistance(walk.back().column, walk.back().row, end.column, end.row);
  }
  return bound;
}

// Follows the parents back from the last hex and puts each one in front, so the path runs from
// start to end without the side branches. Returns the cost of the last hex.
int MinPath::CopyWalk(const std::vector<ReachableHex>& walk, List<HexCoor>& path) const {
  if (walk.empty()) return 0;
  for (int i = static_cast<int>(walk.size()) - 1; i >= 0; i = walk[static_cast<std::size_t>(i)].parent) {
    const ReachableHex& entry = walk[static_cast<std::size_t>(i)];
    path.InsertBefore(HexCoor(entry.column, entry.row), path.first);
  }
  return walk.back().cost;
}

int MinPath::FindChargePath(HexCoor start, HexCoor end, const int32_t* positions, int count,
                            List<HexCoor>& path) {
  // This return comes before the path is cleared, so the caller's list is left as it was. The
  // later failures leave it empty.
  if (start == end) return -1;
  path.Clear();
  if (!IsOnMap(start.column, start.row) || !IsOnMap(end.column, end.row)) return -1;
  pathMode = kPathCharge;
  search = PathSearch();
  search.start = start;
  search.end = end;
  SetParamsFromSelection(start, positions, count, true);
  search.charging = true;
  const UnitSelection selection(start.column, start.row, positionsCopy);
  const auto nodes = ResolveSelection(selection);
  // The first selected unit's facing sets the two directions the whole charge may take. With no
  // unit found, all six are open.
  search.frontFilter = nodes.empty() ? DirectionSet(DirectionSet::AllSides)
                                     : FrontSides(nodes.front()->value.facing);
  ClearStateGrid();
  const SearchMemo memo(*this);
  std::vector<ReachableHex> walk;
  if (WalkTowards(start, end, walk, true) != 0) return -1;
  CopyWalk(walk, path);
  // The count includes the start, so a charge on an adjacent hex returns 2.
  return path.Count();
}
