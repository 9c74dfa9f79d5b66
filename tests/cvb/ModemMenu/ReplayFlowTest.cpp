// Recording a battle and playing it back on the game's frame: a battle the
// computer plays on both sides is recorded, then replayed step by step
// (the replay timer's steps fired, not waited) into the same battle; pause,
// speeds, Esc and "Restart Replay"; the frame's own recording.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

#include "../FrameFixture.h"
#include "DialogAnswer.h"
#include "Units/Forces/RandomDraws.h"
#include "common/addons/HostileFiles.h"
#include "tests/cvb/PlayModes/ComputerTurn.h"

namespace {

namespace fs = std::filesystem;

class ReplayFlowTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (IsSkipped()) return;
    folder = fs::temp_directory_path() / ("vmk-replay-" + std::to_string(getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override {
    FrameTest::TearDown();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Plays phases on both sides by the computer until it has moved, fired and advanced.
  std::string RecordComputerBattle(HeadlessPlayer& recorder, ComputerActions& done) {
    SetRandomSeed(17, false);
    SetRandomSeed(17, true);
    RecordingFile file;
    const std::string path = (folder / "battle.btr").string();
    EXPECT_TRUE(file.Open(path));
    recorder.core.state.playMode = kPlayRecordBattle;
    recorder.core.SetActionLog(&file.Stream());
    recorder.core.SendBattleState();
    for (int phase = 0; phase < 12; ++phase) {
      ComputerTurn::PlayPhase(recorder, done);
      if (!ComputerTurn::AdvanceAsCommander(recorder)) break;
      if (done.moves > 0 && done.fires > 0 && phase >= 4) break;
    }
    EXPECT_TRUE(file.Finish());
    return path;
  }

  // Fires the replay's timer steps until the replay ends; bounded.
  void PlayToTheEnd() {
    for (int n = 0; n < 20000 && (frame->IsReplaying() || frame->IsReplayStepPending()); ++n) frame->ReplayStep();
  }

  bool Shown(const std::string& text) {
    for (const auto& box : ui.shown)
      if (box.text == text) return true;
    return false;
  }

  std::string WriteReplay(const std::string& name, const std::string& text) {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::string BattleCommand() {
    std::ostringstream battle;
    Game().WriteBattle(battle);
    std::string log;
    AppendLogCommand(log, BattleStateCommand(0, battle.str()));
    return log;
  }

  DialogAnswer dialogs;
  fs::path folder;
};

TEST_F(ReplayFlowTest, ARecordedComputerBattleReplaysIntoTheSameBattle) {
  HeadlessPlayer recorder(LoadBundledBattle());
  recorder.game->SetAutomatic(0, true);
  ComputerActions done;
  const std::string path = RecordComputerBattle(recorder, done);
  ASSERT_GT(done.moves, 0);
  ASSERT_GT(done.fires, 0);

  // The same recording with its line ends made CR LF or CR alone, as
  // another system's editor or mailer leaves it, replays alike.
  std::ifstream recording(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(recording), std::istreambuf_iterator<char>()};
  const std::string recorded = SharedText(*recorder.game);
  for (const HostileText& form : LineEndForms(text)) {
    SCOPED_TRACE(form.what);
    ui.shown.clear();
    ASSERT_TRUE(frame->StartReplay(WriteReplay("form.btr", form.text), true));
    EXPECT_TRUE(frame->IsReplaying());
    EXPECT_FALSE(frame->IsLocalControl());
    PlayToTheEnd();
    EXPECT_FALSE(frame->IsReplaying());
    EXPECT_TRUE(Shown("End of Battle Replay"));
    EXPECT_FALSE(Shown(kTextErrorReadingReplay));
    const std::string replayed = SharedText(Game());
    EXPECT_TRUE(recorded == replayed) << FirstDifference(recorded, replayed);
  }
}

TEST_F(ReplayFlowTest, BrokenOrMissingReplayFilesEndWithTheirMessage) {
  const std::string battle = BattleCommand();
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"only the battle", battle, "End of Battle Replay"},
      {"last command without its bar", battle + "p0", "End of Battle Replay"},
      {"a command that cannot apply", battle + "x999 999 998 998|\n", kTextErrorReadingReplay},
      {"a battle that does not read", "s0\nnot a battle|\n", kTextErrorReadingReplay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.shown.clear();
    ASSERT_TRUE(frame->StartReplay(WriteReplay("case.btr", c.text), true));
    PlayToTheEnd();
    EXPECT_FALSE(frame->IsReplaying());
    EXPECT_TRUE(Shown(c.message));
    EXPECT_TRUE(Shown("End of Battle Replay"));
  }
  ui.shown.clear();
  EXPECT_FALSE(frame->StartReplay((folder / "none.btr").string(), true));
  EXPECT_TRUE(Shown(kTextErrorOpeningReplay));
  EXPECT_FALSE(frame->IsReplaying());

  // What holds no command, or is no file to read, is said at once and
  // leaves the battle on the map.
  MakeSpecialFiles(folder / "folder.btr", folder / "fifo.btr");
  const std::string before = SharedText(Game());
  for (const std::string& path : {(folder / "folder.btr").string(), (folder / "fifo.btr").string(),
                                  std::string("/dev/zero"), WriteReplay("empty.btr", ""),
                                  WriteReplay("cr.btr", "\r\r\r\r")}) {
    SCOPED_TRACE(path);
    ui.shown.clear();
    {
      WithinASecond quick(path);
      EXPECT_FALSE(frame->StartReplay(path, true));
    }
    EXPECT_TRUE(Shown(kTextErrorReadingReplay));
    EXPECT_FALSE(frame->IsReplaying());
    EXPECT_FALSE(frame->IsReplayStepPending());
    EXPECT_EQ(SharedText(Game()), before);
  }
}

TEST_F(ReplayFlowTest, PauseSpeedsEscapeAndRestartAsTheViewerAsks) {
  // A battle and two phase advances: the timer waits between them.
  const std::string path = WriteReplay("steps.btr", BattleCommand() + "p0|\np0|\n");
  struct Step {
    const char* what;
    int command;  // a speed or pause command, Esc (-1), "Restart Replay" (-2), or a step (0)
    bool paused, pending;
    int moveDelay;
  };
  const Step steps[] = {
      {"starts at medium", 0, false, true, 300},
      {"pause", 1613, true, false, 300},
      {"resume", 1613, false, true, 300},
      {"top speed", 1609, false, true, 25},
      {"pause again", 1613, true, false, 25},
      {"slow resumes", 1612, false, true, 600},
      {"fast", 1610, false, true, 50},
      {"Esc stops the steps", -1, false, false, 50},
      {"Restart goes on", -2, false, true, 50},
  };
  ASSERT_TRUE(frame->StartReplay(path, true));
  frame->ReplayStep();  // the battle
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.command > 0) frame->OnReplayCommand(step.command);
    if (step.command == -1) frame->OnKeyDown(WXK_ESCAPE, false);
    if (step.command == -2) frame->OnModesCommand(kCmdRestartReplay);
    EXPECT_EQ(frame->replayPaused, step.paused);
    EXPECT_EQ(frame->IsReplayStepPending(), step.pending);
    EXPECT_EQ(frame->moveDelay, step.moveDelay);
    EXPECT_TRUE(frame->IsReplaying());
  }
  PlayToTheEnd();
  EXPECT_TRUE(Shown("End of Battle Replay"));
  // Every replay starts at medium speed.
  ASSERT_TRUE(frame->StartReplay(path, true));
  EXPECT_EQ(frame->moveDelay, 300);
  frame->OnKeyDown(WXK_ESCAPE, false);
  frame->CloseReplay();
}

// Cancel in a replay's report box stops the reports until the replay ends:
// later reports show no box and wait no report delay, and the delay comes
// back for play afterwards.
TEST_F(ReplayFlowTest, CancelInAReportBoxStopsTheReportsOfTheReplay) {
  class CancelReports : public wxModalDialogHook {
   public:
    CancelReports() { Register(); }
    ~CancelReports() override { Unregister(); }
    int shown = 0;

   protected:
    int Enter(wxDialog*) override {
      ++shown;
      return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
  } cancel;
  std::string log = BattleCommand();
  AppendLogCommand(log, FormatCommand(ReportCommand('B', {3, 3}, "Fire at (3, 3)\n    Musketeers")));
  AppendLogCommand(log, FormatCommand(ReportCommand('B', {4, 3}, "Fire at (4, 3)\n    Pikemen")));
  const int delay = frame->reportDisplayTime;
  ASSERT_TRUE(frame->StartReplay(WriteReplay("reports.btr", log), true));
  frame->ReplayStep();  // the battle
  frame->ReplayStep();  // the first report, cancelled
  EXPECT_EQ(cancel.shown, 1);
  EXPECT_EQ(frame->reportDisplayTime, 0);
  frame->ReplayStep();  // the second report: no box
  EXPECT_EQ(cancel.shown, 1);
  PlayToTheEnd();
  EXPECT_TRUE(Shown("End of Battle Replay"));
  EXPECT_EQ(frame->reportDisplayTime, delay);
  // The next replay shows its first report again (and is cancelled there).
  ASSERT_TRUE(frame->StartReplay(WriteReplay("reports.btr", log), true));
  PlayToTheEnd();
  EXPECT_EQ(cancel.shown, 2);
}

TEST_F(ReplayFlowTest, RecordBattleWritesBesideItsTargetAndRenamesWhenItEnds) {
  const std::string path = (folder / "battle.btr").string();
  std::ofstream(path) << "an older recording";
  ASSERT_TRUE(frame->StartRecording(path));
  EXPECT_EQ(frame->PlayMode(), kPlayRecordBattle);
  EXPECT_TRUE(frame->IsModesCommandChecked(kCmdRecordBattle));
  frame->SendMove({5, 5}, {5, 6});
  std::ifstream older(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "an older recording");
  frame->OnModesCommand(kCmdRecordBattle);  // ends the recording
  EXPECT_EQ(frame->PlayMode(), kPlayNormal);
  std::ifstream in(path, std::ios::binary);
  std::string command;
  ASSERT_EQ(ReadReplayCommand(in, command), ReplayRead::Command);
  EXPECT_EQ(command.substr(0, 3), "s" + std::to_string(frame->LocalSide()) + "\n");
  ASSERT_EQ(ReadReplayCommand(in, command), ReplayRead::Command);
  EXPECT_EQ(command[0], 'x');
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
  ui.shown.clear();
  EXPECT_FALSE(frame->StartRecording((folder / "no such folder" / "b.btr").string()));
  EXPECT_TRUE(Shown(kTextErrorOpeningReplay));
  EXPECT_EQ(frame->PlayMode(), kPlayNormal);
}

}  // namespace
