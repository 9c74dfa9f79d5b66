/*
 * Checks the single actions the computer tries on a hex during its movement sweep: block, open
 * order, stepping off roads, stack order, unlimbering, withdrawal in sieges and the leader's move.
 * Most tests call one action directly, while two go through MoveAI to show that the sweep reaches
 * it. Units are placed and the AI maps rebuilt before each call, since the actions weigh enemy
 * distance. Tests that alter a shared item or turn siege rules on put them back before later
 * checks rely on them.
 */
#include <gtest/gtest.h>

#include <string>

#include "Base/HexGeometry.h"
#include "Base/Map/Terrain.h"
#include "Units/OrderOfBattle/LeafItems.h"
#include "src/Ai/AITestSupport.h"

namespace {

// A bit of the item's trait word, next to kCanBlock, so it has to be changed without disturbing
// the rest of the word.
constexpr uint32_t kEarlyBlockTrait = 0x2;

class AIHexSweepTest : public AITest {
 protected:
  AIHexSweepTest() {
    UseMap(40, 10);
    MoveSideZeroAtNoon();
    ColumnOfMarchActive = false;
  }
  ~AIHexSweepTest() override { game->tuning.movementFlag = false; }

  std::string Text() const { return game->actionText.c_str(); }
};

}  // namespace

TEST_F(AIHexSweepTest, BlockFollowsTheHorseByTheMovementFlag) {
  // Set once for all cases. The loop rewrites only the early-block bit, so this one survives.
  Foot()->traitWord |= kCanBlock;
  // A case gives the state before and whether the action should do something. The state after
  // follows from the two: in block and acting means out of block, in block and not acting means
  // still in it.
  struct Case {
    bool movementFlag;
    bool earlyBlock;
    bool inBlock;
    const char* enemy;
    int enemyColumn;
    int enemyStacks;  // horse needs weight to press
    bool rough;
    bool acts;
    const char* why;
  };
  // The foot stands at column 10; cavalry range 6, so 9 is out of reach.
  const Case cases[] = {
      {false, false, false, "2.2.3", 12, 3, false, true, "threatening horse: into block"},
      {false, false, true, "2.2.3", 18, 1, false, false, "horse between 6 and 9: stays in block"},
      {false, false, true, "2.2.3", 30, 1, false, true, "horse beyond 9: out of block"},
      {false, false, true, "2.2.3", 30, 1, true, false, "rough ground never leaves block"},
      {false, false, false, "2.2.3", 12, 3, true, false, "rough ground never forms block"},
      {true, false, true, "2.2.3", 18, 1, false, true, "flag set, no threat, loaded: out of block"},
      {true, true, false, "2.2.2", 15, 1, false, true,
       "flag set, early-block foot near: into block"},
      {true, true, true, "2.2.2", 30, 1, false, true,
       "flag set, early-block foot far: out of block"},
      {true, false, false, "2.2.3", 12, 3, false, true, "flag set, threatening horse: into block"},
  };
  for (const Case& c : cases) {
    ClearUnits();
    game->tuning.movementFlag = c.movementFlag;
    // The bit is cleared before it is set again, or a case without early block would inherit it
    // from the one before.
    Foot()->traitWord =
        (Foot()->traitWord & ~kEarlyBlockTrait) | (c.earlyBlock ? kEarlyBlockTrait : 0);
    game->Hex(10, 5).terrain = c.rough ? TerrainForest : TerrainClear;
    game->NoteBattleChanged();
    MapUnit& foot = Put(10, 5, "1.2.2");
    foot.flags &= ~UnitFlags::TravelFormation;
    if (c.inBlock) foot.flags |= UnitFlags::InBlock;
    for (int i = 0; i < c.enemyStacks; ++i) {  // the enemy faces the foot
      // Three stacks take rows 4, 5 and 6, while a single one stands on row 4. The distance stays
      // that of the columns: 12 is 2 hexes from the foot, 18 is 8 and 30 is 20.
      Put(c.enemyColumn, 5 - 1 + i, c.enemy).facing = DirectionSet(DirectionSet::DownLeft);
    }
    game->RebuildAIMaps();
    List<HexCoor> changed;
    bool lost = false;
    EXPECT_EQ(game->BlockHex(10, 5, changed, lost), c.acts)
        << c.why << " " << game->refusalText.c_str();
    // Comparing two booleans for inequality flips the starting state exactly when the action acts:
    // true and false give in block, true and true give out of it.
    EXPECT_EQ(foot.Has(UnitFlags::InBlock), c.acts != c.inBlock) << c.why;
    if (c.acts) {
      EXPECT_EQ(Text(), c.inBlock ? "Changing out of block" : "Changing into block") << c.why;
    }
  }
}

// The function works on six plain facts and needs no map. Its OpenOrder answer is a switch and not
// a direction: a close line on rough ground gets it in order to open, a line in open order that
// the enemy can reach gets it in order to close.
TEST_F(AIHexSweepTest, OpenOrderSortingTable) {
  using Step = AIMove::OpenOrderStep;
  struct Case {
    AIMove::OpenOrderCase in;
    Step expected;
    const char* why;
  };
  // fort, rough, travel, open order, within step limit, small scale
  const Case cases[] = {
      {{true, false, true, false, true, false},
       Step::Formation,
       "a column in a fort under attack forms"},
      {{true, true, false, true, true, false}, Step::OpenOrder, "the fort's line closes its order"},
      {{true, true, false, false, true, false}, Step::None, "the fort's close line stays"},
      {{false, true, true, false, false, false},
       Step::Formation,
       "a column on rough ground deploys first"},
      {{false, true, false, false, true, false},
       Step::OpenOrder,
       "a line on rough ground opens order"},
      {{false, true, false, true, true, true}, Step::None, "open order on rough ground is kept"},
      {{false, false, true, false, false, true},
       Step::Formation,
       "a column in the open forms line"},
      {{false, false, false, true, true, false},
       Step::OpenOrder,
       "the enemy can reach: close order"},
      {{false, false, false, true, true, true}, Step::None, "small scale keeps open order"},
      {{false, false, false, false, false, false}, Step::OpenOrder, "distant fire: open order"},
      {{false, false, false, false, true, false}, Step::None, "a close line near the enemy stays"},
      {{false, false, false, false, false, true},
       Step::None,
       "small scale: no open order at range"},
  };
  for (const Case& c : cases) EXPECT_EQ(AIMove::OpenOrderSorting(c.in), c.expected) << c.why;
}

TEST_F(AIHexSweepTest, ALineOnRoughGroundOpensOrderAndTheSweepCarriesItOut) {
  // Without this trait the foot could not take open order, as the second half of the test shows.
  Foot()->traitBytes |= kOpenOrder;
  game->Hex(10, 5).terrain = TerrainForest;
  MapUnit& foot = Put(10, 5, "1.2.2");
  foot.flags &= ~UnitFlags::TravelFormation;
  Put(13, 5, "2.2.2");
  game->RebuildAIMaps();
  List<HexCoor> changed;
  // The whole sweep runs here, and its report may hold more than one action, so the text is
  // searched below and not compared as a whole.
  ASSERT_TRUE(game->MoveAI(changed).Length() > 0) << game->refusalText.c_str();
  EXPECT_TRUE(foot.Has2(UnitFlags2::OpenOrder));
  EXPECT_NE(Text().find("Changing into open order"), std::string::npos) << Text();

  // Foot that cannot take open order stays as it is.
  ClearUnits();
  // Clearing the units leaves the forest in place, so the missing trait is the only thing that
  // differs from the first half.
  Foot()->traitBytes &= ~kOpenOrder;
  MapUnit& plain = Put(10, 5, "1.2.2");
  plain.flags &= ~UnitFlags::TravelFormation;
  Put(13, 5, "2.2.2");
  game->RebuildAIMaps();
  bool lost = false;
  EXPECT_FALSE(game->OpenOrderAction(10, 5, changed, lost));
  EXPECT_FALSE(plain.Has2(UnitFlags2::OpenOrder));
}

TEST_F(AIHexSweepTest, GunsStepOffTheRoadOnlyUphillAndNeverAwayFromTheEnemy) {
  Put(30, 5, "2.2.2");
  // Every hex has a road but the ring around each gun; heights alternate.
  for (int c = 0; c < game->columns; ++c) {
    // Levels run through 0, 1 and 2. A gun at (10, 5) stands on level 0, since 15 divides by 3,
    // and has higher neighbours. One at (10, 4) stands on level 2, above which there is nothing.
    for (int r = 0; r < game->rows; ++r) game->Hex(c, r).elevationLevel = (c + r) % 3;
  }
  int steps = 0;
  for (int row = 2; row <= 7; ++row) {
    for (int column = 10; column <= 20; column += 5) {
      ClearUnits();
      // Clearing the units removed the enemy too, and the distances below need one.
      Put(30, 5, "2.2.2");
      for (int c = 0; c < game->columns; ++c) {
        for (int r = 0; r < game->rows; ++r) game->Hex(c, r).features.fill(DirectionSet(0));
      }
      // The features of the whole map are wiped first, so the road of the previous round is gone
      // and this one is set from the gun's hex alone.
      game->Hex(column, row).SetHexsideFeature(DirectionSet(DirectionSet::AllSides), FeatureRoad);
      game->NoteBattleChanged();
      Put(column, row, "1.2.4", UnitFlags::TravelFormation);
      game->RebuildAIMaps();
      const int height = game->Hex(column, row).elevationLevel;
      // Read after the rebuild and before the step, so that it describes the place the gun is
      // about to leave.
      const int enemy = game->GetEnemyDistance(column, row);
      List<HexCoor> changed;
      const bool stepped = game->StepOffRoad(HexCoor(column, row), 1, changed);
      bool anyFits = false;
      // Works out the expected answer independently: some neighbour must be on the map, higher
      // than the gun and no farther from the enemy. The loop ends once Next yields a value above
      // UpLeft.
      for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
        HexCoor n;
        if (game->Neighbour(d, column, row, n) &&
            game->Hex(n.column, n.row).elevationLevel > height &&
            game->GetEnemyDistance(n.column, n.row) <= enemy) {
          anyFits = true;
        }
      }
      EXPECT_EQ(stepped, anyFits) << column << "," << row;
      steps += stepped ? 1 : 0;
      if (!stepped) continue;
      ASSERT_TRUE(game->UnitsAt(column, row).IsEmpty());
      // The list starts with the hex the gun left, so the second entry is the one it entered.
      const HexCoor to = changed.first->next->value;
      EXPECT_GT(game->Hex(to.column, to.row).elevationLevel, height) << "uphill";
      EXPECT_LE(game->GetEnemyDistance(to.column, to.row), enemy) << "never away from the enemy";
    }
  }
  // Six rows by three columns make 18 places. In six of them the gun already stands on level 2, so
  // those can offer no step, and the two bounds keep the test from passing on one outcome alone.
  EXPECT_GT(steps, 0);
  EXPECT_LT(steps, 18) << "some places offer no step";
}

TEST_F(AIHexSweepTest, StackOrderPutsFireFirstAndSkirmishersInFront) {
  Put(16, 5, "2.2.2");
  // Foot without a fire range on top would shield the firing foot below.
  UnitItem* pikes = static_cast<UnitItem*>(ItemAt("1.3.2"));
  const Weapon* weapon = pikes->weapon;
  // Taking the weapon from the item leaves its units without a load to fire. The pointer is kept
  // so that the item can be restored before the second half.
  pikes->weapon = nullptr;
  MapUnit& noLoad = Put(10, 5, "1.3.2");
  Put(10, 5, "1.2.2");
  game->RebuildAIMaps();
  List<HexCoor> changed;
  ASSERT_TRUE(game->HasNoFireRange(noLoad));
  ASSERT_TRUE(game->BackAction(HexCoor(10, 5), changed)) << game->refusalText.c_str();
  EXPECT_NE(Text().find("Unit moves to back"), std::string::npos);
  // The foot that can fire was placed second and is now on top, so its fire is no longer masked.
  EXPECT_EQ(game->UnitsAt(10, 5).first->value.item, ItemAt("1.2.2"));
  pikes->weapon = weapon;

  ClearUnits();
  Put(16, 5, "2.2.2");
  Put(10, 5, "1.2.2");
  Put(10, 5, "1.3.2", UnitFlags::SkirmisherPart);
  // The part was placed last and so lies below the foot. Only its order in the stack is wrong,
  // which the next call corrects.
  game->UnitsAt(10, 5).first->next->value.strength = 20;
  game->RebuildAIMaps();
  ASSERT_TRUE(game->FrontAction(HexCoor(10, 5), changed)) << game->refusalText.c_str();
  EXPECT_TRUE(game->UnitsAt(10, 5).first->value.Has(UnitFlags::SkirmisherPart));
  EXPECT_NE(Text().find("Unit moves to front"), std::string::npos);
  // The second call finds nothing to do. An action that kept reporting success would let a caller
  // repeat it without end.
  EXPECT_FALSE(game->FrontAction(HexCoor(10, 5), changed)) << "already in front";
}

TEST_F(AIHexSweepTest, LimberedGunsUnlimberOnlyWhereTheEnemySeesThemAndTheyReach) {
  MapUnit& guns = Put(10, 5, "1.2.4", UnitFlags::TravelFormation);
  Put(13, 5, "2.2.2");
  game->RebuildAIMaps();
  List<HexCoor> changed;
  // This is the enemy side's view of the guns' hex. It is set after the rebuild, so the test and
  // not the map update decides whether the guns are seen.
  game->spotting[1].At(10, 5) = 0;
  EXPECT_FALSE(game->UnlimberAction(HexCoor(10, 5), changed)) << "unseen guns keep moving";
  EXPECT_TRUE(guns.Has(UnitFlags::TravelFormation));

  game->spotting[1].At(10, 5) = 1;
  // Nothing but the spotting value changed since the refusal: the enemy is still three columns
  // away.
  ASSERT_TRUE(game->UnlimberAction(HexCoor(10, 5), changed)) << game->refusalText.c_str();
  EXPECT_FALSE(game->UnitsAt(10, 5).first->value.Has(UnitFlags::TravelFormation));
  EXPECT_NE(Text().find("Unlimbering artillery"), std::string::npos);

  // Out of reach of the enemy, spotted or not, the guns stay limbered.
  ClearUnits();
  MapUnit& far = Put(10, 5, "1.2.4", UnitFlags::TravelFormation);
  // Now 28 columns lie between the two sides, so being seen is no longer enough.
  Put(38, 5, "2.2.2");
  game->RebuildAIMaps();
  game->spotting[1].At(10, 5) = 1;
  EXPECT_FALSE(game->UnlimberAction(HexCoor(10, 5), changed));
  EXPECT_TRUE(far.Has(UnitFlags::TravelFormation));
}

TEST_F(AIHexSweepTest, RoadsAreClearedOnlyInSieges) {
  // Both rounds build the same scene, a road running up and down through the foot's hex and an
  // enemy six columns off, so the siege setting alone explains the difference.
  for (const bool siege : {false, true}) {
    UseSiege(siege);
    ClearUnits();
    for (int c = 0; c < game->columns; ++c) {
      for (int r = 0; r < game->rows; ++r) game->Hex(c, r).features.fill(DirectionSet(0));
    }
    game->Hex(10, 5).SetHexsideFeature(DirectionSet(DirectionSet::Up | DirectionSet::Down),
                                       FeatureRoad);
    game->NoteBattleChanged();
    FormedFoot(10);
    Put(16, 5, "2.2.2");
    game->RebuildAIMaps();
    List<HexCoor> changed;
    EXPECT_EQ(game->MoveAI(changed).Length() > 0, siege) << (siege ? "siege" : "field battle");
    EXPECT_EQ(game->UnitsAt(10, 5).IsEmpty(), siege) << "the foot stepped off the road";
  }
  // The last round leaves siege rules on, so they are switched off again here.
  UseSiege(false);
}

TEST_F(AIHexSweepTest, InASiegeUnarmedUnitsKeepBeyondTheStepLimitAndFourMore) {
  UseSiege(true);
  // The id is kept because the test sets it to 0 on the item itself and not on one placed unit.
  const int32_t weapon = Foot()->weaponId;
  FormedFoot(10);
  Put(13, 5, "2.2.2");
  game->RebuildAIMaps();
  List<HexCoor> changed;
  EXPECT_FALSE(game->WallWithdrawal(HexCoor(10, 5), changed)) << "armed foot stays";

  // The foot has not moved and the enemy is still three columns away. Losing its weapon is all
  // that turns the refusal into a withdrawal.
  Foot()->weaponId = 0;
  ASSERT_TRUE(game->WallWithdrawal(HexCoor(10, 5), changed)) << game->refusalText.c_str();
  EXPECT_TRUE(game->UnitsAt(10, 5).IsEmpty());
  Foot()->weaponId = weapon;
  UseSiege(false);
}

TEST_F(AIHexSweepTest, TheSweepsLeaderActionIsForLeadersOfOrganisationOrders) {
  // The colonel stands alone, far from his brigade's foot.
  Put(4, 5, "1.2.1");
  FormedFoot(20);
  Put(34, 5, "2.2.2");
  game->RebuildAIMaps();
  List<HexCoor> changed;
  // This order names the leader's own item, so the sweep leaves him alone although the area covers
  // his hex.
  AIOrder own(ItemAt("1.2.1"), kAttack, HexCoor(20, 5), HexBox(), MapUnit(), HexCoor(), 0, 0);
  own.area.Include(4, 5);
  game->orderLists.AppendOrder(0, own);
  EXPECT_FALSE(game->LeaderSweep(HexCoor(4, 5), changed)) << "an order of the leader alone";

  // The leader's own order has to go first, because an order for the item itself is found before
  // that of its organisation.
  game->orderLists.Orders(0).Clear();
  AIOrder brigade(ItemAt("1.2"), kAttack, HexCoor(20, 5), HexBox(), MapUnit(), HexCoor(), 0, 0);
  // The area takes in the leader's hex as well as the foot's at column 20, so he is within his
  // brigade's order while still far from the troops.
  brigade.area.Include(4, 5);
  brigade.area.Include(20, 5);
  game->orderLists.AppendOrder(0, brigade);
  ASSERT_TRUE(game->LeaderSweep(HexCoor(4, 5), changed)) << game->refusalText.c_str();
  EXPECT_TRUE(game->UnitsAt(4, 5).IsEmpty()) << "the colonel went to his troops";
}
