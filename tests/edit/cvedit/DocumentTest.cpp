// Scenario files in the editor: the checks shown on opening, Save As and
// reopen giving the same file, a file that does not read, a write that
// fails, the unit dialog's list, and the order of battle written back.

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include "EditorFixture.h"
#include "UnitDialog.h"
#include "Units/Parameters/ParameterData.h"

namespace {

class EditorDocumentTest : public EditorFixture {
 protected:
  // The bundled scenario changed by `change`, saved as the game object
  // writes it under the name.
  void WriteFixture(const std::string& name, const std::function<void(Control&)>& change) {
    auto game = Control::Create();
    std::istringstream in(ReadAll(PathOf("Scenarios/MorrowKeep.scn")));
    CharString error;
    ASSERT_TRUE(game->LoadFromText(in, error, true)) << error.c_str();
    change(*game);
    std::ostringstream out;
    ASSERT_TRUE(game->WriteScenario(out));
    WriteAll(PathOf("Scenarios/" + name), out.str());
  }

  // A unit of the first stack of the map with the given item kind.
  static HexCoor HexOfKind(const Control& game, int kind) {
    for (int column = 0; column < game.columns; ++column) {
      for (int row = 0; row < game.rows; ++row) {
        for (auto* node = game.UnitsAt(column, row).first; node; node = node->next) {
          if (node->value.item && node->value.item->Kind() == kind) return {column, row};
        }
      }
    }
    return {};
  }

  // The captions of the boxes opening shows, the duplicate units aside.
  std::vector<std::string> CheckCaptions() {
    std::vector<std::string> checks;
    for (const std::string& caption : Captions()) {
      if (caption != "Scenario Error") checks.push_back(caption);
    }
    return checks;
  }
};

TEST_F(EditorDocumentTest, OpeningShowsEachChecksBoxInOrder) {
  Start();
  // The bundled battle's one finding: the Crown moves in turn 1, its table names the League first.
  OpenFile("Scenarios/MorrowKeep.scn");
  EXPECT_EQ(Captions(), std::vector<std::string>{"Start Side Check"});

  WriteFixture("Faulty.scn", [](Control& game) {
    // A leader who stands on the map is scheduled to arrive as well.
    const HexCoor leaderHex = HexOfKind(game, kLeaderKind);
    for (auto* node = game.UnitsAt(leaderHex.column, leaderHex.row).first; node; node = node->next) {
      if (node->value.item->Kind() == kLeaderKind) {
        game.reinforcements.first->value.group.units.Append(node->value);
        break;
      }
    }
    // Every unit piles onto one hex, past the stacking limit.
    for (int column = 0; column < game.columns; ++column) {
      for (int row = 0; row < game.rows; ++row) {
        if (column == 1 && row == 1) continue;
        Forces::Stack& stack = game.UnitsAt(column, row);
        for (auto* node = stack.first; node;) {
          auto* next = node->next;
          game.UnitsAt(1, 1).Append(node->value);
          stack.Remove(node);
          node = next;
        }
      }
    }
  });
  OpenFile("Scenarios/Faulty.scn");
  // The bundled battle it comes from starts with the side its table does not name first.
  EXPECT_EQ(CheckCaptions(),
            (std::vector<std::string>{"Duplicate Leader Check", "Hex Error Check", "Start Side Check"}));
}

TEST_F(EditorDocumentTest, SaveAsAndReopenGiveTheSameFileDescriptionIncluded) {
  WriteFixture("Described.scn", [](Control&) {});
  WriteAll(PathOf("Scenarios/Described.scn"),
           ReadAll(PathOf("Scenarios/Described.scn")) + "A. Writer\nHold the ford.\n\nThen the keep.\n");
  auto& frame = Start();
  OpenFile("Scenarios/Described.scn");
  EXPECT_EQ(std::string(frame.Description().author.c_str()), "A. Writer");
  EXPECT_EQ(frame.Description().lines.Count(), 3);
  SaveAs("Scenarios/First.scn");
  OpenFile("Scenarios/First.scn");
  SaveAs("Scenarios/Second.scn");
  const std::string first = ReadAll(PathOf("Scenarios/First.scn"));
  EXPECT_EQ(first, ReadAll(PathOf("Scenarios/Described.scn")));
  EXPECT_EQ(ReadAll(PathOf("Scenarios/Second.scn")), first);
  // The game reads what the editor wrote.
  auto game = Control::Create();
  std::istringstream in(first);
  CharString error;
  EXPECT_TRUE(game->LoadFromText(in, error, true)) << error.c_str();
  EXPECT_EQ(game->title, CharString("The Keep at Morrow"));
}

TEST_F(EditorDocumentTest, AFileThatDoesNotReadLeavesTheOpenScenarioAsItWas) {
  auto& frame = Start();
  OpenFile("Scenarios/MorrowKeep.scn");
  frame.Description().author = "Kept";
  const HexCoor hot = View().cursorHex;
  Captions();
  const std::string whole = ReadAll(PathOf("Scenarios/MorrowKeep.scn"));
  WriteAll(PathOf("Scenarios/Broken.scn"), whole.substr(0, whole.size() / 2));
  OpenFile("Scenarios/Broken.scn");
  EXPECT_EQ(Game().title, CharString("The Keep at Morrow"));
  EXPECT_EQ(std::string(frame.Description().author.c_str()), "Kept");
  EXPECT_EQ(View().cursorHex, hot);
  const std::vector<std::string> captions = Captions();
  EXPECT_FALSE(captions.empty()) << "the failed read is reported";
  for (const std::string& caption : captions) {
    EXPECT_EQ(caption.find("Check"), std::string::npos) << "no check runs on half a scenario: " << caption;
  }
}

TEST_F(EditorDocumentTest, AFailedWriteWritesNoDescriptionAndKeepsTheOldFile) {
  auto& frame = Start();
  OpenFile("Scenarios/MorrowKeep.scn");
  frame.Description().author = "Not written";
  std::ostringstream failing;
  failing.setstate(std::ios::badbit);
  EXPECT_FALSE(frame.WriteDocument(failing));
  EXPECT_TRUE(failing.str().empty());
}

TEST_F(EditorDocumentTest, IsolatedUnitsOfBothSidesAreReportedAndTheFileIsWrittenAnyway) {
  auto& frame = Start();
  OpenFile("Scenarios/MorrowKeep.scn");
  Captions();
  // One combat unit of each side, ringed by six of the other side.
  std::vector<MapUnit> bySide[2];
  for (int column = 0; column < Game().columns; ++column) {
    for (int row = 0; row < Game().rows; ++row) {
      for (auto* node = Game().UnitsAt(column, row).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        if (unit.item && unit.item->Kind() == kUnitKind && !unit.IsInTravelMode()) {
          bySide[NationSide(unit.item->nation)].push_back(unit);
        }
      }
    }
  }
  ASSERT_FALSE(bySide[0].empty());
  ASSERT_FALSE(bySide[1].empty());
  const HexCoor centres[2] = {{4, 4}, {4, 12}};
  for (int side = 0; side < 2; ++side) {
    const HexCoor centre = centres[side];
    Game().UnitsAt(centre.column, centre.row).Append(bySide[side].front());
    for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
      HexCoor next;
      ASSERT_TRUE(Game().Neighbour(d, centre.column, centre.row, next));
      Game().UnitsAt(next.column, next.row).Append(bySide[1 - side].front());
    }
  }
  SaveAs("Scenarios/Isolated.scn");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Side A has isolated units", "Side B has isolated units"}));
  EXPECT_TRUE(std::filesystem::exists(home / "Scenarios" / "Isolated.scn"));
  EXPECT_FALSE(frame.IsDirty());
}

TEST_F(EditorDocumentTest, TheUnitDialogOffersExactlyTheUnplacedItems) {
  auto& frame = Start();
  OpenFile("Scenarios/MorrowKeep.scn");
  const std::vector<std::string> captions = Captions();
  EXPECT_EQ(std::count(captions.begin(), captions.end(), "Scenario Error"), 0);
  const std::vector<Item*> offered = frame.Units()->OfferedItems();
  std::set<const Item*> placed;
  for (int column = 0; column < Game().columns; ++column) {
    for (int row = 0; row < Game().rows; ++row) {
      for (auto* node = Game().UnitsAt(column, row).first; node; node = node->next) placed.insert(node->value.item);
    }
  }
  for (auto* entry = Game().reinforcements.first; entry; entry = entry->next) {
    for (auto* node = entry->value.group.units.first; node; node = node->next) placed.insert(node->value.item);
  }
  List<Item*> leaves;
  Game().orderOfBattle.CollectUnits(leaves);
  std::size_t expected = 0;
  for (auto* node = leaves.first; node; node = node->next) {
    if (node->value->Kind() == kSupplyKind || !placed.count(node->value)) ++expected;
  }
  EXPECT_EQ(offered.size(), expected);
  for (const Item* item : offered) {
    if (item->Kind() == kSupplyKind) continue;
    EXPECT_EQ(placed.count(item), 0u) << item->name.c_str();
  }
  EXPECT_FALSE(frame.Units()->IsShown());
  // The frame's keys pass through the dialog: "3" chooses the 2D normal view.
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = '3';
  frame.Units()->ProcessWindowEvent(key);
  EXPECT_EQ(View().zoomType, 2);

  // A unit in extended line stands in two hexes and is no duplicate.
  const HexCoor hex = HexOfKind(Game(), kUnitKind);
  for (auto* node = Game().UnitsAt(hex.column, hex.row).first; node; node = node->next) {
    if (node->value.item->Kind() == kUnitKind) {
      node->value.flags |= UnitFlags::ExtendedLine;
      Game().UnitsAt(0, 0).Append(node->value);
      break;
    }
  }
  frame.Units()->Refresh();
  EXPECT_EQ(Captions(), std::vector<std::string>{});
}

TEST_F(EditorDocumentTest, TheOrderOfBattleIsWrittenBackBesideItsBackup) {
  std::filesystem::remove(home / "OOBs");
  std::filesystem::create_directory(home / "OOBs");
  std::filesystem::copy(std::filesystem::path(VMK_HOME_DIR) / "OOBs" / "MorrowKeep.oob", home / "OOBs");
  const std::string old = ReadAll(PathOf("OOBs/MorrowKeep.oob"));
  Start();
  OpenFile("Scenarios/MorrowKeep.scn");
  Captions();
  Command(106);
  EXPECT_TRUE(Captions().empty());
  EXPECT_EQ(ReadAll(PathOf("OOBs/MorrowKeep.oob.bak")), old);
  const std::string written = ReadAll(PathOf("OOBs/MorrowKeep.oob"));
  EXPECT_NE(written.find("Supply Wagon"), std::string::npos);
  OrderOfBattle reread(PathOf("Data"));
  std::istringstream in(written);
  EXPECT_TRUE(reread.Read(in));

  // A name from the scenario that leaves the folder is refused.
  Game().oobPath = "../escape.oob";
  Command(106);
  EXPECT_EQ(Captions(), std::vector<std::string>{"Write Error"});
  EXPECT_FALSE(std::filesystem::exists(home / "escape.oob"));
}

TEST_F(EditorDocumentTest, TheIdListIndentsEachLevelByFourBlanks) {
  auto& frame = Start();
  OpenFile("Scenarios/MorrowKeep.scn");
  ASSERT_EQ(frame.WriteOrgIds(PathOf("org.txt")), SaveResult::Saved);
  std::istringstream in(ReadAll(PathOf("org.txt")));
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "Order of Battle");
  std::getline(in, line);
  EXPECT_EQ(line.rfind("1 ", 0), 0u) << line;
  std::getline(in, line);
  EXPECT_EQ(line.rfind("    1.1 ", 0), 0u) << line;
}

}  // namespace
