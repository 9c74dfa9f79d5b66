/*
 * Runs StrategicMove on a game object whose movers only record their names, to check which mover
 * an order is handed to and which step code is left behind. The fixture stands a brigade at (2,
 * 5); a test places the enemy near or far, makes a fresh current order with Order, and gets code
 * and mover back from Decide as one string. The other tests call single helpers directly:
 * shortening a far destination, fire range, approach hexes at gates and walls, pushing back
 * skirmishers, and the crossing mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/HexGeometry.h"
#include "Base/Map/Terrain.h"
#include "Units/Parameters/ParameterData.h"
#include "src/Ai/AITestSupport.h"

namespace {

// A game object whose movers note which one the cascade handed over to.
class CascadeProbe : public Control {
 public:
  std::vector<std::string> movers;
  bool chargeActs = false;
  bool screenActs = false;

 protected:
  // Records the mover and passes back what it should report; the default false stands for a mover
  // that moved nothing.
  bool Note(const char* mover, bool acts = false) {
    movers.emplace_back(mover);
    return acts;
  }
  // A declined charge is not noted, because && stops before Note, so the cascade goes on and the
  // name seen is the mover it fell through to.
  bool ChargeStep(AIOrder&, List<HexCoor>&) override { return chargeActs && Note("charge", true); }
  bool SkirmisherScreen(AIOrder&, List<HexCoor>&) override {
    return screenActs && Note("screen", true);
  }
  bool ColumnOfMarchMove(AIOrder&, List<HexCoor>&) override { return Note("march"); }
  bool ColumnMove(AIOrder&, List<HexCoor>&) override { return Note("column"); }
  bool LineMove(AIOrder&, List<HexCoor>&) override { return Note("line"); }
  bool LoneLeaderMove(AIOrder&, List<HexCoor>&) override { return Note("leader"); }
  bool UnitMove(AIOrder&, List<HexCoor>&) override { return Note("unit"); }
};

// Side 0's First Brigade at (2, 5) on a 60 x 10 map, the enemy's foot far
// off at (58, 5) or close by at (8, 5).
class AIMoveCascadeTest : public AITest {
 protected:
  AIMoveCascadeTest() {
    probe = UseGame(std::make_unique<CascadeProbe>(), 60, 10);
    MoveSideZeroAtNoon();
    // Switched off here and again in the destructor, so a test that turns it on cannot carry it
    // into the next one.
    ColumnOfMarchActive = false;
    Put(2, 5, "1.2.2");
    Put(2, 5, "1.2.1");
  }
  ~AIMoveCascadeTest() override { ColumnOfMarchActive = false; }

  void EnemyAt(int column) {
    Put(column, 5, "2.2.2");
    game->RebuildAIMaps();
  }

  // The brigade's order with its leader on the map, current, scan at (2, 5).
  AIOrder& Order(const char* path = "1.2", bool leaderOnMap = true) {
    AIOrder order(ItemAt(path), kAttack, HexCoor(30, 5), HexBox(), MapUnit(), HexCoor(), 0, 0);
    order.area.Include(2, 5);
    if (leaderOnMap) order.leaderHex = HexCoor(2, 5);
    // Emptying the list first leaves the new order as side 0's sole one. A reference from an
    // earlier call must not be used after this point.
    game->orderLists.ClearSide(0);
    game->orderLists.AppendOrder(0, order);
    game->orderLists.current = game->orderLists.Orders(0).first;
    game->scanHex = HexCoor(2, 5);
    return game->orderLists.current->value;
  }

  // Both records are emptied first, so the answer belongs to this call: the step code, then the
  // last mover noted, as in "MCOL column". No code and no mover gives an empty string.
  std::string Decide(AIOrder& order) {
    List<HexCoor> changed;
    probe->movers.clear();
    game->lastStepCode.clear();
    game->StrategicMove(order, changed);
    return game->lastStepCode + (probe->movers.empty() ? "" : " " + probe->movers.back());
  }

  CascadeProbe* probe = nullptr;
};

}  // namespace

TEST_F(AIMoveCascadeTest, EachStepCodeOnItsFixture) {
  EnemyAt(58);
  EXPECT_EQ(Decide(Order("1.2.1")), "MALL leader") << "a leader's order, even with a charge ready";
  EXPECT_EQ(Decide(Order("1.2", false)), "MALU unit") << "no leader hex";
  EXPECT_EQ(Decide(Order()), "MCOL column") << "far off, no column of march";
  ColumnOfMarchActive = true;
  EXPECT_EQ(Decide(Order()), "MCOM march") << "far off, the march is safe";
  ColumnOfMarchActive = false;
  probe->chargeActs = true;
  EXPECT_EQ(Decide(Order()), "CHRG charge");
  // chargeActs is still true, so it is the zero count that keeps the charge from being tried.
  game->chargePending = 0;
  EXPECT_EQ(Decide(Order()), "MCOL column") << "charges exhausted";
  game->chargePending = 1;
  probe->chargeActs = false;

  EnemyAt(8);
  EXPECT_EQ(Decide(Order()), "MLNO line") << "within the engage range";
  probe->screenActs = true;
  EXPECT_EQ(Decide(Order()), "MSKI screen");
  game->skirmishPending = 0;
  EXPECT_EQ(Decide(Order()), "MLNO line");

  game->scanHex = HexCoor(-1, -1);
  AIOrder& order = Order();
  // Order points the scan at (2, 5), so the hex has to be made invalid again after that call.
  game->scanHex = HexCoor(-1, -1);
  EXPECT_EQ(Decide(order), "") << "no scan hex: no decision";
}

TEST_F(AIMoveCascadeTest, AnEngagedBrigadeMovesInLineUnlessItMustCross) {
  EnemyAt(58);
  // The flag goes on one unit of the stack; at 56 hexes from the enemy the order would otherwise
  // move in column.
  game->UnitsAt(2, 5).first->value.flags |= UnitFlags::Acted;
  EXPECT_EQ(Decide(Order()), "MLNO line") << "far off, but one unit engaged";
  EXPECT_TRUE(game->HasEngagedUnit(Order(), 3));
  EXPECT_FALSE(game->HasEngagedUnit(Order("1"), 3)) << "armies, wings and corps are not asked";

  // The crossing mark: standing in water makes the crossing, and the
  // marked order moves in column even when engaged.
  game->Hex(2, 5).terrain = TerrainWater;
  AIOrder& crossing = Order();
  // The unit still carries Acted here, so the crossing is shown to outrank the engagement.
  EXPECT_EQ(Decide(crossing), "MCOL column");
  EXPECT_TRUE(crossing.flags & AIOrderFlags::Crossing);
  EXPECT_FALSE(crossing.flags & AIOrderFlags::Breach) << "no assault under way";
}

TEST_F(AIMoveCascadeTest, AFarDestinationIsPulledWithin80AndOntoARoad) {
  UseMap(300, 20);
  HexCoor destination(210, 10);
  // Each round takes off a quarter of the remaining offset, rounded down: 200 gives 50, 150 gives
  // 37, 113 gives 28 and 85 gives 21. The 64 hexes left are within 80, so the pull stops.
  game->ShortenDestination(HexCoor(10, 10), destination, 80);
  EXPECT_LE(HexDistance(10, 10, destination.column, destination.row), 80);
  EXPECT_EQ(destination, HexCoor(74, 10)) << "by quarters: 210, 160, 123, 95, 74; no road near";

  // Two road hexes equally near (5 off), and a farther one: the last in
  // scan order (columns outer, rows inner) of the nearest wins.
  game->Hex(74, 15).features[FeatureRoad].Add(DirectionSet::Up);
  // (79, 10) is 5 columns from the pulled point (74, 10), just as (74, 15) is 5 rows from it; (83,
  // 10) is 9 off.
  game->Hex(79, 10).features[FeatureRoad].Add(DirectionSet::Up);
  game->Hex(83, 10).features[FeatureRoad].Add(DirectionSet::Up);
  destination = HexCoor(210, 10);
  game->ShortenDestination(HexCoor(10, 10), destination, 80);
  EXPECT_EQ(destination, HexCoor(79, 10));

  // Within 3 on both axes a quarter moves nothing: the pull ends there
  // instead of looping for ever.
  destination = HexCoor(13, 10);
  // The offset of 3 is over the limit of 1, but 3 / 4 rounds down to 0.
  game->ShortenDestination(HexCoor(10, 10), destination, 1);
  EXPECT_EQ(destination, HexCoor(13, 10));

  // Near enough already: left alone, road or not.
  destination = HexCoor(50, 10);
  game->ShortenDestination(HexCoor(10, 10), destination, 80);
  EXPECT_EQ(destination, HexCoor(50, 10));
}

TEST_F(AIMoveCascadeTest, TheMovementFireRangeHoldsOrReachesHalfway) {
  const MapUnit guns(ItemAt("1.2.4"));
  const Load* load = game->CurrentLoad(guns);
  ASSERT_NE(load, nullptr);
  const int maximum = game->MaxRangeHexes(load);
  EXPECT_EQ(game->AIMove::FireRange(guns, true), maximum);
  // Without holding, the range is the larger of the effective range and just over half the
  // maximum: a maximum of 9 would give at least 5.
  EXPECT_EQ(game->AIMove::FireRange(guns, false),
            std::max(game->EffectiveRangeHexes(load), maximum / 2 + 1));
  const MapUnit leader(ItemAt("1.2.1"));
  EXPECT_EQ(game->AIMove::FireRange(leader, true), 0) << "no load";
  // With no load the maximum is 0, and 0 / 2 + 1 leaves 1.
  EXPECT_EQ(game->AIMove::FireRange(leader, false), 1);
}

TEST_F(AIMoveCascadeTest, AGatesApproachHexLiesOnTheAskedSide) {
  // A gate at (10, 5) standing on its three lower sides and opening down
  // only, walls to its sides: beside the door, (9, 6) and (11, 6), is outside.
  game->fortGates.At(10, 5) = FortRecord{
      DirectionSet(DirectionSet::DownRight | DirectionSet::Down | DirectionSet::DownLeft),
      DirectionSet(DirectionSet::Down), 100};
  game->fortWalls.At(9, 5) = FortRecord{DirectionSet(DirectionSet::Down),
                                        DirectionSet(DirectionSet::Down), 100};
  // More than one hex can qualify, so the call is repeated and whatever it returns has to meet the
  // conditions.
  for (int n = 0; n < 20; ++n) {
    const HexCoor outside = game->GateApproachHex(10, 5, true, true);
    ASSERT_TRUE(outside.IsValid());
    EXPECT_TRUE(game->GateOpensTowards(10, 5, outside.column, outside.row));
    EXPECT_FALSE(game->HasAnyFortStructure(outside.column, outside.row));
    const HexCoor inside = game->GateApproachHex(10, 5, true, false);
    ASSERT_TRUE(inside.IsValid());
    EXPECT_FALSE(game->GateOpensTowards(10, 5, inside.column, inside.row));
    // The gate's third upper neighbour, (9, 5), holds a wall and so is not accepted.
    EXPECT_TRUE(inside == HexCoor(10, 4) || inside == HexCoor(11, 5))
        << inside.column << "," << inside.row << " is no inside approach";
  }
  // Towers on the two inside hexes left: no inside approach, not even beside the door.
  for (HexCoor tower : {HexCoor(10, 4), HexCoor(11, 5)}) {
    game->fortTowers.At(tower.column, tower.row) =
        FortRecord{DirectionSet(DirectionSet::Up), DirectionSet(DirectionSet::Up), 100};
  }
  EXPECT_EQ(game->GateApproachHex(10, 5, true, false), HexCoor(-1, -1));
  EXPECT_EQ(game->GateApproachHex(10, 5, true, true), HexCoor(10, 6));
  EXPECT_EQ(game->GateApproachHex(10, 5, false, true), HexCoor(-1, -1)) << "the gate is intact";
  EXPECT_EQ(game->GateApproachHex(3, 3, true, true), HexCoor(-1, -1)) << "no gate";
  EXPECT_EQ(game->TowerApproachHex(10, 5, true, true), HexCoor(-1, -1)) << "no tower";
  const HexCoor wallSide = game->WallApproachHex(9, 5, true, true);
  EXPECT_TRUE(game->AnyWallFacesTowards(9, 5, wallSide.column, wallSide.row));
}

TEST_F(AIMoveCascadeTest, AStepPushesBackSkirmishersInTheWay) {
  // Takes the fixture's brigade off its hex, since its foot is placed again at (4, 6).
  game->UnitsAt(2, 5).Clear();
  game->parameters->Reset(NationCount());
  game->optionalRules |= 0x8000000;  // "Push Back Skirmishers"
  MapUnit& foot = Put(4, 6, "1.2.2");
  foot.flags &= ~UnitFlags::TravelFormation;
  foot.facing = DirectionSet(DirectionSet::Up);
  MapUnit& skirmishers = Put(4, 5, "2.2.5");
  skirmishers.flags &= ~UnitFlags::TravelFormation;
  skirmishers.flags |= UnitFlags::SkirmisherPart;
  skirmishers.strength = 100;  // a screen weak enough to push
  skirmishers.facing = DirectionSet(DirectionSet::Down);
  UnitSelection selection(4, 6, {1});
  int count = 1;
  ASSERT_TRUE(game->CanPushBackMove(selection, 4, 5)) << "the fixture allows a push-back";
  EXPECT_TRUE(game->StepSelection(HexCoor(4, 6), HexCoor(4, 5), selection, count));
  EXPECT_EQ(count, 1);
  ASSERT_FALSE(game->UnitsAt(4, 5).IsEmpty());
  EXPECT_EQ(game->UnitsAt(4, 5).first->value.item, ItemAt("1.2.2"));
  EXPECT_FALSE(game->UnitsAt(4, 5).first->value.Has2(UnitFlags2::SelectionMark));
  int skirmisherHexes = 0;
  for (int c = 0; c < 60; ++c) {
    // Counts side 1's hexes over the 60 x 10 map: 0 would mean the skirmishers were lost, 2 that
    // they were split.
    for (int r = 0; r < 10; ++r) skirmisherHexes += game->IsHexOfSide(c, r, 1);
  }
  EXPECT_EQ(skirmisherHexes, 1) << "the skirmishers went back, not away";
}

TEST_F(AIMoveCascadeTest, TheCrossingMarkWantsWaterAndNoMarkYet) {
  AIOrder& order = Order();
  EXPECT_FALSE(game->CrossingAhead(HexCoor(2, 5), HexCoor(9, 5), order, 10, false))
      << "dry ground all the way";
  EXPECT_FALSE(game->CrossingAhead(HexCoor(3, 3), HexCoor(9, 5), order, 10, false))
      << "no unit at the hex";
  game->Hex(2, 5).terrain = TerrainWater;
  EXPECT_TRUE(game->CrossingAhead(HexCoor(2, 5), HexCoor(9, 5), order, 10, false))
      << "standing in the water";
  game->season = kFrozenSeason;
  EXPECT_FALSE(game->CrossingAhead(HexCoor(2, 5), HexCoor(9, 5), order, 10, false))
      << "frozen water is crossed like ground";
  // Back to an unfrozen season with the water still in place, so the mark alone accounts for the
  // refusal.
  game->season = 0;
  order.flags |= AIOrderFlags::Crossing;
  EXPECT_FALSE(game->CrossingAhead(HexCoor(2, 5), HexCoor(9, 5), order, 10, false))
      << "already marked";
}
