/*
 * Checks how the computer picks a firing unit and its target, the priorities and range limits
 * behind that pick, and the fire that follows. The fixture pins the clock and fills flat fire
 * tables, so that results do not vary with range. A test places units, makes one order current and
 * calls Step, which leaves the firing hex, the target hex and the stack position in the fixture.
 * ExecuteFire then works from those two hexes. A pass that has ended stays ended, so a fresh one
 * begins by giving the order again.
 */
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
  // The defensive fire phase is the default here. Tests of the offensive step change the phase
  // before they give their order.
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

  // Range 0 is left as it was. A load that reaches 3 hexes gets the same damage at ranges 1, 2 and
  // 3, soft damage in table 0 and hard damage in table 1.
  void FillFireTables() {
    for (auto* node = game->orderOfBattle.weapons.first; node; node = node->next) {
      const Weapon& weapon = node->value;
      // The id is used directly as an index, so one outside 0 to kMaxWeaponId has to be skipped
      // before the tables are touched.
      if (weapon.id < 0 || weapon.id > kMaxWeaponId) continue;
      for (int load = 0; load < kLoadsPerWeapon; ++load) {
        const Load* loaded = weapon.GetLoad(load);
        const int longest = game->MaxRangeHexes(loaded);
        // The second condition stops a long-range load from writing past the last step of the
        // table.
        for (int range = 1; range <= longest && range < kFireTableSteps; ++range) {
          game->fireTables[0][weapon.id][load][range] = loaded->softDamage;
          game->fireTables[1][weapon.id][load][range] = loaded->hardDamage;
        }
      }
    }
  }

  // Takes the unit out of travel formation whatever Put gave it, and returns the placed unit
  // itself, so callers can still change its strength or flags on the map.
  MapUnit& PutFacing(int column, int row, const char* path, uint32_t facing) {
    MapUnit& unit = Put(column, row, path);
    unit.flags &= ~UnitFlags::TravelFormation;
    unit.facing = DirectionSet(facing);
    return unit;
  }

  // Clearing the side first makes the new order its only one. The scan has to start last, because
  // it works on the current order and that order's area.
  void GiveOrder(int32_t type, HexBox area) {
    AIOrder order(ItemAt("1.2"), type, HexCoor(4, 0), area, MapUnit(), HexCoor(), 0, 0);
    game->orderLists.ClearSide(0);
    game->orderLists.AppendOrder(0, order);
    game->orderLists.current = game->orderLists.Orders(0).first;
    game->StartAreaScan();
  }
  // The box holds a single hex, so only a unit standing there can be picked: (4, 6) as the area
  // never tries a unit at (4, 3).
  void GiveOrderAt(int32_t type, int column, int row) {
    HexBox area;
    area.Include(column, row);
    GiveOrder(type, area);
  }

  // An empty result means that the step found no fire to propose.
  std::string Step(bool meleeFirst = false) {
    CharString report;
    game->FireStep(report, from, at, position, meleeFirst);
    return report.c_str();
  }

  FixedClock clock;
  // Has to stay below the clock: members are built in this order and destroyed in reverse, so the
  // pin never outlives the clock it refers to.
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
  // The fixture starts this at 0, so the 1 for the only unit of the hex also shows that the step
  // wrote it.
  EXPECT_EQ(position, 1);
  EXPECT_EQ(game->targetHex, HexCoor(4, 5)) << "the last-fire fields for the animation";

  CharString report, extra;
  // The step only proposes the fire. This call carries it out and sets HasFired, which is what
  // leaves the next step without a unit to use.
  game->ExecuteFire(report, from, at, extra);
  EXPECT_NE(report.Length(), 0);
  EXPECT_TRUE(game->UnitsAt(4, 6).first->value.Has(UnitFlags::HasFired));
  EXPECT_EQ(Step(), "") << "the foot has fired: the pass ends";
  EXPECT_EQ(Step(), "") << "and stays ended in the defensive phase";

  // Under fog of war the firing unit's name is left out.
  game->UnitsAt(4, 6).first->value.flags &= ~UnitFlags::HasFired;
  game->SetFogOfWar(0, true);
  GiveOrderAt(kDefend, 4, 6);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. The target line follows the hex line directly, so no name stands between them.
  EXPECT_EQ(Step().rfind("Firing unit at (4, 6)\nTarget unit at (4, 5)\n", 0), 0u);
}

TEST_F(AIFireTest, TargetPrioritiesFollowTheTargetsFormation) {
  const MapUnit& foot = PutFacing(4, 6, "1.2.2", DirectionSet::Up);
  struct Case {
    const char* what;
    const char* path;
    uint32_t flags;
    int distance;
    int priority;
  };
  // Several rows share an item and differ in flags alone: 2.2.2 gives 2 when committed to melee, 4
  // in column and 5 in line. Distance decides for the guns, 3 close by and 6 at two hexes, and for
  // skirmishers, where 0 means no target.
  const Case cases[] = {
      {"charging horse", "2.2.3", UnitFlags::Charging, 2, 1},
      {"attacking foot", "2.2.2", UnitFlags::CommittedToMelee, 2, 2},
      {"deployed guns, close", "2.2.4", 0, 1, 3},
      {"deployed guns, two off", "2.2.4", 0, 2, 6},
      {"mounted horse", "2.2.3", UnitFlags::TravelFormation, 2, 3},
      {"foot in column", "2.2.2", UnitFlags::TravelFormation, 2, 4},
      {"foot in line", "2.2.2", 0, 2, 5},
      {"close skirmishers", "2.2.5", UnitFlags::SkirmisherPart, 1, 11},
      {"skirmishers two off", "2.2.5", UnitFlags::SkirmisherPart, 2, 0},
  };
  for (const Case& c : cases) {
    MapUnit target(ItemAt(c.path));
    target.flags = c.flags;
    // The distance is passed in separately, so the fixed hex (4, 5) serves the rows for one hex
    // and for two.
    EXPECT_EQ(game->TargetPriority(foot, target, HexCoor(4, 5), c.distance), c.priority) << c.what;
  }
  MapUnit leader(ItemAt("2.2.1"));
  EXPECT_EQ(game->TargetPriority(foot, leader, HexCoor(4, 5), 1), 0) << "never a leader";
}

TEST_F(AIFireTest, OnlyGunsFireAtSkirmishersTwoHexesOff) {
  MapUnit foot(ItemAt("1.2.2"));
  MapUnit guns(ItemAt("1.2.4"));
  MapUnit skirmishers(ItemAt("2.2.5"));
  skirmishers.flags |= UnitFlags::SkirmisherPart;
  // This is an ordinary foot item. Only the Uncrewed flag set below makes it an invalid target.
  MapUnit wagon(ItemAt("2.2.2"));
  EXPECT_TRUE(game->MayTarget(foot, skirmishers, 1));
  EXPECT_FALSE(game->MayTarget(foot, skirmishers, 2));
  EXPECT_TRUE(game->MayTarget(guns, skirmishers, 2));
  EXPECT_FALSE(game->MayTarget(guns, skirmishers, 3));
  wagon.flags |= UnitFlags::Uncrewed;
  EXPECT_FALSE(game->MayTarget(guns, wagon, 1)) << "never an uncrewed unit";
  MapUnit shy(ItemAt("2.2.2"));
  // With this bit set, the same target at the same distance is refused to guns and allowed to
  // foot.
  shy.flags2 |= 0x4;
  EXPECT_FALSE(game->MayTarget(guns, shy, 1));
  EXPECT_TRUE(game->MayTarget(foot, shy, 1));

  // On the map: the foot finds nothing to fire at.
  PutFacing(4, 6, "1.2.2", DirectionSet::Up);
  PutFacing(4, 4, "2.2.5", DirectionSet::Down).flags |= UnitFlags::SkirmisherPart;
  GiveOrderAt(kDefend, 4, 6);
  EXPECT_EQ(Step(), "");
}

TEST_F(AIFireTest, TheOffensiveStepLeavesAHexThatCouldMeleeWithoutFire) {
  PutFacing(4, 6, "1.2.2", DirectionSet::Up);
  // Strength is the only thing that changes between the first two passes: at 150 the foot holds
  // its fire for the melee, at 900 it fires.
  PutFacing(4, 5, "2.2.2", DirectionSet::Down).strength = 150;
  game->phase = OffensiveFirePhase;
  GiveOrderAt(kAttack, 4, 6);
  EXPECT_EQ(Step(), "") << "the weak enemy is kept for the melee";
  EXPECT_EQ(game->defendingHex, HexCoor(-1, -1)) << "no melee left prepared";
  EXPECT_NE(game->CurrentOrder(), nullptr) << "the first order is current again";

  // With the enemy too strong to melee, the foot fires.
  game->UnitsAt(4, 5).first->value.strength = 900;
  GiveOrderAt(kAttack, 4, 6);
  EXPECT_EQ(Step().rfind("Firing unit at (4, 6)", 0), 0u);

  // Melee first: only guns and ships are tried.
  GiveOrderAt(kAttack, 4, 6);
  // The last fire was proposed but not executed, and the enemy still has strength 900, so the
  // empty result comes from the melee-first argument.
  EXPECT_EQ(Step(true), "");
}

// No order is given here: the search starts from the target hex. The unit at (4, 6) is one hex
// from it and the one at (4, 3) two, so the second gets its turn only once the first has fired.
TEST_F(AIFireTest, AutoFireTakesTheNearestUnitThatMayFire) {
  PutFacing(4, 3, "1.2.2", DirectionSet::Down);
  PutFacing(4, 6, "1.3.2", DirectionSet::Up);
  PutFacing(4, 5, "2.2.2", DirectionSet::Down);
  HexCoor hex;
  int position = 0;
  EXPECT_EQ(std::string(game->AutoFireAt(4, 5, hex, position).c_str()),
            "Auto-fire from Second Foot at (4, 6)\n");
  EXPECT_EQ(hex, HexCoor(4, 6));
  EXPECT_EQ(position, 1);
  game->UnitsAt(4, 6).first->value.flags |= UnitFlags::HasFired;
  EXPECT_EQ(std::string(game->AutoFireAt(4, 5, hex, position).c_str()),
            "Auto-fire from Foot at (4, 3)\n");
  game->UnitsAt(4, 3).first->value.flags |= UnitFlags::HasFired;
  EXPECT_EQ(std::string(game->AutoFireAt(4, 5, hex, position).c_str()), "");
}

TEST_F(AIFireTest, FireRangeFollowsTheAutomaticFireSettingOfAPersonsSide) {
  const MapUnit guns(ItemAt("1.2.4"));
  const Load* load = game->CurrentLoad(guns);
  ASSERT_NE(load, nullptr);
  const int maximum = game->MaxRangeHexes(load);
  // Integer division rounds down before the 1 is added: a maximum of 7 gives 4, and 8 gives 5.
  const int half = maximum / 2 + 1;
  game->phase = OffensiveFirePhase;
  // In the offensive phase the second argument decides. In the defensive phase the setting
  // overrides it: 2 gives the full range even with true, 1 the half range even with false.
  EXPECT_EQ(game->AIFire::FireRange(guns, true), half);
  EXPECT_EQ(game->AIFire::FireRange(guns, false), maximum);
  game->phase = DefensiveFirePhase;
  game->autoFireSetting[0][AIFire::kArtilleryAutoFire] = 2;
  EXPECT_EQ(game->AIFire::FireRange(guns, true), maximum) << "a person's side: the setting decides";
  game->autoFireSetting[0][AIFire::kArtilleryAutoFire] = 1;
  EXPECT_EQ(game->AIFire::FireRange(guns, false), half);
}

TEST_F(AIFireTest, ExecuteFireFiresTheWholeFireGroup) {
  struct Case {
    const char* second;
    bool firesAlong;
  };
  // Both rounds stack two units of strength 200. A second unit from the same brigade fires along,
  // one from the other brigade does not.
  for (const Case& c : {Case{"1.2.2", true}, Case{"1.3.2", false}}) {
    // Emptying both hexes also drops the HasFired marks of the previous round, since the units are
    // placed anew.
    game->UnitsAt(4, 6).Clear();
    game->UnitsAt(4, 5).Clear();
    MapUnit& first = PutFacing(4, 6, "1.2.2", DirectionSet::Up);
    first.strength = 200;
    PutFacing(4, 6, c.second, DirectionSet::Up).strength = 200;
    PutFacing(4, 5, "2.2.2", DirectionSet::Down);
    GiveOrderAt(kDefend, 4, 6);
    ASSERT_NE(Step(), "") << c.second;
    // The firing unit must be the top one, because the checks below take the next node as its
    // companion.
    ASSERT_EQ(position, 1);
    CharString report, extra;
    game->ExecuteFire(report, from, at, extra);
    const auto* node = game->UnitsAt(4, 6).first;
    EXPECT_TRUE(node->value.Has(UnitFlags::HasFired));
    EXPECT_EQ(node->next->value.Has(UnitFlags::HasFired), c.firesAlong) << c.second;
  }
}
