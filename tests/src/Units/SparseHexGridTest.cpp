// The grids of records that few hexes carry: a hex without a record reads
// as the empty one, an empty record is not stored, and the stored ones are
// visited in the order the rule layers walk the map.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Units/Forces/RecordGrids.h"

TEST(SparseHexGrid, StoresOnlyTheHexesThatCarryARecord) {
  FortStructureGrid forts;
  forts.Allocate(4, 3, FortRecord{});
  EXPECT_FALSE(std::as_const(forts).At(2, 1).sides.IsValid());
  EXPECT_EQ(std::as_const(forts).At(2, 1).strength, 0);
  EXPECT_EQ(forts.Count(), 0u) << "reading stores nothing";

  forts.Put(3, 0, FortRecord{DirectionSet(DirectionSet::Up), DirectionSet(0), 50});
  forts.At(1, 2).strength = 20;
  forts.Put(2, 2, FortRecord{});
  std::vector<std::pair<int, int>> visited;
  forts.ForEach([&](int32_t column, int32_t row, const FortRecord&) { visited.emplace_back(column, row); });
  EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{1, 2}, {3, 0}})) << "column by column";
  EXPECT_EQ(std::as_const(forts).At(3, 0).strength, 50);

  forts.Put(3, 0, FortRecord{});
  EXPECT_EQ(forts.Find(3, 0), nullptr) << "an empty record is dropped";
  forts.Allocate(4, 3, FortRecord{});
  EXPECT_EQ(forts.Count(), 0u);
}
