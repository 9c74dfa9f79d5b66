// What sight costs: one line of sight over open ground at 10, 40 and 80
// hexes (the longest a day allows), and a full spotting rebuild for two
// armies of 400 occupied hexes each, 12 hexes apart among scattered woods,
// by day and at dusk.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "Units/Parameters/ParameterData.h"

namespace {

std::unique_ptr<Control> OpenBattle() {
  std::unique_ptr<Control> game = LargeBattle();
  game->parameters->Reset(NationCount());
  game->hour = 12;
  game->minute = 0;
  return game;
}

Item* FirstNamed(Control& game, const char* name) {
  List<Item*> found;
  game.orderOfBattle.FindItemsByName(name, found);
  return found.IsEmpty() ? nullptr : found.first->value;
}

// A general line (no spine, no column) of the given length, nothing in the way.
void LineOfSightOverOpenGround(benchmark::State& state) {
  std::unique_ptr<Control> game = OpenBattle();
  const int distance = static_cast<int>(state.range(0));
  const int fromColumn = 50;
  const int fromRow = 150;
  const int toColumn = fromColumn + distance;
  const int toRow = fromRow - distance / 4;
  if (HexDistance(fromColumn, fromRow, toColumn, toRow) != distance) {
    return state.SkipWithError("the target is not at the distance");
  }
  bool seen = false;
  for (auto _ : state) {
    seen = game->LineOfSight(fromColumn, fromRow, toColumn, toRow, true);
    benchmark::DoNotOptimize(seen);
  }
  if (!seen) state.SkipWithError("the line was blocked");
}
BENCHMARK(LineOfSightOverOpenGround)->Arg(10)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

// Two 20 x 20 blocks of occupied hexes facing each other, one wood in
// seven hexes around and between them.
void SpottingRebuild(benchmark::State& state) {
  std::unique_ptr<Control> game = OpenBattle();
  if (state.range(0) == 1) game->hour = game->parameters->Value(IntParameter::DuskHour) - 1;
  Item* own = FirstNamed(*game, "Reyes's Musketeers");
  Item* enemy = FirstNamed(*game, "Vasse's Musketeers");
  if (!own || !enemy) return state.SkipWithError("the bundled units are missing");
  constexpr int kBlock = 20;
  constexpr int kFirstColumn = 100;
  constexpr int kFirstRow = 100;
  constexpr int kGap = 12;
  for (int c = kFirstColumn - 10; c < kFirstColumn + 2 * kBlock + kGap + 10; ++c) {
    for (int r = kFirstRow - 10; r < kFirstRow + kBlock + 10; ++r) {
      if ((c * 31 + r * 17) % 7 == 0) game->Hex(c, r).terrain = TerrainForest;
    }
  }
  for (int i = 0; i < kBlock; ++i) {
    for (int j = 0; j < kBlock; ++j) {
      game->UnitsAt(kFirstColumn + i, kFirstRow + j).Append(MapUnit(own));
      game->UnitsAt(kFirstColumn + kBlock + kGap + i, kFirstRow + j).Append(MapUnit(enemy));
    }
  }
  game->side = 0;
  for (auto _ : state) {
    game->RebuildSpotting();
    benchmark::ClobberMemory();
  }
  int spotted = 0;
  for (int32_t value : game->spotting[0]) spotted += value == 1 ? 1 : 0;
  state.counters["visibility"] = game->MaxVisibility();
  state.counters["spotted by side 0"] = spotted;
}
BENCHMARK(SpottingRebuild)->ArgName("dusk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
