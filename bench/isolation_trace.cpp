// What the isolation step costs on the largest battlefield (400 x 300
// hexes) with 400 units a side: the trace from the map edges and a side's
// supply sources, then the marks of every unit of the side. One army stands
// ringed by the enemy, so the report lists units and the marks change.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchGame.h"
#include "Units/Changes/UnitKinds.h"

namespace {

constexpr int kUnitsPerSide = 400;

std::vector<Item*> CombatItemsOf(Control& game, int side) {
  List<Item*> leaves;
  game.orderOfBattle.CollectUnits(leaves);
  std::vector<Item*> items;
  for (auto* node = leaves.first; node; node = node->next) {
    MapUnit unit(node->value);
    if (unit_kinds::IsCombat(unit) && NationSide(unit.item->nation) == side) {
      items.push_back(node->value);
    }
  }
  return items;
}

void Put(Control& game, Item* item, int column, int row, DirectionSet facing) {
  MapUnit unit(item);
  unit.facing = facing;
  unit.flags &= ~UnitFlags::TravelFormation;
  game.UnitsAt(column, row).Append(unit);
}

// Side 0 in a block of 20 x 20 hexes two apart; side 1 in a ring around
// the block's lower part and spread over the rest of the map.
std::unique_ptr<Control> IsolationBattle() {
  std::unique_ptr<Control> game = LargeBattle();
  const std::vector<Item*> own = CombatItemsOf(*game, 0);
  const std::vector<Item*> enemy = CombatItemsOf(*game, 1);
  for (int k = 0; k < kUnitsPerSide; ++k) {
    Put(*game, own[static_cast<size_t>(k) % own.size()], 100 + 2 * (k % 20), 100 + 2 * (k / 20),
        DirectionSet(DirectionSet::Down));
  }
  int placed = 0;
  for (int column = 98; column <= 140 && placed < kUnitsPerSide; ++column) {
    for (int row : {118, 142}) {
      Put(*game, enemy[static_cast<size_t>(placed++) % enemy.size()], column, row,
          DirectionSet(DirectionSet::Up));
    }
  }
  for (int row = 119; row < 142 && placed < kUnitsPerSide; ++row) {
    for (int column : {98, 140}) {
      Put(*game, enemy[static_cast<size_t>(placed++) % enemy.size()], column, row,
          DirectionSet(DirectionSet::Up));
    }
  }
  for (int k = 0; placed < kUnitsPerSide; ++k, ++placed) {
    Put(*game, enemy[static_cast<size_t>(placed) % enemy.size()], 250 + 2 * (k % 50),
        20 + 5 * (k / 50), DirectionSet(DirectionSet::Up));
  }
  return game;
}

void BM_IsolationReport(benchmark::State& state) {
  std::unique_ptr<Control> game = IsolationBattle();
  {
    List<HexCoor> changed;
    CharString first = game->IsolationReport("", 0, changed);
    state.counters["changed"] = changed.Count();
  }
  for (auto _ : state) {
    List<HexCoor> changed;
    CharString report = game->IsolationReport("", 0, changed);
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_IsolationReport)->Unit(benchmark::kMillisecond);

}  // namespace
