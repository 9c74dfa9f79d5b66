// The siege steps at the fort of the siege fixture: ladders left without
// their climbers, sappers at the walls and towers, and a bridge brought
// down that ends the step before the sappers work.
#include <gtest/gtest.h>

#include <string>

#include "Units/Forces/RandomDraws.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Target/TargetSupport.h"
#include "PhaseStepTest.h"
#include "src/Units/SiegeFixture.h"

class SiegeStepsFortTest : public PhaseStepTest<SiegeTest> {
 protected:
  SiegeStepsFortTest() {
    BuildSiege();
    game->phase = 0;
    game->side = 0;
  }

  MapUnit& Place(const char* path, const HexCoor& hex) {
    return game->UnitsAt(hex.column, hex.row).Append(MapUnit(ItemAt(path)))->value;
  }
  // Sappers beside `target` (on its side `outward`), set to mine it.
  MapUnit& PlaceSappers(const HexCoor& target, uint32_t outward) {
    HexCoor from;
    EXPECT_TRUE(game->Neighbour(DirectionSet(outward), target.column, target.row, from));
    MapUnit& sappers = Place("1.6", from);
    sappers.flags = 0;
    sappers.SetMining(DirectionSet(outward).Opposite());
    EXPECT_TRUE(sappers.Has2(UnitFlags2::MinorOperations));
    return sappers;
  }
  static int32_t Force(const MapUnit& sappers) {
    const Weapon* weapon = target_support::WeaponOf(sappers);
    return static_cast<int32_t>(sappers.strength * (weapon ? weapon->meleeAttack : 0.0));
  }
};

TEST_F(SiegeStepsFortTest, LaddersLeftByTheirClimbersAreDestroyed) {
  // As built: the west ladder is manned, the east one leans on an empty wall.
  EXPECT_EQ(Run(&Scenario::ClearUnmannedLadders), "");

  // The garrison mans the east wall: the empty ladder before it goes.
  Place("2.2", siege::kEastWall);
  EXPECT_EQ(Run(&Scenario::ClearUnmannedLadders),
            "Unmanned enemy ladder at (8, 6) has been destroyed\n");
  EXPECT_FALSE(game->GetLadderSides(siege::kEastLadder.column, siege::kEastLadder.row).IsValid());
  EXPECT_TRUE(Changed(siege::kEastLadder));

  // The garrison, moving, stands at the foot of the west ladder.
  game->UnitsAt(siege::kWestLadder.column, siege::kWestLadder.row).Clear();
  Place("2.3", siege::kWestLadder);
  game->side = 0;
  EXPECT_EQ(Run(&Scenario::ClearUnmannedLadders), "");
  game->side = 1;
  EXPECT_EQ(Run(&Scenario::ClearUnmannedLadders),
            "Unmanned enemy ladder at (4, 6) has been destroyed\n");
}

TEST_F(SiegeStepsFortTest, SappersBatterTheWallInFrontByForceOverTheWallValue) {
  SetParameter(IntParameter::BridgeDamageValue, 0);
  SetParameter(IntParameter::WallDamageValue, 10);
  MapUnit& sappers = PlaceSappers(siege::kEastWall, DirectionSet::Down);  // from (7, 7)
  const int32_t damage = Force(sappers) / 10;
  ASSERT_GT(damage, 0);
  EXPECT_EQ(Run(&Scenario::SapperAndBridgeDamage),
            "Wall damage at (7, 6) is " + std::to_string(damage) + " pts from Sapper at (7, 7)\n");
  EXPECT_EQ(game->fortWalls.At(siege::kEastWall.column, siege::kEastWall.row).strength,
            600 - damage);
  EXPECT_EQ(game->fortWalls2.At(siege::kEastWall.column, siege::kEastWall.row).strength, 400);

  // Disordered sappers and a wall value of 0 do nothing.
  sappers.flags |= UnitFlags::Disordered;
  EXPECT_EQ(Run(&Scenario::SapperAndBridgeDamage), "");
  sappers.flags = 0;
  SetParameter(IntParameter::WallDamageValue, 0);
  EXPECT_EQ(Run(&Scenario::SapperAndBridgeDamage), "");
}

TEST_F(SiegeStepsFortTest, AWallBroughtDownBuriesItsDefendersAndEndsTheMining) {
  SetParameter(IntParameter::BridgeDamageValue, 0);
  SetParameter(IntParameter::WallDamageValue, 1);
  MapUnit& sappers = PlaceSappers(siege::kWestWall, DirectionSet::Down);  // from (5, 7)
  game->fortWalls.At(siege::kWestWall.column, siege::kWestWall.row).strength = 50;
  ASSERT_GT(Force(sappers), 50);
  // Only what was left of the wall counts.
  EXPECT_EQ(Run(&Scenario::SapperAndBridgeDamage),
            "Wall damage at (5, 6) is 50 pts from Sapper at (5, 7)\n");
  EXPECT_EQ(game->fortWalls.At(siege::kWestWall.column, siege::kWestWall.row).strength, 0);
  EXPECT_TRUE(game->UnitsAt(siege::kWestWall.column, siege::kWestWall.row).IsEmpty());
  EXPECT_FALSE(sappers.Has2(UnitFlags2::MinorOperations));
  EXPECT_FALSE(sappers.miningDirection.IsValid());
  EXPECT_TRUE(Changed(siege::kWestWall));
}

// A tower value of 0 used to divide by zero; it now shields the towers the
// way a wall value of 0 shields the walls.
TEST_F(SiegeStepsFortTest, ATowerValueOfZeroShieldsTheTowers) {
  SetParameter(IntParameter::BridgeDamageValue, 0);
  SetParameter(IntParameter::WallDamageValue, 10);
  SetParameter(IntParameter::TowerDamageValue, 0);
  MapUnit& sappers = PlaceSappers(siege::kWestTower, DirectionSet::Up);  // from (5, 4)
  EXPECT_EQ(Run(&Scenario::SapperAndBridgeDamage), "");
  EXPECT_EQ(game->fortTowers.At(siege::kWestTower.column, siege::kWestTower.row).strength, 800);

  SetParameter(IntParameter::TowerDamageValue, 5);
  const int32_t damage = Force(sappers) / 5;
  EXPECT_EQ(Run(&Scenario::SapperAndBridgeDamage),
            "Tower damage at (5, 5) is " + std::to_string(damage) + " pts from Sapper at (5, 4)\n");
}

TEST_F(SiegeStepsFortTest, ABridgeHitLeavesTheSappersIdleThatPhase) {
  SetParameter(IntParameter::BridgeDamageValue, 10);
  SetParameter(IntParameter::WallDamageValue, 10);
  game->bridges.At(2, 2) = BridgeRecord{DirectionSet(DirectionSet::Up), 150};
  PlaceSappers(siege::kEastWall, DirectionSet::Down);
  uint32_t seed = 1;
  for (;; ++seed) {
    RandomSC generator(seed);
    if (generator.Draw() < 0.5) break;
  }
  SetRandomSeed(seed, false);
  const std::string report = Run(&Scenario::SapperAndBridgeDamage);
  EXPECT_EQ(report.rfind("Bridge damage at (2, 2) of ", 0), 0u) << report;
  EXPECT_EQ(report.find("Wall damage"), std::string::npos);
  EXPECT_EQ(game->fortWalls.At(siege::kEastWall.column, siege::kEastWall.row).strength, 600);
  EXPECT_LT(game->bridges.At(2, 2).strength, 150);
}
