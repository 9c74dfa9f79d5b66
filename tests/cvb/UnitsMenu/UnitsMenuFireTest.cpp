// Fire from the map and from the Artillery Dialog on the bundled battle: the
// Target Dialog, indirect fire and its report, what is sent, the computer's
// Auto Fire proposal and the Artillery Dialog's list.

#include "CommandFixture.h"
#include "DialogScript.h"
#include "Units/Forces/RandomDraws.h"
#include "cvb/Dialogs/TargetDialog.h"

namespace {

class FireTest : public CommandTest {
 protected:
  // Results go on the map, where a test reads them.
  void Configure() override { store.SetInt("Options", "onmap", 1); }
  void SetUp() override {
    CommandTest::SetUp();
    if (IsSkipped() || !frame) return;
    ClearBox(0, 14, 0, 9);
    Game().phase = OffensiveFirePhase;
    ApplWindow::verboseReports = false;
  }
  void TearDown() override {
    ApplWindow::verboseReports = false;
    CommandTest::TearDown();
  }
  // The enemy's unit, seen by the side that fires.
  void PutEnemy(int column, int row, const char* name) {
    Put(column, row, name, DirectionSet(DirectionSet::Down));
    Game().spotting[0].At(column, row) = 1;
  }
  // Only the side to move keeps units on the map: nobody sees for the enemy.
  void ClearEnemySide() {
    for (int c = 0; c < Game().columns; ++c)
      for (int r = 0; r < Game().rows; ++r)
        if (Game().GetHexSide(c, r, false) == 1) Game().UnitsAt(c, r).Clear();
  }
};

TEST_F(FireTest, TheTargetDialogOpensOnlyWhenSeveralUnitsCanBeReached) {
  Put(5, 3, "Reyes's Musketeers");
  PutEnemy(5, 2, "Vasse's Musketeers");
  Select(5, 3, {1});
  Target(5, 2);
  {
    DialogScript none;  // any dialog fails the test
    frame->FireAtTarget();
  }
  EXPECT_EQ(View().mapMessage.c_str() != std::string(), true) << Pane(0);
  EXPECT_TRUE(Game().UnitsAt(5, 3).first->value.Has(UnitFlags::HasFired));

  PutEnemy(5, 1, "Vasse's Musketeers");
  Put(6, 3, "Keep Guard Musketeers");
  PutEnemy(6, 2, "Colonel Remy Vasse");
  PutEnemy(6, 2, "Vasse's Pikemen");
  PutEnemy(6, 2, "Corvenne Chasseurs");
  Select(6, 3, {1});
  Target(6, 2);
  DialogScript script;
  std::vector<std::string> lines;
  script.Then([&lines](wxDialog* shown) {
    auto& dialog = static_cast<TargetDialog&>(*shown);
    for (size_t row = 0; row < dialog.List()->RowCount(); ++row) lines.push_back(dialog.List()->RowText(row));
    dialog.List()->SetSelection(1);
    return wxID_OK;
  });
  frame->FireAtTarget();
  ASSERT_TRUE(script.Done()) << Pane(0);
  // Leaders are never a line; the second line is the hex's second non-leader.
  EXPECT_EQ(lines, (std::vector<std::string>{"Vasse's Pikemen", "Corvenne Chasseurs"}));
  EXPECT_EQ(Game().targetUnitShown.item, Named("Corvenne Chasseurs"));
}

TEST_F(FireTest, ACancelledTargetChoiceFiresNothing) {
  Put(6, 3, "Keep Guard Musketeers");
  PutEnemy(6, 2, "Vasse's Pikemen");
  PutEnemy(6, 2, "Corvenne Chasseurs");
  Select(6, 3, {1});
  Target(6, 2);
  const std::string before = BattleText();
  DialogScript script;
  script.Then(Cancel());
  frame->FireAtTarget();
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(BattleText(), before);
  EXPECT_TRUE(frame->IsDirty());
}

TEST_F(FireTest, IndirectFireScattersAndReportsOnlyThatItFellUnlessVerbose) {
  // A gun at (1, 6) cannot see (1, 3); the shot falls two random steps away.
  for (bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "verbose" : "plain");
    ClearBox(0, 4, 0, 9);
    Put(1, 6, "Heavy Battery");
    for (int c = 0; c <= 3; ++c)
      for (int r = 1; r <= 5; ++r) PutEnemy(c, r, "March Pikes");
    ApplWindow::verboseReports = verbose;
    HexCoor expected(1, 3);
    SetRandomSeed(77, false);
    Game().ScatterHex(expected);
    SetRandomSeed(77, false);
    frame->ExecuteFire({1}, {1, 6}, {1, 3});
    EXPECT_EQ(View().messageHex, expected);
    const std::string message = View().mapMessage.c_str();
    if (verbose)
      EXPECT_EQ(message.rfind("*** Indirect Fire ***\n", 0), 0u) << message;
    else
      EXPECT_EQ(message, "Indirect Fire");
  }
}

TEST_F(FireTest, AFireTheEnemyCannotKnowOfIsNotSent) {
  ClearEnemySide();
  Put(5, 3, "Reyes's Musketeers");
  frame->ExecuteFire({1}, {5, 3}, {5, 2});  // an empty hex nobody of theirs sees
  EXPECT_TRUE(commandFrame->sent.empty());
  Put(5, 3, "Keep Guard Musketeers");
  PutEnemy(6, 2, "Vasse's Pikemen");
  frame->ExecuteFire({2}, {5, 3}, {6, 2});
  EXPECT_EQ(commandFrame->sent, (std::vector<std::string>{"fire", "report"}));
}

TEST_F(FireTest, AutoFireAsksBeforeItFires) {
  ClearEnemySide();
  Put(5, 3, "Reyes's Musketeers");
  PutEnemy(5, 2, "Vasse's Musketeers");
  Target(5, 2);
  ui.answers = {IDCANCEL};
  const std::string before = BattleText();
  frame->AutoFire();
  ASSERT_EQ(ui.shown.size(), 1u) << Pane(0);
  EXPECT_EQ(ui.shown[0].caption, "Auto Fire");
  EXPECT_EQ(BattleText(), before);
  EXPECT_EQ(View().cursorHex, HexCoor(5, 3));
  EXPECT_EQ(PanelRows(), std::vector<int>{0});

  ui.answers = {IDOK};
  frame->AutoFire();
  EXPECT_TRUE(Game().UnitsAt(5, 3).first->value.Has(UnitFlags::HasFired));

  Target(9, 9);
  frame->AutoFire();
  EXPECT_EQ(Pane(0), "No units can fire on specified hex");
}

class ArtilleryDialogTest : public FireTest {
 protected:
  // The side's own guns elsewhere stay out of the list.
  void SetUp() override {
    FireTest::SetUp();
    if (IsSkipped() || !frame) return;
    for (int c = 0; c < Game().columns; ++c)
      for (int r = 0; r < Game().rows; ++r)
        if (Game().GetHexSide(c, r, false) == 0) Game().UnitsAt(c, r).Clear();
  }
  ArtList& List() { return *frame->Artillery()->List(); }
};

TEST_F(ArtilleryDialogTest, RefusalsOfTheCommand) {
  frame->RunUnitCommand(314);
  EXPECT_EQ(Pane(0), "No artillery units available");
  Game().optionalRules |= 0x10;
  Game().phase = MovementPhase;
  frame->RunUnitCommand(314);
  EXPECT_EQ(Pane(0), "Artillery dialog only available in fire phase");
}

TEST_F(ArtilleryDialogTest, GunsWithoutATargetAreGreyAndAFiredGunLeavesTheList) {
  Put(5, 3, "Field Battery");
  Put(2, 4, "Heavy Battery", DirectionSet(DirectionSet::Down));  // faces away from every enemy
  PutEnemy(5, 2, "Vasse's Musketeers");
  frame->RunUnitCommand(314);
  ASSERT_TRUE(frame->Artillery()->listsUnits) << Pane(0);
  ASSERT_EQ(List().RowCount(), 2u);
  EXPECT_EQ(List().RowText(0), "Heavy Battery at (2, 4)");
  EXPECT_EQ(List().RowText(1), "Field Battery at (5, 3)");
  EXPECT_TRUE(List().IsRowGreyed(0));
  EXPECT_FALSE(List().IsRowGreyed(1));
  EXPECT_FALSE(frame->IsMoveMode());

  // A gun that joins later shows only when the list is built again.
  Put(7, 4, "Horse Battery");
  List().SetSelection(1);
  frame->FireArtilleryAt(*frame->Artillery()->GetSelectedEntry(), {5, 2});
  ASSERT_EQ(List().RowCount(), 1u) << Pane(0);
  EXPECT_EQ(List().RowText(0), "Heavy Battery at (2, 4)");

  // Reaction fire after the shot rebuilds the list.
  frame->RunUnitCommand(314);
  ASSERT_EQ(List().RowCount(), 2u);
  ASSERT_EQ(List().RowText(1), "Horse Battery at (7, 4)");
  Put(8, 4, "Siege Battery");
  PutEnemy(7, 3, "March Pikes");
  commandFrame->tripFireFound = true;
  List().SetSelection(1);
  frame->FireArtilleryAt(*frame->Artillery()->GetSelectedEntry(), {7, 3});
  std::vector<std::string> rows;
  for (size_t row = 0; row < List().RowCount(); ++row) rows.push_back(List().RowText(row));
  EXPECT_EQ(rows, (std::vector<std::string>{"Heavy Battery at (2, 4)", "Siege Battery at (8, 4)"})) << Pane(0);
}

}  // namespace
