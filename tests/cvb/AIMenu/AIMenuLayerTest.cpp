// The A/I menu layer in the frame: its commands through the menu's path,
// check marks, the activation question, refusals in the status pane, the
// order dialog of Command Control and the report wait of reaction fire.

#include <gtest/gtest.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include "../FrameFixture.h"
#include "DialogScript.h"
#include "cvb/PlayModes/ReplayReader.h"
#include "tests/cvb/PlayModes/PlayFixture.h"
#include "cvb/Dialogs/AIAction.h"
#include "cvb/Dialogs/LeaderDialog.h"
#include "cvb/Dialogs/OrderDialog.h"
#include "xmfc/CommandIds.h"

namespace {

class AIMenuLayerTest : public FrameTest {
 protected:
  // Counted by handlers bound to the view, which outlive a test's body: the
  // frame still paints while it is torn down.
  int clicks = 0, ticks = 0, paints = 0;

  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, WxCommandId(id));
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
  }

  bool MenuChecked(int id) {
    wxUpdateUIEvent event(WxCommandId(id));
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
    return event.GetSetChecked() && event.GetChecked();
  }

  std::vector<int> CheckedModeItems() {
    std::vector<int> checked;
    for (int id = 900; id <= 907; ++id)
      if (MenuChecked(id)) checked.push_back(id);
    return checked;
  }
};

TEST_F(AIMenuLayerTest, EachSideShowsItsModeAsOneCheckMark) {
  // Side A is to move: only side B's modes are set here, so nothing starts.
  ASSERT_EQ(Game().side, 0);
  EXPECT_EQ(CheckedModeItems(), (std::vector<int>{900, 904}));
  struct Row {
    int command;
    std::vector<int> checked;
  };
  const Row rows[] = {{906, {900, 906}}, {907, {900, 907}}, {904, {900, 904}}};
  for (const Row& row : rows) {
    Command(row.command);
    EXPECT_EQ(CheckedModeItems(), row.checked) << row.command;
    EXPECT_FALSE(frame->IsAIInControl()) << "side B is not to move";
  }
  EXPECT_TRUE(frame->IsDirty());
}

// A new battle resets the speed of the last one; with both sides manual the
// player keeps the map, and nothing steps by the dialog's clock.
TEST_F(AIMenuLayerTest, ResettingTheSpeedLeavesManualSidesToThePlayer) {
  AIAction& dialog = *frame->ActionDialog();
  dialog.SetPaused(true);
  dialog.SetInterval(2000);
  frame->ResetSpeed();
  EXPECT_FALSE(dialog.Paused());
  EXPECT_EQ(dialog.Interval(), 1000);
  EXPECT_FALSE(dialog.IsTimerRunning());
  PumpFor(1300);
  EXPECT_FALSE(frame->IsAIInControl());
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(Pane(0).find("A/I Control"), std::string::npos) << Pane(0);
}

TEST_F(AIMenuLayerTest, ActivationIsAskedThroughTheUiAndDecliningChangesNothing) {
  ui.answers = {IDCANCEL};
  Command(kCmdActivateAI);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "OK to activate AI?");
  EXPECT_EQ(ui.shown[0].caption, "Ask Before Activating AI");
  EXPECT_FALSE(frame->IsAIActive());
  EXPECT_FALSE(frame->IsAIInControl());
  EXPECT_FALSE(frame->IsStepArmed());
  EXPECT_FALSE(frame->ActionDialog()->IsShown());

  ui.answers = {IDOK};
  Command(kCmdActivateAI);
  EXPECT_TRUE(frame->IsAIActive());
  EXPECT_NE(Pane(0).find("(A/I Control) (Speed: Medium)"), std::string::npos) << Pane(0);
  EXPECT_TRUE(frame->ActionDialog()->IsShown()) << "the first action waits in the dialog";
  Screenshot("ai-action-dialog");

  // Esc reaches the layer through the frame's key handling and stops it.
  frame->OnKeyDown(WXK_ESCAPE, false);
  EXPECT_FALSE(frame->IsAIActive());
  EXPECT_FALSE(frame->IsAIInControl());
  EXPECT_EQ(Pane(0).find("(A/I Control)"), std::string::npos) << Pane(0);
}

TEST_F(AIMenuLayerTest, ModeChangesOutsideSinglePlayAreRefusedInTheStatusPane) {
  frame->playMode = kPlayByEmail;
  frame->localSide = 1;
  Command(907);
  EXPECT_EQ(Pane(0), "A/I cannot be changed when using special modes");
  EXPECT_EQ(CheckedModeItems(), (std::vector<int>{900, 904}));
  Command(906);
  EXPECT_EQ(CheckedModeItems(), (std::vector<int>{900, 906})) << "the local side's own mode may change";
}

// Side A under Command Control: the player answers the computer's orders in
// the order dialog; OK goes on through a posted command, Cancel stops.
TEST_F(AIMenuLayerTest, TheOrderDialogsAnswerContinuesThroughThePostedCommandOrStops) {
  {
    DialogScript script;
    script.Then([](wxDialog* shown) {
      auto& leaders = static_cast<LeaderDialog&>(*shown);
      for (size_t row = 0; row < leaders.List()->RowCount(); ++row) leaders.List()->Select(row);
      return wxID_OK;
    });
    Command(901);
    EXPECT_TRUE(script.Done());
  }
  OrderDialog& orders = *frame->Orders();
  ASSERT_TRUE(orders.Pending()) << "a kept leader's organisation needs an order";
  EXPECT_TRUE(View().ShownOrder().organisation == orders.MainOrder().organisation) << "the map shows it";
  Screenshot("ai-order-dialog");

  // A right click on the map sets the destination of the order shown.
  orders.SelectRow(0);
  orders.ClickTypeButton(OrderDialog::ButtonOfType(kDefend));
  const HexCoor target{10, 10};
  ASSERT_TRUE(frame->OnOrderRightClick(target.column, target.row));
  EXPECT_EQ(orders.CurrentOrder().destination, target);

  orders.OnOK();
  EXPECT_FALSE(orders.Pending());
  EXPECT_FALSE(View().ShownOrder().organisation) << "the order display goes with the answer";
  EXPECT_FALSE(frame->ActionDialog()->IsShown()) << "the continuation is posted, not run inside OK";
  PumpFor(100);
  EXPECT_TRUE(orders.Pending() || frame->ActionDialog()->IsShown()) << "processing went on";
  EXPECT_FALSE(frame->OnOrderRightClick(-1, -1) && !orders.Pending());

  if (orders.Pending()) {
    orders.OnCancel();
    EXPECT_FALSE(frame->ActionDialog()->IsShown());
    EXPECT_FALSE(frame->IsStepArmed());
    EXPECT_FALSE(frame->OnOrderRightClick(target.column, target.row)) << "no answer awaited";
  }
}

// The report wait of reaction fire lets repaints through, nothing else.
TEST_F(AIMenuLayerTest, TheReportWaitLetsOnlyRepaintsThrough) {
  frame->Raise();
  const wxPoint mapCentre = View().ClientToScreen(wxPoint(View().GetClientSize().x / 2, View().GetClientSize().y / 2));
  wxUIActionSimulator mouse;
  mouse.MouseMove(mapCentre);
  PumpFor(100);
  View().Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    ++clicks;
    event.Skip();
  });
  View().Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
    ++paints;
    event.Skip();
  });
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
  timer.Start(20);
  mouse.MouseClick();
  View().Refresh();
  frame->reportDisplayTime = 300;
  frame->WaitReportTime();
  EXPECT_GT(paints, 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ticks, 0);
  // A busy display may be slow to deliver the click: it comes after the
  // wait, however long that takes.
  wxStopWatch watch;
  while ((clicks == 0 || ticks == 0) && watch.Time() < 10000) PumpFor(20);
  EXPECT_EQ(clicks, 1) << "the click comes after the wait";
  EXPECT_GT(ticks, 0);
  timer.Stop();
}

}  // namespace

namespace {

// Reaction fire prepared between two nearby enemy stacks of the bundled
// battle is shown as a "Fire Report" and resolved; nothing stays pending.
TEST_F(AIMenuLayerTest, AReactionFireFoundIsReportedAndResolved) {
  Control& game = Game();
  GameOptions::TheGameOptions().onMap.Set(false);
  DialogScript script;
  for (int i = 0; i < 8; ++i) script.Then([](wxDialog*) { return wxID_OK; });
  bool found = false;
  for (int c = 0; c < game.columns && !found; ++c) {
    for (int r = 0; r < game.rows && !found; ++r) {
      if (!game.HasUnits(c, r) || game.GetHexSide(c, r, false) != 1) continue;
      for (int tc = std::max(0, c - 4); tc <= std::min(game.columns - 1, c + 4) && !found; ++tc) {
        for (int tr = std::max(0, r - 4); tr <= std::min(game.rows - 1, r + 4) && !found; ++tr) {
          if (!game.HasUnits(tc, tr) || game.GetHexSide(tc, tr, false) != 0) continue;
          found = frame->TryTripFire(HexCoor{c, r}, HexCoor{tc, tr}, false);
        }
      }
    }
  }
  ASSERT_TRUE(found) << "some side B stack may fire on a side A stack nearby";
  ASSERT_FALSE(script.titles.empty());
  EXPECT_EQ(script.titles.front(), "Fire Report");
  EXPECT_FALSE(game.HasTripFire()) << "every fire found was resolved";
  EXPECT_FALSE(frame->IsStepArmed());
}

// What reaction fire changes reaches the other players: the fires' losses
// and the firers' marks, and the marks a search that finds no fire clears.
// Read back onto the battle as it was, the commands sent give the battle as
// it is.
TEST_F(AIMenuLayerTest, WhatReactionFireChangesIsSent) {
  Control& game = Game();
  GameOptions::TheGameOptions().onMap.Set(true);
  DialogScript script;
  for (int i = 0; i < 8; ++i) script.Then([](wxDialog*) { return wxID_OK; });
  std::ostringstream log;
  frame->playMode = kPlayRecordBattle;
  frame->Core().SetActionLog(&log);
  std::ostringstream battle;
  game.WriteBattle(battle);

  HexCoor target;
  for (int c = 0; c < game.columns && !target.IsValid(); ++c) {
    for (int r = 0; r < game.rows && !target.IsValid(); ++r) {
      if (!game.HasUnits(c, r) || game.GetHexSide(c, r, false) != 1) continue;
      for (int tc = std::max(0, c - 4); tc <= std::min(game.columns - 1, c + 4) && !target.IsValid(); ++tc) {
        for (int tr = std::max(0, r - 4); tr <= std::min(game.rows - 1, r + 4) && !target.IsValid(); ++tr) {
          if (!game.HasUnits(tc, tr) || game.GetHexSide(tc, tr, false) != 0) continue;
          if (frame->TryTripFire(HexCoor{c, r}, HexCoor{tc, tr}, false)) target = {tc, tr};
        }
      }
    }
  }
  ASSERT_TRUE(target.IsValid()) << "some side B stack may fire on a side A stack nearby";
  std::string command;
  // Searches at the same hex, until one finds no fire and clears the marks.
  for (int n = 0; n < 20 && frame->TryTripFire(HexCoor{-1, -1}, target, false); ++n) {
  }
  frame->playMode = kPlayNormal;
  frame->Core().SetActionLog(nullptr);

  std::istringstream in(battle.str());
  HeadlessPlayer other(Control::ReadBattleFresh(in, false));
  ASSERT_TRUE(other.game);
  ReplaySource sent;
  sent.OpenLog(log.str());
  while (sent.Next(command) == ReplayRead::Command) {
    EXPECT_NE(other.core.Dispatch(command, CommandSource{}).outcome, DispatchResult::Failed) << command.substr(0, 20);
  }
  const std::string here = SharedText(game), there = SharedText(*other.game);
  EXPECT_TRUE(here == there) << FirstDifference(here, there);
}

}  // namespace
