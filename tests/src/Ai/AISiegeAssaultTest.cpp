#include <gtest/gtest.h>

#include "Units/OrderOfBattle/LeafItems.h"
#include "src/Ai/AITestSupport.h"

namespace {

// A fort front along row 5, outside below it: a wall at column 10, a gate at
// 12 and a wall at 14, all facing down.
class AISiegeAssaultTest : public AITest {
 protected:
  AISiegeAssaultTest() {
    UseMap(24, 16);
    MoveSideZeroAtNoon();
    UseSiege(true);
    const DirectionSet down(DirectionSet::Down);
    game->fortWalls.At(10, 5) = FortRecord{down, down, 100};
    game->fortGates.At(12, 5) = FortRecord{down, down, 100};
    game->fortWalls.At(14, 5) = FortRecord{down, down, 100};
  }
  ~AISiegeAssaultTest() override { UseSiege(false); }

  HexCoor Target(const MapUnit& unit, HexCoor from) const {
    return game->FortApproachHex(from, unit, HexCoor(12, 5));
  }
};

}  // namespace

TEST_F(AISiegeAssaultTest, EachKindMakesForItsOwnPartOfTheFort) {
  const HexCoor from(11, 12);
  MapUnit& ladders = Put(from.column, from.row, "1.2.2", 0, UnitFlags2::LadderReady);
  MapUnit& foot = Put(from.column, from.row, "1.3.2");
  MapUnit& horse = Put(from.column, from.row, "1.2.3");
  EXPECT_EQ(AIMove::SiegeKindOf(ladders), AIMove::kLadderKind);
  EXPECT_EQ(AIMove::SiegeKindOf(foot), AIMove::kNoSiegeKind);

  EXPECT_EQ(Target(ladders, from), HexCoor(10, 6)) << "outside the nearest wall";
  EXPECT_EQ(Target(foot, from), HexCoor(12, 6)) << "no breach: outside the gate";
  EXPECT_FALSE(Target(horse, from).IsValid()) << "horse takes no fort target";

  // A breach draws the foot; the ladders keep to what still stands.
  game->fortWalls.At(14, 5).strength = 0;
  EXPECT_EQ(Target(foot, from), HexCoor(14, 5));
  EXPECT_EQ(Target(ladders, HexCoor(15, 12)), HexCoor(10, 6));
}

TEST_F(AISiegeAssaultTest, TheAssaultIsUnderWayOnlyWhenTheTroopsAreNear) {
  MapUnit& ladders = Put(11, 14, "1.2.2", 0, UnitFlags2::LadderReady);
  AIOrder order(ItemAt("1.2"), kAttack, HexCoor(12, 5), HexBox(), MapUnit(), HexCoor(), 0, 0);
  order.area.Include(11, 14);
  order.area.Include(11, 14);
  const HexCoor target(10, 6);
  EXPECT_TRUE(game->AttacksFort(order));
  EXPECT_TRUE(game->AssaultInReach(order, HexCoor(11, 12), target, AIMove::kLadderKind));
  game->tuning.approachRange = 2;  // the area's centre too far as well
  EXPECT_FALSE(game->AssaultInReach(order, HexCoor(11, 15), target, AIMove::kLadderKind));

  // Stop distances: ladders go up to the wall, plain foot follows the line.
  int stop = 0;
  ASSERT_TRUE(game->SiegeStopDistance(ladders, HexCoor(11, 14), order, stop));
  EXPECT_EQ(stop, 1);
  EXPECT_FALSE(game->SiegeStopDistance(Put(11, 14, "1.3.2"), HexCoor(11, 14), order, stop));
  order.type = kDefend;
  EXPECT_FALSE(game->AttacksFort(order));
}

// Ladders moving up in line make for the wall and set the battle's assault
// flag, which is saved with it.
TEST_F(AISiegeAssaultTest, LaddersInLineMakeForTheWallAndSetTheAssaultFlag) {
  Put(10, 11, "1.2.2", 0, UnitFlags2::LadderReady);
  Put(22, 5, "2.2.2");
  AIOrder order(ItemAt("1.2"), kAttack, HexCoor(12, 5), HexBox(), MapUnit(), HexCoor(), 0, 0);
  order.area.Include(10, 11);
  game->orderLists.AppendOrder(0, order);
  game->orderLists.current = game->orderLists.Orders(0).first;
  game->RebuildAIMaps();
  game->scanHex = HexCoor(10, 11);
  game->stepDestHex = HexCoor(12, 5);
  game->aiFlags = 0;
  List<HexCoor> changed;
  game->LineUnitMove(game->orderLists.current->value, HexCoor(10, 11), 1, changed);
  EXPECT_EQ(game->anchorHex, HexCoor(10, 6));
  EXPECT_TRUE(game->AssaultUnderWay());
  EXPECT_NE(game->aiFlags & AIMove::kAssaultFlag, 0u);
}

// A line steps onto a deployed ladder only in column and within the fort's
// stacking.
TEST_F(AISiegeAssaultTest, OntoALadderOnlyInColumnAndWithinTheFortsStacking) {
  const HexCoor from(10, 8), ladder(10, 7);
  UseTitle("ctr");  // a siege title with ladders and towers
  game->SetLadderSides(ladder.column, ladder.row, DirectionSet(DirectionSet::Up));
  ASSERT_TRUE(game->HasDeployedLadder(ladder.column, ladder.row));
  MapUnit& foot = Put(from.column, from.row, "1.2.2");
  const UnitSelection selection(from.column, from.row, {1});
  struct Case {
    bool inColumn;
    int strength;
    bool blocked;
  };
  for (const Case c : {Case{false, 300, true}, Case{true, 300, false}, Case{true, 5000, true}}) {
    foot.flags = c.inColumn ? uint32_t{UnitFlags::TravelFormation} : 0u;
    foot.strength = c.strength;
    EXPECT_EQ(game->FortEntryBlocked(from, ladder, selection), c.blocked)
        << c.inColumn << " " << c.strength;
  }
  foot.flags = 0;
  EXPECT_FALSE(game->FortEntryBlocked(from, HexCoor(9, 8), selection)) << "open ground";
}

// Siege troops at the walls keep their posts rather than follow their
// organisation; sappers only where two walls meet and no enemy stands beside.
TEST_F(AISiegeAssaultTest, SiegeTroopsAtTheWallsKeepTheirPosts) {
  MapUnit ladders(ItemAt("1.2.2"));
  ladders.flags = 0;
  ladders.flags2 = UnitFlags2::LadderReady;
  EXPECT_TRUE(game->MustStay(ladders, HexCoor(10, 6))) << "beside the wall";
  EXPECT_FALSE(game->MustStay(ladders, HexCoor(10, 9))) << "away from it";

  static_cast<UnitItem*>(ItemAt("1.3.2"))->traitBytes |= kSapper;
  MapUnit sappers(ItemAt("1.3.2"));
  sappers.flags = 0;
  EXPECT_FALSE(game->MustStay(sappers, HexCoor(11, 6))) << "one wall beside it";
  const DirectionSet down(DirectionSet::Down);
  game->fortWalls.At(11, 5) = FortRecord{down, down, 100};
  EXPECT_TRUE(game->MustStay(sappers, HexCoor(11, 6))) << "two walls beside it";
  Put(11, 7, "2.2.2");
  EXPECT_FALSE(game->MustStay(sappers, HexCoor(11, 6))) << "the enemy beside it";
  static_cast<UnitItem*>(ItemAt("1.3.2"))->traitBytes &= ~kSapper;

  UseSiege(false);
  EXPECT_FALSE(game->MustStay(ladders, HexCoor(10, 6))) << "no siege, no posts";
}

// Under the siege title a ladder keeps the units of its hex in column.
TEST_F(AISiegeAssaultTest, ALadderKeepsItsHexInColumn) {
  MapUnit foot(ItemAt("1.2.2"));
  foot.flags = UnitFlags::TravelFormation;
  EXPECT_TRUE(game->MayTakeLine(foot, HexCoor(10, 9), true)) << "open ground";
  UseTitle("ctr");  // a siege title with ladders and towers
  game->SetLadderSides(10, 6, DirectionSet(DirectionSet::Up));
  EXPECT_FALSE(game->MayTakeLine(foot, HexCoor(10, 6), true)) << "a ladder";
  EXPECT_TRUE(game->MayTakeLine(foot, HexCoor(10, 6), false)) << "asked without the siege rules";
}

// Climbers on a ladder hold their post against the line and go over the
// wall in front of them, leaving the guns of their hex behind.
TEST_F(AISiegeAssaultTest, ClimbersHoldTheirPostAndGoOverTheWallWithoutTheGuns) {
  const HexCoor below(10, 6), wall(10, 5);
  MapUnit& climbers =
      Put(below.column, below.row, "1.2.2", UnitFlags::TravelFormation, UnitFlags2::OnLadder);
  climbers.facing = DirectionSet(DirectionSet::Up);
  Put(below.column, below.row, "1.2.4");
  EXPECT_TRUE(game->MustStay(climbers, below)) << "beside the wall";
  EXPECT_FALSE(game->MustStay(climbers, HexCoor(10, 9))) << "away from it";

  UseTitle("ctr");  // a siege title with ladders and towers
  game->SetLadderSides(below.column, below.row, DirectionSet(DirectionSet::Up));
  List<HexCoor> changed;
  ASSERT_TRUE(game->WallAction(climbers, below, changed)) << game->refusalText.c_str();
  ASSERT_EQ(game->UnitsAt(wall.column, wall.row).Count(), 1);
  EXPECT_EQ(game->UnitsAt(wall.column, wall.row).first->value.item, ItemAt("1.2.2"));
  ASSERT_EQ(game->UnitsAt(below.column, below.row).Count(), 1);
  EXPECT_EQ(game->UnitsAt(below.column, below.row).first->value.item, ItemAt("1.2.4"));
}
