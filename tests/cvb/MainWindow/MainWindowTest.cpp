/*
 * Drives the main window's mouse handlers and Help commands directly and reads the outcome from
 * the status pane, the game state and the battle's text. The fixture lifts the fog and empties the
 * hexes the tests use, then Put places units and Click sets the selection and target hex that a
 * handler works on. A test therefore calls Put, then Click, then the handler. Where a click must
 * change nothing in the battle, its text is taken beforehand and compared afterwards.
 */
#include <gtest/gtest.h>

#include "Base/Phase.h"
#include "GameWindowFixture.h"
#include "addons/Logging.h"
#include "cvb/Dialogs/OrderDialog.h"
#include "cvb/Dialogs/VolumeDialog.h"

namespace {

class MainWindowTest : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    // The base set-up may skip the test or leave no frame, and Game() must not be touched then.
    if (IsSkipped() || !frame) return;
    Game().SetFogOfWar(0, false);
    Game().SetFogOfWar(1, false);
    // Empties columns 0 to 10 and rows 0 to 9, so the units a test places are the only ones in
    // reach of its clicks.
    for (int c = 0; c <= 10; ++c)
      for (int r = 0; r <= 9; ++r) Game().UnitsAt(c, r).Clear();
  }
  // Puts the named unit on the hex; the side to move becomes its side.
  void Put(int column, int row, const char* name, bool toMove) {
    List<Item*> found;
    Game().orderOfBattle.FindItemsByName(name, found);
    ASSERT_FALSE(found.IsEmpty()) << name;
    // The first unit found under the name is used. It has to be on the hex before the side is
    // read, since the side to move is taken from the hex.
    Game().PlaceUnitOnHex(MapUnit(found.first->value), column, row);
    if (toMove) Game().side = Game().GetHexSide(column, row, false);
  }
  // Sends no mouse event. Positions count from 1 within the hex's stack, and an empty list selects
  // nothing.
  void Click(int cursorColumn, int cursorRow, int targetColumn, int targetRow, std::vector<int> positions) {
    frame->SelectUnits(cursorColumn, cursorRow, positions.data(), static_cast<int>(positions.size()));
    View().targetHex = {targetColumn, targetRow};
  }
};

TEST_F(MainWindowTest, MeleePhaseRightClicks) {
  Put(5, 5, "Reyes's Musketeers", true);
  Put(5, 7, "Vasse's Musketeers", false);
  Game().phase = MeleePhase;
  // With nothing selected the clicked hex becomes the defending hex.
  Click(5, 5, 5, 7, {});
  frame->OnHexRightClick();
  EXPECT_EQ(Game().defendingHex, (HexCoor{5, 7}));
  // An enemy hex out of reach fails the attack test.
  Click(5, 5, 5, 7, {1});
  // Row 7 is two away from row 5, so the click is not taken as an attack and ends in the refusal
  // to move; the count shows the unit stayed.
  frame->OnHexRightClick();
  EXPECT_EQ(Pane(0), "Cannot move units unless in Movement Phase");
  EXPECT_EQ(Game().UnitsAt(5, 5).Count(), 1);
}

TEST_F(MainWindowTest, AWaitingOrderDialogTakesTheClickEvenInFireMode) {
  Put(5, 5, "Reyes's Musketeers", true);
  OrderDialog& orders = *frame->Orders();
  List<Item*> found;
  Game().orderOfBattle.FindItemsByName("Colonel Amund Reyes", found);
  ASSERT_FALSE(found.IsEmpty());
  // The waiting order points at 3,3, so a destination of 8,8 afterwards can only come from the
  // click.
  orders.ShowOrders(AIOrder(found.first->value, kDefend, {3, 3}, HexBox{}, MapUnit(), {3, 3}, 0, 0), {});
  ASSERT_TRUE(orders.Pending());
  frame->SetMoveMode(false);
  Click(5, 5, 8, 8, {1});
  const std::string before = BattleText();
  frame->OnHexRightClick();
  EXPECT_EQ(orders.CurrentOrder().destination, (HexCoor{8, 8}));
  EXPECT_EQ(View().cursorHex, (HexCoor{8, 8}));
  EXPECT_EQ(BattleText(), before) << "nothing fired";
  orders.OnCancel();
}

TEST_F(MainWindowTest, EveryMouseCommandIsRefusedUnderRemoteControl) {
  Put(5, 5, "Reyes's Musketeers", true);
  frame->playMode = kPlayHotSeat;
  // The local player gets the side that is not to move (side 0 gives 1, side 1 gives 0), which in
  // hot seat play puts this window under remote control.
  frame->localSide = 1 - Game().side;
  Click(5, 5, 5, 6, {1});
  const std::string before = BattleText();
  struct Case {
    void (MainWindow::*handler)();
    const char* refusal;
  };
  const Case cases[] = {
      {&MainWindow::OnHexRightClick, "Invalid command while under Remote Control"},
      {&MainWindow::OnHexModifiedRightClick, "Invalid command while under Remote Control"},
      {&MainWindow::OnHexDragReleased, "Invalid command while under Remote Control"},
      {&MainWindow::OnHexDoubleClick, "Cannot select units while under Remote Control"},
  };
  MainWindow& window = *frame;
  for (const Case& c : cases) {
    // Three handlers in a row give the same text, so one left over from the previous handler would
    // hide a missing refusal.
    window.SetStatusPaneText("");
    (window.*c.handler)();
    EXPECT_EQ(Pane(0), c.refusal);
  }
  EXPECT_EQ(BattleText(), before);
  frame->playMode = kPlayNormal;
}

TEST_F(MainWindowTest, ADragWithNothingSelectedOnlyMovesTheCursor) {
  Put(5, 5, "Reyes's Musketeers", true);
  Click(5, 5, 7, 7, {});
  const std::string before = BattleText();
  frame->OnHexDragReleased();
  EXPECT_EQ(View().cursorHex, (HexCoor{7, 7}));
  EXPECT_EQ(BattleText(), before);
}

TEST_F(MainWindowTest, LogKeysHelpAndAbout) {
  // The log level is global; it is put back right after the check so that later tests keep theirs.
  const int saved = _loglevel;
  EXPECT_TRUE(frame->RunHelpCommand(1413));
  EXPECT_EQ(_loglevel, 5);
  _loglevel = saved;
  EXPECT_TRUE(frame->RunHelpCommand(1404));
  EXPECT_TRUE(frame->RunHelpCommand(1407));
  EXPECT_EQ(ui.shown.back().caption, "About Vellmark");
  // A search backwards from position 0 can match only at the start, so a result of 0 means the
  // text begins with these words.
  EXPECT_EQ(ui.shown.back().text.rfind("Vellmark, Version 4.06.5", 0), 0u);
  EXPECT_NE(ui.shown.back().text.find("ZEL LLC"), std::string::npos);
  EXPECT_EQ(AboutText(1).rfind("Vellmark, Version 4.04.6", 0), 0u);
  EXPECT_EQ(AboutText(3).rfind("Vellmark, Version 4.0 Beta ", 0), 0u);
  EXPECT_FALSE(frame->RunHelpCommand(1500));
  EXPECT_TRUE(frame->RunHelpCommand(1111));
  EXPECT_TRUE(frame->Volume()->IsShown());
  frame->HideMainDialogs();
  EXPECT_FALSE(frame->Volume()->IsShown());
}

}  // namespace
