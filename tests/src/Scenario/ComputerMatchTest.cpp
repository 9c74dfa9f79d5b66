// The computer playing both sides: the generated battle the performance
// harness plays, on its small size (its shape, and the same play twice),
// and the bundled battles to their end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "src/Scenario/ComputerMatch.h"

namespace {

constexpr uint32_t kSeed = 1634;

struct Played {
  std::string text;
  std::string problems;
  bool everyPassEnded = false;
  int actions = 0;
};

Played PlaySmall(int turns) {
  ComputerMatch match(BattleSize::Small(), kSeed);
  Played played;
  EXPECT_TRUE(match.Start());
  if (!match.stepper) return played;
  match.PlayUntilTurn(turns + 1);
  played.text = match.battle.FullText();
  played.problems = match.battle.problems;
  played.everyPassEnded = match.everyPassEnded;
  played.actions = match.stepper->actions;
  return played;
}

}  // namespace

TEST(ComputerMatchTest, TheGeneratedBattleHasTheArmiesObjectivesAndScriptOfItsSize) {
  HeadlessBattle holder(Forces::kRulePhaseNames, kSeed);  // installs the title and home
  const BattleSize size = BattleSize::Small();
  std::unique_ptr<Control> game = BattleGenerator(size, kSeed).Generate();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->columns, size.columns);
  EXPECT_EQ(game->rows, size.rows);
  int units[2] = {0, 0};
  int leaders[2] = {0, 0};
  int objectives = 0;
  bool roads = false;
  for (int c = 0; c < game->columns; ++c) {
    for (int r = 0; r < game->rows; ++r) {
      roads = roads || game->HasRoadHexside(c, r);
      objectives += game->objectives.At(c, r).type != kNoObjectiveType ? 1 : 0;
      for (auto* node = game->UnitsAt(c, r).first; node; node = node->next) {
        const int side = NationSide(node->value.item->nation);
        (node->value.item->Kind() == kLeaderKind ? leaders : units)[side]++;
      }
    }
  }
  for (int side = 0; side < 2; ++side) {
    EXPECT_EQ(units[side], size.brigadesPerSide * BattleGenerator::kUnitsPerBrigade);
    // Brigade colonels, division barons, wing generals and the marshal.
    EXPECT_GT(leaders[side], size.brigadesPerSide + 2);
  }
  EXPECT_EQ(objectives, size.objectives);
  EXPECT_TRUE(roads);
  ASSERT_EQ(game->aiScripts.size(), 1u);
  EXPECT_GT(game->aiScripts[0].orders.Count(), 0);
}

TEST(ComputerMatchTest, TheComputerPlaysBothSidesOfTheGeneratedBattleTheSameWayTwice) {
  const Played first = PlaySmall(3);
  if (const char* dump = std::getenv("VMK_DUMP_GENERATED_PLAY")) std::ofstream(dump) << first.text;
  EXPECT_TRUE(first.everyPassEnded);
  EXPECT_EQ(first.problems, "");
  EXPECT_GT(first.actions, 0);
  EXPECT_NE(first.text.find("ai move:\nMoving"), std::string::npos) << "the armies move";
  const Played second = PlaySmall(3);
  EXPECT_EQ(first.text, second.text) << "one battle and one seed give one battle text";
  EXPECT_EQ(first.actions, second.actions);
}

// The bundled battles, the computer playing both sides with the orders the
// stepper gives and with its own planner, from the first phase to the end
// with every invariant held.
TEST(ComputerMatchTest, TheComputerPlaysTheBundledBattlesOnBothSidesToTheirEnd) {
  const std::pair<const char*, const char*> battles[] = {
      {"MorrowKeep.scn", kGameProgramCode},
      {"CorvenneWalls.scn", "scv"},
  };
  for (const bool planned : {false, true}) {
    for (const auto& [name, title] : battles) {
      const std::string what = std::string(name) + (planned ? " planned" : " by hand");
      ComputerMatch match(BattleSize::Small(), kSeed, Forces::kRulePhaseNames, title);
      ASSERT_TRUE(match.StartScenario(HeadlessBattle::BundledScenarioText(name))) << what;
      if (planned) match.UsePlanner();
      EXPECT_TRUE(match.PlayToEnd()) << what;
      EXPECT_TRUE(match.everyPassEnded) << what;
      EXPECT_EQ(match.battle.problems, "") << what;
      EXPECT_GT(match.stepper->actions, 0) << what;
      EXPECT_NE(match.battle.transcript.find("== End: "), std::string::npos) << what;
    }
  }
}

// The computer with its own planner against a side that does nothing, over
// a spread of seeds, every invariant held throughout: attacking, in most
// battles it ends holding more objectives than it started with; defending,
// it keeps every one it held; either way it wins most.
TEST(ComputerMatchTest, AgainstASideThatDoesNothingTheComputerTakesObjectivesAndWinsMost) {
  const struct {
    const char* battle;
    const char* title;
    int side;
    bool attacks;
  } cases[] = {
      {"MorrowKeep.scn", kGameProgramCode, 0, true},
      {"MorrowKeep.scn", kGameProgramCode, 1, true},
      {"CorvenneWalls.scn", "scv", 1, false},  // the garrison
  };
  constexpr uint32_t kSeeds = 3;
  for (const auto& c : cases) {
    uint32_t wins = 0;
    uint32_t gains = 0;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
      const std::string what = std::string(c.battle) + " side " + std::to_string(c.side) +
                               " seed " + std::to_string(seed);
      ComputerMatch match(BattleSize::Small(), seed, Forces::kRulePhaseNames, c.title);
      ASSERT_TRUE(match.StartScenario(HeadlessBattle::BundledScenarioText(c.battle))) << what;
      match.computerPlays = {c.side == 0, c.side == 1};
      match.UsePlanner();
      int total = 0;
      const int heldAtStart = match.ObjectivesHeld(c.side, total);
      EXPECT_TRUE(match.PlayToEnd()) << what;
      EXPECT_TRUE(match.everyPassEnded) << what;
      EXPECT_EQ(match.battle.problems, "") << what;
      const int heldAtEnd = match.ObjectivesHeld(c.side, total);
      if (!c.attacks) {
        EXPECT_EQ(heldAtEnd, heldAtStart) << what;
      }
      gains += heldAtEnd > heldAtStart ? 1 : 0;
      wins += match.SideWins(c.side) ? 1 : 0;
    }
    if (c.attacks) {
      EXPECT_GT(gains * 2, kSeeds) << c.battle << " side " << c.side << " took " << gains;
    }
    EXPECT_GT(wins * 2, kSeeds) << c.battle << " side " << c.side << " won " << wins;
  }
}
