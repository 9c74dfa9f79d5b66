/*
 * Tests of how the computer's horse picks a target to charge, rides up to it and claims it, and of
 * how horse on the move keeps its distance from enemy foot. The fixture puts horse, spotted
 * enemies and an order on a small map. Most tests then ask ChargeTarget directly through TargetOf,
 * while the first runs a whole StrategicMove. The horse must be placed before TargetOf is called,
 * because its stack supplies the unit and the facing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Base/HexGeometry.h"
#include "addons/Logging.h"
#include "src/Ai/AITestSupport.h"

namespace {

class AIChargeTest : public AITest {
 protected:
  // ColumnOfMarchActive is a global that outlives the fixture, so it is set here for each test and
  // not left to whatever ran before.
  AIChargeTest() {
    UseMap(20, 10);
    MoveSideZeroAtNoon();
    ColumnOfMarchActive = false;
  }

  // Mounted horse of the first brigade at the hex, facing the hex `toward`.
  MapUnit& Horse(HexCoor at, HexCoor toward) {
    MapUnit& horse = Put(at.column, at.row, "1.2.3");
    // Takes the first direction, counted from Up, whose arc holds the target hex. Arcs may share
    // hexes, so the break decides which facing is used; if none matches, the unit keeps the facing
    // that Put gave it.
    for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
      if (IsInArc(at.column, at.row, d, toward.column, toward.row)) {
        horse.facing = d;
        break;
      }
    }
    return horse;
  }

  // An enemy unit the computer's side has spotted, facing away from column 0.
  MapUnit& Enemy(HexCoor at, const char* path, int strength) {
    MapUnit& unit = Put(at.column, at.row, path);
    unit.strength = strength;
    unit.facing = DirectionSet(DirectionSet::DownRight);
    // The spotting entry is set by hand for side 0, as these tests run no spotting step.
    game->spotting[0].At(at.column, at.row) = 1;
    return unit;
  }

  // Adds an order with the area from (0, 0) to (10, 9) and makes the first order of side 0 the
  // current one. A test that needs a second order must clear the side first, or it gets the old
  // one back. The maps are rebuilt here, so units placed earlier are taken in.
  AIOrder& Order(int type, HexCoor scan) {
    AIOrder order(ItemAt("1.2"), type, HexCoor(18, 5), HexBox(), MapUnit(), HexCoor(), 0, 0);
    order.area.Include(0, 0);
    order.area.Include(10, 9);
    game->orderLists.AppendOrder(0, order);
    game->orderLists.current = game->orderLists.Orders(0).first;
    game->RebuildAIMaps();
    game->scanHex = scan;
    return game->orderLists.current->value;
  }

  // An invalid hex means that no charge is found. The first unit of the stack stands for the
  // charging horse, so the stack at the hex must not be empty; the path is thrown away.
  HexCoor TargetOf(HexCoor from, const AIOrder& order) {
    List<HexCoor> path;
    const MapUnit& horse = game->UnitsAt(from.column, from.row).first->value;
    return game->ChargeTarget(from, game->FacingGroupStrength(from, horse.facing), horse, 1, order,
                              path);
  }
};

}  // namespace

// Follows one charge through StrategicMove. The horse must end adjacent to the enemy with its
// Charging flag set, and the approach hex must be stored under the target's coordinates, which is
// also what marks the target as taken.
TEST_F(AIChargeTest, HorseRidesUpToWhatItCanBeatAndClaimsIt) {
  const HexCoor from(4, 5), target(7, 5);
  Horse(from, target);
  Enemy(target, "2.2.2", 150);
  AIOrder& order = Order(kAttack, from);
  List<HexCoor> changed;
  ASSERT_TRUE(game->StrategicMove(order, changed));
  EXPECT_EQ(game->lastStepCode, "CHRG");
  const HexCoor reached = game->GetApproachHex(target.column, target.row);
  ASSERT_TRUE(reached.IsValid()) << "the hex it attacks from is kept for the melee";
  EXPECT_EQ(HexDistance(reached.column, reached.row, target.column, target.row), 1);
  ASSERT_FALSE(game->UnitsAt(reached.column, reached.row).IsEmpty());
  EXPECT_EQ(game->UnitsAt(reached.column, reached.row).first->value.item, ItemAt("1.2.3"));
  EXPECT_TRUE(game->UnitsAt(reached.column, reached.row).first->value.Has(UnitFlags::Charging));
  EXPECT_EQ(std::string(game->actionText.c_str()).rfind("Moving units", 0), 0u)
      << game->actionText.c_str();

  // Fresh horse elsewhere does not charge the claimed hex again.
  const HexCoor second(4, 3);
  Horse(second, target);
  // The target is still in front of this horse, so the claim made by the first charge is what must
  // turn it away.
  EXPECT_FALSE(TargetOf(second, order).IsValid());
  game->scanHex = second;
  game->StrategicMove(order, changed);
  EXPECT_NE(game->lastStepCode, "CHRG");
  EXPECT_EQ(game->chargePending, 0) << "a step that finds nothing ends the charges";
}

// With the horse at column 4 and a range of 4, distances 2 to 4 count. The first three enemies
// stand at distance 1, at 3 but behind, and at 5, so none may be chosen however weak they are.
TEST_F(AIChargeTest, OnlyTargetsTwoToTheChargeRangeAheadAreCharged) {
  const HexCoor from(4, 5);
  Horse(from, HexCoor(8, 5));
  AIOrder& order = Order(kAttack, from);
  Enemy(HexCoor(5, 5), "2.2.2", 10);  // adjacent: the melee's, not a charge's
  Enemy(HexCoor(1, 5), "2.2.2", 10);  // behind
  Enemy(HexCoor(9, 5), "2.2.2", 10);  // beyond the range of 4
  game->RebuildAIMaps();
  EXPECT_FALSE(TargetOf(from, order).IsValid());
  // Distance 2, straight ahead. The earlier enemies stay in place, so this also shows that they do
  // not hinder a proper target.
  Enemy(HexCoor(6, 5), "2.2.2", 10);
  EXPECT_EQ(TargetOf(from, order), HexCoor(6, 5));
}

TEST_F(AIChargeTest, AFlankedTargetCountsHalfItsStrength) {
  // The process id keeps test runs that go on at the same time from writing to one file.
  const std::string log = ::testing::TempDir() + std::to_string(getpid()) + "-ai-charge-engine.log";
  // Lines left by an earlier run under the same process id could otherwise satisfy the searches
  // below.
  std::remove(log.c_str());
  SetLogFilePath(LogDestination::EngineLog, log);
  // The log level is global. Both results are stored first and checked after it is put back, so a
  // failed check cannot leave the raised level to later tests.
  const int savedLevel = _loglevel;
  _loglevel = 5;
  const HexCoor from(4, 5), target(7, 5);
  Horse(from, target);
  // 900 own need 1.85 times the enemy's 700: met only when the target is flanked.
  MapUnit& enemy = Enemy(target, "2.2.2", 1000);
  AIOrder& order = Order(kAttack, from);
  enemy.facing = DirectionSet(DirectionSet::DownRight);
  const HexCoor flanked = TargetOf(from, order);
  // Turns the enemy towards the horse. There is no break, so where two arcs share the hex the last
  // direction is taken; either one has the horse in front.
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    if (IsInArc(target.column, target.row, d, from.column, from.row)) enemy.facing = d;
  }
  const HexCoor facing = TargetOf(from, order);
  _loglevel = savedLevel;
  SetLogFilePath(LogDestination::EngineLog, "");
  EXPECT_EQ(flanked, target);
  EXPECT_FALSE(facing.IsValid()) << "a front to the horse keeps its whole strength";

  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("CHARGE: 4/5 -> 7/5: Own: 300 Total 300 Enemy: "), std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("Enemy: 350\n"), std::string::npos) << text.str();
}

TEST_F(AIChargeTest, SkirmishersAloneTwoHexesAwayAreChargedUnderAnAttackOrder) {
  const HexCoor from(4, 5), target(6, 5);
  Horse(from, target);
  // At 5000 the skirmishers are far too many to be beaten on strength, so a charge here can come
  // from the skirmisher rule alone.
  Enemy(target, "2.2.5", 5000).flags |= UnitFlags::SkirmisherPart;
  struct Case {
    int type;
    bool charged;
  };
  for (const Case c : {Case{kAttack, true}, Case{kDefend, false}}) {
    // Order hands back the side's first order, so without this the second pass would test the
    // attack order again.
    game->orderLists.ClearSide(0);
    AIOrder& order = Order(c.type, from);
    EXPECT_EQ(TargetOf(from, order).IsValid(), c.charged) << c.type;
  }
}

// The enemy at row 5 is placed first, yet row 4 is expected: the order in which the hexes are
// searched breaks the tie, not the order in which units were placed.
TEST_F(AIChargeTest, OfEqualPathsTheFirstFoundIsKept) {
  const HexCoor from(4, 5);
  Horse(from, HexCoor(7, 5));
  Enemy(HexCoor(7, 5), "2.2.2", 10);
  Enemy(HexCoor(7, 4), "2.2.2", 10);
  AIOrder& order = Order(kAttack, from);
  const HexCoor chosen = TargetOf(from, order);
  ASSERT_TRUE(chosen.IsValid());
  EXPECT_EQ(chosen, HexCoor(7, 4)) << "same column: the smaller row was found first";
}

TEST_F(AIChargeTest, TheLossRatioIsARealQuotientOfTheMeans) {
  struct Case {
    double attackLow, attackHigh, defenceLow, defenceHigh, ratio;
  };
  for (const Case c : {Case{40, 160, 20, 100, 100.0 / 60.0}, Case{3, 4, 1, 2, 3.5 / 1.5},
                       Case{3, 4, 0, 0, 3.5}}) {
    game->parameters->SetValue(RealParameter::AttackLow, c.attackLow);
    game->parameters->SetValue(RealParameter::AttackHigh, c.attackHigh);
    game->parameters->SetValue(RealParameter::DefenseLow, c.defenceLow);
    game->parameters->SetValue(RealParameter::DefenseHigh, c.defenceHigh);
    EXPECT_DOUBLE_EQ(game->ChargeLossRatio(), c.ratio) << c.defenceLow << " " << c.defenceHigh;
  }
}

// Horse on an automatic move keeps out of the charge range of the enemy's
// foot; foot, leaders alone and unit orders are not held back.
TEST_F(AIChargeTest, HorseOnTheMoveKeepsOutOfTheChargeRangeOfFoot) {
  Enemy(HexCoor(15, 5), "2.2.2", 600);
  game->RebuildAIMaps();
  const int range = game->ChargeRange();
  HexCoor outside(-1, -1), inside(-1, -1), farther(-1, -1);
  // Finds the hex by the measured infantry distance, so the test holds for whatever ChargeRange
  // returns. The column to the right lies nearer the enemy at column 15 and the one to the left
  // farther away.
  for (int column = 1; column < 15; ++column) {
    if (game->GetInfantryDistance(column, 5) == range) {
      outside = HexCoor(column, 5);
      inside = HexCoor(column + 1, 5);
      farther = HexCoor(column - 1, 5);
    }
  }
  ASSERT_TRUE(outside.IsValid());
  ASSERT_LT(game->GetInfantryDistance(inside.column, inside.row), range);
  // Selections count positions from 1, so here 1 is the horse, 2 the foot and 3 the leader.
  Put(outside.column, outside.row, "1.2.3");
  Put(outside.column, outside.row, "1.2.2");
  Put(outside.column, outside.row, "1.2.1");
  struct Case {
    std::vector<int32_t> positions;
    HexCoor to;
    bool blocked;
  };
  // Horse is held back with or without a leader beside it, but may ride away from the foot. Foot
  // or a leader alone may step inside the range.
  for (const Case& c : {Case{{1}, inside, true}, Case{{1, 3}, inside, true},
                        Case{{1}, farther, false}, Case{{2}, inside, false},
                        Case{{3}, inside, false}}) {
    const UnitSelection selection(outside.column, outside.row, c.positions);
    EXPECT_EQ(game->MoveBlocked(outside, c.to, selection, false), c.blocked)
        << c.positions.size() << " " << c.to.column;
  }
  // The same move that was blocked above is allowed while unitOrder is set.
  game->unitOrder = 1;
  EXPECT_FALSE(game->MoveBlocked(outside, inside, UnitSelection(outside.column, outside.row, {1}),
                                 false));
  game->unitOrder = 0;
}
