/*
 * Keeps the grid's counts in a sparse map and reads and writes them as text. A cell missing from
 * the map counts as 0, so only cells that were raised take up space or are written.
 */
#include "GridDocument.h"

#include "xmfc/CountingStreamBuffer.h"

int GridDocument::Value(int column, int row) const {
  auto found = cells.find({column, row});
  return found == cells.end() ? 0 : found->second;
}

bool GridDocument::Increment(int column, int row) {
  if (column < 0 || row < 0 || column >= columns || row >= rows) return false;
  ++cells[{column, row}];
  return true;
}

bool GridDocument::Read(std::istream& in) {
  int version = 0;
  // Filled apart from this document, so an early return leaves the current one untouched.
  GridDocument read;
  if (!(in >> version) || version < 1 || version > kVersion) return false;
  if (!(in >> read.columns >> read.rows)) return false;
  if (read.columns < 1 || read.rows < 1 || read.columns > kMaxSide || read.rows > kMaxSide) return false;
  bool sound = true;
  for (;;) {
    int column = 0, row = 0, value = 0;
    // Input that ends before the closing -1 is a failure, which catches a file cut short.
    if (!(in >> column)) return false;
    if (column == -1) break;
    if (!(in >> row >> value)) return false;
    if (column < 0 || row < 0 || column >= read.columns || row >= read.rows || value < 0) {
      // Noted where it stands; the rest is still read so every line is checked.
      _read_error_mark = true;
      sound = false;
      continue;
    }
    // Zeros are not stored, and a later line for the same cell replaces the earlier one.
    if (value > 0) read.cells[{column, row}] = value;
  }
  if (!sound) return false;
  *this = std::move(read);
  return true;
}

bool GridDocument::Write(std::ostream& out) const {
  out << kVersion << '\n' << columns << ' ' << rows << '\n';
  for (const auto& [cell, value] : cells) out << cell.first << ' ' << cell.second << ' ' << value << '\n';
  out << -1 << '\n';
  return static_cast<bool>(out);
}
