// The game frame on the bundled battle with a 1920 x 1080 client: the wide
// repaint after a move under fog of war, the selection update, and a
// relayout with the toolbar's row breaks. The reference in the same run is
// one repaint of a single hex, the unit every refresh is made of.

#include <wx/frame.h>

#include "../BenchMapView.h"
#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "addons/SettingsStore.h"
#include "cvb/Appl/ApplWindow.h"
#include "view/Draw.h"

namespace {

class BenchFrame : public ApplWindow {
 public:
  using ApplWindow::ApplWindow;
  void NewDocument() override {}
  bool ReadDocument(std::istream&, const CharString&) override { return false; }
  bool WriteDocument(std::ostream&) override { return false; }
  void GetOpenFileData(XCData&) override {}
  void GetSaveFileData(XCData&) override {}
};

std::unique_ptr<Control> Battle() {
  CharString error;
  auto battle = LoadBattle<Control>(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", true, nullptr, error);
  return battle ? std::move(battle) : Control::Create();
}

// One frame for every benchmark, shown once; fog of war on both sides.
BenchFrame* Frame() {
  static BenchFrame* frame = [] {
    InstallTitle(TitleIndexOf(kGameProgramCode));
    for (const char* off : {"intro", "music", "back", "sound"}) GetSettings().SetInt("Options", off, 0);
    auto* made = new BenchFrame(false, 0, &Battle);
    made->OnCreate();
    made->SetClientSize(kScreenWidth, kScreenHeight);
    made->Show();
    for (int i = 0; i < 20; ++i) wxYield();
    made->OnGameLoaded();
    made->Game()->SetFogOfWar(0, true);
    made->Game()->SetFogOfWar(1, true);
    return made;
  }();
  return frame;
}

}  // namespace

static void BM_RepaintOneHex(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  BenchFrame* frame = Frame();
  for (auto _ : state) frame->RepaintHex(20, 15);
}
BENCHMARK(BM_RepaintOneHex)->Unit(benchmark::kMicrosecond);

static void BM_RepaintAroundWide(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  BenchFrame* frame = Frame();
  for (auto _ : state) frame->RepaintAround(20, 15, true);
}
BENCHMARK(BM_RepaintAroundWide)->Unit(benchmark::kMicrosecond);

static void BM_UpdateSelection(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  BenchFrame* frame = Frame();
  // A stack of the bundled battle in plain sight: a leader and a regiment,
  // both selected.
  frame->Game()->SetFogOfWar(0, false);
  frame->Game()->SetFogOfWar(1, false);
  const int positions[2] = {1, 2};
  frame->SelectUnits(18, 15, positions, 2);
  for (auto _ : state) frame->UpdateSelection();
  state.counters["selected"] = frame->Game()->selectedCount;
  frame->Game()->SetFogOfWar(0, true);
  frame->Game()->SetFogOfWar(1, true);
}
BENCHMARK(BM_UpdateSelection)->Unit(benchmark::kMicrosecond);

static void BM_RelayoutWithToolbarWrap(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  BenchFrame* frame = Frame();
  frame->SetToolBarCategory(0);
  // Two widths in turn, so every pass moves the windows and breaks the rows anew.
  bool narrow = false;
  for (auto _ : state) {
    frame->OnSize(narrow ? kScreenWidth - 300 : kScreenWidth, kScreenHeight);
    narrow = !narrow;
  }
}
BENCHMARK(BM_RelayoutWithToolbarWrap)->Unit(benchmark::kMicrosecond);
