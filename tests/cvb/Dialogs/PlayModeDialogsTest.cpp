// The small modal dialogs of the play modes: what each shows when it opens,
// what it hands back when it closes, and what it refuses.

#include "cvb/Dialogs/PlayModeDialogs.h"

#include <wx/checkbox.h>
#include <wx/choice.h>

#include <optional>

#include "DialogScript.h"
#include "PlayModeDialogFixture.h"
#include "cvb/Dialogs/BidDialogs.h"
#include "cvb/Dialogs/PlayModeTemplates.h"
#include "cvb/PlayModes/TerminationBid.h"

namespace {

// Text typed or pasted into a field, which takes no more than its length.
void Type(wxDialog* dialog, int id, const std::string& text) {
  auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(WxIdOf(id)));
  ASSERT_NE(field, nullptr) << id;
  // Selecting everything first makes the text replace the field's content instead of going in at
  // the caret.
  field->SelectAll();
  field->WriteText(wxString::FromUTF8(text));
}

wxCheckBox* Box(wxDialog* dialog, int id) { return dynamic_cast<wxCheckBox*>(dialog->FindWindow(WxIdOf(id))); }

TEST_F(PlayModeDialogTest, PlayerDialogLocksTheHostsSideAndKeepsANameWithinItsLength) {
  struct Case {
    PlayerIdentity start;
    std::string typed;
    bool tick;
    PlayerIdentity result;
  };
  // The first row ticks nothing and still ends on the host's side, since that box starts ticked
  // and locked; the others show that a caller's tick decides.
  const Case cases[] = {
      {{"Host", true}, "Anna", false, {"Anna", true}},
      {{"Caller", false}, "Bert", true, {"Bert", true}},
      {{"Caller", false}, "Bert", false, {"Bert", false}},
      // Nobody is announced without a name: a blank one keeps the offered name.
      {{"Caller", false}, "   ", false, {"Caller", false}},
  };
  for (const Case& c : cases) {
    DialogScript script;
    // The step is queued before DoModal and runs while the dialog is open; the id it returns is
    // how the dialog closes, and wxID_OK comes back from DoModal as 1.
    script.Then([&](wxDialog* dialog) {
      EXPECT_EQ(dialog->GetTitle(), "Player Dialog");
      EXPECT_EQ(Text(dialog, PlayerDialog::kNameField), c.start.name);
      wxCheckBox* box = Box(dialog, PlayerDialog::kHostSideBox);
      EXPECT_EQ(box->GetValue(), c.start.hostSide);
      EXPECT_EQ(box->IsEnabled(), !c.start.hostSide);
      Type(dialog, PlayerDialog::kNameField, c.typed);
      // A click cannot change a disabled box, so the step leaves a locked one alone, as a user
      // would have to.
      if (c.tick && box->IsEnabled()) box->SetValue(true);
      return wxID_OK;
    });
    PlayerDialog dialog(frame, c.start);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.Result().name, c.result.name) << c.typed;
    EXPECT_EQ(dialog.Result().hostSide, c.result.hostSide) << c.typed;
  }
}

TEST_F(PlayModeDialogTest, AddressAndKeyAreTakenAsTypedWithinTheirLengths) {
  DialogScript script;
  script.Then([](wxDialog* dialog) {
    EXPECT_EQ(dialog->GetTitle(), "IP Address Dialog");
    // The blanks around the address are dropped, while those around a key further down are part of
    // it.
    SetText(dialog, IPAddressDialog::kAddressField, "  192.168.1.20 ");
    return wxID_OK;
  });
  IPAddressDialog address(frame);
  EXPECT_EQ(address.DoModal(), 1);
  EXPECT_EQ(address.Address(), "192.168.1.20");

  // The key's prompt names the side it is asked of; a key keeps its blanks.
  const struct {
    int side;
    std::string prompt;
  } prompts[] = {{0, std::string(SideName(0).c_str()) + " encryption key:"},
                 {1, std::string(SideName(1).c_str()) + " encryption key:"},
                 {-1, "Encryption key:"}};
  // One script serves all dialogs of this test: each step is used up before the next is queued, so
  // the reference to p is still valid when it runs.
  for (const auto& p : prompts) {
    script.Then([&](wxDialog* dialog) {
      EXPECT_EQ(dialog->GetTitle(), "Key Dialog");
      EXPECT_EQ(Text(dialog, KeyDialog::kPromptLabel), p.prompt);
      Type(dialog, KeyDialog::kKeyField, " open sesame ");
      return wxID_OK;
    });
    KeyDialog key(frame, p.side);
    EXPECT_EQ(key.DoModal(), 1);
    EXPECT_EQ(key.Key(), " open sesame ");
  }

  // The key takes no more than a peer accepts.
  script.Then([](wxDialog* dialog) {
    Type(dialog, KeyDialog::kKeyField, std::string(KeyDialog::kMaxKey, 'k'));
    EXPECT_EQ(Text(dialog, KeyDialog::kKeyField).size(), KeyDialog::kMaxKey);
    Type(dialog, KeyDialog::kKeyField, std::string(KeyDialog::kMaxKey + 1, 'x'));
    return wxID_OK;
  });
  KeyDialog longKey(frame, 0);
  longKey.DoModal();
  // Holds whether the field cuts the surplus character or turns the whole text away; only the
  // upper bound is fixed.
  EXPECT_LE(longKey.Key().size(), KeyDialog::kMaxKey);
  EXPECT_TRUE(script.Done());
}

TEST_F(PlayModeDialogTest, TimerMinutesStayWithinADay) {
  // Reading stops at the first character that is not part of the number, so " 7 min" gives 7, and
  // a text with no number gives 0. The bounds are 0 and 1440, which is 24 * 60; a number too large
  // for an int is refused like 1441 instead of wrapping.
  const struct {
    std::string text;
    std::optional<int> minutes;  // nothing: refused
  } cases[] = {
      {"15", 15},   {" 7 min", 7},  {"abc", 0},         {"", 0},
      {"0", 0},     {"1440", 1440}, {"1441", std::nullopt}, {"-1", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TimerDialog::MinutesOf(c.text), c.minutes) << c.text;

  // OK with a number out of range is refused in a box and the dialog stays;
  // a box that ends anyhow still hands back minutes within range.
  DialogScript script;
  script.Then([&](wxDialog* dialog) {
    EXPECT_EQ(Text(dialog, TimerDialog::kMinutesField), "30");
    SetText(dialog, TimerDialog::kMinutesField, "2000");
    static_cast<TimerDialog*>(dialog)->OnOK();
    return wxID_OK;
  });
  TimerDialog timer(frame, 30);
  timer.DoModal();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, TimerDialog::kRangeRefusal);
  // The refused 2000 is cut to the upper bound of 1440.
  EXPECT_EQ(timer.Minutes(), 1440);

  script.Then([](wxDialog* dialog) {
    SetText(dialog, TimerDialog::kMinutesField, "45");
    static_cast<TimerDialog*>(dialog)->OnOK();
    return wxID_OK;
  });
  TimerDialog accepted(frame, 30);
  EXPECT_EQ(accepted.DoModal(), 1);
  EXPECT_EQ(accepted.Minutes(), 45);
  EXPECT_EQ(ui.shown.size(), 1u);
}

std::vector<std::string> Entries(wxChoice* list) {
  std::vector<std::string> entries;
  for (unsigned i = 0; i < list->GetCount(); ++i) entries.push_back(list->GetString(i).utf8_string());
  return entries;
}

TEST_F(PlayModeDialogTest, BidDialogOffersNoBidAndTheFiveLevelsWithTheCurrentBidChosen) {
  const int firstSide = 1;
  std::vector<std::string> offered = {"No Bid"};
  // Level texts depend on which side is first, so the expected list is built for the same side the
  // dialog is given.
  for (int level = 0; level < kLevelCount; ++level) offered.push_back(VictoryLevelText(firstSide, level));
  // Entry 0 is "No Bid", so an entry's index is the bid plus one: bid 3 opens on entry 4, and
  // choosing entry 5 returns 4. A bid of 7 matches no level and opens on "No Bid".
  const struct {
    int bid;
    int preselected;
    int choose;  // entry chosen before OK
    int result;
  } cases[] = {{-1, 0, 4, 3}, {3, 4, 0, -1}, {0, 1, 5, 4}, {7, 0, 2, 1}};
  for (const auto& c : cases) {
    DialogScript script;
    script.Then([&](wxDialog* dialog) {
      EXPECT_EQ(dialog->GetTitle(), "Termination Bid Dialog");
      EXPECT_EQ(Text(dialog, BidDialog::kCurrentField), VictoryLevelText(firstSide, 1));
      auto* list = dynamic_cast<wxChoice*>(dialog->FindWindow(WxIdOf(BidDialog::kBidList)));
      EXPECT_EQ(Entries(list), offered);
      EXPECT_EQ(list->GetSelection(), c.preselected) << c.bid;
      list->SetSelection(c.choose);
      // Help must leave the dialog open with the selection intact, since OK follows and its result
      // is checked.
      Press(dialog, kPlayModeHelpButton);
      return wxID_OK;
    });
    BidDialog dialog(frame, {firstSide, 1, c.bid});
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.Bid(), c.result) << c.bid;
  }
  // Help opened the player's guide each time.
  EXPECT_TRUE(ui.shown.empty());
  // One launch for each of the four cases; the guide's path is the last argument.
  ASSERT_EQ(launcher.launched.size(), 4u);
  for (const std::vector<std::string>& launched : launcher.launched)
    EXPECT_EQ(std::filesystem::path(launched.back()).filename(), "user.pdf");
}

TEST_F(PlayModeDialogTest, ResponseDialogShowsBothLevelsAndAnswersAcceptOrDecline) {
  // Accept and Decline are the OK and Cancel buttons with other labels, so DoModal returns 1 or 2.
  for (int answer : {wxID_OK, wxID_CANCEL}) {
    DialogScript script;
    script.Then([&](wxDialog* dialog) {
      EXPECT_EQ(dialog->GetTitle(), "Bid Response Dialog");
      EXPECT_EQ(Text(dialog, RespondDialog::kCurrentField), "Draw");
      EXPECT_EQ(Text(dialog, RespondDialog::kProposedField), VictoryLevelText(0, 3));
      EXPECT_EQ(Text(dialog, 1), "Accept");
      EXPECT_EQ(Text(dialog, 2), "Decline");
      EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(WxIdOf(RespondDialog::kProposedField)))->IsEditable());
      return answer;
    });
    // The initialiser holds the first side, the current level 2 and the proposed level 3.
    RespondDialog dialog(frame, {0, 2, 3});
    EXPECT_EQ(dialog.DoModal(), answer == wxID_OK ? 1 : 2);
  }
}

}  // namespace
