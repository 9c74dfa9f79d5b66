/*
 * Tests of how the computer moves a brigade in column: who leads, which unit follows next, and
 * when a stack halts, leaves column of march or gives up. The fixture puts one enemy at (38, 5) as
 * the threat in the east, and the tests add their own units and an order. Some run StrategicMove
 * or a single column move, others call PickFollower, MarchStack or MoveStack directly. Units that
 * cannot go on are marked through movementSpent, which is what keeps later calls from picking them
 * again.
 */
#include <gtest/gtest.h>

#include <string>

#include "Base/HexGeometry.h"
#include "Base/Map/Terrain.h"
#include "src/Ai/AITestSupport.h"

namespace {

class AIColumnMoveTest : public AITest {
 protected:
  AIColumnMoveTest() {
    UseMap(40, 10);
    MoveSideZeroAtNoon();
    // Off unless a test needs it. The flag is global, so a test that turns it on turns it off
    // again before its checks.
    ColumnOfMarchActive = false;
    Put(38, 5, "2.2.2");
  }

  // Appends an order, makes the first order of side 0 current and returns that one. The maps are
  // rebuilt last, so units should be on the map before this is called; a test that adds enemies
  // later has to rebuild them itself.
  AIOrder& Order(const char* path, HexCoor leaderHex, HexCoor destination = HexCoor(30, 5)) {
    AIOrder order(ItemAt(path), kAttack, destination, HexBox(), MapUnit(), HexCoor(), 0, 0);
    order.area.Include(0, 0);
    order.area.Include(20, 9);
    order.leaderHex = leaderHex;
    game->orderLists.AppendOrder(0, order);
    game->orderLists.current = game->orderLists.Orders(0).first;
    game->scanHex = leaderHex;
    game->RebuildAIMaps();
    return game->orderLists.current->value;
  }

  // Looks through the whole stack, since a move can change the order of the units in it.
  bool Holds(HexCoor hex, const char* path) const {
    for (const auto* node = game->UnitsAt(hex.column, hex.row).first; node; node = node->next) {
      if (node->value.item == ItemAt(path)) return true;
    }
    return false;
  }
};

}  // namespace

TEST_F(AIColumnMoveTest, TheLeaderGoesFirstWithAUnit) {
  Put(2, 5, "1.2.1");
  Put(2, 5, "1.2.2");
  AIOrder& order = Order("1.2", HexCoor(2, 5));
  List<HexCoor> changed;
  ASSERT_TRUE(game->StrategicMove(order, changed));
  EXPECT_EQ(game->lastStepCode, "MCOL");
  EXPECT_FALSE(Holds(HexCoor(2, 5), "1.2.1")) << "the leader marched";
  EXPECT_FALSE(Holds(HexCoor(2, 5), "1.2.2")) << "with its unit";
  EXPECT_EQ(std::string(game->actionText.c_str()).rfind("Moving units", 0), 0u)
      << game->actionText.c_str();
  EXPECT_NE(std::string(game->actionText.c_str()).find("to hex"), std::string::npos);
  // The head started at column 2 and the destination is column 30, so a larger column means that
  // the anchor went forward.
  EXPECT_GT(game->anchorHex.column, 2) << "the column's head moved on";
}

// The leaders of the organisations above go with the column's head, on top
// of its stack; units of another brigade stay.
TEST_F(AIColumnMoveTest, SuperiorLeadersGoWithTheHeadOnTop) {
  // The stack is built with the leaders below the foot, so they have to be found by what they are
  // and not by their place at the top.
  Put(2, 5, "1.3.2");
  Put(2, 5, "1.2.2");
  Put(2, 5, "1.1");
  Put(2, 5, "1.2.1");
  AIOrder& order = Order("1.2", HexCoor(2, 5));
  game->anchorHex = HexCoor(30, 5);
  List<HexCoor> changed;
  ASSERT_TRUE(game->ColumnLeaderMove(order, changed, false)) << game->refusalText.c_str();
  EXPECT_FALSE(Holds(HexCoor(2, 5), "1.1")) << "the marshal went along";
  EXPECT_FALSE(Holds(HexCoor(2, 5), "1.2.1"));
  EXPECT_TRUE(Holds(HexCoor(2, 5), "1.3.2")) << "another brigade's foot stays";
  const auto& left = game->UnitsAt(2, 5);
  ASSERT_NE(left.first, nullptr);
  EXPECT_EQ(left.first->value.item, ItemAt("1.3.2"));

  // Without its commander the superior does not lead the column.
  game->UnitsAt(2, 5).Clear();
  Put(2, 5, "1.2.2");
  Put(2, 5, "1.1");
  UnitSelection selection(2, 5, {});
  game->SelectColumnLeaders(HexCoor(2, 5), ItemAt("1.2"), selection);
  EXPECT_TRUE(selection.positions.empty());
  // True tells that the order changed: 1.1 was put in after the foot and now comes first.
  EXPECT_TRUE(game->LeadersToTop(HexCoor(2, 5)));
  EXPECT_EQ(game->UnitsAt(2, 5).first->value.item, ItemAt("1.1")) << "leaders above the foot";
}

// A leader's escort is not the guns of a mixed brigade; a defence keeps its
// units at its destination and guns that already cover the enemy.
TEST_F(AIColumnMoveTest, EscortsAndDefendersAreChosenByTheirPosts) {
  MapUnit& guns = Put(10, 5, "1.2.4");
  guns.flags = 0;
  MapUnit& foot = Put(4, 5, "1.2.2");
  AIOrder& order = Order("1.2", HexCoor(-1, -1));
  HexCoor at;
  EXPECT_EQ(game->PickFollower(order, HexCoor(12, 5), at, false, true, false), &guns);
  EXPECT_EQ(game->PickFollower(order, HexCoor(12, 5), at, false, true, false, true), &foot)
      << "the guns of a mixed brigade are no escort";

  order.type = kDefend;
  // One hex from the guns, which puts them at the destination they are to hold, so the choice
  // falls to the foot.
  order.destination = HexCoor(11, 5);
  EXPECT_EQ(game->PickFollower(order, HexCoor(12, 5), at, false, true, false), &foot)
      << "the guns hold the destination";
  order.destination = HexCoor(30, 5);
  // With the foot gone the guns are the last candidate, so setting them aside must give null and
  // not another unit.
  game->UnitsAt(4, 5).Clear();
  game->UnitsAt(36, 5).Clear();
  Put(36, 5, "2.2.2");
  Put(14, 5, "2.2.2");
  // The enemy at (14, 5) is 4 hexes from the guns, and the maps have to take it in before the guns
  // can count as covering it.
  game->RebuildAIMaps();
  EXPECT_EQ(game->PickFollower(order, HexCoor(2, 5), at, false, true, false), nullptr)
      << "guns that cover the enemy stay";
  // The same guns in the same place are free to follow once the order is an attack, so the rule
  // belongs to the defence.
  order.type = kAttack;
  EXPECT_EQ(game->PickFollower(order, HexCoor(2, 5), at, false, true, false), &guns);
}

TEST_F(AIColumnMoveTest, ALeaderWhoseSubordinatesHaveOrdersStays) {
  Put(2, 5, "1.1");
  Put(2, 5, "1.2.2");
  AIOrder sub(ItemAt("1.2"), kAttack, HexCoor(30, 5), HexBox(), MapUnit(), HexCoor(), 0, 0);
  game->orderLists.AppendOrder(0, sub);
  AIOrder& order = Order("1", HexCoor(2, 5));
  order.leaderHex = HexCoor(2, 5);
  // The check looks below the given item: the order for 1.2 counts for 1, but not for 1.2 itself.
  EXPECT_TRUE(game->HasSubordinateOrder(ItemAt("1")));
  EXPECT_FALSE(game->HasSubordinateOrder(ItemAt("1.2")));
  List<HexCoor> changed;
  game->anchorHex = HexCoor(30, 5);
  EXPECT_FALSE(game->ColumnLeaderMove(order, changed, false));
  EXPECT_TRUE(Holds(HexCoor(2, 5), "1.1"));
}

// The near unit is 4 hexes from (12, 5) and the 1.2.3 unit is 10, so the near one wins on
// distance. Movement already spent matters between units that are equally far.
TEST_F(AIColumnMoveTest, TheFollowerIsTheCheapestThenTheFreshest) {
  MapUnit& near = Put(8, 5, "1.2.2");
  Put(2, 5, "1.2.3");
  AIOrder& order = Order("1.2", HexCoor(-1, -1));
  HexCoor at;
  EXPECT_EQ(game->PickFollower(order, HexCoor(12, 5), at, true, true, false), &near);
  EXPECT_EQ(at, HexCoor(8, 5));

  // Two of the same kind equally far: the one with more movement left.
  MapUnit& other = Put(16, 5, "1.2.2");
  near.movementSpent = 1;
  EXPECT_EQ(game->PickFollower(order, HexCoor(12, 5), at, true, true, false), &other);
  other.movementSpent = 2;
  EXPECT_EQ(game->PickFollower(order, HexCoor(12, 5), at, true, true, false), &near);
  near.movementSpent = 100;  // more than half used: no follower
  other.movementSpent = 100;
  // With both foot units ruled out, the unit 10 hexes away is taken, so distance alone does not
  // exclude a follower.
  EXPECT_EQ(game->PickFollower(order, HexCoor(12, 5), at, true, true, false)->item,
            ItemAt("1.2.3"));
}

// The nearest unit has water all round, so a farther one that has a path
// follows, however the searches after the first are bounded.
TEST_F(AIColumnMoveTest, ANearUnitWithoutAPathGivesWayToAFartherOne) {
  // By straight distance to (12, 7) this unit is the nearest at 3 hexes, against 6 and 7 for the
  // others. Its failed search must not set a limit that shuts out the units farther off.
  Put(10, 5, "1.2.2");
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    // The hex is well inside the map, so there is a neighbour in each of the directions.
    ASSERT_TRUE(game->Neighbour(d, 10, 5, n));
    game->Hex(n.column, n.row).terrain = TerrainWater;
  }
  MapUnit& free = Put(18, 5, "1.2.2");
  Put(19, 5, "1.2.3");
  AIOrder& order = Order("1.2", HexCoor(-1, -1));
  HexCoor at;
  const MapUnit* follower = game->PickFollower(order, HexCoor(12, 7), at, true, true, false);
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(at, HexCoor(18, 5));
  EXPECT_EQ(follower, &free);
}

TEST_F(AIColumnMoveTest, GunsAndHorseSentToAChateauStopBesideIt) {
  game->Hex(10, 5).terrain = TerrainChateau;
  Put(2, 5, "1.2.4");
  Put(2, 5, "1.2.2");
  // Position 1 is the guns and position 2 the foot, in the order they were placed.
  const UnitSelection guns(2, 5, {1});
  const HexCoor beside = game->AvoidChateau(HexCoor(10, 5), guns);
  EXPECT_NE(beside, HexCoor(10, 5));
  // The replacement must touch the chateau, so that the guns still end up next to where they were
  // sent.
  EXPECT_EQ(HexDistance(10, 5, beside.column, beside.row), 1);
  const UnitSelection foot(2, 5, {2});
  EXPECT_EQ(game->AvoidChateau(HexCoor(10, 5), foot), HexCoor(10, 5)) << "foot may enter";
}

TEST_F(AIColumnMoveTest, AUnitThatCannotGoOnIsLeftAndItsMovementSpent) {
  // Foot hemmed in by the enemy on every side.
  MapUnit& foot = Put(10, 5, "1.2.2");
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    ASSERT_TRUE(game->Neighbour(d, 10, 5, n));
    Put(n.column, n.row, "2.2.2");
  }
  AIOrder& order = Order("1.2", HexCoor(-1, -1));
  game->anchorHex = HexCoor(30, 5);
  List<HexCoor> changed;
  EXPECT_FALSE(game->ColumnUnitMove(order, changed, false));
  EXPECT_TRUE(Holds(HexCoor(10, 5), "1.2.2"));
  // Without this mark the same unit would be chosen again on the next call and fail in the same
  // way.
  EXPECT_EQ(foot.movementSpent, AIMove::kSpentMovement) << "the next call passes it by";
  HexCoor at;
  EXPECT_EQ(game->PickFollower(order, HexCoor(30, 5), at, true, true, false), nullptr);
  // Shows that a path was really looked for, and that the unit was not passed over before any
  // search.
  EXPECT_GT(game->pathSearches, 0);
}

TEST_F(AIColumnMoveTest, AColumnOfMarchLeavesItBeforeClosingWithinTheMarchDistance) {
  ColumnOfMarchActive = true;
  // The switch was off when the fixture was set up, and its enemy was placed without a rebuild, so
  // the maps are made anew before any distance is read from them.
  game->RebuildAIMaps();
  const int march = game->GetAIThreatLimit(0);
  // Keeps the start column, 38 - march, at 3 or more and so on the map.
  ASSERT_LT(march, 36);
  const HexCoor start(38 - march, 5);  // at the march distance of the enemy at (38, 5)
  ASSERT_LE(game->GetEnemyThreat(start.column, start.row), march);
  Put(start.column, start.row, "1.2.2", 0, UnitFlags2::ColumnOfMarch);
  game->anchorHex = HexCoor(-1, -1);
  UnitSelection selection(start.column, start.row, {1});
  int count = 1;
  HexCoor destination(37, 5);
  List<HexCoor> changed;
  game->MarchStack(start, destination, selection, count, ItemAt("1.2"), 1, changed);
  ColumnOfMarchActive = false;
  bool anyInMarch = false;
  // The unit may have moved on, so it is looked for along the whole row and not at its start hex.
  for (int c = 0; c < 40; ++c) {
    for (const auto* node = game->UnitsAt(c, 5).first; node; node = node->next) {
      if (node->value.item == ItemAt("1.2.2"))
        anyInMarch = anyInMarch || node->value.Has2(UnitFlags2::ColumnOfMarch);
    }
  }
  EXPECT_FALSE(anyInMarch);
}

// The line of a weakened order stops before its units have used two thirds
// of their movement near the enemy; others go on as far as they can.
TEST_F(AIColumnMoveTest, AWeakenedLineStopsBeforeItTires) {
  const HexCoor start(24, 5);
  for (const bool inLine : {true, false}) {
    // In the first pass the horse stays at the start, so the row is emptied before a new one is
    // put there.
    for (int column = start.column; column < 30; ++column) game->UnitsAt(column, 5).Clear();
    MapUnit& horse = Put(start.column, start.row, "1.2.3");  // the horse has steps to spare
    const int allowance = game->parameters->MovementAllowance(horse, false);
    // Two thirds of the allowance, rounded up in whole numbers: an allowance of 11 gives 24 / 3 =
    // 8. The line is thus at its limit before the first step, and the unit must not leave its hex.
    horse.movementSpent = (2 * allowance + 2) / 3;
    Order("1.2", HexCoor(-1, -1));
    // The rule applies near the enemy, so the test makes sure that the start lies inside the
    // threat limit.
    ASSERT_LT(game->GetEnemyThreat(start.column, start.row), game->ThreatLimit());
    UnitSelection selection(start.column, start.row, {1});
    int count = 1;
    HexCoor destination(30, 5);
    List<HexCoor> changed;
    game->MoveStack(start, destination, selection, count, inLine, 1, changed, false);
    EXPECT_EQ(Holds(start, "1.2.3"), inLine) << inLine;
    // The next pass adds its own order, and Order takes the first one in the list.
    game->orderLists.ClearSide(0);
  }
}

// A column of march that finds the road ahead taken by other troops waits:
// the move is reported as congested and its movement is spent.
TEST_F(AIColumnMoveTest, ACongestedRoadHexSpendsTheColumnsMovement) {
  for (int column = 0; column < 40; ++column) {
    for (int row = 0; row < 10; ++row)
      game->Hex(column, row).features[FeatureRoad] = DirectionSet(DirectionSet::AllSides);
  }
  MapUnit& foot = Put(10, 5, "1.2.2");
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    ASSERT_TRUE(game->Neighbour(d, 10, 5, n));
    // Troops of the same side but another brigade, so this is congestion and not contact with the
    // enemy.
    Put(n.column, n.row, "1.3.2");
  }
  Order("1.2", HexCoor(-1, -1));
  UnitSelection selection(10, 5, {1});
  int count = 1;
  HexCoor destination(30, 5);
  List<HexCoor> changed;
  // True although the unit does not move: the congested halt counts as a finished step, unlike the
  // hemmed-in foot above, where the move returns false.
  EXPECT_TRUE(game->MarchStack(HexCoor(10, 5), destination, selection, count, ItemAt("1.2"), 1,
                               changed));
  EXPECT_TRUE(Holds(HexCoor(10, 5), "1.2.2"));
  EXPECT_NE(std::string(game->actionText.c_str()).find("congested move to hex"), std::string::npos)
      << game->actionText.c_str();
  EXPECT_EQ(foot.movementSpent, AIMove::kSpentMovement);
}
