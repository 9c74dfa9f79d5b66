// The bundled battle's own parameter table drives the time of day and the
// step costs: dawn 04:30, dusk 21:30 with an hour of twilight; a column of
// foot pays 3 for Clear and 1 along a Road.

#include <memory>

#include "ScenarioTestSupport.h"

namespace {

class CountBundledTest : public ScenarioTest {
 protected:
  CountBundledTest() : game(Read(Bundled(), true)) {}

  // A Road side between two Clear hexes of one level with nothing else on
  // it, whose far hex is empty; false when the map has none.
  bool FindPlainRoadStep(HexCoor& from, DirectionSet& side) const {
    for (int c = 0; c < game->columns; ++c) {
      for (int r = 0; r < game->rows; ++r) {
        for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
          HexCoor to;
          if (!game->Neighbour(d, c, r, to) || !IsPlainRoad(c, r, d, to)) continue;
          from = HexCoor(c, r);
          side = d;
          return true;
        }
      }
    }
    return false;
  }

  bool IsPlainRoad(int c, int r, DirectionSet d, HexCoor to) const {
    if (game->Terrain(c, r) != TerrainClear || game->Terrain(to.column, to.row) != TerrainClear) {
      return false;
    }
    if (game->ElevationLevel(c, r) != game->ElevationLevel(to.column, to.row)) return false;
    for (int feature = 0; feature < kHexsideFeatureCount; ++feature) {
      const bool carried = game->Feature(c, r, feature).Has(d.value) ||
                           game->Feature(to.column, to.row, feature).Has(d.Opposite().value);
      if (carried != (feature == FeatureRoad)) return false;
    }
    return game->UnitsAt(to.column, to.row).IsEmpty() && !game->bridges.At(c, r).sides.IsValid() &&
           !game->bridges.At(to.column, to.row).sides.IsValid() &&
           game->hexFlags.At(to.column, to.row) == 0 && !game->Breastworks(c, r).Has(d.value) &&
           !game->Breastworks(to.column, to.row).Has(d.Opposite().value) &&
           !game->GetArcherStakes(c, r).Has(d.value) &&
           !game->GetArcherStakes(to.column, to.row).Has(d.Opposite().value);
  }

  std::unique_ptr<TestGameObject> game;
};

TEST_F(CountBundledTest, TimeOfDayFollowsTheBattlesTable) {
  ASSERT_TRUE(game);
  const struct {
    int hour, minute;
    bool dawn, fullDay, dusk, night;
  } cases[] = {{4, 29, false, false, false, true}, {4, 30, true, false, false, false},
               {6, 0, false, true, false, false},  {20, 30, false, false, true, false},
               {21, 30, false, false, false, true}};
  for (const auto& c : cases) {
    game->hour = c.hour;
    game->minute = c.minute;
    EXPECT_EQ(game->IsDawn(), c.dawn) << c.hour << ":" << c.minute;
    EXPECT_EQ(game->IsFullDay(), c.fullDay) << c.hour << ":" << c.minute;
    EXPECT_EQ(game->IsDusk(), c.dusk) << c.hour << ":" << c.minute;
    EXPECT_EQ(game->IsNight(), c.night) << c.hour << ":" << c.minute;
  }
}

TEST_F(CountBundledTest, RoadStepsOfTheBundledMap) {
  ASSERT_TRUE(game);
  game->weather = 0;  // no weather: the table's own costs
  HexCoor from;
  DirectionSet side;
  ASSERT_TRUE(FindPlainRoadStep(from, side));
  EXPECT_EQ(game->ColumnCost(from.column, from.row, side, 1, 50), 1);
  EXPECT_EQ(game->ColumnCost(from.column, from.row, side, 2, 50), 3);
  // Every unit of the battle can price every step from where it stands.
  for (int c = 0; c < game->columns; ++c) {
    for (int r = 0; r < game->rows; ++r) {
      for (auto* node = game->UnitsAt(c, r).first; node; node = node->next) {
        for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
          EXPECT_GE(game->UnitStepCost(node->value, c, r, d, 1, true,
                                       Count::UnitBridgeLoad(node->value)),
                    0);
        }
      }
    }
  }
}

}  // namespace
