// What starting a phase costs. First the movement phase of the largest
// battlefield (400 x 300 hexes) with 400 units a side, isolation on: every
// step of the phase start over the whole map, as the window runs it after
// each advance (and, for comparison, with isolation off); the battle
// settles after the first start, so the figure is that of a quiet turn.
// Then one whole headless turn of the bundled battle (both sides' orders,
// reaction fire, every phase start) in each phase scheme.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../tests/src/Scenario/HeadlessBattle.h"
#include "BenchGame.h"
#include "Units/Changes/UnitKinds.h"

namespace {

constexpr int kBlock = 20;  // 20 x 20 = 400 hexes a side, one unit each
constexpr int kFirstColumn = kBenchColumns / 2 - kBlock / 2;
constexpr uint32_t kIsolationRules = 1u << 8;

// Every leaf item of the side in turn (combat units, leaders, wagons), one
// on each hex of its block; some disordered, some short of ammunition.
void PlaceSide(Control& game, int side, int firstRow) {
  List<Item*> leaves;
  game.orderOfBattle.CollectUnits(leaves);
  std::vector<Item*> items;
  for (auto* node = leaves.first; node; node = node->next) {
    if (NationSide(node->value->nation) == side) items.push_back(node->value);
  }
  size_t next = 0;
  for (int c = kFirstColumn; c < kFirstColumn + kBlock; ++c) {
    for (int r = firstRow; r < firstRow + kBlock; ++r) {
      MapUnit unit(items[next % items.size()]);
      if (next % 5 == 0) unit.flags |= UnitFlags::Disordered;
      if (next % 7 == 0) unit.flags |= UnitFlags::LowOnAmmunition;
      ++next;
      game.UnitsAt(c, r).Append(unit);
    }
  }
}

void StartMovementPhaseOnTheLargestMap(benchmark::State& state) {
  std::unique_ptr<Control> game = LargeBattle();
  PlaceSide(*game, 0, kBenchRows / 2 - kBlock - 2);
  PlaceSide(*game, 1, kBenchRows / 2 + 2);
  if (state.range(0)) game->optionalRules |= kIsolationRules;
  game->phase = MovementPhase;
  game->side = game->parameters->Value(IntParameter::FirstSide);
  game->BuildFireTables();
  size_t reportLength = 0;
  for (auto _ : state) {
    List<HexCoor> changed, trail;
    List<Placement> placements;
    List<int32_t> released, withdrawn;
    reportLength += game->StartPhase(changed, trail, placements, released, withdrawn).Length();
  }
  benchmark::DoNotOptimize(reportLength);
  state.SetLabel(state.range(0) ? "isolation on" : "isolation off");
}
BENCHMARK(StartMovementPhaseOnTheLargestMap)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// From the start of turn 2 (the first turn both sides play) to that of turn 3.
void WholeHeadlessTurnOfTheBundledBattle(benchmark::State& state) {
  const uint32_t scheme = state.range(0) ? Forces::kRulePhaseNames : Forces::kRuleMarkMelee;
  const std::string scenario = HeadlessBattle::BundledScenarioText();
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessBattle battle(scheme, 1634);
    battle.checking = false;
    battle.Start(scenario);
    battle.PlayUntilTurn(2);
    state.ResumeTiming();
    battle.PlayUntilTurn(3);
    benchmark::DoNotOptimize(battle.transcript.size());
  }
  state.SetLabel(state.range(0) ? "four phases" : "movement and melee");
}
BENCHMARK(WholeHeadlessTurnOfTheBundledBattle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
