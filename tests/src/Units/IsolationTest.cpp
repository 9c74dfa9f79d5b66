// Isolation: the trace from the map edges and supply sources, enemy hexes
// and zones of control, water and bridges, the report's list and the
// ammunition artillery takes back while it is not cut off.
#include <gtest/gtest.h>

#include <string>

#include "SightTestSupport.h"
#include "Units/Isolation/Isolation.h"

// Puts units on the map, runs the report for a side and looks at its three results: the text, the
// Isolated flag on the units and the hexes gathered in changed.
class IsolationTest : public SightTest {
 protected:
  IsolationTest() { game->side = 0; }

  std::string Report(int side = 0) {
    // A new list for each run, so that Changed answers for the latest report only.
    changed = List<HexCoor>();
    return game->IsolationReport("", side, changed).c_str();
  }
  // Enemy musketeers on the six neighbours of the hex.
  void SurroundWithEnemy(int column, int row) {
    // Next turns invalid after the last of the six directions, which ends the loop. The hex must
    // not lie on the map edge, as each neighbour has to exist; a failed ASSERT leaves only this
    // helper, not the test that called it.
    for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
      HexCoor next;
      ASSERT_TRUE(game->Neighbour(d, column, row, next));
      PutEnemy(next.column, next.row);
    }
  }
  void SurroundWithWater(int column, int row) {
    for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
      HexCoor next;
      ASSERT_TRUE(game->Neighbour(d, column, row, next));
      // Only the ring turns to water; the hex in the middle keeps its terrain.
      SetTerrain(next.column, next.row, TerrainWater);
    }
  }
  bool Changed(int column, int row) const {
    for (auto* node = changed.first; node; node = node->next) {
      if (node->value == HexCoor(column, row)) return true;
    }
    return false;
  }

  List<HexCoor> changed;
};

TEST_F(IsolationTest, AUnitRingedByTheEnemyIsIsolatedAndListed) {
  MapUnit& foot = PutFoot(5, 5);
  SurroundWithEnemy(5, 5);
  EXPECT_EQ(Report(), "***** The following units are isolated *****\nFoot at (5, 5)\n");
  EXPECT_TRUE(foot.Has(UnitFlags::Isolated));
  EXPECT_TRUE(Changed(5, 5));

  // The mark stays: listed again, but the hex has not changed.
  EXPECT_EQ(Report(), "***** The following units are isolated *****\nFoot at (5, 5)\n");
  EXPECT_FALSE(Changed(5, 5));

  // The enemy's own units are never marked by the side's trace.
  EXPECT_FALSE(game->UnitsAt(5, 4).first->value.Has(UnitFlags::Isolated));
}

TEST_F(IsolationTest, TheMapEdgeAndTheSidesSupplySourcesAreNeverCutOff) {
  // Column 0 is the map edge, so this unit is in supply where it stands, whatever the four enemies
  // around it block.
  MapUnit& edge = PutFoot(0, 5);
  for (int row : {4, 6}) PutEnemy(0, row);
  PutEnemy(1, 4);
  PutEnemy(1, 5);
  MapUnit& inner = PutFoot(5, 5);
  SurroundWithEnemy(5, 5);
  // The grid holds the number of the side the source belongs to: 0 serves the side reported on
  // here, the 1 set further down does not.
  game->supplySources.At(5, 5) = 0;
  EXPECT_EQ(Report(), "");
  EXPECT_FALSE(edge.Has(UnitFlags::Isolated));
  EXPECT_FALSE(inner.Has(UnitFlags::Isolated));

  // Another side's source is no help.
  game->supplySources.At(5, 5) = 1;
  Report();
  EXPECT_TRUE(inner.Has(UnitFlags::Isolated));
}

TEST_F(IsolationTest, AnOwnHexInTheEnemyZoneIsTracedAnEmptyOneIsNot) {
  MapUnit& enemy = PutEnemy(5, 3);
  // Facing down from (5, 3) puts (5, 4) in the enemy's zone. Empty, that hex stops the trace; with
  // an own unit on it the trace goes through.
  enemy.facing = DirectionSet(DirectionSet::Down);
  ASSERT_TRUE(game->IsInEnemyZoc(5, 4, 0));
  EXPECT_FALSE(game->IsTraceable(5, 4, 0));
  EXPECT_FALSE(game->IsTraceable(5, 3, 0));
  // The same hex is open to side 1, whose unit stands there.
  EXPECT_TRUE(game->IsTraceable(5, 3, 1));

  MapUnit& foot = PutFoot(5, 4);
  EXPECT_TRUE(game->IsTraceable(5, 4, 0));
  EXPECT_EQ(Report(), "");
  EXPECT_FALSE(foot.Has(UnitFlags::Isolated));
  // A hex the trace did not reach stays 0 in the grid.
  EXPECT_EQ(game->isolationGrid.At(5, 3), 0);
}

TEST_F(IsolationTest, NineIsolatedUnitsNameEightAndOthers) {
  // One more than the list will name. The ninth unit shows only as "and others...", yet it is
  // counted in isolatedListed and carries the mark like the rest.
  for (int i = 0; i < 9; ++i) PutFoot(5, 5);
  SurroundWithEnemy(5, 5);
  std::string expected = "***** The following units are isolated *****\n";
  for (int i = 0; i < 8; ++i) expected += "Foot at (5, 5)\n";
  expected += "and others...\n";
  EXPECT_EQ(Report(), expected);
  EXPECT_EQ(game->isolatedListed, 9);
  for (auto* node = game->UnitsAt(5, 5).first; node; node = node->next) {
    EXPECT_TRUE(node->value.Has(UnitFlags::Isolated));
  }
}

TEST_F(IsolationTest, WaterIsCrossedByAPathABridgeOfFiftyOrWhenFrozen) {
  struct Case {
    const char* crossing;
    int bridge;  // strength of a bridge into the water hex above; 0 none
    bool path;
    int season;
    bool isolated;
  };
  // The unit is ringed by water, so each case stands or falls with its crossing. The pair of 50
  // and 49 pins the lowest bridge strength that lets the trace over, and season 2 opens the water
  // itself while season 1 does not.
  const Case cases[] = {
      {"no crossing", 0, false, 0, true},   {"bridge of 50", 50, false, 0, false},
      {"bridge of 49", 49, false, 0, true}, {"path hexside", 0, true, 0, false},
      {"frozen", 0, false, 2, false},       {"snow", 0, false, 1, true},
  };
  for (const Case& c : cases) {
    // Each case starts on a new map, or a bridge or path from the case before could let the trace
    // through.
    UseMap(10, 10);
    game->season = c.season;
    MapUnit& foot = PutFoot(5, 5);
    SurroundWithWater(5, 5);
    if (c.bridge > 0) {
      // The bridge lies in the water hex (5, 4) and points up, away from the unit below it.
      game->bridges.At(5, 4) = BridgeRecord{DirectionSet(DirectionSet::Up), c.bridge};
    }
    if (c.path) game->Hex(5, 4).SetHexsideFeature(DirectionSet(DirectionSet::Up), FeaturePath);
    Report();
    EXPECT_EQ(foot.Has(UnitFlags::Isolated), c.isolated) << c.crossing;
  }
}

TEST_F(IsolationTest, ShipsCrewlessGunsAndUnitsOnOpenWaterAreNotMarked) {
  MapUnit& crew = PutFoot(5, 5);
  MapUnit& guns = PutUnitOf("1.2.7", 5, 5);
  // The guns, like the swimmer below, start out marked, so the report has to take the mark off and
  // not merely leave it unset. Taking it off counts as a change too, which is why (2, 2) ends up
  // in the changed list.
  guns.flags |= UnitFlags::Uncrewed | UnitFlags::Isolated;
  SurroundWithEnemy(5, 5);
  SetTerrain(2, 2, TerrainWater);
  MapUnit& swimmer = PutFoot(2, 2);
  swimmer.flags |= UnitFlags::Isolated;
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor next;
    ASSERT_TRUE(game->Neighbour(d, 2, 2, next));
    PutEnemy(next.column, next.row);
  }
  EXPECT_EQ(Report(), "***** The following units are isolated *****\nFoot at (5, 5)\n");
  EXPECT_TRUE(crew.Has(UnitFlags::Isolated));
  EXPECT_FALSE(guns.Has(UnitFlags::Isolated));
  EXPECT_FALSE(swimmer.Has(UnitFlags::Isolated));
  EXPECT_TRUE(Changed(5, 5));
  EXPECT_TRUE(Changed(2, 2));
}

TEST_F(IsolationTest, ArtilleryNotCutOffTakesBackAmmunitionWhileThePoolLasts) {
  MapUnit& guns = PutUnitOf("1.2.7", 3, 3);
  guns.flags |= UnitFlags::OutOfAmmunition;
  // With an empty pool the guns stay out of ammunition even though they are not cut off.
  game->artilleryAmmo[0] = 0;
  Report();
  EXPECT_TRUE(guns.Has(UnitFlags::OutOfAmmunition));

  game->artilleryAmmo[0] = 40;
  // Recovery goes one step a report: from out to low here, and from low to full supply with the
  // next run.
  Report();
  EXPECT_FALSE(guns.Has(UnitFlags::OutOfAmmunition));
  EXPECT_TRUE(guns.Has(UnitFlags::LowOnAmmunition));
  Report();
  EXPECT_FALSE(guns.Has(UnitFlags::LowOnAmmunition | UnitFlags::OutOfAmmunition));
  // Neither step draws on the pool; it only has to hold something.
  EXPECT_EQ(game->artilleryAmmo[0], 40);

  // Cut off, it takes nothing back.
  guns.flags |= UnitFlags::OutOfAmmunition;
  SurroundWithEnemy(3, 3);
  Report();
  EXPECT_TRUE(guns.Has(UnitFlags::OutOfAmmunition | UnitFlags::Isolated));

  // A single-use weapon never comes back from empty.
  UseMap(10, 10);
  MapUnit& petards = PutUnitOf("1.2.7", 3, 3);
  petards.flags |= UnitFlags::OutOfAmmunition;
  // Single use is a flag of the weapon and not of the unit, so it is set on the weapon's own
  // record before the report runs.
  Weapon* weapon = EditableWeaponOf(petards);
  ASSERT_NE(weapon, nullptr);
  weapon->flags |= kSingleUse;
  Report();
  EXPECT_TRUE(petards.Has(UnitFlags::OutOfAmmunition));
}
