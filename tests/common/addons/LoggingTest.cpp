/*
 * Drives the log functions against real files in a scratch folder and compares what was written
 * byte for byte. The fixture pins the clock and the program name, so each line starts with a known
 * stamp and " vmk: ", and records message boxes instead of showing them. Tests that check several
 * messages either delete the log between cases or add up the expected text, because the log is
 * appended to. The last two tests need no files and check only names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <thread>
#include <vector>

#include "LoggingTestSupport.h"
#include "addons/Logging.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Points the error and engine logs at two files in the scratch folder. Neither file exists until
// something is logged, which lets a test check that nothing was written.
class LoggingTest : public LogFixture {
 protected:
  void SetUp() override {
    // The base must run first: it creates the folder used below and clears all log paths, so paths
    // set earlier would be lost.
    LogFixture::SetUp();
    errorLog = folder / "error.log";
    engineLog = folder / "engine.log";
    SetLogFilePath(LogDestination::ErrorLog, errorLog.string());
    SetLogFilePath(LogDestination::EngineLog, engineLog.string());
  }

  fs::path errorLog;
  fs::path engineLog;
};

TEST_F(LoggingTest, EachKindHasItsPrefix) {
  struct Case {
    LogKind kind;
    std::string expected;
  };
  // Debug, Error and Trace lines carry the source position; Info, Notice and Warning lines go
  // straight from the prefix to the message.
  const std::string position = "(Forces.cpp, line 42, Forces::Load()) ";
  const Case cases[] = {
      {LogKind::Debug, " vmk: [DEBUG ID 7] " + position},
      {LogKind::Info, " vmk: [INFO ID 7] "},
      {LogKind::Notice, " vmk: [NOTICE ID 7] "},
      {LogKind::Warning, " vmk: [WARNING ID 7] "},
      {LogKind::Error, " vmk: [ERROR ID 7] " + position},
      {LogKind::Trace, " vmk: [TRACE ID 7] " + position},
  };
  std::string expected;
  for (const Case& c : cases) {
    LogMessage(LogDestination::EngineLog, false, c.kind, 7, "/home/dev/src/Units/Forces.cpp", 42,
               "Forces::Load", "value %d", 5);
    // The six messages go to the same file, so the expected text grows by one line for each case.
    expected += kStamp + c.expected + "value 5\n";
  }
  EXPECT_EQ(ReadFile(engineLog), expected);
}

TEST_F(LoggingTest, SourceFileNameLosesOnlyItsFolders) {
  const std::pair<const char*, const char*> cases[] = {
      {"Forces.cpp", "Forces.cpp"},
      {"src/Units/Forces.cpp", "Forces.cpp"},
      {"C:\\game\\Forces.cpp", "Forces.cpp"},
      {nullptr, ""},
  };
  for (const auto& [source, shown] : cases) {
    // A fresh file for each case leaves exactly one line to compare.
    fs::remove(engineLog);
    LogMessage(LogDestination::EngineLog, false, LogKind::Error, 1, source, 3, "F", "x");
    EXPECT_EQ(ReadFile(engineLog),
              std::string(kStamp) + " vmk: [ERROR ID 1] (" + shown + ", line 3, F()) x\n");
  }
}

// ErrorLog is the one destination here that reaches two files, so a single call must leave the
// same line in both.
TEST_F(LoggingTest, ErrorDestinationWritesBothLogsAlike) {
  LOG_MESSAGE(LogDestination::ErrorLog, false, LogKind::Warning, 3, "disk %s", "full");
  std::string line = std::string(kStamp) + " vmk: [WARNING ID 3] disk full\n";
  EXPECT_EQ(ReadFile(errorLog), line);
  EXPECT_EQ(ReadFile(engineLog), line);
}

TEST_F(LoggingTest, MessageBoxShowsTheLineUnlessDestinationIsNowhere) {
  // Nowhere drops the message altogether, even though a box is asked for.
  LogMessage(LogDestination::Nowhere, true, LogKind::Error, 1, "a.cpp", 1, "F", "dropped");
  EXPECT_TRUE(ui.shown.empty());

  // An unknown destination writes nothing but still shows its box.
  LogMessage(static_cast<LogDestination>(9), true, LogKind::Info, 200, "a.cpp", 1, "F", "shown");
  ASSERT_EQ(ui.shown.size(), 1u);
  // The box text is the log line without its closing line break, and the caption is the bare name
  // of the kind.
  EXPECT_EQ(ui.shown[0].text, std::string(kStamp) + " vmk: [INFO ID 200] shown");
  EXPECT_EQ(ui.shown[0].caption, "INFO");
  EXPECT_EQ(ui.shown[0].style, MB_OK);
  EXPECT_FALSE(fs::exists(engineLog));
  EXPECT_FALSE(fs::exists(errorLog));
}

TEST_F(LoggingTest, StandardErrorGetsTheLine) {
  ::testing::internal::CaptureStderr();
  LogMessage(LogDestination::StandardError, false, LogKind::Notice, 4, "a.cpp", 1, "F", "hello");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            std::string(kStamp) + " vmk: [NOTICE ID 4] hello\n");
}

// LogText writes no stamp, prefix or line end: "x" followed by "y\n" leaves "xy\n". The function
// name passed to it doesn't show up either.
TEST_F(LoggingTest, LogTextAddsNothing) {
  // The fixture sets no path for PathLog, so the test gives it one.
  SetLogFilePath(LogDestination::PathLog, (folder / "path.log").string());
  LogText(LogDestination::PathLog, "MinPath::Find", "x");
  LogText(LogDestination::PathLog, "MinPath::Find", "%s\n", "y");
  EXPECT_EQ(ReadFile(folder / "path.log"), "xy\n");
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(LoggingTest, OverlongMessageIsCutToOneLine) {
  std::string huge(40000, 'z');
  LogMessage(LogDestination::EngineLog, false, LogKind::Info, 1, "a.cpp", 1, "F", "%s", huge.c_str());
  std::string text = ReadFile(engineLog);
  // The limit covers the whole line with its stamp and prefix. The cut must still leave room for
  // the line break, or the next message would run on in the same line.
  EXPECT_EQ(text.size(), 16383u);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\n'), text.size() - 1);
}

TEST_F(LoggingTest, SetLogLevelRecordsChangesAndTraces) {
  struct Case {
    int from;
    int to;
    std::vector<std::string> lines;  // the part after the program name
  };
  const std::string entering = "[TRACE ID 2011]";
  const std::string exiting = "[TRACE ID 2012]";
  // The entering trace depends on the old level and the exiting trace on the new one, while the
  // Info line appears only when the level changes. So 0 to 3 logs the change and the exit, and 3
  // to 0 logs the entry and the change.
  const Case cases[] = {
      {0, 0, {}},
      {0, 3, {"[INFO ID 1] in SetLogLevel(), old log level 0, new log level 3", exiting}},
      {2, 2, {entering, exiting}},
      {3, 0, {entering, "[INFO ID 1] in SetLogLevel(), old log level 3, new log level 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    fs::remove(engineLog);
    // The starting level is set directly, because going through SetLogLevel could write lines of
    // its own.
    _loglevel = c.from;
    SetLogLevel(c.to);
    EXPECT_EQ(_loglevel, c.to);
    std::istringstream text(ReadFile(engineLog));
    std::string line;
    std::size_t count = 0;
    while (std::getline(text, line)) {
      // Stops at a surplus line before it would index past the expected ones; the count after the
      // loop catches missing lines.
      ASSERT_LT(count, c.lines.size()) << line;
      EXPECT_THAT(line, HasSubstr("vmk: " + c.lines[count]));
      ++count;
    }
    EXPECT_EQ(count, c.lines.size());
  }
}

// Eight threads write 200 lines each through the destination that feeds both files. Every line
// must match the full pattern and each file must hold 1600, so neither mixed nor lost lines pass.
TEST_F(LoggingTest, LinesOfManyThreadsStayWhole) {
  constexpr int kThreads = 8;
  constexpr int kLines = 200;
  const std::string payload(300, 'p');
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop variable changes while the threads
    // run.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kLines; ++i) {
        LogMessage(LogDestination::ErrorLog, false, LogKind::Info, t, "a.cpp", 1, "F", "%d %s|", i,
                   payload.c_str());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  // The ID is matched as one digit, which holds while the thread numbers stay below 10.
  const std::regex whole(std::string(kStamp) + R"( vmk: \[INFO ID \d\] \d+ p{300}\|)");
  for (const fs::path& log : {errorLog, engineLog}) {
    std::istringstream text(ReadFile(log));
    std::string line;
    int count = 0;
    while (std::getline(text, line)) {
      ASSERT_TRUE(std::regex_match(line, whole)) << line;
      ++count;
    }
    EXPECT_EQ(count, kThreads * kLines);
  }
}

TEST_F(LoggingTest, UnopenableFileIsReportedOnceAndDropped) {
  std::string missing = (folder / "no-such-folder" / "error.log").string();
  SetLogFilePath(LogDestination::ErrorLog, missing);

  ::testing::internal::CaptureStderr();
  LOG_MESSAGE(LogDestination::ErrorLog, false, LogKind::Info, 1, "first");
  LOG_MESSAGE(LogDestination::ErrorLog, false, LogKind::Info, 1, "second");
  std::string reported = ::testing::internal::GetCapturedStderr();

  // Two messages yield one report because the failed path is cleared, as the next check shows. The
  // caller is TestBody, the function Google Test makes from the test's body.
  std::string report = "in logit() (called from TestBody()): " + missing + " file open error\n";
  EXPECT_EQ(reported, report);
  EXPECT_EQ(GetLogFilePath(LogDestination::ErrorLog), "");
  // The engine log of the same destination goes on being written.
  EXPECT_THAT(ReadFile(engineLog), HasSubstr("first\n"));
  EXPECT_THAT(ReadFile(engineLog), HasSubstr("second\n"));
}

TEST_F(LoggingTest, LogFatalWritesItsLineAndExitsWithOne) {
  // The exit happens in a child process, so the test lives on and can read the line the child left
  // in the file.
  EXPECT_EXIT(LOG_FATAL(LogDestination::EngineLog, false, LogKind::Error, 200, "calloc() failure"),
              ::testing::ExitedWithCode(1), "");
  EXPECT_THAT(ReadFile(engineLog), HasSubstr("[ERROR ID 200] ("));
  EXPECT_THAT(ReadFile(engineLog), HasSubstr(") calloc() failure\n"));
}

TEST(ProgramNames, FileNameAndKeyNameComeFromThePath) {
  struct Case {
    const char* path;
    const char* fileName;
    const char* keyName;
  };
  // The key name drops what follows the last dot only, so "a.b.c" becomes "a.b". A null path gives
  // two empty names.
  const Case cases[] = {
      {"/usr/games/vmk", "vmk", "vmk"},
      {"/opt/zel/cvedit.bin", "cvedit.bin", "cvedit"},
      {"tools/a.b.c", "a.b.c", "a.b"},
      {"cvsub", "cvsub", "cvsub"},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    InitProgramNames(c.path);
    EXPECT_EQ(ProgramFileName(), c.fileName);
    EXPECT_EQ(ProgramKeyName(), c.keyName);
  }
}

TEST(LogKindNames, AreTheUpperCaseWords) {
  EXPECT_STREQ(LogKindName(LogKind::Debug), "DEBUG");
  EXPECT_STREQ(LogKindName(LogKind::Trace), "TRACE");
  // A value that names no kind gives an empty string, not a null pointer.
  EXPECT_STREQ(LogKindName(static_cast<LogKind>(6)), "");
}

}  // namespace
