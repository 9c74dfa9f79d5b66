#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Units/OrderOfBattle/OrderOfBattle.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/ReadErrorMark.h"
#include "src/Units/ScenarioTestSupport.h"

namespace {

// A failed load names its reason and leaves the battle that was open as it was.
TEST_F(ScenarioTest, EveryFailureGivesItsTextAndKeepsTheOpenBattle) {
  const struct {
    const char* fixture;
    const char* box;         // the "File Read Error" box; "" for none
    const char* placement;   // the unit reader's text; "" for none
    bool readErrorMark;
  } cases[] = {
      {"missing_map.scn", "Map open file error", "", false},
      {"missing_oob.scn", "OOB open file error", "", false},
      {"missing_pdt.scn", "PDT open file error", "", false},
      {"missing_map_and_pdt.scn", "Map open file error\n\nPDT open file error", "", false},
      {"outside_folder.scn", "OOB open file error", "", false},
      {"bad_section_code.scn", "", "", true},
      {"missing_end_mark.scn", "", "", false},
      {"organisation_on_map.scn", "", "ID 1.3.2 is an Organization and cannot be placed on the map", true},
      {"off_map_hex.scn", "", "", true},
  };
  const std::string bundled = Bundled();
  std::unique_ptr<TestGameObject> open = Read(bundled);
  ASSERT_TRUE(open);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    scripted.shown.clear();
    _read_error_mark = false;
    const std::string path = ScenarioFixture(c.fixture);
    CharString error;
    EXPECT_EQ(LoadBattle<TestGameObject>(path, false, open.get(), error), nullptr);

    const std::string text = error.c_str();
    const std::string expected = path + " file data error, at or before line ";
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    const std::size_t lineEnd = text.find('\n');
    EXPECT_EQ(lineEnd == std::string::npos ? "" : text.substr(lineEnd + 1), c.placement);
    if (*c.box) {
      ASSERT_EQ(scripted.shown.size(), 1u);
      EXPECT_EQ(scripted.shown[0].text, c.box);
      EXPECT_EQ(scripted.shown[0].caption, "File Read Error");
      EXPECT_EQ(scripted.shown[0].style, unsigned{MB_ICONWARNING});
    } else {
      EXPECT_TRUE(scripted.shown.empty());
    }
    EXPECT_EQ(_read_error_mark, c.readErrorMark);
    EXPECT_EQ(Written(*open), bundled);
  }
}

// The rules of the open battle read two program-wide flags that the failed
// file's order of battle and parameter table would set: they stay as the
// open battle had them, whichever way round.
TEST_F(ScenarioTest, AFailedLoadLeavesTheOpenBattlesRuleFlags) {
  std::unique_ptr<TestGameObject> open = Read(Bundled());
  ASSERT_TRUE(open);
  for (const char* fixture : {"missing_pdt.scn", "off_map_hex.scn", "bad_section_code.scn"}) {
    for (const bool flag : {false, true}) {
      SCOPED_TRACE(std::string(fixture) + (flag ? " set" : " clear"));
      ColumnOfMarchActive = flag;
      MixedNationSides[0] = MixedNationSides[1] = flag;
      CharString error;
      EXPECT_EQ(LoadBattle<TestGameObject>(ScenarioFixture(fixture), false, open.get(), error), nullptr);
      EXPECT_EQ(ColumnOfMarchActive, flag);
      EXPECT_EQ(MixedNationSides[0], flag);
      EXPECT_EQ(MixedNationSides[1], flag);
    }
  }
}

// The scenario editor follows a scenario's text with its description,
// which the game never reads; in a saved battle the computer's section
// follows, and free text there is a broken battle.
TEST_F(ScenarioTest, WhatFollowsTheScenarioTextDependsOnTheKindOfFile) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vmk-scenario-described";
  std::filesystem::create_directories(folder);
  const struct {
    const char* name;
    bool opens;
  } files[] = {{"Described.scn", true}, {"DESCRIBED.SCN", true}, {"Described.btl", false}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const std::string path = (folder / file.name).string();
    { std::ofstream(path, std::ios::binary) << Bundled() << "Jane Author\n12 pages of notes\n"; }
    CharString error;
    EXPECT_EQ(LoadBattle<TestGameObject>(path, false, nullptr, error) != nullptr, file.opens) << error.c_str();
  }
  std::filesystem::remove_all(folder);
}

TEST_F(ScenarioTest, FilesThatAreNoBattleAreNamedAsSuch) {
  CharString error;
  EXPECT_EQ(LoadBattle<TestGameObject>(ScenarioFixture("nowhere.scn"), false, nullptr, error), nullptr);
  EXPECT_EQ(error.c_str(), ScenarioFixture("nowhere.scn") + " not found");
  EXPECT_EQ(LoadBattle<TestGameObject>(ScenarioFixture(""), false, nullptr, error), nullptr);
  EXPECT_EQ(error.c_str(), ScenarioFixture("") + " is not a regular file");
}

// The header's version line and its trailer: the reads that fail without a box.
TEST_F(ScenarioTest, VersionsOutsideTheKnownRangeAndBadTrailersFail) {
  const std::string bundled = Bundled();
  const std::string body = bundled.substr(bundled.find('\n'));
  for (const char* version : {"0", "17", "-1", "x"}) {
    SCOPED_TRACE(version);
    EXPECT_FALSE(Read(version + body));
  }
  const std::size_t trailer = bundled.rfind("\n0\n") + 3;
  EXPECT_FALSE(Read(bundled.substr(0, trailer) + "0 0\n"));  // no scripts
  EXPECT_FALSE(Read(bundled.substr(0, trailer)));
  EXPECT_TRUE(scripted.shown.empty());
}

TEST_F(ScenarioTest, SavesGoThroughATemporaryFileAndReplaceTheTarget) {
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vmk-scenario-save";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string target = (folder / "Saved.btl").string();
  { std::ofstream(target) << "an older battle"; }
  CharString error;
  ASSERT_TRUE(SaveBattle(target, *game, error)) << error.c_str();
  // A battle that no computer plays: the computer's section is empty.
  EXPECT_EQ(ReadWholeFile(target), Bundled() + "0\n0\n0 -1 -1\n-1 -1 -1 -1 -1 -1 0\n0 0 0\n0 0 0\n0\n");
  EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
  EXPECT_NE(LoadBattle<TestGameObject>(target, false, nullptr, error), nullptr) << error.c_str();

  // A folder that cannot be written leaves nothing behind and says so.
  const std::string missing = (folder / "no" / "Saved.btl").string();
  EXPECT_FALSE(SaveBattle(missing, *game, error));
  EXPECT_EQ(error.c_str(), missing + " file open error");
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// Loading the data files on their own: which texts, and what map is left.
TEST_F(ScenarioTest, DataFilesThatFailLeaveASingleHexMapWithItsGrids) {
  const struct {
    const char* map;
    const char* oob;
    const char* pdt;
    const char* error;
    int columns;
  } cases[] = {
      {"Maps/Nowhere.map", "OOBs/MorrowKeep.oob", "Data/Brackwater.pdt", "Map open file error", 1},
      {"Maps/Brackwater.map", "OOBs/Nowhere.oob", "Data/Brackwater.pdt", "OOB open file error", 1},
      {"Maps/Nowhere.map", "OOBs/Nowhere.oob", "", "Map open file errorOOB open file error", 1},
      {"Maps/Brackwater.map", "OOBs/MorrowKeep.oob", "Data/Nowhere.pdt", "PDT open file error", 40},
      {"Maps/Brackwater.map", "OOBs/Brackwater.oob", "", "OOB open file error", 1},
      {"Maps/Brackwater.map", "OOBs/../Data/Loads.dat", "", "OOB open file error", 1},
      {"Maps/Brackwater.map", "OOBs/MorrowKeep.oob", "Data/Loads.dat", "PDT read error\n", 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    std::unique_ptr<TestGameObject> game = TestGameObject::Create();
    game->mapPath = c.map;
    game->oobPath = c.oob;
    game->pdtPath = c.pdt;
    CharString error;
    EXPECT_FALSE(game->LoadDataFiles(error));
    EXPECT_EQ(std::string(error.c_str()).substr(0, std::string(c.error).size()), c.error);
    EXPECT_EQ(game->columns, c.columns);
    EXPECT_EQ(game->units.Columns(), c.columns);
    EXPECT_EQ(game->hexState.Rows(), game->rows);
  }
}

}  // namespace
