// The path layer's kept ground prices: after each kind of battle change, a
// step priced from the kept tables costs what it costs priced from scratch,
// and a path searched through them is the path searched without them.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Base/HexGeometry.h"
#include "Base/Map/Terrain.h"
#include "Units/MinPath/MinPath.h"
#include "src/Units/ScenarioTestSupport.h"

namespace {

// The search kinds whose prices read different parts of the ground.
constexpr int kKinds[] = {kSearchColumn, kSearchLine, kSearchCavalry, kSearchArtillery,
                          kSearchSupply, kSearchBoats};

// The ground price of every step of the map for the kind, under the crossing
// rule a move applies (a lone unit crosses by road into an empty hex only).
std::vector<int> PriceEveryStep(MinPath& game, int kind) {
  // Sets the kind's search fields without searching.
  List<HexCoor> path;
  int cost = 0;
  game.FindPath(HexCoor(0, 0), HexCoor(0, 0), path, cost, true, kind, kPathTerrain, false, 0);
  std::vector<int> prices;
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      for (int d = 0; d < 6; ++d) {
        HexCoor next;
        if (game.Neighbour(DirectionSet::FromIndex(d), c, r, next)) {
          prices.push_back(game.TerrainStepCost(HexCoor(c, r), next, game.search));
        }
      }
    }
  }
  return prices;
}

int SearchCost(MinPath& game, int kind, HexCoor start, HexCoor end) {
  List<HexCoor> path;
  int cost = 0;
  const int steps = game.FindPath(start, end, path, cost, true, kind, kPathTerrain, false, 0);
  return steps < 0 ? -1 : cost;
}

struct BattleChange {
  const char* name;
  std::function<void(TestGameObject&)> make;
};

// A hex of the map whose terrain is plain ground, away from the edges.
HexCoor OpenHexNear(const TestGameObject& game, HexCoor around) {
  for (int radius = 0; radius < game.columns; ++radius) {
    for (int c = around.column - radius; c <= around.column + radius; ++c) {
      for (int r = around.row - radius; r <= around.row + radius; ++r) {
        if (c < 1 || r < 1 || c >= game.columns - 1 || r >= game.rows - 1) continue;
        if (game.Hex(c, r).terrain == TerrainClear && game.UnitsAt(c, r).IsEmpty()) return HexCoor(c, r);
      }
    }
  }
  return HexCoor(1, 1);
}

using StepCostTablesTest = ScenarioTest;

TEST_F(StepCostTablesTest, EveryKindOfBattleChangeRenewsTheKeptPrices) {
  const std::vector<BattleChange> changes = {
      {"terrain edited and told", [](TestGameObject& game) {
         const HexCoor hex = OpenHexNear(game, HexCoor(game.columns / 2, game.rows / 2));
         game.Hex(hex.column, hex.row).terrain = TerrainForest;
         game.NoteBattleChanged();
       }},
      {"a bridge arrives in a network message", [](TestGameObject& game) {
         // A water hex bridged on every side, as the peer's hex state carries it.
         const HexCoor hex = OpenHexNear(game, HexCoor(game.columns / 3, game.rows / 3));
         game.Hex(hex.column, hex.row).terrain = TerrainWater;
         game.NoteBattleChanged();
         PriceEveryStep(game, kSearchColumn);
         std::unique_ptr<TestGameObject> peer = Read(Written(game));
         ASSERT_TRUE(peer);
         peer->Hex(hex.column, hex.row).terrain = TerrainWater;
         peer->bridges.At(hex.column, hex.row) = BridgeRecord{DirectionSet(DirectionSet::AllSides), 100};
         std::stringstream message;
         peer->WriteHexState(message, hex.column, hex.row);
         ASSERT_TRUE(game.ReadHexState(message, hex.column, hex.row, false));
       }},
      {"breastworks placed by the editor", [](TestGameObject& game) {
         const HexCoor hex = OpenHexNear(game, HexCoor(game.columns / 2, game.rows / 3));
         game.SetBreastworks(hex.column, hex.row, DirectionSet(DirectionSet::AllSides));
       }},
      {"the scenario shifted by the editor", [](TestGameObject& game) { game.ShiftContents(1, 1, -1, -1); }},
      {"the ground freezes", [](TestGameObject& game) { game.season = kFrozenSeason; }},
      {"the weather turns", [](TestGameObject& game) {
         for (int weather = 1; weather < 8; ++weather) {
           if (game.parameters->WeatherMoveCost(weather) != game.parameters->WeatherMoveCost(game.weather)) {
             game.weather = weather;
             return;
           }
         }
       }},
      {"a unit stands beyond a road crossing", [](TestGameObject& game) {
         // Crossings by road are open to a lone unit only into an empty hex
         // (or one of the enemy it attacks).
         for (int c = 0; c < game.columns; ++c) {
           for (int r = 0; r < game.rows; ++r) {
             if (!game.UnitsAt(c, r).IsEmpty()) continue;
             for (int d = 0; d < 6; ++d) {
               HexCoor next;
               if (!game.Neighbour(DirectionSet::FromIndex(d), c, r, next) ||
                   !game.IsRoadBetween(next.column, next.row, c, r)) {
                 continue;
               }
               for (int fc = 0; fc < game.columns; ++fc) {
                 for (int fr = 0; fr < game.rows; ++fr) {
                   // An enemy beyond would be attacked and so let through.
                   if (game.GetHexSide(fc, fr, false) != game.side) continue;
                   std::vector<int32_t> positions = {1};
                   game.TransferUnits(fc, fr, c, r, positions.data(), 1);
                   return;
                 }
               }
             }
           }
         }
       }},
  };
  std::unique_ptr<TestGameObject> pristine = Read(Bundled());
  ASSERT_TRUE(pristine);
  const std::string battle = Written(*pristine);
  for (const BattleChange& change : changes) {
    SCOPED_TRACE(change.name);
    std::unique_ptr<TestGameObject> game = Read(battle);
    ASSERT_TRUE(game);
    game->phase = 0;
    std::vector<std::vector<int>> before;
    for (int kind : kKinds) before.push_back(PriceEveryStep(*game, kind));
    change.make(*game);
    bool anyPriceChanged = false;
    for (std::size_t k = 0; k < std::size(kKinds); ++k) {
      const std::vector<int> kept = PriceEveryStep(*game, kKinds[k]);
      game->DropStepCostTables();
      const std::vector<int> fresh = PriceEveryStep(*game, kKinds[k]);
      EXPECT_EQ(kept, fresh) << "kind " << kKinds[k];
      anyPriceChanged = anyPriceChanged || fresh != before[k];
    }
    EXPECT_TRUE(anyPriceChanged) << "the change should have moved some price";
    // Searches across the map through the kept prices and from scratch.
    const HexCoor corners[][2] = {{HexCoor(1, 1), HexCoor(game->columns - 2, game->rows - 2)},
                                  {HexCoor(game->columns - 2, 1), HexCoor(1, game->rows - 2)}};
    for (const auto& trip : corners) {
      for (int kind : kKinds) {
        const int kept = SearchCost(*game, kind, trip[0], trip[1]);
        game->DropStepCostTables();
        EXPECT_EQ(kept, SearchCost(*game, kind, trip[0], trip[1])) << "kind " << kind;
      }
    }
  }
}

}  // namespace
