// The Info menu on the bundled battle: picking a row moves the map there,
// Locations gives the labels back as they were, the message boxes, and the
// victory dialog's rows by the leader rule.

#include "cvb/StatusMenu/StatusMenu.h"

#include <gtest/gtest.h>

#include <functional>

#include "../LayerFrameFixture.h"
#include "cvb/Dialogs/UnitListDialog.h"
#include "cvb/Dialogs/VictoryDialog.h"

namespace {

// The tests call the frame's menu handlers directly and answer the dialogs from scripts. A script
// is queued with DialogLog::Then before the handler is called, runs while the dialog is open, and
// returns the dialog's result. Expected rows come from the same row functions applied to the
// current battle, so the checks follow its data. Once the handler returns, the tests look at the
// view, the message boxes or the texts that the script copied out.
class StatusMenuTest : public LayerFrameTest {
 protected:
  // Selects a row of a list of the dialog shown, as a click would.
  static void Pick(wxDialog* dialog, int listId, int row) {
    // The casts are unchecked, so listId must name a TabbedList and the dialog must be a
    // CSmartDialog.
    auto* list = static_cast<TabbedList*>(static_cast<CSmartDialog*>(dialog)->GetDlgItem(listId));
    list->SetSelection(row);
    // Selecting a row from code sends no event in wx, so the click's event is built and sent by
    // hand, with the row as its number.
    wxCommandEvent pick(wxEVT_LISTBOX, list->GetId());
    pick.SetInt(row);
    pick.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(pick);
  }
};

TEST_F(StatusMenuTest, PickingAnObjectiveOrACasualtyMovesTheMapThere) {
  const std::vector<HexRow> objectives = ObjectiveRows(Game());
  // The script picks row 1, so two rows are needed.
  ASSERT_GE(objectives.size(), 2u);
  DialogLog dialogs;
  dialogs.Then([](wxDialog* dialog) {
    Pick(dialog, 101, 1);
    return wxID_OK;
  });
  frame->OnObjectives();
  EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Objectives Dialog"});
  EXPECT_EQ(View().cursorHex, objectives[1].hex);

  CasualtyRecord<MapUnit> record;
  List<Item*> found;
  Game().orderOfBattle.FindItemsByName("Colonel Remy Vasse", found);
  record.unit = MapUnit(found.first->value);
  record.hex = HexCoor(6, 5);
  // Kind 1 is what makes the map show "WOUNDED" below.
  record.kind = 1;
  // With the list emptied first, the record added here is the only casualty, so row 0 of the
  // second list must be it.
  Game().casualties.Clear();
  Game().casualties.Append(record);
  dialogs.Then([](wxDialog* dialog) {
    EXPECT_EQ(static_cast<CasualtyDialog*>(dialog)->SecondList()->RowCount(), 1u);
    Pick(dialog, 102, 0);
    return wxID_OK;
  });
  frame->OnLeaderCasualties();
  EXPECT_EQ(View().cursorHex, HexCoor(6, 5));
  EXPECT_STREQ(View().mapMessage.c_str(), "WOUNDED");
}

// The other lists of places, the Units menu's schedule among them: the
// picked row's hex is where the map goes.
TEST_F(StatusMenuTest, PickingARowOfAnyListOfPlacesMovesTheMapThere) {
  // Each row function has its own row type; this needs only that the type has a hex.
  auto hexes = [](const auto& rows) {
    std::vector<HexCoor> found;
    for (const auto& row : rows) found.push_back(row.hex);
    return found;
  };
  struct Case {
    const char* name;
    std::vector<HexCoor> rows;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"locations", hexes(LocationRows(Game())), [this] { frame->OnLocations(); }},
      {"sources", hexes(SupplySourceRows(Game())), [this] { frame->OnSupplySources(); }},
      {"schedule", hexes(ScheduleRows(Game())), [this] { frame->OnScheduled(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.rows.empty());
    const int row = static_cast<int>(c.rows.size()) - 1;
    const HexCoor picked = c.rows[static_cast<size_t>(row)];
    ASSERT_TRUE(picked.IsValid());
    // The map is first moved to a corner, and the next check makes sure it is not already at the
    // picked hex, or the test would pass without a jump.
    frame->JumpToHexIfMoved(0, 0, true);
    ASSERT_NE(View().cursorHex, picked);
    DialogLog dialogs;
    dialogs.Then([row](wxDialog* dialog) {
      Pick(dialog, 101, row);
      return wxID_OK;
    });
    c.open();
    EXPECT_EQ(View().cursorHex, picked);
  }
}

TEST_F(StatusMenuTest, LocationsShowTheLabelsWhileOpenThenRestoreTheSetting) {
  GameOptions::TheGameOptions().labels.Set(false);
  bool shownWhileOpen = false;
  DialogLog dialogs;
  dialogs.Then([&](wxDialog*) {
    shownWhileOpen = View().labelsShown;
    // The option is now on, yet the labels must go back to what they were when the dialog opened,
    // which is off.
    GameOptions::TheGameOptions().labels.Set(true);  // the player switches them on meanwhile
    return wxID_OK;
  });
  frame->OnLocations();
  EXPECT_TRUE(shownWhileOpen);
  EXPECT_FALSE(View().labelsShown);
}

TEST_F(StatusMenuTest, MusicAndForecastBoxes) {
  frame->lastMusicTrack = "Pavane.wav";
  frame->OnNameOfMusic();
  frame->OnWeatherForecast();
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "Background music playing is: Pavane");
  EXPECT_EQ(ui.shown[0].caption, "Background Music");
  EXPECT_EQ(ui.shown[1].text, WeatherForecastText(Game()));
  EXPECT_EQ(ui.shown[1].caption, "Weather Forecast");
}

TEST_F(StatusMenuTest, VictoryDialogShowsLeaderRowsOnlyUnderTheirRule) {
  // Only bit 0x2 is changed, so the battle's other rules are the same in both rounds.
  for (bool leaders : {false, true}) {
    if (leaders)
      Game().optionalRules |= 0x2u;
    else
      Game().optionalRules &= ~0x2u;
    std::string outcome, total, leaderLosses, firstGroup;
    DialogLog dialogs;
    dialogs.Then([&](wxDialog* dialog) {
      auto* shown = static_cast<VictoryDialog*>(dialog);
      outcome = shown->ControlText(127);
      total = shown->ControlText(126);
      firstGroup = shown->ControlText(103);
      // A row that was left out has no control, so GetDlgItem gives null for it.
      leaderLosses = shown->GetDlgItem(107) ? "present" : "absent";
      return wxID_OK;
    });
    frame->OnVictory();
    EXPECT_EQ(outcome, Game().VictoryText().c_str());
    EXPECT_EQ(total, std::to_string(Game().VictoryScore()));
    EXPECT_EQ(firstGroup, SideText(0) + " Losses");
    EXPECT_EQ(leaderLosses, leaders ? "present" : "absent");
  }
}

TEST_F(StatusMenuTest, StrengthAndRemovedUnitListsFillFromTheBattle) {
  Game().removedUnits.Clear();
  List<Item*> found;
  Game().orderOfBattle.FindItemsByName("Border Riders", found);
  Game().removedUnits.Append(MapUnit(found.first->value));
  size_t strengthRows = 0;
  std::string removed;
  DialogLog dialogs;
  dialogs.Then([&](wxDialog* dialog) {
    auto* shown = static_cast<StrengthDialog*>(dialog);
    strengthRows = shown->List()->RowCount() + shown->SecondList()->RowCount();
    return wxID_OK;
  });
  // Scripts run in the order they were queued, and each casts to its own dialog type, so this
  // order must match the two calls below.
  dialogs.Then([&](wxDialog* dialog) {
    auto* shown = static_cast<UnitListDialog*>(dialog);
    // The text is copied out now because the dialog is gone once the handler returns.
    removed = shown->Counters()->RowText(0);
    // The list keeps the units as they were when it opened.
    Game().removedUnits.Clear();
    // The battle's own list is already empty here, so the row's unit must come from what the
    // dialog holds.
    EXPECT_NE(shown->Counters()->UnitForRow(0), nullptr);
    return wxID_OK;
  });
  frame->OnStrength();
  frame->OnRemovedUnits();
  const StrengthRows rows = OrganisationStrengthRows(Game());
  // The dialog has one list for each side, so the two row counts are compared as a sum.
  EXPECT_EQ(strengthRows, rows.side[0].size() + rows.side[1].size());
  EXPECT_EQ(removed, "Border Riders");
}

}  // namespace
