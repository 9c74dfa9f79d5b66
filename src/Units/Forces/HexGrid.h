#pragma once
// One value per hex of the map, addressed [column][row] like the map itself.
// The game object keeps a grid for every kind of hex feature it stores; all
// of them are sized together whenever a new map is loaded.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

template <typename T>
class HexGrid {
 public:
  // Every hex gets a copy of `value`; what was there before is freed.
  void Allocate(int32_t newColumns, int32_t newRows, const T& value) {
    cells.clear();
    columns = newColumns > 0 ? newColumns : 0;
    rows = newRows > 0 ? newRows : 0;
    cells.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), value);
  }

  void Free() {
    cells.clear();
    cells.shrink_to_fit();
    columns = rows = 0;
  }

  // Every hex back to `value`, keeping the size.
  void Fill(const T& value) {
    for (T& cell : cells) cell = value;
  }

  bool IsAllocated() const { return !cells.empty(); }
  int32_t Columns() const { return columns; }
  int32_t Rows() const { return rows; }
  bool Contains(int32_t column, int32_t row) const {
    return column >= 0 && column < columns && row >= 0 && row < rows;
  }

  T& At(int32_t column, int32_t row) { return cells[Index(column, row)]; }
  const T& At(int32_t column, int32_t row) const { return cells[Index(column, row)]; }

  // Column after column, each with its rows: the order the scans of the
  // rule layers walk the map in.
  typename std::vector<T>::iterator begin() { return cells.begin(); }
  typename std::vector<T>::iterator end() { return cells.end(); }
  typename std::vector<T>::const_iterator begin() const { return cells.begin(); }
  typename std::vector<T>::const_iterator end() const { return cells.end(); }

 private:
  std::size_t Index(int32_t column, int32_t row) const {
    assert(Contains(column, row));
    return static_cast<std::size_t>(column) * static_cast<std::size_t>(rows) +
           static_cast<std::size_t>(row);
  }

  int32_t columns = 0;
  int32_t rows = 0;
  std::vector<T> cells;
};
