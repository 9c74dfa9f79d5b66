// The Scripts menu through the frame: the script dialog's lists and
// commands, the script and order dialogs, the overlay it drives, the
// playback player, and the scripts through a save and a reopen.

#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <functional>

#include "AnimDialog.h"
#include "EditorFixture.h"
#include "ModifyDialog.h"
#include "OrderDialog.h"
#include "ScriptDialog.h"
#include "cvb/Dialogs/OrgTree.h"

namespace {

using cvedit::AnimDialog;
using cvedit::ModifyDialog;
using cvedit::OrderDialog;
using cvedit::ScriptDialog;
using Lines = std::vector<std::string>;

void SetField(wxDialog* dialog, int id, const std::string& text) {
  auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(WxIdOf(id)));
  ASSERT_NE(field, nullptr) << "field " << id;
  field->ChangeValue(wxString::FromUTF8(text));
}

std::string FieldText(wxDialog* dialog, int id) {
  auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(WxIdOf(id)));
  return field ? field->GetValue().utf8_string() : "(none)";
}

// Lets `fill` work on the dialog, then presses OK as a person does; a dialog
// that stays open is cancelled and `stayedOpen` says so.
DialogScript::Step ThenOk(std::function<void(wxDialog*)> fill, bool* stayedOpen = nullptr) {
  return [fill, stayedOpen](wxDialog* dialog) {
    dialog->Show();
    fill(dialog);
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    press.SetEventObject(dialog->FindWindow(wxID_OK));
    dialog->ProcessWindowEvent(press);
    const bool open = dialog->IsShown();
    if (stayedOpen) *stayedOpen = open;
    dialog->Hide();
    return open ? wxID_CANCEL : wxID_OK;
  };
}

DialogScript::Step ModifyTo(const std::string& name, const std::string& chance, bool* stayedOpen = nullptr) {
  return ThenOk(
      [name, chance](wxDialog* dialog) {
        SetField(dialog, ModifyDialog::kName, name);
        SetField(dialog, ModifyDialog::kChance, chance);
      },
      stayedOpen);
}

class EditorScriptTest : public EditorFixture {
 protected:
  // The bundled battle: "Hold the keep" (60 %) with three orders at 8, 10
  // and 12 o'clock, "Strike at the ford" (40 %) with one.
  ScriptDialog& OpenScripts(const std::string& file = "Scenarios/MorrowKeep.scn") {
    auto& frame = Start();
    OpenFile(file);
    ui.shown.clear();
    frame.SetDirty(false);
    Command(801);
    return *frame.Scripts();
  }

  // Runs a button of the dialog with the modal dialogs it opens scripted.
  void Press(std::function<void()> button, std::initializer_list<DialogScript::Step> steps = {}) {
    for (const auto& step : steps) dialogs.Then(step);
    button();
    EXPECT_TRUE(dialogs.Done());
  }

  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const ScriptedUi::Shown& box : ui.shown) texts.push_back(box.caption + ": " + box.text);
    ui.shown.clear();
    return texts;
  }

  Lines ScriptNames() const {
    Lines names;
    for (const AIScript& script : window->Game()->aiScripts) names.push_back(script.name.c_str());
    return names;
  }
  std::vector<uint32_t> Chances() const {
    std::vector<uint32_t> chances;
    for (const AIScript& script : window->Game()->aiScripts) chances.push_back(script.weight);
    return chances;
  }
  Item* ItemAt(const char* path) { return Game().orderOfBattle.FindByPath(path); }
  int OrderCount(int script) { return Game().aiScripts[static_cast<std::size_t>(script)].orders.Count(); }
};

TEST_F(EditorScriptTest, TheDialogListsScriptsAndOrdersAndDrivesTheOverlay) {
  ScriptDialog& dialog = OpenScripts();
  EXPECT_TRUE(dialog.IsShown());
  EXPECT_EQ(dialog.ScriptLines(), (Lines{"[060%]   Hold the keep", "[040%]   Strike at the ford"}));
  EXPECT_EQ(dialog.SelectedScript(), 0);
  const Lines orders = dialog.OrderLines();
  ASSERT_EQ(orders.size(), 3u);
  EXPECT_EQ(orders[1], "02. League Army\t10:00 06/18/1634\tA\t(024, 008)     D   Corbeau's Horse  [Corps of Corvenne]");
  const Item* second = ItemAt("4.3");
  EXPECT_EQ(View().shownScript, 0);
  EXPECT_FALSE(window->IsDirty()) << "orders in order are not touched";

  // An order chosen: its marker selected, its organisation highlighted, the
  // cursor on its objective.
  dialog.SelectOrder(1);
  EXPECT_EQ(View().selectedMarker, 2);
  EXPECT_EQ(View().highlightOrganisation, second);
  EXPECT_EQ(View().cursorHex, (HexCoor{24, 8}));
  // Another script: its overlay, no order selected. A unit's order names
  // the unit with its letter and its organisation.
  ScriptOrder unitOrder = Game().aiScripts[1].orders.first->value;
  unitOrder.organisation = ItemAt("4.3.2.4");
  unitOrder.number = 2;
  Game().aiScripts[1].orders.Append(unitOrder);
  dialog.SelectScript(1);
  EXPECT_EQ(View().shownScript, 1);
  EXPECT_EQ(View().selectedMarker, 0);
  EXPECT_EQ(dialog.OrderLines(), (Lines{"01. League Army\t08:30 06/18/1634\tAX\t(026, 015)     B   Dauvet's Cavaliers  [Corbeau's Horse]",
                   "02. League Army\t08:30 06/18/1634\tAX\t(026, 015)     U   Dauvet's Dragoons  [Dauvet's Cavaliers]"}));

  // OK with chances of 100: the overlay goes with the dialog.
  dialog.OnOK();
  EXPECT_EQ(Boxes(), Lines{});
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(View().shownScript, -1);
}

TEST_F(EditorScriptTest, OkRefusesChancesThatDoNotTotal100) {
  ScriptDialog& dialog = OpenScripts();
  // The proposal accepted unchanged: script #3 at 100 / 3.
  Press([&] { dialog.AddScript(); }, {ThenOk([](wxDialog* modify) {
          EXPECT_EQ(FieldText(modify, ModifyDialog::kName), "AI Script #3");
          EXPECT_EQ(FieldText(modify, ModifyDialog::kChance), "33");
        })});
  EXPECT_EQ(dialog.ScriptLines().back(), "[033%]   AI Script #3");
  EXPECT_EQ(dialog.SelectedScript(), 2);
  EXPECT_EQ(View().shownScript, 2);
  EXPECT_TRUE(window->IsDirty());
  dialog.OnOK();
  EXPECT_EQ(Boxes(), Lines{"Script Trigger Chances: Sum of all script trigger chances must be 100!"});
  EXPECT_TRUE(dialog.IsShown());
  // A chance the reader or the draw could not take is refused in the
  // Modify dialog, which stays open; the script keeps its values.
  for (const char* chance : {"-33", "abc", "101"}) {
    bool stayedOpen = false;
    Press([&] { dialog.ModifyScript(); }, {ModifyTo("Feint", chance, &stayedOpen)});
    EXPECT_TRUE(stayedOpen) << chance;
    EXPECT_EQ(Boxes().size(), 1u) << chance;
  }
  // A blank name changes nothing.
  Press([&] { dialog.ModifyScript(); }, {ModifyTo("   ", "0")});
  EXPECT_EQ(Chances(), (std::vector<uint32_t>{60, 40, 33}));
  Press([&] { dialog.ModifyScript(); }, {ModifyTo("Feint", "0")});
  EXPECT_EQ(dialog.ScriptLines().back(), "[000%]   Feint");
  EXPECT_EQ(dialog.SelectedScript(), 2);
  dialog.OnOK();
  EXPECT_EQ(Boxes(), Lines{});
  EXPECT_FALSE(dialog.IsShown());
}

TEST_F(EditorScriptTest, AddCopyAndDeleteScripts) {
  ScriptDialog& dialog = OpenScripts();
  // Cancel in the Modify dialog keeps the proposal: the script is added.
  Press([&] { dialog.AddScript(); }, {Cancel()});
  EXPECT_EQ(ScriptNames().back(), "AI Script #3");
  // A blank name keeps the proposed one (the reader would give it anyway).
  Press([&] { dialog.AddScript(); }, {ModifyTo("  ", "0")});
  EXPECT_EQ(ScriptNames().back(), "AI Script #4");
  ui.answers = {IDOK};
  Press([&] { dialog.DeleteScript(); });
  Boxes();
  // A script without orders is not copied.
  Press([&] { dialog.CopyScript(); });
  EXPECT_EQ(Boxes(), Lines{"Script Copy: Selected script is empty."});
  EXPECT_EQ(Game().AIScriptCount(), 3);
  // Three scripts: the copy is the fourth, at 25 %, with the orders.
  dialog.SelectScript(0);
  Press([&] { dialog.CopyScript(); });
  EXPECT_EQ(ScriptNames().back(), "Hold the keep (Copy)");
  EXPECT_EQ(Chances().back(), 25u);
  EXPECT_EQ(OrderCount(3), 3);
  EXPECT_EQ(dialog.SelectedScript(), 3);
  EXPECT_EQ(dialog.OrderLines().size(), 3u);

  // Delete asks; Cancel keeps the script.
  dialog.SelectScript(1);
  ui.answers = {IDCANCEL};
  Press([&] { dialog.DeleteScript(); });
  EXPECT_EQ(Boxes(), Lines{"Script Deletion: OK to delete selected script?"});
  EXPECT_EQ(Game().AIScriptCount(), 4);
  // OK: the later ones move down, the same row stays selected.
  Press([&] { dialog.DeleteScript(); });
  EXPECT_EQ(ScriptNames(), (Lines{"Hold the keep", "AI Script #3", "Hold the keep (Copy)"}));
  EXPECT_EQ(dialog.SelectedScript(), 1);
  // The last one deleted: the row above.
  dialog.SelectScript(2);
  Press([&] { dialog.DeleteScript(); });
  EXPECT_EQ(dialog.SelectedScript(), 1);
  dialog.SelectScript(1);
  Press([&] { dialog.DeleteScript(); });
  Boxes();
  // The only script left: its orders go, without a question; it stays.
  ASSERT_EQ(Game().AIScriptCount(), 1);
  dialog.SelectScript(-1);
  Press([&] { dialog.DeleteScript(); });
  EXPECT_EQ(Boxes(), Lines{});
  EXPECT_EQ(ScriptNames(), Lines{"Hold the keep"});
  EXPECT_EQ(OrderCount(0), 0);
  EXPECT_TRUE(dialog.OrderLines().empty());
}

TEST_F(EditorScriptTest, AddAndCopyStopAtTheReadersLimit) {
  ScriptDialog& dialog = OpenScripts();
  Game().SetScriptCount(kMaxAIScripts);
  dialog.Open();
  Press([&] { dialog.AddScript(); });
  dialog.SelectScript(0);
  Press([&] { dialog.CopyScript(); });
  EXPECT_EQ(Boxes(), (Lines{"Script Add: A scenario holds no more than 100 scripts.",
                            "Script Copy: A scenario holds no more than 100 scripts."}));
  EXPECT_EQ(Game().AIScriptCount(), kMaxAIScripts);
}

TEST_F(EditorScriptTest, OrdersReadOutOfOrderAreSortedAndMarkTheScenarioModified) {
  // The 12 o'clock order of the first script moved to its top.
  std::string text = ReadAll(PathOf("Scenarios/MorrowKeep.scn"));
  const std::string late = "4.2.3 1634 6 18 12 0 18 16 0\n";
  const std::size_t at = text.find(late);
  ASSERT_NE(at, std::string::npos);
  text.erase(at, late.size());
  text.insert(text.find("4.2 1634 6 18 8 0"), late);
  WriteAll(PathOf("Scenarios/Shuffled.scn"), text);
  ScriptDialog& dialog = OpenScripts("Scenarios/Shuffled.scn");
  const Lines orders = dialog.OrderLines();
  ASSERT_EQ(orders.size(), 3u);
  EXPECT_NE(orders[0].find("08:00"), std::string::npos);
  EXPECT_NE(orders[2].find("12:00"), std::string::npos);
  EXPECT_EQ(orders[2].substr(0, 4), "03. ");
  EXPECT_TRUE(window->IsDirty());
}

TEST_F(EditorScriptTest, UpAndDownOnlyWithinOneDateTime) {
  ScriptDialog& dialog = OpenScripts();
  // A second 10 o'clock order: the new one follows the old.
  const Item* newcomer = ItemAt("4.2.3");
  Press([&] { dialog.SelectOrder(1); dialog.AddOrder(); }, {ThenOk([&](wxDialog* d) {
          auto* order = dynamic_cast<OrderDialog*>(d);
          ASSERT_NE(order, nullptr);
          order->Tree()->SelectItem(order->Tree()->FindItem(newcomer));
        })});
  const auto hours = [&] {
    std::vector<std::pair<int, const Item*>> result;
    for (auto* node = Game().aiScripts[0].orders.first; node; node = node->next) {
      result.emplace_back(node->value.date.hour, node->value.organisation);
    }
    return result;
  };
  const Item* second = ItemAt("4.3");
  ASSERT_EQ(hours()[1], (std::pair<int, const Item*>{10, second}));
  ASSERT_EQ(hours()[2], (std::pair<int, const Item*>{10, newcomer}));
  EXPECT_EQ(dialog.SelectedOrder(), 2);
  window->SetDirty(false);
  struct Move {
    int row;
    bool up;
    int selectedAfter;
    bool moved;
  };
  // Rows: 0 at 8:00, 1 and 2 at 10:00, 3 at 12:00.
  for (const Move& move : {Move{2, false, 2, false}, Move{1, true, 1, false}, Move{2, true, 1, true},
                           Move{1, true, 1, false}, Move{0, true, 0, false}, Move{1, false, 2, true},
                           Move{3, false, 3, false}}) {
    const auto before = hours();
    dialog.SelectOrder(move.row);
    if (move.up) dialog.MoveOrderUp(); else dialog.MoveOrderDown();
    EXPECT_EQ(dialog.SelectedOrder(), move.selectedAfter) << move.row << (move.up ? " up" : " down");
    EXPECT_EQ(hours() != before, move.moved) << move.row << (move.up ? " up" : " down");
  }
  EXPECT_TRUE(window->IsDirty());
  // The list numbers follow the rows.
  EXPECT_EQ(dialog.OrderLines()[2].substr(0, 4), "03. ");
  EXPECT_EQ(Game().aiScripts[0].orders.Get(3)->value.number, 3);
}

TEST_F(EditorScriptTest, TheOrderDialogProposesChecksAndStoresAnOrder) {
  ScriptDialog& dialog = OpenScripts();
  window->JumpToHex(5, 7, false);
  dialog.SelectOrder(-1);
  // No order selected: no item, the scenario's date, the hot spot, No Order.
  // OK without an item adds nothing.
  Press([&] { dialog.AddOrder(); }, {ThenOk([](wxDialog* d) {
          auto* order = dynamic_cast<OrderDialog*>(d);
          EXPECT_EQ(order->Tree()->GetSelectedItem(), nullptr);
          EXPECT_EQ(FieldText(d, OrderDialog::kYear), "1634");
          EXPECT_EQ(FieldText(d, OrderDialog::kObjective), "5 7");
          EXPECT_EQ(dynamic_cast<wxChoice*>(d->FindWindow(WxIdOf(OrderDialog::kType)))->GetStringSelection(),
                    "No Order");
        })});
  EXPECT_EQ(OrderCount(0), 3);
  EXPECT_FALSE(window->IsDirty());

  // Refused fields keep the dialog open: an objective off the map or
  // without numbers, a year without a number.
  Item* brigade = ItemAt("4.2.3");
  for (const auto& [objective, year] : std::vector<std::pair<std::string, std::string>>{
           {"999 3", "1634"}, {"-1 -1", "1634"}, {"five", "1634"}, {"5 7", "later"}}) {
    bool stayedOpen = false;
    Press([&] { dialog.AddOrder(); }, {ThenOk(
                                          [&](wxDialog* d) {
                                            auto* order = dynamic_cast<OrderDialog*>(d);
                                            order->Tree()->SelectItem(order->Tree()->FindItem(brigade));
                                            SetField(d, OrderDialog::kObjective, objective);
                                            SetField(d, OrderDialog::kYear, year);
                                          },
                                          &stayedOpen)});
    EXPECT_TRUE(stayedOpen) << objective << " " << year;
    EXPECT_EQ(Boxes().size(), 1u);
  }
  EXPECT_EQ(OrderCount(0), 3);

  // Choosing the brigade shows it on the map; OK stores the order by date.
  Press([&] { dialog.AddOrder(); }, {ThenOk([&](wxDialog* d) {
          auto* order = dynamic_cast<OrderDialog*>(d);
          order->Tree()->SelectItem(order->Tree()->FindItem(brigade));
          EXPECT_EQ(View().highlightOrganisation, brigade);
          SetField(d, OrderDialog::kObjective, "6 9");
          dynamic_cast<wxChoice*>(d->FindWindow(WxIdOf(OrderDialog::kHour)))->SetSelection(9);
          dynamic_cast<wxChoice*>(d->FindWindow(WxIdOf(OrderDialog::kType)))->SetSelection(4);
        })});
  ASSERT_EQ(OrderCount(0), 4);
  const ScriptOrder& added = Game().aiScripts[0].orders.Get(2)->value;
  EXPECT_EQ(added.organisation, brigade);
  EXPECT_EQ(added.date, Date(1634, 6, 18, 9, 0));
  EXPECT_EQ(added.hex, (HexCoor{6, 9}));
  EXPECT_EQ(added.orderType, 4);
  EXPECT_EQ(dialog.SelectedOrder(), 1);
  EXPECT_EQ(View().selectedMarker, 2);
  EXPECT_TRUE(window->IsDirty());

  // Modify: the edited order moves to 13:00, the row stays selected.
  Press([&] { dialog.ModifyOrder(); }, {ThenOk([&](wxDialog* d) {
          EXPECT_EQ(FieldText(d, OrderDialog::kObjective), "6 9") << "the cursor went to the objective";
          dynamic_cast<wxChoice*>(d->FindWindow(WxIdOf(OrderDialog::kHour)))->SetSelection(13);
        })});
  EXPECT_EQ(Game().aiScripts[0].orders.Get(4)->value.organisation, brigade);
  EXPECT_EQ(Game().aiScripts[0].orders.Get(4)->value.date.hour, 13);
  EXPECT_EQ(dialog.SelectedOrder(), 1);

  // Delete asks; OK removes the selected order.
  dialog.SelectOrder(3);
  Press([&] { dialog.DeleteOrder(); });
  EXPECT_EQ(Boxes(), Lines{"Order Deletion: OK to delete selected order?"});
  EXPECT_EQ(OrderCount(0), 3);
  EXPECT_EQ(dialog.SelectedOrder(), 2);
}

TEST_F(EditorScriptTest, ThePlayerStepsThroughTheOrdersDatesAndClosesCleanly) {
  ScriptDialog& dialog = OpenScripts();
  const auto at = [](int hour) { return Date(1634, 6, 18, hour, 0); };
  struct Press {
    int button;
    Date expected;
  };
  const std::vector<Press> presses = {
      {AnimDialog::kForward, at(10)}, {AnimDialog::kForward, at(12)}, {AnimDialog::kForward, at(12)},
      {AnimDialog::kReverse, at(10)}, {AnimDialog::kToStart, at(8)},  {AnimDialog::kReverse, at(8)},
      {AnimDialog::kToEnd, at(12)},
  };
  bool ownerHidden = false;
  dialogs.Then([&](wxDialog* d) {
    d->Show();
    auto* player = dynamic_cast<AnimDialog*>(d);
    EXPECT_NE(player, nullptr);
    if (!player) return wxID_CANCEL;
    ownerHidden = !dialog.IsShown();
    EXPECT_EQ(View().overlayDate, at(8)) << "opens at the start";
    EXPECT_EQ(player->TimeText(), at(8).LongText());
    for (const Press& press : presses) {
      player->Press(press.button);
      EXPECT_EQ(View().overlayDate, press.expected) << press.button;
    }
    // Fast Reverse steps at once and runs until the first date, then stops
    // with the focus on Stop.
    player->Press(AnimDialog::kFastReverse);
    EXPECT_EQ(View().overlayDate, at(10));
    EXPECT_TRUE(player->IsPlaying());
    player->Step();
    EXPECT_EQ(View().overlayDate, at(8));
    player->Step();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(d->FindFocus(), d->FindWindow(WxIdOf(AnimDialog::kStop)));
    EXPECT_EQ(View().overlayDate, at(8));
    player->Press(AnimDialog::kFastForward);
    player->Press(AnimDialog::kStop);
    EXPECT_FALSE(player->IsPlaying());
    return wxID_CANCEL;
  });
  dialog.Animate();
  EXPECT_TRUE(dialogs.Done());
  EXPECT_TRUE(ownerHidden);
  // Closed: every marker again, the script dialog back.
  EXPECT_EQ(View().overlayDate, Date::MakeDefault());
  EXPECT_TRUE(dialog.IsShown());
}

TEST_F(EditorScriptTest, APlayerOnOneDateNeverSteps) {
  ScriptDialog& dialog = OpenScripts();
  dialog.SelectScript(1);  // one order, at 8:30
  dialogs.Then([&](wxDialog* d) {
    d->Show();
    auto* player = dynamic_cast<AnimDialog*>(d);
    const Date only(1634, 6, 18, 8, 30);
    EXPECT_EQ(View().overlayDate, only);
    for (int button : {AnimDialog::kForward, AnimDialog::kReverse, AnimDialog::kToEnd}) {
      player->Press(button);
      EXPECT_EQ(View().overlayDate, only) << button;
    }
    player->Press(AnimDialog::kFastForward);
    player->Step();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(d->FindFocus(), d->FindWindow(WxIdOf(AnimDialog::kStop)));
    return wxID_CANCEL;
  });
  dialog.Animate();
  EXPECT_EQ(View().overlayDate, Date::MakeDefault());
}

TEST_F(EditorScriptTest, ScriptsSurviveASaveAndAReopen) {
  ScriptDialog& dialog = OpenScripts();
  Press([&] { dialog.ModifyScript(); }, {ModifyTo("Hold the keep at all costs", "50")});
  Press([&] { dialog.AddScript(); }, {ModifyTo("Sally", "10")});
  Item* brigade = ItemAt("4.2.3");
  window->JumpToHex(7, 8, false);
  Press([&] { dialog.AddOrder(); }, {ThenOk([&](wxDialog* d) {
          auto* order = dynamic_cast<OrderDialog*>(d);
          order->Tree()->SelectItem(order->Tree()->FindItem(brigade));
          dynamic_cast<wxChoice*>(d->FindWindow(WxIdOf(OrderDialog::kType)))->SetSelection(3);
        })});
  dialog.OnOK();
  ASSERT_FALSE(dialog.IsShown());
  const Lines before = {"[050%]   Hold the keep at all costs", "[040%]   Strike at the ford", "[010%]   Sally"};
  SaveAs("Scenarios/Saved.scn");
  OpenFile("Scenarios/Saved.scn");
  Boxes();
  Command(801);
  EXPECT_EQ(dialog.ScriptLines(), before);
  dialog.SelectScript(2);
  ASSERT_EQ(dialog.OrderLines().size(), 1u);
  EXPECT_NE(dialog.OrderLines()[0].find("\tA\t(007, 008)"), std::string::npos) << dialog.OrderLines()[0];
  EXPECT_EQ(Game().aiScripts[2].orders.first->value.organisation, ItemAt("4.2.3"));
}

}  // namespace
