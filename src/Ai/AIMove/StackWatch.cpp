#include "Ai/AIMove/StackWatch.h"

#include "Units/Forces/Forces.h"

StackWatch::StackWatch(const Forces& game) : columns(game.columns), rows(game.rows) {
  watched.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) watched.push_back({HexCoor(column, row), game.HexStateDigest(column, row)});
  }
}

List<HexCoor> StackWatch::ChangedBeside(const Forces& game, const List<HexCoor>& reported) const {
  List<HexCoor> changed;
  if (game.columns != columns || game.rows != rows) return changed;
  std::vector<bool> listed(watched.size(), false);
  for (auto* node = reported.first; node; node = node->next) {
    const HexCoor hex = node->value;
    if (game.IsOnMap(hex.column, hex.row)) listed[static_cast<std::size_t>(hex.column * rows + hex.row)] = true;
  }
  for (std::size_t index = 0; index < watched.size(); ++index) {
    const Watched& before = watched[index];
    if (!listed[index] && game.HexStateDigest(before.hex.column, before.hex.row) != before.digest) changed.Append(before.hex);
  }
  return changed;
}
