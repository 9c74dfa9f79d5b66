// The game's window on the way in and out of a battle: the time from the
// program's frame being made to its first paint on the bundled battle; a
// save and an open of the large generated battle (300 x 200 hexes, 40
// brigades a side) through the window's File commands; and a refill of the
// File Selection dialog's list with 500 saved battles, sorted by name and by
// date. Boxes and the phase box are answered at once.

#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "AnswerEveryDialog.h"
#include "../../tests/src/Scenario/GeneratedBattle.h"
#include "../BenchMapView.h"
#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "addons/SettingsStore.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/FileSelDialog.h"
#include "cvb/MainWindow/MainWindow.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;


// Each benchmark calls this first and leaves before its loop on false. The title and the options
// are set before a window is made, so that its creation already runs with them.
bool Prepare(benchmark::State& state) {
  if (!StartBenchWx(state)) return false;
  InstallTitle(TitleIndexOf(kGameProgramCode));
  for (const char* off : {"intro", "music", "back", "sound", "started", "prompt", "save"})
    GetSettings().SetInt("Options", off, 0);
  return true;
}

std::unique_ptr<Control> Bundled() {
  CharString error;
  auto battle = LoadBattle<Control>(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", true, nullptr, error);
  // A failed load drops the error text and falls back to Control::Create(), so the frame still
  // gets a game.
  return battle ? std::move(battle) : Control::Create();
}

std::unique_ptr<Control> Large() { return BattleGenerator(BattleSize::Large(), 1634).Generate(); }

// The caller ends the frame with Destroy(), which for a top-level window only queues the deletion;
// the yields that follow let the event loop carry it out.
MainWindow* ShownWindow(const GameFactory& factory) {
  auto* frame = new MainWindow("", 0, false, false, 0, factory);
  frame->OnCreate();
  frame->SetClientSize(kScreenWidth, kScreenHeight);
  frame->Show();
  return frame;
}

void StartToFirstPaint(benchmark::State& state) {
  if (!Prepare(state)) return;
  // Has to live as long as the loop: its destructor unregisters the hook, and a modal box would
  // then wait for a click.
  AnswerEveryDialog answers;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    MainWindow* frame = ShownWindow(&Bundled);
    frame->OnGameLoaded();
    // The paint arrives through the event loop, so the loop yields until the flag clears; the
    // bound ends the pass even if no paint comes.
    for (int i = 0; i < 100000 && frame->firstPaintPending; ++i) wxYield();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    frame->Destroy();
    for (int i = 0; i < 5; ++i) wxYield();
  }
}

void OpenAndSaveLarge(benchmark::State& state, bool open) {
  if (!Prepare(state)) return;
  AnswerEveryDialog answers;
  // Declared before ui, so it is destroyed after the object that refers to it.
  HeadlessUi headless;
  ScopedUi ui(headless);
  MainWindow* frame = ShownWindow(&Large);
  for (int i = 0; i < 20; ++i) wxYield();
  const std::string path = (fs::temp_directory_path() / ("vmk-bench-" + std::to_string(::getpid()) + ".btl")).string();
  frame->SetFileName(path.c_str());
  // Untimed: the file must exist before file_size() reads it and before the first open pass.
  frame->WriteFile();
  state.counters["bytes"] = static_cast<double>(fs::file_size(path));
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    if (open)
      frame->OpenBattleFile(path);
    else
      frame->WriteFile();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  frame->SetDirty(false);
  frame->Destroy();
  for (int i = 0; i < 5; ++i) wxYield();
  fs::remove(path);
}

void RefillFileSelection(benchmark::State& state, bool byDate) {
  if (!Prepare(state)) return;
  const fs::path home = fs::temp_directory_path() / ("vmk-bench-saves-" + std::to_string(::getpid()));
  fs::create_directories(home / "Saves");
  for (int i = 0; i < 500; ++i) {
    // 7919 and 500 share no factor, so the 500 names are all different but out of order: i = 1
    // gives battle419, i = 2 battle338.
    std::ofstream(home / "Saves" / ("battle" + std::to_string(i * 7919 % 500) + ".btl"))
        << "16\nBattle " << i << "\n1634 6 18 6 0 0 0 1 12\n";
    // The stream above is a temporary, closed by now, so its writing can't replace this time. Ages
    // are distinct too: i = 1 is 37 s old, i = 28 is 36 s.
    fs::last_write_time(home / "Saves" / ("battle" + std::to_string(i * 7919 % 500) + ".btl"),
                        fs::file_time_type::clock::now() - std::chrono::seconds(i * 37 % 1000));
  }
  // The dialog is handed no folder, only this working directory. It belongs to the whole process,
  // so it is put back before the folder is removed.
  const fs::path saved = fs::current_path();
  fs::current_path(home);
  FileSelDialog dialog(kFileSelDialogTemplate, nullptr);
  dialog.Create(kFileSelDialogTemplate, nullptr);
  dynamic_cast<wxRadioButton*>(dialog.GetDlgItem(byDate ? FileSelDialog::kByDateButton : FileSelDialog::kByNameButton))
      ->SetValue(true);
  // SetValue() sends no event, so the change of sort order is passed on by hand.
  dialog.OnStatusChanged();
  for (auto _ : state) dialog.Refill();
  fs::current_path(saved);
  fs::remove_all(home);
}

}  // namespace

// Manual time counts only what SetIterationTime() reports, which leaves out closing the window.
BENCHMARK(StartToFirstPaint)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenAndSaveLarge, save, false)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenAndSaveLarge, open, true)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
// Nothing but Refill() is in the loop, so the library's own timing serves here.
BENCHMARK_CAPTURE(RefillFileSelection, by_name, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RefillFileSelection, by_date, true)->Unit(benchmark::kMillisecond);
