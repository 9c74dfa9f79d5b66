#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "Base/HexGeometry.h"
#include "Units/OrderOfBattle/LeafItems.h"
#include "src/Ai/AITestSupport.h"
#include "src/Scenario/ComputerStepper.h"

namespace {

// Side 0's units on a 40 x 10 map; the enemy's foot stands where a test puts it.
class AIUnitActionTest : public AITest {
 protected:
  explicit AIUnitActionTest(const char* armies = kAIArmies) : AITest(armies) {
    UseMap(40, 10);
    MoveSideZeroAtNoon();
    ColumnOfMarchActive = false;
  }
  ~AIUnitActionTest() override { ColumnOfMarchActive = false; }

  void EnemyAt(int column, const char* path = "2.2.2") {
    Put(column, 5, path);
    game->RebuildAIMaps();
  }

  void GiveOrder(const char* path, int32_t type, HexCoor destination = HexCoor(30, 5)) {
    AIOrder order(ItemAt(path), type, destination, HexBox(), MapUnit(), HexCoor(), 0, 0);
    order.area.Include(0, 0);
    order.area.Include(39, 9);
    game->orderLists.AppendOrder(0, order);
    game->orderLists.current = game->orderLists.Orders(0).first;
  }

  AIOrder& CurrentOrder() { return game->orderLists.current->value; }

  // Where the item's unit stands now; (-1, -1) when it is not on the map.
  HexCoor Where(const char* path) const {
    for (int c = 0; c < game->columns; ++c) {
      for (int r = 0; r < game->rows; ++r) {
        for (const auto* node = game->UnitsAt(c, r).first; node; node = node->next) {
          if (node->value.item == ItemAt(path)) return HexCoor(c, r);
        }
      }
    }
    return HexCoor(-1, -1);
  }

  MapUnit* UnitOf(const char* path) {
    const HexCoor at = Where(path);
    if (!at.IsValid()) return nullptr;
    for (auto* node = game->UnitsAt(at.column, at.row).first; node; node = node->next) {
      if (node->value.item == ItemAt(path)) return &node->value;
    }
    return nullptr;
  }

  // The whole unit sequence for the unit at its hex, as the pass runs it.
  bool Act(const char* path, List<HexCoor>& changed) {
    MapUnit* unit = UnitOf(path);
    EXPECT_NE(unit, nullptr) << path;
    if (!unit) return false;
    game->scanHex = Where(path);
    game->actionText = "";
    if (game->orderLists.Orders(0).IsEmpty()) GiveOrder("1", kNoOrder, HexCoor(-1, -1));
    return game->UnitActions(CurrentOrder(), *unit, changed);
  }

  bool FacesTheEnemy(const char* path) {
    const HexCoor at = Where(path);
    const MapUnit* unit = UnitOf(path);
    HexCoor front;
    if (!unit || !game->Neighbour(unit->facing, at.column, at.row, front)) return false;
    int nearest = INT_MAX;
    for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
      HexCoor n;
      if (game->Neighbour(d, at.column, at.row, n))
        nearest = std::min(nearest, game->GetEnemyThreat(n.column, n.row));
    }
    return game->GetEnemyThreat(front.column, front.row) <= nearest;
  }

  std::string Text() const { return game->actionText.c_str(); }
};

// The same armies with a wagon train in the First Brigade (1.2.5).
const char* WagonArmies() {
  static const std::string armies = [] {
    std::string text = kAIArmies;
    const std::string guns = "\t\tU 4 4 A 10 0 5 0 0 6 6 0 Guns\n";
    text.insert(text.find(guns) + guns.size(), "\t\tS 10 0 8 5 Wagons\n");
    return text;
  }();
  return armies.c_str();
}

class AIWagonTest : public AIUnitActionTest {
 protected:
  AIWagonTest() : AIUnitActionTest(WagonArmies()) {}
};

}  // namespace

TEST_F(AIUnitActionTest, AWithdrawalStopsAtTheDistanceAndFromThereChangesNothing) {
  EnemyAt(20);
  Put(18, 5, "1.2.2");
  UnitSelection atDistance(18, 5, {1});
  List<HexCoor> changed;
  EXPECT_EQ(std::string(game->WithdrawFromEnemy(atDistance, 2, true, changed).c_str()), "");
  EXPECT_TRUE(changed.IsEmpty());
  EXPECT_EQ(Where("1.2.2"), HexCoor(18, 5));
  EXPECT_EQ(game->UnitsAt(18, 5).first->value.movementSpent, 0);

  // From next to the enemy the foot steps back to 2 hexes and faces it (one
  // hexside off, so that the movement left pays for the turn).
  game->UnitsAt(18, 5).Clear();
  MapUnit& foot = Put(19, 5, "1.2.2");
  foot.facing = DirectionSet(DirectionSet::Up);
  game->RebuildAIMaps();
  UnitSelection adjacent(19, 5, {1});
  const std::string text = game->WithdrawFromEnemy(adjacent, 2, true, changed).c_str();
  EXPECT_EQ(text.rfind("Moving units", 0), 0u) << text;
  EXPECT_NE(text.find("to hex"), std::string::npos) << text;
  const HexCoor reached = Where("1.2.2");
  EXPECT_EQ(game->GetEnemyThreat(reached.column, reached.row), 2);
  EXPECT_TRUE(FacesTheEnemy("1.2.2"));
  EXPECT_FALSE(changed.IsEmpty());
}

TEST_F(AIUnitActionTest, ALeaderWalksTowardItsTroopsUnlessTheFirstStepEntersTheEnemy) {
  EnemyAt(38);
  Put(5, 5, "1.2.1");
  Put(8, 5, "1.2.2");
  game->RebuildAIMaps();
  List<HexCoor> changed;
  // The path begins where the leader stands; that is no reason to withdraw.
  ASSERT_TRUE(game->MoveLeader(HexCoor(5, 5), *UnitOf("1.2.1"), HexCoor(8, 5), changed));
  EXPECT_EQ(Where("1.2.1"), HexCoor(8, 5));
  EXPECT_EQ(Text().rfind("Moving leader", 0), 0u) << Text();
  EXPECT_NE(Text().find("to hex"), std::string::npos) << Text();

  // Toward a hex the enemy holds it falls back instead.
  UseMap(40, 10);
  Put(8, 5, "1.2.1");
  EnemyAt(12);
  ASSERT_EQ(game->GetEnemyThreat(8, 5), 4);
  ASSERT_TRUE(game->MoveLeader(HexCoor(8, 5), *UnitOf("1.2.1"), HexCoor(12, 5), changed)) << game->refusalText.c_str() << " spent " << UnitOf("1.2.1")->movementSpent;
  const HexCoor back = Where("1.2.1");
  EXPECT_GT(game->GetEnemyThreat(back.column, back.row), 4) << "it went away from the enemy";
}

TEST_F(AIUnitActionTest, LeaderActionsByWhereItsTroopsStand) {
  struct Case {
    const char* why;
    HexCoor leader;
    HexCoor troops;  // (-1, -1): none on the map
    int enemyColumn;
    bool acts;
    bool towardTroops;
  };
  const Case cases[] = {
      {"among its troops", {10, 5}, {10, 5}, 30, false, false},
      {"alone, its troops 4 hexes off", {6, 5}, {10, 5}, 30, true, true},
      {"no troops and the enemy close", {10, 5}, {-1, -1}, 14, true, false},
      {"no troops and the enemy far", {10, 5}, {-1, -1}, 38, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    UseMap(40, 10);
    Put(c.leader.column, c.leader.row, "1.2.1");
    if (c.troops.IsValid()) Put(c.troops.column, c.troops.row, "1.2.2");
    EnemyAt(c.enemyColumn);
    List<HexCoor> changed;
    game->unitOrder = 0;
    EXPECT_EQ(game->LeaderAction(*UnitOf("1.2.1"), c.leader, changed), c.acts) << Text();
    const HexCoor now = Where("1.2.1");
    if (!c.acts) {
      EXPECT_EQ(now, c.leader);
    } else if (c.towardTroops) {
      EXPECT_LT(HexDistance(now.column, now.row, c.troops.column, c.troops.row),
                HexDistance(c.leader.column, c.leader.row, c.troops.column, c.troops.row));
    } else {
      EXPECT_GT(game->GetEnemyThreat(now.column, now.row),
                game->GetEnemyThreat(c.leader.column, c.leader.row));
    }
  }
}

TEST_F(AIUnitActionTest, ExitsAndObjectives) {
  EnemyAt(38);
  const int own = ItemAt("1.2.2")->nation;
  const int enemy = ItemAt("2.2.2")->nation;
  game->objectives.At(0, 5).owner = own;
  game->objectives.At(0, 5).type = 1;  // an exit of side 0's nation, on the map's edge
  Put(0, 5, "1.2.2");
  List<HexCoor> changed;
  ASSERT_TRUE(Act("1.2.2", changed)) << game->refusalText.c_str();
  EXPECT_FALSE(Where("1.2.2").IsValid()) << "left the map";
  EXPECT_EQ(Text().rfind("Removing units from map", 0), 0u) << Text();

  // An exit of the other nation keeps the unit.
  game->objectives.At(0, 5).owner = enemy;
  Put(0, 5, "1.3.2");
  EXPECT_FALSE(game->ExitAction(*UnitOf("1.3.2"), HexCoor(0, 5), changed));

  // A neighbouring objective of the enemy is taken; a routed unit does not try.
  game->objectives.At(0, 5).owner = -1;
  game->objectives.At(0, 5).type = -1;
  Objective& objective = game->objectives.At(21, 5);
  objective.owner = enemy;
  objective.type = 0;
  MapUnit& foot = Put(20, 5, "1.2.2", UnitFlags::Routed);
  game->RebuildAIMaps();
  EXPECT_FALSE(game->ObjectiveStep(foot, HexCoor(20, 5), changed));
  foot.flags &= ~UnitFlags::Routed;
  ASSERT_TRUE(game->ObjectiveStep(foot, HexCoor(20, 5), changed));
  EXPECT_EQ(Where("1.2.2"), HexCoor(21, 5));
}

TEST_F(AIUnitActionTest, MountedHorseEvadesByWhomItSharesItsHexWith) {
  // Step limit 5, charge range 4: beside an army's marshal horse keeps 9
  // hexes off, alone 4.
  struct Case {
    const char* why;
    bool withMarshal;
    int enemyColumn;  // the horse stands at 10
    bool evades;
  };
  const Case cases[] = {
      {"beside the marshal, enemy at 8", true, 18, true},
      {"beside the marshal, enemy at 9", true, 19, false},
      {"alone, enemy at 3", false, 13, true},
      {"alone, enemy at 5", false, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    UseMap(40, 10);
    Put(10, 5, "1.2.3", UnitFlags::TravelFormation);
    if (c.withMarshal) Put(10, 5, "1.1");
    EnemyAt(c.enemyColumn);
    List<HexCoor> changed;
    EXPECT_EQ(game->CavalryEvade(*UnitOf("1.2.3"), HexCoor(10, 5), changed), c.evades);
    const HexCoor now = Where("1.2.3");
    if (c.evades) {
      EXPECT_GE(game->GetEnemyThreat(now.column, now.row), game->EvasionDistance(*UnitOf("1.2.3"), now) )
          << "at the evasion distance or as far as it got";
      EXPECT_NE(now, HexCoor(10, 5));
    } else {
      EXPECT_EQ(now, HexCoor(10, 5));
    }
  }
}

TEST_F(AIUnitActionTest, GunsOfADefenceOrderNeverLimberOrMoveByTheirAction) {
  EnemyAt(38);
  MapUnit& guns = Put(2, 5, "1.2.4");
  guns.flags &= ~UnitFlags::TravelFormation;
  // The colonel's post lies beyond the guns' reach.
  const int reach = game->AIMove::FireRange(guns, false);
  ASSERT_LT(2 + reach + 3, 34);
  const HexCoor post(2 + reach + 3, 5);
  Put(post.column, post.row, "1.2.1");
  Put(post.column, post.row, "1.2.2");
  game->RebuildAIMaps();
  List<HexCoor> changed;
  game->scanHex = HexCoor(2, 5);
  GiveOrder("1.2", kDefend, HexCoor(2, 5));
  EXPECT_FALSE(game->ArtilleryPostAction(guns, HexCoor(2, 5), CurrentOrder(), changed));
  EXPECT_FALSE(guns.Has(UnitFlags::TravelFormation));
  guns.flags |= UnitFlags::TravelFormation;
  EXPECT_FALSE(game->ArtilleryPostAction(guns, HexCoor(2, 5), CurrentOrder(), changed));
  EXPECT_EQ(Where("1.2.4"), HexCoor(2, 5));

  // The same guns under an attack order limber up far from the enemy, then
  // go toward their colonel's post.
  game->orderLists.Orders(0).Clear();
  GiveOrder("1.2", kAttack, HexCoor(30, 5));
  guns.flags &= ~UnitFlags::TravelFormation;
  EXPECT_EQ(game->PickLeaderPost(HexCoor(2, 5), guns, 3), post);
  game->scanHex = HexCoor(2, 5);
  ASSERT_TRUE(game->ArtilleryPostAction(guns, HexCoor(2, 5), CurrentOrder(), changed)) << Text();
  EXPECT_TRUE(guns.Has(UnitFlags::TravelFormation));
  EXPECT_EQ(Text().rfind("Changing formation of units", 0), 0u) << Text();
  guns.movementSpent = 0;  // the next turn
  ASSERT_TRUE(game->ArtilleryPostAction(guns, HexCoor(2, 5), CurrentOrder(), changed)) << Text();
  const HexCoor now = Where("1.2.4");
  EXPECT_LT(HexDistance(now.column, now.row, post.column, post.row), reach + 3) << Text();
}

TEST_F(AIUnitActionTest, EachActionActsOnlyWhenItsTriggerHolds) {
  // Each case sets up a fresh map with the trigger holding or not, and runs
  // the whole unit sequence for one unit, by day; with the trigger holding
  // also by night, when only some actions run.
  struct Case {
    const char* action;
    bool byNight;
    const char* text;  // how the action's report begins
    const char* path;  // the unit that acts
    std::function<void(bool)> setUp;
  };
  const auto formed = [](MapUnit& unit, DirectionSet facing = DirectionSet(DirectionSet::DownRight)) {
    unit.flags &= ~UnitFlags::TravelFormation;
    unit.facing = facing;
  };
  const Case cases[] = {
      {"exit", true, "Removing units from map", "1.2.2",
       [this](bool on) {
         Objective& exit = game->objectives.At(0, 5);
         exit.owner = ItemAt(on ? "1.2.2" : "2.2.2")->nation;
         exit.type = 1;
         Put(0, 5, "1.2.2");
         EnemyAt(38);
       }},
      {"objective", true, "Moving units", "1.2.2",
       [this](bool on) {
         Objective& objective = game->objectives.At(21, 5);
         objective.owner = ItemAt(on ? "2.2.2" : "1.2.2")->nation;
         objective.type = 0;
         Put(20, 5, "1.2.2");
         EnemyAt(38);
       }},
      {"column of march", false, "Changing column of march", "1.2.2",
       [this](bool on) {
         ColumnOfMarchActive = true;
         Put(10, 5, "1.2.2", 0, UnitFlags2::ColumnOfMarch);
         EnemyAt(on ? 14 : 38);
       }},
      {"horse evades", false, "Moving units", "1.2.3",
       [this](bool on) {
         Put(10, 5, "1.2.3", UnitFlags::TravelFormation);
         EnemyAt(on ? 13 : 15);
       }},
      {"foot deploys", false, "Changing formation of units", "1.2.2",
       [this](bool on) {
         // Pressed: seen by the enemy and under fire; otherwise unseen and untouched.
         Put(18, 5, "1.2.2", UnitFlags::TravelFormation | (on ? uint32_t{UnitFlags::Acted} : uint32_t{0}));
         game->spotting[1].At(18, 5) = on ? 1 : 0;
         EnemyAt(20);
       }},
      {"facing", true, "Changing facing of units", "1.3.2",
       [this, formed](bool on) {
         formed(Put(15, 2, "1.3.2"), DirectionSet(DirectionSet::UpLeft));
         EnemyAt(on ? 20 : 38);
       }},
      {"breastworks", true, "Units stopped construction", "1.3.2",
       [this](bool on) {
         const HexCoor at = on ? HexCoor(18, 6) : HexCoor(17, 7);
         MapUnit& diggers = Put(at.column, at.row, "1.3.2", UnitFlags::BuildingBreastworks);
         diggers.flags &= ~UnitFlags::TravelFormation;
         EnemyAt(20);
         UnitSelection selection(at.column, at.row, {1});
         game->FaceEnemy(at, selection);
       }},
      {"routed fall back", true, "Moving units", "1.2.2",
       [this, formed](bool on) {
         formed(Put(on ? 18 : 2, 5, "1.2.2", UnitFlags::Routed));
         EnemyAt(20);
       }},
      {"foot covers its guns", false, "Unit moves to back", "1.2.2",
       [this, formed](bool on) {
         formed(Put(12, 5, "1.2.2"));
         if (on) Put(12, 5, "1.2.4");
         EnemyAt(38);
       }},
      {"leader joins its troops", true, "Moving leader", "1.2.1",
       [this](bool on) {
         Put(on ? 6 : 10, 5, "1.2.1");
         Put(10, 5, "1.2.2");
         EnemyAt(30);
       }},
  };
  constexpr int kNoon = 12;
  constexpr int kSmallHours = 1;
  for (const Case& c : cases) {
    for (const int hour : {kNoon, kSmallHours}) {
      for (const bool on : {true, false}) {
        SCOPED_TRACE(std::string(c.action) + (hour == kNoon ? " by day" : " by night") +
                     (on ? ", trigger holds" : ", trigger does not hold"));
        UseMap(40, 10);
        game->hour = hour;
        ASSERT_EQ(game->IsNight(), hour == kSmallHours);
        game->orderLists.Orders(0).Clear();
        ColumnOfMarchActive = false;
        c.setUp(on);
        List<HexCoor> changed;
        const bool acted = Act(c.path, changed);
        const bool byThisAction = acted && Text().rfind(c.text, 0) == 0;
        EXPECT_EQ(byThisAction, on && (hour == kNoon || c.byNight)) << Text();
      }
    }
  }
  game->hour = kNoon;
}

TEST_F(AIUnitActionTest, WhoNeedsAmmunition) {
  MapUnit foot(ItemAt("1.2.2"));
  EXPECT_FALSE(game->NeedsAmmunition(foot));
  foot.flags |= UnitFlags::LowOnAmmunition;
  EXPECT_TRUE(game->NeedsAmmunition(foot));
  foot.flags |= UnitFlags::Routed;
  EXPECT_FALSE(game->NeedsAmmunition(foot)) << "routed";
  MapUnit guns(ItemAt("1.2.4"));
  guns.flags |= UnitFlags::OutOfAmmunition;
  EXPECT_FALSE(game->NeedsAmmunition(guns)) << "guns have their own";
}

TEST_F(AIUnitActionTest, FootCoversGunsBesideIt) {
  EnemyAt(20);
  // With its own guns in the hex the foot on top goes behind them.
  Put(12, 5, "1.2.2").flags &= ~UnitFlags::TravelFormation;
  Put(12, 5, "1.2.4");
  game->RebuildAIMaps();
  List<HexCoor> changed;
  ASSERT_TRUE(game->CoverArtillery(*UnitOf("1.2.2"), HexCoor(12, 5), changed)) << Text();
  EXPECT_EQ(game->UnitsAt(12, 5).first->value.item, ItemAt("1.2.4"));
  EXPECT_EQ(Text().rfind("Unit moves to back", 0), 0u) << Text();

  // Guns alone within the step limit of the enemy draw formed foot from a
  // neighbour two hexsides clockwise of its front; horse-free foot only.
  UseMap(40, 10);
  EnemyAt(20);
  Put(16, 5, "1.2.4");
  HexCoor guns(16, 5), foot;
  const DirectionSet facing(DirectionSet::Up);
  // The foot stands where its facing turned twice clockwise points at the guns.
  const DirectionSet toGuns = facing.Rotate(2);
  ASSERT_TRUE(game->Neighbour(toGuns.Opposite(), guns.column, guns.row, foot));
  MapUnit& cover = Put(foot.column, foot.row, "1.3.2");
  cover.flags &= ~UnitFlags::TravelFormation;
  cover.facing = facing;
  game->RebuildAIMaps();
  ASSERT_TRUE(game->NeedsCover(guns));
  ASSERT_TRUE(game->CoverArtillery(cover, foot, changed)) << Text();
  EXPECT_EQ(Where("1.3.2"), guns);
  EXPECT_FALSE(game->NeedsCover(guns)) << "covered now";
}

TEST_F(AIWagonTest, WagonsPullBackFromTheEnemyAndBringAmmunition) {
  // Alone near the enemy the wagons fall back to the step limit and 3.
  EnemyAt(20);
  Put(17, 5, "1.2.5");
  game->RebuildAIMaps();
  GiveOrder("1.2", kAttack);
  List<HexCoor> changed;
  ASSERT_TRUE(game->SupplyAction(*UnitOf("1.2.5"), HexCoor(17, 5), CurrentOrder(), changed)) << Text();
  HexCoor now = Where("1.2.5");
  EXPECT_GT(game->GetEnemyThreat(now.column, now.row), 3);

  // Far from the enemy they make for foot short of ammunition; with none
  // short (and no leader to go to) they stay.
  UseMap(40, 10);
  EnemyAt(38);
  Put(2, 5, "1.2.5");
  Put(12, 5, "1.2.2");
  game->RebuildAIMaps();
  EXPECT_FALSE(game->SupplyAction(*UnitOf("1.2.5"), HexCoor(2, 5), CurrentOrder(), changed));
  EXPECT_EQ(Where("1.2.5"), HexCoor(2, 5));
  UnitOf("1.2.2")->flags |= UnitFlags::LowOnAmmunition;
  ASSERT_TRUE(game->SupplyAction(*UnitOf("1.2.5"), HexCoor(2, 5), CurrentOrder(), changed)) << Text();
  now = Where("1.2.5");
  EXPECT_LT(HexDistance(now.column, now.row, 12, 5), 10);
}

TEST_F(AIUnitActionTest, SingleOrdersMoveTheirLeaderOrUnitTowardTheDestination) {
  EnemyAt(38);
  // A lone leader stops at its leader range of the enemy.
  Put(2, 5, "1.3.1");
  GiveOrder("1.3.1", kAttack, HexCoor(37, 5));
  game->scanHex = HexCoor(2, 5);
  game->stepDestHex = HexCoor(37, 5);
  List<HexCoor> changed;
  ASSERT_TRUE(game->StrategicMove(CurrentOrder(), changed)) << Text();
  EXPECT_EQ(game->lastStepCode, "MALL");
  EXPECT_GT(Where("1.3.1").column, 2);

  // A unit whose order has no leader hex comes forward by itself.
  Put(2, 2, "1.3.2");
  game->orderLists.Orders(0).Clear();
  GiveOrder("1.3.2", kAttack, HexCoor(30, 2));
  game->scanHex = HexCoor(2, 2);
  game->anchorHex = HexCoor(-1, -1);
  ASSERT_TRUE(game->StrategicMove(CurrentOrder(), changed)) << Text();
  EXPECT_EQ(game->lastStepCode, "MALU");
  EXPECT_GT(Where("1.3.2").column, 2);
}

TEST_F(AIUnitActionTest, LaddersAndMinesOnlyInSieges) {
  for (const bool siege : {false, true}) {
    SCOPED_TRACE(siege ? "siege" : "field battle");
    UseSiege(siege);
    UseMap(40, 10);
    MoveSideZeroAtNoon();
    // An enemy wall at (10, 4) whose outer face looks down at (10, 5).
    game->fortWalls.At(10, 4) = FortRecord{DirectionSet(DirectionSet::Down),
                                           DirectionSet(DirectionSet::Down), 100};
    Put(10, 2, "2.2.2");
    MapUnit& party = Put(10, 5, "1.2.2", UnitFlags::TravelFormation, UnitFlags2::LadderReady);
    party.facing = DirectionSet(DirectionSet::Up);
    game->RebuildAIMaps();
    List<HexCoor> changed;
    const bool acted = Act("1.2.2", changed);
    const bool raised = game->GetLadderSides(10, 5).IsValid() &&
                        game->GetLadderSides(10, 5).Has(DirectionSet::Up);
    EXPECT_EQ(raised, siege) << Text() << " " << game->refusalText.c_str();
    if (siege) {
      EXPECT_TRUE(acted);
      EXPECT_EQ(Text().rfind("Deploy ladders", 0), 0u) << Text();
    }

    // Sappers facing the wall start mining it, under the siege title only.
    static_cast<UnitItem*>(ItemAt("1.3.2"))->traitBytes |= kSapper;
    MapUnit& sappers = Put(11, 5, "1.3.2");
    game->fortWalls.At(11, 4) = FortRecord{DirectionSet(DirectionSet::Down),
                                           DirectionSet(DirectionSet::Down), 100};
    sappers.flags &= ~UnitFlags::TravelFormation;
    sappers.facing = DirectionSet(DirectionSet::Up);
    EXPECT_EQ(game->MiningAction(sappers, HexCoor(11, 5), changed), siege)
        << Text() << " " << game->refusalText.c_str();
    EXPECT_EQ(sappers.Has2(UnitFlags2::MinorOperations), siege);
    if (siege) {
      EXPECT_EQ(Text().rfind("Start mining", 0), 0u) << Text();
    }
    static_cast<UnitItem*>(ItemAt("1.3.2"))->traitBytes &= ~kSapper;
  }
  UseSiege(false);
}

TEST_F(AIUnitActionTest, AfterFiringAUnitThatMayMoveAndFireStepsBack) {
  // The headless stepper does what the window does after a computer fire.
  // Fire tables that hit at every range.
  game->parameters->Reset(NationCount());
  for (auto* node = game->orderOfBattle.weapons.first; node; node = node->next) {
    const Weapon& weapon = node->value;
    if (weapon.id < 0 || weapon.id > kMaxWeaponId) continue;
    for (int load = 0; load < kLoadsPerWeapon; ++load) {
      const Load* loaded = weapon.GetLoad(load);
      for (int range = 1; range <= game->MaxRangeHexes(loaded) && range < kFireTableSteps; ++range)
        game->fireTables[0][weapon.id][load][range] = loaded->softDamage;
    }
  }
  static_cast<UnitItem*>(ItemAt("1.2.2"))->traitWord |= kMoveAfterFiring;
  MapUnit& foot = Put(18, 5, "1.2.2");
  foot.flags &= ~UnitFlags::TravelFormation;
  foot.facing = DirectionSet(DirectionSet::DownRight);
  // Too strong a stack to close with: the foot fires at it instead.
  Put(19, 5, "2.2.3");
  Put(19, 5, "2.2.4");
  EnemyAt(19);
  UnitSelection faced(18, 5, {1});
  game->FaceEnemy(HexCoor(18, 5), faced);
  game->phase = OffensiveFirePhase;
  std::string transcript;
  {
    ComputerStepper stepper(*game, transcript);
    stepper.StartPhase(kAttack);
    ASSERT_TRUE(stepper.PlayPass(50));
  }
  ASSERT_NE(transcript.find("ai fire:"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("ai move after fire:"), std::string::npos) << transcript;
  const HexCoor now = Where("1.2.2");
  EXPECT_EQ(game->GetEnemyThreat(now.column, now.row), 2) << transcript;
}
