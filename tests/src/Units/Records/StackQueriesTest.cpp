/*
 * Builds stacks and single units from a small order of battle and checks who counts as the top
 * unit, which nation holds a level, and how strength turns into weight and loss points. The
 * fixture reads the order of battle first, because Unit finds its item there by path, and the
 * item's kind, nation and victory points drive the answers.
 */
#include <gtest/gtest.h>

#include "Units/Records/StackQueries.h"
#include "src/Units/OobTestSupport.h"
#include "src/Units/Records/HarbourOob.h"

namespace {

class StackQueriesTest : public OobTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Read(kHarbourOrderOfBattle)); }

  MapUnit Unit(const char* path, int32_t strength, uint32_t flags = 0, uint32_t flags2 = 0) {
    MapUnit unit(At(path));
    unit.strength = strength;
    unit.flags = flags;
    unit.flags2 = flags2;
    return unit;
  }
};

}  // namespace

TEST_F(StackQueriesTest, TopAndWallHoldersIgnoreUncrewedGuns) {
  // The guns stand first but have no crew, so the search passes on to the horse, whose nation is
  // 2. They still count among the three units that are not leaders; just the captain is left out.
  List<MapUnit> stack;
  stack.Append(Unit("1.4", 4, UnitFlags::Uncrewed));
  stack.Append(Unit("1.3", 100));
  stack.Append(Unit("1.1", 1, 0, UnitFlags2::OnWall));
  stack.Append(Unit("1.2", 300));

  EXPECT_EQ(FirstCrewedUnit(stack)->item, At("1.3"));
  EXPECT_EQ(GetTopUnitNation(stack), 2);
  EXPECT_EQ(FirstCrewedUnitAtLevel(stack, true)->item, At("1.1"));
  EXPECT_EQ(NationAtLevel(stack, true), 0);
  EXPECT_EQ(FirstCrewedUnitAtLevel(stack, false)->item, At("1.3"));
  EXPECT_EQ(CountNonLeaders(stack), 3);

  List<MapUnit> onlyUncrewed;
  onlyUncrewed.Append(Unit("1.4", 4, UnitFlags::Uncrewed));
  EXPECT_EQ(FirstCrewedUnit(onlyUncrewed), nullptr);
  EXPECT_EQ(GetTopUnitNation(onlyUncrewed), -1);
  EXPECT_EQ(NationAtLevel(onlyUncrewed, false), -1);
  EXPECT_EQ(CountNonLeaders(List<MapUnit>()), 0);
}

TEST_F(StackQueriesTest, StrengthWeighsByKind) {
  // The horse factor multiplies strength, 100 x 2 = 200, and the artillery factor does the same
  // for guns and ships, 4 x 50 = 200 and 3 x 50 = 150. Foot counts at its plain strength.
  ParameterData parameters;
  parameters.SetValue(IntParameter::CavalryFactor, 2);
  parameters.SetValue(IntParameter::ArtilleryFactor, 50);
  const struct {
    const char* path;
    int32_t strength;
    int32_t weighted;
    int32_t lossPoints;
  } cases[] = {
      {"1.1", 1, 0, 0},        // a leader weighs nothing
      {"1.2", 250, 250, 30},   // 250 x 3 / 25
      {"1.3", 100, 200, 16},   // 100 x 4 / 25
      {"1.4", 4, 200, 24},     // 4 x 6
      {"2", 20, 0, 20},        // 20 x 10 / 10
      {"3", 3, 150, 0},        // a ship weighs like guns but has no loss points
  };
  for (const auto& c : cases) {
    const MapUnit unit = Unit(c.path, c.strength);
    EXPECT_EQ(WeightedStrength(unit, parameters), c.weighted) << c.path;
    EXPECT_EQ(LossPointsOf(unit), c.lossPoints) << c.path;
  }
  // A cleared unit has no item to take a kind or points from, so both functions must answer 0.
  MapUnit blank;
  blank.Clear();
  EXPECT_EQ(WeightedStrength(blank, parameters), 0);
  EXPECT_EQ(LossPointsOf(blank), 0);
}
