#pragma once
// A 10 x 10 map of Clear level-0 hexes at noon with the parameter table's
// defaults (man 2, forest 15, village 8, elevation interval 10), the
// state-change test armies, a ship (item 3) and a shallow-draught ship (4)
// of side 1 and foot of a second nation of side 0 (5), for the tests of line
// of sight, spotting and the movement checks.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ChangesTestSupport.h"
#include "Units/Parameters/ParameterData.h"

class SightTest : public ForcesTest {
 protected:
  SightTest() {
    std::istringstream oob(ChangesTestArmies() +
                           "Corvenne G 2 3 4 10 6 7 8 9 Sea Hawk\n"
                           "Corvenne H 2 3 4 10 6 7 8 9 Gull\n"
                           "Free_Cities_of_Velt U 300 4 N 1 0 1 0 0 8 4 0 Velt Foot\n");
    EXPECT_TRUE(game->orderOfBattle.Read(oob));
    UseMap(10, 10);
    game->parameters->Reset(NationCount());
    SetClock(12);
  }

  void SetClock(int hour) {
    game->hour = hour;
    game->minute = 0;
  }
  void SetTerrain(int column, int row, int terrain) {
    game->Hex(column, row).terrain = terrain;
    game->NoteBattleChanged();
  }
  void SetLevel(int column, int row, int level) { game->Hex(column, row).elevationLevel = level; }
  // The current weather limits sight to `hexes` (0: no limit of its own).
  void SetWeatherVisibility(int hexes) {
    WeatherRecord record;
    record.visibility = hexes;
    game->parameters->Weather() = {record};
    game->weather = 1;
  }

  // "" when the viewer sees the target, else the reported reason.
  std::string Blocked(int fromColumn, int fromRow, int toColumn, int toRow) {
    if (game->LineOfSight(fromColumn, fromRow, toColumn, toRow, true)) return "";
    return game->losMessage.c_str();
  }

  // Side 0 foot, side 0 skirmishers, side 1 musketeers, side 1 ship.
  MapUnit& PutFoot(int column, int row) { return PutUnitOf("1.2.2", column, row); }
  MapUnit& PutSkirmishers(int column, int row) {
    MapUnit& unit = PutUnitOf("1.2.5", column, row);
    unit.flags |= UnitFlags::SkirmisherPart;
    return unit;
  }
  MapUnit& PutEnemy(int column, int row) { return PutUnitOf("2.2", column, row); }
  MapUnit& PutShip(int column, int row) { return PutUnitOf("3", column, row); }
  MapUnit& PutUnitOf(const char* path, int column, int row) {
    return Put(column, row, Unit(path))->value;
  }
  // The battle's own record of the unit's weapon, for a test to change its
  // flags; null for none.
  Weapon* EditableWeaponOf(const MapUnit& unit) {
    for (auto* node = game->orderOfBattle.weapons.first; node; node = node->next) {
      if (unit.item && &node->value == unit.item->GetWeapon()) return &node->value;
    }
    return nullptr;
  }
};
