// The scenario editor's script dialog on a script of 1,000 orders over the
// bundled battle's order of battle: the refill of the order list when the
// script is selected (with the overlay it shows), the overlay's rebuild
// alone, and one playback step. Needs a display (xvfb-run) and the
// pictures of home/.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../BenchMapView.h"
#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "MainWindow.h"
#include "ScriptDialog.h"
#include "addons/SettingsStore.h"
#include "addons/UiServices.h"
#include "view/Draw.h"

namespace {

constexpr int kOrders = 1000;

struct ScriptEditor {
  ScriptedUi ui;
  ScopedUi scopedUi{ui};
  MemorySettingsStore settings;
  ScopedSettings scopedSettings{settings};
  cvedit::MainWindow* frame = nullptr;

  ScriptEditor() {
    settings.SetInt("Options", "prompt", 0);
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    frame = new cvedit::MainWindow("");
    frame->screenWidth = kScreenWidth;
    frame->OnCreate();
    frame->SetSize(0, 0, kScreenWidth, kScreenHeight);
    frame->Show();
    std::ifstream in(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", std::ios::binary);
    frame->ReadDocument(in, "MorrowKeep.scn");
    FillScript();
    frame->Scripts()->Open();
  }
  ~ScriptEditor() {
    frame->SetDirty(false);
    frame->Destroy();
    wxTheApp->Yield();
  }

  // Orders for every item of the order of battle in turn, a quarter of an
  // hour apart, their objectives spread over the map.
  void FillScript() {
    Control& game = *frame->Game();
    List<Item*> found;
    game.orderOfBattle.CollectOrganisations(found);
    game.orderOfBattle.CollectUnits(found);
    std::vector<Item*> items;
    for (auto* node = found.first; node; node = node->next) items.push_back(node->value);
    AIScript& script = game.aiScripts.front();
    script.ClearOrders();
    for (int i = 0; i < kOrders && !items.empty(); ++i) {
      ScriptOrder order;
      order.organisation = items[static_cast<std::size_t>(i) % items.size()];
      order.date = Date(1634, 6, 18 + i / 96, (i / 4) % 24, (i % 4) * 15);
      order.hex = HexCoor{i % game.columns, (i * 7) % game.rows};
      order.orderType = i % 5;
      order.number = i + 1;
      script.orders.Append(order);
    }
  }
};

void BM_ScriptDialogRefill(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  ScriptEditor editor;
  cvedit::ScriptDialog& dialog = *editor.frame->Scripts();
  for (auto _ : state) dialog.SelectScript(0);
  state.counters["orders"] = static_cast<double>(dialog.OrderLines().size());
}
BENCHMARK(BM_ScriptDialogRefill)->Unit(benchmark::kMillisecond);

void BM_ScriptOverlayRebuild(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  ScriptEditor editor;
  Draw& view = *editor.frame->MapView();
  for (auto _ : state) view.ShowScript(0);
  state.counters["markers"] = static_cast<double>(view.scriptMarkers.size());
}
BENCHMARK(BM_ScriptOverlayRebuild)->Unit(benchmark::kMillisecond);

// One step forward with its redraw; at the last date back to the start
// (outside the timing).
void BM_ScriptPlaybackStep(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  ScriptEditor editor;
  Draw& view = *editor.frame->MapView();
  view.PlaybackToStart();
  for (auto _ : state) {
    if (!view.PlaybackForward()) {
      state.PauseTiming();
      view.PlaybackToStart();
      state.ResumeTiming();
    }
  }
  view.PlaybackStop();
}
BENCHMARK(BM_ScriptPlaybackStep)->Unit(benchmark::kMillisecond);

}  // namespace
