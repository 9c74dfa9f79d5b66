// Full game path searches on a generated 400 x 300 battle with real terrain
// (woods, rivers, roads, hills), against a plain binary-heap A* over the same
// step costs in the same run: near, across the map, with no path, between
// neighbours.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <queue>
#include <random>
#include <vector>

#include "BenchGame.h"
#include "BenchRatio.h"
#include "Base/HexGeometry.h"
#include "Base/Map/Terrain.h"
#include "Units/Changes/UnitKinds.h"

namespace {

// A clear hex walled in by blocked ground: every search for it prices the
// whole map to learn that there is no way in.
const HexCoor kPocket(300, 200);

// Woods in patches, a river every 80 columns with a ford road, a road every
// 50 rows, hills in bands; the generator is seeded so every run is the same.
void GenerateTerrain(Control& game) {
  std::mt19937 random(2026);
  std::uniform_int_distribution<int> draw(0, 99);
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      MapHex& hex = game.Hex(c, r);
      const int roll = draw(random);
      hex.terrain = roll < 20 ? TerrainForest : roll < 25 ? TerrainMarsh : TerrainClear;
      hex.elevationLevel = ((c / 30) + (r / 40)) % 3;
      if (c % 80 == 40) hex.terrain = TerrainWater;
      if (HexDistance(c, r, kPocket.column, kPocket.row) == 1) hex.terrain = TerrainBlocked;
      if (c == kPocket.column && r == kPocket.row) hex.terrain = TerrainClear;
      if (r % 50 == 25) {
        for (DirectionSet d : {DirectionSet(DirectionSet::DownRight), DirectionSet(DirectionSet::UpRight)}) {
          hex.SetHexsideFeature(d, FeatureRoad);
        }
        if (c % 80 == 40) hex.terrain = TerrainClear;
      }
    }
  }
}

// Units of each side in a 20 x 20 block, one to a hex, in travel formation:
// side 0 west of the middle facing east, side 1 east of it facing west.
constexpr int kBlock = 20;
const HexCoor kWestBlock(150, 100);
const HexCoor kEastBlock(230, 100);

void PlaceArmies(Control& game) {
  List<Item*> leaves;
  game.orderOfBattle.CollectUnits(leaves);
  std::vector<Item*> bySide[2];
  for (auto* node = leaves.first; node; node = node->next) {
    MapUnit unit(node->value);
    const int side = NationSide(unit.item->nation);
    if (unit_kinds::IsCombat(unit) && unit_kinds::IsInfantry(unit) && (side == 0 || side == 1)) {
      bySide[side].push_back(node->value);
    }
  }
  for (int side = 0; side < 2; ++side) {
    if (bySide[side].empty()) continue;
    const HexCoor corner = side == 0 ? kWestBlock : kEastBlock;
    for (int i = 0; i < kBlock * kBlock; ++i) {
      MapUnit unit(bySide[side][static_cast<std::size_t>(i) % bySide[side].size()]);
      unit.flags |= UnitFlags::TravelFormation;
      unit.facing = DirectionSet(side == 0 ? DirectionSet::DownRight : DirectionSet::UpLeft);
      const int column = corner.column + i % kBlock;
      const int row = corner.row + i / kBlock;
      game.Hex(column, row).terrain = TerrainClear;
      game.UnitsAt(column, row).Append(unit);
    }
  }
}

Control& Battle() {
  static std::unique_ptr<Control> game = [] {
    std::unique_ptr<Control> made = LargeBattle();
    GenerateTerrain(*made);
    PlaceArmies(*made);
    made->side = 0;
    made->phase = 0;
    return made;
  }();
  return *game;
}

// The plain search the solver is measured against: A* with a binary heap of
// (total, state) pairs, stale entries skipped, over step costs priced
// beforehand (six to a hex, 0 where no step is taken). This is the floor:
// the least a search of the same graph can cost.
int64_t plainPriced = 0;

struct PricedSteps {
  int columns = 0;
  int rows = 0;
  int factor = 1;
  std::vector<int32_t> costs;
};

// The game's step costs of every step under the search fields in force.
PricedSteps PriceSteps(Control& game) {
  PricedSteps priced;
  priced.columns = game.columns;
  priced.rows = game.rows;
  priced.factor = game.CostFactor();
  priced.costs.assign(static_cast<std::size_t>(game.columns) * static_cast<std::size_t>(game.rows) * 6, 0);
  for (int r = 0; r < game.rows; ++r) {
    for (int c = 0; c < game.columns; ++c) {
      for (int d = 0; d < 6; ++d) {
        HexCoor next;
        if (!game.Neighbour(DirectionSet::FromIndex(d), c, r, next)) continue;
        priced.costs[static_cast<std::size_t>(c + r * game.columns) * 6 + static_cast<std::size_t>(d)] =
            game.StepCost(HexCoor(c, r), next);
      }
    }
  }
  return priced;
}

int64_t PlainAStar(const PricedSteps& priced, HexCoor start, HexCoor end) {
  plainPriced = 0;
  static std::vector<int64_t> best;
  static std::vector<uint32_t> stamp;
  static uint32_t search = 0;
  const int columns = priced.columns;
  const std::size_t states = static_cast<std::size_t>(columns) * static_cast<std::size_t>(priced.rows);
  if (best.size() != states) {
    best.assign(states, 0);
    stamp.assign(states, 0);
  }
  ++search;
  const auto estimate = [&](int c, int r) {
    return int64_t{HexDistance(c, r, end.column, end.row)} * priced.factor;
  };
  using Entry = std::pair<int64_t, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const int first = start.column + start.row * columns;
  best[static_cast<std::size_t>(first)] = 0;
  stamp[static_cast<std::size_t>(first)] = search;
  open.emplace(estimate(start.column, start.row), first);
  while (!open.empty()) {
    const auto [total, index] = open.top();
    open.pop();
    const HexCoor hex(index % columns, index / columns);
    const int64_t cost = best[static_cast<std::size_t>(index)];
    if (total != cost + estimate(hex.column, hex.row)) continue;
    if (index == end.column + end.row * columns) return cost;
    for (int d = 0; d < 6; ++d) {
      HexCoor next;
      if (!NeighbourHex(DirectionSet::FromIndex(d), hex.column, hex.row, next, columns, priced.rows)) {
        continue;
      }
      const int step = priced.costs[static_cast<std::size_t>(index) * 6 + static_cast<std::size_t>(d)];
      ++plainPriced;
      if (step <= 0) continue;
      const std::size_t n = static_cast<std::size_t>(next.column + next.row * columns);
      if (stamp[n] == search && best[n] <= cost + step) continue;
      stamp[n] = search;
      best[n] = cost + step;
      open.emplace(best[n] + estimate(next.column, next.row), static_cast<int>(n));
    }
  }
  return -1;
}

struct Trip {
  HexCoor start;
  HexCoor end;
};

Trip TripOf(int which) {
  switch (which) {
    case 0: return {HexCoor(100, 100), HexCoor(101, 100)};  // neighbours
    case 1: return {HexCoor(100, 100), HexCoor(115, 110)};  // near
    case 2: return {HexCoor(2, 2), HexCoor(397, 297)};      // across the map
    case 3: return {HexCoor(2, 2), kPocket};                // no path
    default: return {HexCoor(2, 2), HexCoor(40, 150)};      // into the river
  }
}

const char* TripName(int which) {
  static const char* names[] = {"neighbours", "near", "across", "no_path", "into_water"};
  return names[which];
}

void SolverSearch(benchmark::State& state) {
  Control& game = Battle();
  const Trip trip = TripOf(static_cast<int>(state.range(0)));
  const int kind = static_cast<int>(state.range(1));
  int steps = 0;
  int cost = 0;
  for (auto _ : state) {
    List<HexCoor> path;
    cost = 0;
    steps = game.FindPath(trip.start, trip.end, path, cost, true, kind, kPathTerrain, false,
                          MinPath::kSearchBudgetMs);
    benchmark::DoNotOptimize(steps);
  }
  state.SetLabel(TripName(static_cast<int>(state.range(0))));
  state.counters["steps"] = steps;
  state.counters["cost"] = cost;
  state.counters["nodes"] = game.Solver()->Pool().NodesInUse();
}

void PlainSearch(benchmark::State& state) {
  Control& game = Battle();
  const Trip trip = TripOf(static_cast<int>(state.range(0)));
  // The same fields as the solver's search.
  List<HexCoor> path;
  int unused = 0;
  game.FindPath(trip.start, trip.start, path, unused, true, static_cast<int>(state.range(1)),
                kPathTerrain, false, 0);
  game.search.end = trip.end;
  const PricedSteps priced = PriceSteps(game);
  int64_t cost = 0;
  for (auto _ : state) {
    cost = PlainAStar(priced, trip.start, trip.end);
    benchmark::DoNotOptimize(cost);
  }
  state.SetLabel(TripName(static_cast<int>(state.range(0))));
  state.counters["cost"] = static_cast<double>(cost);
  state.counters["priced"] = static_cast<double>(plainPriced);
}

void Trips(benchmark::internal::Benchmark* bench) {
  for (int trip = 0; trip < 5; ++trip) {
    for (int kind : {kSearchColumn, kSearchLine}) bench->Args({trip, kind});
  }
  bench->Unit(benchmark::kMicrosecond);
}

BENCHMARK(SolverSearch)->Apply(Trips);
BENCHMARK(PlainSearch)->Apply(Trips);

// The game's own search (step costs as the game prices them, its kept
// prices warm as they are between battle changes) against the floor, the
// plain search over the same costs priced beforehand. Counters: each one's
// median, their ratio and the searches the 250 ms budget would have cut off.
// The solver runs without a budget here, so that a slow moment cannot cut it short.
void SolverAgainstPlain(benchmark::State& state) {
  Control& game = Battle();
  const Trip trip = TripOf(static_cast<int>(state.range(0)));
  const int kind = static_cast<int>(state.range(1));
  List<HexCoor> path;
  int unused = 0;
  game.FindPath(trip.start, trip.start, path, unused, true, kind, kPathTerrain, false, 0);
  game.search.end = trip.end;
  const PricedSteps priced = PriceSteps(game);
  std::vector<double> solver;
  std::vector<double> plain;
  int overBudget = 0;
  // The first search prices the steps it meets; later ones find them kept.
  game.DropStepCostTables();
  for (auto _ : state) {
    int cost = 0;
    const double start = ThreadMilliseconds();
    benchmark::DoNotOptimize(
        game.FindPath(trip.start, trip.end, path, cost, true, kind, kPathTerrain, false, 0));
    const double solved = ThreadMilliseconds();
    benchmark::DoNotOptimize(PlainAStar(priced, trip.start, trip.end));
    plain.push_back(ThreadMilliseconds() - solved);
    solver.push_back(solved - start);
    overBudget += solved - start >= MinPath::kSearchBudgetMs ? 1 : 0;
  }
  state.SetLabel(TripName(static_cast<int>(state.range(0))));
  state.counters["solver_ms"] = Median(solver);
  state.counters["floor_ms"] = Median(plain);
  state.counters["ratio"] = Median(solver) / Median(plain);
  state.counters["over_budget"] = overBudget;
  state.counters["first_ms"] = solver.empty() ? 0 : solver.front();
}
BENCHMARK(SolverAgainstPlain)
    ->Args({2, kSearchColumn})
    ->Args({2, kSearchLine})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

// A person's move path for the corner unit of the western block: the game's
// own rules (stacking, zones of control, disorder) price every step.
const HexCoor kMover = kWestBlock;
const int32_t kTop[] = {1};

HexCoor MoveEnd(int which) {
  switch (which) {
    case 0: return HexCoor(kMover.column - 1, kMover.row);
    case 1: return HexCoor(kMover.column - 15, kMover.row - 10);
    case 2: return HexCoor(397, 297);
    case 3: return kPocket;
    default: return HexCoor(40, 150);
  }
}

void SolverMovePath(benchmark::State& state) {
  Control& game = Battle();
  const HexCoor end = MoveEnd(static_cast<int>(state.range(0)));
  int hexes = 0;
  for (auto _ : state) {
    List<HexCoor> path;
    hexes = game.FindMovePath(kMover, end, kTop, 1, path, true, MinPath::kSearchBudgetMs);
    benchmark::DoNotOptimize(hexes);
  }
  state.SetLabel(TripName(static_cast<int>(state.range(0))));
  state.counters["hexes"] = hexes;
  state.counters["factor"] = game.CostFactor();
}

void PlainMovePath(benchmark::State& state) {
  Control& game = Battle();
  const HexCoor end = MoveEnd(static_cast<int>(state.range(0)));
  List<HexCoor> path;
  game.FindMovePath(kMover, end, kTop, 1, path, true, 1);
  const PricedSteps priced = PriceSteps(game);
  int64_t cost = 0;
  for (auto _ : state) {
    cost = PlainAStar(priced, kMover, end);
    benchmark::DoNotOptimize(cost);
  }
  state.SetLabel(TripName(static_cast<int>(state.range(0))));
  state.counters["cost"] = static_cast<double>(cost);
}

BENCHMARK(SolverMovePath)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainMovePath)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void ReachableArea(benchmark::State& state) {
  Control& game = Battle();
  const MapUnit unit = game.UnitsAt(kMover.column, kMover.row).first->value;
  std::vector<ReachableHex> reached;
  for (auto _ : state) {
    game.FindReachableHexes(kMover.column, kMover.row, unit, reached);
    benchmark::DoNotOptimize(reached.data());
  }
  state.counters["hexes"] = static_cast<double>(reached.size());
}
BENCHMARK(ReachableArea)->Unit(benchmark::kMicrosecond);

void SolverMemory(benchmark::State& state) {
  Control& game = Battle();
  for (auto _ : state) {
    List<HexCoor> path;
    int cost = 0;
    benchmark::DoNotOptimize(game.FindPath(TripOf(2).start, TripOf(2).end, path, cost, true,
                                           kSearchColumn, kPathTerrain, false, 0));
  }
  const auto& pool = game.Solver()->Pool();
  const double nodes = static_cast<double>(pool.BlockCount()) * game.columns * game.rows;
  state.counters["MB"] = (nodes * sizeof(micropather::SearchNode) +
                          static_cast<double>(game.columns) * game.rows * 6 * sizeof(micropather::NodeCost) +
                          static_cast<double>(game.columns) * game.rows * 4 * 16 +
                          pool.BucketCount() * sizeof(void*)) / 1e6;
  state.counters["states"] = game.columns * game.rows;
}
BENCHMARK(SolverMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

