// The unit layer on a 1920 x 1080 client over a generated 100 x 80 battle of
// 600 units (300 stacks of two, a colonel on every sixth hex): a full redraw
// at the 2D and 3D zoom types with units, against one screen-sized copy of
// the back buffer in the same run (the goal: a redraw costs at most ten
// copies), and the same redraw without units; a change of highlight to a
// unit's fire range; one frame of a combat animation; a smooth scroll to a
// hex across the map.
// Needs a display (xvfb-run, a screen of 1920 x 1080 or more) and the
// generated pictures of home/.

#include <cstdlib>

#include "../BenchMapView.h"
#include "../BenchUnitBattle.h"
#include "Ai/Control/Control.h"
#include "addons/Clock.h"
#include "view/AnimateDraw.h"

namespace {


// A view with a 1920 x 1080 client, its cursor in the middle of the battle.
struct ScreenView {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(kScreenWidth, kScreenHeight));
  AnimateDraw* view = new AnimateDraw(&BenchBattle(), &BenchBattle());

  explicit ScreenView(int zoom) {
    ShowWithScreenClient(frame, view);
    view->ResetView();
    view->SetCursorHex(50, 38);
    view->SetZoomType(zoom, 50, 38);
  }
  ~ScreenView() { frame->Destroy(); }
};

int CountUnits(const Control& battle) {
  int count = 0;
  for (int c = 0; c < battle.columns; ++c)
    for (int r = 0; r < battle.rows; ++r) count += battle.UnitsAt(c, r).Count();
  return count;
}

BENCHMARK(BM_ScreenSizedBlit)->Unit(benchmark::kMillisecond);

// Zoom type, and whether units are shown: the whole client redrawn (the
// terrain from its cache), with the number of units on the screen.
void BM_FullRedrawWithUnits(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  ScreenView screen(static_cast<int>(state.range(0)));
  AnimateDraw& view = *screen.view;
  if (state.range(1) == 0) view.ToggleUnitsShown();
  for (auto _ : state) view.Redraw();
  const HexRange shown = view.VisibleHexRange(view.ScrollPixelX(), view.ScrollPixelY(), kScreenWidth, kScreenHeight);
  int onScreen = 0;
  for (int c = shown.firstColumn; c < shown.firstColumn + shown.columnCount; ++c)
    for (int r = shown.firstRow; r < shown.firstRow + shown.rowCount; ++r) onScreen += BenchBattle().UnitsAt(c, r).Count();
  state.counters["units"] = CountUnits(BenchBattle());
  state.counters["units_on_screen"] = onScreen;
}
BENCHMARK(BM_FullRedrawWithUnits)
    ->ArgsProduct({{kZoom2D50, kZoom2D100, kZoom2D200, kZoom3D50, kZoom3D100}, {1, 0}})
    ->ArgNames({"zoom", "units"})
    ->Unit(benchmark::kMillisecond);

// The highlight turned to the fire range of a unit in the middle of the
// battle (range 8, no facing limit): the whole client redrawn, line of sight
// asked once per hex.
void BM_HighlightChangeToFireRange(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  ScreenView screen(static_cast<int>(state.range(0)));
  AnimateDraw& view = *screen.view;
  for (auto _ : state) {
    view.ShowFireRange(8, 50, 30, DirectionSet(DirectionSet::None));
    view.ToggleHighlight(kHighlightFireRange);
  }
  state.counters["redraws_per_iteration"] = 2;
}
BENCHMARK(BM_HighlightChangeToFireRange)->Arg(kZoom2D100)->Arg(kZoom3D100)->ArgName("zoom")->Unit(benchmark::kMillisecond);

// A melee animation at 3D 100 % on a clock that does not wait: thirteen
// steps (twelve frames and the restore), each drawn and shown; per frame.
void BM_AnimationFrame(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  ScreenView screen(kZoom3D100);
  FixedClock clock;
  ScopedClock pinned(clock);
  for (auto _ : state) screen.view->AnimateMelee(50, 38);
  // Frames per second of drawing and showing; the time per animation is 13 frames.
  state.SetItemsProcessed(state.iterations() * (AnimateDraw::kFrameCount + 1));
}
BENCHMARK(BM_AnimationFrame)->Unit(benchmark::kMillisecond);

// "Smooth Scroll" from the left edge of the battle to the right edge and
// back, one column at a time, each step painted; per crossing.
void BM_SmoothScrollToHexAcrossTheMap(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  ScreenView screen(static_cast<int>(state.range(0)));
  AnimateDraw& view = *screen.view;
  view.smoothScroll = true;
  const int row = BenchBattle().rows / 2;
  bool right = true;
  int steps = 0;
  for (auto _ : state) {
    const int before = view.ColumnPosition();
    view.ScrollToHex(right ? BenchBattle().columns - 1 : 0, row, true);
    steps += std::abs(view.ColumnPosition() - before);
    right = !right;
  }
  state.counters["columns_per_crossing"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SmoothScrollToHexAcrossTheMap)
    ->Arg(kZoom2D100)
    ->ArgName("zoom")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

}  // namespace
