// Fire value breakdowns and the seeded loss draw.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "FireTestSupport.h"
#include "Units/OrderOfBattle/LeafItems.h"
#include "Units/Parameters/ParameterData.h"

namespace {

// Follows a fire value from the firer's strength through its modifiers to the loss drawn from it,
// and compares both numbers and report lines. The target's modifiers are worked out first, since
// their sum is an argument of the fire value. The breakdown is gathered in the scenario's report
// header, which can be read once the value is known. Results are whole numbers, and each step
// works on the rounded result of the one before, so the order of the modifiers changes the
// outcome.
const char* const kDisorderedMovedFootAtBlock =
    "\n> Firing: Foot  (Strength:600, Weapon: Matchlock Musket; Load: Musket Ball)\n"
    "     Effective firing strength: \t\t810\n"
    "     Weapon damage: x0.26 (soft)\t210\n"
    "     Disordered penalty: -50%\t\t105\n"
    "     Has moved: -50%\t\t52\n"
    "     (Med Fatigue modifier: -10%)\n"
    "     Total additive modifiers:  -10%\t46\n"
    "     Fire against Col/Block Inf: +25%\t57\n"
    "     Final Fire Value:\t\t\t[57]\n";

}  // namespace

TEST_F(FireTest, FinalFireValueWritesItsBreakdownInOrder) {
  MapUnit& foot = PutFiringFoot(4, 2);
  foot.flags |= UnitFlags::Disordered;
  foot.movementSpent = 2;
  foot.fatigue = 400;
  MapUnit& enemy = PutTarget(4, 4);
  enemy.flags |= UnitFlags::InBlock;
  const int additive = game->TargetModifiers(4, 2, 4, 4, enemy, false);
  EXPECT_EQ(additive, 0);
  // Each step drops its fraction: 810 × 0.26 = 210, half is 105, half again 52, less 10% is 46,
  // plus 25% is 57. Adding up the percentages first would give another number.
  EXPECT_EQ(game->FinalFireValue(foot, enemy, 2, 4, 2, 4, 4, additive), 57);
  EXPECT_EQ(std::string(game->reportHeader.c_str()), kDisorderedMovedFootAtBlock);
}

TEST_F(FireTest, FlankFireOnHighGroundAndWeather) {
  MapUnit& foot = PutFiringFoot(4, 2);
  MapUnit& enemy = PutTarget(4, 4);
  enemy.facing = D(D::Down);  // its back to the firer
  SetLevel(4, 4, 1);
  // The table's last entry holds the modifier for a target on higher ground, here -10.
  game->parameters->SetTableValue(TerrainTable::CombatModifiers, ParameterData::kTerrainTableEntries - 1, -10);
  WeatherRecord rain;
  rain.fire = 50;
  rain.artilleryFire = 100;
  game->parameters->Weather() = {rain};
  game->weather = 1;
  // Emptied so that only the modifiers of the next call are gathered.
  game->modifierLines = "";
  // Besides returning the sum, 50 - 10 = 40, this marks the target as enfiladed, so it changes the
  // unit it is given.
  const int additive = game->TargetModifiers(4, 2, 4, 4, enemy, false);
  EXPECT_EQ(additive, game->parameters->Value(IntParameter::EnfiladedModifier) - 10);
  EXPECT_TRUE(enemy.Has(UnitFlags::Enfiladed));
  const int value = game->FinalFireValue(foot, enemy, 2, 4, 2, 4, 4, additive);
  // The musket ball's damage two hexes out: 810 × 0.26 = 210, +40% → 294,
  // weather × 0.5 → 147.
  EXPECT_EQ(value, 147);
  const std::string text = game->reportHeader.c_str();
  EXPECT_NE(text.find("     (Enfiladed modifier: +50%)\n     (Terrain modifiers:  -10%)\n"
                      "     Total additive modifiers: +40%\t294\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("     Weather fire modifier: x0.5\t147\n"), std::string::npos) << text;
}

// Cases where the value must stop at a bound rather than run past it.
TEST_F(FireTest, FireValuesStayWithinTheirBounds) {
  MapUnit& foot = PutFiringFoot(4, 2);
  MapUnit& enemy = PutTarget(4, 4);
  // The additive sum is raised to -100: nothing is left.
  EXPECT_EQ(game->FinalFireValue(foot, enemy, 2, 4, 2, 4, 4, -250), 0);
  // A ship fired at by small arms.
  MapUnit& ship = PutShip(5, 4);
  EXPECT_EQ(game->FinalFireValue(foot, ship, 2, 4, 2, 5, 4, 0), 0);
  // Loads and ranges outside the tables read 0, never out of bounds.
  foot.loadIndex = 7;
  EXPECT_EQ(game->FinalFireValue(foot, enemy, 2, 4, 2, 4, 4, 0), 0);
  // Back to a load that exists, so the next two zeros come from the range alone.
  foot.loadIndex = 0;
  EXPECT_EQ(game->FinalFireValue(foot, enemy, 500, 4, 2, 4, 4, 0), 0);
  EXPECT_EQ(game->FinalFireValue(foot, enemy, -3, 4, 2, 4, 4, 0), 0);
}

TEST_F(FireTest, MultiplicativePenaltiesNeverDropBelowOneButArmourMayStopFire) {
  // Multiplies, divides and drops the fraction: 1 × 1 / 2 gives 0 and is raised to 1, and 9 × 3 /
  // 2 gives 13. A divisor of 0 leaves 9 as it is instead of failing.
  EXPECT_EQ(ScaleAtLeastOne(1, 1, 2), 1);
  EXPECT_EQ(ScaleAtLeastOne(9, 3, 2), 13);
  EXPECT_EQ(ScaleAtLeastOne(9, 1, 0), 9);
  EXPECT_EQ(ScaleAtLeastOne(-4, 1, 2), 1);
}

TEST_F(FireTest, LossDrawIsSeededNeverNegativeAndAveragesUnderTheRule) {
  for (int32_t seed : {0, 17, 123456, -99}) {
    game->fireSeedTotal = seed;
    game->optionalRules = 0;
    const int first = game->DrawLoss(500);
    // The second call gets the same number without the seed being set again, so a draw must not
    // use up or change the seed.
    EXPECT_EQ(game->DrawLoss(500), first) << "same seed, same loss";
    // The second draw uses the seed with all bits flipped, 17 becoming -18. The cast keeps the
    // flip on unsigned bits.
    game->fireSeedTotal = static_cast<int32_t>(~static_cast<uint32_t>(seed));
    const int second = game->DrawLoss(500);
    game->fireSeedTotal = seed;
    game->optionalRules = 0x200;
    // Under this rule the loss is the mean of both draws, halved without its fraction. The seed
    // has to be back at its first value by then.
    EXPECT_EQ(game->DrawLoss(500), (first + second) / 2) << seed;
    EXPECT_GE(game->DrawLoss(-1000), 0);
  }
}

TEST_F(FireTest, PossibleLossesWithVerboseReports) {
  MapUnit& foot = PutFiringFoot(4, 2);
  MapUnit& enemy = PutTarget(4, 4);
  VerboseReports = true;
  std::ostringstream report;
  game->fireSeedTotal = 5;
  // A modifier of -100 leaves no fire value, so 0 is the only possible loss and takes the full
  // 100%.
  game->FirerLoss(report, foot, enemy, 4, 2, 2, 4, 4, -100);
  VerboseReports = false;
  EXPECT_EQ(report.str(), " 0\nPossible losses: 0 (100.0%); Rolled: 0");
}

TEST_F(FireTest, DenseTargetsAndArmour) {
  MapUnit& foot = PutFiringFoot(4, 2);
  MapUnit& enemy = PutTarget(4, 4);
  PutTarget(4, 4);
  game->optionalRules |= 0x800;
  game->parameters->SetValue(IntParameter::MaxStacking, 900);  // two thirds: 600
  game->reportHeader = "";
  const int value = game->FinalFireValue(foot, enemy, 2, 4, 2, 4, 4, 0);
  const int points = game->HexStackingPoints(4, 4);
  // The formula below holds only from 600 points up. At 1200 points, for example, 210 × 1200 / 600
  // = 420.
  ASSERT_GE(points, 600);
  EXPECT_EQ(value, 210 * points / 600);
  const std::string text = game->reportHeader.c_str();
  char line[96];
  std::snprintf(line, sizeof line, "     Target density modifier: x%.3f\t%d\n", points / 600.0, value);
  EXPECT_NE(text.find(line), std::string::npos) << text;
  // No stacking limit at all still divides by at least one.
  game->parameters->SetValue(IntParameter::MaxStacking, 0);
  EXPECT_GT(game->FinalFireValue(foot, enemy, 2, 4, 2, 4, 4, 0), 0);

  // Armour past ten points would turn the fire into a gain: it stops at 0.
  game->optionalRules = 0;
  // Armour belongs to the item, not to the unit on the map, so both musketeer units in the hex
  // change with it. The cast is unchecked and needs an item that really is a unit.
  static_cast<UnitItem*>(enemy.item)->armour = 12;
  game->reportHeader = "";
  // A rating of 12 takes off 120%, which would leave 48 × -0.2, below zero.
  EXPECT_EQ(game->FinalFireValue(foot, enemy, 2, 4, 2, 4, 4, 0), 0);
  EXPECT_NE(std::string(game->reportHeader.c_str()).find("(hard)\t48\n"), std::string::npos);
  EXPECT_NE(std::string(game->reportHeader.c_str()).find("     Target Armor rating: -120%\t\t0\n"),
            std::string::npos);
  game->fireSeedTotal = 3;
  // No fire value means no loss, whatever the seed.
  EXPECT_EQ(game->DrawLoss(0), 0);
}
