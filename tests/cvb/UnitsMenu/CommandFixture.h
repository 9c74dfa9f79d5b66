#pragma once
// A game frame on the bundled battle for the Command and Melee commands:
// units put on an emptied corner of the map, the keys of the map's mouse
// actions set by the test, and the battle's text for before-and-after checks.

#include <sstream>
#include <string>
#include <vector>

#include "../FrameFixture.h"
#include "view/KeyState.h"

class CommandTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (IsSkipped() || !frame) return;
    auto state = std::make_unique<FixedKeyState>();
    mouseKeys = state.get();
    View().SetKeyState(std::move(state));
    Game().SetFogOfWar(0, false);
    Game().SetFogOfWar(1, false);
  }

  Item* Named(const char* name) {
    List<Item*> found;
    Game().orderOfBattle.FindItemsByName(name, found);
    EXPECT_FALSE(found.IsEmpty()) << name;
    return found.IsEmpty() ? nullptr : found.first->value;
  }
  // Places the unit of the named item at the bottom of the hex's stack.
  MapUnit& Put(int column, int row, const char* name, DirectionSet facing = DirectionSet(DirectionSet::Up)) {
    MapUnit unit(Named(name));
    unit.facing = facing;
    return Game().PlaceUnitOnHex(unit, column, row)->value;
  }
  // An empty stretch of the map for a test's units.
  void ClearBox(int firstColumn, int lastColumn, int firstRow, int lastRow) {
    for (int c = firstColumn; c <= lastColumn; ++c)
      for (int r = firstRow; r <= lastRow; ++r) Game().UnitsAt(c, r).Clear();
  }
  void Select(int column, int row, std::vector<int> positions) {
    frame->SelectUnits(column, row, positions.data(), static_cast<int>(positions.size()));
  }
  void Target(int column, int row) { View().targetHex = {column, row}; }
  std::vector<std::string> NamesAt(int column, int row) {
    std::vector<std::string> names;
    for (auto* node = Game().UnitsAt(column, row).first; node; node = node->next)
      names.push_back(node->value.item ? node->value.item->name.c_str() : "");
    return names;
  }
  std::string BattleText() {
    std::ostringstream out;
    Game().WriteScenario(out);
    return out.str();
  }

  FixedKeyState* mouseKeys = nullptr;
};
