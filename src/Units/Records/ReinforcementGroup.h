#pragma once
// A set of units that enter the battle together at one hex. Each scheduled
// reinforcement holds one; an arrived group is kept per side. The group owns
// copies of its unit records.
//
// A template over the unit record so that it needs nothing of the unit but
// its text form: Clear(), ReadQuiet(stream, order of battle, version) and
// Write(stream, order of battle), and its `item` with the item's `nation`.
// The game object uses ReinforcementGroup<MapUnit>.

#include <cstdint>
#include <istream>
#include <ostream>

#include "Base/HexCoor.h"
#include "Base/Nations.h"
#include "Units/OrderOfBattle/OrderOfBattle.h"
#include "addons/List.h"

template <class Unit>
class ReinforcementGroup {
 public:
  List<Unit> units;
  int32_t value = 0;  // stored for the schedules; this record gives it no meaning
  HexCoor hex;        // where the group arrives; (-1, -1) when none is set

  ReinforcementGroup() = default;
  // The editor makes a group of units taken off the map.
  ReinforcementGroup(const List<Unit>& units, int32_t value, int column, int row)
      : units(units), value(value), hex(column, row) {}

  // The side of the first unit's nation; -1 for an empty group.
  int32_t Side() const { return units.first ? NationSide(units.first->value.item->nation) : -1; }

  // "value c r count", then per unit a line end, four blanks and the unit;
  // no line end after the last unit (the section writer adds it).
  void Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const {
    out << value << ' ';
    hex.Write(out) << ' ' << units.Count();
    for (auto* node = units.first; node; node = node->next) {
      out << "\n    ";
      node->value.Write(out, orderOfBattle);
    }
  }

  // False for a failed stream and for a unit that names no item or cannot
  // stand on the map (an organisation); the units read before stay. Any
  // further arguments go to the unit's reader (a new game reads strength 0
  // as full strength).
  template <class... UnitReadOptions>
  bool Read(std::istream& in, const OrderOfBattle& orderOfBattle, int version,
            UnitReadOptions... options) {
    units.Clear();
    int32_t count = 0;
    in >> value;
    hex.Read(in);
    in >> count;
    if (!in) return false;
    for (int32_t i = 0; i < count; ++i) {
      Unit unit;
      unit.Clear();
      if (!unit.ReadQuiet(in, orderOfBattle, version, options...) || !unit.item) return false;
      units.Append(unit);
    }
    return true;
  }
};
