// What pricing steps costs: every step out of every hex of the bundled
// battle's map, in all six directions, for a column of foot, a lone unit
// that may take the roads, a line with its facing, and one unit's step as
// the move checks ask it; and the same over the largest battlefield.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "addons/Startup.h"

namespace {

std::unique_ptr<Control> BundledBattle() {
  _GameHomeDirectory = VMK_HOME_DIR;
  InstallTitle(TitleIndexOf(kGameProgramCode));
  CharString error;
  return LoadBattle<Control>(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", true,
                             nullptr, error);
}

// Calls `step` for every hex and direction of the map; the counters say how
// many steps were priced and how many could be taken.
template <typename Step>
void PriceEveryStep(benchmark::State& state, Control& game, Step step) {
  int64_t steps = 0;
  int64_t open = 0;
  for (auto _ : state) {
    for (int c = 0; c < game.columns; ++c) {
      for (int r = 0; r < game.rows; ++r) {
        for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
          const int cost = step(c, r, d);
          benchmark::DoNotOptimize(cost);
          ++steps;
          if (cost != 0) ++open;
        }
      }
    }
  }
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps),
                                               benchmark::Counter::kIsRate);
  state.counters["hexes"] = game.columns * game.rows;
  state.counters["open share"] = steps ? static_cast<double>(open) / steps : 0;
}

void ColumnStepsOverTheMap(benchmark::State& state) {
  std::unique_ptr<Control> game = BundledBattle();
  if (!game) return state.SkipWithError("the bundled battle did not load");
  PriceEveryStep(state, *game, [&](int c, int r, DirectionSet d) {
    return game->ColumnCost(c, r, d, 2, 50);
  });
}
BENCHMARK(ColumnStepsOverTheMap)->Unit(benchmark::kMillisecond);

void LoneUnitRoadStepsOverTheMap(benchmark::State& state) {
  std::unique_ptr<Control> game = BundledBattle();
  if (!game) return state.SkipWithError("the bundled battle did not load");
  PriceEveryStep(state, *game, [&](int c, int r, DirectionSet d) {
    return game->ArtilleryCostMarch(c, r, d, 1, 150, false, true);
  });
}
BENCHMARK(LoneUnitRoadStepsOverTheMap)->Unit(benchmark::kMillisecond);

void LineStepsOverTheMap(benchmark::State& state) {
  std::unique_ptr<Control> game = BundledBattle();
  if (!game) return state.SkipWithError("the bundled battle did not load");
  PriceEveryStep(state, *game, [&](int c, int r, DirectionSet d) {
    return game->LineCost(c, r, DirectionSet(DirectionSet::Up), d, 1, 50);
  });
}
BENCHMARK(LineStepsOverTheMap)->Unit(benchmark::kMillisecond);

// One unit's step as the move checks price it, boats check included: the
// first foot unit of the battle, in whatever formation it stands.
void UnitStepsOverTheMap(benchmark::State& state) {
  std::unique_ptr<Control> game = BundledBattle();
  if (!game) return state.SkipWithError("the bundled battle did not load");
  const MapUnit* unit = nullptr;
  for (const auto& stack : game->units) {
    for (const auto* node = stack.first; node && !unit; node = node->next) {
      const Item* item = node->value.item;
      if (item && item->Kind() == kUnitKind && item->UnitClass() == kInfantry) unit = &node->value;
    }
    if (unit) break;
  }
  if (!unit) return state.SkipWithError("the bundled battle has no foot");
  const int load = Count::UnitBridgeLoad(*unit);
  PriceEveryStep(state, *game, [&](int c, int r, DirectionSet d) {
    return game->UnitStepCost(*unit, c, r, d, 1, true, load);
  });
}
BENCHMARK(UnitStepsOverTheMap)->Unit(benchmark::kMillisecond);

// The largest battlefield, all Clear, to see how pricing scales with size.
void ColumnStepsOverTheLargestMap(benchmark::State& state) {
  std::unique_ptr<Control> game = BundledBattle();
  if (!game) return state.SkipWithError("the bundled battle did not load");
  game->Init(400, 300);
  game->AllocateGrids();
  PriceEveryStep(state, *game, [&](int c, int r, DirectionSet d) {
    return game->ColumnCost(c, r, d, 2, 50);
  });
}
BENCHMARK(ColumnStepsOverTheLargestMap)->Unit(benchmark::kMillisecond);

}  // namespace
