// The View commands that show something on the map: find, the Organisation
// Dialog's pick, and the jump map.
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <string>

#include "../LayerFrameFixture.h"
#include "DialogScript.h"
#include "cvb/Dialogs/JumpDialog.h"
#include "cvb/Dialogs/OrgDialog.h"
#include "cvb/DisplayMenu/FindDialog.h"
#include "view/UnitHighlight.h"

namespace {

class FindAndShowTest : public LayerFrameTest {
 protected:
  // Gives the first match in the order the search found them, or null when no name matches.
  Item* FindItem(const char* name) {
    List<Item*> found;
    Game().orderOfBattle.FindItemsByName(name, found);
    return found.first ? found.first->value : nullptr;
  }
  // `position` gets the place in the hex's stack, counted from 1. The hex means something only
  // when it is above 0, so callers check it first.
  HexCoor HexOf(const Item* item, int* position = nullptr) {
    HexCoor hex;
    const int at = Game().FindItemHex(item, hex, false);
    if (position) *position = at;
    return hex;
  }
  // Types the text, searches, picks a line, then closes with OK.
  DialogScript::Step SearchAndPick(const std::string& text, int line) {
    // Text and line are captured by value: the step runs later, inside the modal command, when
    // this call has long returned.
    return [text, line](wxDialog* dialog) {
      auto* find = dynamic_cast<FindDialog*>(dialog);
      EXPECT_NE(find, nullptr);
      if (!find) return wxID_CANCEL;
      find->Edit()->ChangeValue(wxString::FromUTF8(text));
      find->Search();
      if (line > 0 && static_cast<int>(find->List()->GetCount()) > line) {
        find->List()->SetSelection(line);
        // SetSelection sends no event in wxWidgets, so the one a real click would cause is sent by
        // hand.
        wxCommandEvent pick(wxEVT_LISTBOX, find->List()->GetId());
        pick.SetInt(line);
        find->List()->ProcessWindowEvent(pick);
      }
      return wxID_OK;
    };
  }
  // The script has to stand before the command runs, because the command returns only once its
  // modal dialog is answered. Done then shows that the dialog really came.
  void RunFind(DialogScript::Step step) {
    DialogScript script;
    script.Then(std::move(step));
    frame->RunViewCommand(721);
    EXPECT_TRUE(script.Done());
  }
};

TEST_F(FindAndShowTest, FindTakesTheFirstMatchOfTheTextWhicheverLineWasPicked) {
  List<Item*> matches;
  Game().orderOfBattle.FindItemsByName("musket", matches);
  ASSERT_GE(matches.Count(), 2);
  const Item* first = matches.first->value;
  int position = 0;
  const HexCoor hex = HexOf(first, &position);
  // The expected panel row below is position - 1, so a unit off the map must stop the test here.
  ASSERT_GT(position, 0);
  // A highlight is switched on beforehand, so that kNoHighlight at the end shows that the find
  // ended it.
  View().ToggleHighlight(3);

  // The picked line's name replaces the text, so the pick itself is found.
  std::string picked;
  RunFind([&](wxDialog* dialog) {
    auto* find = dynamic_cast<FindDialog*>(dialog);
    find->Edit()->ChangeValue("musket");
    find->Search();
    EXPECT_EQ(find->List()->GetCount(), static_cast<unsigned>(matches.Count()));
    EXPECT_EQ(find->Edit()->GetValue().utf8_string(), first->name.c_str());
    find->List()->SetSelection(1);
    // No index is set on this event, so its number is 0. The second match's name can come only
    // from the list's own selection.
    wxCommandEvent pick(wxEVT_LISTBOX, find->List()->GetId());
    find->List()->ProcessWindowEvent(pick);
    picked = find->Edit()->GetValue().utf8_string();
    // A text matching several items takes the first of them.
    find->Edit()->ChangeValue("MUSKET");
    return wxID_OK;
  });
  EXPECT_EQ(picked, matches.first->next->value->name.c_str());
  EXPECT_EQ(View().highlightMode, kNoHighlight);
  // The text was typed in capitals while the matches came from "musket": the search ignores case.
  EXPECT_EQ(View().cursorHex, hex);
  // Panel rows count from 0 and stack positions from 1: position 3 is row 2.
  EXPECT_EQ(PanelRows(), std::vector<int>{position - 1});
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FindAndShowTest, FindRefusalsAndAnOrganisationLightsUp) {
  struct Case {
    const char* text;
    const char* message;  // null: no box
    const char* caption;
  };
  // An organisation lights up; the rest are the refusals.
  Item* leader = FindItem("Colonel Mathis Orr");
  ASSERT_NE(leader, nullptr);
  int position = 0;
  const HexCoor leaderHex = HexOf(leader, &position);
  ASSERT_GT(position, 0);
  // Off the map: the leader leaves his hex.
  auto& stack = Game().UnitsAt(leaderHex.column, leaderHex.row);
  for (auto* node = stack.first; node; node = node->next)
    if (node->value.item == leader) {
      // The loop must end here, since its step would read the node just removed.
      stack.Remove(node);
      break;
    }
  const Case cases[] = {
      {"Tull's Foot", nullptr, nullptr},
      {"no such name", "Unable to find string in order-of-battle", "Find Error"},
      {"Colonel Mathis Orr", "Unable to find selected unit on map", "Find Error"},
  };
  // The rows share one view, so the boxes are emptied before each find and a message counts for
  // its own row only.
  for (const Case& c : cases) {
    ui.shown.clear();
    RunFind(SearchAndPick(c.text, 0));
    if (!c.message) {
      EXPECT_TRUE(ui.shown.empty()) << c.text;
      EXPECT_EQ(View().highlightOrganisation, FindItem(c.text));
      continue;
    }
    // Stops the test before ui.shown[0] is read from an empty list.
    ASSERT_EQ(ui.shown.size(), 1u) << c.text;
    EXPECT_EQ(ui.shown[0].text, c.message);
    EXPECT_EQ(ui.shown[0].caption, c.caption);
  }
  // An enemy under fog of war is not shown.
  Item* enemy = FindItem("Corps of Corvenne");
  ASSERT_NE(enemy, nullptr);
  // The flag is set for the enemy's own side: it hides that side's units from the other.
  Game().SetFogOfWar(NationSide(enemy->nation), true);
  ui.shown.clear();
  RunFind(SearchAndPick("Corps of Corvenne", 0));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Cannot find enemy units under FOW");
  EXPECT_EQ(ui.shown[0].caption, "Find FOW");
  // The highlight that "Tull's Foot" switched on must not outlast the refusals.
  EXPECT_EQ(View().highlightOrganisation, nullptr);

  // Cancel ends the command.
  ui.shown.clear();
  DialogScript script;
  script.Then(Cancel());
  frame->RunViewCommand(721);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FindAndShowTest, OrganisationDialogShowsTheCommanderOrTheMiddleOfItsUnits) {
  frame->RunViewCommand(720);
  OrgDialog* dialog = frame->Organisations();
  ASSERT_NE(dialog, nullptr);
  // The command has returned and the dialog is still up, so it is not modal and needs no
  // DialogScript.
  EXPECT_TRUE(dialog->IsShown());
  OrgTree& tree = dialog->Tree();
  // With false only the root's direct children are counted, not the organisations below them.
  EXPECT_EQ(tree.GetChildrenCount(tree.GetRootItem(), false), 2u);  // the nations with organisations

  Item* brigade = FindItem("Tull's Foot");
  ASSERT_NE(brigade, nullptr);
  int position = 0;
  const HexCoor commanderHex = HexOf(brigade->CommandingLeader(), &position);
  tree.SelectItem(tree.FindItem(brigade));
  PumpFor(20);
  EXPECT_EQ(View().cursorHex, commanderHex);
  EXPECT_EQ(PanelRows(), std::vector<int>{position - 1});
  EXPECT_EQ(View().highlightOrganisation, brigade);

  // Without its commander on the map: the middle of the box around its units.
  auto& stack = Game().UnitsAt(commanderHex.column, commanderHex.row);
  for (auto* node = stack.first; node; node = node->next)
    if (node->value.item == brigade->CommandingLeader()) {
      stack.Remove(node);
      break;
    }
  HexBox box;
  // The cast is unchecked and relies on the brigade being an organisation with children. Children
  // off the map report no position and stay out of the box, as their hex would stretch it wrongly.
  for (auto* child = static_cast<CompoundItem*>(brigade)->children.first; child; child = child->next) {
    int at = 0;
    const HexCoor hex = HexOf(child->value, &at);
    if (at > 0) box.Include(hex.column, hex.row);
  }
  ASSERT_FALSE(box.IsEmpty());
  // Selecting the item that is already selected changes nothing and sends no event, so the root is
  // selected in between.
  tree.SelectItem(tree.GetRootItem());
  tree.SelectItem(tree.FindItem(brigade));
  PumpFor(20);
  // The halves are rounded down by integer division: columns 3 to 6 give column 4.
  EXPECT_EQ(View().cursorHex, HexCoor((box.minColumn + box.maxColumn) / 2, (box.minRow + box.maxRow) / 2));
  EXPECT_EQ(View().highlightOrganisation, brigade);

  // Closing ends the highlight.
  wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
  dialog->ProcessWindowEvent(cancel);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(View().highlightMode, kNoHighlight);
}

TEST_F(FindAndShowTest, JumpMovesTheViewOnAClickAndEscapeLeavesItWhereItWas) {
  // Away from the corner, so that a view thrown back to 0, 0 would be noticed.
  View().ScrollTo(3, 4);
  const HexCoor cursor = View().cursorHex;
  DialogScript script;
  script.Then(Cancel());
  frame->RunViewCommand(722);
  EXPECT_EQ(View().ColumnPosition(), 3);
  EXPECT_EQ(View().RowPosition(), 4);
  EXPECT_EQ(View().cursorHex, cursor);

  // The first step was used up by the Cancel above, so this one answers the next jump dialog.
  script.Then([](wxDialog* dialog) {
    auto* jump = dynamic_cast<JumpDialog*>(dialog);
    EXPECT_NE(jump, nullptr);
    if (!jump) return wxID_CANCEL;
    const wxSize client = jump->GetClientSize();
    // The last pixel inside the client area, at width - 1 and height - 1, has to give the last
    // column and row and not one beyond them.
    jump->ClickAt(client.x - 1, client.y - 1);
    return wxID_OK;
  });
  frame->RunViewCommand(722);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(View().cursorHex, HexCoor(Game().columns - 1, Game().rows - 1));
}

}  // namespace
