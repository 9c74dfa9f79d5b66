#pragma once
// What a record read from a file is checked against before anything uses its
// numbers as indexes: the map's size, the battle's last turn and the number
// of nations. The reader of the whole scenario fills it from the game object.

#include <cstdint>

#include "Base/HexCoor.h"

struct RecordBounds {
  int32_t columns = 0;
  int32_t rows = 0;
  int32_t lastTurn = 0;
  int32_t nationCount = 0;

  bool IsOnMap(int32_t column, int32_t row) const {
    return column >= 0 && column < columns && row >= 0 && row < rows;
  }
  bool IsOnMap(const HexCoor& hex) const { return IsOnMap(hex.column, hex.row); }
  // -1 (nobody) or a nation of the scenario.
  bool IsOwner(int32_t nation) const { return nation >= -1 && nation < nationCount; }
};
