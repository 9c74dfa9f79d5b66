#include <gtest/gtest.h>

#include <set>

#include "Units/Records/SiegeDrawSeed.h"
#include "addons/Random.h"

TEST(SiegeDrawSeed, SameSituationSameDrawAndNeighboursDiffer) {
  const uint32_t seed = StructureDrawSeed(0x1234, HexCoor(5, 6), 3, 3, 18, 40);
  EXPECT_EQ(StructureDrawSeed(0x1234, HexCoor(5, 6), 3, 3, 18, 40), seed);
  EXPECT_EQ(RandomMTW(seed).Draw(), RandomMTW(seed).Draw());

  // Each ingredient on its own moves the seed: another wall, turn, kind of
  // structure, strength or attacking force draws afresh.
  const std::set<uint32_t> seeds = {
      seed,
      StructureDrawSeed(0x1234, HexCoor(6, 5), 3, 3, 18, 40),
      StructureDrawSeed(0x1234, HexCoor(5, 6), 4, 3, 18, 40),
      StructureDrawSeed(0x1234, HexCoor(5, 6), 3, 3, 20, 40),
      StructureDrawSeed(0x1234, HexCoor(5, 6), 3, 3, 18, 39),
      StructureDrawSeed(0x1235, HexCoor(5, 6), 3, 3, 18, 40),
  };
  EXPECT_EQ(seeds.size(), 5u + 1u);
}
