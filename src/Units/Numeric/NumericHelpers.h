#pragma once
// Small numeric and text helpers that the data tables and the rule layers
// share. The hash and the packed pair feed the seeds of reproducible draws,
// so they are defined on explicit widths: every machine and compiler must
// produce the same 32-bit values.

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

// djb2 over the text's bytes taken as signed 8-bit values (bytes from 0x80 up
// add negative amounts), wrapping modulo 2^32. The empty text gives 5381.
uint32_t HashString(std::string_view text);

// (larger << 16) | (smaller & 0xFFFF) in 32-bit unsigned arithmetic; the same
// value for (a, b) and (b, a). The larger value is shifted unmasked.
uint32_t PackPair(int32_t a, int32_t b);

// The smallest integer not below a / b.
int64_t CeilDivide(double a, double b);

// round(x * 10^n) / 10^n, halves away from zero.
double RoundDecimals(double x, int n);
// floor(x * 10^n) / 10^n.
double TruncateDecimals(double x, int n);

// "Low" up to 33, "High" above 66, otherwise "Med.".
void RatingText(std::string& out, int value);

// A 64-bit intermediate brought back into int range, for sums and products of
// strengths that a file may make as large as it likes.
inline int ClampToInt(int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}
