// The A/I modes and the game hooks of the game object's top layer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "AITestSupport.h"
#include "Base/Phase.h"
#include "addons/Logging.h"

namespace {

// Counts the planner's runs, so the tests see when the setters plan.
class PlanningProbe : public Control {
 public:
  // Adds no orders of its own, so a count of 0 after a setter shows the clearing and isn't
  // refilled by a planning run.
  void PrimeOrders() override { ++primed; }
  int primed = 0;
};

// Puts a probe in place of the usual game, so that a test can call a setter and then read back
// mode, fog, order counts and planning runs.
class ControlModesTest : public AITest {
 protected:
  ControlModesTest() { UseGame(std::make_unique<PlanningProbe>(), 12, 10); }

  // The cast is unchecked, so a test that replaces game must again install a PlanningProbe, as the
  // StartScenario test does.
  PlanningProbe& probe() { return static_cast<PlanningProbe&>(*game); }

  // One order for each side, so that a setter's clearing shows.
  void GiveBothSidesOrders() {
    for (const char* path : {"1.2", "2.2"}) {
      const Item* organisation = ItemAt(path);
      // The list is picked from the organisation itself: 1.2 lands with side 0 and 2.2 with side
      // 1.
      game->orderLists.AppendOrder(AIOrderList::SideOf(organisation),
                                   AIOrder(organisation, kAttack, HexCoor(3, 3), HexBox(),
                                           MapUnit(), HexCoor(), 0, 0));
    }
  }

  int OrderCount(int side) { return game->orderLists.Orders(side).Count(); }
};

TEST_F(ControlModesTest, EachSetterForTheSideToMoveAndTheOther) {
  // One lambda below captures this list by reference, so it must outlive the cases.
  List<Item*> leaders;
  leaders.Append(ItemAt("1.2.1"));
  struct Case {
    const char* name;
    std::function<void(Control&, int)> set;
    int mode;
    bool fog;
    bool computer;
  };
  // Mode 1 appears twice because the leader list decides who plays: with a leader named the side
  // doesn't count as a computer side, with an empty list it does.
  const Case cases[] = {
      {"manual", [](Control& g, int s) { g.SetManual(s); }, 0, false, false},
      {"command control", [&](Control& g, int s) { g.SetCommandControl(s, leaders); }, 1, false,
       false},
      {"command control, no leaders", [](Control& g, int s) { g.SetCommandControl(s, {}); }, 1,
       false, true},
      {"automatic", [](Control& g, int s) { g.SetAutomatic(s, false); }, 2, false, true},
      {"automatic with fog", [](Control& g, int s) { g.SetAutomaticWithFog(s); }, 2, true, true},
  };
  for (const Case& c : cases) {
    for (int target : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + (target == 0 ? ", side to move" : ", other side"));
      game->side = 0;
      // Fog starts as the opposite of what the case expects, so a setter that leaves it untouched
      // fails.
      game->SetFogOfWar(target, !c.fog);
      GiveBothSidesOrders();
      probe().primed = 0;
      c.set(*game, target);
      EXPECT_EQ(game->GetAIMode(target), c.mode);
      EXPECT_EQ(game->HasFogOfWar(target), c.fog);
      // The same flag asked from the other side: fog set for side 0 is what side 1 sees as its
      // opponent's.
      EXPECT_EQ(game->OpponentHasFogOfWar(1 - target), c.fog);
      EXPECT_EQ(game->IsComputerSide(target), c.computer);
      EXPECT_EQ(OrderCount(target), 0);
      // The order given to the other side must survive, which shows that a setter clears one list
      // and not both.
      EXPECT_EQ(OrderCount(1 - target), 1);
      // Only a computer mode for the side to move plans at once.
      EXPECT_EQ(probe().primed, c.mode != 0 && target == 0 ? 1 : 0);
      // The untargeted side still holds its order here; left in place, it would make the next
      // round count 2 instead of 1.
      game->orderLists.ClearAll();
    }
  }
}

TEST_F(ControlModesTest, TheStatusTextMarksAComputerSideToMove) {
  game->side = 0;
  const std::string plain = game->GetStatusText().c_str();
  game->SetAutomatic(1, false);
  EXPECT_EQ(std::string(game->GetStatusText().c_str()), plain);
  // An empty leader list is what makes side 0 a computer side; the automatic side 1 above left the
  // text alone because it isn't the one to move.
  game->SetCommandControl(0, {});
  EXPECT_EQ(std::string(game->GetStatusText().c_str()), plain + " A/I Control");
}

TEST_F(ControlModesTest, FogAloneAndResetBackToManual) {
  GiveBothSidesOrders();
  // Fog is independent of the mode: switching it on neither changes mode 0 nor drops the order,
  // while SetManual below switches it off again.
  game->SetFogOfWar(0, true);
  EXPECT_TRUE(game->HasFogOfWar(0));
  EXPECT_EQ(game->GetAIMode(0), 0);
  EXPECT_EQ(OrderCount(0), 1);
  game->SetManual(0);
  EXPECT_FALSE(game->HasFogOfWar(0));

  List<Item*> leaders;
  leaders.Append(ItemAt("2.2.1"));
  // Leaders on one side and fog on the other give Reset something of each kind to undo.
  game->SetCommandControl(1, leaders);
  game->SetAutomaticWithFog(0);
  game->Reset();
  for (int s : {0, 1}) {
    EXPECT_EQ(game->GetAIMode(s), 0);
    EXPECT_FALSE(game->HasFogOfWar(s));
    EXPECT_TRUE(game->CommandLeaders(s).IsEmpty());
  }
}

TEST_F(ControlModesTest, StartScenarioDeletesTheLogOnlyWhenTheComputerMovesFirst) {
  const std::string scenario = std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn";
  std::ifstream file(scenario, std::ios::binary);
  std::ostringstream text;
  // The text is kept in memory because each start consumes its stream, and the computer case reads
  // the scenario twice.
  text << file.rdbuf();
  // The process id in the name keeps test runs at the same time from sharing one log.
  const std::string log =
      (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-control_modes_ai.log")).string();
  SetLogFilePath(LogDestination::AiLog, log);

  for (bool computerFirst : {false, true}) {
    SCOPED_TRACE(computerFirst ? "computer moves first" : "a person moves first");
    // The log must exist beforehand, since its presence after the start is what tells deletion
    // from keeping.
    std::ofstream(log) << "old line\n";
    game = std::make_unique<PlanningProbe>();
    std::istringstream in(text.str());
    CharString report;
    List<Placement> placements;
    List<int32_t> released, withdrawn;
    List<HexCoor> changed;
    // The side to move is known only once the scenario is read: both sides
    // take the mode under test for the one to move, the other stays manual.
    std::array<int, 2> modes{0, 0};
    ASSERT_TRUE(game->StartScenario(modes, {false, true}, in, report, placements, released,
                                    withdrawn, changed));
    // For the computer case this first start only finds out who moves. Both modes are still 0 in
    // it, so the log is expected to survive until the second start.
    const int first = game->side;
    if (computerFirst) {
      modes[static_cast<std::size_t>(first)] = 2;
      std::istringstream again(text.str());
      game = std::make_unique<PlanningProbe>();
      ASSERT_TRUE(game->StartScenario(modes, {false, true}, again, report, placements, released,
                                      withdrawn, changed));
    }
    EXPECT_EQ(game->GetAIMode(first), computerFirst ? 2 : 0);
    EXPECT_TRUE(game->HasFogOfWar(1));
    EXPECT_EQ(std::filesystem::exists(log), !computerFirst);
    // The probe is the game installed last, so the count covers the second start alone when the
    // computer moves first.
    EXPECT_EQ(probe().primed, computerFirst ? 1 : 0);
  }
  std::filesystem::remove(log);
  ClearLogFilePaths();
}

TEST_F(ControlModesTest, AScenarioThatDoesNotReadKeepsTheModes) {
  game->SetAutomaticWithFog(1);
  std::istringstream in("not a scenario");
  CharString report;
  List<Placement> placements;
  List<int32_t> released, withdrawn;
  List<HexCoor> changed;
  // The call asks for mode 0 and no fog on both sides, yet side 1 must still have mode 2 and fog:
  // a failed read may not leave the requested modes behind.
  EXPECT_FALSE(game->StartScenario({0, 0}, {false, false}, in, report, placements, released,
                                   withdrawn, changed));
  EXPECT_EQ(game->GetAIMode(1), 2);
  EXPECT_TRUE(game->HasFogOfWar(1));
}

TEST_F(ControlModesTest, SummariesAndTheCentreOfASidesForces) {
  Put(2, 2, "1.2.2");
  Put(4, 6, "1.3.2");
  Put(9, 9, "2.2.2");
  // The mean of the two hexes: columns (2 + 4) / 2 = 3, rows (2 + 6) / 2 = 4. The enemy at (9, 9)
  // doesn't pull it.
  EXPECT_EQ(game->RebuildSummaries(0), HexCoor(3, 4));
  const OrgSummary* brigade = game->orderLists.FindSummary(ItemAt("1.2"));
  ASSERT_NE(brigade, nullptr);
  // The strength of 1.2.2 is counted under its organisation 1.2, and that of 1.3.2 under 1.3 in
  // the same way.
  EXPECT_EQ(brigade->ownStrength, 600);
  const OrgSummary* second = game->orderLists.FindSummary(ItemAt("1.3"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->TotalStrength(), 500);
  EXPECT_EQ(game->orderLists.FindSummary(ItemAt("2.2")), nullptr);

  game->UnitsAt(9, 9).Clear();
  // Side 1 has no unit left on the map, so there is no centre and the default hex comes back.
  EXPECT_EQ(game->RebuildSummaries(1), HexCoor());
}

TEST_F(ControlModesTest, AUnitTheScriptOrdersCountsForItselfOnceDue) {
  Put(2, 2, "1.2.2");
  for (int minutesLate : {0, 60}) {
    SCOPED_TRACE(minutesLate);
    // Starts each round with a single empty script, so the entry of the round before can't be
    // counted.
    game->aiScripts.assign(1, AIScript());
    game->selectedAIScript = 0;
    ScriptOrder order;
    order.organisation = ItemAt("1.2.2");
    // The game object is itself a Date; the cast copies just that part, the current game time.
    order.date = static_cast<const Date&>(*game);
    order.date.AddMinutes(minutesLate);
    game->aiScripts[0].orders.Append(order);
    game->RebuildSummaries(0);
    const OrgSummary* own = game->orderLists.FindSummary(ItemAt("1.2.2"));
    // Due now (0 minutes) gives the unit a summary of its own; an hour ahead gives none.
    EXPECT_EQ(own != nullptr, minutesLate == 0);
    if (own) {
      EXPECT_EQ(own->ownStrength, 600);
    }
  }
}

TEST_F(ControlModesTest, AManualLeaderCoversEveryoneBelowHim) {
  List<Item*> leaders;
  leaders.Append(ItemAt("1.2.1"));
  // Set for the side not to move, which takes the leader without starting a planning run.
  game->SetCommandControl(1 - game->side, leaders);
  const int side = 1 - game->side;
  EXPECT_TRUE(game->IsUnderManualLeader(ItemAt("1.2.2"), side));
  EXPECT_TRUE(game->IsUnderManualLeader(ItemAt("1.2"), side));
  EXPECT_FALSE(game->IsUnderManualLeader(ItemAt("1.3.2"), side));
  // Cover runs downward from the leader's own organisation, 1.2: neither the neighbour 1.3 nor the
  // army above is included.
  EXPECT_FALSE(game->IsUnderManualLeader(ItemAt("1"), side));
}

TEST_F(ControlModesTest, ThePhaseStartClearsAPersonsOrdersAndPlansForTheComputer) {
  struct Case {
    int mode;
    int32_t phase;
    bool ordersKept;
    int primed;
  };
  // A computer side plans afresh at its movement phase, or when it has no
  // orders yet; otherwise its orders are refreshed from the map.
  for (const Case& c : {Case{0, MovementPhase, false, 0}, Case{0, MeleePhase, false, 0},
                        Case{2, MovementPhase, true, 1}, Case{2, MeleePhase, true, 0}}) {
    SCOPED_TRACE(c.mode * 10 + c.phase);
    game->side = 0;
    if (c.mode == 0) {
      game->SetManual(0);
    } else {
      game->SetAutomatic(0, false);
    }
    Put(2, 2, "1.2.2");
    // Must follow the setter, which would clear the orders of side 0.
    GiveBothSidesOrders();
    game->phase = c.phase;
    // SetAutomatic for the side to move has already planned once; without this reset the melee
    // case would count 1 instead of 0.
    probe().primed = 0;
    List<HexCoor> changed, trail;
    List<Placement> placements;
    List<int32_t> released, withdrawn;
    game->StartPhase(changed, trail, placements, released, withdrawn);
    EXPECT_EQ(OrderCount(0) == 1, c.ordersKept);
    EXPECT_EQ(OrderCount(1), 1);
    EXPECT_EQ(probe().primed, c.primed);
    game->orderLists.ClearAll();
    // Takes the unit off again, so that the next case doesn't stack a second one on the hex.
    game->UnitsAt(2, 2).Clear();
  }
}

}  // namespace
