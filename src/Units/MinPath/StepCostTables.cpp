/*
 * Finds or creates the price table of a movement kind, and drops all tables when the ground stamp
 * changes or a new kind finds no room.
 */
#include "Units/MinPath/StepCostTables.h"

void StepCostTables::Renew(uint64_t groundStamp) {
  if (groundStamp == stamp) return;
  Clear();
  stamp = groundStamp;
}

std::vector<int32_t>& StepCostTables::TableOf(const MovementKind& kind, std::size_t hexes) {
  // The index is checked first, because after Clear there is no table for it to point to.
  if (lastTable < tables.size() && tables[lastTable].kind == kind &&
      tables[lastTable].prices.size() == hexes * 6) {
    return tables[lastTable].prices;
  }
  std::size_t found = 0;
  while (found < tables.size() && !(tables[found].kind == kind)) ++found;
  if (found == tables.size()) {
    if (tables.size() >= kKeptKinds) tables.clear();
    found = tables.size();
    tables.push_back(Table{kind, {}});
  }
  std::vector<int32_t>& prices = tables[found].prices;
  if (prices.size() != hexes * 6) prices.assign(hexes * 6, kUnpriced);
  lastTable = found;
  return prices;
}

void StepCostTables::Clear() {
  tables.clear();
  lastTable = 0;
}
