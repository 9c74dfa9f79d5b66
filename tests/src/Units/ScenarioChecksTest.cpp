// The checks the scenario editor runs on an opened scenario: leaders,
// stacks, objectives and the computer opponent's first script.

#include <gtest/gtest.h>

#include <string>

#include "ForcesTestSupport.h"
#include "GameHome.h"
#include "Units/Parameters/ParameterData.h"

namespace {

// 1 army: 1.1 its marshal, 1.2 his deputy; 1.3 a brigade: 1.3.1 colonel,
// 1.3.2 major, 1.3.3 horse, 1.3.4 dragoons, 1.3.5 foot; 1.4 a second
// brigade: 1.4.1 brigadier, 1.4.2 foot.
const char* const kCheckedArmy =
    "3\n"
    "Aldermark A Army\n\tBegin\n"
    "\tL 1 5 1 12 Marshal\n"
    "\tL 1 4 1 12 Deputy\n"
    "\tB First Brigade\n\t\tBegin\n"
    "\t\tL 1 3 2 10 Colonel\n"
    "\t\tL 1 2 2 10 Major\n"
    "\t\tU 300 4 H 3 0 2 0 0 16 4 0 Horse\n"
    "\t\tU 300 4 D 3 0 2 0 0 16 4 0 Dragoons\n"
    "\t\tU 600 4 N 1 0 1 0 0 8 4 0 Foot\n"
    "\t\tEnd\n"
    "\tB Second Brigade\n\t\tBegin\n"
    "\t\tL 1 3 2 10 Brigadier\n"
    "\t\tU 600 4 N 1 0 1 0 0 8 4 0 Guard Foot\n"
    "\t\tEnd\n"
    "\tEnd\n";

class ScenarioChecksTest : public GameObjectTest<TestGameObject> {
 protected:
  ScenarioChecksTest() : GameObjectTest(kCheckedArmy, 6, 6) {
    Limits(1000, 1000);
    game->parameters->SetValue(IntParameter::CavalryCounterWeight, 1);
  }

  void Limits(int stacking, int counters) {
    game->parameters->SetValue(IntParameter::MaxStacking, stacking);
    game->parameters->SetValue(IntParameter::MaxCounters, counters);
  }

  MapUnit& Put(int column, int row, const char* path, uint32_t flags = 0) {
    MapUnit unit(game->orderOfBattle.FindByPath(path));
    unit.flags = flags;  // cavalry starts mounted: these stand in line
    return game->UnitsAt(column, row).Append(unit)->value;
  }

  void Schedule(int column, int row, const char* path) {
    Forces::ScheduledReinforcement reinforcement;
    reinforcement.group.hex = HexCoor(column, row);
    reinforcement.group.units.Append(MapUnit(game->orderOfBattle.FindByPath(path)));
    game->reinforcements.Append(reinforcement);
  }

  ScriptOrder& Order(int script, const char* path) {
    game->aiScripts.resize(std::max<std::size_t>(game->aiScripts.size(), script + 1u));
    ScriptOrder order;
    order.organisation = game->orderOfBattle.FindByPath(path);
    order.hex = HexCoor(1, 1);
    return game->aiScripts[static_cast<std::size_t>(script)].orders.Append(order)->value;
  }

  std::string Text(const CharString& report) const { return report.c_str(); }
};

TEST_F(ScenarioChecksTest, AScenarioWithoutFindingsGivesEmptyReports) {
  game->aiPosture[0] = 3;  // attack: no script needed
  Put(0, 0, "1.1");
  Put(0, 1, "1.2");
  Put(1, 1, "1.3.1");
  Put(1, 1, "1.3.2");
  Put(1, 1, "1.3.5");
  Put(2, 2, "1.3.3", UnitFlags::TravelFormation);
  EXPECT_EQ(Text(game->CheckDuplicateLeaders()), "");
  EXPECT_EQ(Text(game->CheckDanglingLeaders()), "");
  EXPECT_EQ(Text(game->CheckHexErrors()), "");
  EXPECT_EQ(Text(game->CheckObjectiveNations()), "");
  EXPECT_EQ(Text(game->CheckAIOrders()), "");
}

TEST_F(ScenarioChecksTest, HexErrorsByLimitsShipsAndCavalryInLine) {
  struct Case {
    const char* name;
    int stacking, counters;
    std::string report;
  };
  // Hex (2, 3): two horse in line, the dragoons and foot; 4 counters.
  const Case cases[] = {
      {"within limits: each horse in line", 10000, 4,
       "Non-Dragoon cavalry in line: 2, 3\nNon-Dragoon cavalry in line: 2, 3\n"},
      {"too many counters: cavalry not examined", 10000, 3, "Counter Error: 2, 3\n"},
      {"over the stacking limit too", 1, 3, "Stack Error: 2, 3\nCounter Error: 2, 3\n"},
  };
  Put(2, 3, "1.3.3");
  Put(2, 3, "1.3.3");
  Put(2, 3, "1.3.4");
  Put(2, 3, "1.3.5");
  for (const Case& c : cases) {
    Limits(c.stacking, c.counters);
    EXPECT_EQ(Text(game->CheckHexErrors()), c.report) << c.name;
  }
}

TEST_F(ScenarioChecksTest, DuplicateCommandersArePairedAndASplitLeaderBelongsAbove) {
  const MapUnit& colonel = Put(0, 0, "1.3.1");
  MapUnit& reserve = Put(1, 0, "1.3.1", UnitFlags::PlaceholderLeader);
  const std::string expected = "The following leaders are duplicate:\n   " + Text(colonel.Name()) +
                               " (0 0) and " + Text(reserve.Name()) + " (1 0) in First Brigade\n";
  EXPECT_EQ(Text(game->CheckDuplicateLeaders()), expected);
  EXPECT_NE(Text(reserve.Name()), "Colonel");

  // Split: the leader now commands the army, whose marshal is not on the map.
  reserve.flags = UnitFlags::CommandsOrganisationAbove;
  EXPECT_EQ(Text(game->CheckDuplicateLeaders()), "");

  // Three of one organisation: every pair once, in collection order.
  reserve.flags = 0;
  Schedule(4, 5, "1.3.1");
  EXPECT_EQ(Text(game->CheckDuplicateLeaders()),
            "The following leaders are duplicate:\n"
            "   Colonel (0 0) and Colonel (1 0) in First Brigade\n"
            "   Colonel (0 0) and Colonel (4 5) in First Brigade\n"
            "   Colonel (1 0) and Colonel (4 5) in First Brigade\n");
}

TEST_F(ScenarioChecksTest, ASecondInCommandDanglesWithoutItsCommanderOnTheMapOrScheduled) {
  Put(2, 3, "1.3.2");
  Put(4, 1, "1.2");
  Schedule(0, 5, "1.1");  // the marshal arrives later: his deputy is not dangling
  EXPECT_EQ(Text(game->CheckDanglingLeaders()), "   Major at (2 3)\n");
  Put(5, 5, "1.3.1");
  EXPECT_EQ(Text(game->CheckDanglingLeaders()), "");
}

TEST_F(ScenarioChecksTest, ObjectivesOfNationsWithoutItemsAreReported) {
  auto objective = [&](int column, int row, int owner, int value) {
    Objective& made = game->objectives.At(column, row);
    made.owner = owner;
    made.type = kPlainObjective;
    made.sideValues[0] = value;
  };
  objective(0, 4, 0, 10);  // Aldermark has items
  objective(1, 2, 2, 10);  // Corvenne has none
  objective(3, 3, 2, 0);   // no value
  objective(4, 0, -1, 10); // nobody holds it
  EXPECT_EQ(Text(game->CheckObjectiveNations()), "Objective Nation Error: 1, 2\n");
}

TEST_F(ScenarioChecksTest, UnitsOfNationsWithoutPostureNeedAnOrderOfTheFirstScript) {
  game->aiPosture[0] = kNormalPosture;
  Put(1, 1, "1.3.1");  // leaders need no order
  Put(1, 1, "1.3.5");
  Put(3, 2, "1.4.2");
  Schedule(5, 0, "1.3.3");
  Order(0, "1.2");     // the deputy: covers nothing else
  Order(1, "1.4");     // the second script does not count
  EXPECT_EQ(Text(game->CheckAIOrders()),
            "Foot / First Brigade / Army at (1, 1)\n"
            "Guard Foot / Second Brigade / Army at (3, 2)\n"
            "Horse / First Brigade / Army at (5, 0)*\n");

  Order(0, "1.3");      // the whole first brigade
  Order(0, "1.4.2");    // the unit itself
  EXPECT_EQ(Text(game->CheckAIOrders()), "");

  // A nation with a standing posture is never reported.
  game->aiScripts[0].orders.Clear();
  game->aiPosture[0] = 3;
  EXPECT_EQ(Text(game->CheckAIOrders()), "");
}

}  // namespace
