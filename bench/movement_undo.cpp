// What movement undo costs on the largest battlefield (400 x 300 hexes): a
// one-hex move of a stack recorded and undone, and the check that nothing
// else was booked meanwhile, which reads the loss, ladder and state grids
// of the whole map.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"

namespace {

constexpr int kColumns = kBenchColumns;
constexpr int kRows = kBenchRows;

// A stack of every unit of the bundled order of battle in the middle of the map.
std::unique_ptr<Control> StackedBattle() {
  std::unique_ptr<Control> game = LargeBattle();
  game->AllocateTrailGrid();
  List<Item*> leaves;
  game->orderOfBattle.CollectUnits(leaves);
  for (auto* node = leaves.first; node; node = node->next) {
    game->PlaceUnitOnHex(MapUnit(node->value), kColumns / 2, kRows / 2);
  }
  return game;
}

UnitSelection WholeStack(const Control& game, int column, int row) {
  UnitSelection selection(column, row, {});
  for (int i = 1; i <= game.UnitsAt(column, row).Count(); ++i) selection.positions.push_back(i);
  return selection;
}

void MoveRecordedAndUndone(benchmark::State& state) {
  std::unique_ptr<Control> game = StackedBattle();
  const int c = kColumns / 2;
  const int r = kRows / 2;
  for (auto _ : state) {
    UnitSelection selection = WholeStack(*game, c, r);
    game->MarkTrailStep(c, r, c, r - 1);
    game->MoveSelectedUnits(selection, c, r - 1);
    game->UndoLastMovement();
    game->ClearUndo();
  }
  state.counters["units"] = game->UnitsAt(c, r).Count();
}
BENCHMARK(MoveRecordedAndUndone)->Unit(benchmark::kMillisecond);

void CheckNothingElseBooked(benchmark::State& state) {
  std::unique_ptr<Control> game = StackedBattle();
  game->SaveHexState(kColumns / 2, kRows / 2);
  for (auto _ : state) benchmark::DoNotOptimize(game->CanUndoLastMovement());
}
BENCHMARK(CheckNothingElseBooked)->Unit(benchmark::kMillisecond);

}  // namespace
