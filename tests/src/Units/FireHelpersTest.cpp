// What the window and the computer opponent use around a fire order.
#include <gtest/gtest.h>

#include "FireTestSupport.h"
#include "Units/Forces/RandomDraws.h"

// Covers the small services around a fire order: turning skirmishers, scattering a hex,
// remembering the last fire and picking a random unit. They act on the scenario's stacks and shown
// units without resolving any fire.
TEST_F(FireTest, SkirmishersTurnTheirFrontToTheTarget) {
  EXPECT_FALSE(Target::FacingToward(D(D::Down), D(D::Down), D(D::None)).IsValid());
  EXPECT_TRUE(Target::FacingToward(D(D::Down), D(D::Down), D(D::Down)).Equals(D(D::Down)));
  MapUnit& screen = PutSkirmishers(4, 2);
  screen.facing = D(D::Up);
  PutTarget(4, 5);
  const int32_t positions[] = {1};
  game->TurnSkirmishersToTarget(positions, 1, 4, 2, 4, 5);
  EXPECT_TRUE(IsInArc(4, 2, screen.facing, 4, 5)) << screen.facing.value;
}

TEST_F(FireTest, ScatteredHexesStayOnTheMap) {
  SetRandomSeed(11, false);
  for (int i = 0; i < 200; ++i) {
    // Starts in the map's corner, where a scatter is most likely to run off the edge.
    HexCoor hex(0, 0);
    game->ScatterHex(hex);
    ASSERT_TRUE(game->IsOnMap(hex.column, hex.row));
    EXPECT_LE(HexDistance(0, 0, hex.column, hex.row), 2);
  }
}

TEST_F(FireTest, TheLastFireRecordsTheFirstNonLeaderAndTheTarget) {
  PutUnitOf("1.2.1", 4, 2);
  PutFiringFoot(4, 2);
  PutTarget(4, 4);
  const int32_t positions[] = {1, 2};
  game->SetLastFire(positions, 2, 4, 2, 4, 4, 1);
  EXPECT_EQ(game->firingUnitShown.item, ItemAt("1.2.2"));
  EXPECT_EQ(game->targetUnitShown.item, ItemAt("2.2"));
  EXPECT_EQ(game->targetHex.row, 4);
  // The target hex holds one unit, so position 5 names nobody and the item becomes null instead of
  // keeping the earlier target.
  game->SetLastFire(positions, 2, 4, 2, 4, 4, 5);
  EXPECT_EQ(game->targetUnitShown.item, nullptr);
  game->ClearLastFire();
  EXPECT_EQ(game->firingHex, HexCoor(-1, -1));
  EXPECT_EQ(game->targetHex, HexCoor(-1, -1));
  EXPECT_EQ(game->firingUnitShown.item, nullptr);
  // With a single unit in the hex the random pick has one possible result.
  EXPECT_EQ(game->RandomCombatUnit(4, 4)->item, ItemAt("2.2"));
  EXPECT_EQ(game->RandomCombatUnit(-1, 4), nullptr);
}
