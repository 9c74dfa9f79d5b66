// The "Map Unit Strength" text under and without fog of war.

#include "view/StrengthLabel.h"

#include <gtest/gtest.h>

namespace {

TEST(StrengthLabel, FogShowsOnlyWhatAnObserverCouldCount) {
  const struct {
    HexStrengthFigures hex;
    const char* expected;
  } cases[] = {
      {{2345, 0, false, false, false}, "2345"},
      {{2345, 0, false, true, true}, "XXXX"},   // in a village, seen from afar
      {{2345, 0, false, true, false}, "2XXX"},  // an enemy within three hexes
      {{345, 0, false, true, false}, "3XX"},
      {{345, 0, false, true, true}, "XXX"},
      {{45, 0, false, true, false}, "4X"},
      {{45, 0, false, true, true}, "XX"},
      {{5, 0, false, true, true}, "X"},
      {{600, 12, false, false, false}, "600 / 12"},
      {{0, 12, true, true, false}, "12+"},      // some pieces limbered
      {{0, 0, true, true, false}, "X"},         // only limbered pieces
      {{0, 12, false, true, false}, "12"},
      {{0, 0, false, false, false}, ""},
      {{0, 0, true, false, false}, ""},         // without fog nothing is reported limbered
  };
  for (const auto& c : cases) EXPECT_EQ(UnitStrengthLabel(c.hex), c.expected) << c.expected;
}

}  // namespace
