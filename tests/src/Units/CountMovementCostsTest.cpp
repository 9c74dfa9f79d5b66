// Movement points of a step: impassable hexsides, terrain and obstacle rows
// per class, the climb, roads for lone units, the column-of-march variants,
// the weather, one unit's step and the formation commands' charges.

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "CountTestSupport.h"

namespace {

// Checks what a step costs by filling the class tables with small round numbers and comparing the
// price of a move, mostly from (3, 3) up into (3, 2), with a sum worked by hand. The fixture
// writes the tables; a test then changes the map, season, weather or one table entry and asks for
// the cost by class, for the obstacles alone or for one unit. A class cost of 0 means the step
// cannot be made, while the obstacle part answers -1 for that and 0 for no extra charge. The last
// tests follow the points that commands add to the movementSpent of the selected units.
constexpr TerrainTable kClassTables[] = {
    TerrainTable::LineInfantryCosts, TerrainTable::ColumnInfantryCosts, TerrainTable::CavalryCosts,
    TerrainTable::ArtilleryCosts, TerrainTable::SupplyWagonCosts};

// Starts the class tables from equal numbers, so that a test which changes one entry can tell from
// the price alone which table and which entry were used.
class CountCostTest : public CountTest {
 protected:
  // Every class: terrain 2 (Forest 5), obstacles 4, climb 3 a level; roads
  // cost Road 1, Path 2, Pike 1, Rail 1, and a ford adds the Stream's 3.
  CountCostTest() {
    for (TerrainTable table : kClassTables) {
      // SetRow has to come first: it lays down the general 2, 4 and 3, and the calls after it
      // replace single entries. In the other order Forest would fall back to 2 and the roads to 4.
      SetRow(table, 2, 4, 3);
      SetTerrainCost(table, TerrainForest, 5);
      SetHexsideCost(table, FeatureRoad, 1);
      SetHexsideCost(table, FeaturePath, 2);
      SetHexsideCost(table, FeaturePike, 1);
      SetHexsideCost(table, FeatureRail, 1);
      SetHexsideCost(table, FeatureStream, 3);
    }
    Table().SetValue(IntParameter::RearMove, 2);
    Table().SetValue(IntParameter::BreastworksMovement, 2);
    // Stakes are held in tenths of a point, so this 20 adds 2 to a step; the breastworks, abatis
    // and trench values around it are whole points.
    Table().SetValue(IntParameter::ArcherStakesMovement, 20);
    Table().SetValue(IntParameter::AbatisMovement, 4);
    Table().SetValue(IntParameter::TrenchMovement, 1);
  }

  // The nine class costs of the step up from (3,3), by name.
  struct ClassCost {
    const char* name;
    // Takes only the number of units moving, since that decides whether a road may be used; hex,
    // side, load and formation are fixed when the entry is built.
    std::function<int(int count)> cost;
  };
  // Binds each class function to the same step with a load typical of its class: 50 for foot, 100
  // for horse, 150 for guns and wagons. The entries keep a reference to the object behind game, so
  // the list must not outlive that object.
  std::vector<ClassCost> ClassCosts() {
    Count& g = *game;
    const D up(D::Up);
    return {
        {"line", [&g, up](int n) { return g.LineCost(3, 3, up, up, n, 50); }},
        {"column", [&g, up](int n) { return g.ColumnCost(3, 3, up, n, 50); }},
        {"column march", [&g, up](int n) { return g.ColumnCostMarch(3, 3, up, n, 50, true, false); }},
        {"cavalry", [&g, up](int n) { return g.CavalryCost(3, 3, up, n, 100, false, false); }},
        {"cavalry march",
         [&g, up](int n) { return g.CavalryCostMarch(3, 3, up, n, 100, false, true, false, false); }},
        {"artillery", [&g, up](int n) { return g.ArtilleryCost(3, 3, up, n, 150); }},
        {"artillery march",
         [&g, up](int n) { return g.ArtilleryCostMarch(3, 3, up, n, 150, false, true); }},
        {"supply", [&g, up](int n) { return g.SupplyCost(3, 3, up, n, 150); }},
        {"supply march", [&g, up](int n) { return g.SupplyCostMarch(3, 3, up, n, 150, true, false); }},
    };
  }
};

struct SideCase {
  const char* name;
  // An empty list leaves the side bare. Several features lie on the same side together, as with a
  // creek and the road that crosses it.
  std::vector<int> features;  // shared features on the side up from (3,3)
  int season;
  bool passable;
};

TEST_F(CountCostTest, ImpassableHexsidesStopEveryClass) {
  const SideCase cases[] = {
      {"open", {}, 0, true},
      {"high ground", {FeatureHigh}, 0, false},
      {"a creek without a road", {FeatureCreek}, 0, false},
      {"a creek with a road", {FeatureCreek, FeatureRoad}, 0, true},
      {"a frozen creek", {FeatureCreek}, kFrozenSeason, true},
  };
  // ClassCosts is asked for again after UseMap in each round, so the functions work on the game as
  // it stands for this case.
  for (const SideCase& c : cases) {
    UseMap(8, 8);
    game->season = c.season;
    for (int feature : c.features) AddSharedFeature(3, 3, D::Up, feature);
    for (const ClassCost& cost : ClassCosts()) {
      SCOPED_TRACE(std::string(c.name) + ", " + cost.name);
      // Two units never take the road: the terrain and obstacles decide.
      EXPECT_EQ(cost.cost(2) != 0, c.passable);
      // The plain hexside question must agree with the class costs: a side it calls impassable
      // gives 0 for all nine, and an open one gives 0 for none.
      EXPECT_EQ(game->IsHexsideImpassable(3, 3, D(D::Up)), !c.passable);
    }
  }
}

TEST_F(CountCostTest, ZeroInAClassRowBarsThatClassOnly) {
  SetTerrain(3, 2, TerrainForest);
  // The 0 goes into the cavalry table alone. Horse can then no longer enter Forest, while a column
  // of foot still pays its own 5 for the same hex.
  SetTerrainCost(TerrainTable::CavalryCosts, TerrainForest, 0);
  EXPECT_EQ(game->CavalryCost(3, 3, D(D::Up), 2, 100, false, false), 0);
  EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 2, 50), 5);

  SetTerrain(3, 2, TerrainClear);
  AddSharedFeature(3, 3, D::Up, FeatureHedge);
  SetHexsideCost(TerrainTable::ArtilleryCosts, FeatureHedge, 0);
  EXPECT_EQ(game->ArtilleryCost(3, 3, D(D::Up), 2, 150), 0);
  // The wagons' table keeps its hedge at 4, so they pay 2 for Clear plus 4, where the guns with a
  // 0 for the hedge are stopped.
  EXPECT_EQ(game->SupplyCost(3, 3, D(D::Up), 2, 150), 2 + 4);
  // A terrain code the table has no entry for cannot be entered.
  SetTerrain(3, 2, 40);
  EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 2, 50), 0);
  // A negative code must be turned away just like one past the end of the table, so a range check
  // on the upper end alone is not enough.
  SetTerrain(3, 2, -3);
  EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 2, 50), 0);
}

struct ObstacleCase {
  const char* name;
  // Runs after UseMap and changes the map or the table for this case only; it captures the
  // fixture, so it may be called only while the test runs.
  std::function<void()> setUp;
  // What the obstacles and the climb add, without the terrain of the hex entered. Here -1 stands
  // for a barred side and 0 for a free one.
  int expected;
};

// The obstacle and climb part of the step up from (3,3) into (3,2), with
// every obstacle at 4 and a climb of 3 a level.
TEST_F(CountCostTest, ObstaclesAndClimbOfAStep) {
  const ObstacleCase cases[] = {
      {"nothing", [] {}, 0},
      {"a shared hedge", [this] { AddSharedFeature(3, 3, D::Up, FeatureHedge); }, 4},
      {"a fence only on the hex entered is free",
       [this] { AddOwnFeature(3, 2, D::Down, FeatureFence); }, 0},
      {"but a 0 in the row still bars it",
       [this] {
         // The two fence cases differ only in the table entry: at 4 a fence on the far hex's own
         // side costs nothing, but at 0 it bars the step from either hex.
         AddOwnFeature(3, 2, D::Down, FeatureFence);
         SetHexsideCost(TerrainTable::ColumnInfantryCosts, FeatureFence, 0);
       },
       -1},
      {"an embankment climbed", [this] { AddOwnFeature(3, 3, D::Up, FeatureEmbank); },
       4},
      {"an embankment descended", [this] { AddOwnFeature(3, 2, D::Down, FeatureEmbank); },
       2},
      {"a road is no obstacle", [this] { AddSharedFeature(3, 3, D::Up, FeatureRoad); },
       0},
      {"breastworks of the hex entered",
       [this] { game->AddBreastworks(3, 2, D(D::Down)); }, 2},
      {"archer stakes in tenths",
       [this] { game->AddArcherStakes(3, 3, D(D::Up)); }, 2},
      {"abatis before a trench",
       [this] { game->hexFlags.At(3, 2) = HexFlagBits::Abatis | HexFlagBits::Trench; },
       4},
      {"a trench", [this] { game->hexFlags.At(3, 2) = HexFlagBits::Trench; }, 1},
      {"a climb of two levels", [this] { game->Hex(3, 2).elevationLevel = 2; }, 6},
      {"a descent of two levels: half", [this] { game->Hex(3, 3).elevationLevel = 2; },
       3},
      {"a descent of one level: half, rounded down",
       [this] { game->Hex(3, 3).elevationLevel = 1; }, 1},
  };
  // The shared hedge costs 4 and not 8 although both hexes carry it. Abatis and trench on one hex
  // cost 4 and not 4 + 1, because the abatis is taken and the trench is then passed over.
  for (const ObstacleCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseMap(8, 8);
    // One case writes 0 for the fence into the table, so the 4 is put back in each round;
    // otherwise the result of a fence case would depend on its place in the list.
    SetHexsideCost(TerrainTable::ColumnInfantryCosts, FeatureFence, 4);
    c.setUp();
    EXPECT_EQ(game->HexsideCost(3, 3, 3, 2, D(D::Up), TerrainTable::ColumnInfantryCosts, 3),
              c.expected);
  }
}

TEST_F(CountCostTest, ClimbFromAnyElevationStaysInRange) {
  // The difference between these levels does not fit in an int, and three points a level make it
  // larger still. The climb has to stop at INT_MAX and not wrap round to a negative or small cost.
  game->Hex(3, 2).elevationLevel = INT_MAX;
  game->Hex(3, 3).elevationLevel = INT_MIN;
  EXPECT_EQ(game->HexsideCost(3, 3, 3, 2, D(D::Up), TerrainTable::ColumnInfantryCosts, 3),
            INT_MAX);
  // The same levels the other way round make a descent, which is halved. It only has to stay above
  // 0, since a wrapped difference could look like a free or barred side.
  game->Hex(3, 2).elevationLevel = INT_MIN;
  game->Hex(3, 3).elevationLevel = INT_MAX;
  EXPECT_GT(game->HexsideCost(3, 3, 3, 2, D(D::Up), TerrainTable::ColumnInfantryCosts, 3), 0);
  // A target that is not the hex above gets the same -1 as a barred side.
  EXPECT_EQ(game->HexsideCost(3, 3, 3, 9, D(D::Up), TerrainTable::ColumnInfantryCosts, 3), -1);
}

TEST_F(CountCostTest, WeatherScalesEveryCost) {
  const struct {
    // A cost over 100 percent is rounded up, so 110% of 1 gives 2, and one under 100 is rounded
    // down, so 50% of 1 gives 0. A cost of 0 stays 0, which keeps a barred step barred in any
    // weather.
    int percent, cost, expected;
  } cases[] = {{100, 1, 1}, {110, 1, 2}, {50, 1, 0}, {110, 10, 11},
               {110, 0, 0}, {150, 4, 6}, {200, 3, 6}, {75, 4, 3},
               // The largest cost stays the largest.
               {110, INT_MAX, INT_MAX}, {255, INT_MAX / 2, INT_MAX}};
  for (const auto& c : cases) {
    SetWeatherMoveCost(c.percent);
    EXPECT_EQ(game->WeatherScale(c.cost), c.expected) << c.percent << "% of " << c.cost;
  }
  // Without a weather record the cost stands.
  game->weather = 0;
  EXPECT_EQ(game->WeatherScale(7), 7);
  // A step of 1 at half cost cannot be taken at all.
  SetWeatherMoveCost(50);
  // Clear has to be lowered for this check: its usual 2 at 50% would still leave 1 and the step
  // could be made, while 1 at 50% drops to 0.
  SetTerrainCost(TerrainTable::ColumnInfantryCosts, TerrainClear, 1);
  EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 2, 50), 0);
}

TEST_F(CountCostTest, FrozenWaterIsCrossedAsField) {
  SetTerrain(3, 2, TerrainWater);
  // Water is barred and Field gets a price found nowhere else in the table, so the 3 after the
  // season changes can only have come from the Field entry.
  SetTerrainCost(TerrainTable::ColumnInfantryCosts, TerrainWater, 0);
  SetTerrainCost(TerrainTable::ColumnInfantryCosts, TerrainField, 3);
  EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 2, 50), 0);
  game->season = kFrozenSeason;
  EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 2, 50), 3);
}

// Only a lone unit (or leaders alone) takes the road.
TEST_F(CountCostTest, RoadsAreForSingleUnits) {
  AddSharedFeature(3, 3, D::Up, FeatureRoad);
  EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 1, 50), 1);
  // A count of 0 stands for leaders moving without any troops, and they take the road just as one
  // unit does.
  EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 0, 50), 1);
  EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 2, 50), 2);
  // Line infantry never uses roads; charging cavalry neither.
  EXPECT_EQ(game->LineCost(3, 3, D(D::Up), D(D::Up), 1, 50), 2);
  // The first switch marks a charge, which pays 2 for the terrain though a road lies on the side;
  // with it off, the same horse pays the road's 1.
  EXPECT_EQ(game->CavalryCost(3, 3, D(D::Up), 1, 100, true, false), 2);
  EXPECT_EQ(game->CavalryCost(3, 3, D(D::Up), 1, 100, false, false), 1);

  // An occupied hex ahead: only when the occupancy rule allows it.
  PutUnit(3, 2, "1.2.6", 300);
  // The unit ahead is from the same brigade as the 1.2 units used elsewhere, and with
  // crossingOccupancy at 0 it closes the road, so the column pays for the terrain.
  EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 1, 50), 2);
  game->crossingOccupancy = 1;
  EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 1, 50), 1);
  // Both 1 and -1 open the road through an occupied hex; only 0 keeps it closed.
  game->crossingOccupancy = -1;
  EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 1, 50), 1);
  // The rule is set back to 0 so that the next price shows the enemy hex being exempt from it, and
  // not the rule still allowing the road.
  game->crossingOccupancy = 0;
  // An enemy ahead is attacked along the road.
  game->UnitsAt(3, 2).Clear();
  PutUnit(3, 2, "2.2", 600);
  EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 1, 50), 1);
}

struct RoadCase {
  const char* name;
  std::function<void()> setUp;
  int expected;
};

// A lone column stepping up from (3,3), base costs.
TEST_F(CountCostTest, RoadTypesBridgesAndFords) {
  // Bridges are recorded on the hex entered, on its Down side, which is the side crossed by a step
  // up. The load of 50 passes a strength of 100 but not one of 20.
  const RoadCase cases[] = {
      {"road", [this] { AddSharedFeature(3, 3, D::Up, FeatureRoad); }, 1},
      {"path", [this] { AddSharedFeature(3, 3, D::Up, FeaturePath); }, 2},
      {"pike", [this] { AddSharedFeature(3, 3, D::Up, FeaturePike); }, 1},
      {"a ford: path and stream",
       [this] {
         SetTerrain(3, 2, TerrainShallow);
         AddSharedFeature(3, 3, D::Up, FeaturePath);
       },
       2 + 3},
      {"a bridge without a road: the path rate",
       [this] {
         SetTerrain(3, 2, TerrainWater);
         game->bridges.At(3, 2) = BridgeRecord{D(D::Down), 100};
       },
       2},
      {"a bridge too weak for the load: the water",
       [this] {
         SetTerrain(3, 2, TerrainWater);
         game->bridges.At(3, 2) = BridgeRecord{D(D::Down), 20};
       },
       2},
      {"no road at all: the terrain", [this] { SetTerrain(3, 2, TerrainForest); }, 5},
  };
  for (const RoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseMap(8, 8);
    c.setUp();
    EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 1, 50), c.expected);
  }
  // Water entered by the weak bridge costs its own terrain row entry.
  UseMap(8, 8);
  SetTerrain(3, 2, TerrainWater);
  // Path and Water both cost 2 above, so the two bridge cases cannot be told apart by price. With
  // Water at 0 the weak bridge gives 0, which shows that it was not used.
  SetTerrainCost(TerrainTable::ColumnInfantryCosts, TerrainWater, 0);
  game->bridges.At(3, 2) = BridgeRecord{D(D::Down), 20};
  EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 1, 50), 0);
}

struct MarchCase {
  const char* name;
  std::function<void()> setUp;
  // Chooses which of the two formation switches of the cost function is on; the call passes this
  // value and its opposite, so exactly one of them is set.
  bool columnOfMarch;
  int expected;
};

// Limbered guns under the column-of-march switch: only a column of march
// moves at the road rate; travel formation uses the road to cross obstacles
// (twice its cost) or rough ground (three times, twice on a path).
TEST_F(CountCostTest, ColumnOfMarchVariantsOfTheRoad) {
  // Forest shows the gain of the road: three times 1 is 3 against 5 for the terrain. On a path it
  // is twice 2, or 4. At the ford the stream's 3 is added before doubling, giving 2 x (2 + 3) =
  // 10.
  const MarchCase cases[] = {
      {"along a road into clear: the terrain",
       [this] { AddSharedFeature(3, 3, D::Up, FeatureRoad); }, false, 2},
      {"in column of march: the road", [this] { AddSharedFeature(3, 3, D::Up, FeatureRoad); },
       true, 1},
      {"across a bridge: twice the road",
       [this] {
         AddSharedFeature(3, 3, D::Up, FeatureRoad);
         game->bridges.At(3, 2) = BridgeRecord{D(D::Down), 200};
       },
       false, 2 * 1},
      {"into forest along a road: three times",
       [this] {
         AddSharedFeature(3, 3, D::Up, FeatureRoad);
         SetTerrain(3, 2, TerrainForest);
       },
       false, 3 * 1},
      {"into forest along a path: twice",
       [this] {
         AddSharedFeature(3, 3, D::Up, FeaturePath);
         SetTerrain(3, 2, TerrainForest);
       },
       false, 2 * 2},
      {"a road over a stream is an obstacle crossing",
       [this] {
         AddSharedFeature(3, 3, D::Up, FeatureRoad);
         AddSharedFeature(3, 3, D::Up, FeatureStream);
       },
       false, 2 * 1},
      {"a ford: the path and stream, twice",
       [this] {
         SetTerrain(3, 2, TerrainShallow);
         AddSharedFeature(3, 3, D::Up, FeaturePath);
       },
       false, 2 * (2 + 3)},
  };
  for (const MarchCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseMap(8, 8);
    c.setUp();
    EXPECT_EQ(game->ArtilleryCostMarch(3, 3, D(D::Up), 1, 150, c.columnOfMarch, !c.columnOfMarch),
              c.expected);
  }
}

TEST_F(CountCostTest, ChargingCavalrySpendingBonusPointsTakesOnlyOpenGround) {
  const struct {
    int terrain;
    int expected;
  } cases[] = {{TerrainClear, 1}, {TerrainField, 1}, {TerrainForest, 0}, {TerrainOrchard, 0}};
  // Open ground costs a flat 1 here although the cavalry table asks 2 for it, so the table serves
  // only to bar a step and not to price it.
  for (const auto& c : cases) {
    SetTerrain(3, 2, c.terrain);
    EXPECT_EQ(game->CavalryCost(3, 3, D(D::Up), 1, 100, true, true), c.expected) << c.terrain;
  }
  // Not even open ground that the row bars.
  SetTerrain(3, 2, TerrainClear);
  SetTerrainCost(TerrainTable::CavalryCosts, TerrainClear, 0);
  EXPECT_EQ(game->CavalryCost(3, 3, D(D::Up), 1, 100, true, true), 0);
}

TEST_F(CountCostTest, LineStepsOutsideTheFrontPayRearMove) {
  EXPECT_EQ(game->LineCost(3, 3, D(D::Up), D(D::Up), 1, 50), 2);
  EXPECT_EQ(game->LineCost(3, 3, D(D::Up), D(D::UpRight), 1, 50), 2);
  // Up paired with Up or UpRight lies within the front and costs the plain 2. Down and DownLeft
  // lie outside it, and the RearMove value of 2 is added on top.
  EXPECT_EQ(game->LineCost(3, 3, D(D::Up), D(D::Down), 1, 50), 2 + 2);
  EXPECT_EQ(game->LineCost(3, 3, D(D::Up), D(D::DownLeft), 1, 50), 2 + 2);
}

// Destroyed walls are rubble to a column of foot.
TEST_F(CountCostTest, DestroyedWallIsRoughForColumnInfantry) {
  SetTerrainCost(TerrainTable::ColumnInfantryCosts, TerrainRough, 7);
  // The wall is on the Up side of (3, 2), not on the side the step crosses. The whole hex
  // therefore counts as Rough for the foot, while wagons still pay 2 for Clear.
  game->fortWalls.At(3, 2) = FortRecord{D(D::Up), D(D::Up), 0};
  EXPECT_EQ(game->ColumnCost(3, 3, D(D::Up), 2, 50), 7);
  EXPECT_EQ(game->SupplyCost(3, 3, D(D::Up), 2, 150), 2);
}

struct UnitStepCase {
  const char* name;
  const char* path;
  uint32_t flags;
  uint32_t flags2;
  // Switches the column-of-march rules on for the whole game, apart from the flag in flags2 that
  // puts this one unit into the formation.
  bool columnOfMarchActive;
  int expected;
};

// One unit stepping up from (3,3) into Forest, which costs line foot 6,
// columns 5, horse 7, guns 8 and wagons 9.
TEST_F(CountCostTest, OneUnitsStepByKindAndFormation) {
  // Each table gets its own Forest price, so the answer names the table that was used; 18 is the
  // line price of 6 taken three times.
  SetTerrainCost(TerrainTable::LineInfantryCosts, TerrainForest, 6);
  SetTerrainCost(TerrainTable::CavalryCosts, TerrainForest, 7);
  SetTerrainCost(TerrainTable::ArtilleryCosts, TerrainForest, 8);
  SetTerrainCost(TerrainTable::SupplyWagonCosts, TerrainForest, 9);
  const UnitStepCase cases[] = {
      {"foot in line", "1.2.6", 0, 0, false, 6},
      {"foot in travel formation", "1.2.6", UnitFlags::TravelFormation, 0, false, 5},
      {"foot marked while its selection moves pays threefold", "1.2.6", 0, UnitFlags2::SelectionMark,
       false, 18},
      {"foot in column of march", "1.2.6", 0, UnitFlags2::ColumnOfMarch, true, 5},
      {"mounted horse", "1.2.4", UnitFlags::TravelFormation, 0, false, 7},
      {"dismounted horse in line", "1.2.4", 0, 0, false, 6},
      {"limbered guns", "1.2.7", UnitFlags::TravelFormation, 0, false, 8},
      {"unlimbered guns cannot move", "1.2.7", 0, 0, false, 0},
      {"wagons", "1.3", 0, 0, false, 9},
      {"wagons under the column-of-march switch", "1.3", UnitFlags::TravelFormation, 0, true, 9},
      {"a mounted leader rides", "1.2.1", UnitFlags::TravelFormation, 0, false, 7},
      {"a leader under the switch rides", "1.2.1", UnitFlags::TravelFormation, 0, true, 7},
  };
  for (const UnitStepCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseMap(8, 8);
    SetTerrain(3, 2, TerrainForest);
    // Set in every round, also to false, so that no case inherits the switch from the one before
    // it.
    ColumnOfMarchActive = c.columnOfMarchActive;
    const MapUnit& unit = PutUnit(3, 3, c.path, 100, 0, c.flags, c.flags2);
    EXPECT_EQ(game->UnitStepCost(unit, 3, 3, D(D::Up), 1, false, Count::BridgeLoad(unit)),
              c.expected);
  }
}

TEST_F(CountCostTest, LeaderWalksWhereHorsesCannotGo) {
  SetTerrain(3, 2, TerrainForest);
  // With Forest closed to horse, the mounted leader falls back to the foot price of 5 and is not
  // stopped. The second check asks the same under the column-of-march switch, which takes another
  // way through the cost rules.
  SetTerrainCost(TerrainTable::CavalryCosts, TerrainForest, 0);
  const MapUnit& colonel = PutUnit(3, 3, "1.2.1", 1, 0, UnitFlags::TravelFormation);
  EXPECT_EQ(game->UnitStepCost(colonel, 3, 3, D(D::Up), 0, false, 50), 5);
  ColumnOfMarchActive = true;
  EXPECT_EQ(game->UnitStepCost(colonel, 3, 3, D(D::Up), 0, false, 50), 5);
}

TEST_F(CountCostTest, EnteringWaterByBoatTakesHalfTheAllowance) {
  SetTerrain(3, 2, TerrainWater);
  // Foot with an allowance of 8, in travel formation.
  const MapUnit& foot = PutUnit(3, 3, "1.2.6", 300, 0, UnitFlags::TravelFormation);
  // The true lets the unit take to boats: half of 8 is 4, whatever the Water entry says. A bridge
  // that bears the load or ice on the water must win over the boats, which the two prices of 2
  // below show.
  EXPECT_EQ(game->UnitStepCost(foot, 3, 3, D(D::Up), 1, true, 50), 4);
  // A bridge that carries it: the usual cost.
  game->bridges.At(3, 2) = BridgeRecord{D(D::Down), 100};
  EXPECT_EQ(game->UnitStepCost(foot, 3, 3, D(D::Up), 1, true, 50), 2);
  // Ice: no boats needed.
  game->bridges.At(3, 2) = BridgeRecord{};
  game->season = kFrozenSeason;
  EXPECT_EQ(game->UnitStepCost(foot, 3, 3, D(D::Up), 1, true, 50), 2);
}

TEST_F(CountCostTest, CrossingTests) {
  // Bridges by load, from either side.
  game->bridges.At(3, 2) = BridgeRecord{D(D::Down), 100};
  // The limit is inclusive: a strength of 100 bears a load of 100 but not 150. The record is kept
  // on (3, 2) only, yet the bridge is found from both hexes.
  EXPECT_TRUE(game->IsBridgeBetween(3, 3, 3, 2, 100));
  EXPECT_FALSE(game->IsBridgeBetween(3, 3, 3, 2, 150));
  EXPECT_TRUE(game->IsBridgeBetween(3, 2, 3, 3, 50));
  EXPECT_FALSE(game->IsBridgeBetween(3, 3, 3, 1, 50));
  MapUnit& guns = PutUnit(3, 3, "1.2.7", 4, 0, UnitFlags::TravelFormation);
  PutUnit(3, 3, "1.2.6", 300);
  EXPECT_FALSE(game->CanUnitUseBridge(3, 3, 3, 2, guns));
  EXPECT_TRUE(game->CanUnitUseBridge(3, 3, 3, 2, At(3, 3, 2)));
  // A selection counts by its heaviest unit, not by the sum, so guns and foot together need 150
  // and cannot use a bridge the foot could cross alone. An empty selection answers 1.
  EXPECT_EQ(game->MaxBridgeLoad(Select(3, 3, {1, 2})), 150);
  EXPECT_FALSE(game->CanSelectionUseBridge(3, 3, 3, 2, Select(3, 3, {1, 2})));
  EXPECT_TRUE(game->CanSelectionUseBridge(3, 3, 3, 2, Select(3, 3, {2})));
  EXPECT_EQ(game->MaxBridgeLoad(Select(3, 3, {})), 1);
  EXPECT_TRUE(game->HasWaterCrossing(3, 3));

  // A damaged bridge across the front.
  guns.facing = D(D::UpLeft);
  EXPECT_EQ(game->FindDamagedBridgeAhead(guns, 3, 3), HexCoor(3, 2));
  guns.facing = D(D::Down);
  EXPECT_EQ(game->FindDamagedBridgeAhead(guns, 3, 3), HexCoor());
  // At 200 the bridge no longer counts as damaged. The facing is turned back to Up so that the
  // empty answer comes from the strength and not from looking away.
  game->bridges.At(3, 2).strength = 200;
  guns.facing = D(D::Up);
  EXPECT_EQ(game->FindDamagedBridgeAhead(guns, 3, 3), HexCoor());

  // Fords and roads.
  UseMap(8, 8);
  EXPECT_FALSE(game->HasWaterCrossing(3, 3));
  EXPECT_FALSE(game->HasRoadHexside(3, 3));
  AddSharedFeature(3, 3, D::Up, FeaturePath);
  EXPECT_TRUE(game->HasRoadHexside(3, 3));
  EXPECT_TRUE(game->IsRoadBetween(3, 3, 3, 2));
  EXPECT_FALSE(game->IsFordCrossing(3, 3, 3, 2));
  // The path alone makes a road side; it becomes a ford only once the hex entered is Shallow, and
  // then it counts as a water crossing too.
  SetTerrain(3, 2, TerrainShallow);
  EXPECT_TRUE(game->IsFordCrossing(3, 3, 3, 2));
  EXPECT_TRUE(game->HasWaterCrossing(3, 3));
  AddSharedFeature(3, 3, D::DownRight, FeatureCreek);
  AddSharedFeature(3, 3, D::DownRight, FeatureRoad);
  EXPECT_TRUE(game->IsRoadOverCreek(3, 3, D(D::DownRight)));
  EXPECT_FALSE(game->IsRoadOverStream(3, 3, D(D::DownRight)));
  // On ice the road no longer counts as crossing a creek, in line with the frozen creek that can
  // be passed without a road.
  game->season = kFrozenSeason;
  EXPECT_FALSE(game->IsRoadOverCreek(3, 3, D(D::DownRight)));
}

TEST_F(CountCostTest, CheapestColumnStepOfAHex) {
  EXPECT_EQ(game->CheapestColumnStep(3, 3), 2);
  AddSharedFeature(3, 3, D::Up, FeaturePath);
  EXPECT_EQ(game->CheapestColumnStep(3, 3), 2);
  // The path only equals the Clear price of 2, so it changes nothing; the rail brings the cheapest
  // side down to 1. Weather is applied as well: 150% of 1 is rounded up to 2.
  AddSharedFeature(3, 3, D::Down, FeatureRail);
  EXPECT_EQ(game->CheapestColumnStep(3, 3), 1);
  SetWeatherMoveCost(150);
  EXPECT_EQ(game->CheapestColumnStep(3, 3), 2);
}

TEST_F(CountCostTest, ChargeTestsAndBoats) {
  // Horse with an allowance of 16 that charged 18 points far.
  MapUnit& horse = PutUnit(3, 3, "1.2.4", 300, 0, UnitFlags::TravelFormation | UnitFlags::Charging);
  // Two points above the allowance of 16, so the excess is 2. The leader in the selection does not
  // change that figure.
  horse.movementSpent = 18;
  PutUnit(3, 3, "1.2.1", 1);
  EXPECT_EQ(Count::ChargeExcess(horse), 2);
  EXPECT_EQ(game->SelectionChargeExcess(Select(3, 3, {2, 1})), 2);
  EXPECT_TRUE(game->CanSelectionContinueCharge(Select(3, 3, {1, 2}), 3, 2));
  // The hex below lies behind the horse, so the charge cannot go on there; nor can a leader carry
  // it on without the horse.
  EXPECT_FALSE(game->CanSelectionContinueCharge(Select(3, 3, {1}), 3, 4));
  EXPECT_FALSE(game->CanSelectionContinueCharge(Select(3, 3, {2}), 3, 2));
  // Once the unit has fought, its excess counts as 0 and the charge is over, though movementSpent
  // still stands at 18.
  horse.flags |= UnitFlags::HasMeleed;
  EXPECT_EQ(Count::ChargeExcess(horse), 0);
  EXPECT_FALSE(game->CanSelectionContinueCharge(Select(3, 3, {1}), 3, 2));

  EXPECT_TRUE(game->IsOpenGroundAhead(3, 3, D(D::Up)));
  SetTerrain(3, 2, TerrainWater);
  // The front covers two hexes, so the one to the upper right has to be closed too before the
  // answer is false. When the water freezes, one open hex of the two is enough.
  SetTerrain(NeighbourPosition(D(D::UpRight), 3, 3).column,
             NeighbourPosition(D(D::UpRight), 3, 3).row, TerrainForest);
  EXPECT_FALSE(game->IsOpenGroundAhead(3, 3, D(D::Up)));
  game->season = kFrozenSeason;
  EXPECT_TRUE(game->IsOpenGroundAhead(3, 3, D(D::Up)));

  EXPECT_FALSE(game->AreAllInBoats(Select(3, 3, {1, 2})));
  EXPECT_FALSE(game->HexHasUnitInBoats(3, 3));
  horse.flags |= UnitFlags::Afloat;
  // The leader has no Afloat flag, yet the selection passes because he is left out when troops are
  // with him. Alone he does not count as being in boats.
  EXPECT_TRUE(game->AreAllInBoats(Select(3, 3, {1, 2})));
  EXPECT_TRUE(game->HexHasUnitInBoats(3, 3));
  EXPECT_FALSE(game->AreAllInBoats(Select(3, 3, {2})));
}

// --- Command charges ---

TEST_F(CountCostTest, FacingChargesSpareLeadersAndSkirmishers) {
  PutUnit(3, 3, "1.2.6", 300);
  PutUnit(3, 3, "1.2.4", 300, 0, UnitFlags::TravelFormation);
  PutUnit(3, 3, "1.2.7", 4);
  PutUnit(3, 3, "1.2.1", 1);
  PutUnit(3, 3, "1.2.5", 100, 0, UnitFlags::SkirmisherPart);
  // About face: foot 2, horse 1, guns 3 by the default table.
  game->ChargeAboutFace(Select(3, 3, {1, 2, 3, 4, 5}));
  EXPECT_EQ(At(3, 3, 1).movementSpent, 2);
  EXPECT_EQ(At(3, 3, 2).movementSpent, 1);
  EXPECT_EQ(At(3, 3, 3).movementSpent, 3);
  EXPECT_EQ(At(3, 3, 4).movementSpent, 0);
  EXPECT_EQ(At(3, 3, 5).movementSpent, 0);
  // Charged units have acted this turn; the others have not.
  EXPECT_TRUE(At(3, 3, 1).Has(UnitFlags::ActedThisTurn));
  EXPECT_FALSE(At(3, 3, 5).Has(UnitFlags::ActedThisTurn));
  // Turning in bad weather: 2 x 150% for foot.
  SetWeatherMoveCost(150);
  // The weather raises the turn from 2 to 3, and the charge is added to the 2 points already spent
  // on the about face.
  game->ChargeTurn(Select(3, 3, {1}));
  EXPECT_EQ(At(3, 3, 1).movementSpent, 2 + 3);
}

TEST_F(CountCostTest, FormationChargesByAllowance) {
  // Foot: allowance 8; horse 16; guns 6 with a weapon that must be set up.
  Weapon mustSetUp;
  mustSetUp.flags = kMustSetUp;
  // The item only borrows the address of a local object. It has to be cleared before the test
  // ends, or the item would point to a weapon that no longer exists.
  UnitItemAt("1.2.7")->weapon = &mustSetUp;
  MapUnit& foot = PutUnit(3, 3, "1.2.6", 300);
  MapUnit& horse = PutUnit(3, 3, "1.2.4", 300, 0, UnitFlags::TravelFormation);
  MapUnit& guns = PutUnit(3, 3, "1.2.7", 4, 0, UnitFlags::TravelFormation);

  EXPECT_EQ(game->AboutFaceCost(foot), 2);
  EXPECT_EQ(game->HalfItemAllowanceCost(foot), 4);
  // A third of 8 is rounded down to 2. Going into extended line takes the whole 8, and leaving it
  // takes half, so the flag must be set and removed between the checks.
  EXPECT_EQ(game->ThirdAllowanceCost(foot), 2);
  EXPECT_EQ(game->ExtendedLineCost(foot), 8);
  foot.flags |= UnitFlags::ExtendedLine;
  EXPECT_EQ(game->ExtendedLineCost(foot), 4);
  foot.flags &= ~UnitFlags::ExtendedLine;
  EXPECT_EQ(game->FormationChangeBase(horse), 8);
  foot.flags |= UnitFlags::InBlock;
  // Foot in a block starts from its full 8 and mounted horse from half of its 16, so both have a
  // base of 8. The change itself costs half of the base, which is 4.
  EXPECT_EQ(game->FormationChangeBase(foot), 8);
  EXPECT_EQ(game->FormationChangeCost(foot), 4);
  foot.flags &= ~UnitFlags::InBlock;

  // The horse's 6 spent points are halved now that it is mounted, then the
  // change costs half of 8; the limbered guns start setting up.
  horse.movementSpent = 6;
  game->ChargeFormationChange(Select(3, 3, {1, 2, 3}));
  EXPECT_EQ(foot.movementSpent, 4);
  EXPECT_EQ(horse.movementSpent, 3 + 4);
  EXPECT_EQ(guns.counter, 33);

  game->ChargeSapper(Select(3, 3, {1}));
  EXPECT_EQ(foot.movementSpent, 4 + 4);
  // The sapper work has brought the foot to its full 8, and with MinorOperations set the ladders
  // leave it there.
  foot.flags2 |= UnitFlags2::MinorOperations;
  game->ChargeLadders(Select(3, 3, {1}));
  EXPECT_EQ(foot.movementSpent, 8);
  UnitItemAt("1.2.7")->weapon = nullptr;
}

TEST_F(CountCostTest, ColumnOfMarchChargeReachesTheOtherHalf) {
  MapUnit& leading = PutUnit(3, 3, "1.2.6", 150, 0, 0,
                             UnitFlags2::ColumnOfMarch | UnitFlags2::MarchLeadingHalf);
  MapUnit& following = PutUnit(3, 2, "1.2.6", 150, 0, 0,
                               UnitFlags2::ColumnOfMarch | UnitFlags2::MarchFollowingHalf);
  // Only the leading half is selected, but the other half of the same unit in the next hex is
  // charged the same 2, so the two halves stay in step.
  game->ChargeColumnOfMarch(Select(3, 3, {1}));
  EXPECT_EQ(leading.movementSpent, 2);
  EXPECT_EQ(following.movementSpent, 2);
}

}  // namespace
