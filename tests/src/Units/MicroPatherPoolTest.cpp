// The path solver against a plain Dijkstra on random grids, and its node pool
// and neighbour memory over many searches.

#include <gtest/gtest.h>

#include <cfloat>
#include <random>
#include <vector>

#include "Units/MicroPather/MicroPather.h"
#include "MicroPatherTestSupport.h"

namespace {

using micropather::MicroPather;
using pathtest::GridGraph;

// Solves random pairs and checks each answer against Dijkstra: the same
// cost, a path of adjacent states from start to end that costs exactly that.
void ExpectSameCostsAsDijkstra(GridGraph& grid, MicroPather& solver, std::mt19937& random,
                               int searches, bool resetEachSearch) {
  // Both ends are included, hence the minus one. The grid needs at least one state, or the
  // unsigned subtraction would wrap round.
  std::uniform_int_distribution<unsigned> anyState(0, grid.StateCount() - 1);
  for (int i = 0; i < searches; ++i) {
    const unsigned start = anyState(random);
    const unsigned end = anyState(random);
    SCOPED_TRACE(testing::Message() << "search " << i << " from " << start << " to " << end);
    // Without the reset, each search starts with the nodes and neighbours kept from earlier ones,
    // which is where stale data would show as a wrong cost.
    if (resetEachSearch) solver.Reset();
    std::vector<unsigned> path;
    float cost = 0;
    const int result = solver.Solve(start, end, path, cost, 0);
    // FLT_MAX stands for an end that cannot be reached. Start and end may also be drawn equal,
    // which has its own result code and is tested first.
    const float reference = grid.ReferenceCost(start, end);
    if (start == end) {
      EXPECT_EQ(result, micropather::kStartEndSame);
    } else if (reference == FLT_MAX) {
      EXPECT_EQ(result, micropather::kNoSolution);
      EXPECT_TRUE(path.empty());
    } else {
      ASSERT_EQ(result, micropather::kSolved);
      // Compared without tolerance, so the grid's step costs must add up to the same float
      // whichever of several equally cheap paths is taken. The path itself need not match
      // Dijkstra's, only its cost.
      EXPECT_EQ(cost, reference);
      ASSERT_FALSE(path.empty());
      EXPECT_EQ(path.front(), start);
      EXPECT_EQ(path.back(), end);
      EXPECT_EQ(grid.PathCost(path), reference);
    }
  }
}

TEST(MicroPatherPool, CostsMatchDijkstraOnRandomGrids) {
  struct Setup {
    bool useCache;
    bool resetEachSearch;
    float estimateScale;
  };
  const Setup setups[] = {
      {false, true, 1}, {false, false, 1}, {true, true, 1}, {true, false, 1}, {true, false, 0},
  };
  // The fixed seed makes a failure repeatable. All setups draw from this one generator, so adding
  // a setup or changing the number of searches gives later maps different contents.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> side(2, 40);
  for (const Setup& setup : setups) {
    for (int map = 0; map < 12; ++map) {
      SCOPED_TRACE(testing::Message() << "cache " << setup.useCache << " reset "
                                      << setup.resetEachSearch << " scale " << setup.estimateScale
                                      << " map " << map);
      GridGraph grid = GridGraph::Random(random, side(random), side(random), 0.25);
      grid.estimateScale = setup.estimateScale;
      MicroPather solver(grid, grid.StateCount(), 4, setup.useCache);
      ExpectSameCostsAsDijkstra(grid, solver, random, 40, setup.resetEachSearch);
    }
  }
}

// With no reset, 200 searches must reuse one node per state: the 400 states fit the single block,
// and nodes in use and free always add up to 400. The path cache is off, so the limit of one
// neighbour call per state is due to the neighbour memory alone.
TEST(MicroPatherPool, ManySearchesShareOneBlockAndAskEachStateOnce) {
  std::mt19937 random(7);
  GridGraph grid = GridGraph::Random(random, 20, 20, 0.2);
  MicroPather solver(grid, grid.StateCount(), 4, false);
  ExpectSameCostsAsDijkstra(grid, solver, random, 200, false);
  EXPECT_EQ(solver.Pool().BlockCount(), 1u);
  EXPECT_LE(solver.Pool().NodesInUse(), grid.StateCount());
  EXPECT_EQ(solver.Pool().NodesInUse() + solver.Pool().NodesFree(), grid.StateCount());
  for (unsigned state = 0; state < grid.StateCount(); ++state) {
    EXPECT_LE(grid.neighbourCalls[state], 1) << state;
  }
}

TEST(MicroPatherPool, NodeWithoutRoomInTheNeighbourMemoryAsksTheGraphAgain) {
  std::mt19937 random(11);
  GridGraph grid = GridGraph::Random(random, 15, 15, 0.1);
  // The 0 leaves no neighbour memory, so nothing can be kept and the graph is asked again in later
  // searches. Costs must stay right; only the calls rise above the 225 states.
  MicroPather solver(grid, grid.StateCount(), 0, false);
  ExpectSameCostsAsDijkstra(grid, solver, random, 60, false);
  EXPECT_EQ(solver.Pool().NeighbourMemoryUsed(), 0u);
  EXPECT_GT(grid.totalNeighbourCalls, static_cast<int>(grid.StateCount()));
}

TEST(MicroPatherPool, PoolTooSmallForTheGraphGrowsAndResetKeepsTheFirstBlock) {
  std::mt19937 random(3);
  GridGraph grid = GridGraph::Random(random, 20, 20, 0.2);
  // Seven nodes cannot hold a search over 400 states, so the pool has to add blocks in the middle
  // of a search without disturbing the nodes already in use.
  MicroPather solver(grid, 7, 6, true);
  ExpectSameCostsAsDijkstra(grid, solver, random, 50, false);
  EXPECT_GT(solver.Pool().BlockCount(), 1u);

  // Reset gives up the added blocks and frees the first one, back to its 7 nodes. The searches
  // afterwards show that the pool can grow again.
  solver.Reset();
  EXPECT_EQ(solver.Pool().BlockCount(), 1u);
  EXPECT_EQ(solver.Pool().NodesInUse(), 0u);
  EXPECT_EQ(solver.Pool().NodesFree(), 7u);
  EXPECT_EQ(solver.Pool().NeighbourMemoryUsed(), 0u);
  ExpectSameCostsAsDijkstra(grid, solver, random, 20, false);
}

TEST(MicroPatherPool, SolverBuiltForNoStatesStillSearches) {
  // Before a map is loaded the solver is built for a map of no hexes.
  GridGraph grid(5, 5);
  MicroPather solver(grid, 0, 6, true);
  std::vector<unsigned> path;
  float cost = 0;
  EXPECT_EQ(solver.Solve(0, 24, path, cost, 0), micropather::kSolved);
  // State 24 is the corner opposite 0 on the 5 by 5 grid: four steps across and four down cost 8.
  EXPECT_EQ(cost, 8.0f);
  // The cache is switched on but was sized for no states, so it must stay empty rather than take
  // the path just found.
  EXPECT_EQ(solver.Memo()->Entries(), 0u);
  solver.Reset();
  EXPECT_EQ(solver.Solve(24, 0, path, cost, 0), micropather::kSolved);
}

TEST(MicroPatherPool, BucketCountFollowsTheStateCount) {
  struct Case {
    unsigned states;
    unsigned buckets;
  };
  // The count is the smallest power of two that is not below the state count, and at least 8. So
  // 16 stays 16, 17 goes to 32, and 37500 passes 32768 and needs 65536. It follows the
  // constructor's argument, not the one-state grid.
  const Case cases[] = {{0, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 32}, {37500, 65536}};
  for (const Case& c : cases) {
    GridGraph grid(1, 1);
    MicroPather solver(grid, c.states, 6, false);
    EXPECT_EQ(solver.Pool().BucketCount(), c.buckets) << c.states;
  }
}

}  // namespace
