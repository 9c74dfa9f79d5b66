#pragma once
// The units of one hex as an icon list, one row per unit in stack order
// (the Command menu's unit selection). The owning dialog sets the hex and
// adds a text row for each unit.

#include "Base/HexCoor.h"
#include "view/IconList.h"

class Control;

class UnitList : public IconList {
 public:
  // The game object is read, never owned.
  explicit UnitList(const Control* game) : game(game) {}

  void SetHex(HexCoor shown) { hex = shown; }
  HexCoor Hex() const { return hex; }
  // The unit at stack position row + 1 of the hex; null past the stack.
  const MapUnit* UnitForRow(size_t row) const override;

 private:
  const Control* game;
  HexCoor hex{-1, -1};
};
