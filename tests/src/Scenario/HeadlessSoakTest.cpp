// Random legal play on the bundled battle: for many seeds, in both phase
// schemes, every side gives random orders through the checked commands to
// the end of the battle, with isolation on for every other seed, now and
// then saving and reloading on the way.
// After every order and every phase start the driver's invariants must hold,
// and the battle's text must read back at the end. VMK_SOAK_SEEDS sets how
// many seeds (default 12 per scheme, half as many for the siege).

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "Units/Forces/BattleFile.h"
#include "src/Scenario/HeadlessBattle.h"

namespace {

constexpr uint32_t kIsolationRules = 1u << 8;

int SoakSeeds() {
  const char* value = std::getenv("VMK_SOAK_SEEDS");
  const int seeds = value ? std::atoi(value) : 0;
  return seeds > 0 ? seeds : 12;
}

void Soak(uint32_t schemeRules, int seeds, const char* scenario = "MorrowKeep.scn",
          const char* titleCode = kGameProgramCode) {
  for (int seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    HeadlessBattle battle(schemeRules, static_cast<uint32_t>(seed), HeadlessBattle::Play::Random,
                          titleCode);
    ASSERT_TRUE(battle.Start(HeadlessBattle::BundledScenarioText(scenario)));
    if (seed % 2 == 1) battle.game->optionalRules |= kIsolationRules;
    if (seed % 3 == 0) {
      ASSERT_TRUE(battle.PlayUntilTurn(2 + seed % 9));
      ASSERT_TRUE(battle.SaveAndReload());
    }
    EXPECT_TRUE(battle.PlayToEnd());
    EXPECT_EQ(battle.problems, "");
    EXPECT_GT(battle.commandsGiven, 0);
    const int level = battle.game->VictoryLevel();
    EXPECT_TRUE(level >= 0 && level <= 4);
    std::istringstream in(battle.BattleText());
    EXPECT_TRUE(ReadBattle<Control>(in, false) != nullptr);
  }
}

TEST(HeadlessSoakTest, RandomPlayInMovementAndMelee) {
  Soak(Forces::kRuleMarkMelee, SoakSeeds());
}

TEST(HeadlessSoakTest, RandomPlayInFourPhases) { Soak(Forces::kRulePhaseNames, SoakSeeds()); }

// The siege under its own title: ladders, sappers, repairs and the siege
// steps that follow them.
TEST(HeadlessSoakTest, RandomPlayInTheSiege) {
  Soak(Forces::kRulePhaseNames, SoakSeeds() / 2, "CorvenneWalls.scn", "scv");
}

}  // namespace
