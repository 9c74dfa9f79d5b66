/*
 * Checks how a load's ranges and damages become two tables, soft and hard, with one entry per
 * range step from 0 to the maximum range. A curve is zero below the minimum range, falls in a
 * straight line to the effective range and decays by a constant factor after that. Both tables
 * share the step positions and the decay factor, which is derived from the soft damage. Bad input
 * leaves both tables empty and writes one message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Units/Records/DamageCurve.h"

namespace {

Load MakeLoad(double minRange, double effectiveRange, double maxRange, double soft, double hard,
              double effectivePercent) {
  Load load;
  // The id turns up again in the error message that the bad loads are expected to print.
  load.id = 42;
  load.minRange = minRange;
  load.effectiveRange = effectiveRange;
  load.maxRange = maxRange;
  load.softDamage = soft;
  load.hardDamage = hard;
  load.effectiveDamagePercent = effectivePercent;
  return load;
}

struct Curves {
  std::vector<double> soft;
  std::vector<double> hard;
};

Curves Build(const Load& load, double step) {
  Curves curves;
  curves.soft.assign(3, 9.0);  // the curves are replaced, not appended to
  BuildDamageCurve(load, step, curves.soft, curves.hard);
  return curves;
}

// Decayed entries are stored to two decimals, so the expected powers need the same rounding before
// they are compared.
double Rounded(double x) {
  return std::round(x * 100) / 100;
}

}  // namespace

TEST(DamageCurve, AllOnTheDecayWithoutMinimumOrEffectiveRange) {
  const Curves c = Build(MakeLoad(0, 0, 400, 10, 2, 0.5), 100);
  ASSERT_EQ(c.soft.size(), 5u);
  ASSERT_EQ(c.hard.size(), 5u);
  EXPECT_DOUBLE_EQ(c.soft[0], 10);
  EXPECT_DOUBLE_EQ(c.hard[0], 2);
  // A tenth of the start one step past the last entry: q^5 = 0.01.
  const double q = std::pow(0.01, 1.0 / 5);
  // Here q is about 0.398, so soft runs 10, 3.98, 1.58, 0.63, 0.25 and would meet 0.1 at step 5,
  // one past the end. Hard uses the same q and starts from 2.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_DOUBLE_EQ(c.soft[i], Rounded(10 * std::pow(q, i))) << i;
    EXPECT_DOUBLE_EQ(c.hard[i], Rounded(2 * std::pow(q, i))) << i;
  }
}

TEST(DamageCurve, ZeroBelowMinimumThenStraightToEffectiveThenDecay) {
  // m = 2, e = 4, n = 6: steps 0 and 1 are out of reach; 2 to 4 fall in a
  // straight line from 12 to 6; beyond, the factor brings 6 to 0.6 at step 7.
  const Curves c = Build(MakeLoad(200, 400, 600, 12, 4, 0.5), 100);
  ASSERT_EQ(c.soft.size(), 7u);
  EXPECT_DOUBLE_EQ(c.soft[0], 0);
  EXPECT_DOUBLE_EQ(c.soft[1], 0);
  EXPECT_DOUBLE_EQ(c.hard[1], 0);
  EXPECT_DOUBLE_EQ(c.soft[2], 12);
  // Halfway between 12 at step 2 and 12 * 0.5 = 6 at step 4; hard goes from 4 to 2 in the same way
  // and passes 3.
  EXPECT_DOUBLE_EQ(c.soft[3], 9);
  EXPECT_DOUBLE_EQ(c.soft[4], 6);
  EXPECT_DOUBLE_EQ(c.hard[3], 3);
  // The factor takes soft from 6 at step 4 to 0.1 at step 7, so q is about 0.255 and the last two
  // entries are 1.53 and 0.39.
  const double q = std::pow(0.1 / 6, 1.0 / 3);
  EXPECT_DOUBLE_EQ(c.soft[5], Rounded(6 * q));
  EXPECT_DOUBLE_EQ(c.soft[6], Rounded(6 * q * q));
  EXPECT_DOUBLE_EQ(c.hard[6], Rounded(2 * q * q));
}

TEST(DamageCurve, RangesRoundUpToWholeSteps) {
  // 150 m in steps of 100 m is two steps; a minimum of 50 m is one.
  const Curves c = Build(MakeLoad(50, 0, 150, 5, 0, 0.5), 100);
  ASSERT_EQ(c.soft.size(), 3u);
  EXPECT_DOUBLE_EQ(c.soft[0], 0);
  // With no effective range the decay starts at the minimum step, which therefore still has the
  // full damage.
  EXPECT_DOUBLE_EQ(c.soft[1], 5);
  // Zero hard damage is valid and gives a flat zero curve, whereas zero soft damage is rejected.
  EXPECT_DOUBLE_EQ(c.hard[2], 0);
}

TEST(DamageCurve, NeverLongerThanTheFireTables) {
  const Curves c = Build(MakeLoad(0, 200, 3960, 40, 6, 0.45), 10);
  EXPECT_EQ(c.soft.size(), static_cast<std::size_t>(kFireTableSteps));
  EXPECT_EQ(c.hard.size(), static_cast<std::size_t>(kFireTableSteps));
  EXPECT_DOUBLE_EQ(c.soft[0], 40);
  EXPECT_DOUBLE_EQ(c.soft[20], 18);  // 45% of 40 at effective range
  // A range of 1e300 gives a step count that fits no integer type, so the length has to be limited
  // before the count is converted.
  const Curves far = Build(MakeLoad(0, 0, 1e300, 40, 6, 0.45), 1);
  EXPECT_EQ(far.soft.size(), static_cast<std::size_t>(kFireTableSteps));
  for (double value : far.soft) EXPECT_TRUE(std::isfinite(value));
}

// Build hands over tables that already hold three values, so empty results show that a rejected
// load clears them. The NaN cases need care because comparisons such as x <= 0 are false for NaN
// and would let it through.
TEST(DamageCurve, BadLoadsGetEmptyCurves) {
  const struct {
    const char* name;
    Load load;
    double step;
  } cases[] = {
      {"no soft damage", MakeLoad(0, 100, 400, 0, 2, 0.5), 100},
      {"negative hard damage", MakeLoad(0, 100, 400, 3, -1, 0.5), 100},
      {"no range", MakeLoad(0, 0, 0, 3, 1, 0.5), 100},
      {"negative minimum", MakeLoad(-1, 100, 400, 3, 1, 0.5), 100},
      {"no step", MakeLoad(0, 100, 400, 3, 1, 0.5), 0},
      {"step not a number", MakeLoad(0, 100, 400, 3, 1, 0.5), std::nan("")},
      {"damage not a number", MakeLoad(0, 100, 400, std::nan(""), 1, 0.5), 100},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    const Curves curves = Build(c.load, c.step);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(curves.soft.empty()) << c.name;
    EXPECT_TRUE(curves.hard.empty()) << c.name;
    EXPECT_EQ(error, "Invalid input parameters for damage curve calculation for Load ID: 42\n") << c.name;
  }
}

// Effective damage is 3 * 0 = 0 at step 1. A factor taken from 0.1 / 0 would be infinite, and 0
// times infinity is NaN, hence the finite checks on both curves.
TEST(DamageCurve, NoEffectiveDamageDecaysToZeroNotToNonsense) {
  const Curves c = Build(MakeLoad(0, 100, 400, 3, 1, 0), 100);
  ASSERT_EQ(c.soft.size(), 5u);
  EXPECT_DOUBLE_EQ(c.soft[0], 3);
  EXPECT_DOUBLE_EQ(c.soft[1], 0);
  for (double value : c.soft) EXPECT_TRUE(std::isfinite(value));
  for (double value : c.hard) EXPECT_TRUE(std::isfinite(value));
}
