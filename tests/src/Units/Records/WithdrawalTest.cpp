/*
 * Removes units from a small map grid by organisation and checks the three things
 * WithdrawOrganisation touches: the stacks, the list of changed hexes and the casualty list. SetUp
 * reads the order of battle before placing units, because At looks items up in it. Each test then
 * withdraws one item and reads the same shared lists back.
 */
#include <gtest/gtest.h>

#include "Units/Records/Withdrawal.h"
#include "src/Units/OobTestSupport.h"

namespace {

// The outpost battle on a 6 x 4 map: the Aldermark brigade (1) with its
// captain (1.1), musketeers (1.2), pikes (1.3) and falconets (1.4), and the
// Corvenne raiders (2) with their captain (2.1) and lancers (2.2).
class WithdrawalTest : public OobTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Read(ReadWholeFile(HomeFile("OOBs/MorrowKeepOutpost.oob"))));
    units.Allocate(6, 4, List<MapUnit>());
    Place("1.2", 1, 1);
    Place("2.2", 1, 1);
    // The lancers stand between two units of the brigade, so a withdrawal has to take nodes from
    // both sides of one that stays.
    Place("1.3", 1, 1);
    Place("1.1", 2, 2);
    Place("1.4", 3, 3).flags |= UnitFlags::Isolated;
    Place("2.1", 4, 0);
  }

  MapUnit& Place(const char* path, int c, int r) {
    return units.At(c, r).Append(MapUnit(At(path)))->value;
  }
  int CountAt(int c, int r) const { return units.At(c, r).Count(); }

  HexGrid<List<MapUnit>> units;
  List<HexCoor> changed;
  List<CasualtyRecord<MapUnit>> casualties;
};

}  // namespace

TEST_F(WithdrawalTest, AnOrganisationLeavesWithoutCasualties) {
  EXPECT_TRUE(WithdrawOrganisation(units, At("1"), changed, casualties));
  EXPECT_EQ(CountAt(1, 1), 1);  // the Corvenne lancers stay
  EXPECT_EQ(units.At(1, 1).first->value.item, At("2.2"));
  EXPECT_EQ(CountAt(2, 2), 0);
  EXPECT_EQ(CountAt(3, 3), 1);  // cut off, so it stays behind
  EXPECT_TRUE(casualties.IsEmpty());
  // Three units left but only two hexes are listed: musketeers and pikes shared (1, 1), which is
  // entered once.
  ASSERT_EQ(changed.Count(), 2);
  EXPECT_EQ(changed.first->value, HexCoor(1, 1));
  EXPECT_EQ(changed.Get(2)->value, HexCoor(2, 2));
}

TEST_F(WithdrawalTest, AUnitWithdrawnByNameIsACasualty) {
  EXPECT_TRUE(WithdrawOrganisation(units, At("2.1"), changed, casualties));
  EXPECT_EQ(CountAt(4, 0), 0);
  ASSERT_EQ(casualties.Count(), 1);
  const CasualtyRecord<MapUnit>& record = casualties.first->value;
  EXPECT_EQ(record.unit.item, At("2.1"));
  EXPECT_EQ(record.hex, HexCoor(4, 0));
  EXPECT_EQ(record.kind, kWithdrawnCasualty);
  EXPECT_EQ(record.replaced, 0);
}

TEST_F(WithdrawalTest, APlaceholderLeaderStaysAtItsPost) {
  units.At(2, 2).first->value.flags |= UnitFlags::PlaceholderLeader;
  EXPECT_FALSE(WithdrawOrganisation(units, At("1.1"), changed, casualties));
  EXPECT_EQ(CountAt(2, 2), 1);
  EXPECT_TRUE(changed.IsEmpty());
  EXPECT_TRUE(casualties.IsEmpty());
  // A null organisation withdraws nothing and returns false.
  EXPECT_FALSE(WithdrawOrganisation(units, nullptr, changed, casualties));
}
