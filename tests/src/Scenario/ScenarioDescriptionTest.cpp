// The scenario editor's description after the scenario text: written after
// the AI scripts, read back from where the scenario reader stops.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Scenario/Scenario/ScenarioDescription.h"
#include "Units/Forces/BattleFile.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Logging.h"
#include "addons/Startup.h"

namespace {

// Reads in binary so the line endings arrive unchanged for the byte-for-byte comparisons. A file
// that cannot be opened gives an empty string here, not an error.
std::string BundledText() {
  std::ifstream in(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Copies the linked list in order into a vector that the tests can compare in one step; an empty
// line stays as an empty element.
std::vector<std::string> Lines(const ScenarioDescription& description) {
  std::vector<std::string> lines;
  for (auto* node = description.lines.first; node; node = node->next) lines.emplace_back(node->value.c_str());
  return lines;
}

class ScenarioDescriptionTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the title is installed before Open creates a game. Both
  // settings are global and stay in place after the test.
  ScenarioDescriptionTest() {
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
  }

  // The scenario as the editor saves it: the game's text, then the trailer.
  static std::string Saved(const Control& game, const ScenarioDescription& description) {
    std::ostringstream out;
    // The trailer goes into the same stream straight after the scenario, with no separator added
    // here. A failed write is recorded, but the function still returns the text so far.
    EXPECT_TRUE(game.WriteScenario(out));
    description.Write(out);
    return out.str();
  }

  // Opens the text as the editor does; the description read after it.
  static std::unique_ptr<Control> Open(const std::string& text, ScenarioDescription& description) {
    auto game = Control::Create();
    std::istringstream in(text);
    CharString error;
    // An ASSERT cannot be used in a function that returns a value, so a failed load is recorded
    // and the game is still returned.
    EXPECT_TRUE(game->LoadFromText(in, error, true)) << error.c_str();
    // Must use the same stream as the load: the description starts where the scenario reader
    // stopped, and a fresh stream would start again at the scenario's first line.
    description.Read(in);
    return game;
  }
};

TEST_F(ScenarioDescriptionTest, SaveAndReopenGiveTheSameTextByteForByte) {
  for (bool lastScriptEmpty : {false, true}) {
    ScenarioDescription description;
    auto game = Open(BundledText(), description);
    // One more script at the end puts an empty one right before the trailer, where the boundary
    // between the two is hardest to keep.
    if (lastScriptEmpty) game->SetScriptCount(game->AIScriptCount() + 1);
    description.author = "R. Alder";
    // The blank middle line must survive: it neither ends the description nor gets dropped.
    for (const char* line : {"The keep must hold until the relief", "", "arrives from the north."}) {
      description.lines.Append(CharString(line));
    }
    const std::string saved = Saved(*game, description);

    ScenarioDescription reread;
    auto reopened = Open(saved, reread);
    EXPECT_EQ(std::string(reread.author.c_str()), "R. Alder");
    EXPECT_EQ(Lines(reread), Lines(description));
    // Saving again also covers the scenario part, which the comparisons of author and lines above
    // do not reach.
    EXPECT_EQ(Saved(*reopened, reread), saved) << "last script empty: " << lastScriptEmpty;
  }
}

TEST_F(ScenarioDescriptionTest, TrailerFormsReadAsTheEditorWroteThem) {
  ScenarioDescription empty;
  auto game = Open(BundledText(), empty);
  std::ostringstream out;
  ASSERT_TRUE(game->WriteScenario(out));
  // The game's own output without a trailer, so each case below controls every byte that follows
  // the scenario.
  const std::string scenario = out.str();
  struct Case {
    const char* name;
    std::string trailer;
    std::string author;
    std::vector<std::string> lines;
  };
  // The first trailer line is the author even when empty: "\none\ntwo\n" gives an empty author and
  // the lines "one" and "two".
  const Case cases[] = {
      {"the file ends with the scenario", "", "", {}},
      {"author only", "Tull\n", "Tull", {}},
      {"an empty author and lines", "\none\ntwo\n", "", {"one", "two"}},
      {"carriage returns dropped", "Tull\r\none\r\n\r\n", "Tull", {"one", ""}},
      {"a last line without its line break is lost", "Tull\none\ntwo", "Tull", {"one"}},
      {"long lines kept whole", "Tull\n" + std::string(12000, 'x') + "\n", "Tull", {std::string(12000, 'x')}},
  };
  for (const Case& c : cases) {
    ScenarioDescription description;
    // Old contents show that Read replaces rather than appends; with an empty trailer both must
    // end up empty.
    description.author = "old";
    description.lines.Append(CharString("old line"));
    Open(scenario + c.trailer, description);
    EXPECT_EQ(std::string(description.author.c_str()), c.author) << c.name;
    EXPECT_EQ(Lines(description), c.lines) << c.name;
  }
  // No lines: exactly one trailer line, the author's.
  ScenarioDescription authorOnly;
  authorOnly.author = "";
  // The empty author still takes a line, otherwise the first description line would be read back
  // as the author.
  EXPECT_EQ(Saved(*game, authorOnly), scenario + "\n");
}

}  // namespace

namespace {

// A scenario whose side to move is not its table's First Side: the editor's
// checks name it, and the game notes it in the engine log when it opens it.
TEST_F(ScenarioDescriptionTest, AStartSideOtherThanTheTablesFirstSideIsReported) {
  // The bundled battle as shipped: the Crown moves in turn 1, its table names the League.
  const std::string text = BundledText();
  // The process id keeps test processes running at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("start-side-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string scenario = (folder / "Turned.scn").string();
  // The temporary stream closes at the end of this statement, so the file is complete before
  // LoadBattle opens it.
  std::ofstream(scenario, std::ios::binary) << text;
  const std::string log = (folder / "engine.log").string();
  const std::string savedLog = GetLogFilePath(LogDestination::EngineLog);
  SetLogFilePath(LogDestination::EngineLog, log);

  CharString error;
  auto game = LoadBattle<Control>(scenario, true, nullptr, error);
  // Restored before the assertion below, which leaves the test on failure and would otherwise keep
  // later logging in the temporary file.
  SetLogFilePath(LogDestination::EngineLog, savedLog);
  ASSERT_TRUE(game) << error.c_str();
  const std::string expected = std::string("Start Side Error: ") + SideName(0).c_str() +
                               " moves first, but the parameter table's First Side is " + SideName(1).c_str();
  EXPECT_EQ(std::string(CheckStartSide(*game).c_str()), expected + "\n");
  const std::vector<ScenarioCheckReport> reports = RunOpenChecks(*game);
  // Stops here on an empty list, because back() on it would be undefined.
  ASSERT_FALSE(reports.empty());
  EXPECT_STREQ(reports.back().caption, "Start Side Check");
  EXPECT_EQ(std::string(reports.back().text.c_str()), expected + "\n");
  std::ifstream in(log);
  std::ostringstream logged;
  logged << in.rdbuf();
  // Searched for rather than compared whole, since the log may hold other text around the message.
  EXPECT_NE(logged.str().find(expected), std::string::npos) << logged.str();
  EXPECT_NE(logged.str().find("WARNING"), std::string::npos) << logged.str();
  std::filesystem::remove_all(folder);
}

}  // namespace
