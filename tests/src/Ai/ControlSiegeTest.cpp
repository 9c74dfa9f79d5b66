// The planner in the bundled siege of Corvenne: the garrison's threatened
// structures as candidates, what besiegers and garrison make for, and the
// organisations held back that are freed for new orders.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <utility>
#include <sstream>
#include <string>

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "Base/ItemKind.h"
#include "Base/Nations.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Logging.h"

namespace {

const HexCoor kKeep(6, 5);
const HexCoor kNorthGate(6, 4);
const HexCoor kSouthGate(6, 6);
const HexCoor kWestWall(5, 6);
const HexCoor kEastWall(7, 6);
const HexCoor kEastTower(7, 5);
const HexCoor kSiegeTowerHex(8, 4);
const HexCoor kBesiegersLeader(9, 7);

constexpr int kBesiegers = 0;
constexpr int kGarrison = 1;

class ControlSiegeTest : public ::testing::Test {
 protected:
  ControlSiegeTest() : savedSideNames{SideName(0), SideName(1)} {
    EXPECT_TRUE(InstallTitle(TitleIndexOf("scv")));
    CharString error;
    game = LoadBattle<Control>(std::string(VMK_HOME_DIR) + "/Scenarios/CorvenneWalls.scn", true, nullptr, error);
    EXPECT_NE(game, nullptr) << error.c_str();
    if (!game) return;
    SetPosture("1", kAttack);
    SetPosture("2", kDefend);
  }
  ~ControlSiegeTest() override {
    InstallTitle(TitleIndexOf(kGameProgramCode));
    SideName(0) = savedSideNames[0];
    SideName(1) = savedSideNames[1];
  }

  Item* ItemAt(const char* path) const { return game->orderOfBattle.FindByPath(path); }

  void SetPosture(const char* path, int32_t posture) {
    game->aiPosture[static_cast<std::size_t>(ItemAt(path)->nation)] = posture;
  }

  void Move(const Item* item, HexCoor from, HexCoor to) {
    auto& stack = game->UnitsAt(from.column, from.row);
    for (auto* node = stack.first; node; node = node->next) {
      if (node->value.item != item) continue;
      game->UnitsAt(to.column, to.row).Append(node->value);
      stack.Remove(node);
      return;
    }
    ADD_FAILURE() << item->name.c_str() << " not at " << from.column << "," << from.row;
  }
  void Move(const char* path, HexCoor from, HexCoor to) { Move(ItemAt(path), from, to); }

  // A scenario objective held by the garrison.
  void GarrisonObjective(HexCoor hex, int32_t value) {
    Objective& objective = game->objectives.At(hex.column, hex.row);
    objective.owner = ItemAt("2")->nation;
    objective.type = kSideValuesObjective;
    objective.sideValues[0] = value;
    objective.sideValues[1] = value;
  }

  void Plan(int mover) {
    game->side = mover;
    game->PrimeOrders();
  }

  const ObjectiveCandidate* CandidateAt(HexCoor hex) const {
    for (const auto* node = game->candidates.first; node; node = node->next) {
      if (node->value.hex == hex) return &node->value;
    }
    return nullptr;
  }

  bool PlannerObjectivesOnTheMap() const {
    for (int column = 0; column < game->columns; ++column) {
      for (int row = 0; row < game->rows; ++row) {
        const Objective* objective = game->objectives.Find(column, row);
        if (objective && objective->type >= kFirstAIObjective) return true;
      }
    }
    return false;
  }

  // Each side's brigade under an army of its own, so that the re-planning
  // splits an army's order into the brigade's.
  void PutBrigadesUnderArmies() {
    for (auto* node = game->orderOfBattle.items.first; node; node = node->next) {
      Item* brigade = node->value;
      if (brigade->Kind() != kBrigade) continue;
      auto* army = new CompoundItem(brigade->nation, nullptr, kArmy);
      army->children.Append(brigade);
      brigade->parent = army;
      node->value = army;
    }
  }

  // The side's army ordered and worked down; answers its brigade's order.
  const AIOrder* PlanDown(int mover, int32_t type, HexCoor destination) {
    game->side = mover;
    game->RebuildAIMaps();
    game->PrimeOrders();
    const AIOrder army(ItemAt(mover == kBesiegers ? "1" : "2"), type, destination, HexBox(), MapUnit(),
                       HexCoor(), 0, AIOrder::IsAttackType(type) ? 3 : 4);
    game->orderLists.ReplaceOrder(army);
    game->planningQueue.Clear();
    game->planningQueue.Append(army);
    AIOrder stop;
    List<AIOrder> subOrders;
    EXPECT_FALSE(game->PlanQueuedOrders(stop, subOrders));
    return game->orderLists.FindOrder(ItemAt(mover == kBesiegers ? "1.1" : "2.1"));
  }

  void OffTheWalls() {
    for (int column = 0; column < game->columns; ++column) {
      for (int row = 0; row < game->rows; ++row) {
        for (auto* node = game->UnitsAt(column, row).first; node; node = node->next) {
          node->value.flags2 &= ~uint32_t{UnitFlags2::OnWall};
        }
      }
    }
  }

  std::unique_ptr<Control> game;
  CharString savedSideNames[2];
};

// The fort is the walled town as the battle loads: its six structures and the
// keep they close in, owned by the garrison and not lost, with the besiegers'
// ground outside it. Who stands on a gate does not change what it closes in.
TEST_F(ControlSiegeTest, TheFortIsTheWalledTownHeldByItsGarrison) {
  ASSERT_NE(game, nullptr);
  using Hexes = std::set<std::pair<int, int>>;
  const Hexes town = {{6, 5}, {6, 4}, {6, 6}, {5, 6}, {7, 6}, {5, 5}, {7, 5}};
  const auto fortHexes = [&] {
    Hexes hexes;
    for (auto* node = game->forts[0].hexes.first; node; node = node->next) {
      hexes.insert({node->value.column, node->value.row});
    }
    return hexes;
  };
  EXPECT_EQ(fortHexes(), town);
  EXPECT_EQ(game->forts[1].radius, 0);
  EXPECT_EQ(game->forts[0].ownerSide, kGarrison);
  for (HexCoor hex : {kKeep, kNorthGate, kWestWall}) {
    bool lost = true;
    EXPECT_EQ(game->FortIndexOfHex(hex.column, hex.row, lost), 1);
    EXPECT_FALSE(lost);
  }
  for (HexCoor outside : {HexCoor(6, 3), HexCoor(5, 4), HexCoor(7, 4), kSiegeTowerHex, kBesiegersLeader}) {
    bool lost = false;
    EXPECT_EQ(game->FortIndexOfHex(outside.column, outside.row, lost), 0);
  }

  // The garrison off the north gate, or the besiegers on it: the same fort.
  auto& gate = game->UnitsAt(kNorthGate.column, kNorthGate.row);
  const Forces::Stack garrison = gate;
  gate.Clear();
  game->BuildFortList();
  EXPECT_EQ(fortHexes(), town);
  MapUnit besieger = game->UnitsAt(kBesiegersLeader.column, kBesiegersLeader.row).first->value;
  besieger.flags2 |= UnitFlags2::OnWall;
  gate.Append(besieger);
  game->BuildFortList();
  EXPECT_EQ(fortHexes(), town);
  gate = garrison;
}

// Battered, taken, laddered and tower-threatened structures of the
// garrison's fort come first, the more pressing first.
TEST_F(ControlSiegeTest, TheGarrisonsThreatenedStructuresComeFirst) {
  ASSERT_TRUE(game);
  game->fortWalls.At(kEastWall.column, kEastWall.row).strength = 60;
  Move("1.3", HexCoor(4, 5), kNorthGate);
  // A ladder leaning nowhere beside the siege tower, which faces the tower.
  game->SetLadderSides(kSiegeTowerHex.column, kSiegeTowerHex.row, DirectionSet(DirectionSet::Down));
  const MapUnit& siegeTower = game->UnitsAt(kSiegeTowerHex.column, kSiegeTowerHex.row).first->value;
  ASSERT_TRUE(Forces::IsWeaponLetterPUnit(siegeTower));
  ASSERT_EQ(siegeTower.facing.value, DirectionSet::DownLeft);

  Plan(kGarrison);
  const struct {
    HexCoor hex;
    int32_t type;
    int32_t value;
  } expected[] = {
      {kNorthGate, 6, 4},  // held by the besiegers
      {kEastWall, 6, 3},   // battered
      {kEastTower, 7, 2},  // a siege tower before it
      {kWestWall, 7, 1},   // a ladder against it
  };
  const auto* node = game->candidates.first;
  for (const auto& want : expected) {
    ASSERT_NE(node, nullptr);
    SCOPED_TRACE(std::to_string(want.hex.column) + "," + std::to_string(want.hex.row));
    EXPECT_EQ(node->value.hex, want.hex);
    EXPECT_EQ(node->value.objective.type, want.type);
    EXPECT_EQ(node->value.objective.sideValues[0], want.value);
    EXPECT_EQ(node->value.Side(), kGarrison);
    EXPECT_TRUE(node->value.reachable);
    node = node->next;
  }
  EXPECT_FALSE(PlannerObjectivesOnTheMap());

  // The besiegers mark nothing of a fort that is not theirs.
  Plan(kBesiegers);
  for (const auto* c = game->candidates.first; c; c = c->next) EXPECT_LT(c->value.objective.type, 6);
}

// Inside its own fort the garrison holds a battered gate before anything
// else; what the re-planning has claimed is passed over.
TEST_F(ControlSiegeTest, TheGarrisonHoldsItsBatteredGate) {
  ASSERT_TRUE(game);
  game->fortGates.At(kNorthGate.column, kNorthGate.row).strength = 50;
  Plan(kGarrison);
  ObjectiveCandidate* gate = game->ChooseSiegeCandidate(kKeep);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->hex, kNorthGate);

  ObjectiveCandidate* near = game->SiegeCandidateNear(kKeep);
  ASSERT_EQ(near, gate);
  near->taken = 1;
  ASSERT_NE(game->SiegeCandidateNear(kKeep), nullptr);
  EXPECT_EQ(game->SiegeCandidateNear(kKeep)->hex, kWestWall);

  // The garrison's own order keeps off the gates.
  const AIOrder* order = game->orderLists.FindOrder(ItemAt("2"));
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->type, kDefend);
  EXPECT_EQ(order->destination, kKeep);
  EXPECT_EQ(order->mode, 4);
}

// From outside, the besiegers storm a gate the garrison holds from its
// outside approach; under siege value 2 the nearest objective they can
// reach wins.
TEST_F(ControlSiegeTest, BesiegersStormAGateFromOutside) {
  ASSERT_TRUE(game);
  GarrisonObjective(kNorthGate, 20);
  Plan(kBesiegers);
  const AIOrder* order = game->orderLists.FindOrder(ItemAt("1"));
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->type, kAttack);
  EXPECT_EQ(order->mode, 3);
  EXPECT_EQ(order->flags, 0u);  // never weakened in a siege
  EXPECT_EQ(HexDistance(order->destination.column, order->destination.row, kNorthGate.column, kNorthGate.row), 1);
  bool lost = false;
  EXPECT_EQ(game->FortIndexOfHex(order->destination.column, order->destination.row, lost), 0);

  const struct {
    int siegeValue;
    HexCoor chosen;
  } cases[] = {{1, kNorthGate}, {2, kKeep}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.siegeValue);
    game->parameters->SetValue(IntParameter::SiegeScenarioActive, c.siegeValue);
    const ObjectiveCandidate* chosen = game->ChooseSiegeCandidate(kBesiegersLeader);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->hex, c.chosen);
  }
}

// A defence order to an intact gate is made again, unless the nation's
// posture keeps every order with a destination.
TEST_F(ControlSiegeTest, ADefenceOrderToAnIntactGateIsMadeAgain) {
  ASSERT_TRUE(game);
  const struct {
    int32_t posture;
    bool kept;
  } cases[] = {{kDefend, false}, {kNoOrder, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.posture);
    SetPosture("2", c.posture);
    game->orderLists.ClearAll();
    game->orderLists.AppendOrder(kGarrison, AIOrder(ItemAt("2"), kDefend, kSouthGate, HexBox(), MapUnit(),
                                                    kKeep, 0, 4));
    game->orderLists.FindOrder(ItemAt("2"))->value = 1;  // not held back as a reserve
    Plan(kGarrison);
    const AIOrder* order = game->orderLists.FindOrder(ItemAt("2"));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->destination == kSouthGate, c.kept);
  }
}

// Organisations with orders of no value are freed before the new orders:
// the garrison in its fort, the besiegers outside with an attack.
TEST_F(ControlSiegeTest, HeldBackOrganisationsAreFreedForNewOrders) {
  ASSERT_TRUE(game);
  const std::string log = (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-control_siege_ai.log")).string();
  std::remove(log.c_str());
  SetLogFilePath(LogDestination::AiLog, log);
  const int savedLevel = _loglevel;
  _loglevel = 9;
  const struct {
    int mover;
    const char* organisation;
    int32_t type;
    const char* logged;
  } cases[] = {{kGarrison, "2", kDefend, "RES 1"}, {kBesiegers, "1", kAttack, "RES 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    game->orderLists.ClearAll();
    game->orderLists.AppendOrder(c.mover, AIOrder(ItemAt(c.organisation), c.type, HexCoor(1, 1), HexBox(),
                                                  MapUnit(), HexCoor(), 0, 3));
    Plan(c.mover);
    const AIOrder* order = game->orderLists.FindOrder(ItemAt(c.organisation));
    ASSERT_NE(order, nullptr);
    EXPECT_NE(order->destination, HexCoor(1, 1));
  }
  _loglevel = savedLevel;
  ClearLogFilePaths();
  std::ifstream written(log);
  std::ostringstream text;
  text << written.rdbuf();
  for (const auto& c : cases) EXPECT_NE(text.str().find(c.logged), std::string::npos) << c.logged;
  std::remove(log.c_str());
}

// Sub-orders in a siege, beside storming from outside (20) and holding a
// threatened structure (22): a brigade already inside the enemy's fort makes
// for a gate from its inside approach (21), and a garrison with no
// threatened structure near holds a gate (23).
TEST_F(ControlSiegeTest, SubOrdersMakeForGatesFromInside) {
  ASSERT_TRUE(game);
  GarrisonObjective(kNorthGate, 20);
  const Item* colonel = ItemAt("1.1");
  PutBrigadesUnderArmies();
  // The besiegers' colonel has climbed the east tower.
  Move(colonel, kBesiegersLeader, kEastTower);
  const AIOrder* storm = PlanDown(kBesiegers, kAttack, kNorthGate);
  ASSERT_NE(storm, nullptr);
  EXPECT_EQ(storm->mode, 21);
  // Inside the walls, not beside the gate's door: the keep.
  EXPECT_EQ(storm->destination, kKeep);

  // No ladder against the walls any more: the garrison holds the gate.
  Move(colonel, kEastTower, kBesiegersLeader);
  game->SetLadderSides(4, 6, DirectionSet(DirectionSet::None));
  OffTheWalls();
  const AIOrder* hold = PlanDown(kGarrison, kDefend, kKeep);
  ASSERT_NE(hold, nullptr);
  EXPECT_EQ(hold->mode, 23);
  EXPECT_EQ(hold->type, kDefendExtreme);
  EXPECT_EQ(hold->destination, kKeep);
}

}  // namespace
