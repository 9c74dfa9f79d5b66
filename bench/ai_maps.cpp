// The computer opponent's survey at every hand-over and phase start, on a
// generated 400 x 300 battle and on the bundled battle: the threat and
// distance maps of the enemy (RebuildAIMaps) and the areas of every order of
// the side to move (RecomputeAreas). Both run on the window's thread; the
// aim is well under 50 ms each.

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchGame.h"
#include "Base/Map/Terrain.h"
#include "Units/Forces/BattleFile.h"

namespace {

// Woods on one hex in five and marsh on one in twenty, scattered by a fixed
// pattern; a river every 80 columns with a ford every 50 rows.
void GenerateTerrain(Control& game) {
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      const int pattern = (c * 37 + r * 91 + (c * r) % 17) % 20;
      int terrain = pattern < 4 ? TerrainForest : pattern == 4 ? TerrainMarsh : TerrainClear;
      if (c % 80 == 40 && r % 50 != 25) terrain = TerrainWater;
      game.Hex(c, r).terrain = terrain;
    }
  }
}

// Each side's leaves, cycled one to a hex over a block of `width` x `height`
// hexes, leaders among them as the tree has them.
void PlaceSide(Control& game, int side, HexCoor corner, int width, int height) {
  List<Item*> leaves;
  game.orderOfBattle.CollectUnits(leaves);
  std::vector<Item*> items;
  for (auto* node = leaves.first; node; node = node->next) {
    if (NationSide(node->value->nation) == side) items.push_back(node->value);
  }
  for (int i = 0; i < width * height; ++i) {
    const int column = corner.column + i % width;
    const int row = corner.row + i / width;
    game.Hex(column, row).terrain = TerrainClear;
    game.UnitsAt(column, row).Append(MapUnit(items[static_cast<std::size_t>(i) % items.size()]));
  }
}

// An order for every organisation of the side, as the planner gives them.
void OrderEveryOrganisation(Control& game, int side) {
  List<Item*> organisations;
  game.orderOfBattle.CollectOrganisations(organisations);
  for (auto* node = organisations.first; node; node = node->next) {
    if (NationSide(node->value->nation) != side) continue;
    game.orderLists.AppendOrder(side, AIOrder(node->value, kAttack, HexCoor(240, 150), HexBox(),
                                              MapUnit(), HexCoor(), 0, 0));
  }
}

Control& Battle() {
  static std::unique_ptr<Control> game = [] {
    std::unique_ptr<Control> made = LargeBattle();
    GenerateTerrain(*made);
    PlaceSide(*made, 0, HexCoor(120, 60), 40, 30);
    PlaceSide(*made, 1, HexCoor(240, 60), 40, 30);
    OrderEveryOrganisation(*made, 0);
    made->side = 0;
    made->phase = MovementPhase;
    return made;
  }();
  return *game;
}

Control& BundledBattle() {
  static std::unique_ptr<Control> game = [] {
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    CharString error;
    std::unique_ptr<Control> made = LoadBattle<Control>(
        std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", true, nullptr, error);
    OrderEveryOrganisation(*made, made->side);
    return made;
  }();
  return *game;
}

void BM_RebuildAIMapsBundled(benchmark::State& state) {
  Control& game = BundledBattle();
  for (auto _ : state) {
    game.RebuildAIMaps();
    benchmark::DoNotOptimize(game.GetInfantryDistance(0, 0));
  }
  state.counters["hexes"] = game.columns * game.rows;
}
BENCHMARK(BM_RebuildAIMapsBundled)->Unit(benchmark::kMillisecond);

void BM_RecomputeAreasBundled(benchmark::State& state) {
  Control& game = BundledBattle();
  for (auto _ : state) {
    game.RecomputeAreas(game.side);
    benchmark::DoNotOptimize(game.orderLists.Orders(game.side).first);
  }
  state.counters["orders"] = game.orderLists.Orders(game.side).Count();
}
BENCHMARK(BM_RecomputeAreasBundled)->Unit(benchmark::kMillisecond);

void BM_RebuildAIMaps(benchmark::State& state) {
  Control& game = Battle();
  for (auto _ : state) {
    game.RebuildAIMaps();
    benchmark::DoNotOptimize(game.GetInfantryDistance(0, 0));
  }
  int reached = 0;
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) reached += game.GetInfantryDistance(c, r) != kNoDistance;
  }
  state.counters["infantry_hexes_reached"] = reached;
  state.counters["far_corner_steps"] = game.GetEnemyDistance(0, 0);
}
BENCHMARK(BM_RebuildAIMaps)->Unit(benchmark::kMillisecond);

void BM_RecomputeAreas(benchmark::State& state) {
  Control& game = Battle();
  for (auto _ : state) {
    game.RecomputeAreas(0);
    benchmark::DoNotOptimize(game.orderLists.Orders(0).first);
  }
  state.counters["orders"] = game.orderLists.Orders(0).Count();
}
BENCHMARK(BM_RecomputeAreas)->Unit(benchmark::kMillisecond);

}  // namespace
