/*
 * Checks the computer's decisions on formation: who may form line, when a hex leaves march column
 * or forms block, which units must stay, and how hard enemy horse presses a hex. A test sets up
 * units and terrain, rebuilds the AI maps and then asks the game. An action returns whether it
 * acted, describes itself in actionText and adds the hexes it touched to a list. When terrain or
 * features are edited directly, NoteBattleChanged comes before the next question.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Base/Map/Terrain.h"
#include "Units/OrderOfBattle/LeafItems.h"
#include "src/Ai/AITestSupport.h"

namespace {

class AIFormationTest : public AITest {
 protected:
  // The march column switch is cleared here and again in the destructor, so a test that turns it
  // on and then stops at a failed assertion does not pass it on.
  AIFormationTest() {
    UseMap(40, 10);
    MoveSideZeroAtNoon();
    ColumnOfMarchActive = false;
  }
  ~AIFormationTest() override { ColumnOfMarchActive = false; }

  // Adds an enemy on row 5 and leaves earlier ones standing. The rebuild belongs here because the
  // decisions depend on how far off the enemy is.
  void EnemyAt(int column, const char* path = "2.2.2") {
    Put(column, 5, path);
    game->RebuildAIMaps();
  }
};

}  // namespace

TEST_F(AIFormationTest, WhoMayFormLine) {
  EnemyAt(30, "2.2.3");
  struct Case {
    const char* path;
    uint32_t flags;
    bool expected;
    const char* why;
  };
  // For cavalry the travel flag means mounted, so the same item is refused with it and accepted
  // without it, the reverse of what one might expect from the foot and gun rows.
  const Case cases[] = {
      {"1.2.2", UnitFlags::TravelFormation, true, "foot in column"},
      {"1.2.2", UnitFlags::SkirmisherPart, false, "a skirmisher part"},
      {"1.2.3", UnitFlags::TravelFormation, false, "mounted cavalry"},
      {"1.2.3", 0, true, "dismounted cavalry"},
      {"1.2.1", 0, false, "a leader"},
      {"1.2.4", UnitFlags::TravelFormation, true, "guns far from the enemy"},
  };
  for (const Case& c : cases) {
    MapUnit unit(ItemAt(c.path));
    unit.flags = c.flags;
    // The unit is not on the map: its place is only the hex passed in. Column 2 lies 28 columns
    // from the enemy horse at column 30.
    EXPECT_EQ(game->MayTakeLine(unit, HexCoor(2, 5), false), c.expected) << c.why;
  }
  MapUnit block(ItemAt("1.2.2"));
  block.flags = UnitFlags::InBlock;
  // Four columns from the horse the block has to hold, while at 28 columns it may open into line.
  EXPECT_FALSE(game->MayTakeLine(block, HexCoor(26, 5), false)) << "in block, horse within reach";
  EXPECT_TRUE(game->MayTakeLine(block, HexCoor(2, 5), false)) << "in block, horse far off";
}

TEST_F(AIFormationTest, AColumnOfMarchNearTheEnemyLeavesIt) {
  ColumnOfMarchActive = true;
  MapUnit& foot = Put(10, 5, "1.2.2", 0, UnitFlags2::ColumnOfMarch);
  EnemyAt(38);
  List<HexCoor> changed;
  EXPECT_FALSE(game->LeaveMarchColumn(HexCoor(10, 5), changed)) << "the enemy is far";
  // The first enemy stays at column 38. It is the nearer one, four columns from the foot, that now
  // triggers the change.
  EnemyAt(14);
  ASSERT_TRUE(game->LeaveMarchColumn(HexCoor(10, 5), changed));
  EXPECT_FALSE(foot.Has2(UnitFlags2::ColumnOfMarch));
  EXPECT_EQ(std::string(game->actionText.c_str()), "Changing column of march");
  ASSERT_NE(changed.first, nullptr);
  EXPECT_EQ(changed.first->value, HexCoor(10, 5));
  ColumnOfMarchActive = false;
  EXPECT_FALSE(game->LeaveMarchColumn(HexCoor(10, 5), changed)) << "no column-of-march rule";
}

TEST_F(AIFormationTest, NoFormationChangeLeavesAFormedUnitOfTheHexBehind) {
  EnemyAt(12);
  MapUnit& first = Put(10, 5, "1.2.2", UnitFlags::TravelFormation);
  MapUnit& second = Put(10, 5, "1.3.2", UnitFlags::TravelFormation);
  List<HexCoor> changed;
  // Starts as true so that the false expected below proves the action wrote it.
  bool lost = true;
  ASSERT_TRUE(game->OpenOrderAction(10, 5, changed, lost)) << game->refusalText.c_str();
  EXPECT_FALSE(lost);
  EXPECT_FALSE(first.Has(UnitFlags::TravelFormation));
  EXPECT_FALSE(second.Has(UnitFlags::TravelFormation)) << "both form line together";
  EXPECT_EQ(std::string(game->actionText.c_str()), "Changing formation of units");

  // A skirmisher part cannot form line: the column would lose it.
  Put(20, 2, "1.2.2", UnitFlags::TravelFormation);
  Put(20, 2, "1.3.2", UnitFlags::TravelFormation | UnitFlags::SkirmisherPart);
  game->RebuildAIMaps();
  // The skirmisher part has to remain in column, and changing only its companion would split the
  // stack, so the whole hex is refused and the first unit keeps its travel flag.
  EXPECT_FALSE(game->OpenOrderAction(20, 2, changed, lost));
  EXPECT_TRUE(game->UnitsAt(20, 2).first->value.Has(UnitFlags::TravelFormation));
}

TEST_F(AIFormationTest, InfantryFormsBlockOnlyAgainstHorseThatCanReachIt) {
  // The ability is a trait of the item and not of the placed unit, so it has to be set there.
  static_cast<UnitItem*>(ItemAt("1.2.2"))->traitWord |= kCanBlock;
  MapUnit& foot = Put(10, 5, "1.2.2");
  foot.flags &= ~UnitFlags::TravelFormation;
  EnemyAt(38, "2.2.3");
  List<HexCoor> changed;
  bool lost = false;
  EXPECT_FALSE(game->BlockHex(10, 5, changed, lost)) << "the horse is far";
  EnemyAt(12, "2.2.3");
  // Together with the horse on row 5 this makes three stacks two columns from the foot, on rows 4,
  // 5 and 6.
  Put(12, 4, "2.2.3");
  Put(12, 6, "2.2.3");
  for (int row = 4; row <= 6; ++row)  // the horse faces the foot
    game->UnitsAt(12, row).first->value.facing = DirectionSet(DirectionSet::DownLeft);
  game->RebuildAIMaps();
  // Checked on its own, so that a failure shows whether the threat or the block action went wrong.
  ASSERT_TRUE(game->CavalryThreatens(HexCoor(10, 5)));
  ASSERT_TRUE(game->BlockHex(10, 5, changed, lost)) << game->refusalText.c_str();
  EXPECT_TRUE(foot.Has(UnitFlags::InBlock));
  EXPECT_EQ(std::string(game->actionText.c_str()), "Changing into block");

  // Rough ground never takes or leaves block.
  foot.flags &= ~UnitFlags::InBlock;
  game->Hex(10, 5).terrain = TerrainForest;
  game->NoteBattleChanged();
  EXPECT_FALSE(game->BlockHex(10, 5, changed, lost));
  EXPECT_FALSE(foot.Has(UnitFlags::InBlock));
}

TEST_F(AIFormationTest, GunsStayOnTheirDestinationAndUnitsWithoutMovementStay) {
  EnemyAt(30);
  MapUnit guns(ItemAt("1.2.4"));
  // The destination is the hex the units are asked about. That holds the guns there, while foot
  // under the same attack order remains free until it is marked as fixed.
  AIOrder order(ItemAt("1.2"), kAttack, HexCoor(10, 5), HexBox(), MapUnit(), HexCoor(), 0, 0);
  order.area.Include(10, 5);
  game->orderLists.AppendOrder(0, order);
  Put(10, 5, "1.2.4");
  game->RebuildAIMaps();
  EXPECT_TRUE(game->MustStay(guns, HexCoor(10, 5))) << "on its destination";
  MapUnit foot(ItemAt("1.2.2"));
  EXPECT_FALSE(game->MustStay(foot, HexCoor(10, 5))) << "foot of an attack order follows";
  foot.flags |= UnitFlags::Fixed;
  EXPECT_TRUE(game->MustStay(foot, HexCoor(10, 5))) << "fixed";
}

// Defenders keep a hex worth holding near the enemy: behind a trench or
// breastworks all round, on an objective, or beside their own guns.
TEST_F(AIFormationTest, DefendersKeepProtectedHexesAndObjectives) {
  EnemyAt(14);
  // The destination (39, 9) is far from the tested hex, so a unit kept at (10, 5) is kept by the
  // hex itself and not for having arrived.
  AIOrder order(ItemAt("1.2"), kDefend, HexCoor(39, 9), HexBox(), MapUnit(), HexCoor(), 0, 0);
  order.area.Include(10, 5);
  game->orderLists.AppendOrder(0, order);
  const HexCoor at(10, 5);
  struct Case {
    const char* path;
    // Each case brings its own change to the hex, run only after the hex has been wiped.
    std::function<void()> setUp;
    bool expected;
    const char* why;
  };
  const Case cases[] = {
      {"1.2.2", [] {}, false, "foot on open ground"},
      {"1.2.2", [&] { game->hexFlags.At(10, 5) = HexFlagBits::Trench; }, true, "foot behind a trench"},
      {"1.2.2", [&] { game->AddBreastworks(10, 5, DirectionSet(DirectionSet::AllSides)); }, true,
       "foot behind breastworks all round"},
      {"1.2.2", [&] { game->AddBreastworks(10, 5, DirectionSet(DirectionSet::Up)); }, false,
       "foot behind breastworks on one side"},
      {"1.2.2",
       [&] {
         // The objective belongs to the nation of the side's own brigade. The foot case marks it
         // by type and the gun case further down by a side value of 5.
         game->objectives.At(10, 5).owner = ItemAt("1.2")->nation;
         game->objectives.At(10, 5).type = kSideValuesObjective;
       },
       true, "foot on an objective"},
      {"1.2.2", [&] { Put(10, 5, "1.2.4"); }, true, "foot beside its own guns"},
      {"1.2.4", [] {}, false, "guns on open ground"},
      {"1.2.4", [&] { game->hexFlags.At(10, 5) = HexFlagBits::Trench; }, true, "guns behind a trench"},
      {"1.2.4",
       [&] {
         game->objectives.At(10, 5).owner = ItemAt("1.2")->nation;
         game->objectives.At(10, 5).sideValues[0] = 5;
       },
       true, "guns on an objective worth holding"},
  };
  for (const Case& c : cases) {
    // Trench, breastworks, objective and units are removed before each case. Otherwise the trench
    // of the second row would still protect the foot in the later ones.
    game->hexFlags.At(10, 5) = 0;
    game->breastworks.At(10, 5) = DirectionSet(0);
    game->objectives.At(10, 5).Clear();
    game->UnitsAt(10, 5).Clear();
    c.setUp();
    game->NoteBattleChanged();
    game->RebuildAIMaps();
    MapUnit unit(ItemAt(c.path));
    // Without flags the unit is deployed and not fixed, so only the ground and its neighbours in
    // the hex can hold it.
    unit.flags = 0;
    EXPECT_EQ(game->MustStay(unit, at), c.expected) << c.why;
  }
}

// Enemy horse presses a hex only when it faces it and no barrier lies between.
TEST_F(AIFormationTest, HorsePressesOnlyWhatItFacesAcrossOpenGround) {
  MapUnit& horse = Put(10, 2, "2.2.3");
  horse.flags = UnitFlags::TravelFormation;  // mounted
  horse.facing = DirectionSet(DirectionSet::Down);
  game->RebuildAIMaps();
  const HexCoor target(10, 5);
  // The value itself is kept, because the block further down has to press exactly as hard as horse
  // that faces the hex.
  const int facing = game->EnemyCavalryPressure(target);
  EXPECT_GT(facing, 0);
  // The facing changes without a rebuild of the AI maps and the answer follows at once, so the
  // pressure is taken from the unit as it stands.
  horse.facing = DirectionSet(DirectionSet::Up);
  EXPECT_EQ(game->EnemyCavalryPressure(target), 0) << "it turns its back";
  horse.flags |= UnitFlags::InBlock;
  EXPECT_EQ(game->EnemyCavalryPressure(target), facing) << "a block faces all round";
  horse.flags &= ~UnitFlags::InBlock;
  // Turning the horse back restores full pressure, so the zero that follows can come only from the
  // stream.
  horse.facing = DirectionSet(DirectionSet::Down);
  // The stream runs between (10, 3) and (10, 4), on the straight line from the horse at (10, 2) to
  // the target at (10, 5).
  game->Hex(10, 3).SetHexsideFeature(DirectionSet(DirectionSet::Down), FeatureStream);
  game->NoteBattleChanged();
  EXPECT_EQ(game->EnemyCavalryPressure(target), 0) << "a stream between";
}
