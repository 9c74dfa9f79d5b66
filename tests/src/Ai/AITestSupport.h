#pragma once
// A whole game object, computer opponent included, on a small empty map with
// a small order of battle of both sides, for the tests of the AI layer.
//
// Side 0 (Aldermark): 1 Crown Army with 1.1 its marshal, 1.2 First Brigade
// (1.2.1 colonel, 1.2.2 foot, 1.2.3 horse, 1.2.4 guns) and 1.3 Second
// Brigade (1.3.1 major, 1.3.2 foot). Side 1 (Corvenne): 2 League Army with
// 2.1 its general and 2.2 Enemy Brigade (2.2.1 colonel, 2.2.2 foot, 2.2.3
// horse, 2.2.4 guns, 2.2.5 skirmishers).

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "Ai/Control/Control.h"
#include "Base/HexBox.h"
#include "Base/Title.h"
#include "Units/OrderOfBattle/LeafItems.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Paths.h"
#include "src/Units/ForcesTestSupport.h"

inline const char* const kAIArmies =
    "3\n"
    "Aldermark A Crown Army\n\tBegin\n"
    "\tL 1 5 1 12 Marshal\n"
    "\tB First Brigade\n\t\tBegin\n"
    "\t\tL 1 3 2 10 Colonel\n"
    "\t\tU 600 4 N 1 0 1 0 0 8 4 0 Foot\n"
    "\t\tU 300 4 H 3 0 2 0 0 16 4 0 Horse\n"
    "\t\tU 4 4 A 10 0 5 0 0 6 6 0 Guns\n"
    "\t\tEnd\n"
    "\tB Second Brigade\n\t\tBegin\n"
    "\t\tL 1 3 2 10 Major\n"
    "\t\tU 500 4 N 1 0 1 0 0 8 4 0 Second Foot\n"
    "\t\tEnd\n"
    "\tEnd\n"
    "Corvenne A League Army\n\tBegin\n"
    "\tL 1 5 1 12 General\n"
    "\tB Enemy Brigade\n\t\tBegin\n"
    "\t\tL 1 3 2 10 Enemy Colonel\n"
    "\t\tU 600 4 N 1 0 1 0 0 8 4 0 Enemy Foot\n"
    "\t\tU 300 4 H 3 0 2 0 0 16 4 0 Enemy Horse\n"
    "\t\tU 4 4 A 10 0 5 0 0 6 6 0 Enemy Guns\n"
    "\t\tU 200 4 S 6 0 1 0 0 8 2 0 Enemy Skirmishers\n"
    "\t\tEnd\n"
    "\tEnd\n";

// The box of the columns and rows, bounds included.
inline HexBox Box(int minColumn, int maxColumn, int minRow, int maxRow) {
  return HexBox{minColumn, maxColumn, minRow, maxRow};
}

class AITest : public GameObjectTest<Control> {
 protected:
  explicit AITest(const char* armies = kAIArmies) : GameObjectTest(armies, 12, 10) {}

  // Side 0's movement phase, at noon.
  void MoveSideZeroAtNoon() {
    game->phase = MovementPhase;
    game->side = 0;
    game->hour = 12;
  }

  // A siege title with "Siege Scenario Active" set, or the plain title.
  void UseSiege(bool siege) {
    UseTitle(siege ? "sab" : kGameProgramCode);
    game->parameters->SetValue(IntParameter::SiegeScenarioActive, siege ? 1 : 0);
  }

  Item* ItemAt(const char* path) const {
    Item* item = game->orderOfBattle.FindByPath(path);
    EXPECT_NE(item, nullptr) << path;
    return item;
  }

  // Side 0's first foot (1.2.2): its item, and a unit of it drawn up in line in row 5.
  UnitItem* Foot() const { return static_cast<UnitItem*>(ItemAt("1.2.2")); }
  MapUnit& FormedFoot(int column) {
    MapUnit& foot = Put(column, 5, "1.2.2");
    foot.flags &= ~UnitFlags::TravelFormation;
    return foot;
  }

  // Every stack of the map emptied.
  void ClearUnits() {
    for (int c = 0; c < game->columns; ++c) {
      for (int r = 0; r < game->rows; ++r) game->UnitsAt(c, r).Clear();
    }
  }

  // Appends a fresh unit of the item, with extra marks, at the bottom of the stack.
  MapUnit& Put(int column, int row, const char* path, uint32_t flags = 0, uint32_t flags2 = 0) {
    MapUnit unit(ItemAt(path));
    unit.flags |= flags;
    unit.flags2 |= flags2;
    return game->UnitsAt(column, row).Append(unit)->value;
  }
};
