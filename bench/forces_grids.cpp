// What the largest battlefield (400 x 300 hexes) costs the Forces layer:
// building the game object, sizing every grid for a new map, clearing them
// for a new scenario, a map-wide scan for an item's unit, and moving a stack
// back and forth between two hexes.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"

namespace {

constexpr int kColumns = kBenchColumns;
constexpr int kRows = kBenchRows;

void BuildGameObject(benchmark::State& state) {
  _GameHomeDirectory = VMK_HOME_DIR;
  for (auto _ : state) benchmark::DoNotOptimize(Control::Create());
}
BENCHMARK(BuildGameObject)->Unit(benchmark::kMillisecond);

void AllocateLargeGrids(benchmark::State& state) {
  std::unique_ptr<Control> game = LargeBattle();
  for (auto _ : state) game->AllocateGrids();
}
BENCHMARK(AllocateLargeGrids)->Unit(benchmark::kMillisecond);

void ResetLargeBattle(benchmark::State& state) {
  std::unique_ptr<Control> game = LargeBattle();
  for (auto _ : state) game->Reset();
}
BENCHMARK(ResetLargeBattle)->Unit(benchmark::kMillisecond);

// The worst case of the item scan: the unit stands in the last hex.
void FindItemInLastHex(benchmark::State& state) {
  std::unique_ptr<Control> game = LargeBattle();
  List<Item*> leaves;
  game->orderOfBattle.CollectUnits(leaves);
  Item* item = leaves.Get(0)->value;
  game->PlaceUnitOnHex(MapUnit(item), kColumns - 1, kRows - 1);
  HexCoor hex;
  for (auto _ : state) benchmark::DoNotOptimize(game->FindItemHex(item, hex, false));
}
BENCHMARK(FindItemInLastHex)->Unit(benchmark::kMicrosecond);

void TransferStackBackAndForth(benchmark::State& state) {
  std::unique_ptr<Control> game = LargeBattle();
  List<Item*> leaves;
  game->orderOfBattle.CollectUnits(leaves);
  for (int i = 1; i <= 6; ++i) game->PlaceUnitOnHex(MapUnit(leaves.Get(i)->value), 5, 5);
  UnitSelection selection;
  for (auto _ : state) {
    selection.column = 5;
    selection.row = 5;
    selection.positions = {1, 2, 3, 4, 5, 6};
    game->TransferUnits(selection, 5, 6);
    selection.row = 6;
    selection.positions = {1, 2, 3, 4, 5, 6};
    benchmark::DoNotOptimize(game->TransferUnits(selection, 5, 5));
  }
}
BENCHMARK(TransferStackBackAndForth)->Unit(benchmark::kMicrosecond);

}  // namespace
