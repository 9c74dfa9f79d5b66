/*
 * Turns raw field text into the values the dialogs store. The text functions first replace or drop
 * what the file format cannot hold, then cut to the field limit; StoredLine builds on StoredText,
 * and StoredName on StoredLine. Payoffs are parsed by hand in 64 bits and clamped.
 */
#include "FieldText.h"

#include <cctype>
#include <limits>

namespace {

// The cast matters for UTF-8 bytes above 127: a negative char is not a valid argument for
// std::isspace.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string Limited(std::string text) {
  if (text.size() > kFieldLimit) text.resize(kFieldLimit);
  return text;
}

std::string DropLeadingSpace(const std::string& text) {
  std::size_t first = 0;
  while (first < text.size() && IsSpace(text[first])) ++first;
  return text.substr(first);
}

}  // namespace

std::string StoredId(const std::string& field) {
  std::string id;
  for (char c : field)
    if (!IsSpace(c)) id += c;
  return Limited(id);
}

std::string StoredScenario(const std::string& field) {
  std::string name;
  for (char c : field)
    if (c != '/' && c != '\n' && c != '\r') name += c;
  return Limited(name);
}

std::string StoredText(const std::string& field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    char c = field[i];
    if (c == '\r' && i + 1 < field.size() && field[i + 1] == '\n') continue;  // one break, one blank
    text += (c == '\n' || c == '\r') ? ' ' : c;
  }
  return Limited(text);
}

// Breaks are already blanks when the leading space is dropped, so "\n Map" becomes "Map".
std::string StoredLine(const std::string& field) { return DropLeadingSpace(StoredText(field)); }

std::string StoredName(const std::string& field, const std::string& old) {
  std::string name = StoredLine(field);
  return name.empty() ? old : name;
}

std::int32_t StoredPayoff(const std::string& field) {
  constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  std::size_t i = 0;
  while (i < field.size() && IsSpace(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  std::int64_t value = 0;
  // For "99999999999" the value reaches 9999999999 after ten digits, the eleventh is skipped, and
  // the result is 2147483647. The 64-bit value therefore cannot overflow, however long the input.
  for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i) {
    // Past the 32-bit range the rest of the digits change nothing.
    if (value <= kHigh + 1) value = value * 10 + (field[i] - '0');
  }
  if (negative) value = -value;
  if (value > kHigh) return static_cast<std::int32_t>(kHigh);
  if (value < kLow) return static_cast<std::int32_t>(kLow);
  return static_cast<std::int32_t>(value);
}
