#include <gtest/gtest.h>

#include <string>

#include "src/Units/SightTestSupport.h"

namespace {

TEST_F(SightTest, HillSeesOverAWoodThatHidesTheValleyFromItsPeer) {
  SetLevel(2, 0, 6);
  SetTerrain(2, 3, TerrainForest);
  PutFoot(2, 0);
  PutFoot(2, 1);
  PutEnemy(2, 5);

  EXPECT_EQ(Blocked(2, 0, 2, 5), "");
  EXPECT_EQ(game->blockingHex, HexCoor());
  EXPECT_EQ(Blocked(2, 1, 2, 5), "Line-Of-Sight is blocked by terrain at (2, 3)");
  EXPECT_EQ(game->blockingHex, HexCoor(2, 3));
  EXPECT_EQ(Blocked(2, 5, 2, 1), "Line-Of-Sight is blocked by terrain at (2, 3)");
}

// The viewer's eye stands a man above its hex, the target's ground does not:
// the village hides the hill from the valley but not the valley from the hill.
TEST_F(SightTest, SightIsNotSymmetric) {
  SetLevel(5, 0, 1);
  SetTerrain(5, 1, TerrainVillage);
  EXPECT_EQ(Blocked(5, 0, 5, 3), "");
  EXPECT_EQ(Blocked(5, 3, 5, 0), "Line-Of-Sight is blocked by terrain at (5, 1)");
}

TEST_F(SightTest, VisibilityByLightAndWeather) {
  struct Case {
    int hour;
    int weatherVisibility;
    int expected;
  };
  // Dawn 5:00 and dusk 20:00 with an hour of twilight at 4 hexes.
  const Case cases[] = {{12, 0, 80}, {5, 0, 4}, {19, 0, 4}, {22, 0, 1},
                        {12, 2, 2},  {5, 50, 4}, {22, 3, 1}};
  for (const Case& c : cases) {
    SetClock(c.hour);
    SetWeatherVisibility(c.weatherVisibility);
    EXPECT_EQ(game->MaxVisibility(), c.expected) << c.hour << " " << c.weatherVisibility;
  }

  SetWeatherVisibility(0);
  SetClock(22);
  SetTerrain(0, 0, TerrainForest);
  SetTerrain(0, 1, TerrainForest);
  EXPECT_EQ(Blocked(0, 0, 0, 0), "");
  EXPECT_EQ(Blocked(0, 0, 0, 1), "");
  EXPECT_EQ(Blocked(0, 0, 0, 2), "Range exceeds maximum visibility");
  SetClock(5);
  EXPECT_EQ(Blocked(4, 0, 4, 4), "");
  EXPECT_EQ(Blocked(4, 0, 4, 5), "Range exceeds maximum visibility");
}

// Due right and due left the line runs along the hexside between two hexes
// at every odd column: it takes both to block.
TEST_F(SightTest, RowSpineHexsidesBlockOnlyInPairs) {
  SetTerrain(3, 4, TerrainForest);
  EXPECT_EQ(Blocked(2, 4, 6, 4), "");
  SetTerrain(3, 5, TerrainForest);
  EXPECT_EQ(Blocked(2, 4, 6, 4), "Line-Of-Sight is blocked by terrain at (3, 5)");
  EXPECT_EQ(Blocked(6, 4, 2, 4), "Line-Of-Sight is blocked by terrain at (3, 5)");
  // From an odd column the partner of (6, 4) lies above it, not below.
  SetTerrain(6, 4, TerrainForest);
  SetTerrain(6, 5, TerrainForest);
  EXPECT_EQ(Blocked(7, 4, 3, 4), "");
  SetTerrain(6, 3, TerrainForest);
  EXPECT_EQ(Blocked(7, 4, 3, 4), "Line-Of-Sight is blocked by terrain at (6, 3)");
  // The centre of an even column blocks alone.
  SetTerrain(4, 7, TerrainForest);
  EXPECT_EQ(Blocked(2, 7, 6, 7), "Line-Of-Sight is blocked by terrain at (4, 7)");
  // Beyond the last row there is no partner to block.
  SetTerrain(3, 9, TerrainForest);
  EXPECT_EQ(Blocked(2, 9, 6, 9), "");
}

// From (1, 1) down the spine to (3, 4): it crosses the hexside where (1, 2)
// meets (2, 1), then hex (2, 2), then the hexside of (2, 3) and (3, 3).
TEST_F(SightTest, DiagonalSpinesBlockByTheirHexesOrByPairs) {
  SetTerrain(1, 2, TerrainForest);
  EXPECT_EQ(Blocked(1, 1, 3, 4), "");
  SetTerrain(2, 1, TerrainForest);
  EXPECT_EQ(Blocked(1, 1, 3, 4), "Line-Of-Sight is blocked by terrain at (2, 1)");
  EXPECT_EQ(Blocked(3, 4, 1, 1), "Line-Of-Sight is blocked by terrain at (1, 2)");
  EXPECT_EQ(game->blockingHex, HexCoor(1, 2));

  SetTerrain(1, 2, TerrainClear);
  SetTerrain(2, 1, TerrainClear);
  SetTerrain(2, 3, TerrainForest);
  EXPECT_EQ(Blocked(1, 1, 3, 4), "");
  EXPECT_EQ(game->blockingHex, HexCoor());  // a lone side hex leaves no blocking hex
  SetTerrain(3, 3, TerrainForest);
  EXPECT_EQ(Blocked(1, 1, 3, 4), "Line-Of-Sight is blocked by terrain at (3, 3)");

  SetTerrain(2, 3, TerrainClear);
  SetTerrain(3, 3, TerrainClear);
  SetTerrain(2, 2, TerrainForest);
  EXPECT_EQ(Blocked(1, 1, 3, 4), "Line-Of-Sight is blocked by terrain at (2, 2)");
  EXPECT_EQ(Blocked(3, 4, 1, 1), "Line-Of-Sight is blocked by terrain at (2, 2)");
}

// From (1, 4) up the spine to (3, 1): the hexside of (1, 3) and (2, 3) lies on it.
TEST_F(SightTest, UpRightAndDownLeftSpinesToo) {
  SetTerrain(1, 3, TerrainForest);
  EXPECT_EQ(Blocked(1, 4, 3, 1), "");
  SetTerrain(2, 3, TerrainForest);
  EXPECT_EQ(Blocked(1, 4, 3, 1), "Line-Of-Sight is blocked by terrain at (2, 3)");
  EXPECT_EQ(Blocked(3, 1, 1, 4), "Line-Of-Sight is blocked by terrain at (1, 3)");
}

TEST_F(SightTest, GeneralLinesStepHexByHex) {
  EXPECT_EQ(Blocked(0, 4, 6, 2), "");
  EXPECT_EQ(Blocked(6, 2, 0, 4), "");
  for (int row = 0; row < 10; ++row) PutFoot(3, row);
  const std::string byUnits = Blocked(0, 4, 6, 2);
  EXPECT_EQ(byUnits.rfind("Line-Of-Sight is blocked by units at (3, ", 0), 0u) << byUnits;
  EXPECT_EQ(game->blockingHex.column, 3);
  for (int row = 0; row < 10; ++row) SetTerrain(3, row, TerrainForest);
  const std::string byTerrain = Blocked(6, 2, 0, 4);
  EXPECT_EQ(byTerrain.rfind("Line-Of-Sight is blocked by terrain at (3, ", 0), 0u) << byTerrain;
}

TEST_F(SightTest, SkirmishersScreenWhereOtherUnitsBlock) {
  PutSkirmishers(0, 1);
  EXPECT_EQ(Blocked(0, 0, 0, 2), "");
  EXPECT_TRUE(game->screenedBySkirmishers);
  EXPECT_EQ(Blocked(0, 0, 0, 1), "");
  EXPECT_FALSE(game->screenedBySkirmishers);

  PutFoot(0, 1);
  EXPECT_EQ(Blocked(0, 0, 0, 2), "Line-Of-Sight is blocked by units at (0, 1)");
  // Units the side to move may not count block only while every unit blocks.
  game->hiddenHexes.insert({0, 1});
  EXPECT_EQ(Blocked(0, 0, 0, 2), "");
  game->unitsAlwaysBlock = true;
  EXPECT_EQ(Blocked(0, 0, 0, 2), "Line-Of-Sight is blocked by units at (0, 1)");
}

// A field three high hides a target four hexes off from a man, not from a ship.
TEST_F(SightTest, ShipsLookOutFourMenHigh) {
  game->parameters->SetTableValue(TerrainTable::Heights, TerrainField, 3);
  SetTerrain(0, 2, TerrainField);
  EXPECT_EQ(Blocked(0, 0, 0, 4), "Line-Of-Sight is blocked by terrain at (0, 2)");
  PutShip(0, 0);
  EXPECT_EQ(Blocked(0, 0, 0, 4), "");
  EXPECT_EQ(game->HeightDelta(0, 0, 0, 4), -8);
  // The target's own units never raise it.
  EXPECT_EQ(game->HeightDelta(0, 4, 0, 0), -2);
}

// Heights past 32 bits, as a map file may give them: the slope of the
// ground decides, not a wrapped product.
// On an intact wall the eye stands at the wall's height, not a man's; a
// wall between counts its height twice (its ground and its structure).
TEST_F(SightTest, FortWallsRaiseTheEyeAndBlock) {
  game->parameters->SetTableValue(TerrainTable::Heights, TerrainField, 3);
  SetTerrain(0, 2, TerrainField);
  EXPECT_EQ(Blocked(0, 0, 0, 4), "Line-Of-Sight is blocked by terrain at (0, 2)");
  game->fortWalls.At(0, 0) = FortRecord{DirectionSet(DirectionSet::AllSides), DirectionSet(0), 500};
  EXPECT_EQ(game->HeightDelta(0, 0, 0, 4), -8);
  EXPECT_EQ(Blocked(0, 0, 0, 4), "");
  game->fortWalls.At(0, 0).strength = 0;  // a breach: a man again
  EXPECT_EQ(Blocked(0, 0, 0, 4), "Line-Of-Sight is blocked by terrain at (0, 2)");

  game->fortTowers.At(5, 2) = FortRecord{DirectionSet(DirectionSet::AllSides), DirectionSet(0), 500};
  EXPECT_EQ(Blocked(5, 0, 5, 4), "Line-Of-Sight is blocked by terrain at (5, 2)");
  EXPECT_EQ(game->HeightDelta(5, 4, 5, 2), 10);
}

TEST_F(SightTest, HeightsOfTallHillsCompareWithoutOverflow) {
  game->elevationInterval = 1 << 22;
  SetLevel(0, 0, 1000);
  SetLevel(0, 1, 400);
  EXPECT_EQ(Blocked(0, 2, 0, 0), "");
  SetLevel(0, 1, 600);
  EXPECT_EQ(Blocked(0, 2, 0, 0), "Line-Of-Sight is blocked by terrain at (0, 1)");
  EXPECT_EQ(game->HeightDelta(0, 2, 0, 0), INT32_MAX);
}

TEST_F(SightTest, IsInLineOfSightNeverLeavesABlockingHex) {
  SetTerrain(0, 1, TerrainForest);
  EXPECT_FALSE(game->IsInLineOfSight(0, 0, 0, 2));
  EXPECT_EQ(game->blockingHex, HexCoor());
  EXPECT_TRUE(game->IsInLineOfSight(0, 0, 1, 0));
  EXPECT_EQ(game->blockingHex, HexCoor());
}

}  // namespace
