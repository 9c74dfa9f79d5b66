/*
 * Places units of both sides on a small map, runs the spotting calls and reads back the per-side
 * grids, where 0 is unseen, 1 spotted and 2 only detected. A rebuild fills the grids from the
 * units as they stand, spotting from one hex adds what that hex sees, and an update refreshes the
 * grids and lists the hexes that changed since the previous ones. The grids, the previous grids
 * and the change marks are shared state on the game object, so the order of the calls matters in
 * each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "src/Units/ScenarioTestSupport.h"
#include "src/Units/SightTestSupport.h"

namespace {

class SpottedTest : public SightTest {
 protected:
  // Side 0 is the side to move throughout; the uncrewed test depends on it.
  SpottedTest() { game->side = 0; }

  // The side is the one that looks, not the one that holds the hex: SeenBy(0, 6, 1) is what side 0
  // knows of (6, 1).
  int32_t SeenBy(int side, int column, int row) const {
    return game->spotting[static_cast<std::size_t>(side)].At(column, row);
  }
  MapUnit& PutRouted(int column, int row) {
    MapUnit& unit = PutFoot(column, row);
    unit.flags |= UnitFlags::Routed;
    return unit;
  }
  MapUnit& PutWagons(int column, int row) { return PutUnitOf("1.3", column, row); }

  using HexSet = std::set<std::pair<int, int>>;
  // A set drops order and repeats, so comparisons through it check which hexes were listed, not
  // how often or in what sequence.
  static HexSet SetOf(const List<HexCoor>& hexes) {
    HexSet set;
    for (auto* node = hexes.first; node; node = node->next) {
      set.insert({node->value.column, node->value.row});
    }
    return set;
  }
};

TEST_F(SpottedTest, RebuildMarksOwnHexesAndMutualSightings) {
  PutFoot(1, 1);
  PutEnemy(1, 5);
  PutEnemy(6, 1);
  SetTerrain(4, 1, TerrainForest);
  SetTerrain(5, 1, TerrainForest);
  game->RebuildSpotting();
  EXPECT_EQ(SeenBy(0, 1, 1), 1);
  EXPECT_EQ(SeenBy(1, 1, 5), 1);
  EXPECT_EQ(SeenBy(1, 6, 1), 1);
  EXPECT_EQ(SeenBy(0, 1, 5), 1);
  EXPECT_EQ(SeenBy(1, 1, 1), 1);
  EXPECT_EQ(SeenBy(0, 6, 1), 0);
  // The wood did stop the line between (1, 1) and (6, 1), yet the rebuild must not leave that hex
  // behind as a blocking hex.
  EXPECT_EQ(game->blockingHex, HexCoor());

  // Out of twilight's reach nobody sees anybody.
  SetClock(5);
  // Twilight reaches 4 hexes and (1, 5) is exactly 4 from (1, 1), so it is still seen; one hex
  // further, at (1, 6), neither side sees the other.
  game->RebuildSpotting();
  EXPECT_EQ(SeenBy(0, 1, 5), 1);
  game->UnitsAt(1, 5).Clear();
  PutEnemy(1, 6);
  game->RebuildSpotting();
  EXPECT_EQ(SeenBy(0, 1, 6), 0);
  EXPECT_EQ(SeenBy(1, 1, 1), 0);
}

TEST_F(SpottedTest, AtNightTheRebuildSpotsNeighboursButSpottingFromAHexOnlyDetects) {
  SetClock(22);
  PutFoot(3, 3);
  PutEnemy(3, 4);
  PutEnemy(4, 2);
  game->RebuildSpotting();
  EXPECT_EQ(SeenBy(0, 3, 4), 1);
  EXPECT_EQ(SeenBy(0, 4, 2), 1);
  EXPECT_EQ(SeenBy(1, 3, 3), 1);

  // Wiped so that the marks read next come from SpotFromHex alone and not from the rebuild.
  for (HexGrid<int32_t>& grid : game->spotting) grid.Fill(0);
  game->SpotFromHex(3, 3, 0, 6);
  EXPECT_EQ(SeenBy(0, 3, 4), 2);
  EXPECT_EQ(SeenBy(0, 4, 2), 2);
}

// By day an able spotter spots within 3 and detects further off; a weak one
// (routed, or wagons) detects within 3 only.
TEST_F(SpottedTest, SpottingFromAHexByDistanceAndSpotter) {
  PutEnemy(6, 1);
  PutEnemy(5, 5);
  PutEnemy(5, 8);
  PutFoot(5, 0);
  // The last argument is the range. From (5, 0) the enemies stand 2, 5 and 8 hexes off: spotted,
  // detected, and beyond the 6 allowed.
  game->SpotFromHex(5, 0, 0, 6);
  EXPECT_EQ(SeenBy(0, 6, 1), 1);
  EXPECT_EQ(SeenBy(0, 5, 5), 2);
  EXPECT_EQ(SeenBy(0, 5, 8), 0);  // past the range

  for (HexGrid<int32_t>& grid : game->spotting) grid.Fill(0);
  game->UnitsAt(5, 0).Clear();
  PutRouted(5, 0);
  game->SpotFromHex(5, 0, 0, 6);
  EXPECT_EQ(SeenBy(0, 6, 1), 2);
  EXPECT_EQ(SeenBy(0, 5, 5), 0);
  // Off the map, or for no side, nothing happens.
  game->SpotFromHex(-1, 0, 0, 6);
  game->SpotFromHex(5, 0, -1, 6);
  game->SpotFromHex(5, 0, 2, 6);
}

TEST_F(SpottedTest, RoutedUnitsAndWagonsOnlyDetectButAreSpotted) {
  PutRouted(2, 2);
  PutWagons(7, 2);
  PutEnemy(2, 5);
  PutEnemy(7, 6);
  game->RebuildSpotting();
  // The enemy is exactly 3 hexes from the routed unit, the furthest a weak spotter reaches, and is
  // detected rather than spotted.
  EXPECT_EQ(SeenBy(0, 2, 5), 2);
  EXPECT_EQ(SeenBy(0, 7, 6), 0);  // 4 hexes off
  EXPECT_EQ(SeenBy(1, 2, 2), 1);
  EXPECT_EQ(SeenBy(1, 7, 2), 1);
  EXPECT_EQ(SeenBy(0, 2, 2), 1);
}

TEST_F(SpottedTest, UncrewedHexesOfTheSideToMoveAreNotItsOwnSightings) {
  PutUnitOf("1.2.7", 4, 4).flags |= UnitFlags::Uncrewed;
  game->RebuildSpotting();
  // A crewed or routed unit would give its own side a 1 here; with the Uncrewed flag the hex stays
  // unseen.
  EXPECT_EQ(SeenBy(0, 4, 4), 0);
}

// The sight line runs from the fortified hex to each unit, at any distance
// within the light.
TEST_F(SpottedTest, FortifiedEmptyHexesAreSpottedByWhoeverSeesThem) {
  game->AddBreastworks(5, 5, DirectionSet(DirectionSet::Up));
  PutFoot(5, 9);
  PutEnemy(5, 0);
  SetTerrain(5, 2, TerrainForest);
  // The wood at (5, 2) cuts the enemy's line from (5, 0), while the foot at (5, 9) looks over open
  // ground. Moving the wood to (5, 7) swaps which side sees the works.
  game->RebuildSpotting();
  EXPECT_EQ(SeenBy(0, 5, 5), 1);
  EXPECT_EQ(SeenBy(1, 5, 5), 0);
  SetTerrain(5, 2, TerrainClear);
  SetTerrain(5, 7, TerrainForest);
  game->RebuildSpotting();
  EXPECT_EQ(SeenBy(0, 5, 5), 0);
  EXPECT_EQ(SeenBy(1, 5, 5), 1);
}

TEST_F(SpottedTest, FixedUnitsAreMarkedByNearbyEnemies) {
  struct Case {
    const char* name;
    HexCoor enemy;
    bool forestBetween;
    bool marked;
  };
  const Case cases[] = {
      {"in sight within 9", {0, 9}, false, true},
      {"in sight past 9", {9, 9}, false, false},
      {"out of sight within 4", {0, 4}, true, true},
      {"out of sight past 4", {0, 5}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh map: were the enemy at (0, 9) left from the first case, the second
    // would find the unit marked.
    UseMap(10, 10);
    PutFoot(0, 0).flags |= UnitFlags::Fixed;
    PutEnemy(c.enemy.column, c.enemy.row);
    if (c.forestBetween) SetTerrain(0, 1, TerrainForest);
    game->RebuildSpotting();
    // This mark is a flag on the unit itself, apart from the spotting grids. Without a sight line
    // an enemy still sets it up to 4 hexes away.
    EXPECT_EQ(game->UnitsAt(0, 0).first->value.Has(UnitFlags::SpottedFixed), c.marked);
  }
}

TEST_F(SpottedTest, SpotHexTakesOnlyHexesOnTheMapWithAHolder) {
  PutFoot(2, 2);
  PutEnemy(2, 6);
  // The hex is on the map but empty, so there is no holder to be spotted; the next call is off the
  // map. Neither may touch a grid or a mark.
  game->SpotHex(5, 5);
  game->SpotHex(-3, 40);
  for (const HexGrid<int32_t>& grid : game->spotting) {
    for (int32_t state : grid) EXPECT_EQ(state, 0);
  }
  for (uint8_t mark : game->changedHex) EXPECT_EQ(mark, 0);

  game->SpotHex(2, 6);
  EXPECT_EQ(SeenBy(0, 2, 6), 1);
  EXPECT_EQ(game->changedHex.At(2, 6), 1);

  // The update lists the hex even though the rebuild gives it the same state.
  game->RebuildSpotting();
  // The mark is set by hand after the rebuild, so the update has a marked hex whose state stays 1
  // before and after. The update also clears the mark once it has listed the hex.
  game->changedHex.At(2, 6) = 1;
  List<HexCoor> changed;
  game->UpdateSpotting(changed);
  EXPECT_EQ(SetOf(changed), (HexSet{{2, 6}}));
  EXPECT_EQ(game->changedHex.At(2, 6), 0);

  // Out of every spotter's sight it stays unseen.
  SetTerrain(2, 4, TerrainForest);
  // The rebuild first takes away the 1 from the open view, so a 1 afterwards could only come from
  // SpotHex.
  game->RebuildSpotting();
  game->SpotHex(2, 6);
  EXPECT_EQ(SeenBy(0, 2, 6), 0);
}

// A scripted march: after each step the update names exactly the hexes
// whose state changed, and its grids are those of a fresh rebuild.
TEST_F(SpottedTest, UpdateAgreesWithARebuildAfterEveryStep) {
  SetTerrain(4, 3, TerrainForest);
  SetTerrain(4, 4, TerrainForest);
  PutEnemy(7, 4);
  PutWagons(8, 8);
  PutFoot(0, 4);
  PutRouted(1, 8);
  // Each step goes to a neighbouring hex, passing the north end of the wood in column 4 that
  // stands between the start and the enemy at (7, 4).
  const HexCoor steps[] = {{1, 4}, {2, 3}, {3, 3}, {3, 2}, {4, 1}, {5, 1}};
  HexCoor at(0, 4);
  List<HexCoor> changed;
  // Sets the baseline, so the first step's list holds only what that step changed.
  game->UpdateSpotting(changed);
  for (const HexCoor& step : steps) {
    // With ten rows the number is unique to the hex: (3, 2) is traced as 32.
    SCOPED_TRACE(step.column * 10 + step.row);
    // The unit must be appended to the new hex before the old one is cleared, since it is read
    // from the old hex's list.
    game->UnitsAt(step.column, step.row).Append(game->UnitsAt(at.column, at.row).first->value);
    game->UnitsAt(at.column, at.row).Clear();
    at = step;
    game->SpotFromHex(at.column, at.row, 0, 6);
    const auto before = game->spotting;
    changed.Clear();
    game->UpdateSpotting(changed);
    HexSet differing;
    for (int c = 0; c < 10; ++c) {
      for (int r = 0; r < 10; ++r) {
        if (before[0].At(c, r) != game->spotting[0].At(c, r) ||
            before[1].At(c, r) != game->spotting[1].At(c, r)) {
          differing.insert({c, r});
        }
      }
    }
    // After an update previousGrid still holds the states it compared against, so its differences
    // from the current grids are what the list must contain.
    HexSet previouslyDiffering;
    for (int c = 0; c < 10; ++c) {
      for (int r = 0; r < 10; ++r) {
        if (game->previousGrid[0].At(c, r) != game->spotting[0].At(c, r) ||
            game->previousGrid[1].At(c, r) != game->spotting[1].At(c, r)) {
          previouslyDiffering.insert({c, r});
        }
      }
    }
    EXPECT_EQ(SetOf(changed), previouslyDiffering);
    // A copy is needed because the rebuild overwrites the live grids.
    const auto updated = game->spotting;
    game->RebuildSpotting();
    for (int side = 0; side < 2; ++side) {
      for (int c = 0; c < 10; ++c) {
        for (int r = 0; r < 10; ++r) {
          EXPECT_EQ(updated[side].At(c, r), game->spotting[side].At(c, r));
        }
      }
    }
  }
  EXPECT_EQ(SeenBy(1, 5, 1), 1);
}

TEST_F(SpottedTest, GridsFollowTheMapSize) {
  // Wider than the fixture's 10 by 10 and not square, so a stale size or swapped columns and rows
  // would show.
  UseMap(14, 6);
  PutFoot(12, 5);
  PutEnemy(13, 2);
  List<HexCoor> changed;
  game->UpdateSpotting(changed);
  EXPECT_EQ(game->previousGrid[1].Columns(), 14);
  EXPECT_EQ(game->changedHex.Rows(), 6);
  EXPECT_EQ(SeenBy(0, 13, 2), 1);
  game->SpotHex(13, 5);
  EXPECT_EQ(game->changedHex.Columns(), 14);
}

TEST_F(SpottedTest, VisibilityQuestions) {
  PutFoot(2, 2);
  PutWagons(2, 8);
  PutEnemy(2, 5);
  SetTerrain(2, 7, TerrainForest);
  game->blockingHex = HexCoor(9, 9);

  EXPECT_EQ(game->NearestSpottedDistance(2, 2, 1, 6), 3);
  // Zero means that no enemy was found within the range, not one at distance 0.
  EXPECT_EQ(game->NearestSpottedDistance(2, 2, 1, 2), 0);
  EXPECT_EQ(game->NearestSpottedDistance(2, 8, 1, 6), 0);  // behind the wood
  EXPECT_EQ(game->NearestSpottedDistance(-1, 2, 1, 6), 0);
  // The side passed is the holder's, not the viewer's: (2, 5) is held by side 1 and it is side 0's
  // foot that looks.
  EXPECT_TRUE(game->IsVisibleToSide(2, 5, 1, 3));  // the foot at 3 sees it
  EXPECT_FALSE(game->IsVisibleToSide(2, 5, 1, 2));
  EXPECT_TRUE(game->IsVisibleToSide(2, 2, 0, 3));
  EXPECT_FALSE(game->IsVisibleToSide(2, 8, 0, 3));  // the enemy's line is blocked
  EXPECT_EQ(game->blockingHex, HexCoor(9, 9));

  // Here the side is the viewer's, and side 7 sees nothing. Unlike the two questions above, which
  // left (9, 9) alone, this one leaves blockingHex empty.
  EXPECT_TRUE(game->CanSideSeeHex(2, 5, 0));
  EXPECT_FALSE(game->CanSideSeeHex(2, 8, 1));
  EXPECT_FALSE(game->CanSideSeeHex(2, 8, 7));
  EXPECT_EQ(game->blockingHex, HexCoor());
  // No rebuild has run, so the grids are still blank and this answer comes from a live sight line.
  // A recorded mark is enough too, as the wagons behind the wood show once side 1's grid holds a
  // 1.
  EXPECT_TRUE(game->IsHexSeenBy(2, 5, -1));
  EXPECT_FALSE(game->IsHexSeenBy(2, 8, -1));
  game->spotting[1].At(2, 8) = 1;
  EXPECT_TRUE(game->IsHexSeenBy(2, 8, -1));
  EXPECT_FALSE(game->IsHexSeenBy(4, 4, -1));  // nobody holds it

  // Under fog of war only what may be shown counts as the nearest enemy.
  game->SetFogOfWar(0, true);
  game->SetFogOfWar(1, true);
  EXPECT_EQ(game->NearestSpottedDistance(2, 2, 1, 6), 0);
  // Mere detection is enough to count under fog of war; the distance is again 3.
  game->spotting[0].At(2, 5) = 2;
  EXPECT_EQ(game->NearestSpottedDistance(2, 2, 1, 6), 3);
}

// A loaded battle brings its own map size; the previous grids and the marks
// follow it, and a whole rebuild runs on it.
TEST_F(ScenarioTest, SpottingGridsTakeTheLoadedMapsSize) {
  auto game = Read(Bundled());
  ASSERT_TRUE(game);
  // Guards the size checks below against a map too small to tell them apart from empty grids.
  ASSERT_GT(game->columns * game->rows, 1);
  for (const HexGrid<int32_t>& grid : game->previousGrid) {
    EXPECT_EQ(grid.Columns(), game->columns);
    EXPECT_EQ(grid.Rows(), game->rows);
  }
  EXPECT_EQ(game->changedHex.Columns(), game->columns);
  EXPECT_EQ(game->changedHex.Rows(), game->rows);
  List<HexCoor> changed;
  game->UpdateSpotting(changed);
  EXPECT_FALSE(changed.IsEmpty());
}

}  // namespace
