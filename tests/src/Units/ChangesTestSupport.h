#pragma once
// The Forces test battle with an enemy army beside it, for the tests of the
// unit state changes and of movement undo: selections by stack position,
// units placed with a strength and fatigue, and the column-of-march
// thresholds of the parameter table.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ForcesTestSupport.h"
#include "Units/OrderOfBattle/LeafItems.h"
#include "Units/Parameters/ParameterData.h"

// kForcesArmy (side 0), then 2 an enemy army of side 1: 2.1 lancers, 2.2
// musketeers.
inline std::string ChangesTestArmies() {
  return std::string(kForcesArmy) +
         "Corvenne A Enemy\n\tBegin\n"
         "\tU 300 4 H 3 0 2 0 0 16 4 0 Lancers\n"
         "\tU 600 4 N 1 0 1 0 0 8 4 0 Musketeers\n"
         "\tEnd\n";
}

class ChangesTest : public ForcesTest {
 protected:
  using D = DirectionSet;
  using Paths = std::vector<std::string>;

  ChangesTest() {
    std::istringstream oob(ChangesTestArmies());
    EXPECT_TRUE(game->orderOfBattle.Read(oob));
    UseMap(6, 6);
    game->AllocateTrailGrid();
    SetThresholds(6, 10);
  }

  void SetThresholds(int infantry, int cavalry) {
    game->parameters->SetNationValue(NationParameter::InfantryThreshold, 0, infantry);
    game->parameters->SetNationValue(NationParameter::CavalryThreshold, 0, cavalry);
  }

  static UnitSelection Select(int column, int row, std::vector<int32_t> positions) {
    return UnitSelection(column, row, std::move(positions));
  }

  // Appends the unit as it is, with exactly the strength, fatigue and marks
  // given (no formation defaults of its kind).
  MapUnit& PutUnit(int column, int row, const char* path, int32_t strength, int32_t fatigue = 0,
                   uint32_t flags = 0, uint32_t flags2 = 0, uint32_t facing = D::Up) {
    MapUnit unit = Unit(path, facing, 0, flags2);
    unit.flags = flags;
    unit.strength = strength;
    unit.fatigue = fatigue;
    return Put(column, row, unit)->value;
  }

  MapUnit& At(int column, int row, int position) {
    return game->UnitsAt(column, row).Get(position)->value;
  }

  UnitItem* UnitItemAt(const char* path) const { return static_cast<UnitItem*>(ItemAt(path)); }
};
