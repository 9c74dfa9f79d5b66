// The planner's first pass, and its re-planning down the organisation
// tree, for a side of a generated large battle: per side an army of four
// corps of three divisions of five brigades (three regiments each), in two
// blocks of 40 x 30 hexes, one combat unit to a hex, on a 400 x 300 map,
// with a leader in every tenth hex and twelve objectives of each side
// between them, within reach of the leaders of both.
// Each runs once per movement phase on the window's thread: aim well under
// 100 ms.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "Base/Map/Terrain.h"

namespace {

constexpr int kCorps = 4;
constexpr int kDivisionsPerCorps = 3;
constexpr int kBrigadesPerDivision = 5;

std::string GeneratedArmy(const std::string& nation) {
  std::string text = nation + " A " + nation + " Army\nBegin\nL 1 5 1 12 Marshal\n";
  for (int corps = 0; corps < kCorps; ++corps) {
    text += "C Corps " + std::to_string(corps) + "\nBegin\nL 1 5 1 12 General\n";
    for (int division = 0; division < kDivisionsPerCorps; ++division) {
      text += "D Division " + std::to_string(division) + "\nBegin\nL 1 4 1 12 Division Leader\n";
      for (int brigade = 0; brigade < kBrigadesPerDivision; ++brigade) {
        text += "B Brigade " + std::to_string(brigade) + "\nBegin\nL 1 3 2 10 Colonel\n";
        for (int regiment = 0; regiment < 3; ++regiment) text += "U 600 4 N 1 0 1 0 0 8 4 0 Foot\n";
        text += "End\n";
      }
      text += "End\n";
    }
    text += "End\n";
  }
  return text + "End\n";
}

// The large battle with the generated armies in place of the bundled ones.
std::unique_ptr<Control> GeneratedLargeBattle() {
  _GameHomeDirectory = VMK_HOME_DIR;
  InstallTitle(TitleIndexOf(kGameProgramCode));
  std::unique_ptr<Control> game = Control::Create();
  std::istringstream armies("3\n" + GeneratedArmy("Aldermark") + GeneratedArmy("Corvenne"));
  game->orderOfBattle.Read(armies);
  game->Init(kBenchColumns, kBenchRows);
  game->AllocateGrids();
  return game;
}

void PlaceBlock(Control& game, int side, HexCoor corner) {
  List<Item*> leaves;
  game.orderOfBattle.CollectUnits(leaves);
  std::vector<Item*> units;
  std::vector<Item*> leaders;
  for (auto* node = leaves.first; node; node = node->next) {
    if (NationSide(node->value->nation) != side) continue;
    if (node->value->Kind() == kUnitKind) units.push_back(node->value);
    if (node->value->Kind() == kLeaderKind) leaders.push_back(node->value);
  }
  constexpr int kWidth = 40;
  constexpr int kHeight = 30;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const HexCoor hex(corner.column + i % kWidth, corner.row + i / kWidth);
    // Each unit fills a run of hexes, so a brigade stands together.
    const std::size_t unit = static_cast<std::size_t>(i) * units.size() / (kWidth * kHeight);
    game.UnitsAt(hex.column, hex.row).Append(MapUnit(units[unit]));
    if (i % 10 == 0 && !leaders.empty()) {
      const std::size_t leader = static_cast<std::size_t>(i / 10) * leaders.size() / (kWidth * kHeight / 10);
      game.UnitsAt(hex.column, hex.row).Append(MapUnit(leaders[leader]));
    }
  }
}

void PutObjectives(Control& game, int side, int row) {
  int nation = -1;
  for (auto* node = game.orderOfBattle.items.first; node; node = node->next) {
    if (NationSide(node->value->nation) == side) nation = node->value->nation;
  }
  for (int i = 0; i < 12; ++i) {
    Objective& objective = game.objectives.At(150 + 10 * i, row);
    objective.owner = nation;
    objective.type = 0;
  }
}

// The generated armies, or with `bundled` the bundled order of battle.
std::unique_ptr<Control> PlannedLargeBattle(bool bundled = false) {
  std::unique_ptr<Control> game = bundled ? LargeBattle() : GeneratedLargeBattle();
  for (int c = 0; c < game->columns; ++c) {
    for (int r = 0; r < game->rows; ++r) game->Hex(c, r).terrain = TerrainClear;
  }
  PlaceBlock(*game, 0, HexCoor(180, 100));
  PlaceBlock(*game, 1, HexCoor(180, 140));
  PutObjectives(*game, 0, 134);
  PutObjectives(*game, 1, 135);
  for (int nation = 0; nation < kMaxNations; ++nation) {
    game->aiPosture[static_cast<std::size_t>(nation)] = kAttack;
  }
  game->side = 0;
  game->SetAutomatic(0, false);
  return game;
}

void BM_PrimeOrders(benchmark::State& state) {
  std::unique_ptr<Control> game = PlannedLargeBattle();
  for (auto _ : state) {
    game->PrimeOrders();
    benchmark::DoNotOptimize(game->planningQueue.first);
  }
  state.counters["candidates"] = game->candidates.Count();
  state.counters["orders"] = game->planningQueue.Count();
  state.counters["path_searches"] = game->reachSearches;
}
BENCHMARK(BM_PrimeOrders)->Unit(benchmark::kMillisecond);

}  // namespace

// The re-planning of the queue PrimeOrders left, down to every
// organisation of the side, with its closing steps.
// Argument 0: the generated armies (77 organisations a side) planned from
// scratch, as when the computer takes the side over; 1: the bundled order
// of battle (eleven) from scratch; 2: the generated armies at a later
// turn, every order of the last pass still standing.
void BM_PlanQueuedOrders(benchmark::State& state) {
  std::unique_ptr<Control> game = PlannedLargeBattle(state.range(0) == 1);
  const bool fromScratch = state.range(0) != 2;
  AIOrder order;
  List<AIOrder> subOrders;
  while (game->PlanQueuedOrders(order, subOrders)) game->PlaceOrders(order, subOrders);
  for (auto _ : state) {
    state.PauseTiming();
    if (fromScratch) game->orderLists.ClearSide(0);
    game->PrimeOrders();
    state.ResumeTiming();
    while (game->PlanQueuedOrders(order, subOrders)) game->PlaceOrders(order, subOrders);
  }
  state.counters["orders"] = game->orderLists.Orders(0).Count();
  state.counters["path_searches"] = game->replanSearches;
}
BENCHMARK(BM_PlanQueuedOrders)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
