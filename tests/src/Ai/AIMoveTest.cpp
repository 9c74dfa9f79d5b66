/*
 * Drives MoveAI on a game object whose strategic moves, unit actions and hex sweeps are replaced
 * by recorders, so the tests see which orders a pass visits and in what sequence. A test puts
 * units, arrivals and orders in place, sets the hour, then runs Call, which returns the action
 * text and fills lastChanged. Empty text means that nothing acted and the pass ended; other text
 * reports an action, and the next call goes on from there. State carries over between calls, so
 * later expectations in a test depend on earlier ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/Ai/AITestSupport.h"

namespace {

// A game object whose strategic move and unit actions only note who was
// asked, and act when told to.
class ProbeControl : public Control {
 public:
  std::vector<std::string> strategicMoves;
  std::vector<std::string> unitActions;
  int sweptHexes = 0;
  bool strategicActs = false;

 protected:
  bool StrategicMove(AIOrder& order, List<HexCoor>&) override {
    // The name is noted before strategicActs is checked, so an order that was asked is recorded
    // whether or not the move acts.
    strategicMoves.emplace_back(order.organisation->name.c_str());
    if (!strategicActs) return false;
    actionText = "moved";
    return true;
  }
  bool UnitActions(AIOrder& order, MapUnit&, List<HexCoor>&) override {
    unitActions.emplace_back(order.organisation->name.c_str());
    return false;
  }
  bool SweepHex(List<HexCoor>&) override {
    ++sweptHexes;
    return false;
  }
};

class AIMoveTest : public AITest {
 protected:
  AIMoveTest() {
    probe = UseGame(std::make_unique<ProbeControl>(), 12, 10);
    MoveSideZeroAtNoon();
  }

  void AddOrder(const char* path, int32_t type, HexCoor destination, int32_t value = 0) {
    AIOrder order(ItemAt(path), type, destination, HexBox(), MapUnit(), HexCoor(), 0, 0);
    order.value = value;
    game->orderLists.AppendOrder(0, order);
    // Set back to the head after each append, so a pass starts with the first order added, however
    // many follow.
    game->orderLists.current = game->orderLists.Orders(0).first;
  }

  void AddArrivals(HexCoor hex, std::vector<const char*> paths) {
    Forces::ArrivedGroup group;
    group.hex = hex;
    for (const char* path : paths) group.units.Append(MapUnit(ItemAt(path)));
    game->GetReinforcementList(0).Append(group);
  }

  std::string Call() {
    List<HexCoor> changed;
    // Cleared first so that lastChanged holds the hexes of this call alone.
    lastChanged.clear();
    const std::string text = game->MoveAI(changed).c_str();
    for (auto* node = changed.first; node; node = node->next) lastChanged.push_back(node->value);
    return text;
  }

  ProbeControl* probe = nullptr;
  std::vector<HexCoor> lastChanged;
};

}  // namespace

TEST_F(AIMoveTest, ASideWithNothingToDoEndsAtOnceByNightAndAfterOneSweepByDay) {
  EXPECT_EQ(Call(), "");
  EXPECT_EQ(probe->sweptHexes, 0) << "the side holds no hex";
  Put(3, 3, "1.2.2");
  Put(5, 5, "1.3.2");
  EXPECT_EQ(Call(), "");
  EXPECT_EQ(probe->sweptHexes, 2) << "by day one visit to each hex the side holds";
  game->hour = 23;
  ASSERT_TRUE(game->IsNight());
  EXPECT_EQ(Call(), "");
  EXPECT_EQ(probe->sweptHexes, 2) << "no sweep at night";
}

TEST_F(AIMoveTest, ReinforcementsArePlacedFirstAndBlockedGroupsSkipped) {
  Put(2, 2, "2.2.2");
  AddArrivals(HexCoor(2, 2), {"1.3.2"});           // held by the enemy
  AddArrivals(HexCoor(6, 6), {"1.2.2", "1.2.3"});  // free
  AddOrder("1.2", kAttack, HexCoor(9, 9));
  // The enemy-held group at (2, 2) is passed over and the free one at (6, 6) is placed in the same
  // call, which ends before an order is asked. Two groups become one: the blocked group stays
  // listed for a later pass.
  EXPECT_EQ(Call(), "Placing reinforcements at (6, 6)\n    Foot, ...");
  EXPECT_EQ(lastChanged, std::vector<HexCoor>{HexCoor(6, 6)});
  EXPECT_EQ(game->UnitsAt(6, 6).Count(), 2);
  EXPECT_TRUE(probe->strategicMoves.empty()) << "placement comes before the orders";
  EXPECT_EQ(game->GetReinforcementList(0).Count(), 1);

  EXPECT_EQ(Call(), "");
  EXPECT_EQ(game->placementPending, 1) << "the pass ended: the next one tries placement again";
  EXPECT_EQ(probe->strategicMoves, std::vector<std::string>{"First Brigade"});

  // Under fog of war an unspotted hex is an unknown location.
  game->SetFogOfWar(0, true);
  Forces::ArrivedGroup group;
  group.hex = HexCoor(7, 7);
  group.units.Append(MapUnit(ItemAt("1.2.4")));
  EXPECT_EQ(std::string(game->PlacementText(group).c_str()), "Movement at unknown location");
}

TEST_F(AIMoveTest, OrdersAreVisitedInListOrderWithTheNightAndNoOrderRules) {
  Put(3, 3, "1.2.2");
  Put(5, 5, "1.3.2");
  AddOrder("1.2", kAttack, HexCoor(9, 9));
  AddOrder("1.3", kNoOrder, HexCoor(9, 9));
  EXPECT_EQ(Call(), "");
  EXPECT_EQ(probe->strategicMoves, std::vector<std::string>{"First Brigade"})
      << "an order of type NO makes no strategic move";
  EXPECT_EQ(probe->unitActions, (std::vector<std::string>{"First Brigade", "Second Brigade"}));

  // At night only orders with a value move strategically.
  probe->strategicMoves.clear();
  // The first order has value 0 and drops out at night; the second gets an attack type and value
  // 1, so it alone is asked.
  game->hour = 23;
  game->orderLists.Orders(0).first->next->value.type = kAttack;
  game->orderLists.Orders(0).first->next->value.value = 1;
  EXPECT_EQ(Call(), "");
  EXPECT_EQ(probe->strategicMoves, std::vector<std::string>{"Second Brigade"});

  // An acting strategic move ends the call; the next call resumes there.
  probe->strategicMoves.clear();
  probe->strategicActs = true;
  game->hour = 12;
  EXPECT_EQ(Call(), "moved");
  EXPECT_EQ(Call(), "moved");
  EXPECT_EQ(probe->strategicMoves, (std::vector<std::string>{"First Brigade", "First Brigade"}));

  // A move that keeps acting without end is cut off at the pass's cap.
  const int cap = game->PassActionCap();
  // The two acting calls above already count toward the cap. With a cap of 5, three more calls
  // would return text, calls would reach 5, and the next call would return the empty text. The
  // bound in the loop ends the test if no cap takes effect.
  int calls = 2;
  while (Call() != "" && calls <= cap + 1) ++calls;
  EXPECT_EQ(calls, cap);
  EXPECT_EQ(game->CurrentOrder(), &game->orderLists.Orders(0).first->value) << "a new pass";
}

TEST_F(AIMoveTest, TheLogLineKeepsNoLineBreak) {
  AddOrder("1.2", kAttack, HexCoor(9, 9));
  // Each line break and the indent after it become one space, while the trailing space before the
  // bracket stays. Dest shows -1,-1 although the order's destination is (9, 9), so that field is
  // not taken from the order.
  const std::string line = game->MoveLogLine(game->CurrentOrder(),
                                             CharString("Moving units at (3, 4)\n    Foot,\n   to hex at (3, 3) "));
  EXPECT_EQ(line, "AIMove::MoveAI: Turn [" + std::to_string(game->turn) + "] Side [" +
                      SideName(0).c_str() +
                      "] Org [First Brigade] Dest [-1,-1] Desc [Moving units at (3, 4) Foot, to "
                      "hex at (3, 3) ]");
}
