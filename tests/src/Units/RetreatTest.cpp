// Where a beaten stack goes, and what it loses when it cannot go.
#include <gtest/gtest.h>

#include <string>

#include "SightTestSupport.h"
#include "Units/Retreat/Retreat.h"

class RetreatTest : public SightTest {
 protected:
  RetreatTest() {
    game->side = 1;
    game->phase = 3;
  }
  // The default open hex (-1, -1) equals no neighbour, so all neighbours on the map are blocked.
  // Passing a real hex leaves that one as the only way out. Directions that lead off the map are
  // skipped.
  void BlockAround(int column, int row, HexCoor open = HexCoor(-1, -1)) {
    for (int i = 0; i < 6; ++i) {
      HexCoor next;
      if (game->Neighbour(D::FromIndex(i), column, row, next) &&
          !(next.column == open.column && next.row == open.row)) {
        SetTerrain(next.column, next.row, TerrainBlocked);
      }
    }
  }
  // The selection travels with its stack, so after a call its column and row tell where the units
  // ended up.
  std::string Retreat(UnitSelection& selection, int hexes = 1, bool melee = true) {
    return game->RetreatStack(selection, hexes, melee).c_str();
  }
};

TEST_F(RetreatTest, NoEnemyNearMeansNoRetreatHex) {
  PutFoot(1, 1);
  PutEnemy(8, 8);
  const int positions[] = {1};
  const HexCoor hex = game->ChooseRetreatHex(1, 1, positions, 1, true, false, false);
  // A column of -1 means that no hex was chosen.
  EXPECT_EQ(hex.column, -1);
}

TEST_F(RetreatTest, BeatenStackStepsAwayFromTheEnemy) {
  PutFoot(4, 4).facing = D(D::Up);
  PutEnemy(4, 3);
  UnitSelection selection(4, 4, {1});
  EXPECT_EQ(Retreat(selection, 2), "");
  // The stack starts one hex from the enemy and retreats two, so a distance of 3 means that both
  // steps led away.
  EXPECT_EQ(HexDistance(selection.column, selection.row, 4, 3), 3);
  ASSERT_FALSE(game->UnitsAt(selection.column, selection.row).IsEmpty());
  const MapUnit& foot = game->UnitsAt(selection.column, selection.row).first->value;
  EXPECT_TRUE(foot.Has2(UnitFlags2::Retreated));
  EXPECT_TRUE(game->UnitsAt(4, 4).IsEmpty());
}

TEST_F(RetreatTest, TrappedStackStaysOutsideZonesOfControlAndIsLostInside) {
  PutFoot(4, 4);
  PutEnemy(4, 1);  // three hexes off: no zone of control
  BlockAround(4, 4);
  UnitSelection selection(4, 4, {1});
  EXPECT_EQ(Retreat(selection), "");
  EXPECT_EQ(game->UnitsAt(4, 4).Count(), 1);

  // The blocked hexes and the selection are kept from the first half. Only this enemy is new, so
  // its zone of control alone turns staying into elimination.
  PutEnemy(4, 3).facing = D(D::Down);  // its front covers the stack
  EXPECT_EQ(Retreat(selection, 1, false),
            "Units that could not retreat out of ZOC and were eliminated:\nFoot\n");
  EXPECT_TRUE(game->UnitsAt(4, 4).IsEmpty());
}

TEST_F(RetreatTest, NoMeleeEliminationsSparesAMeleeRetreat) {
  PutFoot(4, 4);
  PutEnemy(4, 3);
  BlockAround(4, 4);
  // The trap is the one that destroys a stack elsewhere. Here this rule bit together with the
  // melee argument lets the foot stay.
  game->optionalRules |= 0x40000;
  UnitSelection selection(4, 4, {1});
  EXPECT_EQ(Retreat(selection, 1, true), "");
  EXPECT_EQ(game->UnitsAt(4, 4).Count(), 1);
}

TEST_F(RetreatTest, PartialRetreatsCostAPointPerAttempt) {
  MapUnit& foot = PutFoot(4, 4);
  PutEnemy(4, 3);
  BlockAround(4, 4);
  game->optionalRules |= 0x20;
  // Each failed attempt takes one point: 3, 2, 1, then none left, which gives the 3 lost in the
  // report and an empty hex.
  foot.strength = 3;
  UnitSelection selection(4, 4, {1});
  EXPECT_EQ(Retreat(selection, 1, false),
            "Units that could not retreat out of ZOC and were eliminated:\nFoot\n"
            "3 lost due to overstacking or ZOC\n\n");
  EXPECT_TRUE(game->UnitsAt(4, 4).IsEmpty());
}

TEST_F(RetreatTest, UnlimberedGunsCannotLeave) {
  PutFoot(4, 4);
  MapUnit& guns = PutUnitOf("1.2.7", 4, 4);
  // Without travel formation the guns cannot move. They are removed from the map and from the
  // selection, which shrinks from two units to one, while the foot still retreats.
  guns.flags &= ~UnitFlags::TravelFormation;
  PutEnemy(4, 3);
  UnitSelection selection(4, 4, {1, 2});
  EXPECT_EQ(Retreat(selection), "Units that could not leave hex and were eliminated:\nGuns\n");
  EXPECT_EQ(game->UnitsAt(4, 4).Count(), 0);
  EXPECT_EQ(selection.Count(), 1);
}

TEST_F(RetreatTest, PushBackGoesTowardsTheOtherPartOfTheUnit) {
  PutFoot(4, 4);
  PutFoot(6, 5);  // the rest of the same battalion
  PutEnemy(3, 3);
  UnitSelection selection(4, 4, {1});
  ASSERT_TRUE(game->RetreatOneHex(selection));
  // The two parts start two hexes apart, so a single step has to bring them next to each other.
  EXPECT_EQ(HexDistance(selection.column, selection.row, 6, 5), 1);
}

TEST_F(RetreatTest, OverrunsOnlyWhatTheRulesAllow) {
  PutFoot(4, 4).facing = D(D::Up);
  PutEnemy(4, 3).facing = D(D::Down);
  // The only open hex is the one the enemy screen holds, so retreating means overrunning it.
  BlockAround(4, 4, HexCoor(4, 5));
  MapUnit& screen = PutUnitOf("2.2", 4, 5);
  screen.flags |= UnitFlags::SkirmisherPart;
  screen.facing = D(D::Down);
  // "No Retreat Overruns": only wagons may be ridden over; "No Melee
  // Eliminations" keeps the stack when it finds no hex.
  game->optionalRules |= 0x20000 | 0x40000;
  UnitSelection selection(4, 4, {1});
  EXPECT_EQ(Retreat(selection, 1, true), "");
  EXPECT_EQ(game->UnitsAt(4, 5).Count(), 1);

  // Only the overrun bit is cleared. The elimination bit stays set, so the different outcome comes
  // from the overrun rule alone.
  game->optionalRules &= ~0x20000u;
  Retreat(selection, 1, true);
  EXPECT_EQ(selection.column, 4);
  EXPECT_EQ(selection.row, 5);
  ASSERT_EQ(game->UnitsAt(4, 5).Count(), 1);
  EXPECT_EQ(game->UnitsAt(4, 5).first->value.item, ItemAt("1.2.2"));
}

TEST_F(RetreatTest, PositionsPastTheStackOrNamedTwiceSelectNothing) {
  PutFoot(4, 4);
  MapUnit& guns = PutUnitOf("1.2.7", 4, 4);
  guns.flags &= ~UnitFlags::TravelFormation;
  PutEnemy(4, 3);
  // Position 2 counts once, and 0, -1 and 9 match no unit. The foot at position 1 is therefore not
  // selected and stays, even with an enemy adjacent.
  UnitSelection selection(4, 4, {2, 2, 0, -1, 9});
  EXPECT_EQ(Retreat(selection), "Units that could not leave hex and were eliminated:\nGuns\n");
  ASSERT_EQ(game->UnitsAt(4, 4).Count(), 1);
  EXPECT_EQ(game->UnitsAt(4, 4).first->value.item, ItemAt("1.2.2"));
}
