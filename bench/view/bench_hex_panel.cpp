// The hex information panel docked left (196 x 1080) beside a map view: one
// whole repaint of a stack of six units (two of them leaders) with its
// terrain box, in normal and in detail mode, against a copy of the panel's
// client area of the back buffer in the same run.
// Needs a display (xvfb-run) and the generated pictures of home/.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../BenchMapView.h"
#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "view/Draw.h"
#include "view/HexInfo.h"

namespace {

constexpr int kPanelHeight = 1080;
constexpr const char* kStack[] = {"Colonel Amund Reyes", "Reyes's Musketeers", "Reyes's Pikemen",
                                  "Velt Arquebusiers",   "Baron Osric Tull",   "Field Battery"};

// The bundled order of battle on an empty map, six units on hex 5, 5.
Control& PanelBattle() {
  static std::unique_ptr<Control> battle = [] {
    InstallTitle(TitleIndexOf(kGameProgramCode));
    std::unique_ptr<Control> game = Control::Create();
    std::ifstream file(std::string(VMK_HOME_DIR) + "/OOBs/MorrowKeep.oob");
    std::stringstream text;
    text << file.rdbuf();
    if (!game->orderOfBattle.Read(text)) std::fprintf(stderr, "the bundled order of battle was refused\n");
    game->Init(24, 20);
    game->AllocateGrids();
    for (const char* name : kStack) {
      List<Item*> found;
      game->orderOfBattle.FindItemsByName(name, found);
      if (!found.IsEmpty()) game->UnitsAt(5, 5).Append(MapUnit(found.first->value));
    }
    return game;
  }();
  return *battle;
}

struct DockedPanel {
  DockedPanel() {
    Control& game = PanelBattle();
    frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1200, kPanelHeight));
    view = new Draw(&game, &game);
    view->Create(frame);
    panel = new HexInfo(&game, view);
    panel->Create(frame);
    frame->Show();
    wxTheApp->Yield();
    view->SetSize(HexInfo::kDockedWidth + 4, 0, 900, kPanelHeight);
    panel->SetClientSize(HexInfo::kDockedWidth, kPanelHeight);
    panel->SetHex(5, 5);
  }
  ~DockedPanel() { frame->Destroy(); }
  wxFrame* frame = nullptr;
  Draw* view = nullptr;
  HexInfo* panel = nullptr;
};

void BM_PanelSizedCopy(benchmark::State& state) {
  XCSurface source(HexInfo::kDockedWidth, kPanelHeight), target(HexInfo::kDockedWidth, kPanelHeight);
  for (auto _ : state) {
    target.CopyFrom(source, {0, 0, HexInfo::kDockedWidth, kPanelHeight}, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PanelSizedCopy)->Unit(benchmark::kMicrosecond);

void BM_PanelRepaintSixUnitStack(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  DockedPanel docked;
  if (state.range(0) != 0) docked.panel->RightDown(true);
  for (auto _ : state) docked.panel->Repaint();
  state.counters["boxes"] = docked.panel->StackList().Count();
}
BENCHMARK(BM_PanelRepaintSixUnitStack)->Arg(0)->Arg(1)->ArgName("detail")->Unit(benchmark::kMicrosecond);

}  // namespace
