// The computer opponent's fire, melee and movement steps, call by call, over whole
// phases of a generated large battle: two blocks of 40 x 30 hexes, one
// combat unit to a hex, face each other along a front of 40 hexes on a 400 x 300 map.
// Each call runs on the window's thread from its timer: no call should come
// near 100 ms. The counters give the calls of a pass and the mean and
// longest call; the time is that of the whole pass (steps and execution).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchGame.h"
#include "Base/Map/Terrain.h"

namespace {

using Clock = std::chrono::steady_clock;

void PlaceSide(Control& game, int side, HexCoor corner, int width, int height,
               uint32_t facing) {
  List<Item*> leaves;
  game.orderOfBattle.CollectUnits(leaves);
  std::vector<Item*> items;
  for (auto* node = leaves.first; node; node = node->next) {
    if (NationSide(node->value->nation) == side && node->value->Kind() == kUnitKind)
      items.push_back(node->value);
  }
  for (int i = 0; i < width * height; ++i) {
    MapUnit unit(items[static_cast<std::size_t>(i) % items.size()]);
    unit.flags &= ~UnitFlags::TravelFormation;
    unit.facing = DirectionSet(facing);
    game.UnitsAt(corner.column + i % width, corner.row + i / width).Append(unit);
  }
}

// The side's leaders in a row behind its block, so that its orders have
// leaders to march behind.
void PlaceLeaders(Control& game, int side, HexCoor start) {
  List<Item*> leaves;
  game.orderOfBattle.CollectUnits(leaves);
  int placed = 0;
  for (auto* node = leaves.first; node; node = node->next) {
    if (NationSide(node->value->nation) != side || node->value->Kind() != kLeaderKind) continue;
    game.UnitsAt(start.column + placed % 40, start.row + placed / 40).Append(MapUnit(node->value));
    ++placed;
  }
}

std::unique_ptr<Control> FacingBlocks(int phase, int gap = 0) {
  std::unique_ptr<Control> game = LargeBattle();
  for (int c = 0; c < game->columns; ++c) {
    for (int r = 0; r < game->rows; ++r) game->Hex(c, r).terrain = TerrainClear;
  }
  game->hour = 12;
  game->turn = 3;
  game->BuildFireTables();
  game->artilleryAmmo.fill(100000);
  PlaceSide(*game, 0, HexCoor(180, 100 - gap), 40, 30, DirectionSet::Down);
  if (gap > 0) PlaceLeaders(*game, 0, HexCoor(180, 100 - gap));
  PlaceSide(*game, 1, HexCoor(180, 130), 40, 30, DirectionSet::Up);
  game->side = 0;
  game->phase = phase;
  List<Item*> organisations;
  game->orderOfBattle.CollectOrganisations(organisations);
  for (auto* node = organisations.first; node; node = node->next) {
    if (NationSide(node->value->nation) != 0) continue;
    game->orderLists.AppendOrder(0, AIOrder(node->value, kAttack, HexCoor(200, 145), HexBox(),
                                            MapUnit(), HexCoor(), 0, 0));
  }
  game->RecomputeAreas(0);
  game->RebuildAIMaps();
  game->FinishPhaseStart(CharString());
  return game;
}

struct CallTimes {
  int calls = 0;
  double total = 0;
  double longest = 0;
  void Add(Clock::duration spent) {
    const double ms = std::chrono::duration<double, std::milli>(spent).count();
    ++calls;
    total += ms;
    longest = std::max(longest, ms);
  }
};

void Report(benchmark::State& state, const CallTimes& times) {
  state.counters["calls"] = times.calls;
  state.counters["mean_call_ms"] = times.calls ? times.total / times.calls : 0;
  state.counters["longest_call_ms"] = times.longest;
}

// Runs the fire steps of one whole phase, timing each call on its own.
void FireStepPhase(benchmark::State& state, int phase) {
  CallTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Control> game = FacingBlocks(phase);
    times = CallTimes();
    state.ResumeTiming();
    for (;;) {
      CharString report, result, extra;
      HexCoor from, at;
      int position = 0;
      const Clock::time_point start = Clock::now();
      game->FireStep(report, from, at, position, false);
      times.Add(Clock::now() - start);
      if (report.Length() == 0) break;
      game->ExecuteFire(result, from, at, extra);
    }
  }
  Report(state, times);
}

void BM_FireStepOffensivePhase(benchmark::State& state) {
  FireStepPhase(state, OffensiveFirePhase);
}
BENCHMARK(BM_FireStepOffensivePhase)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FireStepDefensivePhase(benchmark::State& state) {
  FireStepPhase(state, DefensiveFirePhase);
}
BENCHMARK(BM_FireStepDefensivePhase)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MeleeStepPhase(benchmark::State& state) {
  CallTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Control> game = FacingBlocks(MeleePhase);
    times = CallTimes();
    state.ResumeTiming();
    for (;;) {
      CharString report, result;
      HexCoor target;
      const Clock::time_point start = Clock::now();
      game->MeleeStep(report, target);
      times.Add(Clock::now() - start);
      if (report.Length() == 0) break;
      game->ExecuteMelee(result, target);
    }
  }
  Report(state, times);
}
BENCHMARK(BM_MeleeStepPhase)->Unit(benchmark::kMillisecond)->Iterations(2);

// The movement pass: every organisation of side 0, 40 hexes off, marches
// on the enemy behind its leaders. Bounded to 3000 calls so a run stays short; the counters add the
// movers' path searches, those that found nothing and those that ran out of time.
void BM_MoveAIPhase(benchmark::State& state) {
  constexpr int kCallBound = 3000;
  constexpr int kGap = 40;  // the blocks start this far apart: columns, then lines
  CallTimes times;
  long searches = 0;
  long notFound = 0;
  long ranOut = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Control> game = FacingBlocks(MovementPhase, kGap);
    times = CallTimes();
    state.ResumeTiming();
    for (int call = 0; call < kCallBound; ++call) {
      List<HexCoor> changed;
      const Clock::time_point start = Clock::now();
      const CharString report = game->MoveAI(changed);
      times.Add(Clock::now() - start);
      if (report.Length() == 0) break;
    }
    searches = game->pathSearches;
    notFound = game->pathsNotFound;
    ranOut = game->pathsOutOfBudget;
  }
  Report(state, times);
  state.counters["path_searches"] = static_cast<double>(searches);
  state.counters["paths_not_found"] = static_cast<double>(notFound);
  state.counters["paths_out_of_budget"] = static_cast<double>(ranOut);
}
BENCHMARK(BM_MoveAIPhase)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
