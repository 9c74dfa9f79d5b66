#pragma once
// A stand-in for the map unit in the record tests: an item and a strength,
// written as "path strength". Like the real unit it refuses an organisation.

#include <istream>
#include <ostream>

#include "Units/OrderOfBattle/OrderOfBattle.h"
#include "Units/Records/RecordItems.h"

struct RecordUnitFake {
  Item* item = nullptr;
  int32_t strength = 0;

  void Clear() {
    item = nullptr;
    strength = 0;
  }
  bool ReadQuiet(std::istream& in, const OrderOfBattle& orderOfBattle, int version) {
    (void)version;
    if (!ReadItemByPath(in, orderOfBattle, item)) return false;
    if (item && item->Kind() <= kBrigade) return false;
    in >> strength;
    return static_cast<bool>(in);
  }
  void Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const {
    WriteItemPath(out, orderOfBattle, item);
    out << ' ' << strength;
  }
};
