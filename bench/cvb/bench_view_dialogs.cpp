// The View menu's dialogs on the generated 100 x 80 battle of two armies of
// 25 brigades (600 leaders and units): rebuilding the organisation tree with
// every item and with organisations only, building the parameter text of
// the bundled battle, and one render of the jump map's miniature at
// 800 x 600. Needs a display (xvfb-run) and the generated pictures of home/.

#include <wx/frame.h>

#include "../BenchMapView.h"
#include "../BenchUnitBattle.h"
#include "Units/Forces/BattleFile.h"
#include "cvb/Dialogs/OrgTree.h"
#include "cvb/Dialogs/ParameterText.h"
#include "view/Draw.h"

namespace {

// Every item with pictures, grouped by nation; with range(1) the lookup too.
void BM_OrgTreeRebuild(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(400, 800));
  auto* tree = new OrgTree("Organizations", &BenchBattle());
  tree->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 800));
  tree->SetImages("Sides", 18, XCRgb(255, 255, 255));
  tree->grouping = true;
  tree->allItems = state.range(0) != 0;
  if (state.range(1)) tree->CreateLookup();
  frame->Show();
  for (auto _ : state) tree->Rebuild();
  state.counters["tree_items"] = static_cast<double>(tree->GetCount());
  frame->Destroy();
  wxYield();
}
BENCHMARK(BM_OrgTreeRebuild)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"all_items", "lookup"})
    ->Unit(benchmark::kMillisecond);

void BM_ParameterText(benchmark::State& state) {
  InstallTitle(TitleIndexOf(kGameProgramCode));
  CharString error;
  auto battle = LoadBattle<Control>(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", true, nullptr, error);
  if (!battle) {
    state.SkipWithError("the bundled battle did not load");
    return;
  }
  std::size_t length = 0;
  for (auto _ : state) length = BuildParameterText(*battle).size();
  state.counters["characters"] = static_cast<double>(length);
}
BENCHMARK(BM_ParameterText)->Unit(benchmark::kMicrosecond);

void BM_JumpMapRender800x600(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(kScreenWidth, kScreenHeight));
  Draw* view = new Draw(&BenchBattle());
  ShowWithScreenClient(frame, view);
  view->ResetView();
  // Cold: every render builds the terrain picture anew (the first render
  // of a dialog); warm: the dialog's once-a-second render, terrain kept.
  const bool cold = state.range(0) != 0;
  XCSurface picture(800, 601);
  bool odd = false;
  for (auto _ : state) {
    view->DrawMiniature(picture, 800, cold && odd ? 601 : 600);
    odd = !odd;
  }
  frame->Destroy();
  wxYield();
}
BENCHMARK(BM_JumpMapRender800x600)->Arg(1)->Arg(0)->ArgName("cold")->Unit(benchmark::kMillisecond);

}  // namespace
