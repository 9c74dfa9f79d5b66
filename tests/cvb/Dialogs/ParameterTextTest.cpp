/*
 * Checks the plain-text parameter report built from a loaded battle. The tests load a bundled
 * scenario, may alter its parameter table, weapons, season, scale or weather in memory, then build
 * the text and look for exact lines in it; two scenarios are also compared whole with golden
 * files. The title in force when the text is built decides which nations and railways appear, so
 * some tests install another title after loading, and the fixture puts the usual one back.
 */
#include "cvb/Dialogs/ParameterText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Paths.h"
#include "addons/Startup.h"

namespace {

using I = IntParameter;
using N = NationParameter;

// A failed load is reported here with the loader's message but still comes back as null, so each
// caller asserts on the game before using it.
std::unique_ptr<Control> LoadScenario(const std::string& name) {
  CharString error;
  auto game = LoadBattle<Control>(std::string(VMK_HOME_DIR) + "/Scenarios/" + name, true, nullptr, error);
  EXPECT_NE(game, nullptr) << error.c_str();
  return game;
}

// Binary mode keeps the carriage returns that the golden comparison depends on. A file that cannot
// be opened reads as an empty string, which ExpectGolden rejects.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The text from a section's title to the next empty line, or to `until`.
std::string Section(const std::string& text, const std::string& title, const std::string& until = "\r\n\r\n") {
  const std::size_t start = text.find(title);
  if (start == std::string::npos) return {};
  // Starting two characters past the title steps over its line break, so a blank line directly
  // under the title does not end the section.
  const std::size_t end = text.find(until, start + title.size() + 2);
  // The two extra characters keep the line break that closes the last row, which lets callers
  // match a row together with its "\r\n".
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start + 2);
}

class ParameterTextTest : public testing::Test {
 protected:
  void SetUp() override {
    savedHome = _GameHomeDirectory;
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
  }
  void TearDown() override {
    InstallTitle(TitleIndexOf(kGameProgramCode));
    _GameHomeDirectory = savedHome;
  }

  // Compares with the golden file; VMK_WRITE_GOLDEN=1 writes it anew.
  void ExpectGolden(const std::string& text, const std::string& name) {
    const std::string path = std::string(VMK_TEST_DATA_DIR) + "/" + name;
    // Any value of the variable, even an empty one, rewrites the file, since only its presence is
    // tested. The temporary stream closes at the end of this statement, so the read below sees the
    // new text.
    if (std::getenv("VMK_WRITE_GOLDEN")) std::ofstream(path, std::ios::binary) << text;
    const std::string golden = ReadFile(path);
    ASSERT_FALSE(golden.empty()) << path;
    EXPECT_EQ(text, golden) << name;
  }

  ParameterData& Table() { return *game->parameters; }

  // A weapon of the battle's list with one load and damage at each distance.
  Weapon& AddWeapon(int id, const char* name, double maxRange) {
    Load load;
    load.id = 900 + id;
    load.maxRange = maxRange;
    load.effectiveRange = maxRange / 2;
    // The weapon refers to its load by address, so it must point at the copy held in the battle's
    // list; the local one dies with this call.
    const Load* stored = &game->orderOfBattle.loads.Append(load)->value;
    Weapon weapon;
    weapon.id = id;
    weapon.name = name;
    weapon.meleeAttack = 1.0;
    weapon.meleeDefence = 1.0;
    weapon.loads[0] = stored;
    Weapon& added = game->orderOfBattle.weapons.Append(weapon)->value;
    // The two tables give the pair printed for a distance: at 1 hex, 10.0 - 1 * 0.5 and 2.0 read
    // "9.5/2".
    for (int d = 0; d < kFireTableSteps; ++d) {
      game->fireTables[0][id][0][d] = 10.0 - d * 0.5;
      game->fireTables[1][id][0][d] = 2.0;
    }
    return added;
  }

  std::string savedHome;
  std::unique_ptr<Control> game;
};

TEST_F(ParameterTextTest, BundledBattlesMatchTheirGoldenTexts) {
  game = LoadScenario("MorrowKeep.scn");
  ASSERT_TRUE(game);
  ExpectGolden(BuildParameterText(*game), "parameters-MorrowKeep.txt");

  InstallTitle(TitleIndexOf("scv"));
  game = LoadScenario("CorvenneWalls.scn");
  ASSERT_TRUE(game);
  const std::string siege = BuildParameterText(*game);
  ExpectGolden(siege, "parameters-CorvenneWalls.txt");
  EXPECT_NE(siege.find("Siege Scenario Active: "), std::string::npos);
  EXPECT_NE(siege.find("    Ladder Melee Modifier: " + std::to_string(Table().Value(I::LadderMeleeModifier)) + "%"),
            std::string::npos);
}

TEST_F(ParameterTextTest, EveryNationTableHasOneRowPerNationAndLinesEndInCrLf) {
  game = LoadScenario("MorrowKeep.scn");
  ASSERT_TRUE(game);
  InstallTitle(TitleIndexOf("bnm"));  // three nations
  ASSERT_EQ(NationCount(), 3);
  const std::string text = BuildParameterText(*game);
  for (const char* title : {"Command Distances", "Ammo Loss Values", "Leader Loss Values", "Nation Modifiers\r\n",
                            "Column of March Nation Modifiers"}) {
    const std::string section = Section(text, title);
    EXPECT_EQ(Count(section, "    Salt Coast:"), 1u) << title;
    EXPECT_EQ(Count(section, "    Thistle March:"), 1u) << title;
    EXPECT_EQ(Count(section, "    Corvenne:"), 1u) << title;
  }
  // The name and its colon share the field: the next column starts at the same place.
  EXPECT_NE(text.find("    Salt Coast:             "), std::string::npos);
  // Every line feed but those of the two column headers follows a carriage return.
  EXPECT_EQ(Count(text, "\n") - Count(text, "\r\n"), 2u);
}

TEST_F(ParameterTextTest, GridsPlaceElevationByRailwaysAndShowCreekCostsOnlyWhenFrozen) {
  game = LoadScenario("MorrowKeep.scn");
  ASSERT_TRUE(game);
  // Feature costs follow the terrain costs in the table, and the last entry is the elevation cost;
  // 3 and 7 are the values looked for below.
  Table().SetTableValue(TerrainTable::LineInfantryCosts, kParameterTerrainCount + FeatureCreek, 3);
  Table().SetTableValue(TerrainTable::LineInfantryCosts, ParameterData::kTerrainTableEntries - 1, 7);
  struct Case {
    const char* title;
    int season;
    const char* beforeElevation;  // a new line as entry 24, a tab as entry 25
    const char* creek;
  };
  const Case cases[] = {
      {"vmk", 0, "\r\n", "    Creek: 0"},
      {"kfd", 0, "\t", "    Creek: 0"},  // a title with railways
      {"vmk", 2, "\r\n", "    Creek: 3"},
  };
  for (const Case& c : cases) {
    InstallTitle(TitleIndexOf(c.title));
    game->season = c.season;
    const std::string grid = Section(BuildParameterText(*game), "Line Infantry Movement Costs");
    // Railway entries come before elevation and push it one place on, from the start of a row into
    // the middle of one, which the text in front of the label shows.
    EXPECT_NE(grid.find(std::string(c.beforeElevation) + "    Elevation: 7\r\n"), std::string::npos) << c.title;
    EXPECT_EQ(grid.find("    Rail: ") != std::string::npos, std::string(c.title) == "kfd") << c.title;
    // The creek's cost is 3 in the table throughout; in season 0 the grid prints 0 in its place.
    EXPECT_NE(grid.find(c.creek), std::string::npos) << c.title << " season " << c.season;
  }
}

TEST_F(ParameterTextTest, WeaponsShowMeleeOnlyPoorMeleeAndDistancesAtTheBattlesScale) {
  game = LoadScenario("MorrowKeep.scn");
  ASSERT_TRUE(game);
  // A maximum range of 0 is what makes a weapon melee only.
  AddWeapon(190, "Club", 0);
  Weapon& poor = AddWeapon(191, "Crude Pike", 0);
  // The flag outweighs the weapon's own figures: an attack of 2.0 and a defence of 1.0 both read
  // 0.33x below.
  poor.flags = kPoorMelee;
  poor.meleeAttack = 2.0;
  AddWeapon(192, "Test Musket", 250);
  AddWeapon(193, "", 100);  // no name: left out
  struct Case {
    int scale;
    int lastDistance;
  };
  // The scale sets how far the distance list runs: to 7 hexes at scale 1 and to 3 at scale 0, with
  // nothing one hex further.
  for (const Case c : {Case{1, 7}, Case{0, 3}}) {
    game->scale = c.scale;
    const std::string text = BuildParameterText(*game);
    EXPECT_NE(text.find("    > Club (Melee only)\r\n      ==================\r\n"), std::string::npos);
    EXPECT_NE(text.find("    > Crude Pike (Melee only) (Poor melee)\r\n"), std::string::npos);
    EXPECT_NE(text.find("      Attack mod : 0.33x\t    Defense mod: 0.33x\r\n"), std::string::npos);
    const std::string musket = Section(text, "    > Test Musket", "Weather");
    EXPECT_NE(musket.find("      Min Range: 0m \t    Eff Range: 125m\t\tMax Range: 250m\r\n"), std::string::npos);
    EXPECT_NE(musket.find("        9.5/2 at 1 hex\r\n"), std::string::npos);
    EXPECT_NE(musket.find("        10/2 at 0 hexes\r\n"), std::string::npos);
    const std::string last = " at " + std::to_string(c.lastDistance) + " hexes\r\n";
    EXPECT_NE(musket.find(last), std::string::npos) << "scale " << c.scale;
    EXPECT_EQ(musket.find(" at " + std::to_string(c.lastDistance + 1) + " hexes"), std::string::npos);
    EXPECT_EQ(Count(text, "    > \r\n"), 0u);
  }
}

TEST_F(ParameterTextTest, ZeroDivisorsReadUndefinedOrErrorAndDuskIsTwilightsStart) {
  game = LoadScenario("MorrowKeep.scn");
  ASSERT_TRUE(game);
  Table().SetValue(I::DuskHour, 20);
  Table().SetValue(I::DuskMinute, 5);
  // Twilight is counted back from the stored dusk: 20:05 less 2 hours gives 18:05.
  Table().SetValue(I::HoursOfTwilight, 2);
  Table().SetValue(I::AmmoLossBase, 0);
  Table().SetValue(I::LeaderLossBase, 0);
  Table().SetValue(I::ArtilleryFactor, 0);
  Table().SetValue(I::CavalryFactor, 0);
  // Column fire is shown as 100 divided by the value, so 4 reads 25%, and 0, having no quotient,
  // reads ERROR.
  Table().SetNationValue(N::ColumnFire, 0, 0);
  Table().SetNationValue(N::ColumnFire, 1, 4);
  // For column of march a 0 is a valid 0%, and it is -1 that reads ERROR.
  Table().SetNationValue(N::ColumnOfMarchFire, 0, 0);
  Table().SetNationValue(N::ColumnOfMarchFire, 1, -1);
  const std::string text = BuildParameterText(*game);
  EXPECT_NE(text.find("Dusk:" + std::string(19, ' ') + "18:05\r\n"), std::string::npos);
  EXPECT_NE(text.find(" Undefined   Cav Max Stacking:       Undefined\r\n"),
            std::string::npos);
  EXPECT_EQ(Count(Section(text, "Ammo Loss Values"), "Undefined"), 2u * NationCount());
  EXPECT_EQ(Count(Section(text, "Leader Loss Values"), "Undefined"), 5u * NationCount());
  const std::string nations = Section(text, "Nation Modifiers\r\n");
  EXPECT_NE(nations.find(NationName(0) + ":"), std::string::npos);
  EXPECT_EQ(Count(nations, "ERROR"), 1u);
  // Name, colon and blanks fill 24 characters, so the percentage starts in the same column
  // whatever the name's length.
  EXPECT_NE(nations.find(":" + std::string(24 - NationName(1).size() - 1, ' ') + "25%"), std::string::npos);
  const std::string march = Section(text, "Column of March Nation Modifiers");
  EXPECT_NE(march.find(":" + std::string(24 - NationName(0).size() - 1, ' ') + "0%"), std::string::npos);
  EXPECT_EQ(Count(march, "ERROR"), 1u);
}

TEST_F(ParameterTextTest, WeatherListsEachRecordOrNone) {
  game = LoadScenario("MorrowKeep.scn");
  ASSERT_TRUE(game);
  Table().Weather().clear();
  const std::string none = BuildParameterText(*game);
  EXPECT_TRUE(none.ends_with("Weather\r\n    None\r\n"));
  WeatherRecord rain;
  // Only these fields are set; the cost and combat percentages expected below are those of a fresh
  // record, 100% except for attack at 0%.
  rain.date = Date(1642, 6, 3, 9, 5);
  rain.name = "Rain";
  rain.chance = 40;
  rain.visibility = 6;
  rain.flags = WeatherRecord::kNoCharges | WeatherRecord::kNoArcherStakes;
  Table().Weather().push_back(rain);
  EXPECT_TRUE(BuildParameterText(*game).ends_with(
      "Weather\r\n"
      "    [06/03/1642 09:05] Rain (40%)        \r\n"
      "    Visibility: 6h     Flags: No Charges / No Archer Stakes \r\n"
      "    Move Cost: 100%    Artillery: 100%    Fire: 100%    Attack: 0%\r\n"
      "\r\n"));
}

}  // namespace
