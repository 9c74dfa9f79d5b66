// The File menu: New with its three file dialogs (cancelled, refused, a
// load that fails), the order-of-battle id list, the file names box, the
// first show without prompting, and a scenario built from nothing through
// New, the Header and Description dialogs and right clicks, saved and
// opened again.

#include <wx/choice.h>
#include <wx/textctrl.h>

#include <sstream>

#include "DescDialog.h"
#include "EditorFixture.h"
#include "HeaderDialog.h"
#include "UnitDialog.h"
#include "Units/Changes/UnitKinds.h"

namespace {

using cvedit::HeaderDialog;

class EditorFileTest : public EditorFixture {
 protected:
  // The folder becomes a copy of the bundled one, so a test may write there.
  void UseOwnCopy(const char* folder) {
    std::filesystem::remove(home / folder);
    std::filesystem::copy(std::filesystem::path(VMK_HOME_DIR) / folder, home / folder,
                          std::filesystem::copy_options::recursive);
  }

  void ExpectEmptyScenario() {
    EXPECT_EQ(Game().columns, 1);
    EXPECT_EQ(Game().rows, 1);
    EXPECT_TRUE(Game().orderOfBattle.items.IsEmpty());
    EXPECT_TRUE(Game().UnitsAt(0, 0).IsEmpty());
  }

  // The three dialogs of New, answered with these files (an empty name
  // cancels); the folder each dialog opened in goes to `folders`.
  void NewWith(const std::vector<std::string>& files) {
    folders.assign(files.size(), "");
    for (std::size_t i = 0; i < files.size(); ++i) {
      dialogs.Then(ChooseFile(files[i].empty() ? "" : PathOf(files[i]), &folders[i]));
    }
    Command(101);
  }

  std::vector<std::string> folders;
};

TEST_F(EditorFileTest, CancellingADialogOfNewKeepsTheNamesChosenAndLoadsNothing) {
  auto& frame = Start();
  OpenFile("Scenarios/MorrowKeep.scn");
  Captions();
  frame.SetDirty(false);
  const int columns = Game().columns;
  const std::vector<std::string> chosen = {"Maps/Brackwater.map", "OOBs/MorrowKeep.oob"};
  const char* const folderNames[] = {"Maps", "OOBs", "Data"};
  for (std::size_t cancelled = 0; cancelled < 3; ++cancelled) {
    SCOPED_TRACE(folderNames[cancelled]);
    std::vector<std::string> files(chosen.begin(), chosen.begin() + static_cast<long>(cancelled));
    files.push_back("");
    NewWith(files);
    EXPECT_TRUE(dialogs.Done());
    for (std::size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(std::filesystem::path(folders[i]).filename(), folderNames[i]);
    }
    EXPECT_EQ(Game().mapPath, CharString(cancelled > 0 ? "Brackwater.map" : "main.map"));
    EXPECT_EQ(Game().oobPath, CharString(cancelled > 1 ? "MorrowKeep.oob" : "main.oob"));
    EXPECT_EQ(Game().pdtPath, CharString("main.pdt"));
    EXPECT_EQ(frame.GetDirectory(), CharString("Scenarios"));
    EXPECT_EQ(Game().columns, columns) << "nothing loaded";
    EXPECT_EQ(Captions(), std::vector<std::string>{});
    EXPECT_FALSE(frame.IsDirty());
  }
}

TEST_F(EditorFileTest, NewRefusesAFileOutsideItsFolderAndAFailedLoadLeavesAnEmptyScenario) {
  UseOwnCopy("OOBs");
  UseOwnCopy("Data");
  std::filesystem::create_directory(home / "Elsewhere");
  for (const char* file : {"Maps/Brackwater.map", "OOBs/MorrowKeep.oob", "Data/Brackwater.pdt"}) {
    std::filesystem::copy(home / file, home / "Elsewhere");
  }
  WriteAll(PathOf("OOBs/Broken.oob"), "4\nNo_Such_Nation A Army\n");
  WriteAll(PathOf("Data/Broken.pdt"), "not a parameter table\n");
  struct Case {
    std::vector<std::string> files;
    std::string named;  // what the error text names
  };
  const Case cases[] = {
      {{"Elsewhere/Brackwater.map"}, "\"Maps\""},
      {{"Maps/Brackwater.map", "Elsewhere/MorrowKeep.oob"}, "\"OOBs\""},
      {{"Maps/Brackwater.map", "OOBs/MorrowKeep.oob", "Elsewhere/Brackwater.pdt"}, "\"Data\""},
      {{"Maps/Brackwater.map", "OOBs/Broken.oob", "Data/Brackwater.pdt"}, "OOB"},
      // The map and the order of battle load; the table does not.
      {{"Maps/Brackwater.map", "OOBs/MorrowKeep.oob", "Data/Broken.pdt"}, "PDT"},
  };
  auto& frame = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.back());
    OpenFile("Scenarios/MorrowKeep.scn");
    Captions();
    frame.SetDirty(false);
    NewWith(c.files);
    EXPECT_TRUE(dialogs.Done()) << "no dialog follows the refusal";
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Startup Error");
    EXPECT_EQ(ui.shown[0].text.rfind("Error reading module data\n", 0), 0u) << ui.shown[0].text;
    EXPECT_NE(ui.shown[0].text.find(c.named), std::string::npos) << ui.shown[0].text;
    ui.shown.clear();
    ExpectEmptyScenario();
    EXPECT_EQ(frame.GetDirectory(), CharString("Scenarios"));
  }
}

TEST_F(EditorFileTest, TheIdListOfAnArmyWithABrigadeOfTwoUnits) {
  // The empty scenario of a new editor: no unit points into the order of battle.
  auto& frame = Start();
  std::istringstream oob(
      "4\nAldermark A Army of Aldermark\n\tBegin\n\tB Tull's Foot\n\t\tBegin\n"
      "\t\tU 620 4 N 1 0 1 0 0 8 4 1 Reyes's Musketeers\n\t\tU 540 -5 Y 2 0 2 1 0 8 4 1 Reyes's Pikemen\n"
      "\t\tEnd\n\tEnd\nEnd\n");
  Game().orderOfBattle.Clear();
  ASSERT_TRUE(Game().orderOfBattle.Read(oob));
  std::string folder;
  dialogs.Then(ChooseFile(PathOf("org.txt"), &folder));
  Command(105);
  EXPECT_EQ(std::filesystem::path(folder).filename(), "OOBs");
  EXPECT_EQ(ReadAll(PathOf("org.txt")),
            "Order of Battle\n1 Army of Aldermark\n    1.1 Tull's Foot\n        1.1.1 Reyes's Musketeers\n"
            "        1.1.2 Reyes's Pikemen\n");
  EXPECT_EQ(Captions(), std::vector<std::string>{});
  EXPECT_EQ(frame.GetDirectory(), CharString("Scenarios"));

  // A file that cannot be made is reported.
  dialogs.Then(ChooseFile(PathOf("Missing/org.txt")));
  Command(105);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Write Error");
  EXPECT_EQ(ui.shown[0].text, "Error opening output file");
  EXPECT_EQ(frame.GetDirectory(), CharString("Scenarios"));
}

TEST_F(EditorFileTest, AQuietFirstShowTheFileNamesAndTheMenu) {
  auto& frame = Start();
  // With "prompt" off and nothing named, no dialog and an empty scenario.
  EXPECT_TRUE(dialogs.titles.empty());
  EXPECT_EQ(Captions(), std::vector<std::string>{});
  EXPECT_FALSE(frame.IsDirty());
  ExpectEmptyScenario();

  OpenFile("Scenarios/MorrowKeep.scn");
  Captions();
  Command(108);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Scenario File Names");
  EXPECT_EQ(ui.shown[0].text,
            "Map filename: Maps/Brackwater.map\nOob filename: OOBs/MorrowKeep.oob\nPdt filename: Data/Brackwater.pdt\n");
  ui.shown.clear();

  // The write-back follows the id list in the File menu.
  wxMenu* file = frame.MainMenu()->GetMenu(0);
  int idList = -1, writeBack = -1;
  for (std::size_t i = 0; i < file->GetMenuItemCount(); ++i) {
    const int id = CommandIdOf(file->FindItemByPosition(i)->GetId());
    if (id == 105) idList = static_cast<int>(i);
    if (id == 106) writeBack = static_cast<int>(i);
  }
  EXPECT_GE(idList, 0);
  EXPECT_EQ(writeBack, idList + 1);
}

// A right click on the hex as the map view reports it.
void RightClick(cvedit::MainWindow& frame, HexCoor hex) {
  frame.MapView()->targetHex = hex;
  frame.MapView()->rightClickCallback->Call();
  PumpFor(10);
}

TEST_F(EditorFileTest, ANewScenarioBuiltFromNothingSurvivesSaveAndReopen) {
  UseOwnCopy("OOBs");
  auto& frame = Start();
  // The battle open before keeps a unit off the map, which New forgets.
  OpenFile("Scenarios/MorrowKeep.scn");
  Captions();
  for (int column = 0; column < Game().columns && Game().keptUnits.IsEmpty(); ++column) {
    for (int row = 0; row < Game().rows && Game().keptUnits.IsEmpty(); ++row) {
      if (!Game().UnitsAt(column, row).IsEmpty()) Game().keptUnits.Append(Game().UnitsAt(column, row).first->value);
    }
  }
  ASSERT_FALSE(Game().keptUnits.IsEmpty());
  frame.SetDirty(false);
  dialogs.Then(ChooseFile(PathOf("Maps/Brackwater.map")));
  dialogs.Then(ChooseFile(PathOf("OOBs/MorrowKeep.oob")));
  dialogs.Then(ChooseFile(PathOf("Data/Brackwater.pdt")));
  dialogs.Then([](wxDialog* dialog) {
    EXPECT_NE(dynamic_cast<HeaderDialog*>(dialog), nullptr);
    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(HeaderDialog::kTitle))->ChangeValue("Brackwater Crossing");
    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(HeaderDialog::kTurns))->ChangeValue("10");
    const char* levels[] = {"-100", "-20", "20", "100"};
    for (int level = 0; level < 4; ++level) {
      dynamic_cast<wxTextCtrl*>(dialog->FindWindow(HeaderDialog::kFirstVictory + level))->ChangeValue(levels[level]);
    }
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    dialog->ProcessWindowEvent(press);
    return wxID_OK;
  });
  dialogs.Then(FillFields({{cvedit::DescDialog::kAuthor, "A. Designer"}, {cvedit::DescDialog::kText, "Hold the ford."}}));
  Command(101);
  ASSERT_TRUE(dialogs.Done());
  EXPECT_EQ(Captions(), std::vector<std::string>{});
  ASSERT_GT(Game().columns, 1);
  EXPECT_TRUE(Game().keptUnits.IsEmpty());
  EXPECT_EQ(Game().title, CharString("Brackwater Crossing"));
  EXPECT_EQ(Game().lastTurn, 10);
  EXPECT_EQ(std::string(frame.Description().author.c_str()), "A. Designer");
  EXPECT_TRUE(frame.IsDirty());

  // Three units of each side from the unit dialog, each right click placing
  // the item the dialog chose next, on hexes of their own; a supply wagon
  // twice on one hex.
  std::vector<HexCoor> quiet;
  for (int column = 3; column < Game().columns - 3 && quiet.size() < 8; column += 2) {
    const int row = Game().rows / 2;
    if (Game().UnitsAt(column, row).IsEmpty() && !Game().IsExitHex(column, row) &&
        !Game().bridges.At(column, row).sides.IsValid()) {
      quiet.push_back({column, row});
    }
  }
  ASSERT_EQ(quiet.size(), 8u);
  std::size_t next = 0;
  for (int side = 0; side < 2; ++side) {
    Item* first = nullptr;
    for (Item* item : frame.Units()->OfferedItems()) {
      if (item->Kind() == kUnitKind && NationSide(item->nation) == side) {
        first = item;
        break;
      }
    }
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(frame.Units()->Select(first));
    for (int placed = 0; placed < 3; ++placed) {
      Item* chosen = frame.Units()->SelectedItem();
      ASSERT_NE(chosen, nullptr);
      const HexCoor hex = quiet[next++];
      RightClick(frame, hex);
      ASSERT_FALSE(Game().UnitsAt(hex.column, hex.row).IsEmpty());
      EXPECT_EQ(Game().UnitsAt(hex.column, hex.row).first->value.item, chosen);
      const std::vector<Item*> offered = frame.Units()->OfferedItems();
      if (chosen->Kind() != kSupplyKind) {
        EXPECT_EQ(std::count(offered.begin(), offered.end(), chosen), 0) << "a placed item leaves the tree";
      }
    }
  }
  for (Item* item : frame.Units()->OfferedItems()) {
    if (item->Kind() != kSupplyKind) continue;
    frame.Units()->Select(item);
    RightClick(frame, quiet[next]);
    RightClick(frame, quiet[next]);
    EXPECT_EQ(frame.Units()->SelectedItem(), item) << "a supply wagon stays offered";
    break;
  }
  // One unit moved a hex down by the keypad.
  const HexCoor moved = quiet[1];
  Item* movedItem = Game().UnitsAt(moved.column, moved.row).first->value.item;
  frame.MoveCursorTo(moved.column, moved.row);
  frame.Panel()->SelectHex(moved.column, moved.row, std::vector<int>{0}.data(), 1);
  Command(1602);
  ASSERT_FALSE(Game().UnitsAt(moved.column, moved.row + 1).IsEmpty());
  EXPECT_EQ(Game().UnitsAt(moved.column, moved.row + 1).first->value.item, movedItem);

  // A state changed on the map: the first unit worn down, tired and fixed.
  MapUnit& worn = Game().UnitsAt(quiet[0].column, quiet[0].row).first->value;
  worn.strength /= 2;
  worn.flags |= UnitFlags::Fixed;
  worn.fatigue = 3;
  const int32_t wornStrength = worn.strength;

  std::ostringstream built;
  ASSERT_TRUE(Game().WriteScenario(built));

  // Written back into its folder, the old file kept beside it.
  const std::string oldOob = ReadAll(PathOf("OOBs/MorrowKeep.oob"));
  Command(106);
  EXPECT_EQ(Captions(), std::vector<std::string>{});
  EXPECT_EQ(ReadAll(PathOf("OOBs/MorrowKeep.oob.bak")), oldOob);

  dialogs.Then(ChooseFile(PathOf("Scenarios/Brackwater.scn")));
  Command(103);
  ASSERT_TRUE(dialogs.Done());
  Captions();
  EXPECT_FALSE(frame.IsDirty());
  Close();

  Start();
  OpenFile("Scenarios/Brackwater.scn");
  std::ostringstream reread;
  ASSERT_TRUE(Game().WriteScenario(reread));
  EXPECT_EQ(reread.str(), built.str());
  EXPECT_EQ(std::string(window->Description().author.c_str()), "A. Designer");
  EXPECT_EQ(Game().UnitsAt(quiet[0].column, quiet[0].row).first->value.strength, wornStrength);
}

}  // namespace
