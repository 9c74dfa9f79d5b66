#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Base/HexGeometry.h"
#include "Base/Map/Terrain.h"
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
