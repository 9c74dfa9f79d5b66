// The editor's modeless dialogs. The unit dialog as the designer sees it:
// hidden until asked for, its tree laid out from the first show, closed and
// shown again, and back where it was left, at the size it was given, after a
// restart. The scenario's parameter data, shown until another scenario opens.

#include "EditorFixture.h"
#include "UnitDialog.h"
#include "cvb/Dialogs/OrgTree.h"
#include "cvb/Dialogs/ParameterDialog.h"

namespace {

class ModelessDialogTest : public EditorFixture {
 protected:
  cvedit::UnitDialog& StartOnBattle() {
    auto& frame = Start();
    OpenFile("Scenarios/MorrowKeep.scn");
    Captions();
    return *frame.Units();
  }
};

}  // namespace

TEST_F(ModelessDialogTest, TheUnitDialogShowsItsTreeAtOnceAndComesBackWhereItWasLeft) {
  if (IsSkipped()) return;
  cvedit::UnitDialog* dialog = &StartOnBattle();
  EXPECT_FALSE(dialog->IsShown());
  dialog->ShowBeside();
  PumpFor(20);
  ASSERT_TRUE(dialog->IsShown());
  // The tree fills the dialog from the first paint on, its nations open.
  const wxSize client = dialog->GetClientSize(), tree = dialog->Tree()->GetSize();
  EXPECT_GT(tree.x, client.x * 3 / 4);
  EXPECT_GT(tree.y, client.y / 2);
  EXPECT_GT(dialog->Tree()->GetCount(), 4u);
  EXPECT_TRUE(dialog->Tree()->IsExpanded(dialog->Tree()->GetRootItem()));

  // Moved and stretched by the designer, then closed: hidden, and shown
  // again by the frame where it was left, after a restart too.
  const wxRect chosen(150, 120, dialog->GetSize().x + 60, dialog->GetSize().y + 40);
  dialog->SetSize(chosen);
  PumpFor(20);
  wxCommandEvent close(wxEVT_BUTTON, wxID_CANCEL);
  dialog->ProcessWindowEvent(close);
  PumpFor(20);
  EXPECT_FALSE(dialog->IsShown());
  dialog->ShowBeside();
  PumpFor(20);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_EQ(dialog->GetRect(), chosen);
  Close();
  dialog = &StartOnBattle();
  dialog->ShowBeside();
  PumpFor(20);
  EXPECT_EQ(dialog->GetRect(), chosen);
  // The tree grew with it.
  EXPECT_GT(dialog->Tree()->GetSize().x, tree.x + 40);
}

TEST_F(ModelessDialogTest, ParameterDataShowsTheScenariosTableUntilAnotherScenarioOpens) {
  if (IsSkipped()) return;
  StartOnBattle();
  ParameterDialog* parameters = window->Parameters();
  ASSERT_NE(parameters, nullptr);
  EXPECT_FALSE(parameters->IsShown());
  Command(1402);
  ASSERT_TRUE(parameters->IsShown());
  EXPECT_FALSE(parameters->TextBox()->GetValue().IsEmpty());
  OpenFile("Scenarios/MorrowKeep.scn");
  Captions();
  EXPECT_FALSE(parameters->IsShown());
}
