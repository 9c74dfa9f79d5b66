#pragma once
// One record per hex like HexGrid, for records that only a few hexes of a
// map carry (objectives, fort structures): only those are stored, and every
// other hex reads as the grid's empty record. A battle has tens of them on
// tens of thousands of hexes; full grids of them were the largest part of
// what a load built.

#include <cassert>
#include <cstdint>
#include <map>
#include <utility>

// `IsEmpty` tells a record that need not be stored.
template <typename T, bool (*IsEmpty)(const T&)>
class SparseHexGrid {
 public:
  // The map's size and the record of a hex that has none; every record goes.
  void Allocate(int32_t newColumns, int32_t newRows, const T& emptyRecord = T()) {
    records.clear();
    columns = newColumns > 0 ? newColumns : 0;
    rows = newRows > 0 ? newRows : 0;
    none = emptyRecord;
  }
  void Free() { Allocate(0, 0, none); }
  // Every record goes, keeping the size.
  void Clear() { records.clear(); }

  int32_t Columns() const { return columns; }
  int32_t Rows() const { return rows; }
  bool Contains(int32_t column, int32_t row) const {
    return column >= 0 && column < columns && row >= 0 && row < rows;
  }

  // The hex's record, or the empty record.
  const T& At(int32_t column, int32_t row) const {
    const T* found = Find(column, row);
    return found ? *found : none;
  }
  // The hex's record to change; an empty one is stored when it has none.
  // Code that only reads through a changeable grid uses Find, which stores
  // nothing.
  T& At(int32_t column, int32_t row) { return records.try_emplace(Index(column, row), none).first->second; }
  T* Find(int32_t column, int32_t row) {
    const auto found = records.find(Index(column, row));
    return found != records.end() ? &found->second : nullptr;
  }
  const T* Find(int32_t column, int32_t row) const {
    const auto found = records.find(Index(column, row));
    return found != records.end() ? &found->second : nullptr;
  }
  // The hex's record becomes `record`; an empty one is dropped.
  void Put(int32_t column, int32_t row, T record) {
    if (IsEmpty(record)) {
      records.erase(Index(column, row));
    } else {
      records.insert_or_assign(Index(column, row), std::move(record));
    }
  }

  // Visits (column, row, record) of the stored records, column after column,
  // each with its rows: the order the rule layers walk the map in.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const auto& [index, record] : records) visit(ColumnOf(index), RowOf(index), record);
  }
  template <typename Visit>
  void ForEach(Visit visit) {
    for (auto& [index, record] : records) visit(ColumnOf(index), RowOf(index), record);
  }
  std::size_t Count() const { return records.size(); }

 private:
  uint32_t Index(int32_t column, int32_t row) const {
    assert(Contains(column, row));
    return static_cast<uint32_t>(column) * static_cast<uint32_t>(rows) + static_cast<uint32_t>(row);
  }
  int32_t ColumnOf(uint32_t index) const { return static_cast<int32_t>(index / static_cast<uint32_t>(rows)); }
  int32_t RowOf(uint32_t index) const { return static_cast<int32_t>(index % static_cast<uint32_t>(rows)); }

  int32_t columns = 0;
  int32_t rows = 0;
  T none{};
  std::map<uint32_t, T> records;
};
