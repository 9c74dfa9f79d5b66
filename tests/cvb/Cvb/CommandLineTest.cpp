#include "cvb/Cvb/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "addons/Manuals.h"
#include "common/addons/LoggingTestSupport.h"

namespace {

struct LineCase {
  std::vector<std::string> arguments;
  std::string scenario;
  int mode, logLevel;
  bool openSaved, campaign;
  int campaignSide;
  bool launched, gettingStarted;
};

TEST(CommandLineTest, SwitchGroupsAndTheFile) {
  const LineCase cases[] = {
      {{}, "", 0, -1, false, false, 0, false, false},
      {{"-L7", "battle.btl"}, "battle.btl", 0, 7, false, false, 0, true, false},
      {{"-hL2"}, "", 1, 2, false, false, 0, true, false},
      {{"-k", "1", "camp.btl"}, "camp.btl", 0, -1, false, true, 1, true, false},
      {{"-k2", "camp.btl"}, "camp.btl", 0, -1, false, true, 2, true, false},
      // Without a number the side stays 0 and the next argument is the file.
      {{"-k", "camp.btl"}, "camp.btl", 0, -1, false, true, 0, true, false},
      {{"-l"}, "", 6, -1, false, false, 0, false, false},
      {{"-s"}, "", 0, -1, false, false, 0, false, true},
      {{"-U", "-u"}, "", 0, -1, false, false, 0, false, false},
      {{"-o"}, "", 0, -1, true, false, 0, true, false},
      {{"-f"}, "", 0, -1, false, false, 0, true, false},
      {{"-te", "x"}, "x", 3, -1, false, false, 0, true, false},
      // "L" uses up the next character even when it is no digit.
      {{"-Lh"}, "", 0, -1, false, false, 0, false, false},
      // The file's words are joined with single blanks; a later "-" is part of it.
      {{"-o", "my", "battle", "-1.btl"}, "my battle -1.btl", 0, -1, true, false, 0, true, false},
  };
  for (const LineCase& c : cases) {
    std::string shown;
    for (const auto& a : c.arguments) shown += a + " ";
    SCOPED_TRACE(shown);
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.scenario.c_str(), c.scenario);
    EXPECT_EQ(line.mode, c.mode);
    EXPECT_EQ(line.logLevel, c.logLevel);
    EXPECT_EQ(line.openSaved, c.openSaved);
    EXPECT_EQ(line.campaign, c.campaign);
    EXPECT_EQ(line.campaignSide, c.campaignSide);
    EXPECT_EQ(line.launched, c.launched);
    EXPECT_EQ(line.gettingStarted, c.gettingStarted);
  }
}

TEST(CommandLineTest, HandBackToTheLauncher) {
  using Args = std::vector<std::string>;
  const CommandLine campaign = ParseCommandLine({"-k", "1", "camp.btl"});
  EXPECT_EQ(HandBackArguments(campaign, "cvlaunch", 3, 0), (Args{"cvlaunch", "-k", "3", "0", "camp.btl"}));
  EXPECT_EQ(HandBackArguments(campaign, "cvlaunch", -1, 0), Args{"cvlaunch"});
  // A play-by-e-mail campaign battle hands back its exchange state without a result.
  EXPECT_EQ(HandBackArguments(campaign, "cvlaunch", -1, 1), (Args{"cvlaunch", "-k", "-1", "1", "camp.btl"}));
  EXPECT_EQ(HandBackArguments(ParseCommandLine({"-L7", "battle.btl"}), "cvlaunch", 2, 0), Args{"cvlaunch"});
  EXPECT_TRUE(HandBackArguments(ParseCommandLine({}), "cvlaunch", 3, 0).empty());
  EXPECT_TRUE(HandBackArguments(ParseCommandLine({"-l", "-s", "-U"}), "cvlaunch", 3, 0).empty());
  // Blanks and shell characters stay inside one argument.
  const CommandLine odd = ParseCommandLine({"-k1", "a b;", "$(rm", "-rf).btl"});
  EXPECT_EQ(HandBackArguments(odd, "cvlaunch", 0, 0).back(), "a b; $(rm -rf).btl");
}

TEST(CommandLineTest, LauncherBesideTheProgramElseOnThePath) {
  const auto folder = std::filesystem::temp_directory_path() / "vmk-launcher-test";
  std::filesystem::create_directories(folder);
  std::filesystem::remove(folder / "cvlaunch");
  EXPECT_EQ(LauncherProgram(folder.string()), "cvlaunch");
  std::ofstream(folder / "cvlaunch") << "#!/bin/sh\n";
  EXPECT_EQ(LauncherProgram(folder.string()), (folder / "cvlaunch").string());
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

class LauncherLogTest : public LogFixture {};

class MissingLauncher : public ProgramLauncher {
 public:
  bool Launch(const std::vector<std::string>&) override { return false; }
};

// A game opened on a file hands back to a launcher that this system does not
// ship: its absence is an info line of the engine log, never an error.
TEST_F(LauncherLogTest, AMissingLauncherIsAnInfoLine) {
  SetLogFilePath(LogDestination::ErrorLog, (folder / "error.log").string());
  SetLogFilePath(LogDestination::EngineLog, (folder / "engine.log").string());
  MissingLauncher missing;
  ScopedLauncher scoped(missing);
  StartLauncher({"cvlaunch"});
  EXPECT_EQ(ReadFile(folder / "error.log"), "");
  const std::string engine = ReadFile(folder / "engine.log");
  EXPECT_NE(engine.find("cannot start the launcher cvlaunch"), std::string::npos) << engine;
  EXPECT_EQ(engine.find("ERROR"), std::string::npos) << engine;
}

}  // namespace
