// The bundled battle played headless from its start to its victory level,
// in both phase schemes, by the fixed plan of the driver.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Units/Forces/BattleFile.h"
#include "src/Scenario/HeadlessBattle.h"

namespace {

constexpr uint32_t kSeed = 1634;

struct Scheme {
  const char* name;
  uint32_t rules;
  const char* firstTurnFile;
  int32_t finalScore;
};

std::string ReadData(const std::string& name) {
  std::ifstream in(std::string(VMK_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class HeadlessBattleTest : public ::testing::TestWithParam<Scheme> {
 protected:
  static bool FourPhases() { return GetParam().rules == Forces::kRulePhaseNames; }

  // Plays the whole battle; `reloadAtTurn` saves and reloads it once on the way.
  static std::unique_ptr<HeadlessBattle> Played(int reloadAtTurn = 0) {
    auto battle = std::make_unique<HeadlessBattle>(GetParam().rules, kSeed);
    EXPECT_TRUE(battle->Start(HeadlessBattle::BundledScenarioText()));
    if (reloadAtTurn > 0) {
      EXPECT_TRUE(battle->PlayUntilTurn(reloadAtTurn));
      EXPECT_TRUE(battle->SaveAndReload());
    }
    EXPECT_TRUE(battle->PlayToEnd());
    return battle;
  }

  // Every phase the scheme has, in order: the first side (of the parameter
  // table) moves first in each turn; the battle opens with the side its
  // scenario names; turns of 30 minutes from six in the morning.
  static std::vector<HeadlessBattle::PhaseMoment> ExpectedPhases(int firstSide, int lastTurn) {
    std::vector<HeadlessBattle::PhaseMoment> moments;
    for (int turn = 1; turn <= lastTurn; ++turn) {
      const int hour = 6 + (turn - 1) / 2;
      const int minute = (turn - 1) % 2 * 30;
      std::vector<int> sides = {firstSide, OtherSide(firstSide)};
      if (turn == 1) sides = {0};  // the bundled scenario opens with side 0, the second side
      for (int s : sides) {
        if (FourPhases()) {
          moments.push_back({s, MovementPhase, turn, hour, minute});
          moments.push_back({OtherSide(s), DefensiveFirePhase, turn, hour, minute});
          moments.push_back({s, OffensiveFirePhase, turn, hour, minute});
        } else {
          moments.push_back({s, MovementPhase, turn, hour, minute});
        }
        moments.push_back({s, MeleePhase, turn, hour, minute});
      }
    }
    return moments;
  }
};

TEST_P(HeadlessBattleTest, PlaysFromTheFirstPhaseToTheVictoryLevelWithEveryInvariantHeld) {
  const auto battle = Played();
  EXPECT_EQ(battle->problems, "");
  const int firstSide = battle->game->parameters->Value(IntParameter::FirstSide);
  EXPECT_EQ(firstSide, 1);
  EXPECT_TRUE(battle->phases == ExpectedPhases(firstSide, battle->game->lastTurn));
  EXPECT_EQ(battle->game->turn, 12);
  // Orders were given, some carried out and some refused.
  EXPECT_GT(battle->commandsGiven, battle->commandsRefused);
  EXPECT_GT(battle->commandsRefused, 0);
  // The battle's text reads back.
  std::istringstream in(battle->BattleText());
  EXPECT_TRUE(ReadBattle<Control>(in, false) != nullptr);
}

// Every order of the first turn with its exact report or refusal, and the
// phase reports between them.
TEST_P(HeadlessBattleTest, FirstTurnOrdersReportsAndRefusalsAsPinned) {
  const std::string transcript = Played()->transcript;
  const std::size_t secondTurn = transcript.find("Turn 2 of 12");
  ASSERT_NE(secondTurn, std::string::npos);
  const std::string firstTurn = transcript.substr(0, transcript.rfind('\n', secondTurn) + 1);
  const std::string pinned = ReadData(GetParam().firstTurnFile);
  ASSERT_FALSE(pinned.empty());
  EXPECT_EQ(firstTurn, pinned);
}

// The first side (League Army) holds the objectives the scenario gives it
// and loses fewer points than it takes.
TEST_P(HeadlessBattleTest, EndsWithItsObjectivePointsAndVictoryLevel) {
  const auto battle = Played();
  EXPECT_EQ(battle->game->ObjectivePoints(), 220);
  EXPECT_EQ(battle->game->VictoryScore(), GetParam().finalScore);
  EXPECT_EQ(battle->game->VictoryLevel(), 4);
  EXPECT_STREQ(battle->game->VictoryText().c_str(), "League Army Major Victory");
}

TEST_P(HeadlessBattleTest, TheSameScriptPlaysTheSameBattle) {
  EXPECT_EQ(Played()->FullText(), Played()->FullText());
}

TEST_P(HeadlessBattleTest, SavedReloadedAndContinuedItEndsAsPlayedThrough) {
  const auto through = Played();
  const auto reloaded = Played(6);
  EXPECT_EQ(reloaded->problems, "");
  EXPECT_EQ(reloaded->BattleText(), through->BattleText());
  std::string transcript = reloaded->transcript;
  const std::string mark = "== Saved and reloaded\n";
  const std::size_t at = transcript.find(mark);
  ASSERT_NE(at, std::string::npos);
  transcript.erase(at, mark.size());
  EXPECT_EQ(transcript, through->transcript);
}

INSTANTIATE_TEST_SUITE_P(Schemes, HeadlessBattleTest,
                         ::testing::Values(Scheme{"MovementAndMelee", Forces::kRuleMarkMelee,
                                                  "first_turn_movement_and_melee.txt", 195},
                                           Scheme{"FourPhases", Forces::kRulePhaseNames,
                                                  "first_turn_four_phases.txt", 238}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The bundled siege under the special siege title: walls, gates, towers and
// the siege steps of every movement phase, to the battle's end.
TEST(HeadlessSiegeTest, TheSiegePlaysToItsEndAlikeEveryTime) {
  std::string texts[2];
  for (std::string& text : texts) {
    HeadlessBattle battle(Forces::kRulePhaseNames, kSeed, HeadlessBattle::Play::Planned, "scv");
    ASSERT_TRUE(battle.Start(HeadlessBattle::BundledScenarioText("CorvenneWalls.scn")));
    EXPECT_TRUE(battle.PlayToEnd());
    EXPECT_EQ(battle.problems, "");
    EXPECT_EQ(battle.game->turn, battle.game->lastTurn);
    text = battle.FullText();
  }
  EXPECT_EQ(texts[0], texts[1]);
}

}  // namespace

namespace {

// A leader withdrawn at the start of a movement phase has his successor in
// the same phase start, before any order is given.
TEST(HeadlessWithdrawalTest, AWithdrawnLeaderIsReplacedInTheSamePhaseStart) {
  std::string text = HeadlessBattle::BundledScenarioText();
  const std::string record = "17 1634 6 18 16 0 100 1.4.2.4";
  ASSERT_NE(text.find(record), std::string::npos);
  text.replace(text.find(record), record.size(), "17 1634 6 18 6 30 100 1.3.3.1");
  HeadlessBattle battle(Forces::kRulePhaseNames, kSeed);
  ASSERT_TRUE(battle.Start(text));
  ASSERT_TRUE(battle.PlayUntilTurn(3));
  const std::string& transcript = battle.transcript;
  const std::size_t withdrawn =
      transcript.find("*** Units that have been withdrawn ***\n    Colonel Mathis Orr\n");
  ASSERT_NE(withdrawn, std::string::npos);
  const std::size_t replaced = transcript.find(
      "***** Leaders that have been replaced *****\nColonel Mathis Orr with Col. Anonymous at "
      "(19, 13)\n",
      withdrawn);
  ASSERT_NE(replaced, std::string::npos);
  const std::string between = transcript.substr(withdrawn, replaced - withdrawn);
  EXPECT_EQ(between.find("== "), std::string::npos);
  EXPECT_EQ(between.find("move "), std::string::npos);
  EXPECT_EQ(battle.problems, "");
}

}  // namespace
