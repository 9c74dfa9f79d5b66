// The submap editor's map view on a 1920 x 1080 client over a large
// generated master (160 x 120 hexes) with a submap in its middle, so that a
// redraw shades every hex around it: a full redraw in each of the editor's
// three 2D zoom types, measured against one screen-sized copy of the back
// buffer in the same run (the goal: a redraw costs at most ten copies); and
// the jump miniature with its green frame at 800 x 480, built afresh and
// from its cached picture. Needs a display of 1920 x 1080 or more
// (xvfb-run) and the generated pictures of home/.

#include <wx/frame.h>

#include "../BenchMapView.h"
#include "MapEdit.h"

namespace {

// The large generated master.
Map& Master() {
  static Map map = GeneratedBenchMap(160, 120);
  return map;
}

// The editor's view with a 1920 x 1080 client, centred on the submap's
// top-left corner so that about half the screen lies outside the submap.
struct EditorView {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(kScreenWidth, kScreenHeight));
  MapEdit* view = new MapEdit(&Master());

  explicit EditorView(int zoom) {
    ShowWithScreenClient(frame, view);
    view->hexOutlines = true;
    view->SetSubmapRect(60, 40, 60, 50);
    view->ResetView();
    view->SetZoomType(zoom, 60, 40);
  }
  ~EditorView() { frame->Destroy(); }
};

BENCHMARK(BM_ScreenSizedBlit)->Unit(benchmark::kMillisecond);

// The editor's whole screen redrawn with the submap shaded: the terrain
// from its cache as a redraw after a corner click meets it, or drawn anew.
void BM_SubmapFullRedraw(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  EditorView editor(static_cast<int>(state.range(0)));
  MapEdit& view = *editor.view;
  const bool cold = state.range(1) != 0;
  for (auto _ : state) {
    if (cold) view.InvalidateTerrain();
    view.Redraw();
  }
  const wxSize client = view.GetClientSize();
  state.counters["client_width"] = client.x;
  state.counters["client_height"] = client.y;
}
BENCHMARK(BM_SubmapFullRedraw)
    ->ArgsProduct({{kZoom2D50, kZoom2D100, kZoom2D200}, {0, 1}})
    ->ArgNames({"zoom", "cold"})
    ->Unit(benchmark::kMillisecond);

// The jump dialog's miniature with the submap's frame at 800 x 480: from the
// cached terrain picture, or with the picture built afresh.
void BM_SubmapMiniature(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  EditorView editor(kZoom2D100);
  MapEdit& view = *editor.view;
  const bool fresh = state.range(0) != 0;
  XCSurface picture(800, 480);
  for (auto _ : state) {
    if (fresh) view.FreeMiniature();
    view.DrawMiniature(picture, 800, 480);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SubmapMiniature)->Arg(0)->Arg(1)->ArgName("fresh")->Unit(benchmark::kMillisecond);

}  // namespace
