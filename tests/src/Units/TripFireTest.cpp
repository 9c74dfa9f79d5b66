// Reaction fire: when a changed hex draws fire, which unit fires, and the
// chain of fires against one hex.
#include <gtest/gtest.h>

#include <string>

#include "Base/HexGeometry.h"
#include "FireTestSupport.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/TripFire/TripFire.h"

namespace {

uint32_t FixedEntropy() { return 12345; }

}  // namespace

class TripFireTest : public FireTest {
 protected:
  TripFireTest() {
    game->phase = 0;  // the side to move marches
    TripFire::SetEntropySource(FixedEntropy);
    game->infantryDefensiveFire = {2, 2};
    game->artilleryDefensiveFire = {2, 2};
  }
  ~TripFireTest() override { TripFire::SetEntropySource(nullptr); }

  // Leaves the twister on a seed whose unseeded draws fall below `below`.
  static void LeaveLowDraw(double below) {
    for (uint32_t seed = 1;; ++seed) {
      SetRandomSeed(seed, true);
      if (RandomDraw(true) < below) return;
    }
  }
  // Leaves it on a draw that no chance can beat.
  static void LeaveHighDraw() {
    for (uint32_t seed = 1;; ++seed) {
      SetRandomSeed(seed, true);
      if (RandomDraw(true) > 0.999) return;
    }
  }

  // Side 0 foot entered (4, 5); side 1 musketeers two hexes away face it.
  void Stage(int firers) {
    PutFoot(4, 5);
    const HexCoor hexes[] = {{4, 3}, {2, 4}};
    for (int k = 0; k < firers; ++k) {
      MapUnit& musketeers = PutTarget(hexes[k].column, hexes[k].row);
      D primary, secondary;
      HexDirectionTo(hexes[k].column, hexes[k].row, 4, 5, primary, secondary);
      musketeers.facing = primary;
      ASSERT_EQ(HexDistance(hexes[k].column, hexes[k].row, 4, 5), 2);
    }
  }
};

TEST_F(TripFireTest, NothingUnderManualDefensiveFire) {
  Stage(1);
  LeaveLowDraw(0.001);
  game->optionalRules |= 0x10;
  EXPECT_FALSE(game->IsTripFireTarget(4, 5));
  EXPECT_FALSE(game->FindTripFire(4, 5));
  EXPECT_FALSE(game->HasTripFire());
}

TEST_F(TripFireTest, AHexTheEnemyCannotSeeDrawsNoFire) {
  Stage(1);
  SetWeatherVisibility(1);
  LeaveLowDraw(0.001);
  EXPECT_FALSE(game->FindTripFire(4, 5));
}

TEST_F(TripFireTest, AnUnluckyDrawMeansNoFireAndEndsTheChain) {
  Stage(1);
  LeaveHighDraw();
  game->tripDivisor = 5;
  EXPECT_FALSE(game->FindTripFire(4, 5));
  EXPECT_EQ(game->tripDivisor, 1);
}

TEST_F(TripFireTest, EachUnitFiresOnceAndTheDivisorRunsOneThreeFive) {
  Stage(2);
  EXPECT_EQ(game->tripDivisor, 1);
  LeaveLowDraw(0.01);
  ASSERT_TRUE(game->FindTripFire(4, 5));
  EXPECT_EQ(game->tripDivisor, 3);
  const HexCoor first = game->tripFiringHex;
  CharString notes;
  const std::string report = game->ResolveTripFire(notes).c_str();
  EXPECT_EQ(report.rfind("Firing unit: Musketeers\n", 0), 0u) << report;
  EXPECT_FALSE(game->HasTripFire());
  EXPECT_TRUE(game->UnitsAt(first.column, first.row).first->value.Has(UnitFlags::MadeReactionFire));

  LeaveLowDraw(0.01);
  ASSERT_TRUE(game->FindTripFire(4, 5));
  EXPECT_EQ(game->tripDivisor, 5);
  EXPECT_NE(game->tripFiringHex, first);
  game->ResolveTripFire(notes);

  // Both have fired: the chain ends, the divisor resets and the marks go.
  LeaveLowDraw(0.001);
  EXPECT_FALSE(game->FindTripFire(4, 5));
  EXPECT_EQ(game->tripDivisor, 1);
  EXPECT_FALSE(game->UnitsAt(4, 3).first->value.Has(UnitFlags::MadeReactionFire));
  EXPECT_FALSE(game->UnitsAt(2, 4).first->value.Has(UnitFlags::MadeReactionFire));
}

TEST_F(TripFireTest, RangeFollowsTheAutoDefensiveFireChoice) {
  MapUnit& musketeers = PutTarget(4, 3);
  const Load* load = game->CurrentLoad(musketeers);
  const int longest = game->MaxRangeHexes(load);
  game->infantryDefensiveFire = {2, 2};
  EXPECT_EQ(game->TripFireRange(musketeers), longest);
  game->infantryDefensiveFire = {1, 1};
  EXPECT_EQ(game->TripFireRange(musketeers), longest / 2 + 1);
  game->infantryDefensiveFire = {0, 0};
  EXPECT_EQ(game->TripFireRange(musketeers), game->MinRangeHexes(load));
}
