// The state commands of the Command menu: each one's remote-control text,
// which overlays follow a change, when a change draws the reaction-fire
// check, and the flank and direction questions.

#include <wx/radiobut.h>

#include "CommandFixture.h"
#include "DialogScript.h"
#include "Units/Parameters/ParameterData.h"
#include "cvb/Dialogs/MiningDialog.h"

namespace {

// Runs the state commands by number on a small stack and checks what each refuses, redraws or
// triggers. Most tests place units, select them by position counted from 1, run a command and then
// read the status pane, the overlays or the reaction-fire checks recorded by the frame; a few call
// the frame's rule or a dialog directly. A pane that equals the frame's ordinary status text means
// the command was not refused. The column-of-march flag is a global that outlives a test, so tests
// that change it put it back.
constexpr uint32_t kRuleNoFireAgainstSkirmishers = 0x10000;

class StatesTest : public CommandTest {
 protected:
  // The box starts at column 0, unlike a box in mid-map, because the flank test needs a unit on
  // the map's left edge.
  void SetUp() override {
    CommandTest::SetUp();
    if (IsSkipped() || !frame) return;
    ClearBox(0, 10, 0, 9);
  }
};

TEST_F(StatesTest, EachCommandHasItsOwnRemoteControlText) {
  const bool columnOfMarch = ColumnOfMarchActive;
  // With this flag off, command 321 writes no text at all, so its row in the table could not be
  // checked.
  ColumnOfMarchActive = true;
  Put(5, 3, "Reyes's Musketeers");
  Select(5, 3, {1});
  // Set after the units are placed and selected, so that only the commands themselves meet the
  // remote-control state.
  UnderRemoteControl();
  const std::pair<int, const char*> cases[] = {
      {301, "Cannot change units while under Remote Control"},
      {302, "Cannot change units while under Remote Control"},
      {303, "Cannot move units while under Remote Control"},
      {304, "Cannot move units while under Remote Control"},
      {305, "Cannot move units while under Remote Control"},
      {306, "Cannot change formation while under Remote Control"},
      {307, "Cannot change skirmish while under Remote Control"},
      {308, "Cannot change block while under Remote Control"},
      {309, "Cannot change extended line while under Remote Control"},
      {310, "Cannot change to charging under Remove Control"},
      {311, "Cannot construct breastworks under Remote Control"},
      {312, "Cannot change repairing while under Remote Control"},
      {313, "May not remove units while under Remote Control"},
      {316, "Cannot change to/from ladder while under Remote Control"},
      {317, "Cannot change to/from sapper while under Remote Control"},
      {318, "Cannot change repairing while under Remote Control"},
      {319, "Cannot deploy or remove archer stakes under Remote Control"},
      {320, "Cannot change open order while under Remote Control"},
      {321, "Cannot change formation while under Remote Control"},
      {1605, "Cannot move units while under Remote Control"},
      {1607, "Cannot move units while under Remote Control"},
      {1608, "Cannot move units while under Remote Control"},
      {1614, "Cannot select units while under Remote Control"},
  };
  const std::string before = BattleText();
  for (const auto& [id, text] : cases) {
    // Many neighbouring cases share one text, so the pane is blanked first; otherwise a silent
    // command would pass on the text left by the one before it.
    frame->SetStatusPaneText("");
    EXPECT_TRUE(frame->RunUnitCommand(id));
    EXPECT_EQ(Pane(0), text) << id;
  }
  // One snapshot covers the whole table: no refused command may have altered the battle, and none
  // may have opened a message box.
  EXPECT_EQ(BattleText(), before);
  EXPECT_TRUE(ui.shown.empty());
  // The checks above are EXPECTs, which do not leave the function on failure, so this line is
  // still reached.
  ColumnOfMarchActive = columnOfMarch;
}

TEST_F(StatesTest, OverlaysFollowAChangeOnlyWhereTheCommandSaysSo) {
  // A hex far away marks the overlay's old data: a refreshed overlay drops it.
  const HexCoor stale(39, 29);
  struct Case {
    int id;
    int overlay;
    bool refreshed;
  };
  // Commands 302 and 310 refresh the reachable hexes but leave the fire range alone; 303 refreshes
  // both.
  const Case cases[] = {
      {302, Draw::kOverlayFireRange, false}, {302, Draw::kOverlayReachableHexes, true},
      {310, Draw::kOverlayFireRange, false}, {310, Draw::kOverlayReachableHexes, true},
      {303, Draw::kOverlayFireRange, true},  {303, Draw::kOverlayReachableHexes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " overlay " << c.overlay);
    // The previous case's command has changed its units, so each case starts with fresh ones.
    ClearBox(0, 10, 0, 9);
    // Dragoons carry firearms: their fire range is never empty.
    Put(5, 3, "Bray's Dragoons");
    Put(5, 3, "Bray's Lancers");
    Select(5, 3, {1});
    View().ToggleOverlay(c.overlay);
    ASSERT_EQ(View().OverlayMode(), c.overlay);
    // Each overlay takes its own kind of list, so the stale hex is planted through the matching
    // call, after the overlay has been switched on.
    if (c.overlay == Draw::kOverlayFireRange) {
      List<HexCoor> hexes;
      hexes.Append(stale);
      View().ShowFireRange(hexes);
    } else {
      List<ReachableHex> hexes;
      ReachableHex hex;
      hex.column = stale.column;
      hex.row = stale.row;
      hexes.Append(hex);
      View().ShowReachableHexes(hexes);
    }
    frame->RunUnitCommand(c.id);
    // A refused command would also leave the stale hex in place and so pass the cases that expect
    // no refresh.
    ASSERT_EQ(Pane(0), frame->GetStatusText().c_str()) << "the command was refused";
    EXPECT_EQ(View().IsInOverlay(stale.column, stale.row), !c.refreshed);
    // Toggling the same overlay again switches it off, so the next case can start by switching its
    // own on.
    View().ToggleOverlay(c.overlay);
  }
}

TEST_F(StatesTest, AFacingChangeDrawsFireUnlessASkirmishScreenMayNotBeFiredOn) {
  // These references stay in use while more units are added, which relies on the stack being a
  // linked list whose nodes do not move.
  MapUnit& colonel = Put(5, 3, "Colonel Amund Reyes");
  MapUnit& screen = Put(5, 3, "Reyes's Forlorn Hope");
  Put(5, 3, "Reyes's Musketeers");
  screen.flags |= UnitFlags::SkirmisherPart;
  const int limit = Game().parameters->Value(IntParameter::MaxStacking);
  struct Case {
    std::vector<int32_t> positions;
    bool rule;
    int strength;
    bool drawsFire;
  };
  // The threshold is an eighth of the stacking limit, in whole numbers. If the limit were 800, a
  // screen of 100 would draw no fire under the rule and one of 101 would. The last case keeps the
  // weak strength but adds formed foot, and that alone brings the fire back.
  const Case cases[] = {
      {{1}, false, 100, false},                  // leaders only
      {{1, 2}, false, 100, true},                // a skirmish screen without the rule
      {{1, 2}, true, limit / 8, false},          // a weak screen under the rule
      {{1, 2}, true, limit / 8 + 1, true},       // a strong screen under the rule
      {{2, 3}, true, limit / 8, true},           // formed foot with the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.positions.size() << " units, rule " << c.rule << ", strength " << c.strength);
    screen.strength = c.strength;
    // The leader's single point shows that leaders are not counted: added to a screen of exactly
    // limit / 8, it would pass the threshold.
    colonel.strength = 1;
    // The rule bit is cleared as well as set, since the battle keeps its rules from one case to
    // the next.
    if (c.rule)
      Game().optionalRules |= kRuleNoFireAgainstSkirmishers;
    else
      Game().optionalRules &= ~kRuleNoFireAgainstSkirmishers;
    EXPECT_EQ(frame->FacingChangeDrawsFire(UnitSelection(5, 3, c.positions)), c.drawsFire);
  }
}

TEST_F(StatesTest, ReactionFireChecksFollowTheCommand) {
  // A turn of formed foot is checked; the turn of leaders alone is not, nor
  // is their change of formation.
  Put(5, 3, "Colonel Amund Reyes");
  Put(5, 3, "Reyes's Musketeers");
  Select(5, 3, {2});
  frame->RunUnitCommand(303);
  ASSERT_EQ(Pane(0), frame->GetStatusText().c_str());
  // The whole record is compared, so a second check for the same turn would fail as well.
  EXPECT_EQ(commandFrame->tripFireChecks, std::vector<HexCoor>{HexCoor(5, 3)});
  commandFrame->tripFireChecks.clear();
  Select(5, 3, {1});
  frame->RunUnitCommand(304);
  frame->RunUnitCommand(306);
  EXPECT_TRUE(commandFrame->tripFireChecks.empty()) << Pane(0);

  // Skirmishers sent out draw no check; recalled, they do.
  Select(5, 3, {2});
  frame->RunUnitCommand(307);
  ASSERT_EQ(Pane(0), frame->GetStatusText().c_str());
  EXPECT_TRUE(commandFrame->tripFireChecks.empty());
  // Sending skirmishers out changes the stack, so their places are looked up by flag. The counter
  // is raised before the test because Select counts from 1.
  std::vector<int> skirmishers;
  int position = 0;
  for (auto* node = Game().UnitsAt(5, 3).first; node; node = node->next) {
    ++position;
    if (node->value.Has(UnitFlags::SkirmisherPart)) skirmishers.push_back(position);
  }
  ASSERT_FALSE(skirmishers.empty());
  Select(5, 3, skirmishers);
  frame->RunUnitCommand(307);
  EXPECT_EQ(Pane(0), frame->GetStatusText().c_str());
  // The record was still empty after the skirmishers went out, so this one entry belongs to the
  // recall.
  EXPECT_EQ(commandFrame->tripFireChecks, std::vector<HexCoor>{HexCoor(5, 3)});
}

TEST_F(StatesTest, ExtendedLineAsksForAFlankOnTheMap) {
  // The left flank of a line facing up at the map's left edge is off the map.
  Put(0, 3, "Reyes's Musketeers");
  Select(0, 3, {1});
  DialogScript script;
  script.Then(PressButton(WxIdOf(101)));
  const std::string before = BattleText();
  frame->RunUnitCommand(309);
  // The finished script shows that the flank was asked for first and the hex refused only after
  // the answer.
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(Pane(0), "No valid hex");
  EXPECT_EQ(BattleText(), before);
}

TEST_F(StatesTest, TheDirectionDialogChecksASingleChoiceAndNeedsOne) {
  struct Case {
    uint32_t allowed;
    uint32_t chosen;
  };
  // With one allowed direction its button is already checked and accepting returns it. With two,
  // both are enabled but none is checked, so accepting untouched returns None.
  for (const Case c : {Case{DirectionSet::DownRight, DirectionSet::DownRight},
                       Case{DirectionSet::Up | DirectionSet::Down, DirectionSet::None}}) {
    MiningDialog dialog(kMiningDialogTemplate, frame, DirectionSet(c.allowed), "Mining Dialog");
    DialogScript script;
    script.Then([&](wxDialog* shown) {
      EXPECT_EQ(shown->GetTitle(), "Mining Dialog");
      // Button n stands for bit n of the direction set: it is enabled if that bit is allowed and
      // checked only if it is the whole choice.
      for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(dialog.Button(n)->IsEnabled(), (c.allowed & (1u << n)) != 0) << n;
        EXPECT_EQ(dialog.Button(n)->GetValue(), c.chosen == (1u << n)) << n;
      }
      return wxID_OK;
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.chosen.value, c.chosen);
  }
}

TEST_F(StatesTest, ColumnOfMarchIsGreyAndSilentWhenTheTableForbidsIt) {
  const bool columnOfMarch = ColumnOfMarchActive;
  ColumnOfMarchActive = false;
  Put(5, 3, "Reyes's Musketeers");
  Select(5, 3, {1});
  UnderRemoteControl();  // even the remote-control refusal stays away
  frame->SetStatusPaneText("");
  frame->RunUnitCommand(321);
  EXPECT_EQ(Pane(0), "");
  // The update event is sent by hand, so the menu state is answered at once instead of at
  // wxWidgets' next idle time.
  wxUpdateUIEvent update(321);
  frame->ProcessWindowEvent(update);
  EXPECT_FALSE(update.GetEnabled());
  ColumnOfMarchActive = true;
  // A new event is used so that the earlier answer cannot carry over. Remote control is still in
  // force here, so it does not grey the item.
  wxUpdateUIEvent allowed(321);
  frame->ProcessWindowEvent(allowed);
  EXPECT_TRUE(allowed.GetEnabled());
  ColumnOfMarchActive = columnOfMarch;
}

}  // namespace
