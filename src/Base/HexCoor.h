#pragma once
// A hex of the battlefield grid, addressed by column and row. Column 0 is the
// leftmost, row 0 the top; (-1, -1) is "no hex". The text form (column, a
// blank, row) is what the scenario text, unit records and AI scripts use.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

struct HexCoor {
  int32_t column = -1;
  int32_t row = -1;

  HexCoor() = default;
  HexCoor(int32_t c, int32_t r) : column(c), row(r) {}

  // True unless this is the "no hex" value.
  bool IsValid() const { return !(column == -1 && row == -1); }
  // Reads two whitespace-separated integers; keeps the old value when the stream fails.
  std::istream& Read(std::istream& in);
  // Writes "column row" without a line end.
  std::ostream& Write(std::ostream& out) const;

  friend bool operator==(const HexCoor&, const HexCoor&) = default;
};

// " at (column, row)": appended to log lines and refusal texts.
std::string HexAtText(int32_t column, int32_t row);
