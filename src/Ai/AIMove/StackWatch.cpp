/*
 * Remembers the state of each occupied hex and later finds the hexes that changed without being
 * reported. The constructor stores digests column by column, and ChangedBeside walks the map in
 * that same order, so a single cursor matches records to hexes. Hexes already reported are left
 * out, and a map of another size gives an empty list.
 */
#include "Ai/AIMove/StackWatch.h"

#include "Units/Forces/Forces.h"

StackWatch::StackWatch(const Forces& game) : columns(game.columns), rows(game.rows) {
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!game.UnitsAt(column, row).IsEmpty()) watched.push_back({HexCoor(column, row), game.HexStateDigest(column, row)});
    }
  }
}

List<HexCoor> StackWatch::ChangedBeside(const Forces& game, const List<HexCoor>& reported) const {
  List<HexCoor> changed;
  if (game.columns != columns || game.rows != rows) return changed;
  std::vector<bool> listed(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), false);
  for (auto* node = reported.first; node; node = node->next) {
    const HexCoor hex = node->value;
    if (game.IsOnMap(hex.column, hex.row)) listed[static_cast<std::size_t>(hex.column * rows + hex.row)] = true;
  }
  auto next = watched.begin();
  std::size_t index = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row, ++index) {
      const HexCoor hex(column, row);
      const bool wasOccupied = next != watched.end() && next->hex == hex;
      // The cursor advances even for reported hexes, before they are skipped; otherwise no later
      // record would match.
      const uint64_t before = wasOccupied ? (next++)->digest : 0;
      if (listed[index]) continue;
      // A hex that had no units and has some now changed for certain.
      if (wasOccupied ? game.HexStateDigest(column, row) != before : !game.UnitsAt(column, row).IsEmpty()) {
        changed.Append(hex);
      }
    }
  }
  return changed;
}
