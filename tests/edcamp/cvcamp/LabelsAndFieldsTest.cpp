/*
 * Checks the campaign editor's text helpers without opening a window: labels built for outcomes,
 * situations and results, and the conversion of typed fields to stored values. The outcome labels
 * read scenario files, so their tests run in a folder that SetUp makes current and TearDown leaves
 * again; the current folder and _GameHomeDirectory are shared by the whole process and have to be
 * put back. The other tests prepare no files and compare inputs with expected results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CampaignBuilder.h"
#include "CampaignLabels.h"
#include "FieldText.h"
#include "addons/Startup.h"

namespace fs = std::filesystem;

namespace {

// A home folder of its own with a "Scenarios" folder, as the current folder.
class ScenarioFolder : public testing::Test {
 protected:
  void SetUp() override {
    previous = fs::current_path();
    previousHome = _GameHomeDirectory;
    // A folder per test: ctest runs the tests of this fixture side by side.
    home = fs::path(testing::TempDir()) /
           ("cvcamp_labels_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A folder left by an earlier run is removed first, or its old files could match the wildcard
    // cases.
    fs::remove_all(home);
    fs::create_directories(home / "Scenarios");
    fs::current_path(home);
    _GameHomeDirectory = home.string();
  }
  void TearDown() override {
    fs::current_path(previous);
    _GameHomeDirectory = previousHome;
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(home / "Scenarios" / name, std::ios::binary) << text;
  }
  // The fixed index 1 is what shows as A2 in the expected labels, which count from one.
  static std::string Label(const std::string& scenario, int payoff = 7) {
    Outcome outcome;
    outcome.scenario = scenario;
    outcome.payoff = payoff;
    return OutcomeLabel(outcome, 1);
  }

  fs::path previous, home;
  std::string previousHome;
};

TEST_F(ScenarioFolder, OutcomeLabelNamesTheScenarioTitleOrNothing) {
  Write("Keep.scn", "16\r\nThe Keep at Dawn\r\nrest\n");
  Write("Walls3.scn", "16\nWalls Three\n");
  Write("Walls5.scn", "16\nWalls Five\n");
  // Ford-b is written before Ford-a, so a lookup that took the first file made instead of the
  // first by name would fail.
  Write("Ford-b.scn", "16\nFord B\n");
  Write("Ford-a.scn", "16\nFord A\n");
  Write("One.scn", "only one line");
  fs::create_directories(home / "Scenarios" / "Folder.scn");
  // This file exists and has a title, so the bare label expected for ../Outside.scn cannot come
  // from a missing file.
  std::ofstream(home / "Outside.scn") << "16\nOutside\n";
  struct Case {
    const char* scenario;
    std::string label;
  };
  const Case cases[] = {
      {"Keep.scn", "A2 Keep.scn [7] The Keep at Dawn"},
      {"Missing.scn", ""},
      {"", "A2  [7]"},
      {"Walls?.scn", "A2 Walls?.scn [7] Walls Three"},  // resolved in "Scenarios", not the current folder
      {"Nowhere?.scn", ""},
      {"Ford-*.scn", "A2 Ford-*.scn [7] Ford A"},        // the first match by name
      {"One.scn", "A2 One.scn [7] "},
      {"Folder.scn", "A2 Folder.scn [7]"},             // only regular files open
      {"../Outside.scn", "A2 ../Outside.scn [7]"},     // never leaves the folder
      {"/etc/passwd", "A2 /etc/passwd [7]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Label(c.scenario), c.label) << c.scenario;
}

TEST_F(ScenarioFolder, OutcomeLabelReadsNoMoreThanALineOfTheTitle) {
  // A title longer than the read limit is cut, not refused: 10239 of the 20000 characters stay.
  Write("Long.scn", "16\n" + std::string(20000, 'x') + "\n");
  EXPECT_EQ(Label("Long.scn", -3), "A2 Long.scn [-3] " + std::string(10239, 'x'));
}

TEST(CampaignLabels, SituationsAndResults) {
  CampaignData campaign;
  BranchSituation* branch = AddBranch(campaign, "B1");
  TerminalSituation* end = AddTerminal(campaign, "END");
  LeadTo(*branch, {branch, end});
  EXPECT_EQ(SituationLabel(*end), "T END (END)");
  EXPECT_EQ(ResultLabel(branch->outcomes.At(0, 0), 0), "(Side A Maj Def) B B1 (B1)");
  EXPECT_EQ(ResultLabel(branch->outcomes.At(0, 0), 3), "(Side A Min Vic) T END (END)");
}

TEST(FieldText, PayoffConvertsAsTheCLibraryButSaturates) {
  struct Case {
    const char* field;
    int32_t payoff;
  };
  // The smallest int32_t is written as -2147483647 - 1 because 2147483648 does not fit an int.
  const Case cases[] = {
      {"42", 42},          {"  -17", -17},       {"+5x", 5},           {"12 34", 12},
      {"abc", 0},          {"", 0},              {"-", 0},             {"2147483647", 2147483647},
      {"2147483648", 2147483647},                {"99999999999999999999999", 2147483647},
      {"-2147483648", -2147483647 - 1},          {"-99999999999999999999", -2147483647 - 1},
      {"\t\n7", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(StoredPayoff(c.field), c.payoff) << c.field;
}

// Each kind of field is cleaned in its own way: the id loses its spaces and tab, the scenario name
// its slash, and the text turns each line end, with \r\n counted as one, into a space. A line
// loses leading blanks but keeps its slash.
TEST(FieldText, StoredFieldsReadBackAsShown) {
  EXPECT_EQ(StoredId(" MY ID\t2 "), "MYID2");
  EXPECT_EQ(StoredScenario("Maps/Keep.scn"), "MapsKeep.scn");
  EXPECT_EQ(StoredText("one\r\ntwo\nthree\rfour"), "one two three four");
  EXPECT_EQ(StoredLine("  Campaign/map.bmp"), "Campaign/map.bmp");
  EXPECT_EQ(StoredName("   Spring", "Old"), "Spring");
  EXPECT_EQ(StoredName("   ", "Old"), "Old");
  EXPECT_EQ(StoredName("", "Old"), "Old");
  EXPECT_EQ(StoredLine(std::string(20000, 'y')).size(), kFieldLimit);
}

}  // namespace
