// The path modes on small fixtures: moves to the start hex, a person's path
// that may end in an enemy's zone of control but not pass through one, units
// that cannot move, boats and ships, the budget and kept costs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Base/HexGeometry.h"
#include "addons/Logging.h"
#include "src/Units/MicroPatherTestSupport.h"
#include "src/Units/MoveTestSupport.h"

namespace {

using MinPathModesTest = MoveTest;

std::vector<HexCoor> Hexes(const List<HexCoor>& list) {
  std::vector<HexCoor> hexes;
  for (const ListNode<HexCoor>* node = list.first; node; node = node->next) hexes.push_back(node->value);
  return hexes;
}

TEST_F(MinPathModesTest, MovePathToTheStartIsTheEndAloneAndAChargePathToItNone) {
  Put("1.2.2", here, kTravel);
  const int32_t foot[] = {1};
  List<HexCoor> path;
  EXPECT_EQ(game->FindMovePath(here, here, foot, 1, path, true, MinPath::kSearchBudgetMs), 0);
  EXPECT_EQ(Hexes(path), std::vector<HexCoor>{here});
  EXPECT_EQ(game->FindChargePath(here, here, foot, 1, path), -1);
  EXPECT_EQ(game->FindMovePath(here, HexCoor(4, 1), foot, 1, path, true, 0), 4);
  EXPECT_EQ(Hexes(path).front(), here);
  EXPECT_EQ(Hexes(path).back(), HexCoor(4, 1));
}

TEST_F(MinPathModesTest, APersonsPathMayEndInAnEnemyZoneButNotPassThroughOne) {
  Put("1.2.2", HexCoor(4, 8), kTravel);
  PutEnemy(4, 4).facing = D(D::Down);
  const HexCoor inZone(4, 5);
  ASSERT_TRUE(game->IsInEnemyZoc(inZone.column, inZone.row, 0));
  const int32_t foot[] = {1};
  List<HexCoor> path;
  ASSERT_GT(game->FindMovePath(HexCoor(4, 8), inZone, foot, 1, path, true, 0), 0);
  EXPECT_EQ(Hexes(path).back(), inZone);
  ASSERT_GT(game->FindMovePath(HexCoor(4, 8), HexCoor(4, 1), foot, 1, path, true, 0), 0);
  const std::vector<HexCoor> hexes = Hexes(path);
  for (std::size_t i = 1; i + 1 < hexes.size(); ++i) {
    EXPECT_FALSE(game->IsInEnemyZoc(hexes[i].column, hexes[i].row, 0))
        << hexes[i].column << "," << hexes[i].row;
  }
}

TEST_F(MinPathModesTest, AFixedUnitReachesOnlyItsOwnHexAFreeOneItsAllowance) {
  MapUnit& fixed = Put("1.2.2", here, kTravel | UnitFlags::Fixed);
  std::vector<ReachableHex> reached;
  game->FindReachableHexes(here.column, here.row, fixed, reached);
  ASSERT_EQ(reached.size(), 1u);
  EXPECT_EQ(reached[0].cost, 0);

  fixed.flags = kTravel;
  game->FindReachableHexes(here.column, here.row, fixed, reached);
  EXPECT_GT(reached.size(), 7u);
  for (const ReachableHex& hex : reached) {
    EXPECT_LE(hex.cost, Allowance(fixed));
    if (hex.parent >= 0) {
      EXPECT_GE(hex.cost, reached[static_cast<std::size_t>(hex.parent)].cost);
    }
  }
}

TEST_F(MinPathModesTest, BoatsPayTheirWaterCostAndShipsOnePerStep) {
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 10; ++r) SetTerrain(c, r, TerrainWater);
  }
  PathSearch boats;
  boats.boatsWaterCost = 7;
  EXPECT_EQ(game->TerrainStepCost(here, there, boats), 7);
  EXPECT_EQ(game->TerrainStepCost(here, there, PathSearch()), 0) << "no boats, no bridge";
  List<HexCoor> path;
  int cost = 0;
  EXPECT_EQ(game->FindPath(HexCoor(0, 0), HexCoor(9, 9), path, cost, true, kSearchShip,
                           kPathCanReach, false, 0),
            cost);
  EXPECT_GT(cost, 0);
  EXPECT_EQ(cost, HexDistance(0, 0, 9, 9)) << "the estimate is exact";
}

TEST_F(MinPathModesTest, OrderlyKindStepsAvoidWater) {
  SetTerrain(4, 3, TerrainWater);
  List<HexCoor> path;
  int cost = 0;
  EXPECT_EQ(game->FindPath(here, HexCoor(4, 2), path, cost, true, kSearchLine, kPathOrderlyKind,
                           false, 0),
            3);
  EXPECT_EQ(cost, 3);
  for (HexCoor hex : Hexes(path)) EXPECT_FALSE(hex == HexCoor(4, 3));
  // The scenario editor's stored path of the kind; a selection's path is no kind's.
  EXPECT_EQ(game->LastPathOfKind(kSearchLine), Hexes(path));
  const int32_t foot[] = {1};
  Put("1.2.2", here, kTravel);
  List<HexCoor> moved;
  ASSERT_GT(game->FindMovePath(here, HexCoor(4, 1), foot, 1, moved, true, 0), 0);
  EXPECT_EQ(game->LastPathOfKind(kSearchLine), Hexes(path));
  EXPECT_TRUE(game->LastPathOfKind(kSearchKindCount).empty());
}

TEST_F(MinPathModesTest, ASearchThatRunsOutOfBudgetIsLoggedAndAnswersNone) {
  const std::string log = testing::TempDir() + std::to_string(getpid()) + "-m4_path.log";
  std::remove(log.c_str());
  SetLogFilePath(LogDestination::PathLog, log);
  pathtest::TickingClock ticking;
  ScopedClock pinned(ticking);
  List<HexCoor> path;
  int cost = 0;
  EXPECT_EQ(game->FindPath(HexCoor(0, 0), HexCoor(9, 9), path, cost, true, kSearchColumn,
                           kPathTerrain, false, 2),
            -1);
  EXPECT_TRUE(path.IsEmpty());
  EXPECT_TRUE(game->LastSearchRanOut()) << "callers can tell it from no path";
  EXPECT_EQ(game->FindPath(HexCoor(0, 0), HexCoor(0, 1), path, cost, true, kSearchColumn,
                           kPathTerrain, false, 0),
            1);
  EXPECT_FALSE(game->LastSearchRanOut());
  SetLogFilePath(LogDestination::PathLog, "");
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("ran out of its 2 ms"), std::string::npos) << text.str();
}

// A goal in a walled-in pocket, of one hex or a few, has no path, answered
// without searching the map; a gap in the wall, or a start inside the pocket,
// and the path is found.
TEST_F(MinPathModesTest, AWalledInGoalHasNoPathAndIsAnsweredWithoutASearch) {
  const HexCoor pocket(6, 6);
  const auto wallAround = [&](int radius, int terrain) {
    for (int c = 0; c < 10; ++c) {
      for (int r = 0; r < 10; ++r) {
        if (HexDistance(c, r, pocket.column, pocket.row) == radius) SetTerrain(c, r, terrain);
      }
    }
  };
  const auto search = [&](HexCoor from, HexCoor to) {
    List<HexCoor> path;
    int cost = 0;
    return game->FindPath(from, to, path, cost, true, kSearchColumn, kPathTerrain, false, 0);
  };
  for (int radius : {1, 2}) {
    SCOPED_TRACE(radius);
    wallAround(radius, TerrainBlocked);
    EXPECT_EQ(search(HexCoor(0, 0), pocket), -1);
    EXPECT_EQ(game->Solver()->Pool().NodesInUse(), 0u);
    EXPECT_GT(search(pocket, HexCoor(pocket.column, pocket.row - radius + 1)), -1);
    SetTerrain(pocket.column, pocket.row + radius, TerrainClear);
    EXPECT_GT(search(HexCoor(0, 0), pocket), 0);
    wallAround(radius, TerrainClear);
  }
}

// With the reset switched off, kept costs serve the next search only while
// they still price the battle: a hex blocked since is not walked through.
TEST_F(MinPathModesTest, KeptCostsNeverLeadThroughAHexBlockedSince) {
  game->SetResetBeforeSearch(false);
  List<HexCoor> path;
  int cost = 0;
  ASSERT_EQ(game->FindPath(here, HexCoor(4, 1), path, cost, true, kSearchColumn, kPathTerrain,
                           false, 0),
            3);
  const HexCoor middle = Hexes(path)[1];
  SetTerrain(middle.column, middle.row, TerrainBlocked);
  cost = 0;
  ASSERT_GT(game->FindPath(here, HexCoor(4, 1), path, cost, true, kSearchColumn, kPathTerrain,
                           false, 0),
            0);
  for (HexCoor hex : Hexes(path)) EXPECT_FALSE(hex == middle);

  // Another search kind prices differently: the solver starts afresh (and
  // no kind steps onto blocked ground).
  cost = 0;
  EXPECT_EQ(game->FindPath(here, HexCoor(4, 1), path, cost, true, kSearchLeaders,
                           kPathOrderlyKind, false, 0),
            4);
  game->SetResetBeforeSearch(true);
}

// Kept costs also go when the battle changes in a way that pricing the kept
// path again cannot see: a wall taken down leaves the detour around it
// priced as before, yet the way through is now cheaper. A told change to any
// hex, or a change of weather, drops them.
TEST_F(MinPathModesTest, KeptCostsAreDroppedWhenTheBattleChanges) {
  game->SetResetBeforeSearch(false);
  const HexCoor end(4, 1);
  const auto cost = [&] {
    List<HexCoor> path;
    int found = 0;
    EXPECT_GT(game->FindPath(here, end, path, found, true, kSearchColumn, kPathTerrain, false, 0), 0);
    return found;
  };
  const auto setWall = [&](int terrain) {
    for (int c = 1; c <= 7; ++c) SetTerrain(c, 2, terrain);
  };
  const int through = cost();
  setWall(TerrainBlocked);
  game->NotifyHexChanged(4, 2);
  const int around = cost();
  ASSERT_GT(around, through);

  setWall(TerrainClear);
  game->NotifyHexChanged(4, 2);
  EXPECT_EQ(cost(), through);

  const int before = game->weather;
  game->weather = before + 1;
  const int weathered = cost();
  game->SetResetBeforeSearch(true);
  EXPECT_EQ(cost(), weathered);
  game->weather = before;
}

// A fort's reach from its gate is what the ring of structures closes in,
// whatever state they are in; only a gap in the ring lets it out.
TEST_F(MinPathModesTest, AFortsReachStopsAtTheLineItsStructuresStandOn) {
  using D = DirectionSet;
  // A gate opening up at (4, 3) and walls round the keep (4, 4).
  struct Piece {
    HexCoor hex;
    uint32_t sides;
  };
  const Piece ring[] = {{{4, 3}, D::Up | D::UpRight | D::UpLeft},  {{5, 4}, D::Up | D::UpRight | D::DownRight},
                        {{5, 5}, D::UpRight | D::DownRight | D::Down}, {{4, 5}, D::DownRight | D::Down | D::DownLeft},
                        {{3, 5}, D::Down | D::DownLeft | D::UpLeft}, {{3, 4}, D::Up | D::DownLeft | D::UpLeft}};
  const auto build = [&](int32_t southWall) {
    for (const Piece& piece : ring) {
      FortStructureGrid& grid = piece.hex == HexCoor(4, 3) ? game->fortGates : game->fortWalls;
      grid.At(piece.hex.column, piece.hex.row) = FortRecord{D(piece.sides), D(piece.sides), 100};
    }
    game->fortGates.At(4, 3).facing = D(D::Up);
    if (southWall < 0) {
      game->fortWalls.At(4, 5) = FortRecord{};
    } else {
      game->fortWalls.At(4, 5).strength = southWall;
    }
  };
  const auto reach = [&] {
    List<HexCoor> reached;
    game->MinPath::CollectReachableHexes(4, 3, 200, reached);
    return reached.Count();
  };
  struct Case {
    const char* what;
    int32_t southWall;
    int hexes;
  };
  const Case cases[] = {
      {"whole ring", 100, 7}, {"south wall battered down", 0, 7}, {"no south wall", -1, 10 * 10}};
  for (const Case& c : cases) {
    build(c.southWall);
    EXPECT_EQ(reach(), c.hexes) << c.what;
  }
}

// A map made anew without loading the data files may be larger than the
// solver was built for: searches in its far corner stay within the grids.
TEST_F(MinPathModesTest, SearchesFollowAMapMadeLargerWithoutLoading) {
  UseMap(130, 100);
  game->parameters->Reset(NationCount());
  List<HexCoor> reached;
  // The test object answers fort reach its own way; the path layer is asked here.
  game->MinPath::CollectReachableHexes(129, 99, 3, reached);
  EXPECT_GT(reached.Count(), 1);
  List<HexCoor> path;
  int cost = 0;
  EXPECT_EQ(game->FindPath(HexCoor(129, 99), HexCoor(120, 99), path, cost, true, kSearchLeaders,
                           kPathOrderlyKind, false, 0),
            9);
}

}  // namespace
