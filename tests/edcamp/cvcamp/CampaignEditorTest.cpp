/*
 * Drives the campaign editor's window as a user would: select a tree item, run a menu command,
 * answer the dialogs it opens, then compare tree labels, message boxes, the campaign data and
 * saved files. Dialog answers are queued before the command runs, and message box answers and
 * records go through the scripted ui. Commands act on the selected item, so the selection is part
 * of the input of each step. Positions in the tree shift as items are added, deleted or moved,
 * which makes the order of the steps in a test matter.
 */
#include <wx/filename.h>
#include <wx/menu.h>

#include "CampaignCommands.h"
#include "CampaignDialogs.h"
#include "EditorFixture.h"
#include "SituationList.h"

namespace {

// Builds a dialog step that picks a situation by its zero-based place in the campaign's order.
// With any other dialog, or one without a list, it records a failure or cancels, so the modal
// dialog still closes and the test goes on.
DialogScript::Step PickSituation(int index) {
  return [index](wxDialog* dialog) {
    auto* branch = dynamic_cast<BranchDialog*>(dialog);
    EXPECT_NE(branch, nullptr);
    if (!branch || !branch->List()) return wxID_CANCEL;
    branch->List()->SetSelection(index);
    return wxID_OK;
  };
}

// Paths are child positions from the root, and an empty path is the root itself. Under a branch,
// child 0 holds Side A's choices, 1 Side B's and 2 the outcomes, by row and then column, with the
// results below each cell. So {0, 2, 1, 0, 4} is the fifth result of the cell in row B2, column
// A1, of the first situation.
class CampaignEditor : public EditorFixture {
 protected:
  // Runs a command on the item at the path, the dialogs answered by the steps.
  void Command(std::initializer_list<int> path, int command, std::initializer_list<DialogScript::Step> steps = {}) {
    // Selection comes first because the command works on the selected item, and the steps are
    // queued before it runs because its dialogs open and close inside the call.
    Select(path);
    for (const DialogScript::Step& step : steps) dialogs.Then(step);
    window->RunCommand(command);
    // A step left over here would answer a dialog of some later command, so it is reported at the
    // command that failed to use it.
    EXPECT_TRUE(dialogs.Done()) << "command " << command << " did not open every dialog";
  }

  void EditOutcome(int row, int column, const std::string& scenario, int payoff) {
    Command({0, 2, row, column}, kIdDataEdit,
            {FillFields({{101, scenario}, {102, "Side A hears of it"}, {103, "Side B\nhears too"},
                         {104, std::to_string(payoff)}})});
  }

  // A two-branch campaign built through the dialogs, as a designer would.
  void BuildCampaign() {
    // An add on the root puts the new situation first; an add on a situation puts it right after.
    // The list thus grows to SPRING, WIN, LOSS, and the second branch then goes in at position 1,
    // giving SPRING, SUMMER, WIN, LOSS.
    Command({}, kIdDataAdd, {PressButton(NewSituationDialog::kIdBranch)});
    Command({0}, kIdDataEdit,
            {FillFields({{101, "SPRING"}, {102, "Spring Campaign"}, {103, "Campaign/spring.bmp"},
                         {104, "Both armies leave\ntheir winter quarters."}})});
    Command({0}, kIdDataAdd, {PressButton(NewSituationDialog::kIdTerminal)});
    Command({1}, kIdDataEdit, {FillFields({{101, "WIN"}, {102, "Side A Holds"}})});
    Command({1}, kIdDataAdd, {PressButton(NewSituationDialog::kIdTerminal)});
    Command({2}, kIdDataEdit, {FillFields({{101, "LOSS"}, {102, "Side B Takes All"}})});
    // A second branch between the first and the terminals.
    Command({0}, kIdDataAdd, {PressButton(NewSituationDialog::kIdBranch)});
    Command({1}, kIdDataEdit, {FillFields({{101, "SUMMER"}, {102, "Summer Stalemate"}})});
    // Choices on both sides: after Side A's first, at the front of Side B's.
    Command({0, 0, 0}, kIdDataAdd);
    // Adding on a choice inserts after it, so the new one is at position 1. Adding on the side's
    // own item, as below, inserts at the front, so that one is at position 0.
    Command({0, 0, 1}, kIdDataEdit, {FillFields({{101, "Flank march"}, {103, "Around the hills."}})});
    Command({0, 1}, kIdDataAdd);
    Command({0, 1, 0}, kIdDataEdit, {FillFields({{101, "Storm the keep"}})});
    // These payoffs have no pure solution: both sides mix evenly, which gives the 50% labels the
    // tests look for.
    const int payoffs[2][2] = {{-50, 10}, {10, -50}};
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 2; ++column) EditOutcome(row, column, "Keep.scn", payoffs[row][column]);
    // Results: major defeats lose, major victories win, the rest to summer.
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 2; ++column) {
        // The picks follow the final order: 3 is LOSS, 1 SUMMER, 2 WIN. Result 0 is Side A's worst
        // and result 4 its major victory.
        Command({0, 2, row, column, 0}, kIdDataEdit, {PickSituation(3)});
        Command({0, 2, row, column, 1}, kIdDataEdit, {PickSituation(1)});
        Command({0, 2, row, column, 2}, kIdDataEdit, {PickSituation(1)});
        Command({0, 2, row, column, 3}, kIdDataEdit, {PickSituation(1)});
        Command({0, 2, row, column, 4}, kIdDataEdit, {PickSituation(2)});
      }
    }
    // Only the two extreme results of SUMMER's single cell are changed; the three between keep
    // leading back to SUMMER, as in a new branch.
    Command({1, 2, 0, 0, 0}, kIdDataEdit, {PickSituation(3)});
    Command({1, 2, 0, 0, 4}, kIdDataEdit, {PickSituation(2)});
    Command({}, kIdDataEdit, {FillFields({{101, "Morrow Valley"}, {102, "Campaign/valley.bmp"}, {103, "Two armies."}})});
  }

  void SaveAs(const std::string& path) {
    dialogs.Then(ChooseFile(path));
    window->OnFileSaveAs();
    EXPECT_TRUE(dialogs.Done());
  }
};

TEST_F(CampaignEditor, BuildsSavesAndReopensACampaignThroughTheDialogs) {
  // The scenario's second line is the title that outcome labels show after the payoff, as in "A1
  // Keep.scn [10] The Keep".
  WriteAll(PathOf("Scenarios/Keep.scn"), "16\nThe Keep\n");
  Open();
  BuildCampaign();
  EXPECT_TRUE(window->IsDirty());
  EXPECT_EQ(TextAt({0}), "Spring Campaign (SPRING)");
  EXPECT_EQ(TextAt({0, 0, 1}), "A2 (50%) Flank march");
  EXPECT_EQ(TextAt({0, 1, 0}), "B1 (50%) Storm the keep");
  EXPECT_EQ(TextAt({0, 2, 1}), "B2");
  EXPECT_EQ(TextAt({0, 2, 1, 0}), "A1 Keep.scn [10] The Keep");
  EXPECT_EQ(TextAt({0, 2, 1, 0, 4}), "(Side A Maj Vic) Side A Holds (WIN)");

  // Goto on a result selects the situation it leads to. The label then lacks the "(Side A Maj
  // Vic)" prefix, which tells the situation's own item from the result's.
  Command({0, 2, 1, 0, 4}, kIdDataGoto);
  EXPECT_EQ(window->Tree().GetItemText(window->Tree().GetSelection()), "Side A Holds (WIN)");

  std::string first = PathOf("Scenarios/valley.cpd");
  SaveAs(first);
  EXPECT_FALSE(window->IsDirty());
  EXPECT_EQ(window->GetTitle().utf8_string(), "Corvane Campaign Editor - " + first);
  std::string saved = ReadAll(first);
  EXPECT_NE(saved.find("CampaignData: Morrow Valley\n"), std::string::npos);
  // The line break typed in the dialog comes out as a blank in the file.
  EXPECT_NE(saved.find("    Both armies leave their winter quarters.\n"), std::string::npos);
  EXPECT_NE(saved.find("Keep.scn/ -50 LOSS SUMMER SUMMER SUMMER WIN\n"), std::string::npos);
  // The outline is taken before the file is reopened, so the comparison shows whether loading
  // rebuilds the same tree. Saving the loaded campaign must then give the same text as the first
  // save, which also covers data the tree does not show.
  std::vector<std::string> shown = Outline();

  dialogs.Then(ChooseFile(first));
  window->OnFileOpen();
  EXPECT_EQ(Outline(), shown);
  std::string second = PathOf("Scenarios/again.cpd");
  SaveAs(second);
  EXPECT_EQ(ReadAll(second), saved);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
}

TEST_F(CampaignEditor, PayoffEditResolvesThatBranchOnly) {
  Open();
  Command({}, kIdDataAdd, {PressButton(NewSituationDialog::kIdBranch)});
  Command({0, 0, 0}, kIdDataAdd);
  Command({0, 1, 0}, kIdDataAdd);
  EXPECT_EQ(TextAt({0, 0, 0}), "A1 (100%) Default choice");  // all zero: ties go to the first
  const int payoffs[2][2] = {{-50, 10}, {10, -50}};
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column) EditOutcome(row, column, "scenario.scn", payoffs[row][column]);
  EXPECT_EQ(TextAt({0, 0, 0}), "A1 (50%) Default choice");
  EXPECT_EQ(TextAt({0, 0, 1}), "A2 (50%) Default choice");
  EXPECT_EQ(TextAt({0, 1, 1}), "B2 (50%) Default choice");
  // The same payoff again (only texts change) leaves the labels alone.
  EditOutcome(0, 0, "other.scn", -50);
  EXPECT_EQ(TextAt({0, 1, 1}), "B2 (50%) Default choice");
  // With 500 in the first cell the rows are 500, 10 and 10, -50. Row B1 is better in both columns,
  // so Side B gives up B2 and its label can no longer read 50%.
  EditOutcome(0, 0, "other.scn", 500);
  EXPECT_NE(TextAt({0, 1, 1}), "B2 (50%) Default choice");
}

// The New Situation dialog can be cancelled; an add with the root selected
// asks before the new situation becomes the start; the check names what the
// campaign never reaches, and says so when all is well.
TEST_F(CampaignEditor, AddingAtTheTopAsksAndTheCheckFindsUnreachableSituations) {
  Open();
  Command({}, kIdDataAdd, {[](wxDialog* dialog) {
            EXPECT_NE(dialog->FindWindow(wxID_CANCEL), nullptr) << "no Cancel button";
            return wxID_CANCEL;
          }});
  // Cancelling the dialog must leave nothing behind in the campaign.
  EXPECT_EQ(window->Campaign().situations.Count(), 0);
  Command({}, kIdDataAdd, {PressButton(NewSituationDialog::kIdBranch)});
  Command({0}, kIdDataEdit, {FillFields({{101, "FIRST"}})});
  // Adding to an empty campaign asks nothing, since there is no start to replace.
  EXPECT_TRUE(ui.shown.empty());
  // The lone branch leads back to itself and is the start, so nothing is unreachable and the box
  // is the one for a clean result.
  window->RunCommand(kIdDataCheck);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Check Expected Values");

  ui.shown.clear();
  // The refusal is given to the message box; no dialog step is queued, as the New Situation dialog
  // must not open after it.
  ui.answers = {IDCANCEL};
  Command({}, kIdDataAdd);  // refused: no dialog
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "The new situation will come first and become the campaign's start in place of FIRST.");
  EXPECT_EQ(window->Campaign().situations.Count(), 1);

  ui.shown.clear();
  ui.answers = {IDOK};
  Command({}, kIdDataAdd, {PressButton(NewSituationDialog::kIdTerminal)});
  EXPECT_EQ(window->Campaign().situations.Count(), 2);
  // The box that asked about the new start was recorded too, so the list is emptied before the
  // check's own box is counted.
  ui.shown.clear();
  window->RunCommand(kIdDataCheck);
  ASSERT_EQ(ui.shown.size(), 1u);
  // The new start is a terminal and has no results to follow, so FIRST, still in the campaign
  // behind it, cannot be reached.
  EXPECT_EQ(ui.shown[0].text, "The campaign starts at TERM; no result leads from there to:\nFIRST");
  EXPECT_EQ(ui.shown[0].caption, "Campaign Data Warning");
}

TEST_F(CampaignEditor, DeleteRaiseAndLowerRefuseWhatTheyMayNot) {
  Open();
  // B1 (one result leads to END), END, a new branch, a new terminal.
  Command({}, kIdDataAdd, {PressButton(NewSituationDialog::kIdBranch)});
  Command({0}, kIdDataEdit, {FillFields({{101, "B1"}})});
  Command({0}, kIdDataAdd, {PressButton(NewSituationDialog::kIdTerminal)});
  Command({1}, kIdDataEdit, {FillFields({{101, "END"}})});
  Command({1}, kIdDataAdd, {PressButton(NewSituationDialog::kIdBranch)});
  Command({2}, kIdDataAdd, {PressButton(NewSituationDialog::kIdTerminal)});
  // Position 1 is END. This one result is what blocks END's deletion in the first case below.
  Command({0, 2, 0, 0, 2}, kIdDataEdit, {PickSituation(1)});
  // The second Side B choice gives the raise and lower cases a first and a last item. Side A keeps
  // its single choice, which the delete cases need.
  Command({0, 1, 0}, kIdDataAdd);  // Side B gets a second choice

  // A command on one item, with the answers given to its message boxes, the boxes expected in
  // order, whether the command is enabled, and the number of situations left.
  struct Case {
    std::vector<int> path;
    int command;
    std::deque<int> answers;
    std::vector<std::string> boxes;
    bool enabled;
    int situationsAfter;
  };
  // The cases share one campaign and run in order. The delete that succeeds stands last because it
  // shifts the positions after it and lowers the count from 4 to 3. That branch can go because no
  // other branch leads to it; its own results do not count.
  const std::vector<Case> cases = {
      {{1}, kIdDataDelete, {}, {"Situation is a branch of another Situation and cannot be deleted"}, true, 4},
      {{0, 0, 0}, kIdDataDelete, {IDOK}, {"OK to delete selected Choice?", "Cannot delete last choice for a given side"},
       true, 4},
      {{0, 0, 0}, kIdDataDelete, {IDCANCEL}, {"OK to delete selected Choice?"}, true, 4},
      {{2}, kIdDataDelete, {IDCANCEL}, {"OK to delete selected Situation?"}, true, 4},
      {{0, 1, 0}, kIdDataRaise, {}, {}, false, 4},
      {{0, 1, 1}, kIdDataLower, {}, {}, false, 4},
      {{0, 2}, kIdDataDelete, {}, {}, false, 4},
      {{0, 2, 0, 0}, kIdDataRaise, {}, {}, false, 4},
      {{0}, kIdDataRaise, {}, {}, false, 4},
      {{3}, kIdDataLower, {}, {}, false, 4},
      {{2}, kIdDataDelete, {IDOK}, {"OK to delete selected Situation?"}, true, 3},  // a new branch goes at once
  };
  for (const Case& c : cases) {
    ui.shown.clear();
    ui.answers = c.answers;
    wxTreeItemId item = window->Tree().GetRootItem();
    for (int position : c.path) {
      // Goes down one level per position: the first child, then as many siblings on as the
      // position says.
      wxTreeItemIdValue cookie;
      wxTreeItemId parent = item;
      item = window->Tree().GetFirstChild(parent, cookie);
      for (int k = 0; k < position; ++k) item = window->Tree().GetNextChild(parent, cookie);
    }
    ASSERT_TRUE(item.IsOk());
    window->Tree().SelectItem(item);
    EXPECT_EQ(window->IsCommandEnabled(c.command), c.enabled) << c.command;
    // The command is run even where it is disabled; the case then expects no box and an unchanged
    // count.
    window->RunCommand(c.command);
    std::vector<std::string> boxes;
    for (const auto& box : ui.shown) {
      boxes.push_back(box.text);
      EXPECT_EQ(box.caption, "Edit Message");
    }
    EXPECT_EQ(boxes, c.boxes) << c.command;
    EXPECT_EQ(window->Campaign().situations.Count(), c.situationsAfter) << c.command;
  }

  // Deleting the second of two Side B choices takes its item and row B2.
  ui.answers = {IDOK};
  Command({0, 1, 1}, kIdDataDelete);
  // False counts direct children alone; the outcomes have further levels below their rows, which
  // would otherwise be added in.
  EXPECT_EQ(window->Tree().GetChildrenCount(ItemAt({0, 1}), false), 1u);
  EXPECT_EQ(window->Tree().GetChildrenCount(ItemAt({0, 2}), false), 1u);
  EXPECT_EQ(TextAt({0, 2, 0}), "B1");
}

// Delete greys on the root and un-greys on a situation, in the menu and on
// the toolbar alike.
TEST_F(CampaignEditor, ToolbarButtonsGreyWithTheirMenuRows) {
  Open();
  Command({}, kIdDataAdd, {PressButton(NewSituationDialog::kIdBranch)});
  // The root is visited again after the situation, so the test also sees the button and the menu
  // row go back to grey.
  for (bool onSituation : {false, true, false}) {
    if (onSituation) Select({0});
    else Select({});
    // Both are refreshed explicitly after the selection changed, because the checks read the state
    // left by the last update.
    window->ToolBar().UpdateButtons();
    window->GetMenuBar()->UpdateMenus();
    EXPECT_EQ(window->GetMenuBar()->IsEnabled(kIdDataDelete), onSituation);
    EXPECT_EQ(window->ToolBar().IsButtonEnabled(kIdDataDelete), onSituation);
  }
}

TEST_F(CampaignEditor, RaiseAndLowerMoveItemsWithTheirCells) {
  // An outcome whose scenario file is missing has an empty label.
  WriteAll(PathOf("Scenarios/left.scn"), "16\nLeft\n");
  WriteAll(PathOf("Scenarios/right.scn"), "16\nRight\n");
  Open();
  // Both adds are made on the root, so the later one ends up in front: the branch is at 0 and the
  // terminal at 1.
  Command({}, kIdDataAdd, {PressButton(NewSituationDialog::kIdTerminal)});
  Command({}, kIdDataAdd, {PressButton(NewSituationDialog::kIdBranch)});
  Command({0, 0, 0}, kIdDataAdd);
  Command({0, 0, 1}, kIdDataEdit, {FillFields({{101, "Second"}})});
  EditOutcome(0, 0, "left.scn", 1);
  EditOutcome(0, 1, "right.scn", 2);

  Command({0, 0, 1}, kIdDataRaise);
  // Nine characters are skipped, the length of "A1 ( 0%) ". Side A pays the payoff and prefers 1
  // to 2, so the raised choice, with payoff 2, stands at 0%. At 100% the prefix would be one
  // character longer.
  EXPECT_EQ(TextAt({0, 0, 0}).substr(9), "Second");
  EXPECT_EQ(window->Tree().GetSelection(), ItemAt({0, 0, 0}));
  // The column moved with its choice: payoff 2 is now under A1, and the numbers in front follow
  // the new positions.
  EXPECT_EQ(TextAt({0, 2, 0, 0}), "A1 right.scn [2] Right");
  EXPECT_EQ(TextAt({0, 2, 0, 1}), "A2 left.scn [1] Left");

  Command({0}, kIdDataLower);
  EXPECT_EQ(TextAt({0}), "Terminal (TERM)");
  EXPECT_EQ(TextAt({1}), "Branch (BRANCH)");
  EXPECT_EQ(window->Tree().GetSelection(), ItemAt({1}));
  // The tree could be right while the data is not, so the campaign's own list is checked as well.
  EXPECT_EQ(window->Campaign().situations.first->value->id, "TERM");
  EXPECT_EQ(TextAt({1, 0, 0}).substr(9), "Second");  // the moved branch keeps its subtree
}

TEST_F(CampaignEditor, HelpOpensTheCampaignManual) {
  std::filesystem::create_directories(home / "Manuals");
  WriteAll(PathOf("Manuals/cvcamp.pdf"), "%PDF");
  Open();
  window->RunCommand(kIdHelpContents);
  ASSERT_EQ(launcher.launched.size(), 1u);
  // The manual's path is the last item of the recorded launch.
  EXPECT_NE(launcher.launched[0].back().find("Manuals/cvcamp.pdf"), std::string::npos);
  window->RunCommand(kIdHelpAbout);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "About Corvane Campaign Editor");
  // rfind with start 0 can match only at the very beginning, so this checks the prefix and leaves
  // the version number after it open.
  EXPECT_EQ(ui.shown[0].text.rfind("Corvane Campaign Editor, Version ", 0), 0u);
}

}  // namespace
