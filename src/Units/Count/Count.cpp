/*
 * Tells which side a unit belongs to and whether a given side holds a hex.
 */
#include "Units/Count/Count.h"

#include "Base/Nations.h"
#include "Units/Count/CountSupport.h"

Count::Count() = default;

Count::~Count() = default;

int count_support::SideOf(const MapUnit& unit) {
  return unit.item ? NationSide(unit.item->nation) : -1;
}

// Side -1, which SideOf gives a unit without an item, holds no hex.
bool Count::IsHeldBy(int column, int row, int forSide) const {
  return forSide >= 0 && GetHexSide(column, row, false) == forSide;
}
