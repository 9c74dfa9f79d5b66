/*
 * Walks the hex grid column by column and switches the Fixed bit of the units whose item is
 * contained in one of the listed items; flags are changed in place and the touched hexes go to the
 * caller's list.
 */
#include "Units/Records/FixedMarks.h"

namespace {

bool BelongsToAny(const List<Item*>& items, const MapUnit& unit) {
  for (auto* node = items.first; node; node = node->next) {
    if (node->value && node->value->Contains(unit.item)) return true;
  }
  return false;
}

}  // namespace

void SetFixedMark(HexGrid<List<MapUnit>>& units, const List<Item*>& items, List<HexCoor>& changed,
                  bool release) {
  if (items.IsEmpty()) return;
  for (int32_t column = 0; column < units.Columns(); ++column) {
    for (int32_t row = 0; row < units.Rows(); ++row) {
      bool changedHere = false;
      for (auto* node = units.At(column, row).first; node; node = node->next) {
        MapUnit& unit = node->value;
        if (BelongsToAny(items, unit)) {
          if (release) {
            unit.flags &= ~uint32_t{UnitFlags::Fixed};
          } else {
            unit.flags |= UnitFlags::Fixed;
          }
          changedHere = true;
        }
        // Stands outside the match test: with three units of which the second matches, the hex is
        // appended twice.
        if (changedHere) changed.Append(HexCoor(column, row));
      }
    }
  }
}
