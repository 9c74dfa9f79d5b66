#pragma once

#include <iosfwd>

// A box of hexes, all four bounds -1 when empty.
struct HexBox {
  int minColumn = -1;
  int maxColumn = -1;
  int minRow = -1;
  int maxRow = -1;

  void Clear() { *this = HexBox(); }
  bool IsEmpty() const { return minColumn == -1 && maxColumn == -1 && minRow == -1 && maxRow == -1; }
  void Include(int column, int row);
  // "minColumn maxColumn minRow maxRow".
  void Write(std::ostream& out) const;
  bool Read(std::istream& in);
};
