/*
 * Keeps objectives in an ordered map under one number made from column and row. Lookups, changes
 * and the visits' way back to column and row all rest on the row count, so Allocate must come
 * before any use of a hex.
 */
#include "Units/Forces/ObjectiveGrid.h"

#include <cassert>

namespace {

bool IsEmpty(const Objective& objective) {
  return objective.owner == -1 && objective.type == kNoObjectiveType;
}

}  // namespace

void ObjectiveGrid::Allocate(int32_t newColumns, int32_t newRows) {
  // The old keys go with the old size: under another row count they would stand for other hexes.
  records.clear();
  columns = newColumns > 0 ? newColumns : 0;
  rows = newRows > 0 ? newRows : 0;
}

void ObjectiveGrid::Free() { Allocate(0, 0); }

uint32_t ObjectiveGrid::Index(int32_t column, int32_t row) const {
  assert(Contains(column, row));
  // With 20 rows, column 3 and row 5 give 65, and 65 / 20 and 65 % 20 give back 3 and 5.
  return static_cast<uint32_t>(column) * static_cast<uint32_t>(rows) + static_cast<uint32_t>(row);
}

const Objective& ObjectiveGrid::At(int32_t column, int32_t row) const {
  static const Objective none;
  const Objective* found = Find(column, row);
  return found ? *found : none;
}

Objective& ObjectiveGrid::At(int32_t column, int32_t row) { return records[Index(column, row)]; }

Objective* ObjectiveGrid::Find(int32_t column, int32_t row) {
  const auto found = records.find(Index(column, row));
  return found != records.end() ? &found->second : nullptr;
}

const Objective* ObjectiveGrid::Find(int32_t column, int32_t row) const {
  const auto found = records.find(Index(column, row));
  return found != records.end() ? &found->second : nullptr;
}

void ObjectiveGrid::Put(int32_t column, int32_t row, const Objective& objective) {
  if (IsEmpty(objective)) {
    records.erase(Index(column, row));
  } else {
    records[Index(column, row)] = objective;
  }
}
