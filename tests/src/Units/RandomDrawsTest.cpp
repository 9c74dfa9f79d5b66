/*
 * Pins exact results of the hashing, rounding and random-draw helpers, so that a changed constant
 * or rounding rule shows at once. The generator state sits behind free functions and outlasts a
 * test, so each draw test seeds before it draws. The calendar week comes from a clock that a test
 * replaces for its own scope, and the unit seed takes that week in, which ties the last test to
 * both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "OobTestSupport.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/Numeric/NumericHelpers.h"
#include "addons/Clock.h"

TEST(NumericHelpers, HashAndPackUseSignedBytesAndThirtyTwoBits) {
  EXPECT_EQ(HashString(""), 5381u);
  EXPECT_EQ(HashString("a"), 5381u * 33 + 97);
  EXPECT_EQ(HashString("\xE9"), 5381u * 33 - 23);  // 0xE9 counts as -23
  // Four characters already pass 32 bits: the last step reaches 6384081149, and taking off 2^32
  // leaves 2089113853.
  EXPECT_EQ(HashString("Foot"), 2089113853u);
  EXPECT_EQ(PackPair(3, 5), 5u * 65536 + 3);
  EXPECT_EQ(PackPair(5, 3), PackPair(3, 5));
  EXPECT_EQ(PackPair(-1, 2), (2u << 16) | 0xFFFFu);
  EXPECT_EQ(PackPair(70000, 1), 292552705u);  // the larger value is shifted unmasked
}

TEST(NumericHelpers, RoundingDivisionAndRatings) {
  EXPECT_EQ(CeilDivide(7, 2), 4);
  EXPECT_EQ(CeilDivide(-7, 2), -3);
  EXPECT_EQ(CeilDivide(1, 0), INT64_MAX);
  EXPECT_DOUBLE_EQ(TruncateDecimals(1.239, 2), 1.23);
  EXPECT_DOUBLE_EQ(RoundDecimals(2.5, 0), 3);
  EXPECT_DOUBLE_EQ(RoundDecimals(-2.5, 0), -3);
  EXPECT_DOUBLE_EQ(RoundDecimals(1.236, 2), 1.24);
  EXPECT_DOUBLE_EQ(RoundDecimals(1.234, 2), 1.23);
  EXPECT_DOUBLE_EQ(RoundDecimals(0.12345, 4), 0.1235);
  const struct {
    int value;
    const char* text;
  } ratings[] = {{0, "Low"}, {33, "Low"}, {34, "Med."}, {66, "Med."}, {67, "High"}};
  for (const auto& r : ratings) {
    std::string text;
    RatingText(text, r.value);
    EXPECT_EQ(text, r.text) << r.value;
  }
}

TEST(RandomDraws, SeededDrawsRepeatAndFollowTheGenerators) {
  SetRandomSeed(0, true);
  EXPECT_DOUBLE_EQ(RandomDraw(true), 0.32079700086174123);
  // Two draws with no new seed between them give the same value, so a fresh value here needs a
  // fresh seed.
  EXPECT_EQ(RandomDraw(true), RandomDraw(true));
  SetRandomSeed(1, true);
  EXPECT_DOUBLE_EQ(RandomDraw(true), 0.557944348128205);

  SetRandomSeed(0, false);
  // From 0 the state goes to 12345 and then to 1406932606, each divided by 2^31; unlike the draws
  // above, these advance by themselves.
  EXPECT_DOUBLE_EQ(RandomDraw(false), 12345 * std::ldexp(1.0, -31));
  EXPECT_DOUBLE_EQ(RandomDraw(false), 0.6551540484651923);

  for (uint32_t seed = 0; seed < 200; ++seed) {
    SetRandomSeed(seed, true);
    const int die = RandomInt(6, true);
    EXPECT_GE(die, 1);
    EXPECT_LE(die, 6);
    // An upper limit of 0 still yields 1, the same floor as for a six-sided die.
    EXPECT_EQ(RandomInt(0, true), 1);
  }
}

TEST(RandomDraws, WeekOfYearCountsFromTheFirstOfJanuaryOnThePinnedClock) {
  FixedClock clock;
  ScopedClock scope(clock);
  const struct {
    int year, month, day, week;
  } cases[] = {{2023, 1, 1, 1},   {2023, 1, 7, 1},   {2023, 1, 8, 2},  {2023, 3, 4, 9},
               {2024, 3, 4, 10},  {2023, 12, 31, 53}, {2024, 12, 31, 53}};
  // Weeks are blocks of seven days from 1 January: 4 March is day 63 in 2023, (63 - 1) / 7 + 1 =
  // 9, but day 64 in leap year 2024, which gives 10.
  for (const auto& c : cases) {
    clock.now = {c.year, c.month, c.day, 12, 0, 0};
    EXPECT_EQ(WeekOfYear(), c.week) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST_F(OobTest, UnitSeedsAreTheWrappingSumOfTheirTerms) {
  ASSERT_TRUE(Read("3\nAldermark U 600 4 N 1 0 1 0 0 8 4 1 Foot\n"));
  FixedClock clock;
  ScopedClock scope(clock);
  clock.now = {2026, 1, 1, 9, 0, 0};  // week 1

  MapUnit foot(At("1"));
  const uint32_t seed = MakeUnitSeed(foot, 3, 4, 2, 1, 1);
  EXPECT_EQ(seed, 2128828675u);
  EXPECT_EQ(MakeUnitSeed(foot, 3, 4, 2, 1, 1), seed);  // same unit, moment and week
  EXPECT_NE(MakeUnitSeed(foot, 3, 4, 2, 1, 2), seed);
  SetRandomSeed(seed, true);
  const double draw = RandomDraw(true);
  SetRandomSeed(MakeUnitSeed(foot, 3, 4, 2, 1, 1), true);
  EXPECT_EQ(RandomDraw(true), draw);

  clock.now = {2026, 1, 8, 9, 0, 0};  // a week later the same fire draws anew
  EXPECT_EQ(MakeUnitSeed(foot, 3, 4, 2, 1, 1), seed + 1);

  // The flags are one term of the sum: 0xFFFFF000 is 2^32 - 0x1000, so adding it to flags that
  // began at zero lowers the seed by 0x1000.
  foot.flags = 0xFFFFF000u;
  EXPECT_EQ(MakeUnitSeed(foot, 3, 4, 2, 1, 1), seed + 1 - 0x1000);  // wraps modulo 2^32
}
