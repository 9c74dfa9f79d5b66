// The commands as an action log holds them: the letters a fire, a melee, a
// move and a phase start produce, in order; and a turn the computer played,
// written to a log and read back through the dispatcher into a fresh game
// object, giving the same battle.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Base/HexGeometry.h"
#include "Units/Forces/RandomDraws.h"
#include "addons/Clock.h"
#include "cvb/PlayModes/ReplayReader.h"
#include "tests/cvb/PlayModes/ComputerTurn.h"

namespace {

// Every command of a log, as the replay reads them.
std::vector<std::string> LogCommands(const std::string& log) {
  std::istringstream in(log);
  std::vector<std::string> commands;
  std::string command;
  while (ReadReplayCommand(in, command) == ReplayRead::Command) commands.push_back(command);
  return commands;
}

std::string Letters(const std::vector<std::string>& commands) {
  std::string letters;
  for (const std::string& command : commands) letters += command.empty() ? '?' : command[0];
  return letters;
}

class ActionLogTest : public ::testing::Test {
 protected:
  ActionLogTest() : recorder(LoadBundledBattle()) {
    clock.now.year = 2026;
    clock.now.month = 3;
    clock.now.day = 10;
    clock.weekOfYear = 10;
    SetRandomSeed(17, false);
    SetRandomSeed(17, true);
    recorder.core.state.playMode = kPlayRecordBattle;
    recorder.core.SetActionLog(&log);
  }

  // Takes the letters written since the last call.
  std::string NewLetters() {
    const std::string all = log.str();
    const std::string fresh = all.substr(read);
    read = all.size();
    return Letters(LogCommands(fresh));
  }

  HexCoor FirstHexOfSide(int side) const {
    const Control& game = *recorder.game;
    for (int c = 0; c < game.columns; ++c) {
      for (int r = 0; r < game.rows; ++r) {
        if (!game.UnitsAt(c, r).IsEmpty() && game.GetHexSide(c, r, false) == side) return {c, r};
      }
    }
    return {};
  }

  FixedClock clock;
  ScopedClock clockScope{clock};
  HeadlessPlayer recorder;
  std::ostringstream log;
  std::size_t read = 0;
};

TEST_F(ActionLogTest, AFireAMeleeAMoveAndAPhaseStartWriteTheirLettersInOrder) {
  const HexCoor own = FirstHexOfSide(0), enemy = FirstHexOfSide(1);
  ASSERT_TRUE(own.IsValid() && enemy.IsValid());
  PlayCore& core = recorder.core;
  core.SendFire(1, own, enemy);
  core.SendReport("Fire result", enemy);
  EXPECT_EQ(NewLetters(), "fgglvB");

  int neighbours = 0;
  for (uint32_t d = DirectionSet::Up; d <= DirectionSet::UpLeft; d <<= 1) {
    HexCoor around;
    neighbours += NeighbourHex(DirectionSet(d), enemy.column, enemy.row, around, recorder.game->columns,
                               recorder.game->rows) ? 1 : 0;
  }
  core.SendMelee(enemy);
  core.SendReport("Melee result", enemy);
  EXPECT_EQ(NewLetters(), "a" + std::string(static_cast<std::size_t>(neighbours), 'g') + "glvB");

  core.SendMove(own, {own.column, own.row + 1});
  EXPECT_EQ(NewLetters(), "x");

  ComputerTurn::AdvanceAsCommander(recorder);
  const std::string phaseStart = NewLetters();
  EXPECT_TRUE(std::regex_match(phaseStart, std::regex("pCh*li*w*D*n?"))) << phaseStart;
}

TEST_F(ActionLogTest, AComputerTurnReadBackFromItsLogGivesTheSameBattle) {
  recorder.core.SendBattleState();
  recorder.game->SetAutomatic(0, false);
  recorder.game->SetAutomatic(1, false);
  ComputerActions done;
  for (int phase = 0; phase < 8; ++phase) {
    ComputerTurn::PlayPhase(recorder, done);
    if (!ComputerTurn::AdvanceAsCommander(recorder)) break;
  }
  EXPECT_GT(done.moves, 0);

  // The reader plays the log as a replay into a game object of its own.
  HeadlessPlayer reader(Control::Create());
  reader.core.replaying = true;
  reader.onRemoteAdvance = [&reader] { ComputerTurn::Advance(reader); };
  const std::vector<std::string> commands = LogCommands(log.str());
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.front()[0], 's');
  for (const std::string& command : commands) {
    const DispatchResult result = reader.core.Dispatch(command, {true, 0, 0});
    ASSERT_NE(result.outcome, DispatchResult::Failed) << command.substr(0, 40) << ": " << result.why;
  }
  const std::string written = SharedText(*recorder.game), readBack = SharedText(*reader.game);
  EXPECT_TRUE(written == readBack) << FirstDifference(written, readBack);
}

}  // namespace
