/*
 * Checks how the order list sums units into organisation summaries and how those summaries feed
 * back into the orders. AddUnit credits a unit to the organisation above it, FindOrCreateSummary
 * merges subordinates into a missing parent summary, and FinishSummaries copies leaders and
 * weakened marks into one side's orders. The remaining tests cover sorting, replacing, removing
 * and clearing orders, with the current pointer kept in step. Units must be added before
 * FinishSummaries, since the orders take their results from the summaries.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Ai/AI/AIOrderList.h"
#include "src/Ai/AITestSupport.h"

namespace {

class AIOrderListTest : public AITest {
 protected:
  MapUnit Unit(const char* path, uint32_t flags = 0, int32_t fatigue = 0) const {
    MapUnit unit(ItemAt(path));
    // The flags are added to those the MapUnit constructor sets rather than replacing them.
    unit.flags |= flags;
    unit.fatigue = fatigue;
    return unit;
  }

  AIOrder OrderFor(const char* path, int32_t type = kDefend, int32_t value = 0) const {
    AIOrder order(ItemAt(path), type, HexCoor(1, 1), HexBox(), MapUnit(), HexCoor(), 0, 0);
    order.value = value;
    return order;
  }

  std::vector<int32_t> Values(int side) const {
    std::vector<int32_t> values;
    for (auto* node = list.Orders(side).first; node; node = node->next) {
      values.push_back(node->value.value);
    }
    return values;
  }

  // A list of the fixture's own, apart from the one in the game object, so each test starts with
  // no orders or summaries.
  AIOrderList list;
};

}  // namespace

TEST_F(AIOrderListTest, OwnStrengthCountsGunsByTheCrewAndFightingStrengthByState) {
  list.AddUnit(Unit("1.2.1"), 2, 3, false);                          // colonel commands
  list.AddUnit(Unit("1.2.2"), 2, 3, false);                          // 600 foot, fresh
  list.AddUnit(Unit("1.2.3", 0, 300), 4, 3, false);                  // 300 horse, tired
  list.AddUnit(Unit("1.2.4"), 3, 6, false);                          // 4 guns
  list.AddUnit(Unit("1.2.4", UnitFlags::Uncrewed), 9, 9, false);     // guns without crews
  const OrgSummary* brigade = list.FindSummary(ItemAt("1.2"));
  ASSERT_NE(brigade, nullptr);
  // Guns count as 25 men each, so 4 guns give 100 and the total is 1000. The colonel and the
  // uncrewed guns add nothing here or to unitCount.
  EXPECT_EQ(brigade->ownStrength, 600 + 300 + 4 * 25);
  // Fatigue of 300 leaves the horse three quarters of its strength: 300 * 3 / 4 = 225, which makes
  // 600 + 225 + 100 = 925.
  EXPECT_EQ(brigade->ownEffective, 600 + 300 * 3 / 4 + 100);
  EXPECT_EQ(brigade->unitCount, 3);
  // The centre averages just the three counted units: columns 9 / 3 = 3 and rows 12 / 3 = 4. The
  // uncrewed guns at (9, 9) do not pull it toward them.
  EXPECT_EQ(brigade->Centre(), HexCoor((2 + 4 + 3) / 3, (3 + 3 + 6) / 3));
  EXPECT_EQ(brigade->area.maxColumn, 9);  // the uncrewed guns still widen the area
  EXPECT_EQ(brigade->leader.item, ItemAt("1.2.1"));
  EXPECT_EQ(brigade->leaderHex, HexCoor(2, 3));
  EXPECT_EQ(brigade->allMounted, 0);
  EXPECT_EQ(brigade->allArtillery, 0);
  EXPECT_EQ(brigade->unarmed, 0);
  EXPECT_EQ(brigade->siegeTroops, 1);  // guns, and no unit on a wall yet
  EXPECT_EQ(brigade->noUnitOnMap, 0);
  EXPECT_EQ(brigade->fixed, 0);

  // Exhausted, disordered and routed units.
  list.AddUnit(Unit("1.3.2", 0, 600), 5, 5, false);
  list.AddUnit(Unit("1.3.2", UnitFlags::Disordered), 5, 5, false);
  list.AddUnit(Unit("1.3.2", UnitFlags::Routed), 5, 5, false);
  const OrgSummary* second = list.FindSummary(ItemAt("1.3"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ownStrength, 1500);
  // Of three entries of 500 men, the exhausted one counts half (250), the disordered one four
  // fifths (400) and the routed one nothing, though all 1500 stay in ownStrength.
  EXPECT_EQ(second->ownEffective, 250 + 400);
  EXPECT_EQ(second->HasLeader(), false);
  EXPECT_EQ(second->siegeTroops, 0);
}

TEST_F(AIOrderListTest, ArrivingUnitsAndSupplyLeaveTheMapBytes) {
  list.AddUnit(Unit("1.3.2"), 5, 5, true);
  const OrgSummary* second = list.FindSummary(ItemAt("1.3"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->arriving, 1);
  EXPECT_EQ(second->noUnitOnMap, 1);
  list.AddUnit(Unit("1.3.2"), 5, 6, false);
  // The same summary is updated in place, so the pointer taken earlier sees the change. One unit
  // on the map is enough to clear the mark, while the strength counts the arriving unit too: 500 +
  // 500.
  EXPECT_EQ(second->noUnitOnMap, 0);
  EXPECT_EQ(second->ownStrength, 1000);
}

TEST_F(AIOrderListTest, SummariesMergeUpTheTree) {
  list.AddUnit(Unit("1.1"), 1, 1, false);  // the marshal commands the army
  list.AddUnit(Unit("1.2.2"), 2, 2, false);
  list.AddUnit(Unit("1.2.3", UnitFlags::Disordered), 4, 2, false);
  list.AddUnit(Unit("1.3.2"), 6, 8, false);
  const OrgSummary* army = list.FindSummary(ItemAt("1"));
  ASSERT_NE(army, nullptr);
  // Adding units below 1.2 and 1.3 does not raise the army's own strength; the marshal gives it a
  // leader and no men.
  EXPECT_EQ(army->ownStrength, 0);
  EXPECT_EQ(army->leader.item, ItemAt("1.1"));

  // A summary made on demand takes in the subordinates that exist.
  list.Summaries().Remove(list.Summaries().first);  // the army's own
  OrgSummary* made = list.FindOrCreateSummary(ItemAt("1"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ownStrength, 0);
  EXPECT_EQ(made->subordinateStrength, 600 + 300 + 500);
  EXPECT_EQ(made->subordinateEffective, 600 + 240 + 500);
  EXPECT_EQ(made->TotalStrength(), 1400);
  EXPECT_EQ(made->unitCount, 3);
  // The merged centre weighs units, not brigades: columns (2 + 4 + 6) / 3 = 4 and rows (2 + 2 + 8)
  // / 3 = 4.
  EXPECT_EQ(made->Centre(), HexCoor(4, 4));
  // A second request returns the same node, so subordinates are not merged in twice.
  EXPECT_EQ(list.FindOrCreateSummary(ItemAt("1")), made);
  EXPECT_EQ(list.FindOrCreateSummary(nullptr), nullptr);
}

TEST_F(AIOrderListTest, FinishedSummariesMarkWeakenedOrdersAndCopyTheirLeaders) {
  list.AppendOrder(0, OrderFor("1.2", kDefend));
  list.AppendOrder(0, OrderFor("1.3", kDefend));
  list.AppendOrder(0, OrderFor("1", kDefendExtreme));
  // Movement marks are set beforehand to show that finishing replaces the old flags and does not
  // just add Weakened to them.
  list.Orders(0).first->value.flags = AIOrderFlags::Crossing | AIOrderFlags::Breach;
  list.AddUnit(Unit("1.2.1"), 3, 3, false);
  list.AddUnit(Unit("1.2.2", UnitFlags::Routed), 3, 3, false);
  list.AddUnit(Unit("1.2.3", UnitFlags::Routed), 4, 3, false);
  list.AddUnit(Unit("1.3.2", UnitFlags::Routed), 6, 6, false);
  list.FinishSummaries(0);

  const AIOrder* first = list.FindOrder(ItemAt("1.2"));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsWeakened());
  EXPECT_EQ(first->flags, AIOrderFlags::Weakened);  // the movement marks went
  EXPECT_EQ(first->leader.item, ItemAt("1.2.1"));
  EXPECT_EQ(first->leaderHex, HexCoor(3, 3));
  EXPECT_TRUE(list.FindOrder(ItemAt("1.3"))->IsWeakened());
  // A defensive order of type 0 is never weakened.
  EXPECT_FALSE(list.FindOrder(ItemAt("1"))->IsWeakened());
  EXPECT_EQ(list.GetOrderType(ItemAt("1")), kDefendExtreme);
  EXPECT_EQ(list.GetOrderType(ItemAt("2.2")), kNoOrder);
}

TEST_F(AIOrderListTest, SiegeTroopsWithoutALeaderAreFoundAtTheirCentre) {
  list.AppendOrder(0, OrderFor("1.2", kAttack));
  list.AddUnit(Unit("1.2.4"), 2, 2, false);
  list.AddUnit(Unit("1.2.4"), 4, 4, false);
  list.FinishSummaries(0);
  const AIOrder* order = list.FindOrder(ItemAt("1.2"));
  EXPECT_EQ(order->leader.item, nullptr);
  // With no leader to copy, the leader hex falls back to the centre of the two batteries, (2 + 4)
  // / 2 = 3 both ways, while the leader item stays null.
  EXPECT_EQ(order->leaderHex, HexCoor(3, 3));
  EXPECT_FALSE(order->IsWeakened());
}

TEST_F(AIOrderListTest, OnlyUncrewedGunsGiveNoStrengthAndNeverWeaken) {
  list.AppendOrder(0, OrderFor("1.2", kDefend));
  list.AddUnit(Unit("1.2.4", UnitFlags::Uncrewed), 2, 2, false);
  list.FinishSummaries(0);
  EXPECT_EQ(list.FindSummary(ItemAt("1.2"))->TotalStrength(), 0);
  // Strength and fighting strength are both 0 here. An organisation without strength must not pass
  // for one that has lost its fighting power.
  EXPECT_FALSE(list.FindOrder(ItemAt("1.2"))->IsWeakened());
}

TEST_F(AIOrderListTest, TheSortPutsNonZeroValuesFirstAndKeepsTies) {
  list.AppendOrder(0, OrderFor("1", kDefend, 5));
  list.AppendOrder(0, OrderFor("1.2", kDefend, 0));
  list.AppendOrder(0, OrderFor("1.3", kDefend, 3));
  AIOrderList::OrderNode* kept = list.Orders(0).first;
  list.SortSide(0);
  // Values other than zero go in ascending order and zeros follow them, so 5, 0, 3 becomes 3, 5,
  // 0.
  EXPECT_EQ(Values(0), (std::vector<int32_t>{3, 5, 0}));
  EXPECT_EQ(kept->value.value, 5);  // nodes are relinked, not copied
  // Positions count from 1: the node with value 5 is now second.
  EXPECT_EQ(list.Orders(0).IndexOf(kept), 2);

  list.ClearSide(0);
  for (const char* path : {"1", "1.2", "1.3"}) list.AppendOrder(0, OrderFor(path));
  list.SortSide(0);
  EXPECT_EQ(list.Orders(0).first->value.organisation, ItemAt("1"));
  // Position 0 yields the last node, so this and the line above pin both ends: three equal values
  // keep the order in which they were appended.
  EXPECT_EQ(list.Orders(0).Get(0)->value.organisation, ItemAt("1.3"));

  list.ClearSide(0);
  for (int32_t value : {2, -1, 2, 0, 1}) list.AppendOrder(0, OrderFor("1", kDefend, value));
  list.SortSide(0);
  EXPECT_EQ(Values(0), (std::vector<int32_t>{1, 2, 2, -1, 0}));  // -1 is the largest unsigned
}

TEST_F(AIOrderListTest, ReplacingAndCollectingOrders) {
  list.AppendOrder(0, OrderFor("1", kDefend, 1));
  list.AppendOrder(0, OrderFor("1.2", kDefend, 2));
  list.AppendOrder(0, OrderFor("1.3", kDefend, 3));
  list.ReplaceOrder(OrderFor("1.2", kAttack, 4));
  // Replacing removes the organisation's old order and appends the new one at the end, so 1, 2, 3
  // becomes 1, 3, 4. ReplaceOrderFirst below puts it at the head instead.
  EXPECT_EQ(Values(0), (std::vector<int32_t>{1, 3, 4}));
  list.ReplaceOrderFirst(OrderFor("1.3", kAttack, 5));
  EXPECT_EQ(Values(0), (std::vector<int32_t>{5, 1, 4}));
  list.ReplaceOrder(OrderFor("2.2", kAttack, 6));
  // No order for 2.2 existed, so it is simply added. The side comes from the organisation, not
  // from the caller.
  EXPECT_EQ(Values(1), (std::vector<int32_t>{6}));

  AIOrder own;
  AIOrderList::OrderList subOrders;
  ASSERT_TRUE(list.CollectSubOrders(ItemAt("1"), own, subOrders));
  EXPECT_EQ(own.value, 1);
  EXPECT_EQ(subOrders.Count(), 2);
  // Side 1 holds an order for 2.2 but none for 2 itself, and without an own order the collection
  // fails.
  EXPECT_FALSE(list.CollectSubOrders(ItemAt("2"), own, subOrders));

  list.RemoveOrder(0, list.Orders(0).first);
  EXPECT_EQ(Values(0), (std::vector<int32_t>{1, 4}));
  list.RemoveOrder(0, list.Orders(1).first);  // not of this side: stays
  EXPECT_EQ(Values(1), (std::vector<int32_t>{6}));
  list.ClearAll();
  EXPECT_TRUE(list.Orders(0).IsEmpty() && list.Orders(1).IsEmpty());
}

TEST_F(AIOrderListTest, UpdateAreaWidensTheOrderAndTakesItsLeader) {
  list.AppendOrder(0, OrderFor("1.2"));
  list.UpdateArea(Unit("1.2.2"), 4, 6);
  list.UpdateArea(Unit("1.2.1"), 2, 3);
  list.UpdateArea(Unit("1.3.2"), 9, 9);  // no order of its own
  const AIOrder* order = list.FindOrder(ItemAt("1.2"));
  // The two units at (4, 6) and (2, 3) stretch the empty area to columns 2 to 4 and rows 3 to 6.
  // The unit of 1.3 finds no order and must not widen this one.
  EXPECT_EQ(order->area.minColumn, 2);
  EXPECT_EQ(order->area.maxColumn, 4);
  EXPECT_EQ(order->area.minRow, 3);
  EXPECT_EQ(order->area.maxRow, 6);
  EXPECT_EQ(order->leader.item, ItemAt("1.2.1"));
  EXPECT_EQ(order->leaderHex, HexCoor(2, 3));
  list.ClearAreas(0);
  EXPECT_TRUE(list.FindOrder(ItemAt("1.2"))->area.IsEmpty());
}

// An order read from a file whose organisation is gone keeps its place in
// the list, and nothing works on its missing organisation.
TEST_F(AIOrderListTest, AnOrderWithoutOrganisationKeepsItsPlaceAndIsLeftAlone) {
  AIOrder orphan;
  orphan.value = 0;
  orphan.type = kDefend;
  list.AppendOrder(0, OrderFor("1.2", kDefend, 7));
  list.AppendOrder(0, orphan);
  list.AppendOrder(0, OrderFor("1.3", kDefend, 0));
  list.AddUnit(Unit("1.2.2", UnitFlags::Routed), 3, 3, false);
  list.UpdateArea(Unit("1.2.2"), 3, 3);
  list.FinishSummaries(0);
  // Positions count from 1, so this is the orphan, appended second. Its value 0 ties with the
  // order after it, and the sort below must leave it there.
  EXPECT_EQ(list.Orders(0).Get(2)->value.organisation, nullptr);
  EXPECT_FALSE(list.Orders(0).Get(2)->value.IsWeakened());
  EXPECT_TRUE(list.Orders(0).Get(2)->value.area.IsEmpty());
  for (auto* node = list.Summaries().first; node; node = node->next) {
    EXPECT_NE(node->value.organisation, nullptr);
  }
  list.SortSide(0);
  EXPECT_EQ(list.Orders(0).Get(2)->value.organisation, nullptr);
  EXPECT_EQ(list.Orders(0).Count(), 3);
}

// The computer's current order never outlives its node.
TEST_F(AIOrderListTest, RemovingTheCurrentOrderLeavesNoCurrentOrder) {
  list.AppendOrder(0, OrderFor("1.2"));
  list.AppendOrder(0, OrderFor("1.3"));
  list.AppendOrder(1, OrderFor("2.2"));
  list.current = list.Orders(0).first;
  list.RemoveOrder(0, list.Orders(0).Get(2));
  EXPECT_EQ(list.current, list.Orders(0).first);
  list.ReplaceOrder(OrderFor("1.2", kAttack));
  // The replaced order was the current one. The pointer is cleared and does not move on to the new
  // node for the same organisation.
  EXPECT_EQ(list.current, nullptr);

  list.current = list.Orders(0).first;
  list.ClearSide(1);
  EXPECT_EQ(list.current, list.Orders(0).first);
  // The current pointer itself is passed in, so the removal both unlinks the node and clears the
  // pointer that named it.
  list.RemoveOrder(0, list.current);
  EXPECT_EQ(list.current, nullptr);

  list.AppendOrder(0, OrderFor("1.3"));
  list.current = list.Orders(0).first;
  list.ClearSide(0);
  EXPECT_EQ(list.current, nullptr);
  list.AppendOrder(0, OrderFor("1.3"));
  list.current = list.Orders(0).first;
  list.ClearAll();
  EXPECT_EQ(list.current, nullptr);
}

// An order of battle may give a unit any strength: totals stop at the ends
// of int instead of wrapping into nonsense.
TEST_F(AIOrderListTest, HugeStrengthsStopAtTheEndOfInt) {
  MapUnit guns = Unit("1.2.4");
  // One battery already passes the limit: 214748364 * 25 = 5368709100, above the INT_MAX of
  // 2147483647. The product must therefore be capped as well as the sum.
  guns.strength = INT_MAX / 10;  // 25 men to the gun
  list.AddUnit(guns, 2, 2, false);
  list.AddUnit(guns, 2, 2, false);
  MapUnit foot = Unit("1.3.2");
  foot.strength = INT_MAX;
  list.AddUnit(foot, 3, 3, false);
  EXPECT_EQ(list.FindSummary(ItemAt("1.2"))->ownStrength, INT_MAX);
  EXPECT_EQ(list.FindSummary(ItemAt("1.2"))->ownEffective, INT_MAX);
  OrgSummary* army = list.FindOrCreateSummary(ItemAt("1"));
  EXPECT_EQ(army->subordinateStrength, INT_MAX);
  EXPECT_EQ(army->TotalStrength(), INT_MAX);
  list.AppendOrder(0, OrderFor("1"));
  list.FinishSummaries(0);
  // Strength and fighting strength both stop at INT_MAX and so stay equal; a wrapped total could
  // have made a fresh army look weakened.
  EXPECT_FALSE(list.FindOrder(ItemAt("1"))->IsWeakened());
}
