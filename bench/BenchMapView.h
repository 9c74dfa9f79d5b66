#pragma once
// Shared by the map view benchmarks: wx started once on the display, the
// generated map they draw, a view shown with a screen-sized client, and the
// reference a redraw is measured against (one screen-sized copy of the back
// buffer, run in the same program).

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "Base/Map/Map.h"
#include "addons/Startup.h"
#include "view/MapDraw.h"
#include "xmfc/WxUi.h"
#include "xmfc/XCSurface.h"

inline constexpr int kScreenWidth = 1920;
inline constexpr int kScreenHeight = 1080;

// Starts wx once, from the game's home folder; false without a display.
inline bool StartBenchWx() {
  static bool started = [] {
    RouteWxDiagnosticsToStderr();
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    _GameHomeDirectory = VMK_HOME_DIR;
    return wxEntryStart(argc, argv);
  }();
  return started;
}

// Starts wx as above; without a display the benchmark is marked skipped.
inline bool StartBenchWx(benchmark::State& state) {
  if (StartBenchWx()) return true;
  state.SkipWithError("needs a display");
  return false;
}

// Every terrain on rolling ground, with a road every few rows, a stream
// every few columns and hedges.
inline Map GeneratedBenchMap(int columns, int rows) {
  Map generated(columns, rows);
  for (int c = 0; c < generated.columns; ++c) {
    for (int r = 0; r < generated.rows; ++r) {
      MapHex& hex = generated.Hex(c, r);
      hex.terrain = (c / 7 + r / 5) % kTerrainTypeCount;
      hex.elevationLevel = (c / 9 + r / 6) % 7;
      if (r % 9 == 4) hex.features[FeatureRoad] = DirectionSet(DirectionSet::UpRight | DirectionSet::DownLeft);
      if (c % 11 == 5) hex.features[FeatureStream] = DirectionSet(DirectionSet::Up);
      if ((c + r) % 13 == 0) hex.features[FeatureHedge] = DirectionSet(DirectionSet::UpRight);
    }
  }
  generated.highestLevel = 6;
  return generated;
}

// Creates the view in its frame and shows it with a client of exactly one
// screen (the window around it takes the bars), its blink toggled.
inline void ShowWithScreenClient(wxFrame* frame, MapDraw* view) {
  view->Create(frame);
  frame->Show();
  wxTheApp->Yield();
  const wxSize border = view->GetSize() - view->GetClientSize();
  view->SetSize(kScreenWidth + border.x, kScreenHeight + border.y);
  view->ToggleBlink();
}

inline void BM_ScreenSizedBlit(benchmark::State& state) {
  XCSurface source(kScreenWidth, kScreenHeight), target(kScreenWidth, kScreenHeight);
  for (auto _ : state) {
    target.CopyFrom(source, {0, 0, kScreenWidth, kScreenHeight}, 0, 0);
    benchmark::ClobberMemory();
  }
}
