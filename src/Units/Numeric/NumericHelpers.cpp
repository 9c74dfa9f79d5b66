#include "Units/Numeric/NumericHelpers.h"

#include <cmath>
#include <cstdint>

namespace {

// The power of ten for n decimals; two decimals, by far the most common, are
// computed exactly as 10 x 10.
double PowerOfTen(int n) { return n == 2 ? 10.0 * 10.0 : std::pow(10.0, n); }

}  // namespace

uint32_t HashString(std::string_view text) {
  uint32_t hash = 5381;
  for (char c : text) {
    const auto signedByte = static_cast<int8_t>(c);
    hash = hash * 33u + static_cast<uint32_t>(static_cast<int32_t>(signedByte));
  }
  return hash;
}

uint32_t PackPair(int32_t a, int32_t b) {
  const int32_t larger = a > b ? a : b;
  const int32_t smaller = a > b ? b : a;
  return (static_cast<uint32_t>(larger) << 16) | (static_cast<uint32_t>(smaller) & 0xFFFFu);
}

int64_t CeilDivide(double a, double b) {
  const double quotient = std::ceil(a / b);
  // A quotient beyond 64 bits (or a division by zero) would make the
  // conversion undefined; pin it to the nearest representable answer.
  if (std::isnan(quotient)) return 0;
  if (quotient >= 9.2233720368547758e18) return INT64_MAX;
  if (quotient <= -9.2233720368547758e18) return INT64_MIN;
  return static_cast<int64_t>(quotient);
}

double RoundDecimals(double x, int n) {
  const double scale = PowerOfTen(n);
  return std::round(x * scale) / scale;
}

double TruncateDecimals(double x, int n) {
  const double scale = PowerOfTen(n);
  return std::floor(x * scale) / scale;
}

void RatingText(std::string& out, int value) {
  if (value <= 33) {
    out = "Low";
  } else if (value > 66) {
    out = "High";
  } else {
    out = "Med.";
  }
}
