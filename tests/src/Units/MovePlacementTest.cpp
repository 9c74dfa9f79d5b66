// Placing arrived reinforcements (clearing the arrival area, guns'
// ammunition, marching arrivals on a road) and removing units at exit hexes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Units/Parameters/ParameterData.h"
#include "src/Units/MoveTestSupport.h"

namespace {

// ColumnOfMarchActive is a global, so its value is saved while the fixture is being built and put
// back by the destructor. A test may therefore switch it on without changing how later tests place
// their units.
class MovePlacementTest : public MoveTest {
 protected:
  ~MovePlacementTest() override { ColumnOfMarchActive = savedColumnOfMarch; }

  // The units are appended in the order of the paths, and the placement test expects that same
  // order in the stack afterwards.
  Forces::ArrivedGroup Group(HexCoor at, std::vector<const char*> paths) const {
    Forces::ArrivedGroup group;
    group.hex = at;
    for (const char* path : paths) group.units.Append(Unit(path));
    return group;
  }

  const bool savedColumnOfMarch = ColumnOfMarchActive;
  // CommandPlaceUnits reports changed hexes here. The loops clear it before each call, so that a
  // count covers one placement.
  List<HexCoor> touched;
};

// The steps build on each other in (4, 4), an inner hex whose Up neighbour is (4, 3). Blocking
// that neighbour makes it an exit, a creek on the shared hexside closes it, and a road over the
// same hexside opens it again. A hex off the map is no exit, although it lies beyond the edge.
TEST_F(MovePlacementTest, ExitHexesLieOnTheEdgeOrBesideBlockedGroundNotCutOffByACreek) {
  Fresh();
  EXPECT_TRUE(game->IsExitHex(0, 4));
  EXPECT_TRUE(game->IsExitHex(9, 9));
  EXPECT_FALSE(game->IsExitHex(4, 4));
  SetTerrain(4, 3, TerrainBlocked);
  EXPECT_TRUE(game->IsExitHex(4, 4));
  game->Hex(4, 4).features[FeatureCreek] = D(D::Up);
  EXPECT_FALSE(game->IsExitHex(4, 4));
  game->Hex(4, 4).features[FeatureRoad] = D(D::Up);
  EXPECT_TRUE(game->IsExitHex(4, 4));
  EXPECT_FALSE(game->IsExitHex(-1, 4));
}

TEST_F(MovePlacementTest, RemovalRefusalsAndTheRemovedUnit) {
  RunCommandCases([&](UnitSelection& s) { return game->CommandRemoveFromMap(s); },
                  {
                      {"No units have been selected to remove", [] {}, {}},
                      {"Units are not on a valid exit hex", [&] { Put("1.2.2", here); }},
                      {"Cannot remove units unless in Movement Phase",
                       [&] {
                         // No neighbour is blocked here, so the hex is no exit either. That the
                         // phase is named all the same shows that the phase is checked before the
                         // hex.
                         Put("1.2.2", here);
                         game->phase = 1;
                       }},
                      {"Fixed unit cannot be removed",
                       [&] {
                         // The blocked neighbour turns (4, 4) into an exit hex. Without it the
                         // answer would be the one about exit hexes, and the Fixed flag would
                         // never be reached.
                         SetTerrain(4, 3, TerrainBlocked);
                         Put("1.2.2", here, UnitFlags::Fixed);
                       }},
                      {"Units using archer stakes cannot be removed",
                       [&] {
                         SetTerrain(4, 3, TerrainBlocked);
                         Put("1.2.2", here).flags2 = UnitFlags2::UsingStakes;
                       }},
                      {"",
                       [&] {
                         // This case has to stay last: the map is emptied before a case and not
                         // after it, so the checks below the table look at what this removal left
                         // behind.
                         SetTerrain(4, 3, TerrainBlocked);
                         Put("1.2.2", here);
                         Put("1.2.3", here);
                       },
                       {2}},
                  });
  EXPECT_EQ(StackPaths(4, 4), std::vector<std::string>{"1.2.2"});
  ASSERT_EQ(game->removedUnits.Count(), 1);
  // One removal logs its hex once. The log holds this case alone, since Fresh clears it.
  EXPECT_EQ(changed, std::vector<HexCoor>{here});
}

// The enemies stand 0, 1 and 3 hexes from the arrival hex. With radius 0 even the one in the hex
// itself stays and blocks the placement; with radius 2 the first two are in reach and the third is
// not.
TEST_F(MovePlacementTest, ARadiusDrivesEnemiesFromTheArrivalArea) {
  for (int radius : {0, 2}) {
    SCOPED_TRACE(radius);
    Fresh();
    Put("2.2", here);
    Put("2.2", {4, 3}, 0, D::Down);
    Put("2.2", {4, 1}, 0, D::Down);
    touched.Clear();
    const std::string answer =
        game->CommandPlaceUnits(Group(here, {"1.2.2", "1.2.1"}), radius, touched).c_str();
    if (radius == 0) {
      EXPECT_EQ(answer, "Cannot place unit with enemy units");
      EXPECT_EQ(StackPaths(4, 4), std::vector<std::string>{"2.2"});
      continue;
    }
    EXPECT_EQ(answer, "");
    EXPECT_EQ(StackPaths(4, 4), (std::vector<std::string>{"1.2.2", "1.2.1"}));
    EXPECT_TRUE(At({4, 3}, 1).Has(UnitFlags::Routed));
    // Three hexes away is outside the radius of 2, so this unit keeps its order.
    EXPECT_FALSE(At({4, 1}, 1).Has(UnitFlags::Routed));
    EXPECT_EQ(touched.Count(), 3);
  }
}

// The same arrival on the same road is placed twice. An enemy as far off as the corner (9, 9) is
// already near enough to keep the unit out of column of march.
TEST_F(MovePlacementTest, ArrivalsFarFromTheEnemyOnARoadMarchInColumn) {
  ColumnOfMarchActive = true;
  for (bool enemyNear : {false, true}) {
    SCOPED_TRACE(enemyNear);
    Fresh();
    game->Hex(4, 4).features[FeatureRoad] = D(D::Up);
    if (enemyNear) Put("2.2", {9, 9});
    touched.Clear();
    ASSERT_EQ(std::string(game->CommandPlaceUnits(Group(here, {"1.2.2"}), 0, touched).c_str()), "");
    bool marching = false;
    for (auto* node = game->UnitsAt(4, 4).first; node; node = node->next) {
      marching = marching || node->value.Has2(UnitFlags2::ColumnOfMarch);
    }
    EXPECT_EQ(marching, !enemyNear);
  }
}

TEST_F(MovePlacementTest, PlacedGunsBringTheirAmmunition) {
  Fresh();
  const int nation = ItemAt("1.2.7")->nation;
  // This has to follow Fresh, which resets the parameters.
  game->parameters->SetNationValue(NationParameter::ArtilleryResupply, nation, 30);
  game->artilleryAmmo[static_cast<std::size_t>(nation)] = 5;
  Forces::ArrivedGroup group = Group(here, {"1.2.7"});
  // Resupply is counted per point of strength: 30 for each of 4 points is 120, which is added to
  // the 5 already in the nation's stock and gives 125.
  group.units.first->value.strength = 4;
  ASSERT_EQ(std::string(game->CommandPlaceUnits(group, 0, touched).c_str()), "");
  EXPECT_EQ(game->artilleryAmmo[static_cast<std::size_t>(nation)], 5 + 30 * 4);
}

}  // namespace

TEST_F(MovePlacementTest, TheEditorsPlacementRulesInTheirOrder) {
  struct Case {
    const char* expected;
    const char* placed;
    HexCoor at;
    std::function<void()> setup;
  };
  // A hex on the map's edge is exempt from the counter limit: the third unit that is refused in
  // (4, 4) is accepted here.
  const HexCoor edge{0, 4};
  // Two units are just the MaxCounters value set in the loop below, so the next one placed would
  // exceed it.
  auto fill = [&](HexCoor at) {
    Put("1.2.2", at);
    Put("1.2.3", at);
  };
  // The bridge rows bracket the load limit. The guns 1.2.7 are refused at 149 and accepted at 150,
  // while 1.2.2 and 1.1 stand on the bridge of 149.
  const std::vector<Case> cases = {
      {"", "1.2.2", here, [] {}},
      {"", "1.2.2", here, [&] { Put("1.2.3", here); }},
      {"Cannot mix units from different sides in same hex", "1.2.2", here,
       [&] { Put("2.2", here); }},
      {"Cannot mix units from different sides in same hex", "2.1", here,
       [&] { Put("1.2.3", here); }},
      {"Placement exceeds maximum stack limitation", "1.2.4", here, [&] { fill(here); }},
      {"", "1.2.4", edge, [&] { fill(edge); }},
      // Heavier than the stacking limit: alone it stands, with company it does not.
      {"", "1.2.2", here, [&] { game->parameters->SetValue(IntParameter::MaxStacking, 100); }},
      {"Placement exceeds maximum stack limitation", "1.2.2", here,
       [&] {
         game->parameters->SetValue(IntParameter::MaxStacking, 100);
         Put("1.2.5", here);
       }},
      {"Bridge is too weak to support unit", "1.2.7", here,
       [&] { game->bridges.At(here.column, here.row) = BridgeRecord{D(D::Up), 149}; }},
      {"", "1.2.7", here,
       [&] { game->bridges.At(here.column, here.row) = BridgeRecord{D(D::Up), 150}; }},
      {"", "1.2.2", here,
       [&] { game->bridges.At(here.column, here.row) = BridgeRecord{D(D::Up), 149}; }},
      {"", "1.1", here,
       [&] { game->bridges.At(here.column, here.row) = BridgeRecord{D(D::Up), 149}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.placed) + " " + c.expected);
    Fresh();
    // Set after Fresh, which would reset it, and before the setup, which may change other
    // parameters for its own case.
    game->parameters->SetValue(IntParameter::MaxCounters, 2);
    c.setup();
    // Taken after the setup, so it holds the units already standing there. An accepted unit must
    // come last in that stack, and a refused one must leave it as it was.
    const std::vector<std::string> before = StackPaths(c.at.column, c.at.row);
    const std::string answer = game->PlaceUnitChecked(Unit(c.placed), c.at.column, c.at.row).c_str();
    EXPECT_EQ(answer, c.expected);
    std::vector<std::string> after = before;
    if (answer.empty()) after.push_back(c.placed);
    EXPECT_EQ(StackPaths(c.at.column, c.at.row), after);
  }
}
