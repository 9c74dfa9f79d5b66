#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <vector>

#include "addons/Paths.h"
#include "src/Units/TestGameObject.h"

namespace {

// Records every call and counts its own destruction, so a test sees both that
// the game object calls a callback and that it deletes it.
struct CallbackLog {
  std::vector<HexCoor> hexes;
  std::vector<std::pair<HexCoor, HexCoor>> moves;
  int deleted = 0;
};

class LoggingHexChanged : public Forces::HexChangedCallback {
 public:
  explicit LoggingHexChanged(CallbackLog& log) : log(log) {}
  ~LoggingHexChanged() override { ++log.deleted; }
  void Call(HexCoor hex) override { log.hexes.push_back(hex); }

 private:
  CallbackLog& log;
};

class LoggingUnitMoved : public Move::UnitMovedCallback {
 public:
  explicit LoggingUnitMoved(CallbackLog& log) : log(log) {}
  ~LoggingUnitMoved() override { ++log.deleted; }
  void Call(HexCoor from, HexCoor to) override { log.moves.push_back({from, to}); }

 private:
  CallbackLog& log;
};

TEST(GameObjectChain, ControlIsCreatedAndDestroyedOnTheHeap) {
  CallbackLog log;
  std::unique_ptr<Control> control = Control::Create();
  ASSERT_NE(control, nullptr);
  control->SetUnitMovedCallback(std::make_unique<LoggingUnitMoved>(log));
  // Ownership may pass to a pointer of the lowest layer; deleting through it
  // must still run the destructors of the layers above it.
  std::unique_ptr<Forces> asForces(control.release());
  asForces.reset();
  EXPECT_EQ(log.deleted, 1);
}

// The answers the rule layers rely on while no higher layer overrides them.
TEST(GameObjectChain, LowerLayersAnswerNeutralDefaults) {
  std::unique_ptr<Control> control = Control::Create();
  // The computer opponent's layer answers these itself; the layers below
  // it answer neutrally, asked by name.
  Forces& forces = *control;
  EXPECT_FALSE(forces.IsComputerSide(0));
  EXPECT_FALSE(forces.IsComputerSide(1));
  EXPECT_EQ(forces.Forces::GetAIMode(0), 0);
  EXPECT_EQ(forces.Forces::GetApproachHex(2, 3), HexCoor(-1, -1));
  EXPECT_EQ(forces.Forces::GetAIEngageRange(0), 0);
  EXPECT_EQ(forces.Forces::GetAIThreatLimit(0), 0);
  EXPECT_EQ(forces.Forces::GetAICountLimit(0), 0);
  EXPECT_EQ(forces.Forces::GetAILinePercent(), 100);
  EXPECT_EQ(forces.Forces::GetAIColumnPercent(), 100);
  EXPECT_EQ(forces.Forces::GetEnemyThreat(0, 0), INT_MAX);
  EXPECT_FALSE(forces.Forces::HasFogOfWar(0));
  EXPECT_EQ(forces.NearestSpottedDistance(0, 0, 0, 5), 0);
  List<HexCoor> reachable;
  // The path layer answers the reachable hexes, the start first.
  forces.CollectReachableHexes(0, 0, 10, reachable);
  ASSERT_FALSE(reachable.IsEmpty());
  EXPECT_EQ(reachable.first->value, HexCoor(0, 0));

  Units& units = *control;
  EXPECT_EQ(units.Units::GetAIStepLimit(), 0);
  EXPECT_TRUE(units.IsInLineOfSight(0, 0, 0, 1));
  EXPECT_EQ(units.Units::GetCavalryThreat(0, 0), INT_MAX);
  EXPECT_EQ(units.Units::GetInfantryThreat(0, 0), INT_MAX);
  EXPECT_EQ(units.Units::GetArtilleryThreat(0, 0), INT_MAX);
  EXPECT_EQ(units.Units::GetNonSkirmisherThreat(0, 0), INT_MAX);
  EXPECT_EQ(units.Units::GetEnemyDistance(0, 0), INT_MAX);
  EXPECT_EQ(units.Units::GetCavalryDistance(0, 0), INT_MAX);
  EXPECT_EQ(units.Units::GetInfantryDistance(0, 0), INT_MAX);
  EXPECT_EQ(units.Units::GetArtilleryDistance(0, 0), INT_MAX);
  EXPECT_EQ(units.Units::GetNearestCombatDistance(0, 0), INT_MAX);
  EXPECT_FALSE(static_cast<Unknown&>(*control).Unknown::OpponentHasFogOfWar(0));

  Move& move = *control;
  EXPECT_EQ(move.CostFactor(), 1);
  List<HexCoor> path;
  int cost = 0;
  EXPECT_EQ(move.FindPath(HexCoor(0, 0), HexCoor(0, 1), path, cost, true, 0, 0, false, 0), -1);
  EXPECT_TRUE(path.IsEmpty());
  int positions[] = {1};
  EXPECT_EQ(move.ChooseRetreatHex(0, 0, positions, 1, false, false, false), HexCoor(-1, -1));
  EXPECT_FALSE(move.ExtraMoveCheck());
}

TEST(GameObjectChain, StatusTextNamesDateSideAndPhase) {
  // Other tests of this program install titles that rename the sides.
  const CharString installedName = SideName(1);
  SideName(1) = kDefaultSideBName;
  std::unique_ptr<Control> control = Control::Create();
  control->Assign(Date(1643, 6, 18, 13, 30));
  control->side = 1;
  control->phase = OffensiveFirePhase;
  control->turn = 3;
  control->lastTurn = 12;
  control->optionalRules = Forces::kRulePhaseNames;
  // The base part; the light and weather that follow are the top layer's.
  EXPECT_STREQ(control->Forces::GetStatusText().c_str(),
               " 1:30PM June 18 1643, Side B Offensive Fire Phase, Turn 3 of 12");
  SideName(1) = installedName;
}

// The parameter table reaches the lower layers through the one operation.
TEST(GameObjectChain, ParametersComeFromTheLayerThatHoldsThem) {
  std::unique_ptr<Control> control = Control::Create();
  Changes& changes = *control;
  ASSERT_NE(control->parameters, nullptr);
  EXPECT_EQ(changes.GetParameters(), control->parameters);
}

TEST(GameObjectChain, CallsThroughLowerLayersReachTheTopOverrides) {
  std::unique_ptr<TestGameObject> game = TestGameObject::Create();
  game->sides[1].computer = true;
  game->sides[1].aiMode = 2;
  game->SetFogOfWar(1, true);
  game->sides[0].engageRange = 20;
  game->linePercent = 50;
  game->columnPercent = 66;
  game->aiStepLimit = 10;
  game->approachHexes[{4, 5}] = HexCoor(4, 4);
  game->enemyThreat.Set(4, 5, 17);
  game->nonSkirmisherThreat.Set(4, 5, 16);
  game->artilleryDistance.fallback = 9;

  Forces& forces = *game;
  EXPECT_FALSE(forces.IsComputerSide(0));
  EXPECT_TRUE(forces.IsComputerSide(1));
  EXPECT_EQ(forces.GetAIMode(1), 2);
  EXPECT_TRUE(forces.HasFogOfWar(1));
  EXPECT_FALSE(forces.HasFogOfWar(0));
  EXPECT_EQ(forces.GetAIEngageRange(0), 20);
  EXPECT_EQ(forces.GetAILinePercent(), 50);
  EXPECT_EQ(forces.GetAIColumnPercent(), 66);
  EXPECT_EQ(forces.GetApproachHex(4, 5), HexCoor(4, 4));
  EXPECT_EQ(forces.GetApproachHex(5, 5), HexCoor(-1, -1));
  EXPECT_EQ(forces.GetEnemyThreat(4, 5), 17);
  EXPECT_EQ(forces.GetEnemyThreat(5, 5), INT_MAX);

  Units& units = *game;
  EXPECT_EQ(units.GetAIStepLimit(), 10);
  EXPECT_EQ(units.GetNonSkirmisherThreat(4, 5), 16);
  EXPECT_EQ(units.GetArtilleryDistance(0, 0), 9);
  units.RebuildAIMaps();
  EXPECT_EQ(game->rebuildCount, 1);

  // Side 0's opponent plays with fog of war, side 1's does not.
  Unknown& unknown = *game;
  EXPECT_TRUE(unknown.OpponentHasFogOfWar(0));
  EXPECT_FALSE(unknown.OpponentHasFogOfWar(1));
  // A value that is not a side never indexes the per-side hooks.
  EXPECT_FALSE(forces.IsComputerSide(-1));
  EXPECT_FALSE(unknown.OpponentHasFogOfWar(2));
}

TEST(GameObjectChain, CallbacksAreCalledSynchronouslyAndOwned) {
  CallbackLog log;
  {
    std::unique_ptr<Control> control = Control::Create();
    // Without callbacks the notifications go nowhere.
    control->NotifyHexChanged(1, 1);
    control->NotifyUnitMoved(HexCoor(1, 1), HexCoor(1, 2));

    control->SetHexChangedCallback(std::make_unique<LoggingHexChanged>(log));
    control->SetUnitMovedCallback(std::make_unique<LoggingUnitMoved>(log));
    control->NotifyHexChanged(3, 4);
    control->NotifyUnitMoved(HexCoor(3, 4), HexCoor(3, 5));
    ASSERT_EQ(log.hexes.size(), 1u);
    EXPECT_EQ(log.hexes[0], HexCoor(3, 4));
    ASSERT_EQ(log.moves.size(), 1u);
    EXPECT_EQ(log.moves[0].first, HexCoor(3, 4));
    EXPECT_EQ(log.moves[0].second, HexCoor(3, 5));

    // Installing another callback deletes the one it replaces.
    CallbackLog replacedLog;
    control->SetHexChangedCallback(std::make_unique<LoggingHexChanged>(replacedLog));
    control->SetHexChangedCallback(std::make_unique<LoggingHexChanged>(log));
    EXPECT_EQ(replacedLog.deleted, 1);
    EXPECT_EQ(log.deleted, 1);
    log.deleted = 0;
  }
  EXPECT_EQ(log.deleted, 2);
}

// A game object whose step costs stand in for those of the path layer:
// entering hex (1, 1) is impossible, any other step costs 2 + its column.
class PricedSteps : public TestGameObject {
 public:
  static std::unique_ptr<PricedSteps> Create() {
    return std::unique_ptr<PricedSteps>(new PricedSteps());
  }
  int StepCost(HexCoor /*from*/, HexCoor to) override {
    return to == HexCoor(1, 1) ? 0 : 2 + to.column;
  }
  int CostFactor() const override { return 3; }
};

TEST(GameObjectChain, PathGraphAsksTheStepCostsOfTheTopLayer) {
  std::unique_ptr<PricedSteps> game = PricedSteps::Create();
  game->Init(3, 3);
  micropather::Graph& graph = *game;

  // From the corner (0, 0) only Up-Right (1, 0), Down-Right (1, 1) and Down
  // (0, 1) lie on the map, in that clockwise order; states are column + row x 3.
  micropather::StateCostVector neighbours;
  graph.NeighbourCosts(0, neighbours);
  ASSERT_EQ(neighbours.size(), 3u);
  EXPECT_EQ(neighbours[0].state, 1u);
  EXPECT_EQ(neighbours[0].cost, 3.0f);
  EXPECT_EQ(neighbours[1].state, 4u);
  EXPECT_EQ(neighbours[1].cost, FLT_MAX);
  EXPECT_EQ(neighbours[2].state, 3u);
  EXPECT_EQ(neighbours[2].cost, 2.0f);

  // Two rows down the same column, times the cost factor.
  EXPECT_EQ(graph.EstimateCost(0, 6), 6.0f);
}

}  // namespace
