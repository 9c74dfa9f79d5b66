// Path search over the game object: the solver's costs against a plain
// Dijkstra over the same step costs, on the bundled battle and on random
// ground, for every path mode; and the path modes' own rules on small cases.

#include <gtest/gtest.h>

#include <cfloat>
#include <queue>
#include <random>
#include <sstream>
#include <vector>

#include "Units/MinPath/MinPath.h"
#include "src/Units/MoveTestSupport.h"
#include "src/Units/ScenarioTestSupport.h"

namespace {

// Step costs that count are positive and a search from a hex to itself costs 0, so -1 can't be
// mistaken for a real cost.
constexpr int kUnreachable = -1;

// Cheapest cost from start to end over the game's current step costs (0 is
// impassable), by a textbook Dijkstra; kUnreachable when there is none.
int64_t Dijkstra(MinPath& game, HexCoor start, HexCoor end) {
  const int columns = game.columns;
  const int rows = game.rows;
  // Hexes are numbered row by row: on a map 10 columns wide, (4, 3) is 4 + 3 * 10 = 34. INT64_MAX
  // means not reached yet, and nothing is added to it because only hexes taken from the queue are
  // expanded.
  std::vector<int64_t> best(static_cast<std::size_t>(columns * rows), INT64_MAX);
  using Entry = std::pair<int64_t, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const int startIndex = start.column + start.row * columns;
  best[static_cast<std::size_t>(startIndex)] = 0;
  open.emplace(0, startIndex);
  while (!open.empty()) {
    const auto [cost, index] = open.top();
    open.pop();
    // A hex is queued again each time a cheaper way to it turns up, and the dearer entry stays
    // behind. Its cost no longer matches the table, so it is dropped here.
    if (cost != best[static_cast<std::size_t>(index)]) continue;
    const HexCoor hex(index % columns, index / columns);
    // Steps cost more than 0, so the first time the end leaves the queue its cost is final and the
    // search can stop.
    if (hex.column == end.column && hex.row == end.row) return cost;
    for (int d = 0; d < 6; ++d) {
      HexCoor next;
      if (!game.Neighbour(DirectionSet::FromIndex(d), hex.column, hex.row, next)) continue;
      const int step = game.StepCost(hex, next);
      if (step <= 0) continue;
      const int nextIndex = next.column + next.row * columns;
      if (cost + step < best[static_cast<std::size_t>(nextIndex)]) {
        best[static_cast<std::size_t>(nextIndex)] = cost + step;
        open.emplace(cost + step, nextIndex);
      }
    }
  }
  return kUnreachable;
}

// Adds up the steps between neighbouring nodes, so n hexes give n - 1 costs. An empty path or a
// single hex costs 0.
int64_t PathCost(MinPath& game, const List<HexCoor>& path) {
  int64_t cost = 0;
  for (const ListNode<HexCoor>* node = path.first; node && node->next; node = node->next) {
    cost += game.StepCost(node->value, node->next->value);
  }
  return cost;
}

// Both bounds can be drawn: 10 columns with margin 1 give 1 to 8. The margin must leave at least
// one column and one row.
HexCoor RandomHex(std::mt19937& random, int columns, int rows, int margin = 0) {
  std::uniform_int_distribution<int> column(margin, columns - 1 - margin);
  std::uniform_int_distribution<int> row(margin, rows - 1 - margin);
  return HexCoor(column(random), row(random));
}

// Every path mode the solver runs with a search kind, on random pairs of hexes.
// Answers how many of the searches found a path.
int ExpectSolverCostsEqualDijkstra(MinPath& game, std::mt19937& random, int pairs) {
  int solved = 0;
  for (int mode : {kPathTerrain, kPathOrderly, kPathOrderlyKind, kPathCanReach}) {
    for (int kind = 0; kind < kSearchKindCount; ++kind) {
      for (int i = 0; i < pairs; ++i) {
        const HexCoor start = RandomHex(random, game.columns, game.rows);
        const HexCoor end = RandomHex(random, game.columns, game.rows);
        List<HexCoor> path;
        int cost = 0;
        // The solver has to run before Dijkstra, which is told neither mode nor kind and reads the
        // step costs as this call leaves them in the game.
        const int steps = game.FindPath(start, end, path, cost, true, kind, mode, false, 0);
        const int64_t expected = Dijkstra(game, start, end);
        SCOPED_TRACE(testing::Message() << "mode " << mode << " kind " << kind << " from "
                                        << start.column << "," << start.row << " to "
                                        << end.column << "," << end.row);
        if (expected == kUnreachable) {
          EXPECT_EQ(steps, -1);
          continue;
        }
        // Recorded as a failure without ending the loop, so the remaining pairs are still
        // searched.
        if (steps < 0) {
          ADD_FAILURE() << "no path where Dijkstra found one";
          continue;
        }
        EXPECT_EQ(cost, expected);
        EXPECT_EQ(PathCost(game, path), expected);
        // FindPath answers steps, one fewer than the hexes in the path. A start equal to the end
        // is 0 steps and still counts as solved.
        EXPECT_EQ(steps, path.Count() - 1);
        ++solved;
      }
    }
  }
  return solved;
}

using MinPathBundledTest = ScenarioTest;

TEST_F(MinPathBundledTest, SolverCostsEqualDijkstraForEveryPathModeAndKind) {
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  std::mt19937 random(17);
  // The lower bound keeps the test from passing on unreachable pairs alone. Four modes with 6
  // pairs make 24 searches for each search kind.
  EXPECT_GT(ExpectSolverCostsEqualDijkstra(*game, random, 6), 120);
}

TEST_F(MinPathBundledTest, ALoadedBattleHoldsNoSolverPoolUntilItsFirstSearch) {
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  // Reading a battle must not create the solver; the searches below do, and it stays with the game
  // afterwards.
  EXPECT_EQ(game->Solver(), nullptr);
  std::mt19937 random(5);
  EXPECT_GT(ExpectSolverCostsEqualDijkstra(*game, random, 1), 0);
  EXPECT_NE(game->Solver(), nullptr);
}

TEST_F(MinPathBundledTest, SolverCostsEqualDijkstraOnRandomGround) {
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  std::mt19937 random(4242);
  std::uniform_int_distribution<int> terrain(0, 11);
  for (int round = 0; round < 3; ++round) {
    for (int c = 0; c < game->columns; ++c) {
      for (int r = 0; r < game->rows; ++r) game->Hex(c, r).terrain = terrain(random);
    }
    // The terrain was written straight into the hexes, so the game is told of the change before it
    // searches again.
    game->NoteBattleChanged();
    EXPECT_GT(ExpectSolverCostsEqualDijkstra(*game, random, 2), 10);
  }
}

// The player's and the computer's paths for real stacks of the side to move.
TEST_F(MinPathBundledTest, MoveAndComputerPathsAreTheCheapestUnderTheirRules) {
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  game->phase = 0;
  std::mt19937 random(99);
  int searched = 0;
  int found = 0;
  for (int c = 0; c < game->columns && searched < 24; ++c) {
    for (int r = 0; r < game->rows && searched < 24; ++r) {
      // Takes occupied hexes of the side to move, column by column, and stops after 24 stacks.
      if (game->UnitsAt(c, r).IsEmpty() || game->GetHexSide(c, r, false) != game->side) continue;
      std::vector<int32_t> top;
      game->SelectTopLeadersAndUnit(c, r, top);
      const HexCoor end = RandomHex(random, game->columns, game->rows);
      for (bool computer : {false, true}) {
        List<HexCoor> path;
        const int hexes =
            computer ? game->FindAiPath(HexCoor(c, r), end, top.data(), static_cast<int>(top.size()), path, true, 0)
                     : game->FindMovePath(HexCoor(c, r), end, top.data(), static_cast<int>(top.size()), path, true, 0);
        const int64_t expected = Dijkstra(*game, HexCoor(c, r), end);
        SCOPED_TRACE(testing::Message() << (computer ? "computer" : "player") << " from " << c
                                        << "," << r << " to " << end.column << "," << end.row);
        if (expected == kUnreachable) {
          EXPECT_EQ(hexes, -1);
        } else {
          ASSERT_GT(hexes, 0);
          // Unlike FindPath above, these two searches answer the number of hexes, start included,
          // so the result equals the path's count.
          EXPECT_EQ(hexes, path.Count());
          EXPECT_EQ(PathCost(*game, path), expected);
          ++found;
        }
      }
      ++searched;
    }
  }
  EXPECT_GE(searched, 10);
  // Each stack is searched twice, as player and as computer. With 24 stacks, more than 12 of the
  // 48 searches must find a path.
  EXPECT_GT(found, searched / 2);
}

TEST(HexBox, IncludeWidensAndAnEmptyBoxWritesFourTimesMinusOne) {
  HexBox box;
  std::ostringstream empty;
  box.Write(empty);
  EXPECT_EQ(empty.str(), "-1 -1 -1 -1");
  box.Include(5, 7);
  EXPECT_FALSE(box.IsEmpty());
  EXPECT_EQ(box.minColumn, 5);
  EXPECT_EQ(box.maxRow, 7);
  box.Include(2, 9);
  std::ostringstream written;
  box.Write(written);
  // Written as least column, greatest column, least row, greatest row: (5, 7) and (2, 9) give
  // columns 2 to 5 and rows 7 to 9.
  EXPECT_EQ(written.str(), "2 5 7 9");
  HexBox read;
  std::istringstream in(written.str());
  EXPECT_TRUE(read.Read(in));
  EXPECT_EQ(read.minColumn, 2);
  std::istringstream bad("1 2 x");
  EXPECT_FALSE(read.Read(bad));
  // A failed read leaves the box as it was: the text offered 2 as the greatest column, yet the 5
  // read before remains.
  EXPECT_EQ(read.maxColumn, 5);
  box.Clear();
  EXPECT_TRUE(box.IsEmpty());
}

}  // namespace
