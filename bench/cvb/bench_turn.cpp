// "Next" on the large generated battle in the game frame with a 1920 x 1080
// client: one whole turn of phase advances (the save at each phase end, the
// phase start, the repaints), and filling the objective and strength lists.
// Continuous mode keeps the phase box and the command report away, as it
// does when the computer plays on.

#include <wx/modalhook.h>

#include <filesystem>

#include "../BenchMapView.h"
#include "AnswerEveryDialog.h"
#include "BenchFrame.h"
#include "../../tests/src/Scenario/GeneratedBattle.h"
#include "Base/Title.h"
#include "addons/SettingsStore.h"
#include "addons/UiServices.h"
#include "cvb/DisplayMenu/DisplayMenu.h"
#include "cvb/Dialogs/ReportRows.h"

namespace {

// Its saves write the battle, as the File layer's would.
class BenchTurnFrame : public BenchFrame {
 public:
  using BenchFrame::BenchFrame;
  bool WriteDocument(std::ostream& out) override { return Game()->WriteScenario(out) && Game()->WriteAfterScenario(out); }
};


std::filesystem::path SaveFolder() { return std::filesystem::temp_directory_path() / "bench-turn"; }

BenchTurnFrame* Frame() {
  static BenchTurnFrame* frame = [] {
    InstallTitle(TitleIndexOf(kGameProgramCode));
    for (const char* off : {"intro", "music", "back", "sound", "ask"}) GetSettings().SetInt("Options", off, 0);
    GetSettings().SetInt("Options", "save", 1);
    static AnswerEveryDialog answers;
    auto* made = new BenchTurnFrame(false, 0, [] { return BattleGenerator(BattleSize::Large(), 7).Generate(); });
    made->OnCreate();
    made->SetClientSize(kScreenWidth, kScreenHeight);
    made->Show();
    for (int i = 0; i < 20; ++i) wxYield();
    made->OnGameLoaded();
    made->continuousMode = 2;
    std::filesystem::create_directories(SaveFolder());
    made->SetFileName((SaveFolder() / "battle.btl").string().c_str());
    return made;
  }();
  return frame;
}

}  // namespace

static void BM_NextWholeTurn(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  BenchTurnFrame* frame = Frame();
  Control& game = *frame->Game();
  int phases = 0;
  for (auto _ : state) {
    // Back to the start of a turn that is not the last, so the battle never ends.
    game.turn = 1;
    const int turn = game.turn;
    while (game.turn == turn) {
      game.arrived[0].Clear();
      game.arrived[1].Clear();
      frame->OnNext();
      ++phases;
    }
  }
  state.counters["phases/turn"] = benchmark::Counter(phases, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NextWholeTurn)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_FillObjectiveDialog(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  BenchTurnFrame* frame = Frame();
  for (auto _ : state) frame->OnObjectives();
  state.counters["rows"] = static_cast<double>(ObjectiveRows(*frame->Game()).size());
}
BENCHMARK(BM_FillObjectiveDialog)->Unit(benchmark::kMillisecond);

static void BM_FillStrengthDialog(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  BenchTurnFrame* frame = Frame();
  for (auto _ : state) frame->OnStrength();
  const StrengthRows rows = OrganisationStrengthRows(*frame->Game());
  state.counters["rows"] = static_cast<double>(rows.side[0].size() + rows.side[1].size());
}
BENCHMARK(BM_FillStrengthDialog)->Unit(benchmark::kMillisecond);

// The rows alone, without the dialogs' windows.
static void BM_ObjectiveRows(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  Control& game = *Frame()->Game();
  for (auto _ : state) benchmark::DoNotOptimize(ObjectiveRows(game));
}
BENCHMARK(BM_ObjectiveRows)->Unit(benchmark::kMillisecond);

static void BM_StrengthRows(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  Control& game = *Frame()->Game();
  for (auto _ : state) benchmark::DoNotOptimize(OrganisationStrengthRows(game));
}
BENCHMARK(BM_StrengthRows)->Unit(benchmark::kMillisecond);
