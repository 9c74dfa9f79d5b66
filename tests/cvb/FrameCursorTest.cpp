// Cursor, selection and refresh keep the map view, the panel, pane 1 of the
// status bar and the game object in step; the frame counts what it repaints.
#include <set>

#include "FrameFixture.h"
#include "xmfc/CommandIds.h"

namespace {

// The frame's list may name a hex twice and in any order. The set compares only which hexes were
// repainted, so a test that cares about the number must look at the list itself.
std::set<std::pair<int, int>> AsSet(const std::vector<HexCoor>& hexes) {
  std::set<std::pair<int, int>> set;
  for (const HexCoor& hex : hexes) set.insert({hex.column, hex.row});
  return set;
}

}  // namespace

class FrameCursorTest : public FrameTest {
 protected:
  // Takes the first item of that name. An unknown name records a failure but does not stop the
  // test, and gives null.
  Item* Named(const char* name) {
    List<Item*> found;
    Game().orderOfBattle.FindItemsByName(name, found);
    EXPECT_FALSE(found.IsEmpty()) << name;
    return found.IsEmpty() ? nullptr : found.first->value;
  }
  // Appends to whatever stands on the hex already, so the order of the calls is the order of the
  // stack.
  void Put(int column, int row, const char* name) { Game().UnitsAt(column, row).Append(MapUnit(Named(name))); }
  // Three units of side 0 alone on the hex.
  void StackOfThree(int column, int row) {
    // Emptied first so that the stack positions are known whatever the battle had here: 1 is the
    // Musketeers, 2 the Pikemen, 3 the Arquebusiers.
    Game().UnitsAt(column, row).Clear();
    for (const char* name : {"Reyes's Musketeers", "Reyes's Pikemen", "Velt Arquebusiers"}) Put(column, row, name);
  }
  // An empty corner of the map for the fixtures of a test.
  void ClearBox(int firstColumn, int lastColumn, int firstRow, int lastRow) {
    // Both bounds are included: columns 0 to 14 and rows 0 to 12 make 15 by 13 hexes. The spotting
    // marks of both sides go too, so only those a test sets itself can count.
    for (int c = firstColumn; c <= lastColumn; ++c)
      for (int r = firstRow; r <= lastRow; ++r) {
        Game().UnitsAt(c, r).Clear();
        Game().spotting[0].At(c, r) = 0;
        Game().spotting[1].At(c, r) = 0;
      }
  }
};

TEST_F(FrameCursorTest, CursorSelectionAndPaneMoveTogether) {
  StackOfThree(7, 8);
  StackOfThree(4, 6);
  frame->MoveCursorHex(4, 6);
  EXPECT_EQ(View().cursorHex.column, 4);
  EXPECT_EQ(Panel().Hex().column, 4);
  EXPECT_EQ(Panel().Hex().row, 6);
  EXPECT_EQ(Pane(1), "(4, 6)");

  // The same hex again changes nothing (the panel keeps its selection) and
  // repaints nothing.
  Panel().SelectUnit(1);
  frame->MoveCursorHex(4, 6);
  EXPECT_EQ(PanelRows(), std::vector<int>{1});
  // The list has not been cleared since the test began, so this covers the first move to (4, 6) as
  // well.
  EXPECT_TRUE(frame->repaints.empty());

  // SelectUnits counts stack positions from 1, while IsSelected and the panel's rows count from 0.
  // Positions 1 and 3 are therefore rows 0 and 2, and row 1 must stay unselected.
  const int positions[2] = {1, 3};
  frame->SelectUnits(7, 8, positions, 2);
  EXPECT_EQ(View().cursorHex.column, 7);
  EXPECT_TRUE(View().IsSelected(0, 7, 8));
  EXPECT_FALSE(View().IsSelected(1, 7, 8));
  EXPECT_TRUE(View().IsSelected(2, 7, 8));
  EXPECT_EQ(PanelRows(), (std::vector<int>{0, 2}));
  EXPECT_EQ(Game().selectedCount, 2);
  EXPECT_EQ(Pane(1), "(7, 8)");

  // A click in the panel's list reaches the view and the game.
  Panel().DeselectAll();
  // Row 1 is the one unit that the selection above left out, so finding it selected shows that the
  // panel's choice got through.
  Panel().SelectUnit(1);
  EXPECT_TRUE(View().IsSelected(1, 7, 8));
  EXPECT_FALSE(View().IsSelected(0, 7, 8));
  EXPECT_EQ(Game().selectedCount, 1);
  Panel().DeselectAll();
  EXPECT_FALSE(View().IsSelected(1, 7, 8));
  EXPECT_EQ(Game().selectedCount, 0);
}

TEST_F(FrameCursorTest, RefreshOfTheCursorHexDropsItsSelection) {
  StackOfThree(7, 8);
  const int positions[1] = {1};
  frame->SelectUnits(7, 8, positions, 1);
  frame->repaints.clear();
  frame->RefreshHex(9, 9);  // not the cursor hex: the selection stays
  EXPECT_EQ(AsSet(frame->repaints), (std::set<std::pair<int, int>>{{9, 9}}));
  EXPECT_EQ(Game().selectedCount, 1);
  frame->repaints.clear();
  frame->RefreshHex(7, 8);
  EXPECT_EQ(AsSet(frame->repaints), (std::set<std::pair<int, int>>{{7, 8}}));
  EXPECT_FALSE(View().IsSelected(0, 7, 8));
  EXPECT_TRUE(PanelRows().empty());
  EXPECT_EQ(Game().selectedCount, 0);
  // A hex off the map is ignored.
  frame->repaints.clear();
  frame->RefreshHex(-1, 500);
  // The one entry is the request itself: the list records what the frame was asked to repaint,
  // even for a hex that does not exist.
  EXPECT_EQ(frame->repaints.size(), 1u);
}

TEST_F(FrameCursorTest, RepaintAroundFollowsFogOfWar) {
  ClearBox(0, 14, 0, 12);
  Put(5, 4, "Marshal Edric Vane");    // neighbour above (5, 5), a leader
  Put(6, 5, "Reyes's Musketeers");     // a neighbour without a leader
  Put(8, 5, "Reyes's Pikemen");        // within 6, spotted
  Put(12, 5, "Velt Town Muskets");     // 7 away, spotted
  Put(9, 7, "Velt Levy Pikes");        // within 6, unseen
  // The marks are those in spotting[1]. (9, 7) gets none and so must stay out although it is near
  // enough; (5, 4) gets none either, yet is expected below for its leader.
  Game().spotting[1].At(8, 5) = 1;
  Game().spotting[1].At(12, 5) = 1;
  Game().spotting[1].At(6, 5) = 1;
  Game().SetFogOfWar(0, false);
  Game().SetFogOfWar(1, false);
  // With both fog flags off nothing is repainted, even with the wider search asked for by the last
  // argument.
  frame->RepaintAround(5, 5, true);
  EXPECT_TRUE(frame->repaints.empty());

  Game().SetFogOfWar(0, true);
  frame->RepaintAround(5, 5, false);
  // Without the wider search only the neighbour with a leader comes; (6, 5) is just as near and
  // spotted, but has none.
  EXPECT_EQ(AsSet(frame->repaints), (std::set<std::pair<int, int>>{{5, 4}}));
  frame->repaints.clear();
  frame->RepaintAround(5, 5, true);
  // The wider search adds the spotted hexes within 6. (12, 5) is spotted but 7 away, and (9, 7) is
  // near but unseen.
  EXPECT_EQ(AsSet(frame->repaints), (std::set<std::pair<int, int>>{{5, 4}, {6, 5}, {8, 5}}));
}

TEST_F(FrameCursorTest, EndFireDisplayClearsTheFireLineAndTheSelectionInTurns) {
  // Bit 0x10 of the optional rules chooses between the two passes. The fire line goes in both, but
  // the selection survives only with the bit set.
  for (bool phases : {false, true}) {
    SCOPED_TRACE(phases ? "phases" : "turns");
    if (phases)
      Game().optionalRules |= 0x10;
    else
      Game().optionalRules &= ~0x10u;
    const int positions[1] = {1};
    // The stack and its selection are set up again in each pass, because the pass without the bit
    // ends with nothing selected.
    StackOfThree(5, 5);
    frame->SelectUnits(5, 5, positions, 1);
    Game().firingHex = {5, 5};
    Game().targetHex = {9, 5};
    frame->repaints.clear();
    frame->EndFireDisplay(5, 5, 9, 5);
    EXPECT_EQ(Game().firingHex.column, -1);
    EXPECT_EQ(Game().targetHex.column, -1);
    EXPECT_EQ(Game().fireFromHex.column, -1);
    EXPECT_EQ(PanelRows().size(), phases ? 1u : 0u);
    EXPECT_EQ(Game().selectedCount, phases ? 1 : 0);
    // The view repaints the line's area itself; the frame both ends.
    EXPECT_EQ(AsSet(frame->repaints), (std::set<std::pair<int, int>>{{5, 5}, {9, 5}}));
  }
}

TEST_F(FrameCursorTest, ClearingMarksRepaintsOnlyWhatWasMarked) {
  View().ShowMapMessage("Volley!", 3, 3, false);
  // Column -1 means that no hex is marked. The message alone is then cleared without a repaint
  // request from the frame.
  Game().blockingHex = {-1, -1};
  frame->ClearLastEvent();
  EXPECT_TRUE(frame->repaints.empty());
  EXPECT_STREQ(View().mapMessage.c_str(), "");

  Game().blockingHex = {4, 4};
  frame->ClearLastEvent();
  EXPECT_EQ(AsSet(frame->repaints), (std::set<std::pair<int, int>>{{4, 4}}));
  EXPECT_EQ(Game().blockingHex.column, -1);

  frame->repaints.clear();
  // The two steps share (3, 2), so the trail covers three hexes, not four. The second
  // ClearUndoMarks finds nothing because the first also forgets the trail.
  Game().MarkTrailStep(2, 2, 3, 2);
  Game().MarkTrailStep(3, 2, 4, 2);
  frame->ClearUndoMarks();
  EXPECT_EQ(AsSet(frame->repaints), (std::set<std::pair<int, int>>{{2, 2}, {3, 2}, {4, 2}}));
  frame->repaints.clear();
  frame->ClearUndoMarks();
  EXPECT_TRUE(frame->repaints.empty());
}

TEST_F(FrameCursorTest, PreparedMeleeAndMeleeResultRepaintTheHexAndItsNeighbours) {
  // The hex itself and its six neighbours. In an even column such as 6, the neighbours to either
  // side lie in the same row and the one below, here rows 6 and 7.
  const std::set<std::pair<int, int>> around = {{6, 6}, {6, 5}, {7, 6}, {7, 7}, {6, 7}, {5, 7}, {5, 6}};
  frame->ClearPreparedMelee();  // none prepared: nothing
  EXPECT_TRUE(frame->repaints.empty());
  Game().defendingHex = {6, 6};
  frame->ClearPreparedMelee();
  EXPECT_EQ(Game().defendingHex.column, -1);
  auto repainted = AsSet(frame->repaints);
  // Checks only that these hexes are among the repainted ones; further repaints are allowed.
  for (const auto& hex : around) EXPECT_TRUE(repainted.count(hex)) << hex.first << "," << hex.second;

  frame->repaints.clear();
  frame->SetDirty(false);
  frame->ShowMeleeResult(6, 6);
  EXPECT_TRUE(frame->IsDirty());
  EXPECT_EQ(View().cursorHex.column, 6);
  EXPECT_EQ(Pane(1), "(6, 6)");
  repainted = AsSet(frame->repaints);
  for (const auto& hex : around) EXPECT_TRUE(repainted.count(hex)) << hex.first << "," << hex.second;
}

TEST_F(FrameCursorTest, ResetAfterAPlayModeChange) {
  // Everything the reset must undo is first set to something else, so that no check below passes
  // merely because the value was right from the start.
  frame->SetDirty(true);
  frame->SetTitle("old");
  frame->dialogsHidden = 0;
  Game().blockingHex = {3, 3};
  View().ToggleOverlay(Draw::kOverlayVisibleHexes);
  ASSERT_EQ(frame->MapOverlay(), Draw::kOverlayVisibleHexes);
  frame->ResetViews();
  EXPECT_EQ(frame->MapOverlay(), Draw::kOverlayNone);
  EXPECT_FALSE(frame->IsDirty());
  EXPECT_EQ(frame->GetTitle().utf8_string(), Game().DisplayTitle().c_str());
  EXPECT_EQ(Game().blockingHex.column, -1);
  EXPECT_EQ(frame->dialogsHidden, 1);
  // The reset leaves no battle open: the line has no date or turn to tell.
  EXPECT_EQ(Pane(0), "");
}

TEST_F(FrameCursorTest, StatusLineAndRefusals) {
  frame->UpdateStatusText();
  EXPECT_EQ(Pane(0), Game().GetStatusText().c_str());
  View().beepOnError = true;
  frame->ShowStatusError("Cannot move units while under Remote Control");
  EXPECT_EQ(Pane(0), "Cannot move units while under Remote Control");
  EXPECT_EQ(beeps, 1);
  View().beepOnError = false;
  frame->ShowStatusError("again");
  EXPECT_EQ(beeps, 1);
}

TEST_F(FrameCursorTest, MoveModeFollowsCtrlButNotAltGr) {
  struct Case {
    bool fireMode, control, rightAlt, move;
  };
  // Ctrl reverses the mode while it is held, but not together with the right Alt key, since AltGr
  // can arrive as Ctrl plus right Alt. In fire mode, Ctrl alone gives move mode, and Ctrl with
  // right Alt stays in fire mode.
  const Case cases[] = {
      {false, false, false, true}, {false, true, false, false}, {false, true, true, true}, {false, false, true, true},
      {true, false, false, false}, {true, true, false, true},   {true, true, true, false},
  };
  for (const Case& c : cases) {
    // Each case starts again from move mode, from which OnMoveFireMode leads to fire mode;
    // otherwise a case would inherit the mode of the one before.
    frame->moveMode = true;
    if (c.fireMode) frame->OnMoveFireMode();
    keys->control = c.control;
    keys->rightAlt = c.rightAlt;
    EXPECT_EQ(frame->IsMoveMode(), c.move) << c.fireMode << c.control << c.rightAlt;
    // The menu's check mark shows fire mode.
    wxUpdateUIEvent update(WxCommandId(1615));
    frame->ProcessWindowEvent(update);
    EXPECT_EQ(update.GetChecked(), !c.move);
  }
  // The last case leaves both keys held. They are released so that IsMoveMode shows the stored
  // mode alone, which SetMoveMode changes and RestoreMoveMode brings back.
  keys->control = keys->rightAlt = false;
  frame->moveMode = true;
  frame->SetMoveMode(false);
  EXPECT_FALSE(frame->IsMoveMode());
  frame->RestoreMoveMode();
  EXPECT_TRUE(frame->IsMoveMode());
}
