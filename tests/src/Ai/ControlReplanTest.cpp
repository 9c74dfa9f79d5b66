// Re-planning down the organisation tree: the queue worked to every
// organisation, the stop at a leader the player orders by hand, the
// frontage, the skips, the closing steps and the order log of a pass.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Ai/Control/Control.h"
#include "Base/ItemKind.h"
#include "Base/Map/Terrain.h"
#include "Base/Nations.h"
#include "Base/Phase.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Logging.h"
#include "src/Units/ForcesTestSupport.h"

namespace {

// One brigade: its colonel and a foot regiment.
std::string Brigade(const std::string& name) {
  return "B " + name + "\nBegin\nL 1 3 2 10 " + name + " Colonel\nU 600 4 N 1 0 1 0 0 8 4 0 " +
         name + " Foot\nEnd\n";
}

// Side 0: 1 Crown Army (1.1 marshal) with 1.2 First Corps (1.2.1 general),
// its 1.2.2 First Division (1.2.2.1 leader, brigades 1.2.2.2 to 1.2.2.9)
// and 1.2.3 Second Division (1.2.3.1 leader, brigades 1.2.3.2 to 1.2.3.4),
// and the brigades 1.3 and 1.4 directly under the army.
// Side 1: 2 League Army (2.1) with 2.2 Enemy Brigade (2.2.1, 2.2.2 foot).
std::string Armies() {
  std::string text = "3\nAldermark A Crown Army\nBegin\nL 1 5 1 12 Marshal\n";
  text += "C First Corps\nBegin\nL 1 5 1 12 General\n";
  text += "D First Division\nBegin\nL 1 4 1 12 Division Leader\n";
  for (int i = 1; i <= 8; ++i) text += Brigade("First " + std::to_string(i));
  text += "End\nD Second Division\nBegin\nL 1 4 1 12 Second Division Leader\n";
  for (int i = 1; i <= 3; ++i) text += Brigade("Second " + std::to_string(i));
  text += "End\nEnd\n" + Brigade("Guard 1") + Brigade("Guard 2") + "End\n";
  text += "Corvenne A League Army\nBegin\nL 1 5 1 12 General\n" + Brigade("Enemy") + "End\n";
  return text;
}

const std::string& ArmiesText() {
  static const std::string text = Armies();
  return text;
}

constexpr int kFirstDivisionBrigades = 8;
constexpr int kSecondDivisionBrigades = 3;

class ControlReplanTest : public GameObjectTest<Control> {
 protected:
  ControlReplanTest() : GameObjectTest(ArmiesText().c_str(), 30, 30) {
    SetRandomSeed(77, false);
    game->side = 0;
    game->phase = MovementPhase;
    game->turn = 1;
    game->lastTurn = 20;
    game->hour = 12;
    for (int nation = 0; nation < 2; ++nation) {
      game->parameters->SetNationValue(NationParameter::CommandDivision, nation, 6);
      game->parameters->SetNationValue(NationParameter::CommandBrigade, nation, 5);
    }
    game->aiPosture[static_cast<std::size_t>(NationOf("1"))] = kAttack;
    game->aiPosture[static_cast<std::size_t>(NationOf("2"))] = kDefend;
  }

  ~ControlReplanTest() override {
    _loglevel = savedLevel;
    ClearLogFilePaths();
    std::filesystem::remove(logPath);
  }

  Item* ItemAt(const std::string& path) const {
    Item* item = game->orderOfBattle.FindByPath(path.c_str());
    EXPECT_NE(item, nullptr) << path;
    return item;
  }
  int NationOf(const std::string& path) const { return ItemAt(path)->nation; }

  MapUnit& Put(int column, int row, const std::string& path) {
    return game->UnitsAt(column, row).Append(MapUnit(ItemAt(path)))->value;
  }
  // A brigade's colonel and foot on the hex.
  void PutBrigade(int column, int row, const std::string& path) {
    Put(column, row, path + ".1");
    Put(column, row, path + ".2");
  }

  // Both armies on the map: side 0 in two rows low on the map, its leaders
  // with their troops; the enemy brigade far up, with an objective of each
  // side.
  void DeployBattle() {
    Put(8, 20, "1.1");
    Put(8, 20, "1.2.1");
    Put(8, 20, "1.2.2.1");
    for (int i = 0; i < kFirstDivisionBrigades; ++i) {
      PutBrigade(4 + i, 20, "1.2.2." + std::to_string(i + 2));
    }
    Put(8, 23, "1.2.3.1");
    for (int i = 0; i < kSecondDivisionBrigades; ++i) {
      PutBrigade(7 + i, 23, "1.2.3." + std::to_string(i + 2));
    }
    PutBrigade(12, 22, "1.3");
    PutBrigade(13, 22, "1.4");
    Put(15, 4, "2.1");
    PutBrigade(15, 4, "2.2");
    PlaceObjective(15, 6, "2");
    PlaceObjective(8, 26, "1");
  }

  void PlaceObjective(int column, int row, const std::string& ownerPath) {
    Objective& objective = game->objectives.At(column, row);
    objective.owner = NationOf(ownerPath);
    objective.type = 0;
  }

  // Every organisation of side 0, depth first.
  std::vector<const Item*> SideZeroOrganisations() const {
    List<Item*> found;
    for (auto* node = game->orderOfBattle.items.first; node; node = node->next) {
      if (NationSide(node->value->nation) == 0) {
        found.Append(node->value);
        node->value->CollectOrganisations(found);
      }
    }
    std::vector<const Item*> organisations;
    for (auto* node = found.first; node; node = node->next) {
      if (node->value->Kind() <= kBrigade) organisations.push_back(node->value);
    }
    return organisations;
  }

  const AIOrder* OrderOf(const std::string& path) {
    return game->orderLists.FindOrder(ItemAt(path));
  }

  // The order log goes to a file of the test's own from here on.
  void CaptureLog() {
    logPath = (std::filesystem::temp_directory_path() /
               ("control_replan_" + std::to_string(getpid()) + "_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log"))
                  .string();
    std::filesystem::remove(logPath);
    SetLogFilePath(LogDestination::AiLog, logPath);
    _loglevel = 9;
  }

  // The order lines written so far, without the log's own prefix.
  std::vector<std::string> LogLines() const {
    std::ifstream in(logPath);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
      const std::size_t at = line.find("AI::LogOrders: ");
      if (at != std::string::npos) lines.push_back(line.substr(at + 15));
    }
    return lines;
  }

  // Plans to the end, answering every stop with the proposed order.
  int PlanAll() {
    int stops = 0;
    AIOrder order;
    List<AIOrder> subOrders;
    while (game->PlanQueuedOrders(order, subOrders)) {
      ++stops;
      game->PlaceOrders(order, subOrders);
    }
    return stops;
  }

  std::string logPath;
  const int savedLevel = _loglevel;
};

TEST_F(ControlReplanTest, ReplanningWorksTheQueueDownToEveryOrganisation) {
  DeployBattle();
  game->SetAutomatic(0, false);
  ASSERT_EQ(game->planningQueue.Count(), 1);
  EXPECT_EQ(PlanAll(), 0);
  EXPECT_TRUE(game->planningQueue.IsEmpty());
  for (const Item* organisation : SideZeroOrganisations()) {
    SCOPED_TRACE(organisation->name.c_str());
    const AIOrder* order = game->orderLists.FindOrder(organisation);
    ASSERT_NE(order, nullptr);
    // The army attacks, so does every organisation under it, somewhere on the map.
    EXPECT_EQ(order->type, kAttack);
    EXPECT_TRUE(game->IsOnMap(order->destination.column, order->destination.row));
  }
  EXPECT_EQ(game->orderLists.Orders(1).Count(), 0) << "the other side gets nothing";
  EXPECT_GT(game->replanSearches, 0);
  EXPECT_EQ(game->orderLists.current, game->orderLists.Orders(0).first);
}

TEST_F(ControlReplanTest, WithAnEmptyQueueOnlyTheClosingStepsRun) {
  DeployBattle();
  AIOrder order;
  List<AIOrder> subOrders;
  subOrders.Append(AIOrder());
  EXPECT_FALSE(game->PlanQueuedOrders(order, subOrders));
  EXPECT_TRUE(subOrders.IsEmpty());
  EXPECT_TRUE(game->orderLists.Orders(0).IsEmpty());
}

TEST_F(ControlReplanTest, AManualLeadersOrderStopsThePlanningUntilItIsPlaced) {
  DeployBattle();
  List<Item*> leaders;
  leaders.Append(ItemAt("1.2.3.1"));
  game->SetCommandControl(0, leaders);
  AIOrder order;
  List<AIOrder> subOrders;
  ASSERT_TRUE(game->PlanQueuedOrders(order, subOrders));
  EXPECT_EQ(order.organisation, ItemAt("1.2.3"));
  // Its brigades come as they stand: no order yet.
  ASSERT_EQ(subOrders.Count(), kSecondDivisionBrigades);
  for (const auto* node = subOrders.first; node; node = node->next) {
    EXPECT_EQ(node->value.type, kNoOrder);
    EXPECT_EQ(game->orderLists.FindOrder(node->value.organisation), nullptr);
  }
  // The order stays last in the queue until it is placed.
  EXPECT_EQ(game->planningQueue.first->prev->value.organisation, ItemAt("1.2.3"));
  const int queued = game->planningQueue.Count();
  AIOrder sameAgain;
  List<AIOrder> sameSubOrders;
  EXPECT_TRUE(game->PlanQueuedOrders(sameAgain, sameSubOrders));
  EXPECT_EQ(game->planningQueue.Count(), queued);

  // The player's choice: hold the objective at home, the brigades alike.
  order.SetOrder(kDefend, 8, 26, 1, 0);
  for (auto* node = subOrders.first; node; node = node->next) {
    node->value.SetOrder(kDefend, 8, 25, 1, 0);
  }
  game->PlaceOrders(order, subOrders);
  EXPECT_EQ(PlanAll(), 0);
  EXPECT_EQ(OrderOf("1.2.3")->type, kDefend);
  EXPECT_EQ(OrderOf("1.2.3.2")->destination, HexCoor(8, 25));
  EXPECT_EQ(OrderOf("1.2.2.5")->type, kAttack);
  EXPECT_TRUE(game->planningQueue.IsEmpty());
}

// The frontage of a division's order (width 7: one and a half times the
// brigade radius of 5) around the destination (10, 10), over the same
// taken positions, its centre placed to give each direction sector.
TEST_F(ControlReplanTest, TheFrontageEndsFollowTheDirectionSector) {
  struct Case {
    int sector;
    HexCoor centre;
    HexCoor attackLeft, attackRight, otherLeft, otherRight;
  };
  const std::vector<HexCoor> taken = {{12, 10}, {8, 11}, {10, 13}, {11, 7}, {13, 12}, {7, 8}};
  const Case cases[] = {
      {0, {10, 15}, {0, 8}, {16, 8}, {4, 12}, {20, 12}},
      {1, {9, 15}, {4, 4}, {18, 7}, {0, 8}, {14, 11}},
      {2, {10, 5}, {16, 16}, {1, 11}, {20, 12}, {5, 7}},
      {3, {9, 5}, {20, 12}, {4, 12}, {16, 8}, {0, 8}},
      {4, {15, 10}, {7, 10}, {13, 5}, {11, 14}, {17, 9}},
      {5, {5, 10}, {8, 4}, {15, 10}, {4, 8}, {11, 14}},
      {6, {15, 9}, {11, 14}, {6, 10}, {15, 10}, {10, 6}},
      {7, {5, 9}, {14, 10}, {7, 15}, {10, 6}, {3, 11}},
  };
  AIOrder order(ItemAt("1.2.2"), kAttack, HexCoor(10, 10), HexBox(), MapUnit(), HexCoor(), 0, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sector);
    HexCoor left, right;
    order.type = kAttack;
    game->FrontageEnds(order, c.centre, taken, left, right);
    EXPECT_EQ(left, c.attackLeft);
    EXPECT_EQ(right, c.attackRight);
    order.type = kDefend;
    game->FrontageEnds(order, c.centre, taken, left, right);
    EXPECT_EQ(left, c.otherLeft);
    EXPECT_EQ(right, c.otherRight);
  }

  // Both ends at the destination: nothing taken yet; an objective of the
  // side held where it stands; an end that is blocked (marsh) or off to
  // the side's ground the map clamps.
  HexCoor left, right;
  game->FrontageEnds(order, HexCoor(10, 15), {}, left, right);
  EXPECT_EQ(left, HexCoor(10, 10));
  EXPECT_EQ(right, HexCoor(10, 10));
  Objective& held = game->objectives.At(10, 10);
  held.owner = NationOf("1");
  held.type = 0;
  held.sideValues[0] = -1;
  game->FrontageEnds(order, HexCoor(10, 15), taken, left, right);
  EXPECT_EQ(left, HexCoor(10, 10));
  EXPECT_EQ(right, HexCoor(10, 10));
  held.Clear();
  game->Hex(20, 12).terrain = TerrainMarsh;
  game->FrontageEnds(order, HexCoor(10, 15), taken, left, right);
  EXPECT_EQ(left, HexCoor(4, 12));
  EXPECT_EQ(right, HexCoor(10, 10));
}

TEST_F(ControlReplanTest, OutsideSiegesEveryFourthPlacedSubOrderFollowsItsParent) {
  DeployBattle();
  game->SetAutomatic(0, false);
  CaptureLog();
  PlanAll();
  const AIOrder* division = OrderOf("1.2.2");
  ASSERT_NE(division, nullptr);
  ASSERT_EQ(division->type, kAttack);
  // The brigades in the order they were placed, as the log shows them.
  std::vector<std::string> placed;
  for (const std::string& line : LogLines()) {
    if (line.find("Step [Place] Org [Brigade] [First ") != std::string::npos) placed.push_back(line);
  }
  ASSERT_EQ(placed.size(), static_cast<std::size_t>(kFirstDivisionBrigades));
  std::ostringstream parentDestination;
  parentDestination << "Dest [" << division->destination.column << "," << division->destination.row
                    << "]";
  for (std::size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(placed[i]);
    const bool atParent = placed[i].find(parentDestination.str()) != std::string::npos;
    // The first goes to the destination itself: nothing was taken yet.
    EXPECT_EQ(atParent, i == 0 || i % 4 == 3);
  }
}

// With bit 1 of the state word set, a division at 70 percent of its
// strength under a corps newly ordered "A-" keeps its present order.
TEST_F(ControlReplanTest, AWeakenedDivisionSkipsItsNewAttackOnlyUnderAllocation) {
  DeployBattle();
  // Two of its eight brigades' foot routed, two more disordered (four
  // fifths): 70 percent in all.
  for (int column : {4, 5}) game->UnitsAt(column, 20).Get(2)->value.flags |= UnitFlags::Routed;
  for (int column : {6, 7}) game->UnitsAt(column, 20).Get(2)->value.flags |= UnitFlags::Disordered;
  for (const uint32_t state : {0x2u, 0x0u}) {
    SCOPED_TRACE(state);
    game->aiFlags = state;
    game->SetAutomatic(0, false);
    CaptureLog();
    const AIOrder held(ItemAt("1.2.2"), kDefend, HexCoor(8, 26), HexBox(), MapUnit(), HexCoor(), 0, 4);
    game->orderLists.ReplaceOrder(held);
    game->RebuildSummaries(0);
    const OrgSummary* summary = game->orderLists.FindSummary(ItemAt("1.2.2"));
    ASSERT_NE(summary, nullptr);
    ASSERT_EQ(int64_t{summary->TotalEffectiveStrength()} * 100 / summary->TotalStrength(), 70);
    game->planningQueue.Clear();
    game->planningQueue.Append(
        AIOrder(ItemAt("1.2"), kAttack, HexCoor(15, 6), HexBox(), MapUnit(), HexCoor(), 0, 3));
    PlanAll();
    bool skipped = false;
    for (const std::string& line : LogLines()) {
      skipped |= line.find("Step [SKIP5] Org [Division] [First Division]") != std::string::npos;
    }
    EXPECT_EQ(skipped, state != 0);
    EXPECT_EQ(OrderOf("1.2.2")->type, state != 0 ? kDefend : kAttack);
  }
}

TEST_F(ControlReplanTest, TheClosingStepsGiveArrivalFallBackAndReserveOrders) {
  DeployBattle();
  game->SetAutomatic(0, false);
  PlanAll();

  // Arrival: the Second Division's third brigade waits off the map, its
  // order gone: it defends the least held objective of its side, nearer
  // than the enemy's.
  game->UnitsAt(9, 23).Clear();
  game->orderLists.ReplaceOrder(AIOrder(ItemAt("1.2.3.4"), kNoOrder, HexCoor(), HexBox(),
                                        MapUnit(), HexCoor(), 0, 2));
  Forces::ArrivedGroup group;
  group.hex = HexCoor(9, 28);
  group.units.Append(MapUnit(ItemAt("1.2.3.4.1")));
  group.units.Append(MapUnit(ItemAt("1.2.3.4.2")));
  game->GetReinforcementList(0).Append(group);

  // Fall-back: the First Division's first brigade beside the enemy with its
  // foot routed.
  game->UnitsAt(4, 20).Clear();
  PutBrigade(15, 7, "1.2.2.2");
  game->UnitsAt(15, 7).Get(2)->value.flags |= UnitFlags::Routed;

  // Reserve: the Second Division's second brigade on the march without an
  // order, while the enemy outnumbers the side at an objective of its own
  // far off.
  game->orderLists.ReplaceOrder(AIOrder(ItemAt("1.2.3.3"), kNoOrder, HexCoor(), HexBox(),
                                        MapUnit(), HexCoor(), 0, 2));
  game->UnitsAt(8, 23).Get(2)->value.flags |= UnitFlags::TravelFormation;
  PlaceObjective(25, 25, "1");
  for (int i = 0; i < 3; ++i) PutBrigade(24 + i, 24, "2.2");

  game->RebuildAIMaps();
  game->RebuildSummaries(0);
  game->BuildCandidates(0);
  CaptureLog();
  AIOrder order;
  List<AIOrder> subOrders;
  ASSERT_FALSE(game->PlanQueuedOrders(order, subOrders));

  const AIOrder* arrival = OrderOf("1.2.3.4");
  EXPECT_EQ(arrival->type, kDefend);
  EXPECT_EQ(arrival->destination, HexCoor(25, 25));
  EXPECT_EQ(arrival->mode, 16);

  const AIOrder* fallBack = OrderOf("1.2.2.2");
  EXPECT_EQ(fallBack->mode, 17);
  EXPECT_GT(game->GetEnemyThreat(fallBack->destination.column, fallBack->destination.row),
            game->GetAIStepLimit());

  const AIOrder* reserve = OrderOf("1.2.3.3");
  EXPECT_EQ(reserve->type, kAttack);
  EXPECT_EQ(reserve->destination, HexCoor(25, 25));
  EXPECT_EQ(reserve->mode, 19);

  std::string steps;
  for (const std::string& line : LogLines()) {
    const std::size_t at = line.find("Step [");
    steps += line.substr(at + 6, line.find(']', at) - at - 6) + " ";
  }
  EXPECT_NE(steps.find("ADH-D"), std::string::npos) << steps;
  EXPECT_NE(steps.find("FBack"), std::string::npos) << steps;
  EXPECT_NE(steps.find("Resrv"), std::string::npos) << steps;

  // Near the end of the battle the reserve goes in all out.
  game->turn = 15;
  game->orderLists.FindOrder(ItemAt("1.2.3.3"))->SetOrder(kNoOrder, -1, -1, 0, 0);
  ASSERT_FALSE(game->PlanQueuedOrders(order, subOrders));
  EXPECT_EQ(OrderOf("1.2.3.3")->type, kAttackExtreme);
}

// Script entries due by now: an organisation's own while its order is
// worked ("SCR 1"), a single unit's once the queue is empty ("SCR 2");
// each leaves the script, and one not yet due stays.
TEST_F(ControlReplanTest, DueScriptEntriesOrderOrganisationsAndSingleUnits) {
  DeployBattle();
  game->year = 1634;
  const Date now(1634, 1, 1, 12, 0);
  const Date later(1634, 1, 1, 14, 0);
  game->month = now.month;
  game->day = now.day;
  const auto entry = [&](const char* path, Date date, int column, int row, int32_t type) {
    ScriptOrder order;
    order.organisation = ItemAt(path);
    order.date = date;
    order.hex = HexCoor(column, row);
    order.orderType = type;
    order.number = game->aiScripts[0].orders.Count() + 1;
    game->aiScripts[0].orders.Append(order);
  };
  game->selectedAIScript = 0;
  entry("1.2.3", now, 9, 26, kDefendExtreme);
  entry("1.2.2.2.2", now, 5, 25, kDefend);
  entry("1.2.2", later, 1, 1, kDefend);
  game->SetAutomatic(0, false);
  CaptureLog();
  PlanAll();

  const AIOrder* division = OrderOf("1.2.3");
  EXPECT_EQ(division->type, kDefendExtreme);
  EXPECT_EQ(division->destination, HexCoor(9, 26));
  EXPECT_EQ(division->mode, 18);
  EXPECT_EQ(division->value, 1);
  // Its brigades hold the frontage around the scripted hex, placed by turns
  // toward the destination (modes 10 to 12: the first at the destination
  // itself, nothing taken yet) and away from the enemy (13 to 15).
  std::vector<int32_t> modes;
  for (const AIOrder* brigade : {OrderOf("1.2.3.2"), OrderOf("1.2.3.3"), OrderOf("1.2.3.4")}) {
    EXPECT_EQ(brigade->type, kDefendExtreme);
    modes.push_back(brigade->mode);
  }
  std::sort(modes.begin(), modes.end());
  EXPECT_GE(modes[0], 10);
  EXPECT_LE(modes[1], 12);
  EXPECT_GE(modes[2], 13);
  EXPECT_LE(modes[2], 15);

  const AIOrder* single = OrderOf("1.2.2.2.2");
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->destination, HexCoor(5, 25));
  EXPECT_EQ(single->mode, 18);
  EXPECT_EQ(single->value, 2);
  // Orders with a value go first, the smallest first: the division's (1)
  // and its brigades', then the unit's (2).
  const AIOrder& first = game->orderLists.Orders(0).first->value;
  EXPECT_EQ(first.value, 1);

  ASSERT_EQ(game->aiScripts[0].orders.Count(), 1);
  EXPECT_EQ(game->aiScripts[0].orders.first->value.organisation, ItemAt("1.2.2"));
  EXPECT_NE(OrderOf("1.2.2")->destination, HexCoor(1, 1));
  std::string steps;
  for (const std::string& line : LogLines()) {
    if (line.find("Step [SCR") != std::string::npos) steps += line.substr(line.find("Step ["), 12) + ";";
  }
  EXPECT_EQ(steps, "Step [SCR 1];Step [SCR 2];");
}

TEST_F(ControlReplanTest, TooWeakDependsOnTheOrderAndTheKindOfTroops) {
  struct Case {
    int effective;
    int32_t type;
    bool mounted;
    bool tooWeak;
  };
  // Default tuning: foot below 40 percent, horse below 50; an all-out
  // attack counts 30 more; an extreme defence holds until nothing is left.
  for (const Case& c : {Case{39, kAttack, false, true}, Case{40, kAttack, false, false},
                        Case{45, kDefend, true, true}, Case{15, kAttackExtreme, false, false},
                        Case{5, kAttackExtreme, false, true}, Case{1, kDefendExtreme, false, false},
                        Case{0, kDefendExtreme, false, true}}) {
    SCOPED_TRACE(c.effective * 10 + c.type);
    OrgSummary summary;
    summary.ownStrength = 100;
    summary.ownEffective = c.effective;
    summary.allMounted = c.mounted ? 1 : 0;
    summary.allArtillery = 0;
    summary.allShips = 0;
    EXPECT_EQ(game->IsTooWeakFor(summary, c.type), c.tooWeak);
  }
  OrgSummary empty;
  EXPECT_FALSE(game->IsTooWeakFor(empty, kAttack));
}

// Armies and wings planned by allocation: each direct subordinate attacks
// a target of its own. A target the side already holds frees the
// sub-order that took it for the next one, so only the bound ends the loop.
TEST_F(ControlReplanTest, TheAttackAllocationEndsWhenTheSideHoldsItsTargets) {
  DeployBattle();
  game->aiFlags = 0x2;
  Put(15, 6, "1.2.3.2.2");
  SetRandomSeed(5, false);
  game->SetAutomatic(0, false);
  ASSERT_EQ(game->orderLists.FindOrder(ItemAt("1"))->destination, HexCoor(15, 6));
  PlanAll();
  int allocated = 0;
  for (const char* path : {"1.2", "1.3", "1.4"}) {
    const AIOrder* order = OrderOf(path);
    ASSERT_NE(order, nullptr) << path;
    if (order->mode == 5) ++allocated;
  }
  EXPECT_EQ(allocated, 1);

  // Two targets the side does not hold: each goes to its nearest sub-order.
  game->UnitsAt(15, 6).Clear();
  PlaceObjective(3, 8, "2");
  Put(3, 5, "2.2.1");
  game->SetAutomatic(0, false);
  PlanAll();
  allocated = 0;
  for (const char* path : {"1.2", "1.3", "1.4"}) allocated += OrderOf(path)->mode == 5 ? 1 : 0;
  EXPECT_GE(allocated, 1);
  EXPECT_LE(allocated, 3);
}

// One pinned planning pass, its order log against the golden text.
TEST_F(ControlReplanTest, ThePlanningPassWritesTheGoldenOrderLog) {
  DeployBattle();
  SetRandomSeed(1634, false);
  game->SetAutomatic(0, false);
  CaptureLog();
  PlanAll();
  std::string written;
  for (const std::string& line : LogLines()) written += line + "\n";
  const std::string golden = std::string(VMK_TEST_DATA_DIR) + "/replan_order_log.txt";
  if (const char* dump = std::getenv("VMK_WRITE_GOLDEN")) {
    if (std::string(dump) == "1") std::ofstream(golden) << written;
  }
  std::ifstream in(golden);
  std::ostringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(written, expected.str());
}

}  // namespace

namespace {

const HexCoor kKeep(6, 5);
const HexCoor kNorthGate(6, 4);

// The bundled siege of Corvenne with each side's brigade put under an army
// of its own, so that an army's order is split into a brigade's: the
// besiegers' brigade storms, the garrison's holds.
class ControlSiegeReplanTest : public ::testing::Test {
 protected:
  ControlSiegeReplanTest() : savedSideNames{SideName(0), SideName(1)} {
    EXPECT_TRUE(InstallTitle(TitleIndexOf("scv")));
    CharString error;
    game = LoadBattle<Control>(std::string(VMK_HOME_DIR) + "/Scenarios/CorvenneWalls.scn", true,
                               nullptr, error);
    EXPECT_NE(game, nullptr) << error.c_str();
    if (!game) return;
    for (auto* node = game->orderOfBattle.items.first; node; node = node->next) {
      Item* brigade = node->value;
      if (brigade->Kind() != kBrigade) continue;
      auto* army = new CompoundItem(brigade->nation, nullptr, kArmy);
      army->name = "Army";
      army->children.Append(brigade);
      brigade->parent = army;
      node->value = army;
    }
    game->aiPosture[static_cast<std::size_t>(game->orderOfBattle.FindByPath("1")->nation)] = kAttack;
    game->aiPosture[static_cast<std::size_t>(game->orderOfBattle.FindByPath("2")->nation)] = kDefend;
  }
  ~ControlSiegeReplanTest() override {
    InstallTitle(TitleIndexOf(kGameProgramCode));
    SideName(0) = savedSideNames[0];
    SideName(1) = savedSideNames[1];
  }

  // The side's candidates planned, then its army's order as given worked
  // down; answers its brigade's order.
  const AIOrder* PlanFor(int mover, int32_t type, HexCoor destination) {
    game->side = mover;
    game->RebuildAIMaps();
    game->PrimeOrders();
    const AIOrder army(game->orderOfBattle.FindByPath(mover == 0 ? "1" : "2"), type, destination,
                       HexBox(), MapUnit(), HexCoor(), 0, AIOrder::IsAttackType(type) ? 3 : 4);
    game->orderLists.ReplaceOrder(army);
    game->planningQueue.Clear();
    game->planningQueue.Append(army);
    AIOrder order;
    List<AIOrder> subOrders;
    EXPECT_FALSE(game->PlanQueuedOrders(order, subOrders));
    return game->orderLists.FindOrder(game->orderOfBattle.FindByPath(mover == 0 ? "1.1" : "2.1"));
  }

  std::unique_ptr<Control> game;
  CharString savedSideNames[2];
};

TEST_F(ControlSiegeReplanTest, TheBesiegersStormTheGateAndTheGarrisonHoldsIt) {
  ASSERT_TRUE(game);
  // The gate is worth taking, and it is battered.
  Objective& objective = game->objectives.At(kNorthGate.column, kNorthGate.row);
  objective.owner = game->orderOfBattle.FindByPath("2")->nation;
  objective.type = kSideValuesObjective;
  objective.sideValues[0] = 20;
  objective.sideValues[1] = 20;

  const AIOrder* storm = PlanFor(0, kAttack, kNorthGate);
  ASSERT_NE(storm, nullptr);
  EXPECT_EQ(storm->type, kAttack);
  EXPECT_EQ(storm->mode, 20) << "at the gate's outside approach";
  EXPECT_EQ(HexDistance(storm->destination.column, storm->destination.row, kNorthGate.column,
                        kNorthGate.row),
            1);
  bool lost = false;
  EXPECT_EQ(game->FortIndexOfHex(storm->destination.column, storm->destination.row, lost), 0);
  EXPECT_EQ(storm->flags & AIOrderFlags::Weakened, 0u);

  // A garrison brigade off its walls (one mostly on them stays there) makes
  // for the battered gate.
  game->fortGates.At(kNorthGate.column, kNorthGate.row).strength = 50;
  for (int column = 0; column < game->columns; ++column) {
    for (int row = 0; row < game->rows; ++row) {
      for (auto* node = game->UnitsAt(column, row).first; node; node = node->next) {
        node->value.flags2 &= ~uint32_t{UnitFlags2::OnWall};
      }
    }
  }
  const AIOrder* hold = PlanFor(1, kDefend, kKeep);
  ASSERT_NE(hold, nullptr);
  EXPECT_EQ(hold->type, kDefendExtreme);
  EXPECT_EQ(hold->mode, 22) << "at the gate's inside approach";
  EXPECT_EQ(HexDistance(hold->destination.column, hold->destination.row, kNorthGate.column,
                        kNorthGate.row),
            1);
  EXPECT_NE(game->FortIndexOfHex(hold->destination.column, hold->destination.row, lost), 0);
}

}  // namespace
