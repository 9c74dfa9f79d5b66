// Scrolling a full-screen (1920 x 1080) cell view by one cell: the back
// buffer is shifted, the uncovered strip drawn, and the window painted from
// the buffer. Edge scrolling steps every 30 ms, so one step must stay well
// below that. Needs a display (run under xvfb-run).

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "GridDocument.h"
#include "GridView.h"
#include "xmfc/WxUi.h"

namespace {

bool StartWx() {
  static bool started = [] {
    RouteWxDiagnosticsToStderr();
    static int argc = 1;
    static char name[] = "bench_scroll_view";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    return wxEntryStart(argc, argv);
  }();
  return started;
}

// A full-screen frame with a view over a grid larger than the screen.
struct FullScreenView {
  GridDocument document{400, 400};
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1920, 1080));
  GridView* view = new GridView(frame, document, wxSize(1920, 1080));

  FullScreenView() {
    frame->Show();
    wxTheApp->Yield();
    view->SetSize(frame->GetClientSize());
    view->ResetView();
  }
  ~FullScreenView() { frame->Destroy(); }

  // One cell right, or back left at the end of the range.
  void Step(bool paint) {
    bool right = view->ColumnPosition() < view->LastColumn() && (view->ColumnPosition() % 40 != 39);
    if (paint) {
      right ? view->ScrollRight() : view->ScrollLeft();
    } else {
      int pixels = right ? -GridView::kCellSize : GridView::kCellSize;
      view->ScrollBufferX(pixels);
      view->DrawScrolledStripX(pixels);
    }
  }
};

void BM_ShiftBufferAndDrawStrip(benchmark::State& state) {
  if (!StartWx()) {
    state.SkipWithError("needs a display");
    return;
  }
  FullScreenView screen;
  for (auto _ : state) screen.Step(false);
}
BENCHMARK(BM_ShiftBufferAndDrawStrip)->Unit(benchmark::kMillisecond);

void BM_ScrollOneCellAndPaint(benchmark::State& state) {
  if (!StartWx()) {
    state.SkipWithError("needs a display");
    return;
  }
  FullScreenView screen;
  for (auto _ : state) screen.Step(true);
}
BENCHMARK(BM_ScrollOneCellAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
