// Moves from the map on the bundled battle: a step, a searched path, a
// dragged path, group and column moves, the direction keys, undo and its
// refusals, removal and the selection dialog.

#include "DialogScript.h"
#include "CommandFixture.h"
#include "cvb/Dialogs/SelectionDialog.h"

namespace {

// An empty stretch of the bundled battle's map, far from both sides; rows 0
// to 5 are open ground.
constexpr int kLeft = 2, kRight = 10, kTop = 0, kBottom = 9;

// Drives move orders on a cleared stretch of the map and reads the outcome back from the stacks,
// the status pane and the battle's text. A test places units, selects them by position in the
// stack, sets the target hex or a dragged path, then calls the frame's move or runs a command by
// its number. Positions in Select count from 1 from the top of the stack, while panel rows count
// from 0, so position 1 is row 0. The battle, the view and the mouse keys are shared by all steps
// of one test, so a key once set stays held until the test ends.
class MovesTest : public CommandTest {
 protected:
  // A skip in the base SetUp returns only from that function, so the check is repeated here before
  // the battle is touched.
  void SetUp() override {
    CommandTest::SetUp();
    if (IsSkipped() || !frame) return;
    ClearBox(kLeft, kRight, kTop, kBottom);
  }
  // The colonel, his musketeers and his pikemen on one hex.
  void PutReyes(int column, int row) {
    // Put adds at the bottom of the stack, so this order makes the colonel position 1, the
    // musketeers 2 and the pikemen 3. Tests rely on those positions and on the leader standing on
    // top.
    Put(column, row, "Colonel Amund Reyes");
    Put(column, row, "Reyes's Musketeers");
    Put(column, row, "Reyes's Pikemen");
  }
};

TEST_F(MovesTest, AnAdjacentHexIsOneStepWithoutAPathSearch) {
  Put(5, 5, "Reyes's Musketeers");
  Select(5, 5, {1});
  Target(5, 4);
  const long searches = Game().searchesRun;
  frame->MoveToTarget();
  // The pane showing the frame's ordinary status text means that no refusal was written over it.
  EXPECT_EQ(Pane(0), frame->GetStatusText().c_str());
  EXPECT_EQ(NamesAt(5, 4), std::vector<std::string>{"Reyes's Musketeers"});
  // The battle counts its path searches, so an unchanged count shows that the step was ordered
  // directly.
  EXPECT_EQ(Game().searchesRun, searches);
  EXPECT_EQ(View().cursorHex, HexCoor(5, 4));
  EXPECT_EQ(PanelRows(), std::vector<int>{0});
  EXPECT_TRUE(frame->IsDirty());
}

TEST_F(MovesTest, ADistantHexFollowsTheSearchedPath) {
  Put(5, 4, "Bray's Lancers");
  Select(5, 4, {1});
  Target(5, 2);
  const long searches = Game().searchesRun;
  frame->MoveToTarget();
  EXPECT_EQ(NamesAt(5, 2), std::vector<std::string>{"Bray's Lancers"}) << Pane(0);
  EXPECT_GT(Game().searchesRun, searches);
  EXPECT_TRUE(Game().UnitsAt(5, 4).IsEmpty());
  EXPECT_EQ(View().cursorHex, HexCoor(5, 2));
}

TEST_F(MovesTest, ADraggedPathWinsEvenForChargingUnits) {
  MapUnit& lancers = Put(5, 6, "Bray's Lancers");
  // Put returns a reference to the unit on the map, not to a copy, so the flag set here is the one
  // the move sees.
  lancers.flags |= UnitFlags::Charging;
  Select(5, 6, {1});
  // Straight up would be the charge path; the drag bends to the right.
  for (HexCoor hex : {HexCoor(5, 6), HexCoor(6, 5), HexCoor(6, 4)}) View().draggedPath.Append(hex);
  Target(6, 4);
  frame->MoveToTarget();
  // The route itself is checked, since the end hex alone would not tell the drag from another
  // path. The bend at (6, 5) must be among the trail hexes.
  List<HexCoor> trail;
  Game().ListTrailHexes(trail);
  bool passedTheBend = false;
  for (auto* node = trail.first; node; node = node->next) passedTheBend |= node->value == HexCoor(6, 5);
  EXPECT_TRUE(passedTheBend) << Pane(0);
  EXPECT_TRUE(Game().UnitsAt(5, 6).IsEmpty()) << Pane(0);
}

TEST_F(MovesTest, PathRefusalsNameTheKindOfPath) {
  Put(5, 5, "Bray's Lancers");
  // The hex is made current without selecting its unit, and neither Alt nor Shift is held, so the
  // order has nothing to move.
  frame->SetCursorHex(5, 5);
  Target(5, 2);
  frame->MoveToTarget();
  EXPECT_EQ(Pane(0), "No units have been selected to move");

  // No path leads into the enemy's stack far away.
  Select(5, 5, {1});
  Target(19, 17);
  frame->MoveToTarget();
  EXPECT_EQ(Pane(0), "There is no direct path to specified hex");
  // The same unit and target are tried again, now charging, so only the wording of the refusal may
  // differ.
  Game().UnitsAt(5, 5).first->value.flags |= UnitFlags::Charging;
  Select(5, 5, {1});
  frame->MoveToTarget();
  EXPECT_EQ(Pane(0), "There is no valid charge path to specified hex");
  EXPECT_EQ(NamesAt(5, 5), std::vector<std::string>{"Bray's Lancers"});
}

TEST_F(MovesTest, AltWithNothingSelectedMovesTheTopLeadersAndTheFirstUnitAsAGroup) {
  PutReyes(5, 6);
  frame->SetCursorHex(5, 6);
  Target(5, 5);
  mouseKeys->alt = true;
  frame->MoveToTarget();
  EXPECT_EQ(NamesAt(5, 5), (std::vector<std::string>{"Colonel Amund Reyes", "Reyes's Musketeers"})) << Pane(0);
  EXPECT_EQ(NamesAt(5, 6), std::vector<std::string>{"Reyes's Pikemen"});
  EXPECT_EQ(Game().columnMoveActive, 0) << "the column move's state ends with the order";
}

TEST_F(MovesTest, ShiftMovesByColumnAndAnEmptyHexRefuses) {
  // The hex lies inside the cleared box, so it is empty. Shift stays held for the second half of
  // the test too.
  frame->SetCursorHex(4, 4);
  Target(4, 3);
  mouseKeys->shift = true;
  frame->MoveToTarget();
  EXPECT_EQ(Pane(0), "Hex is empty or contains unknown units");

  // A lone colonel is no column: the column move's own refusal shows.
  Put(5, 5, "Colonel Amund Reyes");
  Select(5, 5, {1});
  Target(5, 4);
  frame->MoveToTarget();
  // Only the presence of a refusal is checked, as its text comes from the column move and is not
  // pinned here.
  EXPECT_NE(Pane(0), frame->GetStatusText().c_str());
  EXPECT_EQ(NamesAt(5, 5), std::vector<std::string>{"Colonel Amund Reyes"});
}

TEST_F(MovesTest, DirectionKeysStepAndStopAtTheMapEdge) {
  Put(5, 1, "Reyes's Musketeers");
  Select(5, 1, {1});
  EXPECT_TRUE(frame->RunUnitCommand(1605));  // numeric pad 8: up
  EXPECT_EQ(NamesAt(5, 0), std::vector<std::string>{"Reyes's Musketeers"});
  // Taken after the first step, so the comparison covers the second key press alone.
  const std::string before = BattleText();
  frame->repaints.clear();
  EXPECT_TRUE(frame->RunUnitCommand(1605));  // the top row has no hex above it
  EXPECT_EQ(BattleText(), before);
  EXPECT_EQ(View().cursorHex, HexCoor(5, 0));
}

TEST_F(MovesTest, UndoRestoresTheBattleByteForByte) {
  Put(5, 6, "Reyes's Musketeers");
  Select(5, 6, {1});
  const std::string before = BattleText();
  Target(5, 4);
  frame->MoveToTarget();
  // Without this check a move that never happened would make the undo look perfect.
  ASSERT_NE(BattleText(), before);
  frame->RunUnitCommand(315);
  EXPECT_EQ(BattleText(), before);
  EXPECT_EQ(NamesAt(5, 6), std::vector<std::string>{"Reyes's Musketeers"});
}

TEST_F(MovesTest, UndoRefusesUnderFogOfWarAndInSpecialModes) {
  Put(5, 6, "Reyes's Musketeers");
  Select(5, 6, {1});
  Target(5, 5);
  frame->MoveToTarget();
  // Taken after the move: a refused undo must leave the moved state, not the starting one.
  const std::string moved = BattleText();

  Game().SetFogOfWar(1, true);
  frame->RunUnitCommand(315);
  EXPECT_EQ(Pane(0), "No movement undo when FOW is in effect");
  // Fog of war is lifted again so that the next refusal can come only from the play mode.
  Game().SetFogOfWar(1, false);
  frame->playMode = kPlayHotSeat;
  frame->RunUnitCommand(315);
  EXPECT_EQ(Pane(0), "No movement undo when using modems");
  EXPECT_EQ(BattleText(), moved);
}

TEST_F(MovesTest, AMoveThatCapturedCannotBeUndone) {
  Put(5, 6, "Bray's Lancers");
  Put(5, 5, "Corps Wagons");
  Game().spotting[0].At(5, 5) = 1;
  Select(5, 6, {1});
  Target(5, 5);
  frame->MoveToTarget();
  ASSERT_EQ(View().mapMessage.c_str(), std::string("Captured: 5 Supply")) << Pane(0);
  const std::string captured = BattleText();
  frame->RunUnitCommand(315);
  EXPECT_EQ(BattleText(), captured);
}

TEST_F(MovesTest, RemoveFromMapAsksFirst) {
  Put(kLeft, 5, "Reyes's Musketeers");  // the map's left edge is an exit
  Select(kLeft, 5, {1});
  // The answer is queued before the command runs, because the question is asked inside it. With No
  // the unit must stay on its hex.
  ui.answers = {IDNO};
  frame->RunUnitCommand(313);
  EXPECT_EQ(ui.shown.back().caption, "Remove Dialog");
  EXPECT_EQ(NamesAt(kLeft, 5).size(), 1u);
}

TEST_F(MovesTest, SelectionDialogHandsItsRowsToPanelAndView) {
  PutReyes(5, 5);
  Select(5, 5, {1});
  DialogScript script;
  // The script runs while the dialog is open: it checks that the old selection came in as row 0,
  // then swaps it for row 2, the pikemen.
  script.Then([](wxDialog* shown) {
    auto& dialog = static_cast<SelectionDialog&>(*shown);
    EXPECT_TRUE(dialog.List()->IsSelected(0));
    dialog.List()->Select(0, false);
    dialog.List()->Select(2, true);
    return wxID_OK;
  });
  frame->RunUnitCommand(1614);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(PanelRows(), std::vector<int>{2});
  EXPECT_TRUE(View().IsSelected(2, 5, 5));

  frame->SetCursorHex(4, 4);
  frame->RunUnitCommand(1614);
  EXPECT_EQ(Pane(0), "Hex is empty or contains unknown units");
}

TEST_F(MovesTest, SelectionLinesShowStrengthAndWeaponApart) {
  MapUnit& guards = Put(5, 5, "Reyes's Musketeers");
  Put(5, 5, "Colonel Amund Reyes");
  // A fixed strength makes the bracket predictable: 120 gives "[120/" followed by the weapon
  // number read from the unit's own item.
  guards.strength = 120;
  const int weapon = guards.item->WeaponId();
  struct Case {
    bool fog;
    bool enemyZoc;
    const char* unit;
    std::string line;
  };
  const Case cases[] = {
      {false, false, "Reyes's Musketeers",
       "[120/" + std::to_string(weapon) + "] Reyes's Musketeers, Tull's Foot"},
      {false, false, "Colonel Amund Reyes", "Colonel Amund Reyes, Tull's Foot"},
      {true, false, "Reyes's Musketeers", "Unknown"},
      {true, true, "Reyes's Musketeers", "[???] Reyes's Musketeers, Tull's Foot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Game().SetFogOfWar(0, c.fog);
    // The enemy of an earlier case would otherwise still reveal the unit. When one is wanted, it
    // is put at (6, 5) facing up-left, towards (5, 5).
    Game().UnitsAt(6, 5).Clear();
    if (c.enemyZoc) Put(6, 5, "Vasse's Musketeers", DirectionSet(DirectionSet::UpLeft));
    const MapUnit* unit = nullptr;
    for (auto* node = Game().UnitsAt(5, 5).first; node; node = node->next)
      if (std::string(node->value.item->name.c_str()) == c.unit) unit = &node->value;
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(SelectionLine(Game(), {5, 5}, *unit), c.line);
  }
}

}  // namespace
