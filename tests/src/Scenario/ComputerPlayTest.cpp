// The computer opponent plays the fire and melee phases of the bundled
// battle headless, with orders given by hand; the driver's plan moves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "src/Scenario/ComputerStepper.h"
#include "src/Scenario/HeadlessBattle.h"

namespace {

constexpr uint32_t kSeed = 1634;

struct ComputerPlay {
  std::string text;
  int actions = 0;
  int moves = 0;  // the computer's own moves along paths
  bool everyPassEnded = true;
  std::string problems;
};

ComputerPlay PlayBundled(uint32_t schemeRules, int turns) {
  HeadlessBattle battle(schemeRules, kSeed);
  ComputerPlay play;
  EXPECT_TRUE(battle.Start(HeadlessBattle::BundledScenarioText()));
  ComputerStepper stepper(*battle.game, battle.transcript);
  while (battle.game->turn <= turns) {
    const int phase = battle.game->phase;
    if (phase == DefensiveFirePhase || phase == OffensiveFirePhase || phase == MeleePhase) {
      stepper.StartPhase(kAttack);
      play.everyPassEnded = stepper.PlayPass() && play.everyPassEnded;
    } else {
      stepper.StartPhase(kAttack);
      play.everyPassEnded = stepper.PlayPass() && play.everyPassEnded;
      battle.PlayPhase();
    }
    if (!battle.NextPhase()) break;
  }
  play.text = battle.FullText();
  play.actions = stepper.actions;
  for (std::size_t at = battle.transcript.find("ai move:\nMoving"); at != std::string::npos;
       at = battle.transcript.find("ai move:\nMoving", at + 1)) {
    ++play.moves;
  }
  play.problems = battle.problems;
  return play;
}

class ComputerPlayTest : public ::testing::TestWithParam<uint32_t> {};

}  // namespace

TEST_P(ComputerPlayTest, TheComputerFiresAndMeleesEveryPassToItsEndReproducibly) {
  const ComputerPlay first = PlayBundled(GetParam(), 12);
  EXPECT_TRUE(first.everyPassEnded);
  EXPECT_EQ(first.problems, "");
  EXPECT_GT(first.actions, 0);
  if (const char* dump = std::getenv("VMK_DUMP_COMPUTER_PLAY")) {
    std::ofstream(dump) << first.text;
  }
  const ComputerPlay second = PlayBundled(GetParam(), 12);
  EXPECT_EQ(first.text, second.text) << "two runs give the same battle";
  EXPECT_EQ(first.actions, second.actions);
  EXPECT_GT(first.moves, 0) << "the computer's organisations move";
  EXPECT_EQ(first.moves, second.moves);
}

INSTANTIATE_TEST_SUITE_P(BothSchemes, ComputerPlayTest,
                         ::testing::Values(Forces::kRulePhaseNames, Forces::kRuleMarkMelee));
