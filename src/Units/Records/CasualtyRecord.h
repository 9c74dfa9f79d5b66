#pragma once
// A unit that left the battle, where and why: the casualty list of the
// scenario text (section 3). A record at hex (-1, -1) is a unit that left
// from nowhere on the map (the arrival steps skip it); it is valid and must
// save and load again. A template over the unit record as ReinforcementGroup.

#include <cstdint>
#include <istream>
#include <ostream>

#include "Base/HexCoor.h"
#include "Units/OrderOfBattle/OrderOfBattle.h"
#include "Units/Records/RecordBounds.h"

// The kind that a withdrawal records.
constexpr int32_t kWithdrawnCasualty = 3;

template <class Unit>
struct CasualtyRecord {
  Unit unit;           // a copy of the unit that left
  HexCoor hex;         // (-1, -1) in a blank record
  int32_t kind = 0;    // set by the rule that recorded it
  uint8_t replaced = 0;

  CasualtyRecord() { unit.Clear(); }

  // "unit c r kind replaced"; false for a failed stream, a unit that fails
  // to read, or a hex that is neither (-1, -1) nor on the map. Further
  // arguments go to the unit's reader.
  template <class... UnitReadOptions>
  bool Read(std::istream& in, const OrderOfBattle& orderOfBattle, int version,
            const RecordBounds& bounds, UnitReadOptions... options) {
    unit.Clear();
    if (!unit.ReadQuiet(in, orderOfBattle, version, options...)) return false;
    int32_t replacedValue = 0;
    hex.Read(in);
    in >> kind >> replacedValue;
    replaced = replacedValue != 0 ? 1 : 0;
    return in && (!hex.IsValid() || bounds.IsOnMap(hex));
  }
  void Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const {
    unit.Write(out, orderOfBattle);
    out << ' ';
    hex.Write(out) << ' ' << kind << ' ' << static_cast<int>(replaced);
  }
};
