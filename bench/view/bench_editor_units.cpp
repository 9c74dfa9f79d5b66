// The scenario editor's unit work on the large generated battle: 200 units
// placed from the unit dialog by right clicks on empty hexes, then removed
// again with Remove From Map, each removal rebuilding the unit dialog's tree
// from the whole map; and Restore Units over every unit of the battle.
// Needs a display (xvfb-run) and the pictures of home/.

#include <chrono>
#include <vector>

#include "BenchScenarioEditor.h"
#include "UnitDialog.h"
#include "view/Draw.h"

namespace {

using namespace bench_editor;
using Clock = std::chrono::steady_clock;

// The first `count` combat units of the battle taken off the map, so that
// the unit dialog offers them; the empty hexes they may be placed on.
struct UnitsOffMap {
  std::vector<Item*> items;
  std::vector<HexCoor> hexes;
};

UnitsOffMap TakeUnitsOffMap(Control& game, std::size_t count) {
  UnitsOffMap off;
  for (int column = 0; column < game.columns && off.items.size() < count; ++column) {
    for (int row = 0; row < game.rows && off.items.size() < count; ++row) {
      auto& stack = game.UnitsAt(column, row);
      for (auto* node = stack.first; node && off.items.size() < count;) {
        auto* next = node->next;
        if (node->value.item && node->value.item->Kind() == kUnitKind && node->value.flags2 == 0 &&
            !(node->value.flags & (UnitFlags::ExtendedLine | UnitFlags::SkirmisherPart | UnitFlags::DetachedSquadron))) {
          off.items.push_back(node->value.item);
          stack.Remove(node);
        }
        node = next;
      }
    }
  }
  // Every third hex of every third row, away from the edges and the exits.
  for (int column = 3; column < game.columns - 3 && off.hexes.size() < count; column += 3) {
    for (int row = 3; row < game.rows - 3 && off.hexes.size() < count; row += 3) {
      if (game.UnitsAt(column, row).IsEmpty() && !game.IsExitHex(column, row) &&
          !game.bridges.At(column, row).sides.IsValid()) {
        off.hexes.push_back({column, row});
      }
    }
  }
  return off;
}

void BM_EditorPlaceAndRemoveUnits(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  OpenedEditor editor;
  cvedit::MainWindow& frame = *editor.frame;
  Control& game = *frame.Game();
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  const UnitsOffMap off = TakeUnitsOffMap(game, count);
  if (off.items.size() < count || off.hexes.size() < count) {
    state.SkipWithError("the battle has too few units or empty hexes");
    return;
  }
  frame.Units()->Refresh();
  const bool confirm = frame.Options().confirm.Get();
  frame.Options().confirm.Set(false);
  double placing = 0, removing = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (std::size_t n = 0; n < count; ++n) {
      frame.Units()->Select(off.items[n]);
      frame.OnMapRightClick(off.hexes[n].column, off.hexes[n].row);
    }
    const auto placed = Clock::now();
    const int top = 1;
    for (std::size_t n = 0; n < count; ++n) {
      const HexCoor hex = off.hexes[n];
      frame.MoveCursorTo(hex.column, hex.row);
      frame.ShowHexAndSelect(hex.column, hex.row, &top, 1);
      frame.RunUnitCommand(423);
    }
    const auto removed = Clock::now();
    placing += std::chrono::duration<double, std::milli>(placed - start).count();
    removing += std::chrono::duration<double, std::milli>(removed - placed).count();
    if (!game.UnitsAt(off.hexes[0].column, off.hexes[0].row).IsEmpty()) state.SkipWithError("a unit stayed");
  }
  frame.Options().confirm.Set(confirm);
  state.counters["placing_ms"] = benchmark::Counter(placing, benchmark::Counter::kAvgIterations);
  state.counters["removing_ms"] = benchmark::Counter(removing, benchmark::Counter::kAvgIterations);
  state.counters["offered_items"] = static_cast<double>(frame.Units()->OfferedItems().size());
}
// One round of 200 placements and removals runs for seconds: one iteration.
BENCHMARK(BM_EditorPlaceAndRemoveUnits)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EditorRestoreUnits(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  OpenedEditor editor;
  Control& game = *editor.frame->Game();
  for (auto _ : state) game.RestoreUnits();
}
BENCHMARK(BM_EditorRestoreUnits)->Unit(benchmark::kMillisecond);

}  // namespace

