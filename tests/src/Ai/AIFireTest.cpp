#include <gtest/gtest.h>

#include <string>

#include "Units/Target/Target.h"
#include "addons/Clock.h"
#include "src/Ai/AITestSupport.h"

namespace {

// Side 0's First Brigade foot at (4, 6) facing up at the enemy brigade two
// hexes off or next to it, with fire tables that hit at every range.
class AIFireTest : public AITest {
 protected:
  AIFireTest() {
    clock.now.year = 2026;
    clock.now.month = 3;
    clock.now.day = 10;
    game->parameters->Reset(NationCount());
    game->side = 0;
    game->turn = 3;
    game->hour = 12;
    game->phase = DefensiveFirePhase;
    game->artilleryAmmo.fill(1000);
    FillFireTables();
  }

  void FillFireTables() {
    for (auto* node = game->orderOfBattle.weapons.first; node; node = node->next) {
      const Weapon& weapon = node->value;
      if (weapon.id < 0 || weapon.id > kMaxWeaponId) continue;
      for (int load = 0; load < kLoadsPerWeapon; ++load) {
        const Load* loaded = weapon.GetLoad(load);
        const int longest = game->MaxRangeHexes(loaded);
        for (int range = 1; range <= longest && range < kFireTableSteps; ++range) {
          game->fireTables[0][weapon.id][load][range] = loaded->softDamage;
          game->fireTables[1][weapon.id][load][range] = loaded->hardDamage;
        }
      }
    }
  }

  MapUnit& PutFacing(int column, int row, const char* path, uint32_t facing) {
    MapUnit& unit = Put(column, row, path);
    unit.flags &= ~UnitFlags::TravelFormation;
    unit.facing = DirectionSet(facing);
    return unit;
  }

  void GiveOrder(int32_t type, HexBox area) {
    AIOrder order(ItemAt("1.2"), type, HexCoor(4, 0), area, MapUnit(), HexCoor(), 0, 0);
    game->orderLists.ClearSide(0);
    game->orderLists.AppendOrder(0, order);
    game->orderLists.current = game->orderLists.Orders(0).first;
    game->StartAreaScan();
  }
  void GiveOrderAt(int32_t type, int column, int row) {
    HexBox area;
    area.Include(column, row);
    GiveOrder(type, area);
  }

  std::string Step(bool meleeFirst = false) {
    CharString report;
    game->FireStep(report, from, at, position, meleeFirst);
    return report.c_str();
  }

  FixedClock clock;
  ScopedClock pinned{clock};
  HexCoor from, at;
  int position = 0;
};

}  // namespace

TEST_F(AIFireTest, TheDefensiveStepFiresAtTheEnemyInFrontAndReportsIt) {
  PutFacing(4, 6, "1.2.2", DirectionSet::Up);
  PutFacing(4, 5, "2.2.2", DirectionSet::Down);
  GiveOrderAt(kDefend, 4, 6);
  EXPECT_EQ(Step(), "Firing unit at (4, 6)\n    Foot\nTarget unit at (4, 5)\n    Enemy Foot");
  EXPECT_EQ(from, HexCoor(4, 6));
  EXPECT_EQ(at, HexCoor(4, 5));
  EXPECT_EQ(position, 1);
  EXPECT_EQ(game->targetHex, HexCoor(4, 5)) << "the last-fire fields for the animation";

  CharString report, extra;
  game->ExecuteFire(report, from, at, extra);
  EXPECT_NE(report.Length(), 0);
  EXPECT_TRUE(game->UnitsAt(4, 6).first->value.Has(UnitFlags::HasFired));
  EXPECT_EQ(Step(), "") << "the foot has fired: the pass ends";
  EXPECT_EQ(Step(), "") << "and stays ended in the defensive phase";

  // Under fog of war the firing unit's name is left out.
  game->UnitsAt(4, 6).first->value.flags &= ~UnitFlags::HasFired;
  game->SetFogOfWar(0, true);
  GiveOrderAt(kDefend, 4, 6);
  EXPECT_EQ(Step().rfind("Firing unit at (4, 6)\nTarget unit at (4, 5)\n", 0), 0u);
}
