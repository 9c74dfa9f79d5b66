/*
 * Runs the start-up in a folder of its own and judges it by the globals it sets and the log files
 * it leaves behind. The fixture makes that folder the current directory and fills in the settings;
 * a test then adds arguments, old logs or another log set before calling StartupServices. Order
 * matters: the title is detected before the home folder is taken, and the command line's level
 * switch takes effect after the opening lines are logged.
 */
#include "addons/Startup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LoggingTestSupport.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Start-up takes the current directory as its home, so each test runs in a
// folder of its own and goes back afterwards.
class StartupTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    // Has to be read before the change below, or TearDown would have nowhere to go back to.
    previousDirectory = fs::current_path();
    fs::current_path(folder);
    settings.programPath = "/opt/vmk/vmk";
    settings.versionText = "4.06.5";
    settings.detectTitle = [] { return std::string("Vellmark"); };
  }

  void TearDown() override {
    fs::current_path(previousDirectory);
    // The home folder is a global, so it would otherwise carry over into the next test.
    _GameHomeDirectory.clear();
    LogFixture::TearDown();
  }

  fs::path Logs() const { return folder / "Logs"; }

  fs::path previousDirectory;
  StartupSettings settings;
};

TEST_F(StartupTest, EmptyHomeGetsLogsAndTheStartupLines) {
  settings.arguments = {"-L3", "battle.btl"};
  settings.scenario = "battle.btl";
  ASSERT_TRUE(StartupServices(settings));

  EXPECT_EQ(_GameHomeDirectory, folder.string());
  EXPECT_EQ(GetCompanyName(), "ZEL LLC");
  EXPECT_EQ(ProgramFileName(), "vmk");
  EXPECT_EQ(GetLogFilePath(LogDestination::EngineLog), (Logs() / "engine.log").string());
  EXPECT_EQ(GetLogFilePath(LogDestination::ErrorLog), (Logs() / "error.log").string());
  EXPECT_EQ(GetLogFilePath(LogDestination::AiLog), (Logs() / "ai.log").string());
  EXPECT_EQ(GetLogFilePath(LogDestination::PathLog), (Logs() / "path.log").string());
  EXPECT_EQ(_loglevel, 3);

  // The level line shows 0 because it is written before start-up sets level 1 and the switch then
  // makes it 3. Only the head of the log is compared, since trace lines follow.
  const std::string info = std::string(kStamp) + " vmk: [INFO ID 1] ";
  const std::string startupLines = info + "vmk 4.06.5 startup\n" +
                                   info + "_Game is Vellmark\n" +
                                   info + "_GameHomeDirectory is " + folder.string() + "\n" +
                                   info + "_loglevel is 0, _ai_loglevel is 0\n" +
                                   info + "command line parameters: -L3 battle.btl\n" +
                                   info + "_scenario is battle.btl\n";
  std::string engine = ReadFile(Logs() / "engine.log");
  ASSERT_GE(engine.size(), startupLines.size());
  EXPECT_EQ(engine.substr(0, startupLines.size()), startupLines);
  // Start-up set level 1 before the switch, so the change is traced too.
  EXPECT_THAT(engine, HasSubstr("[TRACE ID 2011] ("));
  EXPECT_THAT(engine, HasSubstr(info + "in SetLogLevel(), old log level 1, new log level 3\n"));
}

TEST_F(StartupTest, NoCommandLineLeavesLevelOneAndWritesFourLines) {
  ASSERT_TRUE(StartupServices(settings));
  EXPECT_EQ(_loglevel, 1);
  std::string engine = ReadFile(Logs() / "engine.log");
  // These are the version, title, home folder and level lines; setting level 1 adds no line of its
  // own.
  EXPECT_EQ(std::count(engine.begin(), engine.end(), '\n'), 4);
  EXPECT_THAT(engine, Not(HasSubstr("command line parameters")));
  EXPECT_THAT(engine, Not(HasSubstr("_scenario")));
}

TEST_F(StartupTest, GameStartsItsLogsAfresh) {
  fs::create_directories(Logs());
  WriteFile(Logs() / "engine.log", "old engine\n");
  WriteFile(Logs() / "path.log", "old path\n");
  WriteFile(Logs() / "ai.log", "last run\n");
  WriteFile(Logs() / "ai.bak.log", "run before\n");
  WriteFile(Logs() / "error.log", "kept\n");

  ASSERT_TRUE(StartupServices(settings));

  // The engine and path logs are dropped, the AI log replaces the old backup so that one earlier
  // run is kept, and the error log is only added to.
  EXPECT_THAT(ReadFile(Logs() / "engine.log"), Not(HasSubstr("old engine")));
  EXPECT_FALSE(fs::exists(Logs() / "path.log"));
  EXPECT_FALSE(fs::exists(Logs() / "ai.log"));
  EXPECT_EQ(ReadFile(Logs() / "ai.bak.log"), "last run\n");
  EXPECT_EQ(ReadFile(Logs() / "error.log").substr(0, 5), "kept\n");
}

TEST_F(StartupTest, MissingAiLogKeepsTheOldBackup) {
  fs::create_directories(Logs());
  WriteFile(Logs() / "ai.bak.log", "run before\n");
  // With no AI log to move, the backup must be neither deleted nor replaced.
  ASSERT_TRUE(StartupServices(settings));
  EXPECT_EQ(ReadFile(Logs() / "ai.bak.log"), "run before\n");
}

TEST_F(StartupTest, ScenarioEditorKeepsItsLogsAndHasNoAiLog) {
  fs::create_directories(Logs());
  WriteFile(Logs() / "edit.log", "earlier session\n");
  WriteFile(Logs() / "path.log", "earlier path\n");
  settings.logFiles = LogFileSet::ScenarioEditor;

  ASSERT_TRUE(StartupServices(settings));

  EXPECT_EQ(GetLogFilePath(LogDestination::EngineLog), (Logs() / "edit.log").string());
  EXPECT_EQ(GetLogFilePath(LogDestination::AiLog), "");
  EXPECT_EQ(ReadFile(Logs() / "edit.log"), "earlier session\n");
  EXPECT_EQ(ReadFile(Logs() / "path.log"), "earlier path\n");
}

TEST_F(StartupTest, HomeWhereNoLogCanBeWrittenFails) {
  // A plain file of that name keeps the Logs folder from being created, so the complaint has to go
  // to standard error.
  WriteFile(folder / "Logs", "a file where the folder should be");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(StartupServices(settings));
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("no log file can be written"));
}

TEST_F(StartupTest, TitleIsDetectedBeforeTheHomeFolderIsTaken) {
  std::string homeSeenByTitle = "unset";
  _GameHomeDirectory = "before";
  settings.detectTitle = [&] {
    homeSeenByTitle = _GameHomeDirectory;
    return std::string();
  };
  ASSERT_TRUE(StartupServices(settings));
  EXPECT_EQ(homeSeenByTitle, "before");
  EXPECT_THAT(ReadFile(Logs() / "engine.log"), HasSubstr("] _Game is \n"));
}

TEST_F(StartupTest, LogLevelSwitches) {
  struct Case {
    std::vector<std::string> arguments;
    int level;
  };
  // Switches may share one dash, the last level wins, and a value such as the 1 after -k does not
  // end the scan. The first argument that is neither does, so -L4 after battle.btl is ignored. An
  // L without a digit leaves the level alone.
  const Case cases[] = {
      {{"-L3"}, 3},
      {{"-hL2", "battle.btl"}, 2},
      {{"-o", "-L7", "saved.btl"}, 7},
      {{"-k", "1", "-L5", "camp.btl"}, 5},
      {{"-Lx"}, 1},
      {{"-L"}, 1},
      {{"battle.btl", "-L4"}, 1},
      {{"-L2L6"}, 6},
  };
  SetupLogFiles(LogFileSet::Game);
  for (const Case& c : cases) {
    // Cases that expect 1 would otherwise see the level left by the case before.
    _loglevel = 1;
    ApplyLogLevelSwitches(c.arguments);
    EXPECT_EQ(_loglevel, c.level) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
