// What a path search costs on a large battlefield (250 x 150 hexes), corner to
// corner over mixed terrain: with a fresh pool as before every search of the
// game, and with pool, neighbour lists and (optionally) cached paths kept.

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdint>
#include <queue>
#include <vector>

#include "BenchRatio.h"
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

  float EnterCost(unsigned state) const { return enterCost[state]; }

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

// The floor: a plain A* with a binary heap of (total, state) pairs over the
// same field, stale entries skipped, its arrays kept between searches.
float PlainAStar(const HexField& field, unsigned start, unsigned end) {
  static std::vector<float> best(kColumns * kRows, FLT_MAX);
  static std::vector<unsigned> touched;
  for (unsigned state : touched) best[state] = FLT_MAX;
  touched.clear();
  const HexCoor goal = HexField::Hex(end);
  const auto estimate = [&](unsigned state) {
    const HexCoor hex = HexField::Hex(state);
    return static_cast<float>(HexDistance(hex.column, hex.row, goal.column, goal.row));
  };
  using Entry = std::pair<float, unsigned>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  best[start] = 0;
  touched.push_back(start);
  open.emplace(estimate(start), start);
  while (!open.empty()) {
    const auto [total, state] = open.top();
    open.pop();
    const float cost = best[state];
    if (total != cost + estimate(state)) continue;
    if (state == end) return cost;
    const HexCoor hex = HexField::Hex(state);
    for (int d = 0; d < 6; ++d) {
      HexCoor next;
      if (!NeighbourHex(DirectionSet::FromIndex(d), hex.column, hex.row, next, kColumns, kRows)) continue;
      const unsigned n = HexField::State(next.column, next.row);
      const float step = field.EnterCost(n);
      if (step == FLT_MAX || best[n] <= cost + step) continue;
      if (best[n] == FLT_MAX) touched.push_back(n);
      best[n] = cost + step;
      open.emplace(best[n] + estimate(n), n);
    }
  }
  return -1;
}

// The solver as the game runs it (reset before each search, no path cache)
// and the floor in turn, each timed on this thread's clock so that both see
// the same load; the ratio of their medians is the solver's own overhead.
void SolverAgainstPlain(benchmark::State& state) {
  HexField field;
  micropather::MicroPather solver(field, kColumns * kRows, 6, false);
  solver.SetRememberNeighbours(false);
  const unsigned start = HexField::State(0, 0);
  const unsigned end = HexField::State(kColumns - 1, kRows - 1);
  std::vector<unsigned> path;
  std::vector<double> solved;
  std::vector<double> plain;
  float solverCost = 0;
  float plainCost = 0;
  for (auto _ : state) {
    const double begin = ThreadMilliseconds();
    solver.Reset();
    solverCost = 0;
    solver.Solve(start, end, path, solverCost, 0);
    const double middle = ThreadMilliseconds();
    plainCost = PlainAStar(field, start, end);
    plain.push_back(ThreadMilliseconds() - middle);
    solved.push_back(middle - begin);
  }
  state.counters["solver_ms"] = Median(solved);
  state.counters["floor_ms"] = Median(plain);
  state.counters["ratio"] = Median(solved) / Median(plain);
  state.counters["same_cost"] = solverCost == plainCost ? 1 : 0;
}
BENCHMARK(SolverAgainstPlain)->Unit(benchmark::kMillisecond)->Iterations(21);

BENCHMARK(FreshPoolNoCache)->Unit(benchmark::kMillisecond);
BENCHMARK(FreshPoolWithCache)->Unit(benchmark::kMillisecond);
BENCHMARK(KeptPoolNoCache)->Unit(benchmark::kMillisecond);
BENCHMARK(KeptPoolWithCache)->Unit(benchmark::kMicrosecond);

}  // namespace
