#pragma once
// The unit selection of the hex information panel: one row per unit of the
// shown hex, row n being stack position n (0-based), each selected or not.
// It stands in for a hidden multiple-selection list box; the panel tells the
// window after every change.

#include <string>
#include <vector>

class HexInfoSelection {
 public:
  void Clear() { rows.clear(); }
  void Append(std::string name) { rows.push_back({std::move(name), false}); }
  int Count() const { return static_cast<int>(rows.size()); }
  const std::string& Name(int row) const { return rows[static_cast<size_t>(row)].name; }
  bool IsSelected(int row) const { return row >= 0 && row < Count() && rows[static_cast<size_t>(row)].selected; }
  // Rows outside the list are left alone.
  void Select(int row, bool on) {
    if (row >= 0 && row < Count()) rows[static_cast<size_t>(row)].selected = on;
  }
  void SelectAll(bool on) {
    for (Row& row : rows) row.selected = on;
  }
  int SelectedCount() const {
    int count = 0;
    for (const Row& row : rows) count += row.selected;
    return count;
  }
  // The first `limit` selected rows in order; returns how many were written.
  int GetSelections(int* out, int limit) const {
    int count = 0;
    for (int row = 0; row < Count() && count < limit; ++row) {
      if (rows[static_cast<size_t>(row)].selected) out[count++] = row;
    }
    return count;
  }

 private:
  struct Row {
    std::string name;
    bool selected;
  };
  std::vector<Row> rows;
};
