// The next-unit and previous-unit search: map order and the cursor, the
// test of each phase, and no melee left prepared behind the search.
#include <gtest/gtest.h>

#include "src/Units/FireTestSupport.h"

class NextUnitTest : public FireTest {
 protected:
  NextUnitTest() {
    game->side = 0;
    game->phase = 0;
  }

  // Side 0 foot facing the enemy at (3, 3), with room to move.
  void PutTwoUnitsAndAnEnemy() {
    PutFoot(2, 3);
    PutFoot(5, 1);
    PutEnemy(3, 3);
  }
};

TEST_F(NextUnitTest, UnmovedUnitsAreFoundInMapOrderBothWays) {
  PutTwoUnitsAndAnEnemy();
  PutFoot(7, 7).movementSpent = 2;  // has moved
  EXPECT_EQ(game->NextUnitHex(true), HexCoor(2, 3));
  EXPECT_EQ(game->NextUnitHex(true), HexCoor(5, 1));
  EXPECT_EQ(game->NextUnitHex(true), HexCoor(-1, -1));
  EXPECT_EQ(game->nextUnitCursor, HexCoor(-1, -1));
  EXPECT_EQ(game->NextUnitHex(true), HexCoor(2, 3));  // round again

  game->nextUnitCursor = HexCoor(-1, -1);
  EXPECT_EQ(game->PreviousUnitHex(true), HexCoor(5, 1));
  EXPECT_EQ(game->PreviousUnitHex(true), HexCoor(2, 3));
  EXPECT_EQ(game->PreviousUnitHex(true), HexCoor(-1, -1));
}

TEST_F(NextUnitTest, WithNothingToDoTheSearchEndsAndStartsOverFromTheFirstHex) {
  PutEnemy(3, 3);
  EXPECT_EQ(game->NextUnitHex(true), HexCoor(-1, -1));
  EXPECT_EQ(game->PreviousUnitHex(true), HexCoor(-1, -1));
  PutFoot(0, 0);
  EXPECT_EQ(game->NextUnitHex(true), HexCoor(0, 0));  // the very first hex counts
  EXPECT_EQ(game->PreviousUnitHex(true), HexCoor(-1, -1));
  EXPECT_EQ(game->PreviousUnitHex(true), HexCoor(0, 0));
}

TEST_F(NextUnitTest, FirePhasesLookForUnitsWithATargetInRange) {
  MapUnit& near = PutFiringFoot(2, 3);
  PutFiringFoot(8, 8);  // nothing in range
  PutTarget(2, 4);
  for (int phase : {0, 1, 2}) {
    game->phase = phase;
    game->nextUnitCursor = HexCoor(-1, -1);
    EXPECT_EQ(game->NextUnitHex(false), HexCoor(2, 3)) << phase;
    EXPECT_EQ(game->NextUnitHex(false), HexCoor(-1, -1)) << phase;
  }
  near.flags |= UnitFlags::HasFired;
  game->nextUnitCursor = HexCoor(-1, -1);
  EXPECT_EQ(game->NextUnitHex(false), HexCoor(-1, -1));
}

TEST_F(NextUnitTest, TheMeleePhaseFindsAttackersAndLeavesNoMeleePrepared) {
  game->phase = 3;
  MapUnit& foot = PutFoot(3, 4);
  PutFoot(8, 8);  // no enemy beside it
  PutEnemy(3, 3);
  EXPECT_EQ(game->NextUnitHex(false), HexCoor(3, 4));
  EXPECT_EQ(game->defendingHex, HexCoor(-1, -1));
  EXPECT_FALSE(foot.Has(UnitFlags::CommittedToMelee));
  EXPECT_EQ(game->NextUnitHex(false), HexCoor(-1, -1));

  foot.flags |= UnitFlags::HasMeleed;
  EXPECT_EQ(game->NextUnitHex(false), HexCoor(-1, -1));
}
