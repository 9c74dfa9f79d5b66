// The Units menu on the bundled battle: arrivals offered before a movement
// phase ends, placing them, and the refusals without control or command.

#include "cvb/ReinfMenu/ReinfMenu.h"

#include <gtest/gtest.h>

#include "../LayerFrameFixture.h"

namespace {

// Puts groups of side A on the arrived list, opens the Units menu's dialogs by command or by the
// phase advance, and reads the outcome from the battle, the view's cursor and pane 0. Set-up
// leaves side A in its movement phase with nothing waiting, so the counts the tests expect are
// exact. A DialogLog step is queued before the command that opens its dialog, because the command
// returns only after the dialog has been answered. One test runs the modal loop for real instead.
class ReinfMenuTest : public LayerFrameTest {
 protected:
  void SetUp() override {
    LayerFrameTest::SetUp();
    if (!frame) return;
    Control& game = Game();
    game.side = 0;
    game.phase = MovementPhase;
    game.arrived[0].Clear();
    game.arrived[1].Clear();
  }
  // A hex of the map that holds no unit, and one held by side B.
  HexCoor EmptyHex(int skip = 0) {
    // The && lowers skip only at an empty hex: EmptyHex(1) takes it from 1 to 0 at the first and
    // returns the second. Calling it twice on an unchanged map gives the same hex, so two groups
    // need different skips.
    for (int c = 2; c < Game().columns; ++c) {
      for (int r = 2; r < Game().rows; ++r) {
        if (Game().UnitsAt(c, r).IsEmpty() && skip-- == 0) return {c, r};
      }
    }
    return {};
  }
  HexCoor EnemyHex() {
    for (int c = 0; c < Game().columns; ++c) {
      for (int r = 0; r < Game().rows; ++r) {
        if (!Game().UnitsAt(c, r).IsEmpty() && Game().GetHexSide(c, r, false) == 1) return {c, r};
      }
    }
    return {};
  }
  // Takes the first match in the order of battle, or null if there is none, so a test's name must
  // exist in the bundled battle and be met first on side A.
  Item* SideAUnit(const char* name) {
    List<Item*> found;
    Game().orderOfBattle.FindItemsByName(name, found);
    return found.IsEmpty() ? nullptr : found.first->value;
  }
  // Fills side A's list directly. Groups keep the order of the calls, which is also the order of
  // the dialog's rows: the second call is row 1.
  void Arrive(const char* name, HexCoor hex) {
    Forces::ArrivedGroup group;
    group.units.Append(MapUnit(SideAUnit(name)));
    group.hex = hex;
    Game().arrived[0].Append(group);
  }
  // The values are captured by copy because the step runs later, when the dialog opens. The cast
  // holds only for the arrived dialog, so the step must not be queued for another one.
  static DialogLog::Step SelectRowThen(int row, int answer) {
    return [row, answer](wxDialog* dialog) {
      static_cast<ArrivedDialog*>(dialog)->List()->SetSelection(row);
      return answer;
    };
  }
};

TEST_F(ReinfMenuTest, CancelLetsTheAdvanceGoOnAndOkPlacesTheSelectedGroupInstead) {
  const HexCoor first = EmptyHex(), second = EmptyHex(1);
  Arrive("Border Riders", first);
  Arrive("Bray's Dragoons", second);
  {
    DialogLog dialogs;
    // Row 1 is Bray's Dragoons. Choosing the second row tells a placement by selection from one
    // that just takes the first group.
    dialogs.Then(SelectRowThen(1, wxID_OK));
    frame->OnNext();
    EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Arrived Dialog"});
  }
  // Placing a group uses up this press of Next: side and phase stay, so the player can go on with
  // the group that is left.
  EXPECT_EQ(Game().phase, MovementPhase);
  EXPECT_EQ(Game().side, 0);
  ASSERT_EQ(Game().arrived[0].Count(), 1);
  EXPECT_EQ(Game().arrived[0].first->value.hex, first);
  ASSERT_FALSE(Game().UnitsAt(second.column, second.row).IsEmpty());
  EXPECT_EQ(Game().UnitsAt(second.column, second.row).first->value.item, SideAUnit("Bray's Dragoons"));
  EXPECT_EQ(View().cursorHex, second);
  EXPECT_TRUE(frame->IsDirty());

  DialogLog dialogs;
  dialogs.Then([](wxDialog*) { return wxID_CANCEL; });
  frame->OnNext();
  EXPECT_EQ(dialogs.titles.front(), "Arrived Dialog");
  // Comparing the pair lets a change of either side or phase count as an advance, although Border
  // Riders still wait.
  EXPECT_NE(std::pair(Game().side, Game().phase), std::pair(0, static_cast<int>(MovementPhase)));
}

// A new player who only presses OK: the first group stands selected and is
// placed, from the phase's offer and from the Units menu alike.
TEST_F(ReinfMenuTest, OkWithoutChoosingPlacesTheFirstGroup) {
  for (const bool fromMenu : {false, true}) {
    // The first pass leaves Bray's Dragoons waiting. Without clearing, the second pass would start
    // with three groups and end with two instead of one.
    Game().arrived[0].Clear();
    const HexCoor first = EmptyHex(), second = EmptyHex(1);
    Arrive("Border Riders", first);
    Arrive("Bray's Dragoons", second);
    DialogLog dialogs;
    // The step touches no row, so whatever is placed was selected by the dialog itself.
    dialogs.Then([](wxDialog*) { return wxID_OK; });
    if (fromMenu) {
      frame->OnArrived();
    } else {
      EXPECT_TRUE(frame->OfferArrivals());
    }
    EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Arrived Dialog"});
    ASSERT_EQ(Game().arrived[0].Count(), 1) << fromMenu;
    EXPECT_EQ(Game().arrived[0].first->value.hex, second) << fromMenu;
    EXPECT_FALSE(Game().UnitsAt(first.column, first.row).IsEmpty()) << fromMenu;
    // Takes the placed unit off again, so the second pass finds the same two empty hexes and does
    // not put the unit on the map twice.
    Game().UnitsAt(first.column, first.row).Clear();
  }
}

TEST_F(ReinfMenuTest, PlacingTheLastGroupClosesTheDialogItself) {
  const HexCoor hex = EmptyHex();
  Arrive("Border Riders", hex);
  ArrivedDialog& dialog = *frame->Arrived();
  // The dialog runs for real: a double click on its only row places the group.
  frame->CallAfter([&dialog] {
    // Queued before DoModal, this runs once the modal loop handles pending events. SetSelection
    // sends no event of its own, so the double click is built by hand with its row and its list.
    dialog.List()->SetSelection(0);
    wxCommandEvent click(wxEVT_LISTBOX_DCLICK, dialog.List()->GetId());
    click.SetInt(0);
    click.SetEventObject(dialog.List());
    dialog.List()->GetEventHandler()->ProcessEvent(click);
  });
  // If the double click fails to close the dialog, the timer cancels it after five seconds, and
  // the test fails on the result instead of hanging.
  wxTimer safety;
  safety.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
    if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
  });
  safety.StartOnce(5000);
  EXPECT_EQ(dialog.DoModal(), 1);
  EXPECT_TRUE(Game().arrived[0].IsEmpty());
  EXPECT_FALSE(Game().UnitsAt(hex.column, hex.row).IsEmpty());
}

TEST_F(ReinfMenuTest, AnEnemyHeldHexKeepsTheGroupWaiting) {
  const HexCoor enemy = EnemyHex();
  ASSERT_TRUE(enemy.IsValid());
  Arrive("Border Riders", enemy);
  DialogLog dialogs;
  dialogs.Then(SelectRowThen(0, wxID_OK));
  // True although nothing was placed: the offer was made, and the refusal shows only in pane 0 and
  // in the group that still waits.
  EXPECT_TRUE(frame->OfferArrivals());
  EXPECT_EQ(Pane(0), "Cannot place unit with enemy units");
  EXPECT_EQ(Game().arrived[0].Count(), 1);
}

TEST_F(ReinfMenuTest, RefusalsWithoutControlOrCommand) {
  Arrive("Border Riders", EmptyHex());
  const struct {
    bool control, command;
    // Returns nothing, so the cases that call OfferArrivals check its false result inside their
    // own lambdas.
    std::function<void(ReinfMenu&)> command_;
    const char* refusal;
  } cases[] = {
      {false, true, [](ReinfMenu& f) { f.OnReleases(); }, "Cannot show releases while under remote control"},
      {false, true, [](ReinfMenu& f) { f.OnWithdrawals(); }, "Cannot show withdrawals while under remote control"},
      {false, true, [](ReinfMenu& f) { EXPECT_FALSE(f.OfferArrivals()); }, "Cannot show arrived units while under remote control"},
      {true, false, [](ReinfMenu& f) { EXPECT_FALSE(f.OfferArrivals()); }, "Only Command can place reinforcements"},
  };
  for (const auto& c : cases) {
    if (!c.control) layerFrame->TakeLocalControlAway();
    if (!c.command) layerFrame->TakeCommandAway();
    DialogLog dialogs;
    c.command_(*frame);
    EXPECT_EQ(Pane(0), c.refusal);
    // A refusal comes before any dialog opens, and the waiting group is untouched.
    EXPECT_TRUE(dialogs.titles.empty()) << c.refusal;
    EXPECT_EQ(Game().arrived[0].Count(), 1);
  }
}

TEST_F(ReinfMenuTest, PickingAReleaseShowsItsOrganisation) {
  Item* brigade = SideAUnit("Tull's Foot");
  Game().releases.Clear();
  // The list was cleared first, so this record is row 0, the one picked below.
  Game().releases.Append(ReleaseRecord{Date(Game()), 50, brigade, 0});
  DialogLog dialogs;
  dialogs.Then([](wxDialog* dialog) {
    auto* shown = static_cast<ReleaseDialog*>(dialog);
    shown->List()->SetSelection(0);
    wxCommandEvent pick(wxEVT_LISTBOX, shown->List()->GetId());
    pick.SetInt(0);
    pick.SetEventObject(shown->List());
    shown->List()->GetEventHandler()->ProcessEvent(pick);
    return wxID_OK;
  });
  frame->OnReleases();
  EXPECT_EQ(frame->Releases()->SelectedItem(), brigade);
  const HexCoor centre = Game().OrgCentreHex(brigade);
  // Checked first, so that the cursor is compared with a real hex and not with an empty one.
  ASSERT_TRUE(centre.IsValid());
  EXPECT_EQ(View().cursorHex, centre);
}

}  // namespace
