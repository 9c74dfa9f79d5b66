// Resupply: what a unit needs, the reach of the supply path at the two
// scales, paths kept away from the enemy, emptied wagons and allied wagons.
#include <gtest/gtest.h>

#include <string>

#include "SightTestSupport.h"
#include "Units/OrderOfBattle/OrderOfBattle.h"
#include "Units/OrderOfBattle/WeaponTables.h"
#include "Units/Supply/Supply.h"

// Runs resupply passes for side 0 on small maps and checks who gets ammunition and what it costs
// the wagons. Each test places foot marked low on ammunition and wagons whose strength is their
// supply points, calls Resupply, then reads the report text, the unit flags, the wagon's remaining
// strength and the path costs left in supplyGrid. MixedNationSides lives outside the game object,
// so the fixture saves it on construction and restores it on destruction; otherwise one test's
// setting would leak into the next.
class SupplyTest : public SightTest {
 protected:
  SupplyTest() : savedMixed{MixedNationSides[0], MixedNationSides[1]} {
    game->side = 0;
    game->phase = 0;
    game->scale = 0;
    MixedNationSides[0] = false;
  }
  ~SupplyTest() override {
    MixedNationSides[0] = savedMixed[0];
    MixedNationSides[1] = savedMixed[1];
  }

  MapUnit& PutLowFoot(int column, int row, int32_t strength = 600) {
    MapUnit& unit = PutFoot(column, row);
    unit.strength = strength;
    unit.flags |= UnitFlags::LowOnAmmunition;
    return unit;
  }
  MapUnit& PutWagon(int column, int row, int32_t supply = 10) {
    MapUnit& wagon = PutUnitOf("1.3", column, row);
    wagon.strength = supply;
    return wagon;
  }
  std::string Resupply() { return game->Resupply("", changed).c_str(); }
  // Either flag alone is enough to count as not resupplied.
  static bool IsResupplied(const MapUnit& unit) {
    return !unit.Has(UnitFlags::LowOnAmmunition | UnitFlags::OutOfAmmunition);
  }

  bool savedMixed[2];
  List<HexCoor> changed;
};

TEST_F(SupplyTest, NeedIsStrengthByTenRoundedUp) {
  MapUnit unit = Unit("1.2.2");
  // 11 already needs 2 points, but 10 needs only 1 and 0 needs none, so strength / 10 + 1 would be
  // wrong at both 0 and 10.
  for (auto [strength, need] : {std::pair{1, 1}, {10, 1}, {11, 2}, {25, 3}, {600, 60}, {0, 0}}) {
    unit.strength = strength;
    EXPECT_EQ(Supply::SupplyNeeded(unit), need) << strength;
  }
}

TEST_F(SupplyTest, WagonInTheUnitsOwnHexSuppliesAndAnEmptiedOneLeaves) {
  MapUnit& foot = PutLowFoot(4, 4, 25);
  foot.flags |= UnitFlags::OutOfAmmunition;
  PutWagon(4, 4, 2);  // less than the 3 points needed: still enough
  EXPECT_EQ(Resupply(), "***** 1 units resupplied out of 1 units checked *****\n");
  EXPECT_TRUE(IsResupplied(game->UnitsAt(4, 4).first->value));
  EXPECT_FALSE(game->HasSupply(4, 4));
  EXPECT_EQ(game->UnitsAt(4, 4).Count(), 1);
}

TEST_F(SupplyTest, AWagonAlongThePathGivesItsPointsAndLeavesWhenEmpty) {
  MapUnit& foot = PutLowFoot(4, 2, 25);
  MapUnit& wagon = PutWagon(4, 4, 10);
  EXPECT_EQ(Resupply(), "***** 1 units resupplied out of 1 units checked *****\n");
  EXPECT_TRUE(IsResupplied(foot));
  // 25 men need 3 points, so 10 - 3 = 7 remain.
  EXPECT_EQ(wagon.strength, 7);
  EXPECT_EQ(game->supplyGrid.At(4, 4), 2);

  foot.flags |= UnitFlags::LowOnAmmunition;
  // Two points against a need of 3: the unit is still supplied in full and the wagon is used up.
  // From here the test asks the map about the wagon, not the reference.
  wagon.strength = 2;
  changed = List<HexCoor>();
  Resupply();
  EXPECT_TRUE(IsResupplied(foot));
  EXPECT_FALSE(game->HasSupply(4, 4));
  bool sourceChanged = false;
  for (auto* node = changed.first; node; node = node->next) {
    if (node->value.column == 4 && node->value.row == 4) sourceChanged = true;
  }
  EXPECT_TRUE(sourceChanged);
}

TEST_F(SupplyTest, ReachIsEightHexesAtCompanyLevelAndFiveAtBattalionLevel) {
  struct Case {
    int scale, wagonRow;
    bool supplied;
  };
  // The foot stands at row 0 of the same column, so the wagon's row is its distance. Each pair
  // brackets a limit: scale 0 reaches 5 but not 6, scale 1 reaches 8 but not 9.
  for (const Case& c : {Case{0, 5, true}, Case{0, 6, false}, Case{1, 8, true}, Case{1, 9, false}}) {
    UseMap(10, 10);
    game->scale = c.scale;
    MapUnit& foot = PutLowFoot(4, 0);
    PutWagon(4, c.wagonRow);
    Resupply();
    EXPECT_EQ(IsResupplied(foot), c.supplied) << c.scale << " " << c.wagonRow;
  }
}

TEST_F(SupplyTest, ThePathKeepsAwayFromHexesNextToTheEnemy) {
  MapUnit& foot = PutLowFoot(4, 2);
  PutWagon(4, 4);
  HexCoor blocker;
  ASSERT_TRUE(game->Neighbour(DirectionSet(DirectionSet::UpRight), 4, 3, blocker));
  PutEnemy(blocker.column, blocker.row);
  Resupply();
  // The straight way through (4, 3) is shut: the wagon is reached round it.
  EXPECT_EQ(game->supplyGrid.At(4, 3), Supply::kUnreached);
  EXPECT_TRUE(IsResupplied(foot));
  // The straight way would cost 2; the detour through column 3 takes three steps.
  EXPECT_EQ(game->supplyGrid.At(4, 4), 3);

  // A wagon next to the enemy is never reached.
  UseMap(10, 10);
  MapUnit& cutOff = PutLowFoot(4, 2);
  PutWagon(4, 4);
  HexCoor beside;
  ASSERT_TRUE(game->Neighbour(DirectionSet(DirectionSet::DownRight), 4, 4, beside));
  PutEnemy(beside.column, beside.row);
  EXPECT_EQ(Resupply(), "***** 0 units resupplied out of 1 units checked *****\n");
  EXPECT_FALSE(IsResupplied(cutOff));
}

TEST_F(SupplyTest, AnAlliedWagonSuppliesOnlyASideOfMixedNations) {
  for (bool mixed : {false, true}) {
    UseMap(10, 10);
    MixedNationSides[0] = mixed;
    MapUnit& foot = PutLowFoot(4, 2);
    PutUnitOf("5", 4, 4);  // allied foot on top of the wagon
    PutWagon(4, 4);
    Resupply();
    // The same wagon supplies this foot in other tests without mixed nations; here the allied unit
    // above it makes the setting decide.
    EXPECT_EQ(IsResupplied(foot), mixed);
  }
}

TEST_F(SupplyTest, RoutedUnitsAreCheckedButNeverSuppliedAndOthersNotChecked) {
  MapUnit& routed = PutLowFoot(4, 2);
  routed.flags |= UnitFlags::Routed;
  PutFoot(4, 3);  // has its ammunition
  MapUnit& enemy = PutEnemy(8, 8);
  enemy.flags |= UnitFlags::LowOnAmmunition;  // not of the side to move
  // The wagon shares the routed unit's hex, so distance cannot be why it gets nothing.
  PutWagon(4, 2);
  EXPECT_EQ(Resupply(), "***** 0 units resupplied out of 1 units checked *****\n");
  EXPECT_FALSE(IsResupplied(routed));
  EXPECT_EQ(game->UnitsAt(4, 2).Count(), 2);

  routed.flags &= ~(UnitFlags::Routed | UnitFlags::LowOnAmmunition);
  // With nobody to check, no summary line is added and the text passed in comes back unchanged.
  EXPECT_EQ(game->Resupply("before\n", changed), CharString("before\n"));
}

TEST_F(SupplyTest, AUnitWhoseWeaponIsSingleUseIsNotChecked) {
  MapUnit& foot = PutLowFoot(4, 2);
  PutWagon(4, 2);
  Weapon* weapon = EditableWeaponOf(foot);
  ASSERT_NE(weapon, nullptr);
  weapon->flags |= kSingleUse;
  // Unlike a routed unit, this one is not even counted, so the report stays empty despite the
  // wagon in its hex.
  EXPECT_EQ(Resupply(), "");
  EXPECT_FALSE(IsResupplied(foot));
}
