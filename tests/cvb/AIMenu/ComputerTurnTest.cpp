// The step loop on the bundled battle with the real computer opponent: the
// frame and the action dialog are fakes that only record, and each step is
// ticked by hand as the timer would.

#include <gtest/gtest.h>

#include <sstream>

#include "../FrameFixture.h"
#include "FakeStepHosts.h"
#include "Units/Forces/RandomDraws.h"
#include "cvb/AIMenu/ControlStepGame.h"

namespace {

struct TurnResult {
  std::vector<std::string> shown;
  std::string battleText;
  int advances = 0;
  bool aiInControlAfter = true;
};

// Hands the side to move to the computer and steps until it advances the phase.
TurnResult PlayOnePhase(uint32_t seed) {
  _GameHomeDirectory = VMK_HOME_DIR;
  InstallTitle(TitleIndexOf(kGameProgramCode));
  SetRandomSeed(seed, false);
  auto game = BundledBattle();
  std::vector<std::string> log;
  ControlStepGame battle(*game);
  FakeStepWindow window(log);
  FakePacing pacing(log);
  AIStepMachine machine(battle, window, pacing);

  machine.OnModeCommand(kCmdSideAManual + 4 * game->side + 2);  // automatic
  TurnResult result;
  for (int step = 0; step < 20000 && result.advances == 0; ++step) {
    machine.OnStep();
    for (const auto& line : log) result.advances += line == "advance";
  }
  result.shown = pacing.shown;
  result.aiInControlAfter = battle.AIInControl();
  std::ostringstream text;
  game->WriteScenario(text);
  result.battleText = text.str();
  return result;
}

TEST(ComputerTurn, TheComputerPlaysTheSideToMovesPhaseAndHandsBack) {
  const std::string savedHome = _GameHomeDirectory;
  const TurnResult first = PlayOnePhase(1634);
  ASSERT_EQ(first.advances, 1);
  ASSERT_GE(first.shown.size(), 2u) << "at least one action before the end";
  EXPECT_EQ(first.shown.back(), AIStepMachine::kTextCompleted);
  EXPECT_FALSE(first.aiInControlAfter);

  const TurnResult second = PlayOnePhase(1634);
  EXPECT_EQ(second.shown, first.shown);
  EXPECT_TRUE(second.battleText == first.battleText) << "same seed, same battle";
  _GameHomeDirectory = savedHome;
}

}  // namespace
