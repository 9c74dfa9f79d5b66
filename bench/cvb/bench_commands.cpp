// The Command layer on the large generated battle (300 x 200 hexes, 40
// brigades a side): the fire-range and reachable-hexes updates that follow a
// selection change, a refill of the Artillery Dialog, and a 20-hex move with
// its repaints (undone outside the timing). The reference in the same run is
// one repaint of a single hex.

#include <wx/frame.h>

#include "../../tests/src/Scenario/GeneratedBattle.h"
#include "../BenchMapView.h"
#include "Base/Title.h"
#include "addons/SettingsStore.h"
#include "cvb/DisplayMenu/DisplayMenu.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "BenchFrame.h"

namespace {


std::unique_ptr<Control> LargeBattle() {
  auto battle = BattleGenerator(BattleSize::Large(), 1).Generate();
  return battle ? std::move(battle) : Control::Create();
}

BenchFrame* Frame() {
  static BenchFrame* frame = [] {
    InstallTitle(TitleIndexOf(kGameProgramCode));
    for (const char* off : {"intro", "music", "back", "sound", "onmap"}) GetSettings().SetInt("Options", off, 0);
    auto* made = new BenchFrame(false, 0, &LargeBattle);
    made->OnCreate();
    made->SetClientSize(kScreenWidth, kScreenHeight);
    made->Show();
    for (int i = 0; i < 20; ++i) wxYield();
    made->Game()->SetFogOfWar(0, false);
    made->Game()->SetFogOfWar(1, false);
    return made;
  }();
  return frame;
}

// The first hex of the side to move whose top unit is a foot regiment with a
// load to fire, selected.
HexCoor SelectAFiringUnit(BenchFrame& frame) {
  Control& game = *frame.Game();
  for (int c = 0; c < game.columns; ++c)
    for (int r = 0; r < game.rows; ++r) {
      int position = 0;
      for (auto* node = game.UnitsAt(c, r).first; node; node = node->next) {
        ++position;
        if (node->value.item && node->value.item->Kind() == kUnitKind && Count::CurrentLoad(node->value) &&
            game.IsHexOfSide(c, r, game.side)) {
          frame.SelectUnits(c, r, &position, 1);
          return {c, r};
        }
      }
    }
  return {-1, -1};
}

}  // namespace

static void BM_RepaintOneHex(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  BenchFrame* frame = Frame();
  for (auto _ : state) frame->RepaintHex(20, 15);
}
BENCHMARK(BM_RepaintOneHex)->Unit(benchmark::kMicrosecond);

static void BM_FireRangeUpdate(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  BenchFrame* frame = Frame();
  const HexCoor hex = SelectAFiringUnit(*frame);
  frame->MapView()->ToggleOverlay(Draw::kOverlayFireRange);
  for (auto _ : state) frame->ShowFireRange();
  frame->MapView()->ToggleOverlay(Draw::kOverlayFireRange);
  state.counters["column"] = hex.column;
}
BENCHMARK(BM_FireRangeUpdate)->Unit(benchmark::kMicrosecond);

static void BM_ReachableHexesUpdate(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  BenchFrame* frame = Frame();
  SelectAFiringUnit(*frame);
  frame->MapView()->ToggleOverlay(Draw::kOverlayReachableHexes);
  for (auto _ : state) frame->ShowReachableHexes();
  frame->MapView()->ToggleOverlay(Draw::kOverlayReachableHexes);
  state.counters["hexes"] = frame->reachableHexes.Count();
}
BENCHMARK(BM_ReachableHexesUpdate)->Unit(benchmark::kMicrosecond);

// The game object's search alone, without the wait cursor and the view.
static void BM_ReachableHexesSearchOnly(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  BenchFrame* frame = Frame();
  const HexCoor hex = SelectAFiringUnit(*frame);
  const MapUnit* unit = frame->SelectionSubject(frame->SelectedPositions());
  std::vector<ReachableHex> found;
  for (auto _ : state) {
    found.clear();
    frame->Game()->FindReachableHexes(hex.column, hex.row, *unit, found);
  }
  state.counters["hexes"] = static_cast<double>(found.size());
}
BENCHMARK(BM_ReachableHexesSearchOnly)->Unit(benchmark::kMicrosecond);

static void BM_ArtDialogRefresh(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  BenchFrame* frame = Frame();
  frame->Game()->phase = OffensiveFirePhase;
  for (auto _ : state) frame->Artillery()->Refresh();
  state.counters["guns"] = static_cast<double>(frame->Artillery()->List()->RowCount());
  frame->Artillery()->ClearSelection();
  frame->Artillery()->HideDialog();
  frame->Game()->phase = MovementPhase;
}
BENCHMARK(BM_ArtDialogRefresh)->Unit(benchmark::kMillisecond);

// A regiment walks a dragged path of 20 hexes across the empty top rows of
// the map; its allowance is lifted so that the rules let it go the whole way.
static void BM_Move20Hexes(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  BenchFrame* frame = Frame();
  Control& game = *frame->Game();
  const HexCoor start = SelectAFiringUnit(*frame);
  MapUnit unit = game.UnitsAt(start.column, start.row).first->value;
  const int row = 2, first = 40;
  for (int c = first; c <= first + 20; ++c) game.UnitsAt(c, row).Clear();
  int arrived = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.UnitsAt(first + 20, row).Clear();
    game.UnitsAt(first, row).Clear();
    game.PlaceUnitOnHex(unit, first, row)->value.movementSpent = -100000;
    frame->SelectUnits(first, row, std::vector<int>{1}.data(), 1);
    frame->MapView()->draggedPath.Clear();
    for (int c = first; c <= first + 20; ++c) frame->MapView()->draggedPath.Append(HexCoor(c, row));
    frame->MapView()->targetHex = {first + 20, row};
    state.ResumeTiming();
    frame->MoveToTarget();
    state.PauseTiming();
    arrived += game.UnitsAt(first + 20, row).IsEmpty() ? 0 : 1;
    state.ResumeTiming();
  }
  frame->MapView()->draggedPath.Clear();
  state.counters["arrived"] = benchmark::Counter(arrived, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Move20Hexes)->Unit(benchmark::kMillisecond);
