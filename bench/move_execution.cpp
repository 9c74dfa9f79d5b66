// What carrying out a move costs on the largest battlefield (400 x 300
// hexes): a stack of six foot marches 20 hexes, step by step through every
// check, cost, stack change, undo record, reveal and zone-of-control test.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "Units/Changes/UnitKinds.h"

namespace {

constexpr int kStackSize = 6;
constexpr int kSteps = 20;
const HexCoor kStart(kBenchColumns / 2, kBenchRows / 2 + kSteps / 2);

// Six foot of side 0, marching in column.
std::vector<MapUnit> MarchingFoot(Control& game) {
  List<Item*> leaves;
  game.orderOfBattle.CollectUnits(leaves);
  std::vector<MapUnit> foot;
  for (auto* node = leaves.first; node && foot.size() < kStackSize; node = node->next) {
    MapUnit unit(node->value);
    if (!unit_kinds::IsCombat(unit) || !unit_kinds::IsInfantry(unit)) continue;
    if (NationSide(unit.item->nation) != 0) continue;
    unit.flags |= UnitFlags::TravelFormation;
    unit.facing = DirectionSet(DirectionSet::Up);
    foot.push_back(unit);
  }
  return foot;
}

// With `undoRecording` a hex far away is recorded before the clock runs, so
// the march leaves out undo's one look over the whole map at its first record.
void March(benchmark::State& state, bool undoRecording) {
  std::unique_ptr<Control> game = LargeBattle();
  game->AllocateTrailGrid();
  game->side = 0;
  game->phase = 0;
  const std::vector<MapUnit> foot = MarchingFoot(*game);
  std::string message;
  CharString ladders;
  int stepsDone = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int r = kStart.row - kSteps; r <= kStart.row; ++r) game->UnitsAt(kStart.column, r).Clear();
    for (const MapUnit& unit : foot) game->UnitsAt(kStart.column, kStart.row).Append(unit);
    game->ClearUndo();
    if (undoRecording) game->SaveHexState(0, 0);
    UnitSelection selection(kStart.column, kStart.row, {1, 2, 3, 4, 5, 6});
    state.ResumeTiming();
    stepsDone = 0;
    for (int step = 0; step < kSteps; ++step) {
      // Fresh legs each hex: the measure is the step, not the allowance.
      for (auto* node = game->UnitsAt(selection.column, selection.row).first; node;
           node = node->next) {
        node->value.movementSpent = 0;
      }
      if (!game->MoveSelection(selection, selection.column, selection.row - 1, message, ladders)) {
        break;
      }
      ++stepsDone;
    }
  }
  state.counters["units"] = static_cast<double>(foot.size());
  state.counters["hexes"] = stepsDone;
}
void MarchSixUnitsTwentyHexes(benchmark::State& state) { March(state, false); }
BENCHMARK(MarchSixUnitsTwentyHexes)->Unit(benchmark::kMicrosecond);

void MarchSixUnitsTwentyHexesUndoAlreadyRecording(benchmark::State& state) { March(state, true); }
BENCHMARK(MarchSixUnitsTwentyHexesUndoAlreadyRecording)->Unit(benchmark::kMicrosecond);

}  // namespace
