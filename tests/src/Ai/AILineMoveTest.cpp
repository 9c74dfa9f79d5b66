#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Base/HexGeometry.h"
#include "Base/Map/Terrain.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/OrderOfBattle/LeafItems.h"
#include "src/Ai/AITestSupport.h"

namespace {

class AILineMoveTest : public AITest {
 protected:
  AILineMoveTest() {
    UseMap(40, 10);
    MoveSideZeroAtNoon();
    ColumnOfMarchActive = false;
    Put(20, 5, "2.2.2");
    game->RebuildAIMaps();
  }

  AIOrder& Order(HexCoor leaderHex, HexCoor destination) {
    AIOrder order(ItemAt("1.2"), kAttack, destination, HexBox(), MapUnit(), HexCoor(), 0, 0);
    order.area.Include(0, 0);
    order.area.Include(15, 9);
    order.leaderHex = leaderHex;
    game->orderLists.AppendOrder(0, order);
    game->orderLists.current = game->orderLists.Orders(0).first;
    game->stepDestHex = destination;
    return game->orderLists.current->value;
  }
};

}  // namespace

TEST_F(AILineMoveTest, TheSlotDirectionsByScanCase) {
  const uint32_t expected[8][2][3] = {
      {{16, 8, 4}, {32, 1, 2}}, {{4, 8, 16}, {2, 1, 32}}, {{32, 1, 2}, {16, 8, 4}},
      {{2, 1, 32}, {4, 8, 16}}, {{2, 4, 8}, {32, 16, 8}}, {{32, 16, 8}, {2, 4, 8}},
      {{4, 2, 1}, {16, 32, 1}}, {{16, 32, 1}, {4, 2, 1}},
  };
  for (int scanCase = 0; scanCase < 8; ++scanCase) {
    for (int wing : {0, 1, 2}) {
      const auto directions = AIMove::LineSlotDirections(scanCase, wing);
      const auto& want = expected[scanCase][wing == 2 ? 1 : 0];
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(directions[static_cast<std::size_t>(i)], want[i])
            << "case " << scanCase << " wing " << wing << " #" << i;
      }
    }
  }
}

TEST_F(AILineMoveTest, TheBandOfAnAreaWithoutValuesDoesNotOverflow) {
  game->areaMinThreat = INT_MAX;
  game->areaMaxThreat = INT_MIN;
  EXPECT_EQ(game->LineBand().low, 1);
  EXPECT_EQ(game->LineBand().high, game->ApproachRange());
  game->areaMinThreat = 3;
  game->areaMaxThreat = 12;
  EXPECT_EQ(game->LineBand().low, 6);
  EXPECT_EQ(game->LineBand().high, 9);
  game->areaMinThreat = 10;
  game->areaMaxThreat = 10;
  EXPECT_EQ(game->LineBand().low, 4);
  EXPECT_EQ(game->LineBand().high, 16);
}

TEST_F(AILineMoveTest, NearTheEnemyAHexTakesHalfTheLimitInLineAndTwoThirdsInColumn) {
  const int limit = game->parameters->Value(IntParameter::MaxStacking);
  MapUnit line(ItemAt("1.2.2"));
  line.flags &= ~UnitFlags::TravelFormation;
  MapUnit column = line;
  column.flags |= UnitFlags::TravelFormation;
  struct Case {
    HexCoor hex;
    const MapUnit* unit;
    int expected;
    const char* why;
  };
  Put(17, 5, "1.3.2");
  Put(3, 5, "1.3.2");
  const Case cases[] = {
      {HexCoor(17, 5), &line, limit * 50 / 100, "in line near the enemy"},
      {HexCoor(17, 5), &column, limit * 66 / 100, "in column near the enemy"},
      {HexCoor(16, 5), &line, limit, "an empty hex takes the whole limit"},
      {HexCoor(3, 5), &line, limit, "far from the enemy"},
  };
  for (const Case& c : cases) EXPECT_EQ(game->LineStackLimit(c.hex, *c.unit), c.expected) << c.why;
}

TEST_F(AILineMoveTest, ALoneFrontUnitFallsBackToItsLeader) {
  Put(4, 5, "1.2.1");
  MapUnit& foot = Put(17, 5, "1.2.2");
  foot.flags &= ~UnitFlags::TravelFormation;
  AIOrder& order = Order(HexCoor(4, 5), HexCoor(18, 5));
  EXPECT_TRUE(game->IsLoneFrontUnit(foot, HexCoor(17, 5)));
  EXPECT_FALSE(game->IsLoneFrontUnit(foot, HexCoor(4, 5))) << "far from the enemy";
  game->scanHex = HexCoor(17, 5);
  game->anchorHex = HexCoor(-1, -1);
  List<HexCoor> changed;
  game->LineUnitMove(order, HexCoor(17, 5), 1, changed);
  EXPECT_EQ(game->anchorHex, HexCoor(4, 5)) << "the line starts at the leader";
}

TEST_F(AILineMoveTest, AUnitOfAnotherClassRestartsTheLineAtTheDestination) {
  const Item* horse = Put(10, 5, "1.2.3").item;
  Put(11, 5, "1.3.2");  // not alone at the front
  AIOrder& order = Order(HexCoor(-1, -1), HexCoor(14, 5));
  game->scanHex = HexCoor(10, 5);
  game->anchorHex = HexCoor(12, 3);
  game->lineClass = ItemAt("1.2.2")->UnitClass();
  ASSERT_NE(game->lineClass, horse->UnitClass());
  List<HexCoor> changed;
  game->LineUnitMove(order, HexCoor(10, 5), 1, changed);
  EXPECT_EQ(game->lineClass, -1);
  EXPECT_EQ(game->anchorHex, HexCoor(14, 5));
  EXPECT_FALSE(game->UnitsAt(10, 5).first && game->UnitsAt(10, 5).first->value.item == horse)
      << "the horse advanced";
}

// A unit of the line advances to its stop distance and the line goes on
// from where it stands.
TEST_F(AILineMoveTest, TheAdvanceStopsAtItsDistanceAndTheLineGoesOnFromThere) {
  Put(15, 5, "1.2.2", UnitFlags::TravelFormation);
  AIOrder& order = Order(HexCoor(-1, -1), HexCoor(19, 5));
  game->anchorHex = HexCoor(19, 5);
  UnitSelection selection(15, 5, {1});
  List<HexCoor> changed;
  ASSERT_TRUE(game->AdvanceUnit(HexCoor(15, 5), selection, 3, INT_MAX, order, false, changed, false));
  const HexCoor reached(selection.column, selection.row);
  EXPECT_EQ(game->GetEnemyThreat(reached.column, reached.row), 3);
  EXPECT_EQ(game->anchorHex, reached);
}

// A column that closes to three hexes of the enemy on open ground forms
// line again (movement left for it); on a road it keeps its formation.
TEST_F(AILineMoveTest, AnAdvancingColumnFormsLineNearTheEnemyOffTheRoad) {
  for (const bool road : {false, true}) {
    game->UnitsAt(16, 5).Clear();
    Put(16, 5, "1.2.2", UnitFlags::TravelFormation);
    AIOrder& order = Order(HexCoor(-1, -1), HexCoor(19, 5));
    game->anchorHex = HexCoor(19, 5);
    for (int column = 14; column <= 19 && road; ++column) {
      for (int row = 0; row < 10; ++row)
        game->Hex(column, row).SetHexsideFeature(DirectionSet(DirectionSet::Up), FeatureRoad);
    }
    game->NoteBattleChanged();
    UnitSelection selection(16, 5, {1});
    List<HexCoor> changed;
    ASSERT_TRUE(game->AdvanceUnit(HexCoor(16, 5), selection, 3, INT_MAX, order, false, changed, false));
    const HexCoor reached(selection.column, selection.row);
    ASSERT_LE(game->GetEnemyThreat(reached.column, reached.row), 3);
    ASSERT_EQ(game->HasRoadHexside(reached.column, reached.row), road);
    EXPECT_EQ(game->UnitsAt(reached.column, reached.row).first->value.Has(UnitFlags::TravelFormation),
              road)
        << game->refusalText.c_str();
  }
}

// After a move the units turn the shortest way to a good facing: one whose
// front is no farther from the enemy than the other hexsides.
TEST_F(AILineMoveTest, UnitsTurnTheirFrontToTheEnemy) {
  const HexCoor at(13, 5), enemy(20, 5);
  MapUnit& away = Put(at.column, at.row, "1.2.2");
  away.facing = DirectionSet(DirectionSet::DownLeft);
  MapUnit& leader = Put(at.column, at.row, "1.2.1");
  leader.facing = DirectionSet(DirectionSet::DownLeft);
  UnitSelection selection(at.column, at.row, {1, 2});
  EXPECT_FALSE(game->FacingIsGood(at, away.facing));
  EXPECT_TRUE(game->FaceEnemy(at, selection));
  EXPECT_TRUE(game->FacingIsGood(at, away.facing)) << away.facing.Name();
  EXPECT_TRUE(IsInArc(at.column, at.row, away.facing, enemy.column, enemy.row))
      << away.facing.Name();
  EXPECT_EQ(leader.facing, DirectionSet(DirectionSet::DownLeft)) << "leaders keep theirs";
  EXPECT_FALSE(game->FaceEnemy(at, selection)) << "a good facing stays";
}

// Turning to the enemy is the facing command: it costs movement, a unit that
// cannot pay for it keeps its facing, and the hex's line turns as one.
TEST_F(AILineMoveTest, TurningToTheEnemyIsTheFacingCommand) {
  const HexCoor at(13, 5);
  const DirectionSet away(DirectionSet::DownLeft);
  MapUnit& moved = FormedFoot(at.column);
  MapUnit& mate = Put(at.column, at.row, "1.3.2");
  mate.flags &= ~UnitFlags::TravelFormation;
  moved.facing = mate.facing = away;
  UnitSelection selection(at.column, at.row, {1});
  ASSERT_TRUE(game->FaceEnemy(at, selection)) << game->refusalText.c_str();
  EXPECT_TRUE(game->FacingIsGood(at, moved.facing)) << moved.facing.Name();
  EXPECT_EQ(mate.facing, moved.facing) << "the hex's line turned with it";
  EXPECT_GT(moved.movementSpent, 0) << "the turn is paid for";

  moved.facing = mate.facing = away;
  moved.movementSpent = mate.movementSpent = game->parameters->MovementAllowance(moved, false);
  EXPECT_FALSE(game->FaceEnemy(at, selection));
  EXPECT_EQ(moved.facing, away) << "no movement left to turn";
  EXPECT_NE(std::string(game->refusalText.c_str()), "");
}

// A formed line leaves the works of a fort in column (the works let no line
// out); elsewhere, and off battered works, it keeps its formation.
TEST_F(AILineMoveTest, ALineLeavesIntactWorksInColumn) {
  struct Case {
    int towerStrength;  // 0: none
    bool battered;
    bool column;
  };
  const DirectionSet all(DirectionSet::AllSides);
  for (const Case c : {Case{100, false, true}, Case{100, true, false}, Case{0, false, false}}) {
    ClearUnits();
    Put(20, 5, "2.2.2");
    game->fortTowers.At(13, 5) =
        c.towerStrength ? FortRecord{all, all, c.battered ? 0 : c.towerStrength} : FortRecord{};
    game->NoteBattleChanged();
    game->RebuildAIMaps();
    FormedFoot(13).facing = DirectionSet(DirectionSet::UpRight);  // no turn before the walk
    AIOrder& order = Order(HexCoor(-1, -1), HexCoor(19, 5));
    game->anchorHex = HexCoor(19, 5);
    UnitSelection selection(13, 5, {1});
    List<HexCoor> changed;
    EXPECT_TRUE(game->AdvanceUnit(HexCoor(13, 5), selection, 5, INT_MAX, order, false, changed, false))
        << c.towerStrength << " " << c.battered << ": " << game->refusalText.c_str();
    const HexCoor reached(selection.column, selection.row);
    ASSERT_FALSE(game->UnitsAt(reached.column, reached.row).IsEmpty());
    EXPECT_FALSE(reached == HexCoor(13, 5));
    EXPECT_EQ(game->UnitsAt(reached.column, reached.row).first->value.Has(UnitFlags::TravelFormation),
              c.column)
        << c.towerStrength << " " << c.battered;
  }
}

// Under "Mixed Organization Penalty" a line neither takes a slot nor steps
// where line troops of another organisation stand.
TEST_F(AILineMoveTest, UnderTheMixedOrganisationRuleALineKeepsToItsOwnHexes) {
  constexpr uint32_t kMixedOrganisationRule = 0x400000;
  for (const bool rule : {false, true}) {
    ClearUnits();
    Put(38, 5, "2.2.2");  // far enough off for both to share a hex
    game->RebuildAIMaps();
    if (rule) game->optionalRules |= kMixedOrganisationRule;
    MapUnit& other = Put(14, 5, "1.3.2");
    other.flags &= ~UnitFlags::TravelFormation;
    MapUnit& foot = FormedFoot(13);
    foot.facing = other.facing;
    EXPECT_EQ(game->LineHexIsSuitable(HexCoor(14, 5), foot), !rule);
    AIOrder& order = Order(HexCoor(-1, -1), HexCoor(14, 5));
    game->anchorHex = HexCoor(14, 5);
    UnitSelection selection(13, 5, {1});
    List<HexCoor> changed;
    game->AdvanceUnit(HexCoor(13, 5), selection, 1, INT_MAX, order, false, changed, false);
    EXPECT_EQ(game->UnitsAt(14, 5).Count(), rule ? 1 : 2) << "rule " << rule;
    game->optionalRules &= ~kMixedOrganisationRule;
  }
}

// A river within this turn's movement marks the order for a crossing, and
// the line takes column for it; one farther on leaves the order as it was.
TEST_F(AILineMoveTest, ACreekWithinTheTurnsMovementMarksTheOrderForACrossing) {
  for (int column = 13; column <= 14; ++column) {
    for (int row = 0; row < 10; ++row) {
      for (const int feature : {FeatureCreek, FeatureRoad})
        game->Hex(column, row).features[feature] = DirectionSet(DirectionSet::AllSides);
    }
  }
  game->NoteBattleChanged();
  struct Case {
    int from;
    bool marked;
  };
  for (const Case c : {Case{13, true}, Case{1, false}}) {
    ClearUnits();
    Put(20, 5, "2.2.2");
    game->RebuildAIMaps();
    FormedFoot(c.from);
    AIOrder& order = Order(HexCoor(-1, -1), HexCoor(19, 5));
    order.flags = 0;
    game->anchorHex = HexCoor(19, 5);
    UnitSelection selection(c.from, 5, {1});
    List<HexCoor> changed;
    ASSERT_TRUE(game->AdvanceUnit(HexCoor(c.from, 5), selection, 5, INT_MAX, order, false, changed,
                                  false));
    EXPECT_EQ((order.flags & AIOrderFlags::Crossing) != 0, c.marked) << "from " << c.from;
    const HexCoor reached(selection.column, selection.row);
    EXPECT_EQ(game->UnitsAt(reached.column, reached.row).first->value.Has(UnitFlags::TravelFormation),
              c.marked)
        << "from " << c.from;
  }
}

// The organisation's skirmishers go on with the line when they can keep up;
// another organisation's, and a spent one, stay.
TEST_F(AILineMoveTest, TheLineTakesItsSkirmishersAlong) {
  FormedFoot(13).facing = DirectionSet(DirectionSet::UpRight);  // no turn before the walk
  Put(13, 5, "1.2.2", UnitFlags::SkirmisherPart);
  Put(13, 5, "1.2.2", UnitFlags::SkirmisherPart).movementSpent = 1;
  Put(13, 5, "1.3.2", UnitFlags::SkirmisherPart);
  AIOrder& order = Order(HexCoor(-1, -1), HexCoor(19, 5));
  game->anchorHex = HexCoor(19, 5);
  UnitSelection selection(13, 5, {1});
  List<HexCoor> changed;
  ASSERT_TRUE(game->AdvanceUnit(HexCoor(13, 5), selection, 3, INT_MAX, order, false, changed, false));
  const HexCoor reached(selection.column, selection.row);
  ASSERT_FALSE(reached == HexCoor(13, 5));
  int parts = 0;
  for (const auto* node = game->UnitsAt(reached.column, reached.row).first; node; node = node->next)
    parts += unit_kinds::IsSkirmisherPart(node->value) && node->value.item == Foot();
  EXPECT_EQ(parts, 1) << game->refusalText.c_str();
  EXPECT_EQ(game->UnitsAt(13, 5).Count(), 2);
}

// A column that deploys under the march-leader mark starts its line at the
// leader and grows it to both wings in turn; without the mark the line
// starts at the destination and grows one way.
TEST_F(AILineMoveTest, UnderTheMarchLeaderMarkTheLineGrowsToBothWingsOfTheLeader) {
  const HexCoor leaderHex(14, 5);
  game->scanCase = 0;  // the line runs across an advance to the east
  for (const bool marked : {true, false}) {
    ClearUnits();
    Put(20, 5, "2.2.2");
    game->RebuildAIMaps();
    Put(leaderHex.column, leaderHex.row, "1.2.1");
    Put(10, 5, "1.2.4");  // guns: a chateau takes none, so a slot is filled by making it one
    Put(11, 5, "1.2.2");  // not alone at the front
    AIOrder& order = Order(leaderHex, HexCoor(18, 5));
    order.leader = MapUnit(ItemAt("1.2.1"));
    if (marked) order.leader.flags |= UnitFlags::ComputerOpponentMark;
    game->scanHex = HexCoor(10, 5);
    game->anchorHex = HexCoor(-1, -1);
    game->lineSide = 0;
    game->lineClass = -1;
    game->otherWingHex = HexCoor(-1, -1);
    List<HexCoor> changed;
    game->LineUnitMove(order, HexCoor(10, 5), 1, changed);
    EXPECT_EQ(game->lineSide, marked ? 1 : 0);
    if (!marked) {
      EXPECT_EQ(game->otherWingHex, HexCoor(-1, -1)) << "one wing only";
      continue;
    }
    EXPECT_EQ(game->otherWingHex, leaderHex) << "the line starts at the leader";

    // The next units: each slot taken is made unfit, so the one after moves on.
    const MapUnit guns(ItemAt("1.2.4"));
    HexCoor slot = leaderHex;
    game->anchorHex = leaderHex;
    game->Hex(leaderHex.column, leaderHex.row).terrain = TerrainChateau;
    game->NoteBattleChanged();
    const auto neighbour = [&](HexCoor hex, uint32_t direction) {
      HexCoor n;
      EXPECT_TRUE(game->Neighbour(DirectionSet(direction), hex.column, hex.row, n));
      return n;
    };
    const HexCoor firstWing = neighbour(leaderHex, DirectionSet::DownLeft);
    const HexCoor otherWing = neighbour(leaderHex, DirectionSet::UpLeft);
    const HexCoor expected[] = {firstWing, otherWing, neighbour(firstWing, DirectionSet::DownLeft),
                                neighbour(otherWing, DirectionSet::UpLeft)};
    for (const HexCoor want : expected) {
      slot = game->NextLineSlot(game->anchorHex, guns);
      EXPECT_EQ(slot, want);
      game->anchorHex = slot;
      game->Hex(slot.column, slot.row).terrain = TerrainChateau;
      game->NoteBattleChanged();
    }
    for (int column = 0; column < 40; ++column) {
      for (int row = 0; row < 10; ++row) game->Hex(column, row).terrain = 0;
    }
    game->NoteBattleChanged();
  }
}

// Guns stop where they can fire: at their fire range with the enemy in
// sight, at half of it without.
TEST_F(AILineMoveTest, GunsStopAtTheirFireRange) {
  game->areaMinThreat = INT_MAX;  // a band of 1 to the approach range
  game->areaMaxThreat = INT_MIN;
  MapUnit& near = Put(17, 5, "1.2.4");
  MapUnit& far = Put(2, 5, "1.2.4");
  AIOrder& order = Order(HexCoor(-1, -1), HexCoor(19, 5));
  const int reach = game->AIMove::FireRange(near, false);
  ASSERT_GT(reach, 2);
  ASSERT_LE(3, game->AIFire::FireRange(near, false)) << "the enemy at (20, 5) is in sight";
  struct Case {
    const MapUnit* unit;
    HexCoor hex;
    int stop;
  };
  for (const Case c : {Case{&near, HexCoor(17, 5), reach}, Case{&far, HexCoor(2, 5), reach / 2}}) {
    int rangeLimit = 0;
    EXPECT_EQ(game->LineStopDistance(*c.unit, c.hex, order, false, rangeLimit), c.stop)
        << c.hex.column;
  }
}

// The facing rule: a front is good when it looks no farther from the enemy
// than any other hexside does.
TEST_F(AILineMoveTest, TheFacingRule) {
  const HexCoor at(13, 5);  // the enemy stands due east, at (20, 5)
  struct Case {
    uint32_t facing;
    bool good;
  };
  const Case cases[] = {
      {DirectionSet::Up, false},       {DirectionSet::UpRight, true},
      {DirectionSet::DownRight, false}, {DirectionSet::Down, false},
      {DirectionSet::DownLeft, false},  {DirectionSet::UpLeft, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game->FacingIsGood(at, DirectionSet(c.facing)), c.good)
        << DirectionSet(c.facing).Name();
  }
}

// Before it walks a line turns to its leader's facing where that is a good
// one; a column on its way keeps its facing. Here the stop distance holds
// the unit where it stands, so only the turn before the walk shows.
TEST_F(AILineMoveTest, TheLineTurnsToItsLeadersFacingBeforeItWalks) {
  const HexCoor at(20, 1);  // the enemy stands straight below, at (20, 5)
  std::vector<DirectionSet> good;
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    if (game->FacingIsGood(at, d)) good.push_back(d);
  }
  ASSERT_GE(good.size(), 2u) << "the leader's facing must be one choice of several";
  const DirectionSet away(DirectionSet::Up);
  ASSERT_FALSE(game->FacingIsGood(at, away));
  struct Case {
    bool column;
    DirectionSet leaderFacing;
    DirectionSet expected;
  };
  const Case cases[] = {{false, good[0], good[0]}, {false, good[1], good[1]}, {true, good[0], away}};
  for (const Case& c : cases) {
    ClearUnits();
    Put(20, 5, "2.2.2");
    game->RebuildAIMaps();
    MapUnit& foot = Put(at.column, at.row, "1.2.2");
    if (c.column) foot.flags |= UnitFlags::TravelFormation;
    else foot.flags &= ~UnitFlags::TravelFormation;
    foot.facing = away;
    AIOrder& order = Order(HexCoor(22, 0), HexCoor(20, 4));
    order.leader.facing = c.leaderFacing;
    game->anchorHex = HexCoor(20, 4);
    UnitSelection selection(at.column, at.row, {1});
    List<HexCoor> changed;
    game->AdvanceUnit(at, selection, 10, INT_MAX, order, false, changed, false);
    EXPECT_EQ(game->UnitsAt(at.column, at.row).first->value.facing, c.expected)
        << "column " << c.column << ", leader " << c.leaderFacing.Name() << ": " << game->refusalText.c_str();
  }
}

// Ground that disorders a line but not a column within the step limit puts
// the line into open order first; an obstacle, which disorders both, does not.
TEST_F(AILineMoveTest, RoughGroundAheadOpensTheLine) {
  struct Case {
    int terrain;
    bool abatis;
    bool open;
  };
  Foot()->traitBytes |= kOpenOrder;
  for (const Case c : {Case{TerrainRough, false, true}, Case{TerrainClear, true, false},
                       Case{TerrainClear, false, false}}) {
    ClearUnits();
    Put(20, 5, "2.2.2");
    for (int row = 0; row < 10; ++row) {
      game->Hex(15, row).terrain = c.terrain;
      game->hexFlags.At(15, row) = c.abatis ? HexFlagBits::Abatis : 0;
    }
    game->NoteBattleChanged();
    game->RebuildAIMaps();
    MapUnit& foot = FormedFoot(13);
    ASSERT_TRUE(game->MayOpenOrder(foot));
    AIOrder& order = Order(HexCoor(-1, -1), HexCoor(19, 5));
    game->anchorHex = HexCoor(19, 5);
    UnitSelection selection(13, 5, {1});
    List<HexCoor> changed;
    game->AdvanceUnit(HexCoor(13, 5), selection, 10, INT_MAX, order, false, changed, false);
    EXPECT_EQ(game->UnitsAt(13, 5).first->value.Has2(UnitFlags2::OpenOrder), c.open)
        << "terrain " << c.terrain << ", abatis " << c.abatis << ": " << game->refusalText.c_str();
  }
  Foot()->traitBytes &= ~kOpenOrder;
}

// The units of the hex that may share the unit's move go with it while the
// hex keeps within the stacking limit; an overfull hex moves one at a time,
// and another class or organisation stays.
TEST_F(AILineMoveTest, AStackWithinTheLimitsAdvancesTogether) {
  for (const bool overfull : {false, true}) {
    ClearUnits();
    Put(20, 5, "2.2.2");
    game->RebuildAIMaps();
    FormedFoot(13);
    FormedFoot(13);
    MapUnit& other = Put(13, 5, "1.3.2");
    other.flags &= ~UnitFlags::TravelFormation;
    const int stacked = game->HexStackingPoints(13, 5);
    game->parameters->SetValue(IntParameter::MaxStacking, overfull ? stacked - 1 : 4 * stacked);
    AIOrder& order = Order(HexCoor(-1, -1), HexCoor(17, 5));
    game->scanHex = HexCoor(13, 5);
    game->anchorHex = HexCoor(-1, -1);
    List<HexCoor> changed;
    ASSERT_TRUE(game->LineUnitMove(order, HexCoor(13, 5), 1, changed)) << game->refusalText.c_str();
    EXPECT_EQ(game->UnitsAt(13, 5).Count(), overfull ? 2 : 1) << "overfull " << overfull;
  }
}

// A ship may face the ships of its own side, though that front looks away
// from the enemy; an enemy ship or a land unit there does not make it good.
TEST_F(AILineMoveTest, ShipsMayFaceTheirOwnSquadron) {
  ShipType ownShip(ItemAt("1.2.2")->nation, nullptr);
  ShipType enemyShip(ItemAt("2.2.2")->nation, nullptr);
  const HexCoor at(13, 5), ahead(13, 4);
  const DirectionSet up(DirectionSet::Up);
  struct Case {
    Item* atHex;
    Item* aheadHex;
    bool good;
  };
  const Case cases[] = {{&ownShip, &ownShip, true},
                        {&ownShip, &enemyShip, false},
                        {Foot(), &ownShip, false},
                        {&ownShip, Foot(), false}};
  for (const Case& c : cases) {
    game->UnitsAt(at.column, at.row).Clear();
    game->UnitsAt(ahead.column, ahead.row).Clear();
    game->UnitsAt(at.column, at.row).Append(MapUnit(c.atHex));
    game->UnitsAt(ahead.column, ahead.row).Append(MapUnit(c.aheadHex));
    EXPECT_EQ(game->FacingIsGood(at, up), c.good)
        << c.atHex->IsShip() << " facing " << c.aheadHex->IsShip();
  }
}

// Before the hex's units move, a creek within the step limit of the scan
// hex marks the order for a crossing; one farther off does not yet. (The
// units here are spent, so only the look ahead can mark the order.)
TEST_F(AILineMoveTest, ACreekWithinTheStepLimitMarksTheOrderBeforeTheHexMoves) {
  for (int row = 0; row < 10; ++row) {
    for (const int feature : {FeatureCreek, FeatureRoad})
      game->Hex(14, row).features[feature] = DirectionSet(DirectionSet::AllSides);
  }
  game->NoteBattleChanged();
  struct Case {
    int from;
    bool marked;
  };
  for (const Case c : {Case{12, true}, Case{9, false}}) {
    ClearUnits();
    Put(20, 5, "2.2.2");
    game->RebuildAIMaps();
    FormedFoot(c.from).movementSpent = AIMove::kSpentMovement;
    AIOrder& order = Order(HexCoor(-1, -1), HexCoor(c.from + 4, 5));
    order.flags = 0;
    game->scanHex = HexCoor(c.from, 5);
    List<HexCoor> changed;
    EXPECT_FALSE(game->HexLineMove(order, changed));
    EXPECT_EQ((order.flags & AIOrderFlags::Crossing) != 0, c.marked) << "from " << c.from;
  }
}
