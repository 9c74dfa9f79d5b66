// Replay files and the action log read back command by command, and the
// recording that writes them beside their target.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlayFileFixtures.h"
#include "common/addons/HostileFiles.h"
#include "common/addons/ScratchFolder.h"
#include "cvb/PlayModes/ReplayReader.h"

namespace {

namespace fs = std::filesystem;

// Reads replay text at two levels, ReadReplayCommand on a stream and ReplaySource over a file or a
// log in memory, and checks the RecordingFile that writes such text. This helper gathers commands
// until the reader answers something other than Command and hands that answer back in last, so a
// test can tell a plain end from a command that is too long. AppendLogCommand frames each command
// with a bar and a line break, the same framing the reader splits at. The recording tests use a
// folder of their own, where a leftover temporary file shows in the file count.
std::vector<std::string> CommandsOf(const std::string& text, ReplayRead& last) {
  std::istringstream in(text);
  std::vector<std::string> commands;
  std::string command;
  while ((last = ReadReplayCommand(in, command)) == ReplayRead::Command) commands.push_back(command);
  return commands;
}

TEST(ReplayReaderTest, CommandsAreSplitAtTheirBarAndEndWhereTheFramingStops) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> commands;
  };
  // The bar counts only with a line break somewhere after it: "p|ignored\nC2|\n" gives p and C2,
  // while the C2 of "p|\nC2|" is lost although its bar is there.
  const std::vector<Case> cases = {
      {"line breaks before the bar belong to the command", "s0\n16\nTitle\n|\np|\n", {"s0\n16\nTitle\n", "p"}},
      {"the rest of the line after the bar is skipped", "p|ignored\nC2|\n", {"p", "C2"}},
      {"a bar not followed by a line break is not played", "p|\nC2|", {"p"}},
      {"a last command without its bar is not played", "p|\nC2\n", {"p"}},
      {"an empty command ends the replay", "p|\n|\nC2|\n", {"p"}},
      {"an empty file", "", {}},
  };
  for (const Case& c : cases) {
    ReplayRead last = ReplayRead::Command;
    EXPECT_EQ(CommandsOf(c.text, last), c.commands) << c.what;
    EXPECT_EQ(last, ReplayRead::End) << c.what;
  }
}

// A replay file written with CR LF or CR alone plays the same commands as
// the LF one; what holds no command, or is no regular file, is refused at
// once without an exception.
TEST(ReplayReaderTest, AFileReadsAlikeInEveryLineEndAndSpecialFilesAreRefused) {
  ScratchFolder folder;
  std::string log;
  // Two of the commands hold line breaks of their own, so the forms below change line ends inside
  // commands as well as behind the bars. The expected texts use LF throughout.
  AppendLogCommand(log, BattleStateCommand(1, "16\nTitle\nmore\n"));
  AppendLogCommand(log, "B3 4 Fire\nsecond line");
  AppendLogCommand(log, "p");
  const std::vector<std::string> expected{"s1\n16\nTitle\nmore\n", "B3 4 Fire\nsecond line", "p"};
  for (const HostileText& form : LineEndForms(log)) {
    SCOPED_TRACE(form.what);
    WriteWholeFile(folder / "battle.btr", form.text);
    ReplaySource source;
    ASSERT_EQ(source.OpenFile((folder / "battle.btr").string()), ReplayOpen::Opened);
    std::vector<std::string> commands;
    std::string command;
    while (source.Next(command) == ReplayRead::Command) commands.push_back(command);
    EXPECT_EQ(commands, expected);
  }

  MakeSpecialFiles(folder / "folder.btr", folder / "fifo.btr");
  WriteWholeFile(folder / "empty.btr", "");
  // Line ends alone make a file that is not empty but still holds no command.
  WriteWholeFile(folder / "cr.btr", "\r\r\r");
  // Opening a fifo nobody writes to can block, and /dev/zero never ends, so a plain read of either
  // would hang the test.
  for (const fs::path& path : {folder / "folder.btr", folder / "fifo.btr", fs::path("/dev/zero"), folder / "empty.btr",
                               folder / "cr.btr"}) {
    SCOPED_TRACE(path.string());
    WithinASecond quick(path.string());
    ReplaySource source;
    EXPECT_EQ(source.OpenFile(path.string()), ReplayOpen::Unreadable);
    EXPECT_FALSE(source.IsOpen());
  }
}

TEST(ReplayReaderTest, ACommandIsReadWholeUpToTheCapAndRefusedPastIt) {
  // Longer than the 102,400-character buffer a command was once read in.
  const std::string battle = "s1\n" + std::string(250000, 'b');
  ReplayRead last = ReplayRead::Command;
  EXPECT_EQ(CommandsOf(battle + "|\np|\n", last), (std::vector<std::string>{battle, "p"}));

  // The cap is inclusive: four characters pass with a cap of 4, and the fifth in "abcde" gives
  // TooLong.
  std::istringstream in("abcd|\np|\n");
  std::string command;
  EXPECT_EQ(ReadReplayCommand(in, command, 4), ReplayRead::Command);
  std::istringstream over("abcde|\np|\n");
  EXPECT_EQ(ReadReplayCommand(over, command, 4), ReplayRead::TooLong);
  // The text must not grow past the cap even when the command is refused.
  EXPECT_LE(command.size(), 4u);
}

TEST(ReplayReaderTest, TheSourcePlaysAFileOrALogInMemory) {
  std::string log;
  AppendLogCommand(log, BattleStateCommand(1, "16\nTitle\n"));
  AppendLogCommand(log, "p");
  EXPECT_EQ(log, "s1\n16\nTitle\n|\np|\n");

  ReplaySource source;
  EXPECT_EQ(source.OpenFile("/nonexistent/battle.btr"), ReplayOpen::Missing);
  EXPECT_FALSE(source.IsOpen());
  // The same source is used again after the failed OpenFile, which must not stand in the way of a
  // later open.
  source.OpenLog(log);
  std::string command;
  EXPECT_EQ(source.Next(command), ReplayRead::Command);
  EXPECT_EQ(command, "s1\n16\nTitle\n");
  EXPECT_EQ(source.Next(command), ReplayRead::Command);
  EXPECT_EQ(source.Next(command), ReplayRead::End);
  source.Close();
  // A closed source answers End, so a caller's loop stops without asking IsOpen.
  EXPECT_EQ(source.Next(command), ReplayRead::End);
}

// Each test starts with a target that already holds a known text, which shows whether a recording
// has touched it.
class RecordingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("vmk-recording-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    target = (folder / "battle.btr").string();
    std::ofstream(target) << "the last recording";
  }
  void TearDown() override { fs::remove_all(folder); }

  // The empty braces become a default directory_iterator, which marks the end of the listing.
  int FilesInFolder() const { return static_cast<int>(std::distance(fs::directory_iterator(folder), {})); }

  fs::path folder;
  std::string target;
};

TEST_F(RecordingFileTest, TheTargetIsReplacedOnlyWhenTheRecordingEnds) {
  // Sets a mode of its own on the old file so that the last check can see it carried over to the
  // new one.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  RecordingFile recording;
  ASSERT_TRUE(recording.Open(target));
  recording.Append(BattleStateCommand(0, "16\n"));
  recording.Append("p");
  // Without the flush the text could still sit in the stream's buffer, and the target would look
  // untouched even if the recording wrote straight into it.
  recording.Stream().flush();
  EXPECT_EQ(FileText(target), "the last recording");
  ASSERT_TRUE(recording.Finish());
  EXPECT_EQ(FileText(target), "s0\n16\n|\np|\n");
  EXPECT_EQ(FilesInFolder(), 1);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(RecordingFileTest, AnAbandonedRecordingLeavesTheTargetAndNoTemporaryFile) {
  {
    // The inner scope destroys the recording without Finish, which is how one is abandoned; inside
    // it the folder holds two files, the target and the temporary one.
    RecordingFile recording;
    ASSERT_TRUE(recording.Open(target));
    recording.Append("p");
    EXPECT_EQ(FilesInFolder(), 2);
  }
  EXPECT_EQ(FileText(target), "the last recording");
  EXPECT_EQ(FilesInFolder(), 1);

  RecordingFile nowhere;
  EXPECT_FALSE(nowhere.Open((folder / "missing" / "battle.btr").string()));
  // Finish after a failed Open reports failure too, so a caller that checks only the end still
  // learns of it.
  EXPECT_FALSE(nowhere.Finish());
}

}  // namespace
