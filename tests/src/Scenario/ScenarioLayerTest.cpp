// The top rule layer on the bundled battle: the status line, the weather,
// the fire tables, objective points and the victory level, the phase
// start's shape in each phase, and starting or reloading a battle from text
// that does not read.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Units/Records/DamageCurve.h"
#include "src/Scenario/HeadlessBattle.h"

namespace {

class ScenarioLayerTest : public ::testing::Test {
 protected:
  ScenarioLayerTest() : battle(Forces::kRulePhaseNames, 1634) {
    EXPECT_TRUE(battle.Start(HeadlessBattle::BundledScenarioText()));
  }

  Control& Game() { return *battle.game; }
  ParameterData& Table() { return *Game().parameters; }

  // The report of a phase start of the phase now current.
  std::string StartPhase() {
    List<HexCoor> changed, trail;
    List<Placement> placements;
    List<int32_t> released, withdrawn;
    return Game().StartPhase(changed, trail, placements, released, withdrawn).c_str();
  }

  // Replaces the objectives of the map by one at (5, 5).
  Objective& OnlyObjective(int owner, int type, const std::string& values) {
    for (int c = 0; c < Game().columns; ++c) {
      for (int r = 0; r < Game().rows; ++r) Game().objectives.At(c, r).Clear();
    }
    Objective& objective = Game().objectives.At(5, 5);
    objective.owner = owner;
    objective.type = type;
    objective.valueText = values.c_str();
    int32_t parsedType = type;
    EXPECT_TRUE(objective.ParseObjectiveValues(values, Game().lastTurn, parsedType));
    objective.type = parsedType;
    return objective;
  }

  HeadlessBattle battle;
};

// Nations 0 and 2 of the bundled battle stand on sides 0 and 1.
constexpr int kSide0Nation = 0;
constexpr int kSide1Nation = 2;

TEST_F(ScenarioLayerTest, StatusLineGivesLightVisibilityAndWeatherInTheirExactForms) {
  const std::string base = " June 18 1634, Crown Army Movement Phase, Turn 1 of 12, ";
  const std::string showers =
      ", Thunder Showers (Move Cost: 125%, Art. Fire: 100%, Non Art. Fire: 90%, Attack Mod: "
      "-10%, No Charges allowed)";
  struct Case {
    int hour;
    int weather;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {4, 2, " 4:00AM" + base + "Night (Visibility: 1 hex)" + showers},
      {5, 2, " 5:00AM" + base + "Dawn (Visibility: 5 hexes)" + showers},
      {6, 2, " 6:00AM" + base + "Day (Visibility: 20 hexes)" + showers},
      {21, 2, " 9:00PM" + base + "Dusk (Visibility: 5 hexes)" + showers},
      {6, 0, " 6:00AM" + base + "Day (Visibility: 80 hexes)"},
      {6, 1, " 6:00AM" + base +
                 "Day (Visibility: 6 hexes), Morning Mist (Move Cost: 100%, Art. Fire: 80%, Non "
                 "Art. Fire: 70%, Attack Mod: 0%)"},
  };
  for (const Case& c : cases) {
    Game().hour = c.hour;
    Game().weather = c.weather;
    EXPECT_EQ(std::string(Game().GetStatusText().c_str()), c.expected);
  }
}

TEST_F(ScenarioLayerTest, InitialWeatherIsTheLastOfTheLeadingRecordsAlreadyDue) {
  // The bundled records begin at 04:30 and 15:00 the day before.
  EXPECT_EQ(Game().weather, 2);
  Game().Assign(Date(1634, 6, 17, 12, 0));
  Game().InitialWeather();
  EXPECT_EQ(Game().weather, 1);
  Game().Assign(Date(1634, 6, 17, 4, 0));
  Game().InitialWeather();
  EXPECT_EQ(Game().weather, 0);
  // A record due after one dated later does not count.
  Table().Weather()[1].date = Date(1634, 6, 16, 0, 0);
  Game().InitialWeather();
  EXPECT_EQ(Game().weather, 0);
}

TEST_F(ScenarioLayerTest, WeatherMovesOnlyForwardAndTheLastRecordThatPassesWins) {
  Game().weather = 0;
  // Both due, both certain: the later wins.
  Table().Weather()[0].chance = 100;
  Table().Weather()[1].chance = 100;
  Game().UpdateWeather();
  EXPECT_EQ(Game().weather, 2);
  // Never back to an earlier record.
  Game().UpdateWeather();
  EXPECT_EQ(Game().weather, 2);
  // A record not yet due never comes, however likely.
  Game().weather = 0;
  Table().Weather()[1].date = Date(1634, 6, 19, 0, 0);
  Game().UpdateWeather();
  EXPECT_EQ(Game().weather, 1);
}

TEST_F(ScenarioLayerTest, OnlyTheFirstSidesMovementPhaseChangesTheWeather) {
  Table().Weather()[0].chance = 100;
  Table().Weather()[1].chance = 0;
  ASSERT_EQ(Table().Value(IntParameter::FirstSide), 1);
  struct Case {
    int side;
    int phase;
    int weather;
  };
  for (const Case& c : {Case{0, MovementPhase, 0}, Case{1, DefensiveFirePhase, 0},
                        Case{1, OffensiveFirePhase, 0}, Case{1, MeleePhase, 0},
                        Case{1, MovementPhase, 1}}) {
    Game().weather = 0;
    Game().side = c.side;
    Game().phase = c.phase;
    StartPhase();
    EXPECT_EQ(Game().weather, c.weather) << "side " << c.side << " phase " << c.phase;
  }
}

TEST_F(ScenarioLayerTest, FireTablesHoldEachLoadsDamageCurveAtTheBattlesScale) {
  const Weapon* armed = nullptr;
  for (auto* node = Game().orderOfBattle.weapons.first; node && !armed; node = node->next) {
    if (node->value.GetLoad(0)) armed = &node->value;
  }
  ASSERT_NE(armed, nullptr);
  for (int scale : {0, 1}) {
    Game().scale = scale;
    // A stale entry of a slot without a load goes.
    Game().fireTables[0][kMaxWeaponId][0][3] = 99;
    Game().BuildFireTables();
    std::vector<double> soft, hard;
    BuildDamageCurve(*armed->GetLoad(0), scale ? 40.0 : 100.0, soft, hard);
    ASSERT_FALSE(soft.empty());
    for (std::size_t step = 0; step < soft.size(); ++step) {
      EXPECT_EQ(Game().fireTables[0][armed->id][0][step], soft[step]);
      EXPECT_EQ(Game().fireTables[1][armed->id][0][step], hard[step]);
    }
    EXPECT_EQ(Game().fireTables[0][kMaxWeaponId][0][3], 0.0);
    EXPECT_EQ(Game().fireTables[0][0][0][1], 0.0);  // "No Weapon" has no load
  }
}

TEST_F(ScenarioLayerTest, ObjectivePointsByTypeHolderAndTurn) {
  Table().SetValue(IntParameter::FirstSide, 0);
  Game().turn = 3;
  struct Case {
    const char* what;
    int owner;
    int type;
    const char* values;
    int expected;
  };
  const std::vector<Case> cases = {
      {"plain, held by the first side", kSide0Nation, kSideValuesObjective, "15", 15},
      {"plain, held by the other side", kSide1Nation, kSideValuesObjective, "15", 0},
      {"hidden, held by the other side", kSide1Nation, kHiddenObjective, "250", -250},
      {"hidden, held by the first side", kSide0Nation, kHiddenObjective, "250", 250},
      {"bracket, positive", kSide0Nation, kBracketObjective, "5", 0},
      {"bracket, negative, held by the first side", kSide0Nation, kBracketObjective, "-5", 5},
      {"bracket, negative, held by the other side", kSide1Nation, kBracketObjective, "-5", -5},
      {"one value by turns, held by the first side", kSide0Nation, kSideValuesObjective,
       "1-2[3] 3-12[8]", 8},
  };
  for (const Case& c : cases) {
    OnlyObjective(c.owner, c.type, c.values);
    EXPECT_EQ(Game().ObjectivePoints(), c.expected) << c.what;
  }
}

TEST_F(ScenarioLayerTest, ValuesPerSideCountEveryTurnForWhoeverHeldIt) {
  Table().SetValue(IntParameter::FirstSide, 0);
  Objective& objective = OnlyObjective(kSide0Nation, kSideValuesObjective, "2/3");
  // Turns 1 and 2 held by side 0, turn 3 by side 1, turn 4 by nobody.
  objective.ownerByTurn[0] = kSide0Nation;
  objective.ownerByTurn[1] = kSide0Nation;
  objective.ownerByTurn[2] = kSide1Nation;
  Game().turn = 4;
  EXPECT_EQ(Game().ObjectivePoints(), 2 + 2 - 3);
  // The holder at the end of turn 4 is recorded for turn 4.
  objective.owner = kSide1Nation;
  Game().SetNations();
  EXPECT_EQ(objective.ownerByTurn[3], kSide1Nation);
  EXPECT_EQ(Game().ObjectivePoints(), 2 + 2 - 3 - 3);
  // Values none above zero and one below count nothing.
  objective.sideValues[0] = -2;
  objective.sideValues[1] = 0;
  EXPECT_EQ(Game().ObjectivePoints(), 0);
}

// The objectives are stored hex by hex only where there is one: recording the
// holders at each turn's end adds no record for the other hexes.
TEST_F(ScenarioLayerTest, RecordingTheHoldersStoresNothingForHexesWithoutAnObjective) {
  const std::size_t stored = Game().objectives.Count();
  ASSERT_LT(stored, static_cast<std::size_t>(Game().columns * Game().rows));
  Game().SetNations();
  EXPECT_EQ(Game().objectives.Count(), stored);
}

// A hand-edited battle may stand past its last turn: the points stop at the
// end of the per-turn tables and recording the holders writes nothing.
TEST_F(ScenarioLayerTest, ATurnPastTheLastTurnReadsAndWritesNothingPastTheTables) {
  Table().SetValue(IntParameter::FirstSide, 0);
  Objective& objective = OnlyObjective(kSide0Nation, kSideValuesObjective, "2/3");
  ASSERT_EQ(objective.ownerByTurn.size(), 12u);
  for (int32_t& owner : objective.ownerByTurn) owner = kSide0Nation;
  Game().turn = 40;
  Game().SetNations();
  EXPECT_EQ(objective.ownerByTurn.size(), 12u);
  EXPECT_EQ(Game().ObjectivePoints(), 24);
  // One value by turns, past its table: nothing.
  OnlyObjective(kSide0Nation, kSideValuesObjective, "1-12[8]");
  EXPECT_EQ(Game().ObjectivePoints(), 0);
}

TEST_F(ScenarioLayerTest, VictoryLevelByTheScenariosThresholdsIncludingTheirEdges) {
  const int32_t score = Game().VictoryScore();
  EXPECT_EQ(score, 240);  // the bundled battle's objectives, no losses yet
  struct Case {
    std::array<int32_t, 4> levels;
    int level;
    const char* text;
  };
  const std::vector<Case> cases = {
      {{score, score + 1, score + 2, score + 3}, 0, "League Army Major Defeat"},
      {{score - 1, score, score + 1, score + 2}, 1, "League Army Minor Defeat"},
      {{score - 2, score - 1, score + 1, score + 2}, 2, "Draw"},
      {{score - 2, score - 1, score, score + 1}, 3, "League Army Minor Victory"},
      {{score - 3, score - 2, score - 1, score}, 4, "League Army Major Victory"},
  };
  for (const Case& c : cases) {
    Game().victoryLevels = c.levels;
    EXPECT_EQ(Game().VictoryLevel(), c.level);
    EXPECT_STREQ(Game().VictoryText().c_str(), c.text);
  }
  // Losses count against the side that suffered them.
  Game().victoryLevels = {-150, -50, 50, 150};
  const int32_t before = Game().VictoryScore();
  Game().lossPoints[kInfantryLoss][1] += 250;  // 10 points of the first side's foot
  EXPECT_LT(Game().VictoryScore(), before);
}

TEST_F(ScenarioLayerTest, EachPhaseRunsOnlyItsOwnSteps) {
  Game().phase = MeleePhase;
  const std::string text = battle.BattleText();
  EXPECT_EQ(StartPhase(), "");
  EXPECT_EQ(battle.BattleText(), text);
  Game().phase = DefensiveFirePhase;
  EXPECT_EQ(StartPhase(), "");
  // The disorder check alone: no unit is marked for it.
  Game().phase = OffensiveFirePhase;
  EXPECT_EQ(StartPhase(), "");
  // The movement phase opens with the arrivals, releases and withdrawals.
  Game().phase = MovementPhase;
  EXPECT_EQ(StartPhase().rfind("*** Withdrawal in 10 hours for ***\n    Bray's Dragoons\n", 0), 0u);
}

TEST_F(ScenarioLayerTest, WithoutIsolationRulesNoUnitIsMarkedOrListed) {
  Game().optionalRules &= ~(1u << 8);
  for (int c = 0; c < Game().columns; ++c) {
    for (int r = 0; r < Game().rows; ++r) {
      for (auto* node = Game().UnitsAt(c, r).first; node; node = node->next) {
        node->value.flags |= UnitFlags::Isolated;
      }
    }
  }
  Game().phase = MovementPhase;
  EXPECT_EQ(StartPhase().find("isolated"), std::string::npos);
}

TEST_F(ScenarioLayerTest, AdvanceClearsTheCursorAndTakesTheNightTurnAtNight) {
  Game().nextUnitCursor = HexCoor(3, 4);
  Game().optionalRules = Forces::kRuleMarkMelee;
  Game().phase = MeleePhase;
  Game().side = 0;  // the second side of the turn ends it
  Game().hour = 23;
  ASSERT_TRUE(Game().AdvancePhase());
  EXPECT_EQ(Game().nextUnitCursor, HexCoor(-1, -1));
  EXPECT_EQ(Game().turn, 2);
  EXPECT_EQ(Game().hour, 0);  // 60 minutes at night
  for (int n = 0; n < 4; ++n) ASSERT_TRUE(Game().AdvancePhase());
  EXPECT_EQ(Game().turn, 3);
  EXPECT_EQ(Game().hour, 1);
}

TEST_F(ScenarioLayerTest, TheArtilleryPoolPaysForScheduledGunsNeverBelowZero) {
  auto& group = Game().reinforcements.first->value.group;
  MapUnit guns = group.units.first->value;
  Item* battery = nullptr;
  List<Item*> items;
  Game().orderOfBattle.CollectUnits(items);
  for (auto* node = items.first; node && !battery; node = node->next) {
    if (node->value->IsArtillery() && node->value->nation == kSide0Nation) battery = node->value;
  }
  ASSERT_NE(battery, nullptr);
  guns.item = battery;
  guns.strength = 4;
  group.units.Append(guns);
  const int perGun = Table().NationValue(NationParameter::ArtilleryResupply, kSide0Nation);
  ASSERT_GT(perGun, 0);
  Game().artilleryAmmo[kSide0Nation] = 1000;
  Game().DeductReinforcementAmmo();
  EXPECT_EQ(Game().artilleryAmmo[kSide0Nation], 1000 - 4 * perGun);
  Game().artilleryAmmo[kSide0Nation] = 1;
  Game().DeductReinforcementAmmo();
  EXPECT_EQ(Game().artilleryAmmo[kSide0Nation], 0);
}

TEST_F(ScenarioLayerTest, DisplayTitleFallsBackOnTheFileName) {
  EXPECT_STREQ(Game().DisplayTitle().c_str(), "The Keep at Morrow");
  Game().title = "";
  Game().fileName = "MorrowKeep.scn";
  EXPECT_STREQ(Game().DisplayTitle().c_str(), "MorrowKeep.scn");
}

// Text that does not read leaves the battle that was there as it was.
TEST_F(ScenarioLayerTest, AFailedStartOrReloadKeepsTheBattle) {
  const std::string before = battle.BattleText();
  std::string broken = HeadlessBattle::BundledScenarioText();
  broken.replace(broken.find("Brackwater.map"), 14, "NoSuchMap.map");
  const std::vector<std::string> texts = {broken, broken.substr(0, broken.size() / 2), "16\n"};
  for (const std::string& text : texts) {
    CharString report;
    List<Placement> placements;
    List<int32_t> released, withdrawn;
    List<HexCoor> changed;
    std::istringstream start(text);
    EXPECT_FALSE(Game().StartScenario(start, report, placements, released, withdrawn, changed));
    EXPECT_EQ(battle.BattleText(), before);
    std::istringstream reload(text);
    CharString error;
    EXPECT_FALSE(Game().LoadFromText(reload, error, false));
    EXPECT_EQ(battle.BattleText(), before);
  }
  // And the battle plays on.
  EXPECT_TRUE(battle.PlayToEnd());
  EXPECT_EQ(battle.problems, "");
}

TEST_F(ScenarioLayerTest, AReloadRebuildsTheFireTablesAndClearsTheCursor) {
  const std::string text = battle.BattleText();
  const double soft = Game().fireTables[0][1][0][1];
  Game().fireTables[0][1][0][1] = -1;
  Game().nextUnitCursor = HexCoor(3, 4);
  std::istringstream in(text);
  CharString error;
  ASSERT_TRUE(Game().LoadFromText(in, error, false));
  EXPECT_EQ(Game().fireTables[0][1][0][1], soft);
  EXPECT_EQ(Game().nextUnitCursor, HexCoor(-1, -1));
  EXPECT_EQ(battle.BattleText(), text);
}

}  // namespace
