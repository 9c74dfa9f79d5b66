// Isolation in the siege: the garrison traces out through a gate that no
// besieger watches; with both gates watched and the towers faced by the
// besiegers it is cut off, while the besiegers outside are not.
#include <gtest/gtest.h>

#include <string>

#include "src/Units/SiegeFixture.h"

class IsolationSiegeTest : public SiegeTest {
 protected:
  IsolationSiegeTest() { BuildSiege(); }

  std::string Report(int side) {
    List<HexCoor> changed;
    return game->IsolationReport("", side, changed).c_str();
  }
  bool AnyIsolated() const {
    for (int column = 0; column < siege::kColumns; ++column) {
      for (int row = 0; row < siege::kRows; ++row) {
        for (auto* node = game->UnitsAt(column, row).first; node; node = node->next) {
          if (node->value.Has(UnitFlags::Isolated)) return true;
        }
      }
    }
    return false;
  }
};

TEST_F(IsolationSiegeTest, TheGarrisonTracesOutThroughAnUnwatchedGate) {
  EXPECT_EQ(Report(0), "");
  EXPECT_EQ(Report(1), "");
  EXPECT_FALSE(AnyIsolated());
  EXPECT_EQ(game->isolationGrid.At(siege::kNorthGate.column, siege::kNorthGate.row), 1);
  // The besiegers never trace into the walls.
  Report(0);
  EXPECT_EQ(game->isolationGrid.At(siege::kKeep.column, siege::kKeep.row), 0);
}

TEST_F(IsolationSiegeTest, WithBothGatesWatchedTheGarrisonIsCutOff) {
  game->UnitsAt(siege::kNorthApproach.column, siege::kNorthApproach.row)
      .Append(Unit(siege::kUnits[7]));
  game->UnitsAt(siege::kSouthApproach.column, siege::kSouthApproach.row)
      .Append(Unit(siege::kUnits[8]));
  EXPECT_EQ(Report(1),
            "***** The following units are isolated *****\n"
            "Tower Guns at (5, 5)\n"
            "Wall Musketeers at (5, 6)\n"
            "Castellan Berin Holt at (6, 5)\n"
            "Gatehouse Oil at (6, 6)\n"
            "Gate Pikemen at (6, 6)\n");
  EXPECT_EQ(game->isolationGrid.At(siege::kNorthGate.column, siege::kNorthGate.row), 0);
  EXPECT_EQ(Report(0), "");
}

TEST_F(IsolationSiegeTest, WallsAreClimbedOnlyByLadderAndTowersAreShutByTheEnemyBeneath) {
  struct Case {
    const char* step;
    HexCoor from, to;
    int side;
    bool passes;
  };
  const Case cases[] = {
      {"ladder onto the west wall", siege::kWestLadder, siege::kWestWall, 0, true},
      {"onto the west wall without one", HexCoor(5, 7), siege::kWestWall, 0, false},
      {"at the enemy's tower", HexCoor(5, 4), siege::kWestTower, 0, false},
      {"at the own tower, enemy beneath", HexCoor(5, 4), siege::kWestTower, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game->CanTraceAcross(c.from, c.to, c.side), c.passes) << c.step;
  }
  // The besiegers beneath the west tower withdraw: the garrison passes.
  game->UnitsAt(4, 5).Clear();
  game->UnitsAt(siege::kWestLadder.column, siege::kWestLadder.row).Clear();
  EXPECT_TRUE(game->CanTraceAcross(HexCoor(5, 4), siege::kWestTower, 1));
}
