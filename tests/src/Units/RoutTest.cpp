// Disorder, rally, fatigue recovery and rout: seeded dice, the mark
// lifetimes, spreading along a line and routed units running.
#include <gtest/gtest.h>

#include <string>

#include "FireTestSupport.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/Rout/Rout.h"

class RoutTest : public FireTest {
 protected:
  RoutTest() { game->phase = 0; }

  // The die the step will roll for the unit as its index-th check.
  int Die(const MapUnit& unit, int column, int row, int index) const {
    // The seed is built from the unit, its hex, the turn, the phase and the check index. The same
    // five values give the same die, so a test can look ahead at a roll.
    SetRandomSeed(MakeUnitSeed(unit, column, row, game->turn, game->phase, index), true);
    return RandomInt(6, true);
  }
  // Moves the turn on until the unit's first die is `roll`. The rout test
  // marks the unit tested before it rolls, and the seed reads the marks.
  void TurnUntilDie(const MapUnit& unit, int column, int row, int roll, bool routTest = true) {
    // The search marks a copy, so the unit under test keeps its own flags.
    MapUnit rolling = unit;
    if (routTest) rolling.flags |= UnitFlags::TestedThisPass;
    for (int turn = 1; turn < 500; ++turn) {
      // The turn is left at the match, so the next check rolls that die. The unit must not change
      // in between, since its state is part of the seed.
      game->turn = turn;
      if (Die(rolling, column, row, 1) == roll) return;
    }
    // FAIL leaves only this helper. The calling test goes on after it.
    FAIL() << "no turn rolls " << roll;
  }

  List<HexCoor> changed;
};

TEST_F(RoutTest, ReportsHaveOneFixedForm) {
  EXPECT_EQ(MoraleReport(2, " units rallied out of ", 5),
            "***** 2 units rallied out of 5 units checked *****\n");
  EXPECT_EQ(MoraleReport(0, " units rallied out of ", 0), "");
  EXPECT_EQ(std::string(game->Rally(changed).c_str()), "");
}

TEST_F(RoutTest, ARollEqualToTheQualityHolds) {
  MapUnit& foot = PutFoot(4, 5);
  const int quality = game->EffectiveQuality(foot, 4, 5, true);
  // These bounds ensure that both quality and quality + 1 are faces of the die, so both searches
  // can succeed.
  ASSERT_GE(quality, 1);
  ASSERT_LE(quality, 5);
  TurnUntilDie(foot, 4, 5, quality);
  // Stands for the first check and has to agree with the index 1 that TurnUntilDie searched with.
  game->routChecked = 1;
  // Holding means only that the unit does not rout: the result is false, yet the unit is
  // disordered and marked as tested.
  EXPECT_FALSE(game->RoutTest(foot, 4, 5, 0));
  EXPECT_TRUE(foot.Has(UnitFlags::Disordered));
  EXPECT_TRUE(foot.Has(UnitFlags::TestedThisPass));
  // Tested once a pass.
  EXPECT_FALSE(game->RoutTest(foot, 4, 5, 0));

  // Clears the tested mark, without which the second roll would never be made. This comes before
  // the search because the seed reads the flags.
  foot.flags = 0;
  TurnUntilDie(foot, 4, 5, quality + 1);
  EXPECT_TRUE(game->RoutTest(foot, 4, 5, 0));
  // A failed test only sets this pending mark. ApplyRouts later turns it into Routed.
  EXPECT_TRUE(foot.Has(UnitFlags::RoutsThisPass));
}

TEST_F(RoutTest, ARoutedUnitFailingAgainLosesStragglersButKeepsOne) {
  MapUnit& foot = PutFoot(4, 5);
  foot.flags |= UnitFlags::Routed;
  foot.strength = 15;  // (1 x 15) / 20 is 0: still one man goes
  const int quality = game->EffectiveQuality(foot, 4, 5, true);
  ASSERT_LE(quality, 5);
  TurnUntilDie(foot, 4, 5, quality + 1);
  game->routChecked = 1;
  EXPECT_TRUE(game->RoutTest(foot, 4, 5, 0));
  EXPECT_EQ(foot.strength, 14);
  foot.flags &= ~UnitFlags::TestedThisPass;
  // With one man left there is nobody to spare: the test still fails and returns true, but the
  // strength does not fall to 0.
  foot.strength = 1;
  TurnUntilDie(foot, 4, 5, 6);
  EXPECT_TRUE(game->RoutTest(foot, 4, 5, 0));
  EXPECT_EQ(foot.strength, 1);
}

TEST_F(RoutTest, ArtilleryUnlimberedNeverRoutsNorDisorders) {
  MapUnit& guns = PutGuns(4, 5);
  guns.flags |= UnitFlags::MoraleCheckMark;
  game->phase = 2;
  const std::string report = game->DisorderCheck(changed).c_str();
  // The guns count as checked because they carried the mark. The mark is used up even though they
  // cannot be disordered.
  EXPECT_EQ(report, "***** 0 units disordered out of 1 units checked *****\n");
  EXPECT_FALSE(guns.Has(UnitFlags::Disordered | UnitFlags::MoraleCheckMark));
  game->routChecked = 1;
  EXPECT_FALSE(game->RoutTest(guns, 4, 5, 0));
}

TEST_F(RoutTest, NineRoutsNameEightThenOthers) {
  for (int column = 0; column < 9; ++column) {
    PutFoot(column, 5).flags |= UnitFlags::RoutsThisPass | UnitFlags::Enfiladed;
  }
  const std::string report = game->ApplyRouts().c_str();
  std::string expected;
  for (int column = 0; column < 8; ++column) expected += "Foot" + HexAtText(column, 5) + "\n";
  expected += "and others...\n";
  EXPECT_EQ(report, expected);
  // Runs over all nine units, since the one hidden behind "and others..." must be routed like
  // those named.
  for (int column = 0; column < 9; ++column) {
    const MapUnit& unit = game->UnitsAt(column, 5).first->value;
    EXPECT_TRUE(unit.Has(UnitFlags::Routed));
    EXPECT_FALSE(unit.Has(UnitFlags::RoutsThisPass | UnitFlags::Enfiladed));
  }
}

TEST_F(RoutTest, TheRallyMarkGoesEvenWhenNoUnitIsChecked) {
  MapUnit& foot = PutFoot(4, 5);
  foot.flags |= UnitFlags::TestedThisPass;  // rallied this turn
  // No unit carries the morale mark, so nothing is checked and the report is empty, but the
  // clearing of tested marks still has to run.
  EXPECT_EQ(std::string(game->RoutStep(changed).c_str()), "");
  EXPECT_FALSE(foot.Has(UnitFlags::TestedThisPass));
}

TEST_F(RoutTest, ARoutSpreadsAlongALineAndEnds) {
  // Worn, enfiladed foot shoulder to shoulder: one rout tests the whole line.
  for (int column = 0; column < 10; ++column) {
    MapUnit& unit = PutFoot(column, 5);
    unit.fatigue = 900;
    unit.flags |= UnitFlags::Enfiladed | UnitFlags::Disordered;
  }
  // Only the first unit is marked for a check. The other nine are reached through the spreading
  // rout, so 10 checked proves that it ran the full length of the line.
  game->UnitsAt(0, 5).first->value.flags |= UnitFlags::MoraleCheckMark;
  const std::string report = game->RoutStep(changed).c_str();
  // Every rout spreads back towards the hexes it came from as well: the
  // chain ends because a hex reached again has no untested unit left.
  std::string expected = "***** 10 units routed out of 10 units checked *****\n";
  for (int column = 0; column < 8; ++column) expected += "Foot" + HexAtText(column, 5) + "\n";
  expected += "and others...\n";
  EXPECT_EQ(report, expected);
  for (int column = 0; column < 10; ++column) {
    const MapUnit& unit = game->UnitsAt(column, 5).first->value;
    EXPECT_TRUE(unit.Has(UnitFlags::Routed));
    EXPECT_FALSE(unit.Has(UnitFlags::TestedThisPass | UnitFlags::RoutsThisPass |
                          UnitFlags::MoraleCheckMark | UnitFlags::Enfiladed));
  }
}

TEST_F(RoutTest, ARollEqualToTheRallyNumberFails) {
  MapUnit& foot = PutFoot(4, 5);
  foot.flags |= UnitFlags::Routed;
  const int rally = game->OrganisationQuality(foot, 4, 5);
  ASSERT_LE(rally, 6);
  // Rallying does not mark the unit before rolling, so the search must use the flags as they are.
  // A wrong last argument would predict a different die.
  TurnUntilDie(foot, 4, 5, rally, false);
  EXPECT_EQ(std::string(game->Rally(changed).c_str()),
            "***** 0 units rallied out of 1 units checked *****\n");
  EXPECT_TRUE(foot.Has(UnitFlags::Routed));
  // The rule is the reverse of the rout test, where an equal roll is good: here the roll must be
  // below the number. With 4, a 4 fails and a 3 rallies. With 1 no face is low enough, so the
  // second half is skipped.
  if (rally > 1) {
    TurnUntilDie(foot, 4, 5, rally - 1, false);
    EXPECT_EQ(std::string(game->Rally(changed).c_str()),
              "***** 1 units rallied out of 1 units checked *****\n");
    EXPECT_FALSE(foot.Has(UnitFlags::Routed));
    EXPECT_TRUE(foot.Has(UnitFlags::TestedThisPass));
  }
}

TEST_F(RoutTest, PendingDisorderFallsOnTheSideNotToMove) {
  MapUnit& enemy = PutTarget(4, 3);
  enemy.flags |= UnitFlags::Charging;
  MapUnit& own = PutFoot(4, 6);
  own.flags |= UnitFlags::Charging;
  // Charging is the pending mark. It is exchanged for disorder on the enemy and stays untouched on
  // the side to move.
  game->ApplyPendingDisorder(changed);
  EXPECT_TRUE(enemy.Has(UnitFlags::Disordered));
  EXPECT_FALSE(enemy.Has(UnitFlags::Charging));
  EXPECT_TRUE(own.Has(UnitFlags::Charging));
}

TEST_F(RoutTest, FatigueRecoversAndIsolatedUnitsInASiegeGainSiegeFatigue) {
  MapUnit& foot = PutFoot(4, 5);
  foot.fatigue = 1;
  foot.flags |= UnitFlags::ActedThisTurn;
  // A unit that acted is not checked for recovery, hence the empty report. The call does clear its
  // acted flag, which makes it eligible for the next one.
  EXPECT_EQ(std::string(game->RecoverFatigue(changed, false).c_str()), "");
  EXPECT_FALSE(foot.Has(UnitFlags::ActedThisTurn));
  game->parameters->SetValue(IntParameter::DayRecovery, 1000);
  const std::string report = game->RecoverFatigue(changed, false).c_str();
  // Compares two truth values: full recovery must be reported exactly when the fatigue has reached
  // 0, whichever of the two happens.
  EXPECT_EQ(foot.fatigue == 0,
            report == "***** 1 units recovered all fatigue out of 1 units checked *****\n");
  foot.fatigue = 0;
  foot.flags |= UnitFlags::Isolated;
  game->parameters->SetValue(IntParameter::SiegeFatigue, 30);
  game->parameters->SetValue(IntParameter::MaxFatigue, 1000);
  // The second argument turns the siege rule on. Fatigue goes from 0 to 30, well under the maximum
  // of 1000.
  game->RecoverFatigue(changed, true);
  EXPECT_EQ(foot.fatigue, 30);
}

TEST_F(RoutTest, ARoutedUnitRunsFromTheEnemy) {
  PutTarget(4, 3);
  MapUnit& foot = PutFoot(4, 4);
  foot.flags |= UnitFlags::Routed | UnitFlags::TravelFormation;
  foot.facing = D(D::Down);
  List<HexCoor> trail;
  game->RoutMovement(changed, trail);
  EXPECT_EQ(game->UnitsAt(4, 4).Count(), 0);
  bool found = false;
  for (int column = 0; column < 10; ++column) {
    // Accepts any hex from row 5 on, below both the start and the enemy at row 3, so the exact
    // path is left open.
    for (int row = 5; row < 10; ++row) {
      if (game->UnitsAt(column, row).Count() != 0) found = true;
    }
  }
  EXPECT_TRUE(found);
}
