/*
 * Converts a hex to and from text; both numbers are read before either coordinate changes, so no
 * half-read hex results.
 */
#include "Base/HexCoor.h"

std::istream& HexCoor::Read(std::istream& in) {
  int32_t c = 0;
  int32_t r = 0;
  if (in >> c >> r) {
    column = c;
    row = r;
  }
  return in;
}

std::ostream& HexCoor::Write(std::ostream& out) const {
  return out << column << ' ' << row;
}

std::string HexAtText(int32_t column, int32_t row) {
  return " at (" + std::to_string(column) + ", " + std::to_string(row) + ")";
}
