// The View menu: display switches and options with their check marks, the
// number displays, the overlays' phase refusals, zoom by key and wheel, the
// organisation highlight's climb, and the next and previous stack.
#include <functional>
#include <string>

#include "../LayerFrameFixture.h"
#include "Base/Phase.h"
#include "view/KeyState.h"
#include "view/UnitHighlight.h"
#include "xmfc/CommandIds.h"

namespace {

class ViewMenuTest : public LayerFrameTest {
 protected:
  // The command through the frame's event table, as the menu sends it.
  void Command(int id) {
    wxCommandEvent command(wxEVT_MENU, WxCommandId(id));
    frame->ProcessWindowEvent(command);
  }
  // Asks as the menu does before it is drawn: the frame's update handler writes the check into the
  // event, and it is read back from there.
  bool CheckMark(int id) {
    wxUpdateUIEvent update(WxCommandId(id));
    frame->ProcessWindowEvent(update);
    return update.GetChecked();
  }
  // The view takes ownership of the key state. Moving the pointer does not move the object, so the
  // reference stays good while the view keeps this state, and a test can change the keys between
  // commands.
  FixedKeyState& ViewKeys() {
    auto state = std::make_unique<FixedKeyState>();
    FixedKeyState& keys = *state;
    View().SetKeyState(std::move(state));
    return keys;
  }
  // Null when no item bears the name, so callers assert before they use it.
  Item* FindItem(const char* name) {
    List<Item*> found;
    Game().orderOfBattle.FindItemsByName(name, found);
    return found.first ? found.first->value : nullptr;
  }
};

TEST_F(ViewMenuTest, EachSwitchAndOptionFlipsWithItsCheckMark) {
  using GameOptions::TheGameOptions;
  struct Case {
    int id;
    std::function<bool()> state;
  };
  // Each row reads the state behind the check mark, not the mark itself. 701 is negated because
  // "Units Off" is checked while the units are hidden. For the two highlights the mode is the id
  // less 801: 802 gives 1 and 818 gives 17.
  const Case cases[] = {
      {701, [this] { return !View().unitsShown; }},
      {702, [] { return TheGameOptions().bases.Get(); }},
      {703, [] { return TheGameOptions().flags.Get(); }},
      {704, [] { return TheGameOptions().carnage.Get(); }},
      {705, [] { return TheGameOptions().leaders.Get(); }},
      {706, [this] { return View().objectivesShown; }},
      {707, [this] { return View().supplySourcesShown; }},
      {709, [this] { return View().OverlayMode() == Draw::kOverlayVisibleHexes; }},
      {711, [this] { return frame->IsFullScreenMap(); }},
      {712, [] { return TheGameOptions().labels.Get(); }},
      {713, [] { return TheGameOptions().contours.Get(); }},
      {714, [] { return TheGameOptions().slopes.Get(); }},
      {715, [] { return TheGameOptions().outlines.Get(); }},
      {723, [this] { return View().aiOrdersShown; }},
      {724, [] { return TheGameOptions().colors.Get(); }},
      {802, [this] { return View().highlightMode == 1; }},
      {818, [this] { return View().highlightMode == 17; }},
  };
  // Each command is sent twice, so that the switch ends as it began and does not disturb the rows
  // after it. The mark is compared with the state both before and after the first flip.
  for (const Case& c : cases) {
    const bool before = c.state();
    EXPECT_EQ(CheckMark(c.id), before) << c.id;
    Command(c.id);
    EXPECT_NE(c.state(), before) << c.id;
    EXPECT_EQ(CheckMark(c.id), !before) << c.id;
    Command(c.id);
    EXPECT_EQ(c.state(), before) << c.id;
  }
  // The option's change handler reached the view.
  const bool labels = TheGameOptions().labels.Get();
  // The view keeps its own labelsShown beside the option, so changing the option has to carry over
  // to it.
  Command(712);
  EXPECT_EQ(View().labelsShown, !labels);
}

TEST_F(ViewMenuTest, AtMostOneNumberDisplayIsOn) {
  // Reads the view anew at each call. The order is elevations, coordinates, combat modifiers, unit
  // strength.
  auto shown = [this] {
    return std::vector<bool>{View().showElevations, View().showCoordinates, View().showCombatModifiers,
                             View().showUnitStrength};
  };
  Command(716);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
  Command(716);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
  Command(716);
  // Chosen while elevations are still on, so it must switch them off as well as switch itself on.
  Command(717);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(CheckMark(717));
  EXPECT_FALSE(CheckMark(716));
  // Tab, which GTK keeps from the menu's keys, reaches "Map Unit Strength".
  frame->OnKeyDown(WXK_TAB, false);
  // Coordinates were on until now, and strength replaces them just as it would from the menu.
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(ViewMenuTest, ReachableHexesOnlyInMovementAndFireRangeNotInMelee) {
  struct Case {
    int phase, id;
    const char* refusal;  // null: the overlay comes on
  };
  const Case cases[] = {
      {MovementPhase, 708, nullptr},
      {1, 708, "Cannot highlight reachable hexes unless in Movement Phase"},
      {MeleePhase, 708, "Cannot highlight reachable hexes unless in Movement Phase"},
      {MovementPhase, 730, nullptr},
      {1, 730, nullptr},
      {2, 730, nullptr},
      {MeleePhase, 730, "Cannot highlight fire range unless in Movement/Fire Phase"},
  };
  // The overlay and the status text are cleared for each row, so that what an earlier row left
  // cannot pass for this row's result.
  for (const Case& c : cases) {
    View().ClearOverlay();
    frame->SetStatusPaneText("");
    // The phase is set directly, without playing a turn up to it.
    Game().phase = c.phase;
    Command(c.id);
    const int mode = c.id == 708 ? Draw::kOverlayReachableHexes : Draw::kOverlayFireRange;
    if (c.refusal) {
      EXPECT_EQ(Pane(0), c.refusal) << c.id << " in phase " << c.phase;
      // A refusal leaves the overlay off as well as giving its text.
      EXPECT_EQ(View().OverlayMode(), Draw::kOverlayNone);
    } else {
      EXPECT_EQ(View().OverlayMode(), mode) << c.id << " in phase " << c.phase;
      EXPECT_TRUE(CheckMark(c.id));
    }
  }
}

TEST_F(ViewMenuTest, ZoomKeysStopAtTheEndsAndAtTheMissing3DPictures) {
  // Without the pictures, zoom 2 is the last level that can be reached.
  frame->has3DImages = false;
  struct Case {
    int from, key, to;
  };
  // 1501 goes one level up and 1502 one down. At 0 the downward key and at 2 the upward key leave
  // the level alone.
  const Case cases[] = {{0, 1502, 0}, {0, 1501, 1}, {1, 1501, 2}, {2, 1501, 2}, {2, 1502, 1}};
  for (const Case& c : cases) {
    frame->SelectZoom(c.from);
    ASSERT_EQ(View().zoomType, c.from);
    Command(c.key);
    EXPECT_EQ(View().zoomType, c.to) << c.from << " key " << c.key;
  }
  Command(728);  // a 3D view without its pictures
  // The last row ended at zoom 1, and the refused 3D view must leave it there.
  EXPECT_EQ(View().zoomType, 1);
  // 7 and -1 lie outside the levels, and neither may change the zoom.
  frame->SelectZoom(7);
  frame->SelectZoom(-1);
  EXPECT_EQ(View().zoomType, 1);
  EXPECT_TRUE(CheckMark(726));
  EXPECT_FALSE(CheckMark(727));

  frame->has3DImages = true;
  frame->SelectZoom(2);
  // The same key that stopped at 2 above now goes on to 3, the first 3D level.
  Command(1501);
  EXPECT_EQ(View().zoomType, 3);
}

TEST_F(ViewMenuTest, TheWheelZoomsOnlyWithItsOption) {
  frame->SelectZoom(1);
  GameOptions::TheGameOptions().wheel.Set(false);
  // Zero is returned when the option is off and the zoom stays as it was.
  EXPECT_EQ(frame->OnMouseWheel(120), 0);
  EXPECT_EQ(View().zoomType, 1);
  GameOptions::TheGameOptions().wheel.Set(true);
  // 120 is one notch of the wheel. Turned forward it goes up one level, and -120 goes back down.
  frame->OnMouseWheel(120);
  EXPECT_EQ(View().zoomType, 2);
  frame->OnMouseWheel(-120);
  EXPECT_EQ(View().zoomType, 1);
}

TEST_F(ViewMenuTest, OrganisationHighlightClimbsWithAltAndEndsWithout) {
  Item* brigade = FindItem("Tull's Foot");
  ASSERT_NE(brigade, nullptr);
  ASSERT_NE(brigade->parent, nullptr);
  FixedKeyState& keys = ViewKeys();
  // The climb needs a starting point: each 811 with Alt moves from the highlighted organisation to
  // its parent.
  View().HighlightOrganization(brigade, nullptr);
  keys.alt = true;
  Command(811);
  EXPECT_EQ(View().highlightOrganisation, brigade->parent);
  EXPECT_TRUE(CheckMark(811));
  keys.alt = false;
  // Either Alt key counts, so the right one alone takes the highlight one more level up.
  keys.rightAlt = true;
  Command(811);
  EXPECT_EQ(View().highlightOrganisation, brigade->parent->parent);
  keys.rightAlt = false;
  // With no Alt held the same command does not climb but ends the highlight.
  Command(811);
  EXPECT_EQ(View().highlightMode, kNoHighlight);
  EXPECT_EQ(View().highlightOrganisation, nullptr);
}

TEST_F(ViewMenuTest, NextStackRunsToTheEndThenStartsOverAndPreviousRunsBack) {
  Game().phase = MovementPhase;
  HexCoor first{-1, -1};
  int steps = 0;
  // The box marks the end of the scan. The limit of 400 keeps a scan that never ends from hanging
  // the test.
  for (; steps < 400 && ui.shown.empty(); ++steps) {
    Command(1503);
    if (steps == 0) first = View().cursorHex;
  }
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "All units have been considered");
  EXPECT_EQ(ui.shown[0].caption, "Next Stack Dialog");
  // The command that brought the box is counted too, so more than one step means that `first` came
  // from a stack and not from the end.
  EXPECT_GT(steps, 1);
  Command(1503);
  EXPECT_EQ(View().cursorHex, first);  // the scan starts over

  ui.shown.clear();
  // Limited like the forward run, as only the box ends it.
  for (int i = 0; i < 400 && ui.shown.empty(); ++i) Command(1504);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Previous Stack Dialog");
}

TEST_F(ViewMenuTest, NextStackRefusesUnderRemoteControlAndFogOfWar) {
  const HexCoor before = View().cursorHex;
  layerFrame->localControl = false;
  Command(1503);
  EXPECT_EQ(Pane(0), "Cannot advance to next stack under Remote Control");
  // Local control comes back before the fog is set, so the next refusal can only be due to the
  // fog.
  layerFrame->localControl = true;
  Game().SetFogOfWar(Game().side, true);
  Command(1504);
  EXPECT_EQ(Pane(0), "Next Stack may not be used when FOW is in effect");
  // Both refusals go to the status bar alone: the cursor stays and no box comes up.
  EXPECT_EQ(View().cursorHex, before);
  EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
