/*
 * Tests the text form of parameter tables, from streams and from files on disk. A table starts
 * with its version number, followed by groups in brackets with "label = value" lines and a weather
 * list. Labels that are missing take their defaults, and a refused table leaves the old values in
 * place, with the line and the reason in errorText. Nation rows are matched by name, so the
 * fixture installs a title before any reading. Whole tables are compared through their written
 * text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "Base/Nations.h"
#include "Base/Title.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Parameters/ParameterTableFile.h"

namespace {
namespace fs = std::filesystem;

// The build must define VMK_HOME_DIR; the bundled tables are read from its Data folder.
const fs::path kHomeData = fs::path(VMK_HOME_DIR) / "Data";

std::string FileText(const fs::path& file) {
  // Binary mode keeps the line ends as they are on disk, which the tests on cuts and line ends
  // rely on.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives one text for a table, so two tables can be compared in all written values at once. A value
// that the writer left out would not be noticed this way.
std::string Written(const ParameterData& data) {
  std::ostringstream out;
  WriteParameterTable(out, data);
  return out.str();
}

// Tables are read for the nations of this game's own title.
class ParameterTableFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The title must come first, since NationCount() depends on it and sets how many nations the
    // table is reset for.
    ASSERT_TRUE(InstallTitle(TitleIndexOf("vmk")));
    table.Reset(NationCount());
    // A global that reading a table sets, cleared so that an earlier test cannot decide the
    // result.
    ColumnOfMarchActive = false;
  }

  bool Read(const std::string& text) {
    std::istringstream in(text);
    return ReadParameterTable(in, table);
  }

  ParameterData table;
};

TEST_F(ParameterTableFileTest, BundledTableLoads) {
  ASSERT_EQ(LoadParameterTable(kHomeData / "Brackwater.pdt", table), ParameterTableLoad::Loaded) << table.errorText;
  EXPECT_EQ(table.title, "Brackwater, 17 June 1634");
  EXPECT_EQ(table.Value(IntParameter::FirstSide), 1);
  EXPECT_LE(table.Value(IntParameter::DayTurnMinutes), 60);
  EXPECT_LE(table.Value(IntParameter::NightTurnMinutes), 60);
  EXPECT_GT(table.Value(IntParameter::MaxStacking), 0);
  EXPECT_GT(table.Value(IntParameter::MaxCounters), 0);
  // Index 1 is clear ground in the terrain costs and road in the hexside costs. Each of these
  // movement tables must give both a cost above 0.
  for (TerrainTable costs : {TerrainTable::LineInfantryCosts, TerrainTable::ColumnInfantryCosts,
                             TerrainTable::CavalryCosts, TerrainTable::ArtilleryCosts,
                             TerrainTable::SupplyWagonCosts}) {
    EXPECT_GT(table.TerrainValue(costs, 1), 0) << "Clear";
    EXPECT_GT(table.HexsideValue(costs, 1), 0) << "Road";
  }
  EXPECT_EQ(table.NationValue(NationParameter::CommandArmy, 0), 15);
  EXPECT_EQ(table.NationValue(NationParameter::ColumnFire, 1), 8);
  ASSERT_EQ(table.Weather().size(), 2u);
  EXPECT_EQ(table.WeatherName(1), "Morning Mist");
  EXPECT_EQ(table.WeatherEntry(2), Date(1634, 6, 17, 15, 0));
  EXPECT_TRUE(table.WeatherHasFlag(WeatherRecord::kNoCharges, 2));
}

TEST_F(ParameterTableFileTest, DefaultTableHoldsTheDefaults) {
  ASSERT_EQ(LoadParameterTable(kHomeData / "Default.pdt", table), ParameterTableLoad::Loaded) << table.errorText;
  ParameterData defaults;
  // Needs the same nation count as the loaded table, or the nation values of the two texts could
  // differ.
  defaults.Reset(NationCount());
  EXPECT_EQ(Written(table), Written(defaults));
}

TEST_F(ParameterTableFileTest, RoundTripKeepsEveryValue) {
  table.title = "Round trip";
  table.SetValue(IntParameter::DawnHour, 6);
  // Hour and minute share one line in the file, as do the two parts of the disorder ratio below.
  // Both parts are set to values other than the defaults, so a mix-up shows.
  table.SetValue(IntParameter::DawnMinute, 5);
  table.SetValue(IntParameter::DisorderMovementNumerator, 2);
  table.SetValue(IntParameter::DisorderMovementDenominator, 3);
  table.SetValue(RealParameter::CavalryChargeFactor, 2.7);
  table.SetValue(RealParameter::FireLow, 0.1 + 0.2);  // needs every digit to come back equal
  table.SetNationValue(NationParameter::MeleeCapture, 3, 17);
  table.SetTableValue(TerrainTable::Heights, 3, 21);
  table.SetTableValue(TerrainTable::CombatModifiers, 24, -7);
  WeatherRecord rain;
  rain.date = Date(1634, 6, 18, 9, 0);
  rain.chance = 30;
  // The leading blank and the double one must survive: reading may take off only the separator
  // before the name.
  rain.name = " two  blanks";
  table.Weather().push_back(rain);

  std::string first = Written(table);
  ParameterData back;
  back.Reset(NationCount());
  std::istringstream in(first);
  ASSERT_TRUE(ReadParameterTable(in, back)) << back.errorText;
  EXPECT_EQ(Written(back), first);
  // Compared exactly and not within a tolerance: a text rounded to 0.3 would read back as a
  // different double.
  EXPECT_EQ(back.Value(RealParameter::FireLow), 0.1 + 0.2);
  EXPECT_EQ(back.WeatherName(1), " two  blanks");
}

TEST_F(ParameterTableFileTest, MissingKeysKeepTheirDefaults) {
  // Version 7 needs no end mark, so these three lines are a whole table. The labels checked next
  // do not appear in it and must show their defaults.
  ASSERT_TRUE(Read("7\n[Stacking Parameters]\nMax Stacking = 900\n")) << table.errorText;
  EXPECT_EQ(table.Value(IntParameter::MaxStacking), 900);
  EXPECT_EQ(table.Value(IntParameter::MaxCounters), 8);
  EXPECT_EQ(table.NationValue(NationParameter::CommandArmy, 3), 12);
  EXPECT_TRUE(table.Weather().empty());
}

TEST_F(ParameterTableFileTest, ColumnOfMarchFlagFollowsTheThresholds) {
  // The third number of the row is the infantry threshold, and Corvenne is nation 2. One threshold
  // above 0 is enough to turn the flag on.
  ASSERT_TRUE(Read("7\n[Column of March Nation Modifiers]\nCorvenne = 20 -50 400 0\n")) << table.errorText;
  EXPECT_EQ(table.NationValue(NationParameter::InfantryThreshold, 2), 400);
  EXPECT_TRUE(ColumnOfMarchActive);
  // A table with nothing but its version switches the flag off again, so reading starts from the
  // defaults and does not build on the thresholds read before.
  ASSERT_TRUE(Read("7\n"));
  EXPECT_FALSE(ColumnOfMarchActive);
}

TEST_F(ParameterTableFileTest, BadTablesFailWithTheirLineAndKeepTheOldValues) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "Line 1: the table is empty"},
      {"seven\n", "Line 1: the table must begin with its version number"},
      {"# note\n9\n", "Line 2: unsupported table version 9"},
      {"8\n[Stacking Parameters]\nMax Stacking = 900\n", "Line 4: the table is cut short (it does not end with [End])"},
      {"8\n[End]\n[Stacking Parameters]\n", "Line 3: unexpected text after [End]"},
      {"7\n[End]\n", "Line 2: unknown group [End]"},
      {"7\nMax Stacking = 5\n", "Line 2: \"Max Stacking\" stands outside a group"},
      {"7\n[Stacking]\n", "Line 2: unknown group [Stacking]"},
      {"7\n[Stacking Parameters\n", "Line 2: a group name must end with ']'"},
      {"7\n[Stacking Parameters]\nMax Stack = 5\n", "Line 3: unknown label \"Max Stack\" in [Stacking Parameters]"},
      {"7\n[Stacking Parameters]\nMax Stacking 5\n", "Line 3: expected \"label = value\""},
      {"7\n[Stacking Parameters]\n\nMax Stacking = 5x\n", "Line 4: bad value \"5x\" for \"Max Stacking\""},
      {"7\n[Stacking Parameters]\nMax Stacking = 99999999999\n", "bad value \"99999999999\""},
      {"7\n[Stacking Parameters]\nSkirmisher Fraction = 0\n",
       "Line 3: \"Skirmisher Fraction\" must lie between 1 and 2147483647"},
      {"7\n[General Data]\nFirst Side = 2\n", "Line 3: \"First Side\" must lie between 0 and 1"},
      {"7\n[Time Parameters]\nDay Turn (minutes) = 90\n", "\"Day Turn (minutes)\" must lie between 0 and 60"},
      {"7\n[Time Parameters]\nDawn = 24:00\n", "Line 3: \"Dawn\" must be a time from 00:00 to 23:59"},
      {"7\n[Time Parameters]\nDawn = 5\n", "Line 3: bad value \"5\" for \"Dawn\""},
      {"7\n[Movement Parameters]\nDisorder Movement = 1/0\n",
       "Line 3: \"Disorder Movement\" needs a ratio n/d with n >= 0 and d >= 1"},
      {"7\n[General Data]\nCavalry Charge Factor = nan\n", "bad value \"nan\" for \"Cavalry Charge Factor\""},
      {"7\n[Nation Modifiers]\nCorvenne = 0 -25 10 0\n", "Line 3: \"Column Fire\" must lie between 1 and"},
      {"7\n[Nation Modifiers]\nCorvenne = 10 -25 10\n", "Line 3: \"Corvenne\" needs 4 values"},
      {"7\n[Nation Modifiers]\nAtlantis = 10 -25 10 0\n", "Line 3: unknown label \"Atlantis\" in [Nation Modifiers]"},
      {"7\n[Fire Modifiers]\nCorvenne = 1\n", "Line 3: [Fire Modifiers] has no nation rows"},
      {"7\n[Casualty Calculation Multipliers]\nFire Low = 30\n", "Line 3: \"Fire Low\" is above \"Fire High\""},
      {"7\n[Casualty Calculation Multipliers]\nAttack High = 5\n\nAttack Low = 6\n",
       "Line 5: \"Attack Low\" is above \"Attack High\""},
      {"7\n[Weather]\n1 1634 6 17 4 30 70 6 100 80 70 0 0 Mist\n1 1634 x\n0\n", "Line 4: bad weather record"},
      {"7\n[Weather]\n1 1634 6 17 4 30 70 6 100 80 70 0 0 Mist\n", "Line 2: the weather list does not end with 0"},
      {"7\n[Weather]\n0 [General Data]\n", "Line 3: unexpected text after the weather list"},
  };
  for (const Case& c : cases) {
    // Each case gets fresh marks: 1234 is neither the default 1500 nor a number used in the texts,
    // and one weather record stands in the list. A reader that cleared or half filled the table
    // before failing would lose them.
    table.Reset(NationCount());
    table.SetValue(IntParameter::MaxStacking, 1234);
    table.Weather().push_back(WeatherRecord{});
    EXPECT_FALSE(Read(c.text)) << c.text;
    EXPECT_NE(table.errorText.find(c.error), std::string::npos) << c.text << "\ngave: " << table.errorText;
    EXPECT_EQ(table.Value(IntParameter::MaxStacking), 1234) << c.text;
    EXPECT_EQ(table.Weather().size(), 1u) << c.text;
  }
  // A refusal quotes only the start of a line that is no table's.
  EXPECT_FALSE(Read("7\n[Stacking Parameters]\nMax Stacking = " + std::string(5000, '9') + "\n"));
  // The value is quoted up to 40 characters and then cut with dots, so a huge line cannot swell
  // the message.
  EXPECT_EQ(table.errorText, "Line 3: bad value \"" + std::string(40, '9') + "...\" for \"Max Stacking\"");
}

TEST_F(ParameterTableFileTest, GroupsMayFollowTheWeatherList) {
  // The closing 0 ends only the weather list and not the table. With carriage returns before the
  // line feeds, neither the name nor the 0 may keep one.
  ASSERT_TRUE(Read("7\n[Weather]\n1 1634 6 17 4 30 70 6 100 80 70 0 0 Mist\r\n0\r\n"
                   "[Stacking Parameters]\r\nMax Stacking = 900\r\n"))
      << table.errorText;
  EXPECT_EQ(table.WeatherName(1), "Mist");
  EXPECT_EQ(table.Value(IntParameter::MaxStacking), 900);
}

// A table that ends with its end mark is whole: cut anywhere before it, it is
// refused with its text and the old values stay. Line ends read alike.
TEST_F(ParameterTableFileTest, ATableCutShortIsRefusedAndLineEndsReadAlike) {
  const std::string whole = FileText(kHomeData / "Brackwater.pdt");
  ASSERT_TRUE(Read(whole)) << table.errorText;
  const std::string loaded = Written(table);
  // The cuts run from an empty text, over little more than the version, to the last characters.
  // The latest one stops at size - 2: losing just the final line feed would still leave the end
  // mark whole.
  for (std::size_t cut : {std::size_t{0}, std::size_t{2}, whole.size() / 3, whole.size() / 2, whole.size() - 7,
                          whole.size() - 2}) {
    // Set anew for each cut, so that a value changed by one attempt cannot hide behind the next.
    table.Reset(NationCount());
    table.SetValue(IntParameter::MaxStacking, 1234);
    EXPECT_FALSE(Read(whole.substr(0, cut))) << cut;
    EXPECT_EQ(table.Value(IntParameter::MaxStacking), 1234) << cut;
  }
  for (const char* version : {"2147483647\n", "-1\n", "-2147483648\n"}) {
    table.Reset(NationCount());
    table.SetValue(IntParameter::MaxStacking, 1234);
    // Replaces the first line only, so the rest is a good table and the version alone can be the
    // reason for the refusal. The numbers include both ends of the int range.
    EXPECT_FALSE(Read(version + whole.substr(whole.find('\n') + 1))) << version;
    EXPECT_EQ(table.Value(IntParameter::MaxStacking), 1234) << version;
  }
  for (const char* end : {"\r\n", "\r"}) {
    std::string text;
    // Turns each line feed into a carriage return with a line feed, or into a carriage return
    // alone. Both must give the same table as the file on disk.
    for (char c : whole) text += c == '\n' ? std::string(end) : std::string(1, c);
    table.Reset(NationCount());
    ASSERT_TRUE(Read(text)) << table.errorText;
    EXPECT_EQ(Written(table), loaded);
  }
}

TEST_F(ParameterTableFileTest, OlderVersionReadsWeatherWithoutFire) {
  ASSERT_TRUE(Read("6\n[Weather]\n1 1634 6 17 4 30 70 6 100 80 -5 0 Mist\n0\n")) << table.errorText;
  EXPECT_EQ(table.WeatherFireMod(1), 100);
  EXPECT_EQ(table.WeatherAttackMod(1), -5);
  // The neutral fire value 100, absent from the version 6 record, now stands between the artillery
  // 80 and the attack -5.
  EXPECT_NE(Written(table).find("\n1 1634 6 17 4 30 70 6 100 80 100 -5 0 Mist\n"), std::string::npos)
      << "the writer always writes the current layout";
}

TEST_F(ParameterTableFileTest, OversizedInputIsRefused) {
  // The two million characters form one comment line, which would be ignored in a small table, so
  // the size must be what refuses it.
  std::string huge = "7\n" + std::string(2 << 20, '#');
  EXPECT_FALSE(Read(huge));
  EXPECT_NE(table.errorText.find("larger than"), std::string::npos);
}

TEST_F(ParameterTableFileTest, LoadAndSaveThroughFiles) {
  // The process id keeps runs at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("vmk-pdt-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::path target = folder / "Saved.pdt";

  // A missing file has a result of its own, apart from one that is there but cannot be read as a
  // table.
  EXPECT_EQ(LoadParameterTable(folder / "None.pdt", table), ParameterTableLoad::Missing);
  {
    // The stream closes with this statement, so the bad text is on disk before it is loaded.
    std::ofstream(target) << "7\n[Stacking]\n";
  }
  EXPECT_EQ(LoadParameterTable(target, table), ParameterTableLoad::Rejected);
  EXPECT_EQ(table.errorText, "Line 2: unknown group [Stacking]");

  std::string error;
  table.title = "Saved";
  // The target still holds the rejected text, so this also shows that saving replaces an existing
  // file.
  ASSERT_TRUE(SaveParameterTable(target, table, error)) << error;
  // No temporary file may stay beside the table after a successful save.
  EXPECT_FALSE(fs::exists(folder / "Saved.pdt.tmp"));
  ParameterData back;
  back.Reset(NationCount());
  ASSERT_EQ(LoadParameterTable(target, back), ParameterTableLoad::Loaded) << back.errorText;
  EXPECT_EQ(back.title, "Saved");

  // A save that cannot be written leaves the old file as it was.
  EXPECT_FALSE(SaveParameterTable(folder / "Blocked" / "Blocked.pdt", table, error));
  // The message names the table asked for, and not a temporary name.
  EXPECT_EQ(error, "Could not open file: " + (folder / "Blocked" / "Blocked.pdt").string());
  // Saving does not create folders that are missing from the path.
  EXPECT_FALSE(fs::exists(folder / "Blocked"));
  fs::remove_all(folder);
}
}  // namespace
