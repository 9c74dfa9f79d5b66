/*
 * Checks when a side's units count in the computer's map queries while fog of war may hide them.
 * The fixture puts one unit of side 1 at (3, 3); the tests vary the fog flags and side 0's
 * spotting state for that hex, then ask HasUnits again.
 */
#include <gtest/gtest.h>

#include "src/Units/TurnStepsTestSupport.h"

namespace {

// Side 1's musketeers at (3, 3), seen by side 0 as the spotting grid says.
class AIFogTest : public TurnStepsTest {
 protected:
  AIFogTest() { PutNamed(3, 3, "Vasse's Musketeers"); }

  bool Counted() const { return game->Control::HasUnits(3, 3); }
  void SeenBySide0(int32_t state) { game->spotting[0].At(3, 3) = state; }
};

}  // namespace

TEST_F(AIFogTest, FlagsStartClearAndAreSetPerSide) {
  EXPECT_FALSE(game->HasFogOfWar(0));
  EXPECT_FALSE(game->HasFogOfWar(1));
  game->SetFogOfWar(1, true);
  EXPECT_FALSE(game->HasFogOfWar(0));
  EXPECT_TRUE(game->HasFogOfWar(1));
  EXPECT_TRUE(game->OpponentHasFogOfWar(0));
  EXPECT_FALSE(game->OpponentHasFogOfWar(1));
  // Only sides 0 and 1 have a flag: asking about 2 or -1 reads as no fog.
  EXPECT_FALSE(game->HasFogOfWar(2));
  game->SetFogOfWar(7, true);
  EXPECT_FALSE(game->OpponentHasFogOfWar(-1));
}

TEST_F(AIFogTest, UnitsOfAFoggedSideCountOnlyWhereSpotted) {
  const struct {
    bool fog;
    int32_t spotState;
    bool counted;
  } cases[] = {
      {false, 0, true}, {false, 2, true}, {true, 0, false}, {true, 2, false}, {true, 1, true},
  };
  // Under fog only state 1 counts as spotted; 2 hides the unit just as 0 does.
  for (const auto& c : cases) {
    game->SetFogOfWar(1, c.fog);
    SeenBySide0(c.spotState);
    EXPECT_EQ(Counted(), c.counted) << "fog " << c.fog << " spot " << c.spotState;
  }
  EXPECT_FALSE(game->Control::HasUnits(4, 4));
  EXPECT_FALSE(game->Control::HasUnits(-1, 0));
}

TEST_F(AIFogTest, FogOfTheOtherSideHidesNothingHere) {
  game->SetFogOfWar(0, true);
  SeenBySide0(0);
  EXPECT_TRUE(Counted());
}
