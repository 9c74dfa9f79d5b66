// A whole computer turn in the game's window at Top speed: side A's phases
// end, side B (automatic) plays all of its phases from the window's event
// loop and hands back. Run on the bundled battle and on the large generated
// battle (300 x 200 hexes, 40 brigades a side), with the results in the
// (hidden) action dialog and on the map.
//
// Counters: turn_s the wall time of the turn, steps and ms_per_step (the
// window's time per step), gap_ms the longest stretch in which the event
// loop handled no event at all, and probe_gap_ms the longest wait of a
// 10 ms timer between two ticks: what a click, a key or a repaint would
// wait at worst. The reference in the same run is one repaint of a hex.

#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>

#include "../../tests/src/Scenario/GeneratedBattle.h"
#include "../BenchMapView.h"
#include "AnswerEveryDialog.h"
#include "BenchFrame.h"
#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "Units/Forces/RandomDraws.h"
#include "addons/GameOptions/GameSettings.h"
#include "addons/SettingsStore.h"
#include "cvb/DisplayMenu/DisplayMenu.h"
#include "cvb/Dialogs/AIAction.h"
#include "xmfc/CommandIds.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

class ComputerTurnFrame : public BenchFrame {
 public:
  using BenchFrame::BenchFrame;

  void OnTimer(int id) override {
    if (id == kAITimer) ++steps;
    BenchFrame::OnTimer(id);
  }

  int steps = 0;
};

// Times every event the loop hands to a window.
class EventGaps : public wxEventFilter {
 public:
  EventGaps() { wxEvtHandler::AddFilter(this); }
  ~EventGaps() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent&) override {
    const Clock::time_point now = Clock::now();
    longest = std::max(longest, now - last);
    last = now;
    return Event_Skip;
  }
  Clock::time_point last = Clock::now();
  Clock::duration longest{};
};

std::unique_ptr<Control> Bundled() {
  CharString error;
  auto battle = LoadBattle<Control>(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", true, nullptr, error);
  return battle ? std::move(battle) : Control::Create();
}

std::unique_ptr<Control> Large() { return BattleGenerator(BattleSize::Large(), 1634).Generate(); }

void ComputerTurn(benchmark::State& state, bool large, bool onMap) {
  if (!StartBenchWx(state)) return;
  InstallTitle(TitleIndexOf(kGameProgramCode));
  for (const char* off : {"intro", "music", "back", "sound", "started", "save"}) GetSettings().SetInt("Options", off, 0);
  // The phase box at load and any fire report during the turn.
  AnswerEveryDialog answers;
  for (auto _ : state) {
    auto* frame = new ComputerTurnFrame(false, 0, large ? &Large : &Bundled);
    frame->OnCreate();
    GameOptions::TheGameOptions().onMap.Set(onMap);
    frame->SetClientSize(kScreenWidth, kScreenHeight);
    frame->Show();
    for (int i = 0; i < 20; ++i) wxYield();
    frame->OnGameLoaded();
    Control& game = *frame->Game();
    SetRandomSeed(1634, false);

    AIAction& dialog = *frame->ActionDialog();
    dialog.SetInterval(0);
    dialog.SetRunning(true);
    auto dialogStep = dialog.onStep;
    dialog.onStep = [&] {
      ++frame->steps;
      dialogStep();
    };
    wxCommandEvent automatic(wxEVT_MENU, WxCommandId(906));
    frame->GetEventHandler()->ProcessEvent(automatic);

    wxGUIEventLoop loop;
    EventGaps gaps;
    wxTimer probe;
    Clock::time_point lastTick = Clock::now();
    Clock::duration probeGap{};
    probe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      const Clock::time_point now = Clock::now();
      probeGap = std::max(probeGap, now - lastTick);
      lastTick = now;
      const bool handedBack = game.side == 0 && !frame->IsAIInControl() && !frame->IsStepArmed() &&
                              !dialog.IsTimerRunning();
      if (handedBack) loop.Exit();
    });
    const Clock::time_point start = Clock::now();
    // Side A's phases end through the Turn menu's own advance.
    while (game.side == 0) {
      if (!frame->AdvancePhase(true)) {
        state.SkipWithError("the battle ended before the computer's turn");
        break;
      }
    }
    if (game.side == 0) {
      frame->Destroy();
      break;
    }
    probe.Start(10);
    lastTick = Clock::now();
    gaps.last = lastTick;
    gaps.longest = {};
    loop.Run();
    const Clock::duration turn = Clock::now() - start;
    probe.Stop();

    state.SetIterationTime(std::chrono::duration<double>(turn).count());
    state.counters["turn_s"] = std::chrono::duration<double>(turn).count();
    state.counters["steps"] = frame->steps;
    state.counters["ms_per_step"] = frame->steps ? Milliseconds(turn) / frame->steps : 0;
    state.counters["gap_ms"] = Milliseconds(gaps.longest);
    state.counters["probe_gap_ms"] = Milliseconds(probeGap);
    frame->Destroy();
    for (int i = 0; i < 20; ++i) wxYield();
  }
}

}  // namespace

static void BM_RepaintOneHex(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  InstallTitle(TitleIndexOf(kGameProgramCode));
  auto* frame = new ComputerTurnFrame(false, 0, &Bundled);
  frame->OnCreate();
  frame->SetClientSize(kScreenWidth, kScreenHeight);
  frame->Show();
  for (int i = 0; i < 20; ++i) wxYield();
  for (auto _ : state) frame->RepaintHex(20, 15);
  frame->Destroy();
  for (int i = 0; i < 20; ++i) wxYield();
}
BENCHMARK(BM_RepaintOneHex)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(ComputerTurn, bundled_dialog, false, false)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ComputerTurn, bundled_onmap, false, true)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ComputerTurn, large_dialog, true, false)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ComputerTurn, large_onmap, true, true)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
