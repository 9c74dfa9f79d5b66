// The editor's Info menu: its objective list, the report dialogs with the
// editor's manual behind Help and their rows leading the map, the labels of
// "Locations...", and the Help of the parameter data.

#include "EditorFixture.h"
#include "ObjectiveList.h"
#include "cvb/Dialogs/ParameterDialog.h"

namespace {

// Both the viewer setting and the expected command lines use this path, so the two must stay the
// same.
constexpr char kViewer[] = "/bin/true";

class EditorInfoMenuTest : public EditorFixture {
 protected:
  // Callers test IsSkipped() straight after this returns, because a skip raised inside a helper
  // ends only the helper, not the test body.
  cvedit::MainWindow& StartOnBattle() {
    auto& frame = Start();
    OpenFile("Scenarios/MorrowKeep.scn");
    Captions();
    return frame;
  }

  // Help opens the editor's manual in a viewer that takes the page.
  void InstallManual() {
    // The folder has to come first: an ofstream does not create missing directories, and the
    // manual would silently not be written.
    std::filesystem::create_directory(home / "Manuals");
    std::ofstream(home / "Manuals" / "cvedit.pdf") << "%PDF";
    settings.SetString("Install", "pdfviewer", kViewer);
  }

  // Empties the scenario's own objectives, so that the rows a test sees come only from its
  // SetObjective calls.
  void ClearObjectives() {
    for (int column = 0; column < Game().columns; ++column)
      for (int row = 0; row < Game().rows; ++row) Game().objectives.At(column, row).Clear();
  }

  // Writes straight into the loaded game, so the hex must lie on the map. Only the first side's
  // value is set, and the text is stored whether or not the flag marks it as the value.
  void SetObjective(int column, int row, int owner, int type, int value, const char* text, bool valueAsText = false) {
    Objective& objective = Game().objectives.At(column, row);
    objective.owner = owner;
    objective.type = type;
    objective.sideValues[0] = value;
    objective.valueText = text;
    objective.flag = valueAsText ? 1 : 0;
  }
};

TEST_F(EditorInfoMenuTest, TheObjectiveListShowsEveryObjectiveAndNamesAMissingNation) {
  StartOnBattle();
  if (IsSkipped()) return;
  // -1 means not found yet. The present nation must also be of side 1, whose name the expected
  // rows carry; the missing one may be of either side.
  int present = -1, missing = -1;
  for (int nation = 0; nation < NationCount(); ++nation) {
    if (Game().orderOfBattle.HasNation(nation)) {
      if (present < 0 && NationSide(nation) == 1) present = nation;
    } else if (missing < 0) {
      missing = nation;
    }
  }
  ASSERT_GE(present, 0);
  // A nation outside the table is missing from the order of battle too.
  if (missing < 0) missing = NationCount();
  const std::string side = SideName(1).c_str();
  ClearObjectives();
  SetObjective(2, 3, present, kHiddenObjective, 5, "5");
  SetObjective(2, 11, present, kBracketObjective, 0, "10/20", true);
  SetObjective(3, 1, missing, kBracketObjective, 7, "[7]");
  SetObjective(4, 0, present, kPlainObjective, 0, "10/20");
  SetObjective(5, 5, -1, kPlainObjective, 9, "9");
  // Fog of war hides nothing from the designer.
  Game().SetFogOfWar(1, true);
  const std::vector<HexRow> rows = cvedit::EditorObjectiveRows(Game());
  // Rows run by column, then row, with numbers padded to three places: 5 gives "  5". The
  // bracketed "[7]" shows its number 7, while "10/20" shows as text both with the flag at (2, 11)
  // and without it at (4, 0). Five objectives give four rows, as the one at (5, 5) with owner -1
  // is left out.
  const std::vector<std::pair<std::string, HexCoor>> expected = {
      {side + "\t( 2,  3) \tvalue =   5 Exit", {2, 3}},
      {side + "\t( 2, 11) \tvalue = 10/20 Capture", {2, 11}},
      {"NATION ERROR\t( 3,  1) \tvalue =   7 Capture", {3, 1}},
      {side + "\t( 4,  0) \tvalue = 10/20", {4, 0}},
  };
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].text, expected[i].first);
    EXPECT_EQ(rows[i].hex, expected[i].second);
  }
}

TEST_F(EditorInfoMenuTest, TheReportsOpenTheEditorsManualAndTheirRowsLeadTheMap) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  InstallManual();
  ClearObjectives();
  SetObjective(6, 7, 0, kHiddenObjective, 5, "5");
  struct Case {
    int command;
    const char* page;
    bool rows;  // a row to pick that moves the map
  };
  const Case cases[] = {{701, "Str-Dlg", false}, {702, "Obj-Dlg", true}, {703, "Info-Menu", true}, {704, "Loc-Dlg", true}};
  const std::string manual = (home / "Manuals" / "cvedit.pdf").string();
  for (const Case& c : cases) {
    // Emptied for each case, so that the single launch checked below belongs to this command's
    // Help.
    launcher.launched.clear();
    HexCoor picked;
    bool labelsWhileOpen = false;
    // Queued before the command, since the dialog is answered while it is open. The handler holds
    // references to this iteration's locals, so it must have run before the iteration ends.
    dialogs.Then([&](wxDialog* dialog) {
      labelsWhileOpen = View().labelsShown;
      wxCommandEvent help(wxEVT_BUTTON, WxIdOf(9));
      dialog->ProcessWindowEvent(help);
      auto* list = dynamic_cast<RowListDialog*>(dialog);
      EXPECT_NE(list, nullptr);
      if (c.rows && list && list->List()->GetItemCount() > 0) {
        const int last = static_cast<int>(list->List()->GetItemCount()) - 1;
        // SetSelection sends no event of its own, so the pick is built and sent by hand for the
        // dialog to react to.
        list->List()->SetSelection(last);
        wxCommandEvent pick(wxEVT_LISTBOX, list->List()->GetId());
        pick.SetInt(last);
        list->List()->ProcessWindowEvent(pick);
        picked = list->SelectedHex();
      }
      return wxID_OK;
    });
    Command(c.command);
    ASSERT_TRUE(dialogs.Done()) << c.command;
    ASSERT_EQ(launcher.launched.size(), 1u) << c.command;
    EXPECT_EQ(launcher.launched[0], (std::vector<std::string>{kViewer, std::string("--named-dest=") + c.page, manual}));
    if (c.rows) {
      ASSERT_TRUE(picked.IsValid()) << c.command;
      EXPECT_EQ(View().cursorHex, picked) << c.command;
    }
    if (c.command == 704) {
      EXPECT_TRUE(labelsWhileOpen);
    }
  }
  // The objective set at (6, 7) is the only one on the map, so it must also be the last row.
  EXPECT_EQ(frame.Objectives()->Rows().back().hex, HexCoor(6, 7));
}

TEST_F(EditorInfoMenuTest, LocationsLeavesTheLabelsOffWhateverTheyWere) {
  StartOnBattle();
  if (IsSkipped()) return;
  // Starting with the labels on and then off shows that the earlier state is not restored.
  for (bool before : {true, false}) {
    View().SetLabels(before);
    dialogs.Then([](wxDialog*) { return wxID_OK; });
    Command(704);
    EXPECT_FALSE(View().labelsShown) << before;
  }
}

TEST_F(EditorInfoMenuTest, TheParameterDatasHelpOpensTheEditorsManualAtItsStart) {
  auto& frame = StartOnBattle();
  if (IsSkipped()) return;
  InstallManual();
  Command(1402);
  ASSERT_NE(frame.Parameters(), nullptr);
  wxCommandEvent help(wxEVT_BUTTON, WxIdOf(ParameterDialog::kHelpId));
  frame.Parameters()->ProcessWindowEvent(help);
  ASSERT_EQ(launcher.launched.size(), 1u);
  // No page is named here, and the command is xdg-open with the path alone, although InstallManual
  // set a viewer.
  EXPECT_EQ(launcher.launched[0],
            (std::vector<std::string>{"xdg-open", (home / "Manuals" / "cvedit.pdf").string()}));
}

}  // namespace
