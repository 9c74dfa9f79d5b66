// The costs of many searches that share their end, from one expansion
// backwards from that end: a step from N into H is priced as the forward
// step from N to H, so each start's cost is the one its own search finds.
// The computer prices every troop it might send to a place this way, and
// asks whether a place can be reached at all by a walk towards it.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <queue>
#include <utility>

#include "Base/HexGeometry.h"
#include "Base/Title.h"
#include "Units/MinPath/MinPath.h"
#include "Units/Move/MoveSupport.h"
#include "addons/Clock.h"

using move_support::IsSide;

namespace {

// Steps in these modes read neither end of the search, only its fields.
bool PricesStepsWithoutEnds(int pathMode) {
  return pathMode == kPathTerrain || pathMode == kPathCanReach;
}

constexpr uint64_t kNanosecondsPerMillisecond = 1'000'000;
// The clock is read once per this many hexes expanded.
constexpr unsigned kHexesPerClockReading = 64;

}  // namespace

void MinPath::PrepareKindSearch(HexCoor start, HexCoor end, int kind, int mode, bool onWall) {
  pathMode = mode;
  search.start = start;
  search.end = end;
  SetSearchKind(kind);
  if (!IsOnMap(start.column, start.row) || !IsOnMap(end.column, end.row)) return;
  if (IsSpecialTitle()) {
    search.onWall = IsIntactFortGate(start.column, start.row)
                        ? onWall
                        : IsIntactFortStructure(start.column, start.row);
  }
  const int holder = GetHexSide(start.column, start.row, false);
  search.side = IsSide(holder) ? holder : side;
}

void MinPath::CostsToEnd(HexCoor end, const std::vector<HexCoor>& starts, int kind, int mode,
                         bool onWall, int budgetMs, std::vector<int>& costs, int ceiling) {
  costs.assign(starts.size(), -1);
  if (!IsOnMap(end.column, end.row)) return;
  if (!PricesStepsWithoutEnds(mode)) {
    for (std::size_t i = 0; i < starts.size(); ++i) {
      List<HexCoor> path;
      int cost = std::max(ceiling, 0);
      if (FindPath(starts[i], end, path, cost, true, kind, mode, onWall, budgetMs) >= 0) {
        costs[i] = cost;
      }
    }
    return;
  }
  // The side and the on-wall field follow each start's hex; every other
  // field follows the kind. Starts that agree on both share an expansion.
  std::vector<std::pair<std::pair<bool, int>, std::size_t>> keyed;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    if (!IsOnMap(starts[i].column, starts[i].row)) continue;
    PrepareKindSearch(starts[i], end, kind, mode, onWall);
    keyed.push_back({{search.onWall, search.side}, i});
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t first = 0; first < keyed.size();) {
    std::vector<std::size_t> group;
    std::size_t next = first;
    while (next < keyed.size() && keyed[next].first == keyed[first].first) {
      group.push_back(keyed[next].second);
      ++next;
    }
    PrepareKindSearch(starts[group.front()], end, kind, mode, onWall);
    ExpandToEnd(end, starts, group, budgetMs, ceiling, costs);
    first = next;
  }
}

std::vector<int32_t>* MinPath::KeptStepCosts() {
  if (resetBeforeSearch) {
    keptStepCosts.clear();
    return nullptr;
  }
  // The end is no input of these modes' steps.
  const HexCoor end = search.end;
  search.end = HexCoor();
  const uint64_t inputs = SearchInputsDigest();
  search.end = end;
  constexpr std::size_t kKeptInputs = 8;
  if (keptStepCosts.size() >= kKeptInputs && !keptStepCosts.contains(inputs)) keptStepCosts.clear();
  std::vector<int32_t>& kept = keptStepCosts[inputs];
  const std::size_t slots = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) * 6;
  if (kept.size() != slots) kept.assign(slots, -1);
  return &kept;
}

void MinPath::ExpandToEnd(HexCoor end, const std::vector<HexCoor>& starts,
                          const std::vector<std::size_t>& group, int budgetMs, int ceiling,
                          std::vector<int>& costs) {
  const std::size_t hexes = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  if (costToEnd.size() != hexes) {
    costToEnd.assign(hexes, INT64_MAX);
    startWanted.assign(hexes, 0);
  }
  std::vector<int32_t>* kept = KeptStepCosts();
  std::size_t unreached = 0;
  for (const std::size_t i : group) {
    uint8_t& wanted = startWanted[StateOf(starts[i])];
    unreached += wanted == 0 ? 1 : 0;
    wanted = 1;
  }

  // The walk is led towards the starts: a hex's estimate is the cheapest
  // step times its row or column gap to the box around them. Each step
  // changes either gap by one at most and costs at least the cheapest step,
  // so every hex is still taken at its own lowest cost and each start's cost
  // is the one a plain walk finds; hexes beyond the end are left alone.
  HexBox box;
  for (const std::size_t i : group) box.Include(starts[i].column, starts[i].row);
  const int64_t cheapest = std::max(CostFactor(), 1);
  const auto estimate = [&box, cheapest](HexCoor hex) {
    const int columnGap = std::max({box.minColumn - hex.column, hex.column - box.maxColumn, 0});
    const int rowGap = std::max({box.minRow - hex.row, hex.row - box.maxRow, 0});
    return cheapest * std::max(columnGap, rowGap);
  };

  const SearchMemo memo(*this);
  const Clock& clock = GetClock();
  const bool budgeted = budgetMs > 0;
  const uint64_t startNs = budgeted ? clock.Nanoseconds() : 0;
  const uint64_t budgetNs = static_cast<uint64_t>(std::max(budgetMs, 0)) * kNanosecondsPerMillisecond;
  using Entry = std::pair<int64_t, unsigned>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  costsSet.assign(1, StateOf(end));
  costToEnd[StateOf(end)] = 0;
  open.emplace(estimate(end), StateOf(end));
  unsigned expanded = 0;
  ++searchesRun;
  while (!open.empty() && unreached > 0) {
    if (budgeted && ++expanded % kHexesPerClockReading == 0 &&
        clock.Nanoseconds() - startNs >= budgetNs) {
      ++searchesOutOfBudget;
      break;
    }
    const auto [ranked, state] = open.top();
    open.pop();
    const HexCoor to = HexOf(state);
    const int64_t cost = costToEnd[state];
    if (ranked != cost + estimate(to)) continue;
    // No way on from here to a start can cost less than this hex's rank.
    if (ceiling > 0 && ranked > ceiling) break;
    if (startWanted[state] != 0) {
      // Settled: no cheaper way can come later.
      startWanted[state] = 0;
      --unreached;
    }
    for (int d = 0; d < 6; ++d) {
      HexCoor from;
      if (!Neighbour(DirectionSet::FromIndex(d), to.column, to.row, from)) continue;
      const unsigned fromState = StateOf(from);
      if (costToEnd[fromState] <= cost) continue;
      int step = 0;
      if (kept) {
        int32_t& slot = (*kept)[static_cast<std::size_t>(state) * 6 + static_cast<std::size_t>(d)];
        if (slot < 0) slot = StepCost(from, to);
        step = slot;
      } else {
        step = StepCost(from, to);
      }
      if (step <= 0 || cost + step >= costToEnd[fromState]) continue;
      if (costToEnd[fromState] == INT64_MAX) costsSet.push_back(fromState);
      costToEnd[fromState] = cost + step;
      open.emplace(cost + step + estimate(from), fromState);
    }
  }
  for (const std::size_t i : group) {
    const unsigned state = StateOf(starts[i]);
    // A start still wanted was not settled: unreachable, or the budget ran out.
    if (startWanted[state] != 0 || costToEnd[state] == INT64_MAX) continue;
    costs[i] = static_cast<int>(std::min<int64_t>(costToEnd[state], INT_MAX));
  }
  // Ready for the next expansion.
  for (const std::size_t i : group) startWanted[StateOf(starts[i])] = 0;
  for (const unsigned state : costsSet) costToEnd[state] = INT64_MAX;
}

bool MinPath::CanReachAtAll(HexCoor from, HexCoor to) {
  if (!IsOnMap(from.column, from.row) || !IsOnMap(to.column, to.row)) return false;
  if (from == to) return true;
  PrepareKindSearch(from, to, ReachKindAt(from), kPathCanReach, false);
  if (IsGoalEnclosed(from, to)) return false;
  const std::size_t hexes = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  if (reachSeen.size() != hexes || ++reachWalk == 0) {
    reachSeen.assign(hexes, 0);
    reachWalk = 1;
  }
  const SearchMemo memo(*this);
  using Entry = std::pair<int, unsigned>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  reachSeen[StateOf(from)] = reachWalk;
  open.emplace(0, StateOf(from));
  while (!open.empty()) {
    const HexCoor here = HexOf(open.top().second);
    open.pop();
    for (int d = 0; d < 6; ++d) {
      HexCoor next;
      if (!Neighbour(DirectionSet::FromIndex(d), here.column, here.row, next)) continue;
      uint32_t& seen = reachSeen[StateOf(next)];
      if (seen == reachWalk || StepCost(here, next) <= 0) continue;
      if (next == to) return true;
      seen = reachWalk;
      open.emplace(HexDistance(next.column, next.row, to.column, to.row), StateOf(next));
    }
  }
  return false;
}
