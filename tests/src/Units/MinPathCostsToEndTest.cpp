// The costs from many starts to one end, priced by one backward expansion,
// and the walk that tells whether an end can be reached at all, hex by hex
// against the forward search of each start: on the bundled battle
// as it stands, on broken ground with water and blocked hexes (starts with no
// way), and in the siege title, where each start's side and wall level set
// its search fields.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Base/HexGeometry.h"
#include "Base/Map/Terrain.h"
#include "Units/Forces/BattleFile.h"
#include "Units/MinPath/MinPath.h"
#include "src/Units/MicroPatherTestSupport.h"
#include "src/Units/ScenarioTestSupport.h"

namespace {

struct Pricing {
  int kind;
  int mode;
};

// Each start's forward search against the batch, the end itself, a hex off
// the map and a repeated start among them.
void ExpectCostsOfForwardSearches(MinPath& game, HexCoor end, std::vector<HexCoor> starts,
                                  const Pricing& pricing) {
  starts.push_back(end);
  starts.push_back(HexCoor(-1, 3));
  starts.push_back(starts.front());
  std::vector<int> costs;
  game.CostsToEnd(end, starts, pricing.kind, pricing.mode, false, 0, costs);
  ASSERT_EQ(costs.size(), starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i) {
    List<HexCoor> path;
    int cost = 0;
    const int steps =
        game.FindPath(starts[i], end, path, cost, true, pricing.kind, pricing.mode, false, 0);
    SCOPED_TRACE(testing::Message() << "kind " << pricing.kind << " mode " << pricing.mode << " from "
                                    << starts[i].column << "," << starts[i].row << " to "
                                    << end.column << "," << end.row);
    EXPECT_EQ(costs[i], steps >= 0 ? cost : -1);
  }
}

// The walk towards the end answers as the reach search, from every start.
void ExpectReachOfForwardSearches(MinPath& game, HexCoor end, const std::vector<HexCoor>& starts) {
  for (const HexCoor start : starts) {
    EXPECT_EQ(game.CanReachAtAll(start, end), game.CanReach(start, end, 0))
        << "from " << start.column << "," << start.row << " to " << end.column << "," << end.row;
  }
}

std::vector<HexCoor> RandomStarts(std::mt19937& random, const MinPath& game, int count) {
  std::uniform_int_distribution<int> column(0, game.columns - 1);
  std::uniform_int_distribution<int> row(0, game.rows - 1);
  std::vector<HexCoor> starts;
  for (int i = 0; i < count; ++i) starts.emplace_back(column(random), row(random));
  return starts;
}

// Every hex within the distance of the centre.
std::vector<HexCoor> HexesAround(const MinPath& game, HexCoor centre, int distance) {
  std::vector<HexCoor> hexes;
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      if (HexDistance(c, r, centre.column, centre.row) <= distance) hexes.emplace_back(c, r);
    }
  }
  return hexes;
}

// The planner's kinds in the terrain mode, the reach test's, and a mode
// whose steps read the search's ends (searched start by start).
const Pricing kPricings[] = {
    {kSearchColumn, kPathTerrain},        {kSearchColumnOfMarch, kPathTerrain},
    {kSearchShip, kPathTerrain},          {kSearchCavalry, kPathTerrain},
    {kSearchLeaders, kPathCanReach},      {kSearchBoats, kPathCanReach},
    {kSearchColumn, kPathOrderly},
};

using MinPathCostsToEndTest = ScenarioTest;

TEST_F(MinPathCostsToEndTest, EqualTheForwardSearchesOnTheBundledBattleAndOnBrokenGround) {
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  std::mt19937 random(27);
  const std::function<void(MinPath&)> grounds[] = {
      [](MinPath&) {},
      [&random](MinPath& battle) {
        std::uniform_int_distribution<int> terrain(0, 11);
        for (int c = 0; c < battle.columns; ++c) {
          for (int r = 0; r < battle.rows; ++r) battle.Hex(c, r).terrain = terrain(random);
        }
        battle.NoteBattleChanged();
      },
  };
  // As the computer's pass searches: costs kept from one search to the next
  // while the battle stands.
  game->SetResetBeforeSearch(false);
  for (const auto& ground : grounds) {
    ground(*game);
    game->DropKeptStepCosts();
    for (const Pricing& pricing : kPricings) {
      for (const HexCoor end : RandomStarts(random, *game, 3)) {
        ExpectCostsOfForwardSearches(*game, end, RandomStarts(random, *game, 40), pricing);
      }
      // Starts gathered in one place, as a force's troops stand, away from the end.
      const HexCoor end = RandomStarts(random, *game, 1).front();
      const HexCoor troops = RandomStarts(random, *game, 1).front();
      ExpectCostsOfForwardSearches(*game, end, HexesAround(*game, troops, 2), pricing);
    }
    for (const HexCoor end : RandomStarts(random, *game, 3)) {
      ExpectReachOfForwardSearches(*game, end, RandomStarts(random, *game, 40));
    }
  }
}

TEST_F(MinPathCostsToEndTest, EqualTheForwardSearchesFromInsideAndOutsideAFort) {
  ASSERT_TRUE(InstallTitle(TitleIndexOf("scv")));
  CharString error;
  std::unique_ptr<TestGameObject> game = LoadBattle<TestGameObject>(
      std::string(VMK_HOME_DIR) + "/Scenarios/CorvenneWalls.scn", true, nullptr, error);
  ASSERT_TRUE(game) << error.c_str();
  std::mt19937 random(7);
  // The fort's walls, gates and towers and the ground around them.
  const std::vector<HexCoor> fortAndAround = HexesAround(*game, HexCoor(6, 5), 4);
  for (const Pricing& pricing : {kPricings[0], kPricings[4]}) {
    // The keep, a gate and open ground outside.
    for (const HexCoor end : {HexCoor(6, 5), HexCoor(6, 4), RandomStarts(random, *game, 1).front()}) {
      ExpectCostsOfForwardSearches(*game, end, fortAndAround, pricing);
    }
  }
  ExpectReachOfForwardSearches(*game, HexCoor(6, 5), fortAndAround);
  ExpectReachOfForwardSearches(*game, HexCoor(6, 2), fortAndAround);
}

TEST_F(MinPathCostsToEndTest, StartsNotReachedWithinTheBudgetHaveNoCost) {
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  for (int c = 0; c < game->columns; ++c) {
    for (int r = 0; r < game->rows; ++r) game->Hex(c, r).terrain = TerrainClear;
  }
  pathtest::TickingClock ticking;
  ScopedClock pinned(ticking);
  const HexCoor end(0, 0);
  const HexCoor far(game->columns - 1, game->rows - 1);
  std::vector<int> costs;
  game->CostsToEnd(end, {end, far}, kSearchColumn, kPathTerrain, false, 2, costs);
  EXPECT_EQ(costs, (std::vector<int>{0, -1}));
  game->CostsToEnd(HexCoor(game->columns, 0), {end}, kSearchColumn, kPathTerrain, false, 0, costs);
  EXPECT_EQ(costs, std::vector<int>{-1}) << "an end off the map";
}

}  // namespace
