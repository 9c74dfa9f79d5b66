// The Scenario menu's Header and Description dialogs driven through the
// frame: what they show, what OK stores, the warnings, the refused fields,
// the description cut into lines, and the views after a condition change.

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <functional>
#include <sstream>

#include "DescDialog.h"
#include "DialogControls.h"
#include "EditorFixture.h"
#include "HeaderDialog.h"

namespace {

using cvedit::DescDialog;
using cvedit::HeaderDialog;

// Positions count from 0, so month 5 is June and day 17 is the 18th.
int ChosenIn(wxDialog* dialog, int id) { return ControlOf<wxChoice>(dialog, id)->GetSelection(); }
// SetSelection sends no event, so the dialog's change handlers do not run; a test sees only what
// OK reads from the controls.
void Choose(wxDialog* dialog, int id, int position) { ControlOf<wxChoice>(dialog, id)->SetSelection(position); }

// Each test queues a step for the dialog, sends the menu command and then compares the scenario,
// the message boxes and the frame with what the step entered. The step runs while the command is
// still inside the dialog, so it must be queued first. Checks on the controls therefore sit inside
// the step, and checks on the stored values follow the command. Header wraps this order for
// command 201; the Description tests write it out for command 202.
class EditorHeaderTest : public EditorFixture {
 protected:
  // Runs the Header command with one scripted dialog.
  void Header(DialogScript::Step step) {
    dialogs.Then(std::move(step));
    Command(201);
    // Fails when the command never opened the dialog, which would otherwise let the checks inside
    // the step go unnoticed.
    EXPECT_TRUE(dialogs.Done());
  }

  // Empties the list as it reads, so the next call reports only boxes shown since this one.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const ScriptedUi::Shown& box : ui.shown) texts.push_back(box.caption + ": " + box.text);
    ui.shown.clear();
    return texts;
  }
};

TEST_F(EditorHeaderTest, TheDialogShowsTheScenarioAndOkStoresEveryField) {
  auto& frame = StartOnBattle();
  // Bits the dialog does not show go when the header is confirmed.
  Game().aiFlags = 6;
  // Filled inside the step and used after the dialog has closed, to index the scenario's arrays by
  // the nation that the first row showed.
  std::vector<int> nations;
  int firstNation = -1;
  Header(FillAndPressOk([&](wxDialog* dialog) {
    auto* header = dynamic_cast<HeaderDialog*>(dialog);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(TextOf(dialog, HeaderDialog::kTitle), "The Keep at Morrow");
    EXPECT_EQ(TextOf(dialog, HeaderDialog::kYear), "1634");
    EXPECT_EQ(ChosenIn(dialog, HeaderDialog::kMonth), 5);
    EXPECT_EQ(ChosenIn(dialog, HeaderDialog::kDay), 17);
    EXPECT_EQ(ControlOf<wxChoice>(dialog, HeaderDialog::kHour)->GetStringSelection(), "6 AM");
    EXPECT_EQ(ControlOf<wxChoice>(dialog, HeaderDialog::kMinute)->GetStringSelection(), "00");
    EXPECT_EQ(TextOf(dialog, HeaderDialog::kTurns), "12");
    EXPECT_EQ(TextOf(dialog, HeaderDialog::kFirstVictory), "-150");
    EXPECT_EQ(TextOf(dialog, HeaderDialog::kFirstVictory + 3), "150");
    // The flag word is 6, that is 4 + 2, so the bit with value 1 behind this box is clear.
    EXPECT_FALSE(ControlOf<wxCheckBox>(dialog, HeaderDialog::kAiArmy)->GetValue());
    // One row per nation of the order of battle, in nation order; the rest hidden.
    nations = header->ShownNations();
    ASSERT_FALSE(nations.empty());
    for (int nation = 0; nation < NationCount(); ++nation) {
      // Comparing a count with 1 or 0 catches a nation shown twice as well as one missing or one
      // too many.
      EXPECT_EQ(std::count(nations.begin(), nations.end(), nation), Game().orderOfBattle.HasNation(nation) ? 1 : 0);
    }
    EXPECT_TRUE(std::is_sorted(nations.begin(), nations.end()));
    firstNation = nations.front();
    EXPECT_EQ(ControlOf<wxWindow>(dialog, HeaderDialog::kFirstNationLabel)->GetLabel().utf8_string(),
              NationName(firstNation));
    EXPECT_EQ(ControlOf<wxWindow>(dialog, HeaderDialog::kFirstSideName)->GetLabel().utf8_string(),
              SideName(NationSide(firstNation)).c_str());
    // Every row's army name is shown whole.
    for (std::size_t row = 0; row < nations.size(); ++row) {
      const auto* army = ControlOf<wxWindow>(dialog, HeaderDialog::kFirstSideName + static_cast<int>(row));
      // A label needing more width than it was given would be cut off, so its best width must fit
      // in the actual one.
      EXPECT_LE(army->GetBestSize().x, army->GetSize().x) << army->GetLabel();
    }
    EXPECT_EQ(ChosenIn(dialog, HeaderDialog::kFirstOrderList), Game().aiPosture[firstNation]);
    // Row controls have consecutive ids, so the number of shown nations is also the offset of the
    // first unused row. This needs a battle that leaves at least one row free.
    const int hiddenRow = static_cast<int>(nations.size());
    EXPECT_FALSE(ControlOf<wxWindow>(dialog, HeaderDialog::kFirstAmmunition + hiddenRow)->IsShown());
    EXPECT_TRUE(ControlOf<wxWindow>(dialog, HeaderDialog::kFirstAmmunition)->IsShown());

    SetText(dialog, HeaderDialog::kTitle, "The Ford at Morrow");
    // List positions again: day 16 is the 17th, hour 19 is 7 PM, and minute 9 is 45 because the
    // list goes in steps of five. Together they give the date expected below.
    Choose(dialog, HeaderDialog::kDay, 16);
    Choose(dialog, HeaderDialog::kHour, 19);
    Choose(dialog, HeaderDialog::kMinute, 9);
    Choose(dialog, HeaderDialog::kPhase, 2);
    Choose(dialog, HeaderDialog::kSide, 1);
    // The leading blank must be accepted, and so must the text after the number in "77 rds" below,
    // which stores 77.
    SetText(dialog, HeaderDialog::kTurns, " 20");
    for (int level = 0; level < 4; ++level) SetText(dialog, HeaderDialog::kFirstVictory + level, std::to_string(level * 10));
    ControlOf<wxCheckBox>(dialog, HeaderDialog::kAiArmy)->SetValue(true);
    Choose(dialog, HeaderDialog::kScale, 1);
    Choose(dialog, HeaderDialog::kFirstOrderList, 4);
    SetText(dialog, HeaderDialog::kFirstAmmunition, "77 rds");
  }));
  // The levels 0, 10, 20, 30 rise, so no warning may appear.
  EXPECT_EQ(Texts(), std::vector<std::string>{});
  EXPECT_EQ(Game().title, CharString("The Ford at Morrow"));
  EXPECT_EQ(frame.GetTitle().utf8_string(), "The Ford at Morrow");
  // The cast picks out the Date part of the scenario, so only the date and time are compared.
  EXPECT_EQ(static_cast<const Date&>(Game()), Date(1634, 6, 17, 19, 45));
  EXPECT_EQ(Game().side, 1);
  EXPECT_EQ(Game().phase, 2);
  EXPECT_EQ(Game().turn, 1);
  EXPECT_EQ(Game().lastTurn, 20);
  EXPECT_EQ(Game().victoryLevels, (std::array<int32_t, 4>{0, 10, 20, 30}));
  // The old 6 is replaced, not merged: keeping the bits would give 7.
  EXPECT_EQ(Game().aiFlags, 1u);
  EXPECT_EQ(Game().scale, 1);
  EXPECT_EQ(Game().aiPosture[firstNation], 4);
  EXPECT_EQ(Game().artilleryAmmo[firstNation], 77);
  EXPECT_TRUE(frame.IsDirty());

  // Unchecked, the whole flag word becomes 0.
  Game().aiFlags = 6;
  Header(FillAndPressOk([](wxDialog*) {}));
  EXPECT_EQ(Game().aiFlags, 0u);
}

// Equal neighbours count as rising, so 10, 20, 20, 40 passes silently. The others drop in the
// middle, throughout and at the last step, and each gives exactly one warning however many drops
// it has.
TEST_F(EditorHeaderTest, DecreasingVictoryLevelsWarnAndAreStoredAsEntered) {
  StartOnBattle();
  const std::array<int32_t, 4> cases[] = {{10, 20, 20, 40}, {10, 30, 20, 40}, {40, 30, 20, 10}, {10, 20, 30, 25}};
  for (const auto& levels : cases) {
    Header(FillAndPressOk([&](wxDialog* dialog) {
      for (int level = 0; level < 4; ++level) SetText(dialog, HeaderDialog::kFirstVictory + level, std::to_string(levels[level]));
    }));
    const bool rising = levels[0] <= levels[1] && levels[1] <= levels[2] && levels[2] <= levels[3];
    EXPECT_EQ(Texts(), rising ? std::vector<std::string>{}
                              : std::vector<std::string>{
                                    "Victory Point Values: Warning: victory points should not decrease with level"});
    // The warning only informs; the values are stored even when it appears.
    EXPECT_EQ(Game().victoryLevels, levels);
  }
}

TEST_F(EditorHeaderTest, TheStartDateIsCheckedOnceAgainstTheScriptInUse) {
  StartOnBattle();
  // Script 1 orders at 08:00, 10:00 and 12:00 on June 18; script 2 at 08:30.
  ASSERT_EQ(Game().aiScripts.size(), 2u);
  // The warning's caption is the nation of the script's first order, so the two scripts can be
  // told apart by it.
  const std::string firstNation = NationName(Game().aiScripts[0].orders.first->value.organisation->nation);
  const std::string secondNation = NationName(Game().aiScripts[1].orders.first->value.organisation->nation);
  const std::string later = "Scenario start date is later than A/I script date";
  const std::string apart = "Scenario start date is more than a week apart from A/I script date";
  struct Case {
    int script, day, hour;
    std::vector<std::string> expected;
  };
  // The script number counts from 0. From June 10, 6:00 to the first order on June 18, 8:00 is 8
  // days and 2 hours, or 194 hours, which is more than the 168 of a week. In script 1, a start at
  // 8:00 is before the 8:30 order and one at 9:00 is after it.
  const Case cases[] = {
      {0, 18, 6, {}},
      {0, 18, 9, {firstNation + ": " + later}},
      {0, 18, 13, {firstNation + ": " + later}},  // three orders before it, one message
      {0, 10, 6, {firstNation + ": " + apart}},
      {0, 11, 9, {firstNation + ": " + apart}},  // 167 hours to the first order, 171 to the second
      {1, 18, 8, {}},
      {1, 18, 9, {secondNation + ": " + later}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "script " << c.script << ", June " << c.day << " " << c.hour << ":00");
    // Must be set before the dialog runs, because OK compares the date with the selected script
    // only.
    Game().selectedAIScript = c.script;
    Header(FillAndPressOk([&](wxDialog* dialog) {
      Choose(dialog, HeaderDialog::kDay, c.day - 1);
      Choose(dialog, HeaderDialog::kHour, c.hour);
      Choose(dialog, HeaderDialog::kMinute, 0);
    }));
    EXPECT_EQ(Texts(), c.expected);
    EXPECT_EQ(Game().day, c.day) << "the warning changes nothing";
  }
}

TEST_F(EditorHeaderTest, AFieldWithoutAValidNumberKeepsTheDialogOpenAndNamesIt) {
  auto& frame = StartOnBattle();
  // Finds the lowest nation in the order of battle, which is the one the dialog puts in its first
  // row. The loop has no upper end and relies on the battle having a nation.
  const std::string firstNation = NationName([&] {
    for (int nation = 0;; ++nation) {
      if (Game().orderOfBattle.HasNation(nation)) return nation;
    }
  }());
  struct Case {
    std::function<void(wxDialog*)> fill;
    std::string field;
  };
  // The id and the value are captured by copy because the function is stored in the table and
  // called later.
  auto text = [](int id, std::string value) { return [id, value](wxDialog* d) { SetText(d, id, value); }; };
  // Zero and 1001 turns lie just outside what is accepted. A minus sign alone is no number,
  // although negative victory levels are allowed, as the battle's own -150 shows; negative
  // ammunition is refused.
  const Case cases[] = {
      {text(HeaderDialog::kYear, ""), "Year"},
      {text(HeaderDialog::kYear, "abcd"), "Year"},
      {text(HeaderDialog::kTurns, ""), "Turns"},
      {text(HeaderDialog::kTurns, "0"), "Turns"},
      {text(HeaderDialog::kTurns, "1001"), "Turns"},
      {text(HeaderDialog::kFirstVictory + 1, "-"), "Minor Defeat"},
      {text(HeaderDialog::kFirstAmmunition, "-1"), "Ammunition of " + firstNation},
      {[](wxDialog* d) {
         // Position 1 is February and position 29 is the 30th, a date that no year has, so the
         // result does not depend on the scenario's year.
         Choose(d, HeaderDialog::kMonth, 1);
         Choose(d, HeaderDialog::kDay, 29);
       },
       "Day"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    bool stayedOpen = false;
    // Every case gets a new dialog that is cancelled after the refusal, so a bad value does not
    // carry over to the next case.
    Header(FillAndPressOk(c.fill, &stayedOpen));
    EXPECT_TRUE(stayedOpen);
    const std::vector<ScriptedUi::Shown> shown = ui.shown;
    ui.shown.clear();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Scenario Header");
    // The quotation marks are part of the search, so a field name inside a longer word does not
    // count.
    EXPECT_NE(shown[0].text.find("\"" + c.field + "\""), std::string::npos) << shown[0].text;
  }
  // Cancelled after each refusal: nothing changed.
  EXPECT_EQ(Game().year, 1634);
  EXPECT_EQ(Game().lastTurn, 12);
  EXPECT_FALSE(frame.IsDirty());

  // Corrected, the same dialog closes and stores.
  dialogs.Then([](wxDialog* dialog) {
    // The step shows the dialog itself so that IsShown can tell a refused OK, which leaves it
    // open, from an accepted one, which hides it.
    dialog->Show();
    SetText(dialog, HeaderDialog::kTurns, "");
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    dialog->ProcessWindowEvent(press);
    EXPECT_TRUE(dialog->IsShown());
    SetText(dialog, HeaderDialog::kTurns, "15");
    dialog->ProcessWindowEvent(press);
    EXPECT_FALSE(dialog->IsShown());
    return wxID_OK;
  });
  Command(201);
  EXPECT_EQ(Game().lastTurn, 15);
  EXPECT_TRUE(frame.IsDirty());
}

TEST_F(EditorHeaderTest, AnUntitledScenarioShowsItsFileNameWhichOkMakesTheTitle) {
  std::string text = ReadAll(PathOf("Scenarios/MorrowKeep.scn"));
  // The title is the second line of the file. Only its text is erased and its line end stays, so
  // the lines after it keep their places.
  const std::size_t titleStart = text.find('\n') + 1;
  text.erase(titleStart, text.find('\n', titleStart) - titleStart);
  WriteAll(PathOf("Scenarios/Untitled.scn"), text);
  Start();
  OpenFile("Scenarios/Untitled.scn");
  // The scenario itself has no title yet; the file name comes from the dialog and is stored only
  // by OK.
  ASSERT_EQ(Game().title, CharString(""));
  Header(FillAndPressOk([](wxDialog* dialog) { EXPECT_EQ(TextOf(dialog, HeaderDialog::kTitle), "Untitled.scn"); }));
  EXPECT_EQ(Game().title, CharString("Untitled.scn"));
}

TEST(DescriptionLines, ALineEndsAtTheFirstBlankAfterSixtyCharacters) {
  std::string words;
  // Twenty words of nine letters, with a blank before each but the first, so word i starts at 10 *
  // i and the blanks lie at 9, 19, 29 and so on.
  for (int i = 0; i < 20; ++i) words += (i ? " " : "") + std::string(9, static_cast<char>('a' + i));
  const std::string sixtyOne(61, 'x');
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A blank ends a line only at an offset above 60. In the long text the blank at 59 is too early
  // and the one at 69 cuts, giving 69 characters; the blank is dropped and the next line starts at
  // 70. A blank at exactly 60 does not cut, one at 61 does. Text without blanks stays whole, a
  // line break stays inside its line, and empty text gives no line.
  const Case cases[] = {
      {"", {}},
      {std::string(200, 'x'), {std::string(200, 'x')}},
      {words, {words.substr(0, 69), words.substr(70, 69), words.substr(140)}},
      {std::string(60, 'x') + " y", {std::string(60, 'x') + " y"}},
      {sixtyOne + " y", {sixtyOne, "y"}},
      {"first line\nsecond " + sixtyOne + " rest", {"first line\nsecond " + sixtyOne, "rest"}},
  };
  for (const Case& c : cases) EXPECT_EQ(cvedit::CutDescription(c.text), c.lines) << c.text;
}

TEST_F(EditorHeaderTest, TheDescriptionIsShownJoinedAndStoredCutIntoLines) {
  auto& frame = StartOnBattle();
  frame.Description().author = "A. Writer";
  frame.Description().lines.Append(CharString("Hold the ford."));
  frame.Description().lines.Append(CharString("Then the keep."));
  std::string words;
  for (int i = 0; i < 8; ++i) words += (i ? " " : "") + std::string(9, static_cast<char>('a' + i));
  dialogs.Then(FillAndPressOk([&](wxDialog* dialog) {
    EXPECT_EQ(TextOf(dialog, DescDialog::kAuthor), "A. Writer");
    // Stored lines are joined with a single blank, the same character that cutting removes.
    EXPECT_EQ(TextOf(dialog, DescDialog::kText), "Hold the ford. Then the keep.");
    SetText(dialog, DescDialog::kAuthor, "B. Writer");
    SetText(dialog, DescDialog::kText, words + "\nSecond part");
  }));
  Command(202);
  EXPECT_TRUE(frame.IsDirty());
  EXPECT_EQ(std::string(frame.Description().author.c_str()), "B. Writer");
  ASSERT_EQ(frame.Description().lines.Count(), 2);
  EXPECT_EQ(std::string(frame.Description().lines.first->value.c_str()), words.substr(0, 69));
  // Eight words make 79 characters, so the cut at 69 leaves the last word, and the typed line
  // break stays inside the second line.
  EXPECT_EQ(std::string(frame.Description().lines.first->next->value.c_str()), words.substr(70) + "\nSecond part");

  // Written and read again, the line break inside a line becomes a line end.
  SaveAs("Scenarios/Described.scn");
  OpenFile("Scenarios/Described.scn");
  Captions();
  // The second line splits at its line break when read back, so two lines become three.
  EXPECT_EQ(frame.Description().lines.Count(), 3);

  // Cancel keeps the description.
  frame.SetDirty(false);
  dialogs.Then([](wxDialog* dialog) {
    SetText(dialog, DescDialog::kText, "Not kept");
    return wxID_CANCEL;
  });
  Command(202);
  EXPECT_EQ(frame.Description().lines.Count(), 3);
  EXPECT_FALSE(frame.IsDirty());
}

// The status bar follows every change at once: the Header's date and turns,
// the Description, an edit that replaces a refusal shown there.
TEST_F(EditorHeaderTest, TheStatusBarFollowsHeaderDescriptionAndEdits) {
  auto& frame = StartOnBattle();
  const auto status = [&] { return frame.StatusBar()->GetStatusText(0).utf8_string(); };
  // Both helpers read again at each call, so they compare the bar with the scenario as it is at
  // that moment.
  const auto current = [&] { return std::string(Game().GetStatusText().c_str()); };
  const std::string before = status();
  Header(FillAndPressOk([](wxDialog* dialog) {
    Choose(dialog, HeaderDialog::kDay, 20);
    SetText(dialog, HeaderDialog::kTurns, "20");
  }));
  EXPECT_NE(status(), before);
  EXPECT_EQ(status(), current());

  // A text the scenario would not produce is planted first. An author is unlikely to alter the
  // status, so without this an update that never came would go unseen.
  frame.StatusBar()->SetStatusText("Selection may not be placed on map", 0);
  dialogs.Then(FillAndPressOk([](wxDialog* dialog) { SetText(dialog, DescDialog::kAuthor, "C. Writer"); }));
  Command(202);
  EXPECT_EQ(status(), current());

  frame.StatusBar()->SetStatusText("Hex is empty or contains unknown units", 0);
  Command(302);  // a change of conditions
  EXPECT_EQ(status(), current());

  // A refusal stays a few seconds, then the status returns by itself.
  frame.ShowStatusError("Selection may not be placed on map");
  EXPECT_EQ(status(), "Selection may not be placed on map");
  EXPECT_TRUE(frame.RefusalTimer().IsRunning());
  // The expiry is sent by hand, so the test does not wait for the real timer.
  wxTimerEvent expiry(frame.RefusalTimer());
  frame.ProcessWindowEvent(expiry);
  EXPECT_EQ(status(), current());
}

TEST_F(EditorHeaderTest, AConditionChangeResetsTheViews) {
  auto& frame = StartOnBattle();
  // Taken before the cursor moves to the corner, so that its return to the centre can be seen.
  const HexCoor centre = Game().OrgCentreHex(nullptr);
  frame.MoveCursorTo(0, 0);
  View().highlightMode = 4;
  Command(302);
  EXPECT_EQ(Game().season, 1);
  EXPECT_TRUE(frame.IsDirty());
  EXPECT_NE(View().highlightMode, 4);
  EXPECT_EQ(View().cursorHex, centre);
  // The menu's check mark is worked out by the frame's update handler, so the test sends that
  // event and reads the answer.
  wxUpdateUIEvent update(WxCommandId(302));
  frame.ProcessWindowEvent(update);
  EXPECT_TRUE(update.GetChecked());
}

}  // namespace
