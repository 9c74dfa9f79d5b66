#pragma once
// The fire test map for melee: side 0 foot at (4, 5) facing up at side 1
// musketeers at (4, 4), in the melee phase with side 0 to move. The clock
// is pinned, so the unit seeds and every seeded draw are fixed.

#include <gtest/gtest.h>

#include <string>

#include "FireTestSupport.h"
#include "Units/Melee/Melee.h"

class MeleeTest : public FireTest {
 protected:
  MeleeTest() {
    game->phase = 3;
    game->ResetMelee();
  }

  MapUnit& PutAttacker(int column, int row, const char* path = "1.2.2") {
    MapUnit& unit = PutUnitOf(path, column, row);
    unit.facing = D(D::Up);
    unit.flags &= ~UnitFlags::TravelFormation;
    return unit;
  }
  MapUnit& PutDefender(int column, int row, const char* path = "2.2") {
    MapUnit& unit = PutUnitOf(path, column, row);
    unit.facing = D(D::Down);
    unit.flags &= ~UnitFlags::TravelFormation;
    return unit;
  }

  std::string Defend(int column, int row) { return game->SetDefendingHex(column, row).c_str(); }
  std::string Attack(int column, int row, std::vector<int32_t> positions) {
    return game->AddAttackers(column, row, positions.data(), static_cast<int>(positions.size()))
        .c_str();
  }
};
