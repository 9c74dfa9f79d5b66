/*
 * Drives the action dialog over a real frame and checks when it is shown, when the frame is
 * disabled, when the timer runs and when the step and stop callbacks fire. The fixture builds a
 * new frame and dialog for each test, and its callbacks only count, so no further action follows a
 * step unless the test shows one itself. Buttons are worked by calling their handlers directly.
 */
#include "cvb/Dialogs/AIAction.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>

#include <memory>
#include <string>

#include "GuiTest.h"

namespace {

class AIActionTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    frame = new wxFrame(nullptr, wxID_ANY, "frame", wxPoint(50, 50), wxSize(600, 400));
    frame->Show();
    dialog = std::make_unique<AIAction>(frame);
    dialog->onStep = [this] { ++steps; };
    dialog->onStop = [this] { ++stops; };
  }
  void TearDown() override {
    // The dialog must go before its parent, because a wx window deletes its children and the
    // unique_ptr would then delete the dialog a second time. The frame is checked because TearDown
    // also runs when SetUp ended early.
    dialog.reset();
    if (frame) frame->Destroy();
  }

  wxFrame* frame = nullptr;
  std::unique_ptr<AIAction> dialog;
  int steps = 0;
  int stops = 0;
};

TEST_F(AIActionTest, ShownActionWaitsWithTheFrameDisabledUntilStep) {
  dialog->ShowAction("Moving units");
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_FALSE(frame->IsEnabled());
  EXPECT_EQ(dialog->EditText(), "Moving units");

  dialog->OnOK();  // Step, the default button
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(AIActionTest, SitsAtTheLowerRightOfTheFramesScreen) {
  dialog->ShowAction("x");
  // GetFromWindow gives -1 for a window on no display; the maximum with 0 turns that into the
  // first display instead of a huge unsigned index.
  const wxRect screen = wxDisplay(static_cast<unsigned>(std::max(wxDisplay::GetFromWindow(frame), 0))).GetGeometry();
  const wxRect placed = dialog->GetRect();
  // On a screen 1920 wide starting at 0, a dialog 300 wide belongs at 1920 - 300 - 20 = 1600.
  EXPECT_EQ(placed.x, screen.x + screen.width - placed.width - 20);
  EXPECT_EQ(placed.y, screen.y + screen.height - placed.height - 60);
}

TEST_F(AIActionTest, RunWithNoStepPendingStepsAtOnce) {
  dialog->OnRun();
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(dialog->Running());
  EXPECT_EQ(dialog->GetDlgItem(AIAction::kRunId)->GetLabel(), "Pause");

  dialog->ShowAction("fire");
  EXPECT_TRUE(dialog->IsTimerRunning()) << "running: the next step comes by the dialog's timer";
  // The same handler works both ways: pressed while running, it stops the timer and puts the label
  // back.
  dialog->OnRun();
  EXPECT_FALSE(dialog->Running());
  EXPECT_FALSE(dialog->IsTimerRunning());
  EXPECT_EQ(dialog->GetDlgItem(AIAction::kRunId)->GetLabel(), "Run");
}

TEST_F(AIActionTest, TopSpeedKeepsTheDialogHiddenAndTheFrameEnabled) {
  dialog->SetRunning(true);
  dialog->SetSpeed(0, true);
  EXPECT_EQ(steps, 1) << "running: a step at once";
  EXPECT_TRUE(dialog->Running());
  dialog->ShowAction("fire");
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_TRUE(frame->IsEnabled());

  // A change of speed while running steps again, hence 2. Whether the dialog is visible is checked
  // only after the next action is shown.
  dialog->SetSpeed(1000, true);
  EXPECT_EQ(steps, 2);
  dialog->ShowAction("the step's next action");
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_FALSE(frame->IsEnabled());
}

TEST_F(AIActionTest, MapModeSpeedArmsTheTimerAndPauseStopsIt) {
  // Paused beforehand, so that the check after SetSpeed proves that a new speed lifts the pause.
  dialog->SetPaused(true);
  dialog->SetSpeed(500, false);
  EXPECT_FALSE(dialog->Paused());
  EXPECT_TRUE(dialog->IsTimerRunning());
  dialog->SetPaused(true);
  EXPECT_FALSE(dialog->IsTimerRunning());
  dialog->ResetSpeed();
  EXPECT_FALSE(dialog->Paused());
  EXPECT_EQ(dialog->Interval(), 1000);
}

TEST_F(AIActionTest, EscapeCancelsThroughTheCharHook) {
  dialog->ShowAction("melee");
  // The key event is made by hand and processed at once, so the results can be checked without
  // running the event loop.
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  dialog->GetEventHandler()->ProcessEvent(escape);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(steps, 0);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(AIActionTest, LongTextsAreCutBeforeTheLimitNeverInsideALineBreak) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // The field holds 4095 characters and a line break takes two of them: 4094 letters and a break
  // make 4096, too many, while 4093 and a break make exactly 4095.
  const std::string a4093(4093, 'a'), a4094(4094, 'a'), a4095(4095, 'a');
  const Case cases[] = {
      {"one\ntwo", "one\ntwo"},
      {a4095 + "b", a4095},
      {a4094 + "\nb", a4094},         // the CR LF would pass the limit
      {a4093 + "\nb", a4093 + "\n"},  // the CR LF fits, the next letter not
  };
  for (const Case& c : cases) {
    dialog->ShowAction(c.text);
    EXPECT_EQ(dialog->EditText(), c.shown);
    EXPECT_EQ(dialog->Text(), c.text) << "the dialog keeps the whole text";
  }
}

}  // namespace
