/*
 * Finds the unit for a list row by zero-based index, refusing rows whose one-based position would
 * overflow int.
 */
#include "view/UnitList.h"

#include <climits>

#include "Ai/Control/Control.h"

const MapUnit* UnitList::UnitForRow(size_t row) const {
  if (!game || !game->IsOnMap(hex.column, hex.row) || row >= static_cast<size_t>(INT_MAX)) return nullptr;
  const auto* node = game->UnitsAt(hex.column, hex.row).Get(static_cast<int>(row) + 1);
  return node ? &node->value : nullptr;
}
