/*
 * Checks that releasing or fixing organisations changes the mark on their units on the map and
 * reports the hexes touched. Each test unit starts out fixed, and the list of changed hexes grows
 * across calls until the caller clears it.
 */
#include <gtest/gtest.h>

#include "Units/Records/FixedMarks.h"
#include "src/Units/OobTestSupport.h"

namespace {

// The outpost battle on a 4 x 3 map: Aldermark (1) and Corvenne (2) units.
class FixedMarksTest : public OobTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Read(ReadWholeFile(HomeFile("OOBs/MorrowKeepOutpost.oob"))));
    units.Allocate(4, 3, List<MapUnit>());
    Place("2.2", 1, 1);  // not released, but met after the change below it
    Place("1.2", 1, 1);
    Place("2.3", 1, 1);
    Place("1.3", 2, 0);
    Place("2.1", 3, 2);
  }
  void Place(const char* path, int c, int r) {
    MapUnit unit(At(path));
    // Sets the mark on the local unit before it is appended, so the grid receives it already
    // fixed.
    unit.flags |= UnitFlags::Fixed;
    units.At(c, r).Append(unit);
  }
  bool IsFixed(int c, int r, int position) const {
    // Positions within a hex count from 1, in the order of the Place calls.
    return units.At(c, r).Get(position)->value.Has(UnitFlags::Fixed);
  }

  HexGrid<List<MapUnit>> units;
  List<HexCoor> changed;
};

}  // namespace

TEST_F(FixedMarksTest, ReleasingAnOrganisationFreesEveryUnitBelowIt) {
  List<Item*> items;
  items.Append(At("1"));
  SetFixedMark(units, items, changed, true);
  EXPECT_TRUE(IsFixed(1, 1, 1));
  EXPECT_FALSE(IsFixed(1, 1, 2));
  EXPECT_TRUE(IsFixed(1, 1, 3));
  EXPECT_FALSE(IsFixed(2, 0, 1));
  EXPECT_TRUE(IsFixed(3, 2, 1));
  // Hex (2, 0) once; hex (1, 1) for its released unit and the one after it.
  ASSERT_EQ(changed.Count(), 3);
  EXPECT_EQ(changed.Get(1)->value, HexCoor(1, 1));
  EXPECT_EQ(changed.Get(2)->value, HexCoor(1, 1));
  EXPECT_EQ(changed.Get(3)->value, HexCoor(2, 0));

  changed.Clear();
  List<Item*> leader;
  leader.Append(At("2.1"));
  SetFixedMark(units, leader, changed, true);
  // The last argument picks the direction: true releases, false fixes again, and both calls report
  // the hex.
  SetFixedMark(units, leader, changed, false);
  EXPECT_TRUE(IsFixed(3, 2, 1));
  EXPECT_EQ(changed.Count(), 2);

  changed.Clear();
  // An empty list selects no units; it does not stand for all of them.
  SetFixedMark(units, List<Item*>(), changed, true);
  EXPECT_TRUE(changed.IsEmpty());
  EXPECT_TRUE(IsFixed(1, 1, 1));
}
