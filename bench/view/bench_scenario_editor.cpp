// The scenario editor on the large generated battle (300 x 200 hexes, 40
// brigades a side), written once as scenario, map and order-of-battle files
// into a home folder of its own: the frame from construction to its first
// paint; File Open's read (the scenario, its description, the reset of the
// views and the checks); Save's write; the four checks of an opened
// scenario; and the shift of the whole scenario by a column (with the count
// of what it loses), also as the Hexes menu runs it. Needs a display
// (xvfb-run) and the pictures of home/.

#include <wx/frame.h>
#include <wx/modalhook.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../tests/src/Scenario/GeneratedBattle.h"
#include "../BenchMapView.h"
#include "Base/Map/MapFile.h"
#include "Base/Title.h"
#include "MainWindow.h"
#include "ShiftDialog.h"
#include "addons/SettingsStore.h"
#include "addons/UiServices.h"

namespace {

namespace fs = std::filesystem;

// Boxes are answered at once; settings stay in memory.
struct Quiet {
  ScriptedUi ui;
  ScopedUi scopedUi{ui};
  MemorySettingsStore settings;
  ScopedSettings scopedSettings{settings};
  Quiet() { settings.SetInt("Options", "prompt", 0); }
};

// The generated battle's scenario text, its map and order of battle written
// into a home folder beside the bundled data; the scenario's path.
const std::string& GeneratedScenario() {
  static const std::string path = [] {
    const fs::path home = fs::temp_directory_path() / "bench-scenario-editor";
    fs::remove_all(home);
    for (const char* folder : {"Maps", "OOBs", "Scenarios"}) fs::create_directories(home / folder);
    const fs::path bundled(VMK_HOME_DIR);
    for (const char* folder : {"Data", "Map", "Info", "Resources"}) fs::create_directory_symlink(bundled / folder, home / folder);
    _GameHomeDirectory = home.string();
    InstallTitle(TitleIndexOf(kGameProgramCode));
    std::unique_ptr<Control> game = BattleGenerator(BattleSize::Large(), 7).Generate();
    if (!game) return std::string();
    game->mapPath = "Generated.map";
    game->oobPath = "Generated.oob";
    game->pdtPath = "Brackwater.pdt";
    SaveMapFile(*game, (home / "Maps" / "Generated.map").string());
    std::ofstream(home / "OOBs" / "Generated.oob") << [&] {
      std::ostringstream oob;
      game->orderOfBattle.WriteTree(oob);
      return oob.str();
    }();
    std::ostringstream text;
    game->WriteScenario(text);
    text << "Bench\nA generated battle.\n";
    const fs::path scenario = home / "Scenarios" / "Generated.scn";
    std::ofstream(scenario) << text.str();
    return scenario.string();
  }();
  return path;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

cvedit::MainWindow* NewFrame() {
  auto* frame = new cvedit::MainWindow("");
  frame->screenWidth = kScreenWidth;
  frame->OnCreate();
  frame->SetSize(0, 0, kScreenWidth, kScreenHeight);
  frame->Show();
  return frame;
}

// The frame built, created, shown and painted once, ready for the first show.
void BM_EditorStartToFirstPaint(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  Quiet quiet;
  GeneratedScenario();
  for (auto _ : state) {
    cvedit::MainWindow* frame = NewFrame();
    frame->Update();
    frame->OnFirstPaint();
    state.PauseTiming();
    frame->Destroy();
    wxTheApp->Yield();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditorStartToFirstPaint)->Unit(benchmark::kMillisecond);

struct OpenedEditor {
  Quiet quiet;
  cvedit::MainWindow* frame = NewFrame();
  std::string text = ReadAll(GeneratedScenario());
  OpenedEditor() {
    std::istringstream in(text);
    frame->ReadDocument(in, "Generated.scn");
  }
  ~OpenedEditor() {
    frame->SetDirty(false);
    frame->Destroy();
    wxTheApp->Yield();
  }
};

void BM_EditorOpenLargeBattle(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  OpenedEditor editor;
  for (auto _ : state) {
    std::istringstream in(editor.text);
    if (!editor.frame->ReadDocument(in, "Generated.scn")) state.SkipWithError("the scenario does not read");
  }
  state.counters["units_on_map"] = [&] {
    int units = 0;
    const Control& game = *editor.frame->Game();
    for (int c = 0; c < game.columns; ++c) {
      for (int r = 0; r < game.rows; ++r) units += game.UnitsAt(c, r).Count();
    }
    return units;
  }();
}
BENCHMARK(BM_EditorOpenLargeBattle)->Unit(benchmark::kMillisecond);

void BM_EditorSaveLargeBattle(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  OpenedEditor editor;
  for (auto _ : state) {
    std::ostringstream out;
    editor.frame->WriteDocument(out);
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_EditorSaveLargeBattle)->Unit(benchmark::kMillisecond);

void BM_EditorChecksLargeBattle(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  OpenedEditor editor;
  for (auto _ : state) benchmark::DoNotOptimize(RunOpenChecks(*editor.frame->Game()));
}
BENCHMARK(BM_EditorChecksLargeBattle)->Unit(benchmark::kMillisecond);

// A shift one column right and back, each counted first, as the editor
// warns before it shifts.
void BM_EditorShiftLargeBattle(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  OpenedEditor editor;
  Control& game = *editor.frame->Game();
  for (auto _ : state) {
    benchmark::DoNotOptimize(game.CountShiftLosses(1, 0, -1, -1));
    game.ShiftContents(1, 0, -1, -1);
    benchmark::DoNotOptimize(game.CountShiftLosses(-1, 0, -1, -1));
    game.ShiftContents(-1, 0, -1, -1);
  }
}
BENCHMARK(BM_EditorShiftLargeBattle)->Unit(benchmark::kMillisecond);

// Answers the Shift dialog with a column shift, as a user types it.
class ShiftAnswer : public wxModalDialogHook {
 public:
  ShiftAnswer() { Register(); }
  ~ShiftAnswer() override { Unregister(); }
  int Enter(wxDialog* dialog) override {
    if (auto* shift = dynamic_cast<cvedit::ShiftDialog*>(dialog)) {
      shift->SetText(cvedit::ShiftDialog::kColumnShiftId, std::to_string(columns));
    }
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
  int columns = 0;
};

// The Hexes menu's shift one column right and back: the dialog, the count
// of what leaves the map and its warning (answered OK: a supply source in
// the last column is lost each time), the shift and the repaint of the map
// view.
void BM_EditorShiftCommandLargeBattle(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  OpenedEditor editor;
  ShiftAnswer answer;
  Control& game = *editor.frame->Game();
  for (auto _ : state) {
    game.supplySources.At(game.columns - 1, 0) = 0;
    for (int columns : {1, -1}) {
      answer.columns = columns;
      editor.frame->ShiftUnits();
      editor.frame->Update();
    }
  }
  state.counters["warnings"] = static_cast<double>(editor.quiet.ui.shown.size());
}
BENCHMARK(BM_EditorShiftCommandLargeBattle)->Unit(benchmark::kMillisecond);

}  // namespace
