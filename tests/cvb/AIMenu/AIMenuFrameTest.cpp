// The computer's turn through the real frame on the bundled battle: the
// steps run from the event loop at Top speed, clicks and keys come between
// two steps and never inside one, and pinned seeds replay the same battle.

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include <functional>
#include <sstream>

#include "../FrameFixture.h"
#include "Units/Forces/RandomDraws.h"
#include "addons/Clock.h"
#include "Units/TripFire/TripFire.h"
#include "cvb/Dialogs/AIAction.h"
#include "xmfc/CommandIds.h"
#include "xmfc/DrawHelpers.h"

namespace {

constexpr int kSideAAutomatic = 902;
constexpr int kSideBAutomatic = 906;
constexpr int kMaxTurnMilliseconds = 240000;

uint32_t FixedEntropy() { return 77; }

// The computer's moves may draw reaction fire, whose report waits for OK
// unless reports are timed; every other box is left to the fixture.
class FireReportAnswer : public wxModalDialogHook {
 public:
  FireReportAnswer() { Register(); }
  ~FireReportAnswer() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override { return dialog->GetTitle() == "Fire Report" ? wxID_OK : wxID_NONE; }
  void Exit(wxDialog*) override {}
};

class AIMenuFrameTest : public FrameTest {
 protected:
  FireReportAnswer fireReports;

  void SetUp() override {
    FrameTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    TripFire::SetEntropySource(&FixedEntropy);
    InstallPhaseAdvance();
  }

  void TearDown() override {
    FrameTest::TearDown();
    TripFire::SetEntropySource(nullptr);
  }

  // Stands in for the Turn menu: the battle's next phase starts, and a
  // side the computer plays starts playing.
  void InstallPhaseAdvance() {
    frame->advancePhase = [this](bool) {
      ++advances;
      if (onAdvance) onAdvance();
      Control& game = Game();
      if (!game.AdvancePhase()) return false;
      List<HexCoor> changed, trail;
      List<Placement> placements;
      List<int32_t> released, withdrawn;
      game.StartPhase(changed, trail, placements, released, withdrawn);
      frame->UpdateStatusText();
      frame->StartIfComputerSide();
      return true;
    };
  }

  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, WxCommandId(id));
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
  }

  // Runs the program's own event loop until the condition holds or the time
  // is up; true when it held.
  bool RunLoopUntil(const std::function<bool()>& done, int milliseconds) {
    wxGUIEventLoop loop;
    wxStopWatch watch;
    bool held = false;
    wxTimer check;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      held = done();
      if (held || watch.Time() > milliseconds) loop.Exit();
    });
    check.Start(20);
    loop.Run();
    check.Stop();
    return held;
  }

  bool TurnHandedBack() const {
    return frame->Game()->side == 0 && !frame->IsAIInControl() && !frame->IsStepArmed() &&
           !frame->ActionDialog()->IsTimerRunning();
  }

  // Side B is handed to the computer, side A's phase ends, and B plays at
  // Top speed from the event loop.
  void StartSideBAtTopSpeed(uint32_t seed) {
    ASSERT_EQ(Game().side, 0) << "the bundled battle opens with side A";
    Command(kSideBAutomatic);
    SetRandomSeed(seed, false);
    // Side A's phases end one by one (the first of side B starts the computer).
    for (int phase = 0; phase < 8 && Game().side == 0; ++phase) frame->AdvancePhase(true);
    ASSERT_EQ(Game().side, 1);
    ASSERT_TRUE(frame->IsAIInControl() || frame->IsStepArmed() || frame->ActionDialog()->IsShown());
    Command(kCmdSpeedTop);
  }

  std::string BattleText() {
    std::ostringstream text;
    Game().WriteScenario(text);
    return text.str();
  }

  int advances = 0;
  std::function<void()> onAdvance;
};

TEST_F(AIMenuFrameTest, TheComputerPlaysSideBAndHandsBackWithResultsInTheDialogOrOnTheMap) {
  for (bool onMap : {false, true}) {
    SCOPED_TRACE(onMap ? "on-map results" : "results in the action dialog");
    if (onMap) {
      FrameTest::TearDown();
      FrameTest::SetUp();
      InstallPhaseAdvance();
    }
    GameOptions::TheGameOptions().onMap.Set(onMap);
    advances = 0;
    const std::string before = BattleText();
    StartSideBAtTopSpeed(1634);
    ASSERT_TRUE(RunLoopUntil([this] { return TurnHandedBack(); }, kMaxTurnMilliseconds));
    EXPECT_GE(advances, 1);
    EXPECT_NE(BattleText(), before) << "the computer moved";
    // At Top speed the dialog stays hidden and the frame takes keys.
    EXPECT_FALSE(frame->ActionDialog()->IsShown());
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_EQ(Pane(0).find("(A/I Control)"), std::string::npos);
    Screenshot(onMap ? "ai-turn-onmap" : "ai-turn-dialog");
  }
}

TEST_F(AIMenuFrameTest, AClickSentInsideAStepIsHandledAfterIt) {
  frame->Raise();
  PumpFor(100);
  int clicks = 0;
  bool clickInsideStep = false;
  View().Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& event) {
    ++clicks;
    clickInsideStep = clickInsideStep || frame->InsideStep();
    event.Skip();
  });
  const wxPoint mapCentre = View().ClientToScreen(wxPoint(View().GetClientSize().x / 2, View().GetClientSize().y / 2));
  wxUIActionSimulator mouse;
  mouse.MouseMove(mapCentre);
  PumpFor(100);

  // The step that ends side A's phase is where the click comes; the report
  // waits of a step pump only repaints.
  int clicksInsideStep = -1;
  onAdvance = [&] {
    if (clicksInsideStep >= 0) return;
    mouse.MouseClick();
    wxStopWatch watch;
    while (watch.Time() < 200) PumpMessages();
    clicksInsideStep = clicks;
  };
  GameOptions::TheGameOptions().onMap.Set(true);
  Command(kSideAAutomatic);  // its phase ends inside a step
  Command(kCmdSpeedTop);
  ASSERT_TRUE(RunLoopUntil([&] { return clicksInsideStep >= 0 && clicks > 0; }, kMaxTurnMilliseconds));
  EXPECT_EQ(clicksInsideStep, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(clickInsideStep);
}

TEST_F(AIMenuFrameTest, EscapeAtTopSpeedStopsBetweenTwoSteps) {
  // Keys go to the window under the pointer when no window manager runs.
  frame->Raise();
  View().SetFocus();
  wxUIActionSimulator keyboard;
  keyboard.MouseMove(View().ClientToScreen(wxPoint(View().GetClientSize().x / 2, View().GetClientSize().y / 2)));
  PumpFor(100);
  bool escapeInsideStep = false;
  int escapes = 0;
  frame->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      ++escapes;
      escapeInsideStep = escapeInsideStep || frame->InsideStep();
    }
    event.Skip();
  });
  StartSideBAtTopSpeed(1634);
  const int advancesBefore = advances;
  // Some steps go by, then Esc.
  ASSERT_TRUE(RunLoopUntil([this] { return frame->repaints.size() > 4; }, kMaxTurnMilliseconds));
  ASSERT_EQ(Game().side, 1) << "the turn is still running";
  // The action dialog had the focus until Top speed hid it.
  frame->Raise();
  View().SetFocus();
  keyboard.Char(WXK_ESCAPE);
  ASSERT_TRUE(RunLoopUntil([&] { return escapes > 0; }, 2000));
  RunLoopUntil([] { return false; }, 200);
  EXPECT_FALSE(escapeInsideStep);
  EXPECT_FALSE(frame->IsAIInControl());
  EXPECT_FALSE(frame->IsStepArmed());
  EXPECT_FALSE(frame->ActionDialog()->IsTimerRunning());
  EXPECT_EQ(Game().side, 1) << "stopped, not finished";
  EXPECT_EQ(advances, advancesBefore);
}

TEST_F(AIMenuFrameTest, PinnedSeedsReplayTheSameBattle) {
  // The path searches' time budget reads the clock: a loaded machine would
  // otherwise cut a search short in one run and not in the other.
  // It is pinned once the frame stands: the frame's start waits on it.
  FixedClock clock;
  std::string texts[2];
  for (std::string& text : texts) {
    // Opening a new battle draws the computer's script from the program's
    // generator, so both runs open theirs with the generator seeded alike
    // (the fixture's battle was opened before anything was pinned).
    SetRandomSeed(1634, false);
    FrameTest::TearDown();
    FrameTest::SetUp();
    InstallPhaseAdvance();
    ScopedClock pinned{clock};
    StartSideBAtTopSpeed(1634);
    ASSERT_TRUE(RunLoopUntil([this] { return TurnHandedBack(); }, kMaxTurnMilliseconds));
    text = BattleText();
  }
  EXPECT_TRUE(texts[0] == texts[1]) << "same seeds, same battle";
}

}  // namespace
