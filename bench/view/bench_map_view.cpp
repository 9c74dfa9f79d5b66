// The map view on a 1920 x 1080 client: a full redraw in each zoom type
// (the terrain pictures, and with hex outlines and contours), measured
// against one screen-sized copy of the back buffer in the same run (the
// goal: a redraw costs at most ten copies); scrolling by one column; loading
// every sheet; a season switch; a snapshot of the bundled map at 3D 100 %;
// and the per-hex random draw against the plain loop it replaces. Needs a
// display (xvfb-run, a screen of 1920 x 1080 or more) and the generated
// pictures of home/.

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <sys/resource.h>

#include <filesystem>
#include <memory>

#include "../BenchMapView.h"
#include "Base/Map/MapFile.h"
#include "addons/Startup.h"

#include "addons/Random.h"
#include "view/JumpMap.h"
#include "view/MapDraw.h"
#include "xmfc/WxUi.h"

namespace {

// 100 x 80 hexes of the generated map.
Map& BenchMap() {
  static Map map = GeneratedBenchMap(100, 80);
  return map;
}

// A view with a 1920 x 1080 client, its cursor in the middle of the map.
struct ScreenView {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(kScreenWidth, kScreenHeight));
  MapDraw* view = new MapDraw(&BenchMap());

  ScreenView(int zoom, bool outlinesAndContours) {
    ShowWithScreenClient(frame, view);
    view->hexOutlines = outlinesAndContours;
    view->contours = outlinesAndContours;
    view->ResetView();
    view->SetZoomType(zoom, BenchMap().columns / 2, BenchMap().rows / 2);
  }
  ~ScreenView() { frame->Destroy(); }
};

BENCHMARK(BM_ScreenSizedBlit)->Unit(benchmark::kMillisecond);

// How a full redraw meets the terrain cache.
enum class Terrain { Cached, Cold, Plain };

// Zoom type, and whether hex outlines and contours are on: the view redrawn
// as it stands (the terrain cache serves it), after the cache was dropped
// (drawn into the cache, then copied), and with no cache (every cell drawn).
void FullRedraw(benchmark::State& state, Terrain terrain) {
  if (!StartBenchWx(state)) return;
  ScreenView screen(static_cast<int>(state.range(0)), state.range(1) != 0);
  MapDraw& view = *screen.view;
  view.terrainCacheEnabled = terrain != Terrain::Plain;
  const wxSize client = view.GetClientSize();
  for (auto _ : state) {
    if (terrain == Terrain::Cold) view.InvalidateTerrain();
    view.Redraw();
  }
  state.counters["client_width"] = client.x;
  state.counters["client_height"] = client.y;
}
void BM_FullRedraw(benchmark::State& state) { FullRedraw(state, Terrain::Cached); }
void BM_FullRedrawCold(benchmark::State& state) { FullRedraw(state, Terrain::Cold); }
void BM_FullRedrawPlain(benchmark::State& state) { FullRedraw(state, Terrain::Plain); }
BENCHMARK(BM_FullRedraw)
    ->ArgsProduct({{kZoom2D50, kZoom2D100, kZoom2D200, kZoom3D50, kZoom3D100}, {0, 1}})
    ->ArgNames({"zoom", "lines"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedrawCold)
    ->ArgsProduct({{kZoom2D50, kZoom2D100, kZoom2D200, kZoom3D50, kZoom3D100}, {0, 1}})
    ->ArgNames({"zoom", "lines"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedrawPlain)
    ->ArgsProduct({{kZoom2D50, kZoom2D100, kZoom2D200, kZoom3D50, kZoom3D100}, {0, 1}})
    ->ArgNames({"zoom", "lines"})
    ->Unit(benchmark::kMillisecond);

// One column right (or back left at the end): with the window painted, or
// only the back buffer shifted and the uncovered strip drawn; with the
// terrain cache (shifted along) or without.
void BM_ScrollOneColumn(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  ScreenView screen(static_cast<int>(state.range(0)), false);
  MapDraw& view = *screen.view;
  const bool window = state.range(1) != 0;
  view.terrainCacheEnabled = state.range(2) != 0;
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
    ->ArgsProduct({{kZoom2D50, kZoom2D100, kZoom2D200, kZoom3D50, kZoom3D100}, {0, 1}, {0, 1}})
    ->ArgNames({"zoom", "window", "cache"})
    ->Unit(benchmark::kMillisecond);

// Frees the 67 sheets of the image table, finds them again and decodes
// every one, as the first draws at every zoom would.
void BM_LoadEverySheet(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  ScreenView screen(kZoom2D100, false);
  for (auto _ : state) {
    screen.view->FreeMapImages();
    screen.view->LoadMapImages();
    for (int slot = 0; slot < kImageSlotCount; ++slot) benchmark::DoNotOptimize(screen.view->Image(slot));
  }
}
BENCHMARK(BM_LoadEverySheet)->Unit(benchmark::kMillisecond);

// A view whose season the benchmark steps.
class SeasonView : public MapDraw {
 public:
  using MapDraw::MapDraw;
  int GetSeason() override { return season; }
  int season = SeasonNone;
};

// No season to snow and back: every sheet reloaded and the screen redrawn.
void BM_SeasonSwitch(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(kScreenWidth, kScreenHeight));
  auto* view = new SeasonView(&BenchMap());
  view->Create(frame);
  frame->Show();
  view->ResetView();
  for (auto _ : state) {
    view->season = view->season == SeasonNone ? SeasonSnow : SeasonNone;
    view->ReloadSeasonImages();
  }
  frame->Destroy();
}
BENCHMARK(BM_SeasonSwitch)->Unit(benchmark::kMillisecond);

// The bundled map at 3D 100 % into a PNG: the time, and how far the process's
// peak memory rose.
void BM_SnapshotBundledMap3D(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  static Map bundled;
  LoadMapFile(bundled, std::string(VMK_HOME_DIR) + "/Maps/Brackwater.map");
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(800, 600));
  auto* view = new MapDraw(&bundled);
  view->Create(frame);
  frame->Show();
  view->ResetView();
  view->zoomType = kZoom3D100;
  const std::string file = (std::filesystem::temp_directory_path() / "bench-snapshot.png").string();
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  for (auto _ : state) view->SaveSnapshot(file);
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  state.counters["width"] = view->MapPixelWidth();
  state.counters["height"] = view->MapPixelHeight();
  state.counters["peak_rise_MB"] = static_cast<double>(after.ru_maxrss - before.ru_maxrss) / 1024.0;
  std::filesystem::remove(file);
  frame->Destroy();
}
BENCHMARK(BM_SnapshotBundledMap3D)->Unit(benchmark::kMillisecond)->Iterations(3);

// The overview miniature of the generated map at 800 x 480: built afresh
// (after a reset frees it) and drawn from its cached terrain picture.
void Miniature(benchmark::State& state, bool rebuild) {
  if (!StartBenchWx(state)) return;
  constexpr int w = 800, h = 480;
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(kScreenWidth, kScreenHeight));
  auto* view = new JumpMap(&BenchMap());
  view->Create(frame);
  frame->Show();
  view->ResetView();
  XCSurface surface(w, h);
  for (auto _ : state) {
    if (rebuild) view->FreeMiniature();
    view->DrawMiniature(surface, w, h);
  }
  frame->Destroy();
}
void BM_MiniatureBuilt(benchmark::State& state) { Miniature(state, true); }
void BM_MiniatureCached(benchmark::State& state) { Miniature(state, false); }
BENCHMARK(BM_MiniatureBuilt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MiniatureCached)->Unit(benchmark::kMillisecond);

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
