// The planner's first pass: candidates, their scores and the initial orders
// of the top-level organisations.

#include <gtest/gtest.h>

#include "AITestSupport.h"

namespace {

// Plans for side 0 on a small map and checks the order its army, organisation 1, receives. The
// constructor sets side 0 to move and places its units around (2, 2), with the enemy at (8, 6). A
// test sets posture and objectives first, because SetAutomatic for the side to move plans at once
// from what it finds. The result is then read from the order lists. Tests that need a second pass
// call PrimeOrders directly, which keeps the mode.
class ControlPlannerTest : public AITest {
 protected:
  ControlPlannerTest() {
    game->side = 0;
    Put(2, 2, "1.1");
    Put(2, 2, "1.2.2");
    Put(3, 2, "1.3.2");
    Put(8, 6, "2.1");
    Put(8, 6, "2.2.2");
  }

  int NationOf(const char* path) const { return ItemAt(path)->nation; }

  void PlaceObjective(int column, int row, const char* ownerPath, int32_t type = 0) {
    Objective& objective = game->objectives.At(column, row);
    // Ownership is by nation, not by side, so the number is looked up from an organisation of the
    // owner.
    objective.owner = NationOf(ownerPath);
    objective.type = type;
  }

  void SetPosture(const char* path, int32_t posture) {
    game->aiPosture[static_cast<std::size_t>(NationOf(path))] = posture;
  }

  const AIOrder* OrderOf(const char* path) { return game->orderLists.FindOrder(ItemAt(path)); }
};

TEST_F(ControlPlannerTest, ASideWithoutObjectivesGetsNoOrderOrders) {
  SetPosture("1", kAttack);
  game->SetAutomatic(0, false);
  const AIOrder* order = OrderOf("1");
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->type, kNoOrder);
  EXPECT_EQ(order->mode, 2);
  // The area starts at the army's leftmost unit: its units stand in columns 2 and 3.
  EXPECT_EQ(order->area.minColumn, 2);
  EXPECT_EQ(game->planningQueue.Count(), 1);
  EXPECT_EQ(OrderOf("2"), nullptr);
}

TEST_F(ControlPlannerTest, AnAttackGoesToTheReachableEnemyObjective) {
  SetPosture("1", kAttack);
  PlaceObjective(7, 6, "2");
  // An objective the side already owns is no target for an attack, even though it lies nearer.
  PlaceObjective(1, 1, "1");
  game->SetAutomatic(0, false);
  const AIOrder* order = OrderOf("1");
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->type, kAttack);
  EXPECT_EQ(order->destination, HexCoor(7, 6));
  EXPECT_EQ(order->mode, 3);
  EXPECT_FALSE(order->IsWeakened());

  // Most of the army routed: the new attack is marked weakened.
  game->UnitsAt(2, 2).Get(2)->value.flags |= UnitFlags::Routed;
  game->UnitsAt(3, 2).first->value.flags |= UnitFlags::Routed;
  game->orderLists.ClearSide(0);
  game->PrimeOrders();
  // Fetched anew, since clearing the side dropped the order the pointer referred to.
  order = OrderOf("1");
  ASSERT_NE(order, nullptr);
  EXPECT_TRUE(order->IsWeakened());
}

TEST_F(ControlPlannerTest, AnArmyWhoseLeaderIsOffTheMapIsJudgedByItsTroops) {
  SetPosture("1", kAttack);
  PlaceObjective(7, 6, "2");
  List<MapUnit>& stack = game->UnitsAt(2, 2);
  ASSERT_EQ(stack.first->value.item, ItemAt("1.1"));
  // The leader goes while 1.2.2 stays on the hex, so the army still has troops to be judged by.
  stack.Remove(stack.first);
  game->SetAutomatic(0, false);
  const AIOrder* order = OrderOf("1");
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->type, kAttack);
  EXPECT_EQ(order->destination, HexCoor(7, 6));
}

TEST_F(ControlPlannerTest, TheLeastLoadedDefenceCandidatesAreChosenEvenly) {
  SetPosture("1", kDefend);
  // Two own objectives alike, both within reach of the enemy's leader.
  PlaceObjective(8, 4, "1");
  // Both objectives lie two hexes from the enemy at (8, 6), so distance favours neither.
  PlaceObjective(8, 8, "1");
  int first = 0;
  constexpr int kRuns = 200;
  for (int run = 0; run < kRuns; ++run) {
    game->SetAutomatic(0, false);
    const AIOrder* order = OrderOf("1");
    ASSERT_NE(order, nullptr);
    ASSERT_EQ(order->type, kDefend);
    if (order->destination == HexCoor(8, 4)) ++first;
  }
  // An even choice gives about 100 of 200 with a deviation near 7, so the limits of 50 and 150
  // leave ample room for chance.
  EXPECT_GT(first, kRuns / 4);
  EXPECT_LT(first, kRuns * 3 / 4);
}

TEST_F(ControlPlannerTest, PostureTwoKeepsAnOrderWithADestination) {
  SetPosture("1", kNoOrder);
  PlaceObjective(7, 6, "2");
  // Has to come before the held order is put in, because the setter clears the side's orders.
  game->SetAutomatic(0, false);
  // An order already held, to a hex the side itself holds.
  game->orderLists.ReplaceOrder(AIOrder(ItemAt("1"), kAttack, HexCoor(2, 2), HexBox(), MapUnit(),
                                        HexCoor(), 0, 3));
  game->PrimeOrders();
  const AIOrder* order = OrderOf("1");
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->type, kAttack);
  // The only objective is at (7, 6), so a destination of (2, 2) proves that the old order was
  // kept.
  EXPECT_EQ(order->destination, HexCoor(2, 2));
}

TEST_F(ControlPlannerTest, NoPlannerObjectiveIsLeftOnTheMap) {
  PlaceObjective(5, 5, "2", 5);
  PlaceObjective(4, 4, "1", 0);
  game->SetAutomatic(0, false);
  // The type 5 objective must be gone after planning; a missing entry reads as -1.
  EXPECT_EQ(game->objectives.Find(5, 5) ? game->objectives.Find(5, 5)->type : -1, -1);
  EXPECT_EQ(game->objectives.At(4, 4).type, 0);
}

TEST_F(ControlPlannerTest, CombatValues) {
  MapUnit foot(ItemAt("1.2.2"));
  foot.strength = 600;
  EXPECT_EQ(Control::UnitCombatValue(foot), 600);
  foot.fatigue = 300;
  EXPECT_EQ(Control::UnitCombatValue(foot), 400);
  foot.fatigue = 600;
  // Fatigue bites harder as it grows: 300 leaves two thirds of 600, but 600 leaves only two
  // ninths, 133 after rounding down.
  EXPECT_EQ(Control::UnitCombatValue(foot), 133);
  foot.flags |= UnitFlags::Routed;
  EXPECT_EQ(Control::UnitCombatValue(foot), 0);
  MapUnit guns(ItemAt("1.2.4"));
  guns.strength = 4;
  // Guns count 25 each here, so 4 give 100.
  EXPECT_EQ(Control::UnitCombatValue(guns), 100);
}

}  // namespace
