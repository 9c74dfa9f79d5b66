#pragma once
// The game's own frame, MainWindow, on the bundled battle, with scripted
// boxes, recorded launches, fixed keys and settings of its own; saves go to
// a temporary folder. A fixture may set the command line's values first.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "../FrameFixture.h"
#include "DialogScript.h"
#include "addons/Manuals.h"
#include "cvb/MainWindow/MainWindow.h"

// Answers the dialogs of one title while it lives, with what `answer`
// returns; other dialogs go on to the hooks registered before it.
class AnswerDialog : public wxModalDialogHook {
 public:
  AnswerDialog(std::string title, std::function<int(wxDialog*)> answer)
      : title(std::move(title)), answer(std::move(answer)) {
    Register();
  }
  ~AnswerDialog() override { Unregister(); }
  int shown = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    if (dialog->GetTitle().utf8_string() != title) return wxID_NONE;
    ++shown;
    return answer(dialog);
  }
  void Exit(wxDialog*) override {}

 private:
  std::string title;
  std::function<int(wxDialog*)> answer;
};

class GameWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    savedHome = _GameHomeDirectory;
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    for (const char* off : {"intro", "music", "back", "started", "onmap", "sound", "prompt"})
      store.SetInt("Options", off, 0);
    saves = std::filesystem::temp_directory_path() / ("vmk-game-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    Configure();
    frame = MakeWindow();
    auto fixed = std::make_unique<FixedFrameKeys>();
    keys = fixed.get();
    frame->SetKeys(std::move(fixed));
    frame->beep = [this] { ++beeps; };
    ASSERT_EQ(frame->OnCreate(), 0);
    const wxSize display = wxGetDisplaySize();
    frame->SetPosition(wxPoint(display.x / 20, display.y / 20));
    frame->SetClientSize(1100, 760);
    frame->Show();
    PumpFor(60);
  }

  void TearDown() override {
    if (frame) {
      frame->SetDirty(false);
      frame->campaignBattle = false;
      frame->Destroy();
      PumpFor(30);
    }
    _GameHomeDirectory = savedHome;
    std::filesystem::remove_all(saves);
  }

  virtual void Configure() {}
  // A fixture may play on a window of its own kind.
  virtual MainWindow* MakeWindow() {
    return new MainWindow(startFile.c_str(), requestedMode, openBattle, campaign, 0, &BundledBattle);
  }

  Control& Game() { return *frame->Game(); }
  Draw& View() { return *frame->MapView(); }
  std::string Pane(int n) { return frame->StatusBar()->GetStatusText(n).utf8_string(); }
  std::string Saved(const std::string& name) { return (saves / name).string(); }
  std::string BattleText() {
    std::ostringstream out;
    Game().WriteBattle(out);
    return out.str();
  }
  static std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The boxes shown so far, as "caption: text".
  std::vector<std::string> Boxes() {
    std::vector<std::string> shown;
    for (const auto& box : ui.shown) shown.push_back(box.caption + ": " + box.text);
    return shown;
  }
  // Starts the bundled scenario with the A/I Selection Dialog answered by OK.
  void StartBundledScenario() {
    AnswerDialog setup("A/I Selection Dialog", [](wxDialog*) { return wxID_OK; });
    ASSERT_TRUE(frame->StartScenario("MorrowKeep.scn"));
    frame->SetDirty(false);
    ui.shown.clear();
  }

  MemorySettingsStore store;
  ScopedSettings settings{store};
  ScriptedUi ui;
  ScopedUi uiScope{ui};
  RecordingLauncher launcher;
  ScopedLauncher launcherScope{launcher};
  PhaseBoxAnswer phaseBoxAnswer;
  MainWindow* frame = nullptr;
  FixedFrameKeys* keys = nullptr;
  int beeps = 0;
  std::string savedHome;
  std::filesystem::path saves;
  // The command line's values (Configure may set them).
  std::string startFile;
  int requestedMode = 0;
  bool openBattle = false;
  bool campaign = false;
};
