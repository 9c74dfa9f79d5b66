#include <wx/radiobut.h>

#include <algorithm>

#include "Ai/Control/Control.h"
#include "Base/Map/MapFile.h"
#include "SubmapEditorFixture.h"
#include "Units/Forces/BattleFile.h"

namespace {

using SubmapEditing = SubmapEditorFixture;

// A label-dialog step: types the text and size, picks justification and type, and answers.
DialogScript::Step LabelStep(const std::string& text, const std::string& size, int justification, int type,
                             int answer = wxID_OK) {
  return [=](wxDialog* dialog) {
    FillFields({{LabelDialog::kIdText, text}, {LabelDialog::kIdSize, size}})(dialog);
    const int justifications[] = {LabelDialog::kIdLeft, LabelDialog::kIdCenter, LabelDialog::kIdRight};
    const int types[] = {LabelDialog::kIdPlain, LabelDialog::kIdWater, LabelDialog::kIdTrees};
    for (int id : {justifications[justification], types[type]}) {
      if (auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(WxIdOf(id)))) radio->SetValue(true);
    }
    return answer;
  };
}

// The text field as the dialog opened it.
DialogScript::Step SeeText(std::string* seen) {
  return [seen](wxDialog* dialog) {
    *seen = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(WxIdOf(LabelDialog::kIdText)))->GetValue().utf8_string();
    return wxID_CANCEL;
  };
}

std::vector<std::string> Sorted(std::vector<std::string> texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

// The editor's main road: a rectangle and labels cut out of Brackwater.map,
// saved, opened again, built by the game's map loader and named by a scenario.
TEST_F(SubmapEditing, CutSaveReopenAndLoadInTheGame) {
  OpenBrackwater();
  MapEdit& view = window->View();

  // Corner mode: a left click on column 5 gives origin column 4.
  Click(5, 3);
  Click(39, 29, true);
  const SubmapDocument& document = window->Document();
  EXPECT_EQ(document.originColumn, 4);
  EXPECT_EQ(document.originRow, 3);
  EXPECT_EQ(document.width, 36);
  EXPECT_EQ(document.height, 27);
  EXPECT_EQ(view.Rect().column, 4);
  EXPECT_EQ(view.Rect().width, 36);
  EXPECT_EQ(view.cursorHex, HexCoor(39, 29));
  EXPECT_TRUE(window->IsDirty());

  // Label mode: two labels added, a master label picked up.
  window->RunCommand(kIdLabelMode);
  dialogs.Then(LabelStep("North Ford", "2", 1, 1));
  Click(10, 5);
  dialogs.Then(LabelStep("Keep Hill", "1", 2, 0));
  Click(25, 20);
  view.RightButtonDown({view.MapToPixelX(14), view.MapToPixelY(14, 16.5)}, false);  // Ottersby Mill
  EXPECT_TRUE(dialogs.Done());
  EXPECT_STREQ(window->Labels().label.text.c_str(), "Ottersby Mill");  // offered by the next add
  EXPECT_EQ(view.cursorHex, HexCoor(14, 16));

  dialogs.Then(ChooseFile(PathOf("Maps/Cut.map")));
  window->RunCommand(kIdFileSaveAs);
  EXPECT_FALSE(window->IsDirty());
  EXPECT_EQ(window->GetTitle().utf8_string(), "Corvane Submap Editor - " + PathOf("Maps/Cut.map"));
  const std::string saved = ReadAll(PathOf("Maps/Cut.map"));
  EXPECT_EQ(saved,
            "0\nBrackwater.map\n4 3 36 27 3\n"
            "21.5 17.5 1 2 0 Keep Hill\n"   // in text order
            "6.5 2.5 2 1 1 North Ford\n"    // the centre of hex (10, 5), less the origin
            "10 13.5 0 0 0 \n"              // Ottersby Mill taken away
            "End\n")
      << saved;

  // Opened again: the same rectangle, shading and labels.
  Close();
  ui.shown.clear();
  Open("Maps/Cut.map");
  window->StartUp();
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(window->View().Rect().column, 4);
  EXPECT_EQ(window->View().Rect().height, 27);
  EXPECT_TRUE(window->View().IsOutsideSubmap(3, 10));
  EXPECT_FALSE(window->View().IsOutsideSubmap(4, 3));
  const std::vector<std::string> shown = LabelTexts(window->MasterMap().labels);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Ottersby Mill"), 0);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "North Ford"), 1);
  EXPECT_EQ(shown.size(), 8u);  // seven master labels, less one, plus two

  // The game's loader: a map of the rectangle's size with the master's
  // labels inside it, less the one taken, plus the two added.
  Map battle;
  std::string error;
  ASSERT_TRUE(LoadMapFile(battle, PathOf("Maps/Cut.map"), &error)) << error;
  EXPECT_EQ(battle.columns, 36);
  EXPECT_EQ(battle.rows, 27);
  EXPECT_EQ(Sorted(LabelTexts(battle.labels)),
            Sorted({"Ottersby", "Brack Water", "Cold Knoll", "Merrin House", "Sallow Ridge", "North Ford", "Keep Hill"}));

  // A scenario naming the submap loads into the game object: the bundled
  // battle, its arrivals and withdrawals on the master's east edge (column
  // 39) moved to the submap's (column 35).
  std::string scenario = ReadAll(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn");
  scenario.replace(scenario.find("Brackwater.map"), std::string("Brackwater.map").size(), "Cut.map");
  for (std::size_t at = scenario.find(" 39 "); at != std::string::npos; at = scenario.find(" 39 ", at))
    scenario.replace(at, 4, " 35 ");
  std::istringstream in(scenario);
  CharString placementErrors;
  ASSERT_TRUE(InstallTitle(TitleIndexOf(kGameProgramCode)));
  std::unique_ptr<Control> game = ReadBattle<Control>(in, true, nullptr, &placementErrors);
  ASSERT_NE(game, nullptr) << BattleDataErrorText("MorrowKeep.scn", in, placementErrors).c_str();
  EXPECT_EQ(game->columns, 36);
  EXPECT_EQ(game->rows, 27);
}

TEST_F(SubmapEditing, LabelDialogClosesKeepTheLabelForTheNextTime) {
  OpenBrackwater();
  window->RunCommand(kIdLabelMode);
  LabelDialog& dialog = window->Labels();
  struct Case {
    std::string text, size;
    std::string keptText;
    int keptSize;
  };
  const Case cases[] = {
      {"Mill", "7", "Mill", 3},
      {"Mill", "-2", "Mill", 0},
      {"Mill", "ab", "Mill", 0},
      {"Mill", "2 stones", "Mill", 2},
      {"Mill", "0000000003", "Mill", 0},  // only the first nine characters count
      {std::string(80, 'x'), "1", std::string(79, 'x'), 1},
  };
  for (const Case& c : cases) {
    dialogs.Then(LabelStep(c.text, c.size, 2, 2));
    Click(8, 8);
    EXPECT_EQ(std::string(dialog.label.text.c_str()), c.keptText) << c.size;
    EXPECT_EQ(dialog.label.size, c.keptSize) << c.size;
    EXPECT_EQ(dialog.label.justification, 2);
    EXPECT_EQ(dialog.label.type, 2);
  }
  const int added = window->Document().labels.Count();
  EXPECT_EQ(added, 6);

  // Cancel adds nothing, yet the next open offers what was typed.
  dialogs.Then(LabelStep("Old Bridge", "1", 0, 1, wxID_CANCEL));
  Click(9, 9);
  std::string offered;
  dialogs.Then(SeeText(&offered));
  Click(9, 9);
  EXPECT_EQ(offered, "Old Bridge");
  EXPECT_EQ(window->Document().labels.Count(), added);
}

TEST_F(SubmapEditing, CornerClicksPastLeftOfAndAboveTheRectangleChangeNothingButTheCursor) {
  OpenBrackwater();
  Click(5, 4);
  Click(20, 15, true);
  window->SetDirty(false);
  const struct {
    int column, row;
    bool right;
  } clicks[] = {{22, 6, false}, {6, 16, false}, {3, 10, true}, {10, 3, true}};
  for (const auto& click : clicks) {
    Click(click.column, click.row, click.right);
    const SubmapDocument& document = window->Document();
    EXPECT_EQ(document.originColumn, 4);
    EXPECT_EQ(document.originRow, 4);
    EXPECT_EQ(document.width, 17);
    EXPECT_EQ(document.height, 12);
    EXPECT_EQ(window->View().cursorHex, HexCoor(click.column, click.row));
    EXPECT_FALSE(window->IsDirty());
  }
}

// The status bar shows the cursor hex and what the submap covers, not "Ready".
TEST_F(SubmapEditing, TheStatusBarShowsTheCursorHexAndTheSubmap) {
  OpenBrackwater();
  const auto status = [&] { return window->GetStatusBar()->GetStatusText(0).utf8_string(); };
  EXPECT_EQ(status(), "Hex 0, 0   Submap 0, 0 to 39, 29 (40 x 30)");
  Click(5, 4);
  Click(20, 15, true);
  EXPECT_EQ(status(), "Hex 20, 15   Submap 4, 4 to 20, 15 (17 x 12)");
  Click(22, 6);  // refused: only the cursor moves
  EXPECT_EQ(status(), "Hex 22, 6   Submap 4, 4 to 20, 15 (17 x 12)");
}

TEST_F(SubmapEditing, APickUpWithoutLabelsOnlyMovesTheCursor) {
  WriteAll(PathOf("Maps/Bare.map"), "0\nBrackwater.map\n0 0 40 30 7\n"
                                    "20.5 9.5 2 1 0 \n4 19 1 1 1 \n3.5 8 1 1 2 \n31 25.5 1 1 0 \n"
                                    "31 20 0 0 0 \n13 3.5 0 2 0 \n14 16.5 0 0 0 \nEnd\n");
  Open("Maps/Bare.map");
  window->StartUp();
  ASSERT_TRUE(window->MasterMap().labels.IsEmpty());
  window->RunCommand(kIdLabelMode);
  Click(7, 7, true);
  EXPECT_EQ(window->Document().labels.Count(), 7);
  EXPECT_FALSE(window->IsDirty());
  EXPECT_EQ(window->View().cursorHex, HexCoor(7, 7));
}

}  // namespace
