/*
 * Grows a bounding box one hex at a time and passes it through a stream as four integers.
 */
#include "Base/HexBox.h"

#include <algorithm>
#include <istream>
#include <ostream>

void HexBox::Include(int column, int row) {
  // The first hex must set all four bounds, or the -1 of the empty box would remain as the
  // minimum.
  if (IsEmpty()) {
    minColumn = maxColumn = column;
    minRow = maxRow = row;
    return;
  }
  minColumn = std::min(minColumn, column);
  maxColumn = std::max(maxColumn, column);
  minRow = std::min(minRow, row);
  maxRow = std::max(maxRow, row);
}

void HexBox::Write(std::ostream& out) const {
  out << minColumn << ' ' << maxColumn << ' ' << minRow << ' ' << maxRow;
}

bool HexBox::Read(std::istream& in) {
  HexBox read;
  if (!(in >> read.minColumn >> read.maxColumn >> read.minRow >> read.maxRow)) return false;
  *this = read;
  return true;
}
