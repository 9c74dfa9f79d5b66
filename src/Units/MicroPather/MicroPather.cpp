#include "Units/MicroPather/MicroPather.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>

#include "addons/Clock.h"

namespace micropather {

namespace {

constexpr uint64_t kNanosecondsPerMillisecond = 1'000'000;

// Checked before every pop, so it must cost next to nothing: the coarse
// reading serves until the budget is within its lag of running out, and
// only then is the counter read exactly. Unsigned subtraction measures the
// time since the start even if the counter wraps; a coarse reading from
// before the start counts as no time gone.
bool BudgetUsedUp(const Clock& clock, uint64_t startNs, uint64_t budgetNs, uint64_t lag) {
  const auto sinceStart = [startNs](uint64_t now) {
    const uint64_t gone = now - startNs;
    return static_cast<int64_t>(gone) < 0 ? 0 : gone;
  };
  const uint64_t coarse = sinceStart(clock.CoarseNanoseconds());
  if (coarse + lag < budgetNs) return false;
  return sinceStart(clock.Nanoseconds()) >= budgetNs;
}

}  // namespace

MicroPather::MicroPather(Graph& graph, unsigned stateCount, unsigned typicalNeighbours,
                         bool useCache)
    : pool(stateCount, typicalNeighbours), graph(graph) {
  if (useCache) pathMemo = std::make_unique<PathMemo>(stateCount * 4, stateCount);
}

MicroPather::~MicroPather() = default;

void MicroPather::Reset() {
  pool.Clear();
  if (pathMemo && pathMemo->Entries() > 0) pathMemo->Reset();
  frame = 0;
}

std::span<const NodeCost> MicroPather::GetNeighbours(SearchNode* node) {
  if (node->numNeighbours == 0) return {};
  if (node->neighbourIndex >= 0) return pool.Neighbours(node);
  graphNeighbours.clear();
  graph.NeighbourCosts(node->state, graphNeighbours);
  const auto count = static_cast<unsigned>(graphNeighbours.size());
  // The neighbours' nodes are fetched together, not one miss after another.
  for (const NodeCost& pair : graphNeighbours) pool.Prefetch(pair.state);
  std::span<NodeCost> kept;
  if (rememberNeighbours) kept = pool.ReserveNeighbours(node, count);
  if (kept.size() != count) return graphNeighbours;
  std::copy(graphNeighbours.begin(), graphNeighbours.end(), kept.begin());
  return kept;
}

float MicroPather::StepCost(SearchNode* from, const SearchNode* to) {
  float cost = FLT_MAX;
  for (const NodeCost& pair : GetNeighbours(from)) {
    if (pair.state == to->state) cost = std::min(cost, pair.cost);
  }
  return cost;
}

void MicroPather::GoalReached(SearchNode* goal, std::vector<unsigned>& path) {
  path.clear();
  for (const SearchNode* node = goal; node; node = node->parent) path.push_back(node->state);
  std::reverse(path.begin(), path.end());
  if (!pathMemo) return;

  pathCosts.Clear();
  for (SearchNode* node = goal; node->parent; node = node->parent) {
    pathCosts.PushBack(StepCost(node->parent, node));
  }
  std::reverse(pathCosts.Data(), pathCosts.Data() + pathCosts.Size());
  pathMemo->Add(path, pathCosts);
}

void MicroPather::Relax(SearchNode* from, const NodeCost& step, unsigned endState) {
  // A node of an older search is taken into this one as unreached.
  SearchNode* node = pool.GetNode(frame, step.state, FLT_MAX, FLT_MAX, nullptr);
  const float cost = from->costFromStart + step.cost;
  const bool seen = node->inOpen || node->inClosed;
  if (seen && !(cost < node->costFromStart)) return;
  node->parent = from;
  // A node met before in this search keeps its estimate: the goal is the same.
  node->SetCosts(cost, seen ? node->estToGoal : graph.EstimateCost(node->state, endState));
  // A closed node keeps its closed mark: its own neighbours are not searched
  // again, which bounds the work when the estimate is not consistent.
  if (!seen) {
    open.Push(node);
  } else if (node->inOpen) {
    open.Update(node);
  }
}

int MicroPather::Solve(unsigned startState, unsigned endState, std::vector<unsigned>& path,
                       float& cost, int budgetMs) {
  path.clear();
  const float ceiling = cost;
  cost = 0;
  if (startState == endState) return kStartEndSame;

  if (pathMemo) {
    int cached = pathMemo->Solve(startState, endState, path, cost);
    if (cached == kSolved && ceiling > 0 && ceiling < cost) {
      path.clear();
      return kCeilingPassed;
    }
    if (cached != kNotCached) return cached;
  }

  ++frame;
  open.Clear();
  SearchNode* start =
      pool.GetNode(frame, startState, 0, graph.EstimateCost(startState, endState), nullptr);
  open.Push(start);

  const bool budgeted = budgetMs > 0;
  const Clock& clock = GetClock();
  // Measured in nanoseconds: a whole-millisecond counter that ticks over just
  // after the start would end a search up to a millisecond early.
  const uint64_t startNs = budgeted ? clock.Nanoseconds() : 0;
  const uint64_t budgetNs = budgeted ? static_cast<uint64_t>(budgetMs) * kNanosecondsPerMillisecond : 0;
  const uint64_t lag = budgeted ? clock.CoarseLag() : 0;
  while (!open.Empty()) {
    if (budgeted && BudgetUsedUp(clock, startNs, budgetNs, lag)) return kBudgetUsedUp;
    SearchNode* node = open.Pop();
    if (ceiling > 0 && node->totalCost > ceiling) {
      cost = node->totalCost;
      return kCeilingPassed;
    }
    if (node->state == endState) {
      cost = node->costFromStart;
      if (ceiling > 0 && cost > ceiling) return kCeilingPassed;
      GoalReached(node, path);
      return kSolved;
    }
    node->inClosed = 1;
    for (const NodeCost& step : GetNeighbours(node)) {
      if (step.cost != FLT_MAX) Relax(node, step, endState);
    }
  }
  if (pathMemo) pathMemo->AddNoSolution(startState, endState);
  return kNoSolution;
}

}  // namespace micropather
