// The computer opponent plays the bundled battle headless: with orders given
// by hand while the driver's plan moves (its order log tells which kinds of
// move its organisations made), and whole turns of both sides with the orders
// of its own planner.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "src/Scenario/ComputerStepper.h"
#include "src/Scenario/HeadlessBattle.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Logging.h"

namespace {

constexpr uint32_t kSeed = 1634;

struct ComputerPlay {
  std::string text;
  int actions = 0;
  int moves = 0;  // the computer's own moves along paths
  // The kinds of move its organisations made, from its order log.
  int lineMoves = 0;
  int charges = 0;
  bool everyPassEnded = true;
  std::string problems;
};

int Occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// `fairWeather`: the battle's thunder showers forbid charges; without their
// flags the horse may charge.
ComputerPlay PlayBundled(uint32_t schemeRules, int turns, bool fairWeather = false) {
  // Each test runs in a process of its own, side by side with the others and
  // with other checkouts' runs sharing the temporary folder.
  const std::string log = ::testing::TempDir() + "computer-play-" + std::to_string(getpid()) +
                          "-" + std::to_string(schemeRules) + (fairWeather ? "-fair" : "") +
                          "-ai.log";
  std::remove(log.c_str());
  SetLogFilePath(LogDestination::AiLog, log);
  const int savedLevel = _loglevel;
  _loglevel = 4;
  HeadlessBattle battle(schemeRules, kSeed);
  ComputerPlay play;
  EXPECT_TRUE(battle.Start(HeadlessBattle::BundledScenarioText()));
  if (fairWeather) {
    for (WeatherRecord& record : battle.game->parameters->Weather()) record.flags = 0;
  }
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
  _loglevel = savedLevel;
  SetLogFilePath(LogDestination::AiLog, "");
  std::ifstream in(log);
  const std::string orders((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  play.lineMoves = Occurrences(orders, "Trigger Move Line");
  play.charges = Occurrences(orders, "Charge Move");
  std::remove(log.c_str());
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
  EXPECT_GT(first.lineMoves, 0) << "lines form";
}

TEST_P(ComputerPlayTest, InFairWeatherTheComputersHorseChargesReproducibly) {
  const ComputerPlay first = PlayBundled(GetParam(), 12, true);
  EXPECT_TRUE(first.everyPassEnded);
  EXPECT_EQ(first.problems, "");
  EXPECT_GT(first.charges, 0) << "cavalry charges";
  // The armies start within reach of each other, so whether any of them
  // marches in column depends on the scheme; the column moves have fixtures
  // of their own.
  EXPECT_GT(first.lineMoves, 0) << "lines form";
  const ComputerPlay second = PlayBundled(GetParam(), 12, true);
  EXPECT_EQ(first.text, second.text) << "two runs give the same battle";
  EXPECT_EQ(first.charges, second.charges);
}

struct PlannedPlay {
  std::string text;
  int moves = 0;
  int planningStops = 0;
  bool everyPassEnded = true;
  std::string unordered;  // organisations of the side to move left without an order
  std::string problems;
};

// The first organisation under the side's first top-level one, whose
// leader the player keeps under orders by hand.
const Item* FirstSubordinateLeader(const Control& game, int side) {
  for (const auto* top = game.orderOfBattle.items.first; top; top = top->next) {
    if (NationSide(top->value->nation) != side || top->value->Kind() > kBrigade) continue;
    const auto* organisation = static_cast<const CompoundItem*>(top->value);
    for (const auto* child = organisation->children.first; child; child = child->next) {
      if (child->value->Kind() <= kBrigade) return child->value->CommandingLeader();
    }
  }
  return nullptr;
}

// Both sides played by the computer for whole turns, as the window's A/I
// menu plays them: the planning step, then every pass to its end. With a
// `commandControl` the side moving first is under Command Control.
PlannedPlay PlayPlanned(uint32_t schemeRules, int turns, bool commandControl) {
  HeadlessBattle battle(schemeRules, kSeed);
  PlannedPlay play;
  EXPECT_TRUE(battle.Start(HeadlessBattle::BundledScenarioText()));
  Control& game = *battle.game;
  ComputerStepper stepper(game, battle.transcript);
  const int first = game.side;
  game.SetAutomatic(1 - first, false);
  if (commandControl) {
    List<Item*> leaders;
    leaders.Append(const_cast<Item*>(FirstSubordinateLeader(game, first)));
    game.SetCommandControl(first, leaders);
  } else {
    game.SetAutomatic(first, false);
  }
  while (game.turn <= turns) {
    stepper.PlanOrders();
    List<Item*> organisations;
    for (auto* top = game.orderOfBattle.items.first; top; top = top->next) {
      if (NationSide(top->value->nation) != game.side) continue;
      organisations.Append(top->value);
      top->value->CollectOrganisations(organisations);
    }
    for (const auto* node = organisations.first; node; node = node->next) {
      if (node->value->Kind() <= kBrigade && !game.orderLists.FindOrder(node->value)) {
        play.unordered += std::string(node->value->name.c_str()) + "\n";
      }
    }
    play.everyPassEnded = stepper.PlayPass() && play.everyPassEnded;
    if (!battle.NextPhase()) break;
  }
  play.text = battle.FullText();
  play.planningStops = stepper.planningStops;
  for (std::size_t at = battle.transcript.find("ai move:\nMoving"); at != std::string::npos;
       at = battle.transcript.find("ai move:\nMoving", at + 1)) {
    ++play.moves;
  }
  play.problems = battle.problems;
  return play;
}

TEST_P(ComputerPlayTest, TheComputerPlansAndPlaysWholeTurnsOfBothSides) {
  const PlannedPlay first = PlayPlanned(GetParam(), 3, false);
  EXPECT_TRUE(first.everyPassEnded);
  EXPECT_EQ(first.unordered, "");
  EXPECT_EQ(first.problems, "");
  EXPECT_GT(first.moves, 0) << "the planned organisations move";
  EXPECT_EQ(first.planningStops, 0);
  const PlannedPlay second = PlayPlanned(GetParam(), 3, false);
  EXPECT_EQ(first.text, second.text) << "two runs give the same battle";
}

TEST_P(ComputerPlayTest, UnderCommandControlThePlanningStopsAtTheChosenLeader) {
  const PlannedPlay play = PlayPlanned(GetParam(), 2, true);
  EXPECT_TRUE(play.everyPassEnded);
  EXPECT_EQ(play.unordered, "");
  EXPECT_GT(play.planningStops, 0);
}

INSTANTIATE_TEST_SUITE_P(BothSchemes, ComputerPlayTest,
                         ::testing::Values(Forces::kRulePhaseNames, Forces::kRuleMarkMelee));
