#include "Units/Records/DamageCurve.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "Units/Numeric/NumericHelpers.h"

namespace {

// Steps far beyond the tables change nothing in them; bounding the count
// first keeps a damaged load from overflowing the conversion.
constexpr double kStepBound = 1.0e6;

int64_t StepsOf(double distance, double stepLength) {
  const double steps = std::ceil(distance / stepLength);
  if (std::isnan(steps)) return 0;
  return static_cast<int64_t>(std::clamp(steps, -kStepBound, kStepBound));
}

bool IsValidInput(const Load& load, double stepLength) {
  // Written so that a NaN anywhere fails the test too.
  return load.softDamage > 0 && load.hardDamage >= 0 && load.maxRange > 0 && stepLength > 0 &&
         load.minRange >= 0 && std::isfinite(load.effectiveRange) &&
         std::isfinite(load.effectiveDamagePercent);
}

// The factor by which damage falls per step beyond effective range: q^w =
// 0.1 / start, so the damage comes down to 0.1 itself (not a tenth of its
// start) one step past the last entry, whatever it started from. The start is
// the soft value, or the hard one when there is no soft damage.
double DecayFactor(double startSoft, double startHard, int64_t decayLength) {
  const int64_t w = decayLength + 1;
  if (w <= 0) return 1.0;
  const double start = startSoft > 0 ? startSoft : startHard;
  const double base = 0.1 / start;
  // No damage to decay from: every later step stays at the (zero) start.
  if (!(base > 0) || !std::isfinite(base)) return 0.0;
  return std::pow(base, 1.0 / static_cast<double>(w));
}

}  // namespace

void BuildDamageCurve(const Load& load, double stepLength, std::vector<double>& soft,
                      std::vector<double>& hard) {
  soft.clear();
  hard.clear();
  if (!IsValidInput(load, stepLength)) {
    std::cerr << "Invalid input parameters for damage curve calculation for Load ID: " << load.id
              << '\n';
    return;
  }
  const int64_t m = StepsOf(load.minRange, stepLength);
  const int64_t e = StepsOf(load.effectiveRange, stepLength);
  const int64_t n = StepsOf(load.maxRange, stepLength);

  double startSoft = load.softDamage;
  double startHard = load.hardDamage;
  double softSlope = 0;
  double hardSlope = 0;
  int64_t decayLength = n - m;
  if (load.minRange < load.effectiveRange && m < e) {
    startSoft = load.effectiveDamagePercent * load.softDamage;
    startHard = load.effectiveDamagePercent * load.hardDamage;
    softSlope = (startSoft - load.softDamage) / static_cast<double>(e - m);
    hardSlope = (startHard - load.hardDamage) / static_cast<double>(e - m);
    decayLength = n - e;
  }
  const double q = DecayFactor(startSoft, startHard, decayLength);
  const int64_t decayFrom = e != 0 ? e : m;

  const int64_t entries = std::min<int64_t>(n + 1, kFireTableSteps);
  soft.assign(static_cast<std::size_t>(entries), 0.0);
  hard.assign(static_cast<std::size_t>(entries), 0.0);
  for (int64_t i = m; i < entries; ++i) {
    double softValue = 0;
    double hardValue = 0;
    if (i <= e && e != 0) {
      softValue = load.softDamage + static_cast<double>(i - m) * softSlope;
      hardValue = load.hardDamage + static_cast<double>(i - m) * hardSlope;
    } else {
      const double factor = std::pow(q, static_cast<double>(i - decayFrom));
      softValue = factor * startSoft;
      hardValue = factor * startHard;
    }
    soft[static_cast<std::size_t>(i)] = RoundDecimals(softValue, 2);
    hard[static_cast<std::size_t>(i)] = RoundDecimals(hardValue, 2);
  }
}
