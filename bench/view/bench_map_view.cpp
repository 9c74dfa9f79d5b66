// The map view on a 1920 x 1080 client: a full redraw in each zoom type
// (plain ground, and with hex outlines and contours), measured against one
// screen-sized copy of the back buffer in the same run (the goal: a redraw
// costs at most ten copies); scrolling by one column; and the per-hex random
// draw against the plain loop it replaces. Needs a display (xvfb-run, a
// screen of 1920 x 1080 or more).

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <memory>

#include "addons/Random.h"
#include "view/MapDraw.h"
#include "xmfc/WxUi.h"

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

bool StartWx() {
  static bool started = [] {
    RouteWxDiagnosticsToStderr();
    static int argc = 1;
    static char name[] = "bench_map_view";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    return wxEntryStart(argc, argv);
  }();
  return started;
}

// Large enough to fill the screen at 50 %: every terrain on rolling ground.
Map& BenchMap() {
  static Map map = [] {
    Map generated(200, 120);
    for (int c = 0; c < generated.columns; ++c) {
      for (int r = 0; r < generated.rows; ++r) {
        generated.Hex(c, r).terrain = (c / 7 + r / 5) % kTerrainTypeCount;
        generated.Hex(c, r).elevationLevel = (c / 9 + r / 6) % 7;
      }
    }
    generated.highestLevel = 6;
    return generated;
  }();
  return map;
}

// A view with a 1920 x 1080 client, its cursor in the middle of the map.
struct ScreenView {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(kScreenWidth, kScreenHeight));
  MapDraw* view = new MapDraw(&BenchMap());

  ScreenView(int zoom, bool outlinesAndContours) {
    view->Create(frame);
    frame->Show();
    wxTheApp->Yield();
    // The client itself is 1920 x 1080 (the window around it takes the bars).
    const wxSize border = view->GetSize() - view->GetClientSize();
    view->SetSize(kScreenWidth + border.x, kScreenHeight + border.y);
    view->ToggleBlink();
    view->hexOutlines = outlinesAndContours;
    view->contours = outlinesAndContours;
    view->ResetView();
    view->SetZoomType(zoom, BenchMap().columns / 2, BenchMap().rows / 2);
  }
  ~ScreenView() { frame->Destroy(); }
};

void BM_ScreenSizedBlit(benchmark::State& state) {
  XCSurface source(kScreenWidth, kScreenHeight), target(kScreenWidth, kScreenHeight);
  for (auto _ : state) {
    target.CopyFrom(source, {0, 0, kScreenWidth, kScreenHeight}, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScreenSizedBlit)->Unit(benchmark::kMillisecond);

// Zoom type, and whether hex outlines and contours are on.
void BM_FullRedraw(benchmark::State& state) {
  if (!StartWx()) {
    state.SkipWithError("needs a display");
    return;
  }
  ScreenView screen(static_cast<int>(state.range(0)), state.range(1) != 0);
  const wxSize client = screen.view->GetClientSize();
  for (auto _ : state) screen.view->Redraw();
  state.counters["client_width"] = client.x;
  state.counters["client_height"] = client.y;
}
BENCHMARK(BM_FullRedraw)
    ->ArgsProduct({{kZoom2D50, kZoom2D100, kZoom2D200, kZoom3D50, kZoom3D100}, {0, 1}})
    ->ArgNames({"zoom", "lines"})
    ->Unit(benchmark::kMillisecond);

// One column right (or back left at the end): with the window painted, or
// only the back buffer shifted and the uncovered strip drawn.
void BM_ScrollOneColumn(benchmark::State& state) {
  if (!StartWx()) {
    state.SkipWithError("needs a display");
    return;
  }
  ScreenView screen(static_cast<int>(state.range(0)), false);
  MapDraw& view = *screen.view;
  const bool window = state.range(1) != 0;
  bool right = true;
  for (auto _ : state) {
    if (view.ColumnPosition() == view.LastColumn()) right = false;
    if (view.ColumnPosition() == 0) right = true;
    if (window) {
      right ? view.ScrollRight() : view.ScrollLeft();
    } else {
      const int pixels = right ? -view.ColumnSpacing() : view.ColumnSpacing();
      view.SetColumnPosition(view.ColumnPosition() + (right ? 1 : -1));
      view.ScrollBufferX(pixels);
      view.DrawScrolledStripX(pixels);
    }
  }
}
BENCHMARK(BM_ScrollOneColumn)
    ->ArgsProduct({{kZoom2D50, kZoom2D100, kZoom2D200, kZoom3D50, kZoom3D100}, {0, 1}})
    ->ArgNames({"zoom", "window"})
    ->Unit(benchmark::kMillisecond);

// Every hex of a submap cut far down its master map (origin row 600).
Map& SubmapOfLargeMaster() {
  static Map map = [] {
    Map cut(60, 40);
    cut.originColumn = 300;
    cut.originRow = 600;
    return cut;
  }();
  return map;
}

void BM_HexRandom(benchmark::State& state) {
  Geometry geometry(&SubmapOfLargeMaster());
  const Map& map = SubmapOfLargeMaster();
  for (auto _ : state) {
    int sum = 0;
    for (int c = 0; c < map.columns; ++c)
      for (int r = 0; r < map.rows; ++r) sum += geometry.HexRandom(c, r, 6);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * map.columns * map.rows);
}
BENCHMARK(BM_HexRandom);

// The same draws made by discarding row + origin row draws one by one.
void BM_HexRandomPlainLoop(benchmark::State& state) {
  const Map& map = SubmapOfLargeMaster();
  for (auto _ : state) {
    int sum = 0;
    for (int c = 0; c < map.columns; ++c) {
      for (int r = 0; r < map.rows; ++r) {
        const int k = r + map.originRow;
        RandomSC generator(static_cast<uint32_t>((c + map.originColumn) ^ k));
        for (int i = 0; i < k; ++i) generator.Draw();
        sum += static_cast<int>(6 * generator.Draw());
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * map.columns * map.rows);
}
BENCHMARK(BM_HexRandomPlainLoop);

}  // namespace
