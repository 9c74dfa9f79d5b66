// What a melee and a rout cost on the largest battlefield (400 x 300 hexes):
// the odds and the resolution of a melee between two stacks of six units,
// and a rout spreading along a line of 50 units shoulder to shoulder.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"

namespace {

// Both melee benchmarks get their game from MeleeBattle and their stacks from PrepareMelee; the
// rout benchmark takes the same game but changes the phase and lays out its own line. Resolution
// and rout set their units up afresh before each timed call, with the timer paused, while the odds
// are asked for repeatedly on one preparation.
constexpr int kStack = 6;
constexpr int kLine = 50;
constexpr int kColumn = kBenchColumns / 2;
constexpr int kRow = kBenchRows / 2;

// Callers take remainders by the size of this list, so the side must have at least one infantry
// unit.
std::vector<Item*> InfantryOf(Control& game, int side) {
  List<Item*> leaves;
  game.orderOfBattle.CollectUnits(leaves);
  std::vector<Item*> items;
  for (auto* node = leaves.first; node; node = node->next) {
    MapUnit unit(node->value);
    if (unit_kinds::IsInfantry(unit) && NationSide(unit.item->nation) == side) {
      items.push_back(node->value);
    }
  }
  return items;
}

void PutStack(Control& game, int side, int column, int row, DirectionSet facing) {
  const std::vector<Item*> items = InfantryOf(game, side);
  // Without clearing, the stack would grow by six units with each preparation.
  game.UnitsAt(column, row).Clear();
  for (int k = 0; k < kStack; ++k) {
    // Items are reused when the side has fewer than six: with four, the fifth and sixth units take
    // items 0 and 1.
    MapUnit unit(items[static_cast<size_t>(k) % items.size()]);
    unit.facing = facing;
    unit.flags &= ~UnitFlags::TravelFormation;
    game.UnitsAt(column, row).Append(unit);
  }
}

std::unique_ptr<Control> MeleeBattle() {
  std::unique_ptr<Control> game = LargeBattle();
  game->parameters->SetValue(IntParameter::MaxCounters, 100);
  game->parameters->SetValue(IntParameter::MaxStacking, 100000);
  game->side = 0;
  game->phase = 3;
  return game;
}

// Two stacks face each other; the attackers are committed.
void PrepareMelee(Control& game) {
  // The reset comes first, so that the attackers committed in an earlier pass do not carry over
  // into this one.
  game.ResetMelee();
  PutStack(game, 1, kColumn, kRow, DirectionSet(DirectionSet::Down));
  PutStack(game, 0, kColumn, kRow + 1, DirectionSet(DirectionSet::Up));
  game.SetDefendingHex(kColumn, kRow);
  // Positions in the stack count from 1, and the list must hold kStack of them, since only a
  // pointer and that count are passed.
  const std::vector<int32_t> all{1, 2, 3, 4, 5, 6};
  game.AddAttackers(kColumn, kRow + 1, all.data(), kStack);
}

void BM_MeleeOdds(benchmark::State& state) {
  std::unique_ptr<Control> game = MeleeBattle();
  PrepareMelee(*game);
  if (game->attackerActualStrength == 0) state.SkipWithError("no attackers committed");
  for (auto _ : state) {
    int code = 0;
    benchmark::DoNotOptimize(game->DescribeOdds(code));
  }
}
BENCHMARK(BM_MeleeOdds);

void BM_MeleeResolution(benchmark::State& state) {
  std::unique_ptr<Control> game = MeleeBattle();
  PrepareMelee(*game);
  // One untimed resolution checks the setup: a report that does not begin with the expected words
  // becomes the error text, and the loop is then skipped.
  const std::string first = game->ExecuteMelee().c_str();
  if (first.rfind("Loss of ", 0) != 0) state.SkipWithError(first.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    PrepareMelee(*game);
    state.ResumeTiming();
    benchmark::DoNotOptimize(game->ExecuteMelee());
  }
}
BENCHMARK(BM_MeleeResolution);

void BM_RoutSpreadingAlongALine(benchmark::State& state) {
  std::unique_ptr<Control> game = MeleeBattle();
  game->phase = 0;
  const std::vector<Item*> items = InfantryOf(*game, 0);
  auto place = [&] {
    for (int k = 0; k < kLine; ++k) {
      // The line is centred on kColumn: with 400 columns it runs from 175 to 224.
      auto& stack = game->UnitsAt(kColumn - kLine / 2 + k, kRow);
      stack.Clear();
      MapUnit unit(items[static_cast<size_t>(k) % items.size()]);
      // Plain assignment replaces whatever flags the new unit started with.
      unit.flags = UnitFlags::Enfiladed | UnitFlags::Disordered;
      unit.fatigue = 900;
      stack.Append(unit);
    }
    // Only the leftmost unit gets this mark, so the rout has a single starting point at one end.
    // It must follow the loop, which rebuilds every stack.
    game->UnitsAt(kColumn - kLine / 2, kRow).first->value.flags |= UnitFlags::MoraleCheckMark;
  };
  for (auto _ : state) {
    state.PauseTiming();
    place();
    // A new list for each pass keeps reported hexes from piling up; it is created off the clock
    // but destroyed on it.
    List<HexCoor> changed;
    state.ResumeTiming();
    benchmark::DoNotOptimize(game->RoutStep(changed));
  }
}
BENCHMARK(BM_RoutSpreadingAlongALine);

}  // namespace
