// What weighing a fire costs on the largest battlefield (400 x 300 hexes):
// FinalFireValue for every pair of a firing unit and an enemy unit within
// its range, with 400 units a side in two facing blocks of 20 x 20 hexes.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchGame.h"
#include "Units/Changes/UnitKinds.h"

namespace {

constexpr int kBlock = 20;
constexpr int kFirstColumn = kBenchColumns / 2 - kBlock / 2;
constexpr int kSide0FirstRow = kBenchRows / 2 - kBlock - 1;  // two hexes between the blocks
constexpr int kSide1FirstRow = kBenchRows / 2 + 1;

struct FirePair {
  HexCoor from, to;
  const MapUnit* firer;
  const MapUnit* target;
  int range;
};

// One combat unit on every hex of the side's block, its items used in turn.
void PlaceBlock(Control& game, int side, int firstRow, DirectionSet facing) {
  List<Item*> leaves;
  game.orderOfBattle.CollectUnits(leaves);
  std::vector<Item*> items;
  for (auto* node = leaves.first; node; node = node->next) {
    MapUnit unit(node->value);
    if (unit_kinds::IsCombat(unit) && NationSide(unit.item->nation) == side) items.push_back(node->value);
  }
  size_t next = 0;
  for (int c = kFirstColumn; c < kFirstColumn + kBlock; ++c) {
    for (int r = firstRow; r < firstRow + kBlock; ++r) {
      MapUnit unit(items[next++ % items.size()]);
      unit.flags &= ~UnitFlags::TravelFormation;
      unit.facing = facing;
      game.UnitsAt(c, r).Append(unit);
    }
  }
}

std::vector<FirePair> PairsInRange(Control& game) {
  std::vector<FirePair> pairs;
  for (int c = kFirstColumn; c < kFirstColumn + kBlock; ++c) {
    for (int r = kSide0FirstRow; r < kSide0FirstRow + kBlock; ++r) {
      const MapUnit& firer = game.UnitsAt(c, r).first->value;
      const int reach = game.MaxRangeHexes(game.CurrentLoad(firer));
      for (int tc = kFirstColumn; tc < kFirstColumn + kBlock; ++tc) {
        for (int tr = kSide1FirstRow; tr < kSide1FirstRow + kBlock; ++tr) {
          const int range = HexDistance(c, r, tc, tr);
          if (range > reach) continue;
          pairs.push_back({HexCoor(c, r), HexCoor(tc, tr), &firer, &game.UnitsAt(tc, tr).first->value, range});
        }
      }
    }
  }
  return pairs;
}

void FinalFireValueOverAllPairs(benchmark::State& state) {
  std::unique_ptr<Control> game = LargeBattle();
  game->side = 0;
  game->phase = 2;
  game->BuildFireTables();
  PlaceBlock(*game, 0, kSide0FirstRow, DirectionSet(DirectionSet::Down));
  PlaceBlock(*game, 1, kSide1FirstRow, DirectionSet(DirectionSet::Up));
  const std::vector<FirePair> pairs = PairsInRange(*game);
  int64_t total = 0;
  for (auto _ : state) {
    for (const FirePair& pair : pairs) {
      game->reportHeader = "";
      total += game->FinalFireValue(*pair.firer, *pair.target, pair.range, pair.from.column, pair.from.row,
                                    pair.to.column, pair.to.row, 0);
    }
  }
  benchmark::DoNotOptimize(total);
  state.counters["pairs"] = static_cast<double>(pairs.size());
  state.counters["per_call"] = benchmark::Counter(
      static_cast<double>(pairs.size()) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(FinalFireValueOverAllPairs)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
