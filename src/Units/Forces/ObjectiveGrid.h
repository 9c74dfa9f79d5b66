#pragma once
// The objectives of the map, addressed [column][row] like the hex grids but
// kept only for the hexes that have one: a battle has tens of objectives on
// tens of thousands of hexes, and a full record per hex would be the largest
// thing a load builds. A hex without a record reads as no objective.

#include <cstdint>
#include <map>

#include "Units/Records/Objective.h"

class ObjectiveGrid {
 public:
  // The map's size; every objective goes.
  void Allocate(int32_t newColumns, int32_t newRows);
  void Free();
  // Every objective goes, keeping the size.
  void Clear() { records.clear(); }

  int32_t Columns() const { return columns; }
  int32_t Rows() const { return rows; }
  bool Contains(int32_t column, int32_t row) const {
    return column >= 0 && column < columns && row >= 0 && row < rows;
  }

  // The hex's record; a hex without one answers an empty record (no owner,
  // no type).
  const Objective& At(int32_t column, int32_t row) const;
  // The hex's record to change; an empty one is made when it has none. For
  // reading through a changeable grid use Find, which makes nothing.
  Objective& At(int32_t column, int32_t row);
  // The hex's record, or null.
  Objective* Find(int32_t column, int32_t row);
  const Objective* Find(int32_t column, int32_t row) const;
  // The hex's record becomes `objective`; an empty one (no owner, no type)
  // is dropped rather than stored.
  void Put(int32_t column, int32_t row, const Objective& objective);

  // Visits (column, row, record) of the hexes with a record, column after
  // column, each with its rows.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const auto& [index, objective] : records) visit(ColumnOf(index), RowOf(index), objective);
  }
  template <typename Visit>
  void ForEach(Visit visit) {
    for (auto& [index, objective] : records) visit(ColumnOf(index), RowOf(index), objective);
  }
  std::size_t Count() const { return records.size(); }

 private:
  uint32_t Index(int32_t column, int32_t row) const;
  int32_t ColumnOf(uint32_t index) const { return static_cast<int32_t>(index / static_cast<uint32_t>(rows)); }
  int32_t RowOf(uint32_t index) const { return static_cast<int32_t>(index % static_cast<uint32_t>(rows)); }

  int32_t columns = 0;
  int32_t rows = 0;
  std::map<uint32_t, Objective> records;
};
