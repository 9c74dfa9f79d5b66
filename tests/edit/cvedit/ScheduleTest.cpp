// The Units menu's schedules: reinforcements made of units standing on the
// map, the scheduled list with its Modify and Delete, releases and
// withdrawals with their trees, what the dialogs refuse, and a save and
// reopen that keeps all three schedules.

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <sstream>

#include "DialogControls.h"
#include "EditorFixture.h"
#include "ItemDateDialogs.h"
#include "ItemListDialogs.h"
#include "ReinforceDialog.h"
#include "ScheduleDialog.h"
#include "ScheduleRows.h"
#include "UnitDialog.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/OrderOfBattle/Item.h"
#include "cvb/Dialogs/OrgTree.h"

namespace {

using cvedit::ItemDateDialog;
using cvedit::ReinforceDialog;
using cvedit::RelAddDialog;
using cvedit::WithdrawDialog;

// These tests run the schedule dialogs from a script and then compare the game's reinforcements,
// releases and withdrawals with what was entered. A handler is queued with dialogs.Then before the
// command or button that opens its dialog. When one dialog opens another, the inner handler is
// queued from inside the outer one. The helpers send the control events a user's action would
// cause, and message boxes collect in ui.shown, with their answers taken from ui.answers. Many
// tests put units or entries straight into the game first, so that the dialogs have something to
// work on.
std::vector<std::string> RowsIn(wxDialog* dialog, int id) {
  std::vector<std::string> rows;
  for (const wxString& row : ControlOf<wxListBox>(dialog, id)->GetStrings()) rows.push_back(row.utf8_string());
  return rows;
}

// Sends the click to the dialog and returns when its handler has run. A dialog which that button
// opens is therefore finished by then, so its script must be queued before the call.
void Press(wxDialog* dialog, int id) {
  wxCommandEvent press(wxEVT_BUTTON, WxIdOf(id));
  press.SetEventObject(dialog->FindWindow(WxIdOf(id)));
  dialog->ProcessWindowEvent(press);
}

// Selects a row as a click does.
void SelectRow(wxDialog* dialog, int id, int row) {
  auto* list = ControlOf<wxListBox>(dialog, id);
  // In wxWidgets, setting the selection from code sends no event, so the dialog would not notice.
  // The event below tells it which row was chosen.
  list->SetSelection(row);
  wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
  select.SetEventObject(list);
  select.SetInt(row);
  dialog->ProcessWindowEvent(select);
}

// The dialog must be an ItemDateDialog, whose tree is looked up by item. A failed assertion here
// leaves this helper but not the calling test, which goes on.
void SelectInTree(wxDialog* dialog, const Item* item) {
  OrgTree* tree = dynamic_cast<ItemDateDialog*>(dialog)->Tree();
  const wxTreeItemId node = tree->FindItem(item);
  ASSERT_TRUE(node.IsOk());
  tree->SelectItem(node);
}

// Writes the three schedules one after the other as text. Two states can then be compared as
// strings, even across a reopen, without relying on pointers to items.
std::string RecordsText(const Control& game) {
  std::ostringstream text;
  for (auto* node = game.reinforcements.first; node; node = node->next) node->value.Write(text, game.orderOfBattle);
  for (auto* node = game.releases.first; node; node = node->next) node->value.Write(text, game.orderOfBattle);
  for (auto* node = game.withdrawals.first; node; node = node->next) node->value.Write(text, game.orderOfBattle);
  return text.str();
}

class EditorScheduleTest : public EditorFixture {
 protected:
  // Units of the side that stand nowhere, in the unit dialog's order.
  std::vector<Item*> Unplaced(int side) {
    // Reads the dialog's list as it stands at the call, so the same index may give another unit
    // once that list has changed.
    std::vector<Item*> items;
    for (Item* item : window->Units()->OfferedItems()) {
      if (item->Kind() == kUnitKind && NationSide(item->nation) == side) items.push_back(item);
    }
    return items;
  }

  // Appends straight to the stack, without a click or a placement rule. The order of the calls is
  // therefore the order of the rows that SelectAt picks from.
  void Put(Item* item, HexCoor hex, int32_t strength, int32_t fatigue) {
    MapUnit unit(item);
    unit.strength = strength;
    unit.fatigue = fatigue;
    Game().UnitsAt(hex.column, hex.row).Append(unit);
  }

  // The hot spot on the hex with the stack rows (0-based) selected.
  void SelectAt(HexCoor hex, std::vector<int> rows) {
    window->MoveCursorTo(hex.column, hex.row);
    // The count is passed with the rows; an empty vector selects nothing, which the refusal test
    // uses.
    window->Panel()->SelectHex(hex.column, hex.row, rows.data(), static_cast<int>(rows.size()));
  }

  std::string Status() { return window->StatusBar()->GetStatusText(0).utf8_string(); }

  // Empties the collected boxes as it reads them, so each call reports those shown since the last
  // one.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const ScriptedUi::Shown& box : ui.shown) texts.push_back(box.caption + ": " + box.text);
    ui.shown.clear();
    return texts;
  }

  // Builds an entry without the dialog. The value 5 and the chance 100 are the same ones the
  // dialog gives when nothing in it is changed.
  Forces::ScheduledReinforcement Entry(Item* unit, const Date& date, HexCoor hex) {
    Forces::ScheduledReinforcement entry;
    entry.group.units.Append(MapUnit(unit));
    entry.group.hex = hex;
    entry.group.value = 5;
    entry.date = date;
    entry.chance = 100;
    return entry;
  }

  // Far enough in for a hex above it to exist. The row numbers and counts in the tests rely on no
  // unit of the battle standing here.
  const HexCoor kHot{4, 4};
};

TEST_F(EditorScheduleTest, AReinforcementTakesTheSelectedUnitsAndTheStrengthOfTheirOtherRecords) {
  StartOnBattle();
  if (IsSkipped()) return;
  HexCoor above;
  ASSERT_TRUE(Game().Neighbour(DirectionSet(DirectionSet::Up), kHot.column, kHot.row, above));
  struct Case {
    const char* name;
    bool partnerAbove;  // else in the hot spot, selected too
    std::vector<std::pair<int32_t, int32_t>> group;  // strength, fatigue
  };
  // The first unit has two records on the map, and the group must hold it once with both strengths
  // together. The second unit passes through unchanged.
  const std::vector<Case> cases = {
      // 100 at fatigue 10 and 50 at 40: 150 at (1000 + 2000) / 150.
      {"record next to it", true, {{150, 20}, {30, 0}}},
      {"record in the same hex", false, {{150, 20}, {30, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game().reinforcements.Clear();
    const std::vector<Item*> units = Unplaced(0);
    ASSERT_GE(units.size(), 2u);
    Put(units[0], kHot, 100, 10);
    Put(units[0], c.partnerAbove ? above : kHot, 50, 40);
    Put(units[1], kHot, 30, 0);
    // With the partner above, rows 0 and 1 are the two units. Otherwise row 1 is the first unit's
    // second record and the other unit is row 2, so three selected rows still give a group of two.
    SelectAt(kHot, c.partnerAbove ? std::vector<int>{0, 1} : std::vector<int>{0, 1, 2});
    window->SetDirty(false);
    // Presses OK with nothing filled in, so the entry checked below shows the dialog's own
    // starting values.
    dialogs.Then(FillAndPressOk(nullptr));
    Command(602);

    ASSERT_EQ(Game().reinforcements.Count(), 1);
    const auto& entry = Game().reinforcements.first->value;
    std::vector<std::pair<int32_t, int32_t>> group;
    for (auto* node = entry.group.units.first; node; node = node->next) {
      group.emplace_back(node->value.strength, node->value.fatigue);
    }
    EXPECT_EQ(group, c.group);
    EXPECT_EQ(entry.group.units.first->value.item, units[0]);
    EXPECT_EQ(entry.group.hex, kHot);
    EXPECT_EQ(entry.group.value, 5);
    EXPECT_EQ(entry.chance, 100);
    EXPECT_EQ(entry.delay, 0);
    // The cast compares the entry's date with the date part of the game, which is the current one.
    EXPECT_EQ(entry.date, static_cast<const Date&>(Game()));
    EXPECT_TRUE(Game().UnitsAt(kHot.column, kHot.row).IsEmpty());
    // The record next to it stays where it is.
    EXPECT_EQ(Game().UnitsAt(above.column, above.row).Count(), c.partnerAbove ? 1 : 0);
    EXPECT_TRUE(window->IsDirty());
    // A record left here would still stand on the map in the next case, which expects this hex to
    // be empty.
    Game().UnitsAt(above.column, above.row).Clear();
  }
}

// A stack of more rows than fit in a byte, every row selected: the group
// takes each unit and the hex is left empty.
TEST_F(EditorScheduleTest, AReinforcementTakesEveryRowOfATallStack) {
  StartOnBattle();
  if (IsSkipped()) return;
  Game().reinforcements.Clear();
  // More units than the battle has: new ones in the organisation of one.
  Item* model = Unplaced(0).at(0);
  CompoundItem* organisation = model->parent;
  // Row numbers run to 299. Held in eight bits, row 256 would turn into row 0 and units would be
  // taken twice or left behind.
  constexpr int kRows = 300;
  std::vector<Item*> units;
  std::vector<int> rows;
  for (int row = 0; row < kRows; ++row) {
    Item* unit = CreateItemByLetter(model->nation, "U", organisation);
    // The new unit joins its organisation's children before it goes on the map, so it is part of
    // the order of battle like the units already there.
    organisation->children.Append(unit);
    units.push_back(unit);
    Put(unit, kHot, 10 + row, 0);
    rows.push_back(row);
  }
  SelectAt(kHot, rows);
  dialogs.Then(FillAndPressOk(nullptr));
  Command(602);

  ASSERT_EQ(Game().reinforcements.Count(), 1);
  std::vector<Item*> taken;
  for (auto* node = Game().reinforcements.first->value.group.units.first; node; node = node->next)
    taken.push_back(node->value.item);
  // Compares the whole sequence, so a unit that is missing, doubled or out of order fails the
  // test.
  EXPECT_EQ(taken, units);
  EXPECT_TRUE(Game().UnitsAt(kHot.column, kHot.row).IsEmpty());
}

TEST_F(EditorScheduleTest, ARefusedReinforcementLeavesTheMapAsItWas) {
  StartOnBattle();
  if (IsSkipped()) return;
  const std::vector<Item*> units = Unplaced(0);
  Put(units[0], kHot, 100, 10);
  Put(units[1], kHot, 60, 0);
  // Taken after the units are placed. It covers the schedules but not the map, which is why the
  // stack is checked separately for each case.
  const std::string before = RecordsText(Game());
  struct Case {
    std::map<int, std::string> fields;
    std::string status;  // refused when the dialog has closed
    std::string box;     // refused by OK, the dialog stays open
  };
  const std::string noNumber = "Reinforce Dialog: Invalid value in ";
  // Text that is no number, or a location with one number instead of two, is stopped by OK. Values
  // that can be read but are out of range, such as 101 or row 999, let the dialog close and are
  // refused afterwards.
  const std::vector<Case> cases = {
      {{{ReinforceDialog::kChance, "101"}}, "Reinforcement probability is invalid", ""},
      {{{ReinforceDialog::kChance, "-1"}}, "Reinforcement probability is invalid", ""},
      {{{ReinforceDialog::kLocation, "4 999"}}, "Reinforcement arrival hex is invalid", ""},
      {{{ReinforceDialog::kLocation, "7"}}, "", noNumber + "\"Location\": please correct it."},
      {{{ReinforceDialog::kChance, "often"}}, "", noNumber + "\"Probability\": please correct it."},
      {{{ReinforceDialog::kProtection, ""}}, "", noNumber + "\"Protection\": please correct it."},
      {{{ReinforceDialog::kYear, "year"}}, "", noNumber + "\"Year\": please correct it."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.begin()->second);
    SelectAt(kHot, {0, 1});
    // Clears the last refusal. The first two cases expect the same words, so a message left
    // standing would let the second pass by itself.
    window->ShowStatusError("");
    bool stayedOpen = false;
    dialogs.Then(FillAndPressOk(
        [&](wxDialog* dialog) {
          for (const auto& [id, text] : c.fields) SetText(dialog, id, text);
        },
        &stayedOpen));
    Command(602);
    // Exactly one of the two texts is set per case, and a box goes with a dialog that stayed open.
    EXPECT_EQ(stayedOpen, !c.box.empty());
    EXPECT_EQ(Texts(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    if (!c.status.empty()) {
      EXPECT_EQ(Status(), c.status);
    }
    EXPECT_EQ(RecordsText(Game()), before);
    ASSERT_EQ(Game().UnitsAt(kHot.column, kHot.row).Count(), 2);
    EXPECT_EQ(Game().UnitsAt(kHot.column, kHot.row).first->value.strength, 100);
  }
  // Without a selected unit no dialog opens.
  SelectAt(kHot, {});
  Command(602);
  EXPECT_EQ(Status(), "No units have been selected to make reinforcements");
  EXPECT_TRUE(dialogs.Done());
}

TEST_F(EditorScheduleTest, AlternateArrivalHexesMustLieOnTheMapWithChancesTheDrawCanUse) {
  StartOnBattle();
  if (IsSkipped()) return;
  Game().reinforcements.Clear();
  Put(Unplaced(0)[0], kHot, 100, 0);
  SelectAt(kHot, {0});
  // Each try of the alternate dialog, its refusal (empty: accepted).
  struct Try {
    std::string location, chance, refusal;
  };
  // The tries build on each other. After 60 is accepted, 50 would make 110 and is refused, while
  // 40 makes exactly 100 and is allowed. A chance of 0 still fits after that.
  const std::vector<Try> tries = {
      {"999 1", "10", "Alternate arrival hex is invalid"},
      {"3 4", "-5", "Alternate arrival probability is invalid"},
      {"3", "10", "Invalid value in \"Location\": please correct it."},
      {"3 4", "", "Invalid value in \"Probability\": please correct it."},
      {"3 4", "60", ""},
      {"5 6", "50", "Alternate arrival probabilities add up to more than 100%"},
      {"5 6", "40", ""},
      {"7 8", "0", ""},
  };
  std::vector<std::string> rows;
  // The outer dialog stays open during this handler, and each press of its Add button opens the
  // inner dialog scripted just before.
  dialogs.Then(FillAndPressOk([&](wxDialog* dialog) {
    for (const Try& t : tries) {
      bool stayedOpen = false;
      dialogs.Then(FillAndPressOk(
          [&](wxDialog* add) {
            SetText(add, cvedit::AddAlternateDialog::kLocation, t.location);
            SetText(add, cvedit::AddAlternateDialog::kChance, t.chance);
          },
          &stayedOpen));
      Press(dialog, ReinforceDialog::kAddAlternate);
      EXPECT_EQ(stayedOpen, !t.refusal.empty()) << t.location << " " << t.chance;
      EXPECT_EQ(Texts(), t.refusal.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{"Add Alternate Dialog: " + t.refusal});
    }
    // Rows count from 0, so this is the third accepted alternate, (7, 8), and the first two
    // remain.
    SelectRow(dialog, ReinforceDialog::kAlternates, 2);
    Press(dialog, ReinforceDialog::kDeleteAlternate);
    // Read while the dialog still exists; the check after the command uses this copy.
    rows = RowsIn(dialog, ReinforceDialog::kAlternates);
  }));
  Command(602);
  EXPECT_EQ(rows, (std::vector<std::string>{"( 3, 4) @ 60%", "( 5, 6) @ 40%"}));
  ASSERT_EQ(Game().reinforcements.Count(), 1);
  const std::vector<EntryHex>& alternates = Game().reinforcements.first->value.entryHexes;
  ASSERT_EQ(alternates.size(), 2u);
  EXPECT_EQ(alternates[1].hex, HexCoor(5, 6));
  EXPECT_EQ(alternates[1].value, 40);

  // Alternates that came from a file adding up past 100 keep Modify open.
  Game().reinforcements.first->value.entryHexes[1].value = 41;
  bool stayedOpen = false;
  dialogs.Then([&](wxDialog* list) {
    SelectRow(list, cvedit::ScheduleDialog::kList, 0);
    // Queued before Modify is pressed, since that press opens the edit dialog and returns after it
    // has closed.
    dialogs.Then(FillAndPressOk(nullptr, &stayedOpen));
    Press(list, cvedit::ScheduleDialog::kModify);
    return wxID_OK;
  });
  Command(601);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Reinforce Dialog: Alternate arrival probabilities add up to more than 100%"});
}

TEST_F(EditorScheduleTest, TheScheduleKeepsDateOrderWithTheFirstSideAheadAtOneDate) {
  StartOnBattle();
  if (IsSkipped()) return;
  const int first = window->FirstSide();
  // The sides are numbered 0 and 1, so this gives the one that is not first.
  const int other = 1 - first;
  Item* firstUnit = Unplaced(first)[0];
  Item* otherUnit = Unplaced(other)[0];
  const Date early(1634, 6, 18, 8, 0), late(1634, 6, 18, 9, 0);
  struct Case {
    const char* name;
    std::vector<std::pair<bool, Date>> added;  // of the first side?, date
    std::vector<int> order;                    // positions in `added`
  };
  // In the last case the two entries for 8:00 come before the one for 9:00, and of those two the
  // first side's goes ahead: added positions 2, 1, 0.
  const std::vector<Case> cases = {
      {"first side added last", {{false, early}, {true, early}}, {1, 0}},
      {"first side added first", {{true, early}, {false, early}}, {0, 1}},
      {"one side keeps its order", {{false, early}, {false, early}}, {0, 1}},
      {"date before side", {{true, late}, {false, early}, {true, early}}, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game().reinforcements.Clear();
    for (std::size_t i = 0; i < c.added.size(); ++i) {
      auto entry = Entry(c.added[i].first ? firstUnit : otherUnit, c.added[i].second, kHot);
      // The chance has no part in the order, so it can carry the position at which the entry was
      // added.
      entry.chance = static_cast<int32_t>(i);  // marks the insertion
      Game().InsertReinforcement(entry, first);
    }
    std::vector<int> order;
    for (auto* node = Game().reinforcements.first; node; node = node->next) order.push_back(node->value.chance);
    EXPECT_EQ(order, c.order);
  }
}

TEST_F(EditorScheduleTest, ListRowsMarkPastEntriesAndShortenLongLists) {
  StartOnBattle();
  if (IsSkipped()) return;
  const Date current = Game();
  // One year back, so the entry lies before the current date and its row begins with a star.
  const Date past(current.year - 1, current.month, current.day, current.hour, current.minute);
  Item* unit = Unplaced(0)[0];
  auto entry = Entry(unit, past, {9, 12});
  entry.chance = 7;
  entry.group.units.Append(MapUnit(Unplaced(0)[1]));
  // Five alternates, (1, 2) at 10% up to (5, 6) at 50%. The row names the first three and puts
  // dots for the rest.
  for (int i = 1; i <= 5; ++i) entry.entryHexes.push_back({{i, i + 1}, 10 * i});
  const std::string side = SideName(0).c_str();
  const std::string name = MapUnit(unit).Name().c_str();
  EXPECT_EQ(cvedit::ReinforcementRow(entry, current),
            "* " + past.LongText() + " (007%) at (1, 2)/10% at (2, 3)/20% at (3, 4)/30%... at (9, 12) " + side + " " +
                name + ", ...");
  entry.group.units.Remove(entry.group.units.first->next);
  // With one unit and one alternate left, both sets of dots must go.
  entry.entryHexes.resize(1);
  // The entry's own date is passed as the current one. An entry due now is not past, so it has no
  // star.
  EXPECT_EQ(cvedit::ReinforcementRow(entry, past),
            past.LongText() + " (007%) at (1, 2)/10% at (9, 12) " + side + " " + name);
  Item* organisation = unit->parent;
  // This row writes the chance without leading zeros, 40% here, where a reinforcement's row pads 7
  // to 007%.
  EXPECT_EQ(cvedit::ScheduledItemRow(current, 40, organisation, current),
            current.LongText() + " (40%) " + SideName(NationSide(organisation->nation)).c_str() + " " +
                organisation->name.c_str());
}

TEST_F(EditorScheduleTest, TheScheduledListShowsModifiesAndDeletesEntries) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  Game().reinforcements.Clear();
  Item* kept = Unplaced(0)[0];
  Item* deleted = Unplaced(0)[1];
  const Date start = Game();
  // Both entries have the same side and date, so they keep the order of insertion: the kept one is
  // row 0, the deleted one row 1.
  Game().InsertReinforcement(Entry(kept, start, {3, 3}), frame.FirstSide());
  Game().InsertReinforcement(Entry(deleted, start, {6, 6}), frame.FirstSide());
  // Two hours on within the same day, which needs a battle starting before 22:00.
  const Date later(start.year, start.month, start.day, start.hour + 2, start.minute);
  std::vector<std::string> rowsAfterModify;
  // The refused Modify's box, then Delete's two questions.
  ui.answers = {IDOK, IDCANCEL, IDOK};
  dialogs.Then([&](wxDialog* list) {
    EXPECT_EQ(RowsIn(list, cvedit::ScheduleDialog::kList).size(), 2u);
    SelectRow(list, cvedit::ScheduleDialog::kList, 1);
    EXPECT_EQ(View().cursorHex, HexCoor(6, 6));
    // Refused after the dialog: the entry stays as it was.
    dialogs.Then(FillAndPressOk([](wxDialog* edit) { SetText(edit, ReinforceDialog::kChance, "150"); }));
    Press(list, cvedit::ScheduleDialog::kModify);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Reinforcement Modification Error: Reinforcement probability is invalid"});
    // The first entry moves two hours later and to another hex.
    SelectRow(list, cvedit::ScheduleDialog::kList, 0);
    dialogs.Then(FillAndPressOk([&](wxDialog* edit) {
      EXPECT_EQ(ControlOf<wxTextCtrl>(edit, ReinforceDialog::kLocation)->GetValue(), "3 3");
      SetText(edit, ReinforceDialog::kLocation, "5 7");
      SetText(edit, ReinforceDialog::kChance, "80");
      // The choice is set by index, and the hours are listed from 0, so the index is the hour
      // itself.
      ControlOf<wxChoice>(edit, ReinforceDialog::kHour)->SetSelection(later.hour);
    }));
    Press(list, cvedit::ScheduleDialog::kModify);
    rowsAfterModify = RowsIn(list, cvedit::ScheduleDialog::kList);
    // The changed entry is expected in row 0 still, although it is now two hours later than the
    // one below it. Row 1 is therefore the entry to delete.
    SelectRow(list, cvedit::ScheduleDialog::kList, 0);
    EXPECT_EQ(View().cursorHex, HexCoor(5, 7));
    // Delete asks; Cancel keeps the entry, OK removes the second one.
    SelectRow(list, cvedit::ScheduleDialog::kList, 1);
    Press(list, cvedit::ScheduleDialog::kDelete);
    EXPECT_EQ(RowsIn(list, cvedit::ScheduleDialog::kList).size(), 2u);
    Press(list, cvedit::ScheduleDialog::kDelete);
    EXPECT_EQ(RowsIn(list, cvedit::ScheduleDialog::kList).size(), 1u);
    EXPECT_EQ(Texts(), std::vector<std::string>(2, "Delete Reinforcement: OK to delete selected reinforcement?"));
    return wxID_OK;
  });
  // The entries went into the game directly, so the unit dialog has to be told before its list
  // leaves out the scheduled units.
  frame.Units()->Refresh();
  const std::vector<Item*> offeredBefore = frame.Units()->OfferedItems();
  ASSERT_EQ(std::count(offeredBefore.begin(), offeredBefore.end(), deleted), 0);
  Command(601);
  ASSERT_EQ(rowsAfterModify.size(), 2u);
  EXPECT_NE(rowsAfterModify[0].find(" (080%) at (5, 7) "), std::string::npos) << rowsAfterModify[0];
  ASSERT_EQ(Game().reinforcements.Count(), 1);
  const auto& entry = Game().reinforcements.first->value;
  EXPECT_EQ(entry.group.units.first->value.item, kept);
  EXPECT_EQ(entry.date, later);
  EXPECT_EQ(entry.group.hex, HexCoor(5, 7));
  EXPECT_TRUE(frame.IsDirty());
  // The deleted entry's unit is offered for placing again.
  const std::vector<Item*> offered = frame.Units()->OfferedItems();
  // No refresh is called here; the deletion itself must have brought the list up to date.
  EXPECT_EQ(std::count(offered.begin(), offered.end(), deleted), 1);
}

TEST_F(EditorScheduleTest, ReleasesGoBeforeThoseOfTheirDateAndWithdrawalsAfter) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  Game().releases.Clear();
  Game().withdrawals.Clear();
  // Organisations are taken through a unit of each side, which makes them two different items for
  // the order checks.
  Item* first = Unplaced(0)[0]->parent;
  Item* second = Unplaced(1)[0]->parent;
  ASSERT_NE(first, second);
  const Date start = Game();

  // Add Release: the tree's item, the date, the chance and "FIXES Units".
  auto addRelease = [&](Item* item, const std::string& chance, bool fixes, bool* stayedOpen = nullptr) {
    dialogs.Then(FillAndPressOk(
        [&, item](wxDialog* dialog) {
          if (item) SelectInTree(dialog, item);
          SetText(dialog, ItemDateDialog::kChance, chance);
          ControlOf<wxCheckBox>(dialog, RelAddDialog::kFixesUnits)->SetValue(fixes);
        },
        stayedOpen));
    Command(603);
  };
  addRelease(first, "50", false);
  EXPECT_EQ(View().highlightMode, kNoHighlight);  // cleared when the dialog is gone
  // Added second at the same date, it must come first in the list. The different chance and flag
  // show which record is which.
  addRelease(second, "25", true);
  ASSERT_EQ(Game().releases.Count(), 2);
  EXPECT_EQ(Game().releases.first->value.organisation, second);
  EXPECT_EQ(Game().releases.first->value.flags, ReleaseRecord::kFixInstead);
  EXPECT_EQ(Game().releases.first->next->value.chance, 50);
  EXPECT_EQ(Game().releases.first->next->value.flags, 0u);
  EXPECT_EQ(Game().releases.first->value.date, start);
  EXPECT_TRUE(frame.IsDirty());

  // Nothing chosen adds nothing; a chance outside 0-100 keeps the dialog open.
  addRelease(nullptr, "50", false);
  bool stayedOpen = false;
  for (const char* chance : {"101", "some"}) {
    addRelease(first, chance, false, &stayedOpen);
    EXPECT_TRUE(stayedOpen) << chance;
  }
  // Two boxes for three tries: the one with no item chosen closes without a message and adds
  // nothing.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Add Release Dialog: Release probability is invalid",
                                               "Add Release Dialog: Invalid value in \"Probability\": please correct it."}));
  EXPECT_EQ(Game().releases.Count(), 2);

  // View/Delete: Delete removes at once; Cancel clears the highlight.
  frame.SetDirty(false);
  dialogs.Then([&](wxDialog* list) {
    SelectRow(list, cvedit::ItemListDialog::kList, 0);
    EXPECT_NE(View().highlightMode, kNoHighlight);
    Press(list, cvedit::ReleaseDialog::kDelete);
    EXPECT_EQ(RowsIn(list, cvedit::ItemListDialog::kList).size(), 1u);
    // Ends the dialog with Cancel on purpose. The deletion must stand all the same, and the
    // highlight set by choosing the row must go.
    return wxID_CANCEL;
  });
  Command(604);
  ASSERT_EQ(Game().releases.Count(), 1);
  EXPECT_EQ(Game().releases.first->value.organisation, first);
  EXPECT_EQ(View().highlightMode, kNoHighlight);
  EXPECT_TRUE(frame.IsDirty());

  // Withdrawals: two at one date keep the order they were added in.
  std::vector<std::string> rows;
  dialogs.Then([&](wxDialog* list) {
    for (Item* item : {first, second}) {
      dialogs.Then(FillAndPressOk([item](wxDialog* add) {
        SelectInTree(add, item);
        SetText(add, ItemDateDialog::kChance, "30");
      }));
      Press(list, WithdrawDialog::kAdd);
    }
    bool refused = false;
    // The third try has no item chosen and a chance below 0. It must keep its dialog open and add
    // no row.
    dialogs.Then(FillAndPressOk([](wxDialog* add) { SetText(add, ItemDateDialog::kChance, "-1"); }, &refused));
    Press(list, WithdrawDialog::kAdd);
    EXPECT_TRUE(refused);
    rows = RowsIn(list, cvedit::ItemListDialog::kList);
    return wxID_OK;
  });
  // In the list before command 605 opens the dialog. It is a year later, so the two added at the
  // current date must go in ahead of it.
  Game().AddWithdrawal(Date(start.year + 1, 1, 1, 0, 0), 100, second);
  Command(605);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Add Withdrawal Dialog: Withdrawal probability is invalid"});
  ASSERT_EQ(rows.size(), 3u);
  std::vector<const Item*> items;
  for (auto* node = Game().withdrawals.first; node; node = node->next) items.push_back(node->value.item);
  // Both added entries share a date and stay in the order added; the last is the one from a year
  // later.
  EXPECT_EQ(items, (std::vector<const Item*>{first, second, second}));
  EXPECT_EQ(Game().withdrawals.first->value.chance, 30);
}

TEST_F(EditorScheduleTest, SchedulesMadeInTheEditorSurviveASaveAndReopen) {
  StartOnBattle();
  if (IsSkipped()) return;
  Put(Unplaced(0)[0], kHot, 100, 10);
  SelectAt(kHot, {0});
  dialogs.Then(FillAndPressOk([&](wxDialog* dialog) {
    // The inner script is queued while the outer dialog is open, ready for the Add button pressed
    // after it.
    dialogs.Then(FillAndPressOk([](wxDialog* add) {
      SetText(add, cvedit::AddAlternateDialog::kLocation, "2 3");
      SetText(add, cvedit::AddAlternateDialog::kChance, "25");
    }));
    Press(dialog, ReinforceDialog::kAddAlternate);
    // Values other than the starting 100 and 5, so a save that lost them could not pass by falling
    // back on those.
    SetText(dialog, ReinforceDialog::kChance, "70");
    SetText(dialog, ReinforceDialog::kProtection, "9");
  }));
  Command(602);
  Item* organisation = Unplaced(1)[0]->parent;
  dialogs.Then(FillAndPressOk([&](wxDialog* dialog) {
    SelectInTree(dialog, organisation);
    ControlOf<wxCheckBox>(dialog, RelAddDialog::kFixesUnits)->SetValue(true);
  }));
  Command(603);
  dialogs.Then([&](wxDialog* list) {
    // Only the item is chosen, so the withdrawal takes its date and chance from the dialog's
    // starting values.
    dialogs.Then(FillAndPressOk([&](wxDialog* add) { SelectInTree(add, organisation); }));
    Press(list, WithdrawDialog::kAdd);
    return wxID_OK;
  });
  Command(605);
  EXPECT_TRUE(dialogs.Done());
  const std::string made = RecordsText(Game());
  // Makes sure the text really contains the alternate with its hex and chance. Without this, a
  // record writer that left alternates out would still give equal texts below.
  ASSERT_NE(made.find("    2 3 25"), std::string::npos) << made;

  SaveAs("Scenarios/Scheduled.scn");
  OpenFile("Scenarios/Scheduled.scn");
  Captions();
  // The reopened game is written out afresh and must give the same text for the three schedules
  // together.
  EXPECT_EQ(RecordsText(Game()), made);
}

}  // namespace
