// The path solver's own rules: result codes, ceiling, time budget, the path
// cache and a closed node whose cost improves.

#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <vector>

#include "Units/MicroPather/MicroPather.h"
#include "MicroPatherTestSupport.h"

namespace {

using micropather::MicroPather;
using pathtest::GridGraph;

struct Search {
  int result = -1;
  std::vector<unsigned> path;
  float cost = 0;
};

Search SolveFor(MicroPather& solver, unsigned start, unsigned end, float ceiling = 0, int budgetMs = 0) {
  Search search;
  search.cost = ceiling;
  search.result = solver.Solve(start, end, search.path, search.cost, budgetMs);
  return search;
}

TEST(MicroPather, FindsTheCheapestPathAcrossOpenFieldAndRoundAWall) {
  GridGraph field(10, 10);
  MicroPather solver(field, field.StateCount(), 4, false);
  Search open = SolveFor(solver, field.State(0, 0), field.State(9, 9));
  EXPECT_EQ(open.result, micropather::kSolved);
  EXPECT_EQ(open.cost, 18.0f);
  ASSERT_EQ(open.path.size(), 19u);
  EXPECT_EQ(open.path.front(), field.State(0, 0));
  EXPECT_EQ(open.path.back(), field.State(9, 9));
  EXPECT_EQ(field.PathCost(open.path), 18.0f);

  // A wall down column 2 with its only gap in the bottom row.
  GridGraph walled(5, 5);
  for (int y = 0; y < 4; ++y) walled.SetCost(2, y, FLT_MAX);
  MicroPather around(walled, walled.StateCount(), 4, false);
  Search detour = SolveFor(around, walled.State(0, 0), walled.State(4, 0));
  EXPECT_EQ(detour.result, micropather::kSolved);
  EXPECT_EQ(detour.cost, 12.0f);
  EXPECT_EQ(walled.PathCost(detour.path), 12.0f);
}

TEST(MicroPather, AnswersNoPathWhenTheEndIsWalledOff) {
  GridGraph grid(6, 6);
  for (int y = 0; y < 6; ++y) grid.SetCost(3, y, FLT_MAX);
  MicroPather solver(grid, grid.StateCount(), 4, false);
  Search search = SolveFor(solver, grid.State(0, 0), grid.State(5, 5));
  EXPECT_EQ(search.result, micropather::kNoSolution);
  EXPECT_TRUE(search.path.empty());
  EXPECT_EQ(search.cost, 0.0f);
}

TEST(MicroPather, StepsThatCannotBeTakenEndTheSearchAfterTheStartOnly) {
  GridGraph grid(3, 3);
  grid.SetCost(1, 0, FLT_MAX);
  grid.SetCost(0, 1, FLT_MAX);
  MicroPather solver(grid, grid.StateCount(), 4, false);
  Search search = SolveFor(solver, grid.State(0, 0), grid.State(2, 2));
  EXPECT_EQ(search.result, micropather::kNoSolution);
  EXPECT_EQ(grid.totalNeighbourCalls, 1);
  EXPECT_EQ(grid.neighbourCalls[grid.State(0, 0)], 1);
}

TEST(MicroPather, StartEqualToEndDoesNothingElseEvenWithACeiling) {
  GridGraph grid(3, 3);
  MicroPather solver(grid, grid.StateCount(), 4, true);
  Search search = SolveFor(solver, 4, 4, 5.0f);
  EXPECT_EQ(search.result, micropather::kStartEndSame);
  EXPECT_TRUE(search.path.empty());
  EXPECT_EQ(search.cost, 0.0f);
  EXPECT_EQ(grid.totalNeighbourCalls, 0);
  EXPECT_EQ(solver.Memo()->Misses(), 0u);
}

TEST(MicroPather, CeilingIsPassedByTheCheapestOpenNodeOrTheGoal) {
  // A corridor of ten cells: the path from one end to the other costs 9.
  struct Case {
    float estimateScale;
    float ceiling;
    int result;
    float cost;
  };
  const Case cases[] = {
      {1, 0, micropather::kSolved, 9},           // no ceiling
      {1, 9, micropather::kSolved, 9},           // equal to the cost
      {1, 8.5f, micropather::kCeilingPassed, 9}, // the start's estimate already passes it
      {0, 9, micropather::kSolved, 9},
      {0, 8.5f, micropather::kCeilingPassed, 9}, // the goal passes it
      {0, 3.5f, micropather::kCeilingPassed, 4}, // the first open node above it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.estimateScale << " ceiling " << c.ceiling);
    GridGraph corridor(10, 1);
    corridor.estimateScale = c.estimateScale;
    MicroPather solver(corridor, corridor.StateCount(), 4, false);
    Search search = SolveFor(solver, 0, 9, c.ceiling);
    EXPECT_EQ(search.result, c.result);
    EXPECT_EQ(search.cost, c.cost);
    EXPECT_EQ(search.path.size(), c.result == micropather::kSolved ? 10u : 0u);
  }
}

TEST(MicroPather, BudgetIsCheckedOncePerExpandedNode) {
  GridGraph field(50, 50);
  const unsigned start = field.State(0, 0);
  const unsigned end = field.State(49, 49);
  pathtest::TickingClock ticking;
  ScopedClock pinned(ticking);

  // The clock is read once at the start and once before each expansion: the
  // fifth check sees 5 ms gone, after four nodes were expanded.
  MicroPather solver(field, field.StateCount(), 4, false);
  Search used = SolveFor(solver, start, end, 1000.0f, 5);
  EXPECT_EQ(used.result, micropather::kBudgetUsedUp);
  EXPECT_EQ(field.totalNeighbourCalls, 4);
  EXPECT_TRUE(used.path.empty());
  EXPECT_EQ(used.cost, 0.0f);

  EXPECT_EQ(SolveFor(solver, start, end, 0, 1).result, micropather::kBudgetUsedUp);
  for (int noBudget : {0, -1}) {
    Search search = SolveFor(solver, start, end, 0, noBudget);
    EXPECT_EQ(search.result, micropather::kSolved);
    EXPECT_EQ(search.cost, 98.0f);
  }

  FixedClock still;
  ScopedClock stopped(still);
  EXPECT_EQ(SolveFor(solver, start, end, 0, 1).result, micropather::kSolved);
}

// The budget is measured from the start, not by whole milliseconds: 5.9 ms
// to 6.2 ms is 0.3 ms, however the millisecond counter ticks over.
TEST(MicroPather, BudgetCountsTheTimeSinceTheStartBelowAMillisecond) {
  GridGraph field(20, 20);
  pathtest::TickingClock ticking;
  ticking.reading = 5'900'000;
  ticking.step = 300'000;
  ScopedClock pinned(ticking);
  MicroPather solver(field, field.StateCount(), 4, false);
  Search search = SolveFor(solver, 0, field.State(19, 19), 0, 1);
  EXPECT_EQ(search.result, micropather::kBudgetUsedUp);
  EXPECT_EQ(field.totalNeighbourCalls, 3) << "0.3, 0.6 and 0.9 ms gone, then 1.2 ms";
}

TEST(MicroPather, BudgetSurvivesTheCounterWrapping) {
  GridGraph field(20, 20);
  pathtest::TickingClock ticking;
  ticking.reading = UINT64_MAX - 1'500'000;
  ScopedClock pinned(ticking);
  MicroPather solver(field, field.StateCount(), 4, false);
  Search search = SolveFor(solver, 0, field.State(19, 19), 0, 3);
  EXPECT_EQ(search.result, micropather::kBudgetUsedUp);
  EXPECT_EQ(field.totalNeighbourCalls, 2);
}

TEST(MicroPather, CacheAnswersTheSamePathAndEveryPartOfItWithoutSearching) {
  GridGraph field(12, 12);
  MicroPather solver(field, field.StateCount(), 4, true);
  const unsigned start = field.State(0, 0);
  const unsigned end = field.State(11, 11);
  Search first = SolveFor(solver, start, end);
  ASSERT_EQ(first.result, micropather::kSolved);
  EXPECT_EQ(solver.Memo()->Misses(), 1u);
  EXPECT_EQ(solver.Memo()->Entries(), first.path.size() - 1);
  const int callsAfterSearch = field.totalNeighbourCalls;

  Search again = SolveFor(solver, start, end);
  EXPECT_EQ(again.result, micropather::kSolved);
  EXPECT_EQ(again.path, first.path);
  EXPECT_EQ(again.cost, first.cost);

  std::vector<unsigned> tail(first.path.begin() + 5, first.path.end());
  Search part = SolveFor(solver, tail.front(), end);
  EXPECT_EQ(part.result, micropather::kSolved);
  EXPECT_EQ(part.path, tail);
  EXPECT_EQ(part.cost, field.PathCost(tail));

  Search capped = SolveFor(solver, start, end, first.cost - 1);
  EXPECT_EQ(capped.result, micropather::kCeilingPassed);
  EXPECT_TRUE(capped.path.empty());
  EXPECT_EQ(capped.cost, first.cost);

  EXPECT_EQ(solver.Memo()->Hits(), 3u);
  EXPECT_EQ(field.totalNeighbourCalls, callsAfterSearch);

  solver.Reset();
  EXPECT_EQ(solver.Memo()->Entries(), 0u);
  EXPECT_EQ(SolveFor(solver, start, end).path, first.path);
  EXPECT_EQ(solver.Memo()->Misses(), 1u);
  EXPECT_EQ(solver.Memo()->Hits(), 0u);
}

TEST(MicroPather, CacheKeepsThatNoPathExists) {
  GridGraph grid(6, 6);
  for (int y = 0; y < 6; ++y) grid.SetCost(3, y, FLT_MAX);
  MicroPather solver(grid, grid.StateCount(), 4, true);
  EXPECT_EQ(SolveFor(solver, 0, grid.State(5, 5)).result, micropather::kNoSolution);
  EXPECT_EQ(solver.Memo()->Entries(), 1u);
  const int calls = grid.totalNeighbourCalls;
  EXPECT_EQ(SolveFor(solver, 0, grid.State(5, 5)).result, micropather::kNoSolution);
  EXPECT_EQ(solver.Memo()->Hits(), 1u);
  EXPECT_EQ(grid.totalNeighbourCalls, calls);
}

TEST(MicroPather, CacheStoresNoPathThatWouldFillMoreThanThreeQuarters) {
  // Three states give a table of 12 entries; a path is kept only while the
  // stored entries plus its states stay within 9.
  for (int length : {9, 10}) {
    GridGraph corridor(length, 1);
    MicroPather solver(corridor, 3, 4, true);
    ASSERT_EQ(solver.Memo()->Size(), 12u);
    Search search = SolveFor(solver, 0, static_cast<unsigned>(length - 1));
    EXPECT_EQ(search.result, micropather::kSolved);
    EXPECT_EQ(solver.Memo()->Entries(), length == 9 ? 8u : 0u) << length;
  }
}

TEST(MicroPather, CacheSlotsHashThePairWithFnv1a) {
  EXPECT_EQ(micropather::PathMemo::PairHash(0, 0), 2615243109u);
  EXPECT_EQ(micropather::PathMemo::PairHash(1, 2), 3738734694u);
  EXPECT_EQ(micropather::PathMemo::PairHash(0xFFFFFFFFu, 7), 362599702u);
}

TEST(MicroPather, CacheKeepsTheFirstOfTwoPathsThroughTheSameStatesInOppositeOrders) {
  // Two paths of equal cost to one end (free steps make that possible) pass
  // states 1 and 2 in opposite orders; following the next states of every
  // cached pair must still reach the end.
  micropather::PathMemo memo(16, 10);
  micropather::StateVector<float> free;
  free.PushBack(0);
  free.PushBack(1);
  memo.Add({1, 2, 9}, free);
  memo.Add({2, 1, 9}, free);
  struct Case {
    unsigned start;
    std::vector<unsigned> path;
  };
  for (const Case& c : {Case{1, {1, 2, 9}}, Case{2, {2, 9}}}) {
    std::vector<unsigned> path;
    float cost = 0;
    EXPECT_EQ(memo.Solve(c.start, 9, path, cost), micropather::kSolved) << c.start;
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(cost, 1.0f);
  }
}

// A chain of cached next states longer than the graph has states can only be
// going round in a circle: it is answered as a miss, never followed further.
TEST(MicroPather, CacheFollowsAChainAtMostAsManyStepsAsThereAreStates) {
  micropather::StateVector<float> ones;
  for (int i = 0; i < 3; ++i) ones.PushBack(1);
  for (unsigned states : {3u, 2u}) {
    micropather::PathMemo memo(64, states);
    memo.Add({1, 2, 3, 9}, ones);
    std::vector<unsigned> path;
    float cost = 0;
    EXPECT_EQ(memo.Solve(1, 9, path, cost),
              states >= 3 ? micropather::kSolved : micropather::kNotCached)
        << states;
    EXPECT_EQ(path.empty(), states < 3);
  }
}

// States and steps given one by one, with a per-state estimate to the goal.
class TableGraph : public micropather::Graph {
 public:
  std::map<unsigned, micropather::StateCostVector> steps;
  std::map<unsigned, float> estimates;
  std::map<unsigned, int> neighbourCalls;

  float EstimateCost(unsigned from, unsigned /*to*/) override { return estimates[from]; }
  void NeighbourCosts(unsigned state, micropather::StateCostVector& neighbours) override {
    ++neighbourCalls[state];
    for (const auto& step : steps[state]) neighbours.push_back(step);
  }
  void DescribeState(unsigned /*state*/) override {}
};

TEST(MicroPather, ClosedNodeReachedMoreCheaplyIsUpdatedWithoutBeingOpenedAgain) {
  enum : unsigned { S = 1, A = 2, B = 3, G = 4 };
  TableGraph graph;
  graph.steps[S] = {{A, 5}, {B, 1}};
  graph.steps[B] = {{A, 1}};
  graph.steps[A] = {{G, 10}};
  // B's estimate (10) overstates nothing but breaks consistency, so A is
  // closed through the dear step before B reaches it cheaply.
  graph.estimates[B] = 10;
  MicroPather solver(graph, 8, 4, false);
  Search search = SolveFor(solver, S, G);

  EXPECT_EQ(search.result, micropather::kSolved);
  EXPECT_EQ(search.path, (std::vector<unsigned>{S, B, A, G}));
  const micropather::SearchNode* a = solver.Pool().FindNode(A);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->costFromStart, 2.0f);
  EXPECT_EQ(a->parent->state, static_cast<unsigned>(B));
  EXPECT_EQ(a->inClosed, 1);
  EXPECT_EQ(graph.neighbourCalls[A], 1);
  // The goal keeps the cost it was reached with: A's later improvement is
  // not passed on to the nodes it had already reached.
  EXPECT_EQ(search.cost, 15.0f);
}

}  // namespace
