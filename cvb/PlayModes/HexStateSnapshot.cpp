#include "cvb/PlayModes/HexStateSnapshot.h"

#include <sstream>

#include "Units/Forces/Forces.h"

HexStateSnapshot::HexStateSnapshot(const Forces& game) : columns(game.columns), rows(game.rows) {
  states.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) states.push_back(StateOf(game, column, row));
  }
}

std::string HexStateSnapshot::StateOf(const Forces& game, int column, int row) const {
  std::ostringstream out;
  game.WriteHexState(out, column, row);
  return out.str();
}

void HexStateSnapshot::AddChangedHexes(const Forces& game, List<HexCoor>& changed) const {
  if (game.columns != columns || game.rows != rows) return;
  std::vector<bool> listed(states.size(), false);
  for (auto* node = changed.first; node; node = node->next) {
    const HexCoor hex = node->value;
    if (game.IsOnMap(hex.column, hex.row)) listed[static_cast<std::size_t>(hex.column * rows + hex.row)] = true;
  }
  std::size_t index = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row, ++index) {
      if (!listed[index] && StateOf(game, column, row) != states[index]) changed.Append(HexCoor(column, row));
    }
  }
}
