#pragma once
// The line-of-sight test map with fire tables and ammunition, for the tests
// of fire checks, fire values and fire resolution: side 0 foot and guns
// face down the map at side 1 musketeers a few hexes away, in the
// defensive fire phase with side 0 to move.

#include <gtest/gtest.h>

#include <string>

#include "SightTestSupport.h"
#include "Scenario/Scenario/Scenario.h"
#include "addons/Clock.h"

class FireTest : public SightTest {
 protected:
  FireTest() {
    // Seeds hold the week of the year: the goldens pin it.
    clock.now.year = 2026;
    clock.now.month = 3;
    clock.now.day = 10;
    game->side = 0;
    game->phase = 2;  // offensive fire
    game->turn = 3;
    game->artilleryAmmo.fill(1000);
    FillFireTables(*game);
  }

  // The battle's own tables: each load's damage curve at battalion scale
  // (range steps of 100 m).
  static void FillFireTables(Scenario& game) { game.BuildFireTables(); }

  // Side 0 foot, side 0 guns, side 1 musketeers (facing up at the foot).
  MapUnit& PutFiringFoot(int column, int row) {
    MapUnit& unit = PutUnitOf("1.2.2", column, row);
    unit.facing = D(D::Down);
    return unit;
  }
  MapUnit& PutGuns(int column, int row) {
    MapUnit& unit = PutUnitOf("1.2.7", column, row);
    unit.facing = D(D::Down);
    unit.flags &= ~UnitFlags::TravelFormation;
    return unit;
  }
  MapUnit& PutTarget(int column, int row) {
    MapUnit& unit = PutEnemy(column, row);
    unit.facing = D(D::Up);
    return unit;
  }

  FixedClock clock;
  ScopedClock pinned{clock};

  std::string Refusal(int fc, int fr, int tc, int tr, std::vector<int32_t> positions) {
    if (game->CheckFireCommand(fc, fr, tc, tr, positions.data(), static_cast<int>(positions.size()),
                               true)) {
      return "";
    }
    return game->fireRefusalText.c_str();
  }
};
