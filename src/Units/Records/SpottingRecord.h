#pragma once
// A hex's spotting value for one side, as the scenario text stores it
// (section 8). Files before version 5 name no side: their value holds for
// both sides.

#include <cstdint>
#include <istream>
#include <ostream>

#include "Base/HexCoor.h"
#include "Units/Records/RecordBounds.h"

struct SpottingRecord {
  HexCoor hex;
  int32_t side = -1;  // 0 or 1; any other value: both sides
  int32_t value = 0;

  // True when the record sets the spotting grid of the side (0 or 1).
  bool SetsSide(int32_t gridSide) const { return side == gridSide || (side != 0 && side != 1); }

  // "c r side value" after the section code; false for a failed stream or a
  // hex off the map.
  bool Read(std::istream& in, int version, const RecordBounds& bounds);
  void Write(std::ostream& out) const;
};
