// The planner's first pass for a side of a generated large battle: two
// blocks of 40 x 30 hexes, one combat unit to a hex, on a 400 x 300 map,
// with a leader in every tenth hex and twelve objectives of each side
// between them, within reach of the leaders of both.
// It runs once per movement phase on the window's thread: aim well under
// 100 ms.

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchGame.h"
#include "Base/Map/Terrain.h"

namespace {

void PlaceBlock(Control& game, int side, HexCoor corner) {
  List<Item*> leaves;
  game.orderOfBattle.CollectUnits(leaves);
  std::vector<Item*> units;
  std::vector<Item*> leaders;
  for (auto* node = leaves.first; node; node = node->next) {
    if (NationSide(node->value->nation) != side) continue;
    if (node->value->Kind() == kUnitKind) units.push_back(node->value);
    if (node->value->Kind() == kLeaderKind) leaders.push_back(node->value);
  }
  constexpr int kWidth = 40;
  constexpr int kHeight = 30;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const HexCoor hex(corner.column + i % kWidth, corner.row + i / kWidth);
    game.UnitsAt(hex.column, hex.row).Append(MapUnit(units[static_cast<std::size_t>(i) % units.size()]));
    if (i % 10 == 0 && !leaders.empty()) {
      game.UnitsAt(hex.column, hex.row)
          .Append(MapUnit(leaders[static_cast<std::size_t>(i / 10) % leaders.size()]));
    }
  }
}

void PutObjectives(Control& game, int side, int row) {
  int nation = -1;
  for (auto* node = game.orderOfBattle.items.first; node; node = node->next) {
    if (NationSide(node->value->nation) == side) nation = node->value->nation;
  }
  for (int i = 0; i < 12; ++i) {
    Objective& objective = game.objectives.At(150 + 10 * i, row);
    objective.owner = nation;
    objective.type = 0;
  }
}

void BM_PrimeOrders(benchmark::State& state) {
  std::unique_ptr<Control> game = LargeBattle();
  for (int c = 0; c < game->columns; ++c) {
    for (int r = 0; r < game->rows; ++r) game->Hex(c, r).terrain = TerrainClear;
  }
  PlaceBlock(*game, 0, HexCoor(180, 100));
  PlaceBlock(*game, 1, HexCoor(180, 140));
  PutObjectives(*game, 0, 134);
  PutObjectives(*game, 1, 135);
  for (int nation = 0; nation < kMaxNations; ++nation) {
    game->aiPosture[static_cast<std::size_t>(nation)] = kAttack;
  }
  game->side = 0;
  game->SetAutomatic(0, false);
  for (auto _ : state) {
    game->PrimeOrders();
    benchmark::DoNotOptimize(game->planningQueue.first);
  }
  state.counters["candidates"] = game->candidates.Count();
  state.counters["orders"] = game->planningQueue.Count();
  state.counters["path_searches"] = game->reachSearches;
}
BENCHMARK(BM_PrimeOrders)->Unit(benchmark::kMillisecond);

}  // namespace
