/*
 * Pins that IncrementEach and DecrementEach change only the first n elements and return n, that n
 * of 0 changes nothing, and that 127 steps to 128 and back.
 */
#include "addons/IntArrays.h"

#include <gtest/gtest.h>

namespace {

TEST(IntArrays, RowsAndStackPositionsConvertBothWays) {
  int values[] = {0, 4, 127, 9};
  EXPECT_EQ(IncrementEach(values, 3), 3);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[1], 5);
  EXPECT_EQ(values[2], 128);
  EXPECT_EQ(values[3], 9);  // beyond n: untouched
  EXPECT_EQ(DecrementEach(values, 3), 3);
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(values[2], 127);
  EXPECT_EQ(IncrementEach(values, 0), 0);
  EXPECT_EQ(values[0], 0);
}

}  // namespace
