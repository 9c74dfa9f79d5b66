#pragma once
// The bare frame's document: a grid of cells, each holding a small count.
// Text form, one value per field:
//   1                 version
//   <columns> <rows>
//   <column> <row> <value>    one line per non-zero cell
//   -1                end of the cells

#include <istream>
#include <map>
#include <ostream>
#include <utility>

class GridDocument {
 public:
  static constexpr int kVersion = 1;
  static constexpr int kMaxSide = 1000;

  GridDocument(int columns = 200, int rows = 200) : columns(columns), rows(rows) {}

  int Columns() const { return columns; }
  int Rows() const { return rows; }
  int Value(int column, int row) const;
  // Adds one to a cell (a click in the view); false outside the grid.
  bool Increment(int column, int row);

  // Reads the whole document or nothing: on failure this one is unchanged.
  // A cell outside the grid marks the line as bad and fails at the end.
  bool Read(std::istream& in);
  bool Write(std::ostream& out) const;

 private:
  int columns;
  int rows;
  std::map<std::pair<int, int>, int> cells;
};
