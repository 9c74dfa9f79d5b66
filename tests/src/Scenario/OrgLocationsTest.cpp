// Organisation locations: the centre of an organisation's units, and the
// script overlay's areas, leader hexes and the order an entry takes over
// from.
#include <gtest/gtest.h>

#include "src/Units/SightTestSupport.h"

class OrgLocationsTest : public SightTest {
 protected:
  Item* Brigade() const { return ItemAt("1.2"); }
  Item* Army() const { return ItemAt("1"); }

  // A scheduled reinforcement of the unit entering at the hex.
  void Schedule(const char* path, HexCoor entry) {
    Forces::ScheduledReinforcement scheduled;
    scheduled.group.hex = entry;
    scheduled.group.units.Append(Unit(path));
    game->reinforcements.Append(scheduled);
  }
  static ScriptOrder Order(Item* organisation, int hour, HexCoor hex) {
    ScriptOrder order;
    order.organisation = organisation;
    order.date = Date(1700, 6, 1, hour, 0);
    order.hex = hex;
    return order;
  }
  // Script 0 with the orders, in this order.
  void UseScript(std::initializer_list<ScriptOrder> orders) {
    AIScript script;
    for (const ScriptOrder& order : orders) script.orders.Append(order);
    game->aiScripts = {script};
  }
};

TEST_F(OrgLocationsTest, TheCentreAveragesTheHexesOfTheOrganisationsUnits) {
  EXPECT_EQ(game->OrgCentreHex(nullptr), HexCoor(0, 0));
  EXPECT_EQ(game->OrgCentreHex(Brigade()), HexCoor(-1, -1));

  PutFoot(2, 2);
  PutUnitOf("1.2.4", 4, 7);
  PutEnemy(9, 9);
  EXPECT_TRUE(game->HexHasOrgUnit(2, 2, Brigade()));
  EXPECT_TRUE(game->HexHasOrgUnit(2, 2, Army()));
  EXPECT_TRUE(game->HexHasOrgUnit(2, 2, nullptr));
  EXPECT_FALSE(game->HexHasOrgUnit(2, 2, ItemAt("2")));
  EXPECT_FALSE(game->HexHasOrgUnit(9, 9, Brigade()));
  EXPECT_EQ(game->OrgCentreHex(Brigade()), HexCoor(3, 4));  // (2 + 4) / 2, (2 + 7) / 2
  EXPECT_EQ(game->OrgCentreHex(ItemAt("2")), HexCoor(9, 9));
  // Everything: (15 / 3, 18 / 3), an empty hex.
  EXPECT_EQ(game->OrgCentreHex(nullptr), HexCoor(5, 6));
  // A crowded centre gives way to its first empty neighbour, Up first.
  PutFoot(5, 6);
  EXPECT_EQ(game->OrgCentreHex(nullptr), HexCoor(5, 5));
  PutFoot(5, 5);  // the centre moves to (25 / 5, 29 / 5)
  EXPECT_EQ(game->OrgCentreHex(nullptr), HexCoor(5, 4));
}

TEST_F(OrgLocationsTest, ScriptOrgsSpanTheirUnitsAndThoseStillToArrive) {
  UseScript({Order(Brigade(), 8, {1, 1}), Order(Army(), 9, {2, 2}), Order(Brigade(), 10, {3, 3}),
             Order(ItemAt("2"), 9, {7, 7})});
  List<OrgExtent> list;
  game->CollectScriptOrgs(0, list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_TRUE(list.first->value.box.IsEmpty());
  EXPECT_EQ(list.first->value.leaderHex, HexCoor(-1, -1));

  PutUnitOf("1.2.1", 2, 2);  // the brigade's colonel
  PutFoot(4, 6);
  Schedule("1.2.3", HexCoor(8, 1));
  Schedule("2.1", HexCoor(9, 0));  // the enemy army is all still to come
  game->ResolveScriptOrgs(list);

  const OrgExtent& brigade = list.first->value;
  EXPECT_EQ(brigade.leaderHex, HexCoor(2, 2));
  EXPECT_EQ(brigade.box.minColumn, 2);
  EXPECT_EQ(brigade.box.maxColumn, 8);
  EXPECT_EQ(brigade.box.minRow, 1);
  EXPECT_EQ(brigade.box.maxRow, 6);
  EXPECT_EQ(game->FindScriptOrgHex(Brigade(), list), HexCoor(2, 2));
  // The army's own commander is not on the map: the middle of its box.
  EXPECT_EQ(list.Get(2)->value.leaderHex, HexCoor(-1, -1));
  EXPECT_EQ(game->FindScriptOrgHex(Army(), list), HexCoor(5, 3));
  EXPECT_EQ(game->FindScriptOrgHex(ItemAt("2"), list), HexCoor(9, 0));
  EXPECT_EQ(game->FindScriptOrgHex(ItemAt("1.3"), list), HexCoor(-1, -1));
}

TEST_F(OrgLocationsTest, AnOrderTakesOverFromTheLatestEarlierOneAndShowsUntilTheNext) {
  const ScriptOrder entry = Order(ItemAt("1.2"), 12, {0, 0});
  UseScript({
      Order(Army(), 8, {1, 1}),
      Order(Brigade(), 9, {2, 2}),
      Order(Brigade(), 9, {3, 3}),     // the same time, later in the list: wins
      Order(Army(), 8, {4, 4}),        // earlier than the best found
      Order(ItemAt("2"), 10, {5, 5}),  // another organisation
      Order(Brigade(), 12, {6, 6}),    // not before the entry
      Order(Brigade(), 11, {-1, -1}),  // no destination
      Order(Army(), 15, {7, 7}),
      Order(Brigade(), 14, {8, 8}),    // the next order after the entry
      Order(ItemAt("2"), 13, {9, 9}),
  });
  EXPECT_EQ(game->ScriptEntryHex(0, entry), HexCoor(3, 3));
  EXPECT_EQ(game->ScriptEntryDate(0, entry), Date(1700, 6, 1, 14, 0));

  const ScriptOrder first = Order(Brigade(), 7, {0, 0});
  EXPECT_EQ(game->ScriptEntryHex(0, first), HexCoor(-1, -1));
  EXPECT_EQ(game->ScriptEntryDate(0, first), Date(1700, 6, 1, 8, 0));
  const ScriptOrder last = Order(Brigade(), 16, {0, 0});
  EXPECT_EQ(game->ScriptEntryDate(0, last), Date(1850, 1, 1, 12, 0));
  EXPECT_EQ(game->ScriptEntryHex(5, entry), HexCoor(-1, -1));  // no such script
}
