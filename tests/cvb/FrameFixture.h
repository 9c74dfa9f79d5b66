#pragma once
// A game frame on the bundled battle, as far as the frame chain stands: the
// frame base with the document hooks a program's top layer would give, a
// count of every hex it repaints, scripted boxes, fixed modifier keys and
// settings of its own (no intro, music or background sounds unless a test
// asks for them). Skipped without a display.

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "GuiTest.h"
#include "Units/Forces/BattleFile.h"
#include "addons/SettingsStore.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"
#include "cvb/Appl/ApplWindow.h"
#include "cvb/DisplayMenu/DisplayMenu.h"
#include "cvb/PhaseMenu/PhaseDialog.h"
#include "view/Draw.h"
#include "view/HexInfo.h"

class CountingFrame : public DisplayMenu {
 public:
  using DisplayMenu::DisplayMenu;
  // Both layers' forms of the modified mark.
  using ModemMenu::SetModified;
  using ReinfMenu::SetModified;
  void NewDocument() override {}
  bool ReadDocument(std::istream&, const CharString&) override { return false; }
  bool WriteDocument(std::ostream&) override { return false; }
  void GetOpenFileData(XCData&) override {}
  void GetSaveFileData(XCData&) override {}
  bool OnFirstShow() override {
    ++firstShows;
    return true;
  }
  void HideDialogs() override {
    ++dialogsHidden;
    DisplayMenu::HideDialogs();
  }
  void RepaintHex(int column, int row) override {
    repaints.push_back({column, row});
    DisplayMenu::RepaintHex(column, row);
  }

  // A test may stand in for the Turn menu's phase advance.
  std::function<bool(bool)> advancePhase;
  bool AdvancePhase(bool send) override {
    return advancePhase ? advancePhase(send) : DisplayMenu::AdvancePhase(send);
  }

  std::vector<HexCoor> repaints;
  int firstShows = 0;
  int dialogsHidden = 0;
};

// Answers the phase box with OK whenever the frame shows it and no script
// registered later answers it first.
class PhaseBoxAnswer : public wxModalDialogHook {
 public:
  PhaseBoxAnswer() { Register(); }
  ~PhaseBoxAnswer() override { Unregister(); }
  int shown = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    if (dialog->GetName() != kPhaseBoxName) return wxID_NONE;
    ++shown;
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

inline std::unique_ptr<Control> BundledBattle() {
  CharString error;
  auto battle = LoadBattle<Control>(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", true, nullptr, error);
  if (!battle) ADD_FAILURE() << error.c_str();
  return battle ? std::move(battle) : Control::Create();
}

class FrameTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";
    // The audio engine starts, silently.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    savedHome = _GameHomeDirectory;
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    for (const char* off : {"intro", "music", "back", "started", "onmap", "sound"}) store.SetInt("Options", off, 0);
    Configure();
    frame = MakeFrame();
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
    frame->OnGameLoaded();
    frame->repaints.clear();
  }

  // A fixture may change settings before the frame reads them.
  virtual void Configure() {}
  // A fixture may play on a frame of its own kind.
  virtual CountingFrame* MakeFrame() { return new CountingFrame(campaign, 1, &BundledBattle); }

  void TearDown() override {
    if (frame) {
      frame->Destroy();
      PumpFor(30);
    }
    _GameHomeDirectory = savedHome;
  }

  HexInfo& Panel() { return *frame->Panel(); }
  std::vector<int> PanelRows() {
    int rows[kMaxSelection];
    const int count = Panel().StackList().GetSelections(rows, kMaxSelection);
    return std::vector<int>(rows, rows + count);
  }
  Draw& View() { return *frame->MapView(); }
  Control& Game() { return *frame->Game(); }
  std::string Pane(int n) { return frame->StatusBar()->GetStatusText(n).utf8_string(); }

  // Saves what the frame shows now (with a dialog on top of it), for a person to look at, when the
  // environment names a folder (FRAME_SHOTS) and xwd is there to read the screen.
  void Screenshot(const std::string& name, wxWindow* onTop = nullptr) {
    const char* folder = std::getenv("FRAME_SHOTS");
    if (!folder) return;
    if (onTop)
      onTop->Raise();
    else
      frame->Raise();
    frame->Refresh();
    frame->Update();
    PumpFor(200);
    const std::string dump = std::string(folder) + "/frame-" + name + ".xwd";
    // An argument vector, not a shell: the folder comes from outside.
    const char* const argv[] = {"xwd", "-root", "-silent", "-out", dump.c_str(), nullptr};
    wxExecute(argv, wxEXEC_SYNC);
  }

  MemorySettingsStore store;
  ScopedSettings settings{store};
  ScriptedUi ui;
  ScopedUi uiScope{ui};
  PhaseBoxAnswer phaseBoxAnswer;
  CountingFrame* frame = nullptr;
  bool campaign = false;  // set by Configure for a campaign battle
  FixedFrameKeys* keys = nullptr;
  int beeps = 0;
  std::string savedHome;
};
