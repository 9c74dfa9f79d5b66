/*
 * Passes units from the harbour order of battle through PrepareScenarioUnit and compares both flag
 * words afterwards. The first table row turns no flags but the skirmisher one into skirmisher plus
 * travel. Each row builds a fresh MapUnit, so no flags carry over from one case to the next.
 */
#include <gtest/gtest.h>

#include "Units/Records/UnitPlacement.h"
#include "src/Units/OobTestSupport.h"
#include "src/Units/Records/HarbourOob.h"

namespace {

constexpr uint32_t kTravel = UnitFlags::TravelFormation;
constexpr uint32_t kSkirmisher = UnitFlags::SkirmisherPart;
constexpr uint32_t kColumn = UnitFlags2::ColumnOfMarch;
constexpr uint32_t kOnWall = UnitFlags2::OnWall;

}  // namespace

TEST_F(OobTest, ScenarioUnitsTakeTheFormationTheRulesExpect) {
  ASSERT_TRUE(Read(kHarbourOrderOfBattle));
  const struct {
    const char* name;
    const char* path;
    uint32_t flags;
    uint32_t flags2;
    // Goes in as the second argument and matters by itself: supply with only kTravel set and this
    // true swaps kTravel for kColumn.
    bool columnOfMarchActive;
    uint32_t flagsAfter;
    uint32_t flags2After;
  } cases[] = {
      {"skirmisher part", "1.2", kSkirmisher, 0, false, kSkirmisher | kTravel, 0},
      {"line infantry", "1.2", 0, 0, true, 0, 0},
      {"supply in column of march", "2", kTravel, kColumn, false, 0, kColumn},
      {"supply under column-of-march rules", "2", kTravel, 0, true, 0, kColumn},
      {"supply on the road", "2", 0, 0, false, kTravel, 0},
      {"leader on the wall", "1.1", kTravel, kOnWall, false, 0, kOnWall},
      {"leader on the ground", "1.1", kTravel, 0, false, kTravel, 0},
      {"ship", "3", kTravel, 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    MapUnit unit(At(c.path));
    unit.flags = c.flags;
    unit.flags2 = c.flags2;
    ASSERT_TRUE(PrepareScenarioUnit(unit, c.columnOfMarchActive)) << c.name;
    EXPECT_EQ(unit.flags, c.flagsAfter) << c.name;
    EXPECT_EQ(unit.flags2, c.flags2After) << c.name;
  }
  // A cleared unit is refused with false instead of being given a formation.
  MapUnit blank;
  blank.Clear();
  EXPECT_FALSE(PrepareScenarioUnit(blank, false));
}
