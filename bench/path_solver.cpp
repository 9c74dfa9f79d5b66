// What a path search costs on a large battlefield (250 x 150 hexes), corner to
// corner over mixed terrain: with a fresh pool as before every search of the
// game, and with pool, neighbour lists and (optionally) cached paths kept.

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdint>
#include <vector>

#include "Base/HexGeometry.h"
#include "Units/MicroPather/MicroPather.h"

namespace {

constexpr int kColumns = 250;
constexpr int kRows = 150;

// Hexes cost 1 to 4 to enter, about one in twenty cannot be entered; the
// pattern comes from a fixed generator so every run searches the same map.
class HexField : public micropather::Graph {
 public:
  HexField() : enterCost(kColumns * kRows) {
    uint32_t seed = 12345;
    for (float& cost : enterCost) {
      seed = seed * 1103515245u + 12345u;
      uint32_t draw = (seed >> 16) % 20;
      cost = draw == 0 ? FLT_MAX : static_cast<float>(1 + draw % 4);
    }
    enterCost[0] = enterCost[State(kColumns - 1, kRows - 1)] = 1;
  }

  static unsigned State(int column, int row) { return static_cast<unsigned>(column + row * kColumns); }
  static HexCoor Hex(unsigned state) {
    return HexCoor(static_cast<int>(state % kColumns), static_cast<int>(state / kColumns));
  }

  float EstimateCost(unsigned from, unsigned to) override {
    HexCoor a = Hex(from);
    HexCoor b = Hex(to);
    return static_cast<float>(HexDistance(a.column, a.row, b.column, b.row));
  }

  void NeighbourCosts(unsigned state, micropather::StateCostVector& neighbours) override {
    HexCoor hex = Hex(state);
    for (int direction = 0; direction < 6; ++direction) {
      HexCoor next;
      if (!NeighbourHex(DirectionSet::FromIndex(direction), hex.column, hex.row, next, kColumns, kRows)) {
        continue;
      }
      neighbours.push_back({State(next.column, next.row), enterCost[State(next.column, next.row)]});
    }
  }

  void DescribeState(unsigned /*state*/) override {}

 private:
  std::vector<float> enterCost;
};

void CornerToCorner(benchmark::State& state, bool useCache, bool resetEachSearch) {
  HexField field;
  micropather::MicroPather solver(field, kColumns * kRows, 6, useCache);
  const unsigned start = HexField::State(0, 0);
  const unsigned end = HexField::State(kColumns - 1, kRows - 1);
  std::vector<unsigned> path;
  float cost = 0;
  int result = -1;
  for (auto _ : state) {
    if (resetEachSearch) solver.Reset();
    cost = 0;
    result = solver.Solve(start, end, path, cost, 0);
    benchmark::DoNotOptimize(path.data());
  }
  state.counters["result"] = result;
  state.counters["steps"] = static_cast<double>(path.size());
  state.counters["cost"] = cost;
  state.counters["nodes"] = solver.Pool().NodesInUse();
}

void FreshPoolNoCache(benchmark::State& state) { CornerToCorner(state, false, true); }
void FreshPoolWithCache(benchmark::State& state) { CornerToCorner(state, true, true); }
void KeptPoolNoCache(benchmark::State& state) { CornerToCorner(state, false, false); }
void KeptPoolWithCache(benchmark::State& state) { CornerToCorner(state, true, false); }

BENCHMARK(FreshPoolNoCache)->Unit(benchmark::kMillisecond);
BENCHMARK(FreshPoolWithCache)->Unit(benchmark::kMillisecond);
BENCHMARK(KeptPoolNoCache)->Unit(benchmark::kMillisecond);
BENCHMARK(KeptPoolWithCache)->Unit(benchmark::kMicrosecond);

}  // namespace
