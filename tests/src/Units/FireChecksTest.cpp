// The refusals of a fire order, in the order the checks run.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FireTestSupport.h"

// Takes one fire order that would be accepted, spoils it in one way per case and compares the
// refusal text. Later tests go below the order to the checks they build on: the silent form, the
// range text, artillery ammunition, the gun checks and the weapon flags. A check returns whether
// the fire is allowed and, when asked to, leaves its reason in the scenario's refusal text. That
// text and the rules, phase and parameters outlive a call, so the cases set them again before each
// run.
TEST_F(FireTest, EveryRefusalInItsOrder) {
  struct Case {
    const char* expected;
    // Receives the firing foot at (4, 2), already placed, so a case can change the unit itself or,
    // through the fixture, anything around it.
    std::function<void(MapUnit& foot)> setUp;
    int targetColumn = 4, targetRow = 4;
    // Positions in the firing hex's stack, counted from 1. The case for invalid firing units adds
    // a second unit and selects it with 2.
    std::vector<int32_t> positions{1};
  };
  const std::vector<Case> cases = {
      {"", [](MapUnit&) {}},
      {"No units have been selected to fire", [](MapUnit&) {}, 4, 4, {}},
      {"Cannot fire on units except in fire phases",
       [this](MapUnit&) {
         game->optionalRules |= 0x10;
         // The phase alone does not refuse the fire; the rule bit set above has to be on as well,
         // and the same holds for the melee case below.
         game->phase = 0;
       }},
      {"Cannot fire on units in Melee Phase",
       [this](MapUnit&) {
         game->optionalRules |= 0x800000;
         game->phase = 3;
       }},
      {"Cannot fire using units from other side", [this](MapUnit&) { game->side = 1; }},
      {"Target hex is empty", [](MapUnit&) {}, 4, 3},
      {"Cannot fire from over-stacked hex",
       [this](MapUnit&) { game->parameters->SetValue(IntParameter::MaxCounters, 0); }},
      {"No valid firing units have been selected",
       [this](MapUnit&) { PutUnitOf("1.1", 4, 2); }, 4, 4, {2}},
      {"Only artillery may fire at bridges or forts",
       [this](MapUnit&) { game->bridges.At(4, 3) = BridgeRecord{D(D::Up | D::Down), 50}; }, 4, 3},
      {"Cannot fire at own hex", [this](MapUnit&) { PutTarget(4, 2); }, 4, 2},
      {"Maximum visibility exceeded", [this](MapUnit&) { SetWeatherVisibility(1); }},
      {"Cannot fire while in water hex", [this](MapUnit&) { SetTerrain(4, 2, TerrainWater); }},
      {"Cannot fire using unit that has meleed",
       [](MapUnit& u) { u.flags |= UnitFlags::HasMeleed; }},
      {"Line-Of-Sight is blocked by units at (4, 3)", [this](MapUnit&) { PutTarget(4, 3); }},
      {"Routed units cannot fire", [](MapUnit& u) { u.flags |= UnitFlags::Routed; }},
      {"Cannot fire using unit that has already fired",
       [](MapUnit& u) { u.flags |= UnitFlags::HasFired; }},
      {"Units low on ammo cannot fire during their turn",
       [](MapUnit& u) { u.flags |= UnitFlags::LowOnAmmunition; }},
      {"Units with no ammo cannot fire",
       [](MapUnit& u) { u.flags |= UnitFlags::OutOfAmmunition; }},
      {"Unit must setup before firing", [](MapUnit& u) { u.counter = 1; }},
      {"Firing unit is not facing target", [](MapUnit& u) { u.facing = D(D::Up); }},
      {"Range of weapon exceeded by 1 hex",
       [this](MapUnit&) {
         // The near target has to go first. Left at (4, 4), it would stand between the foot and
         // (4, 5), and the order would be refused for its line of sight before the range is looked
         // at.
         game->UnitsAt(4, 4).Clear();
         PutTarget(4, 5);
       },
       4, 5},
      // A load index outside the table reads nothing; the order is refused
      // with a text even though the fallback load would reach.
      {"Unit is not capable of firing", [](MapUnit& u) { u.loadIndex = 9; }},
      {"Weather prevents firing by non-artillery units",
       [this](MapUnit&) {
         WeatherRecord storm;
         storm.fire = 0;
         game->parameters->Weather() = {storm};
         // Weather numbers count from 1 into the list of records, so 1 picks the storm just
         // stored, and the 0 set before each case picks none.
         game->weather = 1;
       }},
  };
  for (const Case& c : cases) {
    UseMap(10, 10);
    game->side = 0;
    game->phase = 2;
    game->optionalRules = 0;
    game->weather = 0;
    // Undoes the stacking limit of 0 and the storm record, which would otherwise spoil the cases
    // after them.
    game->parameters->Reset(NationCount());
    MapUnit& foot = PutFiringFoot(4, 2);
    PutTarget(4, 4);
    // Has to come after the resets and both placements, or they would overwrite the one change the
    // case makes.
    c.setUp(foot);
    // Emptied so that a text left by the case before cannot pass for this one's.
    game->fireRefusalText = "";
    EXPECT_EQ(Refusal(4, 2, c.targetColumn, c.targetRow, c.positions), c.expected);
  }
}

TEST_F(FireTest, QuietChecksWriteNothing) {
  MapUnit& foot = PutFiringFoot(4, 2);
  PutTarget(4, 4);
  foot.flags |= UnitFlags::Routed;
  game->fireRefusalText = "earlier";
  int32_t positions[] = {1};
  // The last argument asks for silence: the order is refused for the routed foot, but the earlier
  // text stays as it was.
  EXPECT_FALSE(game->CheckFireCommand(4, 2, 4, 4, positions, 1, false));
  EXPECT_STREQ(game->fireRefusalText.c_str(), "earlier");
  EXPECT_FALSE(game->CanUnitFire(foot, 4, 2));
  // Clearing the flags makes the foot fit to fire, so the off-map hexes are the only cause of the
  // refusals below.
  foot.flags = 0;
  EXPECT_TRUE(game->CanUnitFire(foot, 4, 2));
  EXPECT_TRUE(game->CanUnitFireAt(foot, 4, 2, 4, 4, false));
  // Orders from or to hexes off the map are refused before any grid is read.
  EXPECT_FALSE(game->CheckFireCommand(-1, 2, 4, 4, positions, 1, true));
  EXPECT_STREQ(game->fireRefusalText.c_str(), "Cannot fire using units from other side");
  EXPECT_FALSE(game->CheckFireCommand(4, 2, 40, 4, positions, 1, true));
  EXPECT_STREQ(game->fireRefusalText.c_str(), "Target hex is empty");
}

TEST_F(FireTest, RangeTextsNameTheExcessOrShortfall) {
  Load load;
  // One hex is 100 m here. The upper limit is 400 / 100 = 4 hexes, while 250 m rounds up to 3.
  load.maxRange = 400;  // 4 hexes at battalion level
  load.minRange = 250;  // 3 hexes
  EXPECT_STREQ(game->RangeRefusalText(&load, 5).c_str(), "Range of weapon exceeded by 1 hex");
  EXPECT_STREQ(game->RangeRefusalText(&load, 7).c_str(), "Range of weapon exceeded by 3 hexes");
  // The shortfall is counted from the minimum, 3 - 1 = 2 hexes. At 3 both limits are met and the
  // text is empty.
  EXPECT_STREQ(game->RangeRefusalText(&load, 1).c_str(), "Range of weapon lacking by 2 hexes");
  EXPECT_STREQ(game->RangeRefusalText(&load, 3).c_str(), "");
  EXPECT_STREQ(game->RangeRefusalText(nullptr, 3).c_str(), "Unit is not capable of firing");
}

TEST_F(FireTest, GunsNeedTheirNationsAmmunition) {
  PutGuns(4, 2);
  PutTarget(4, 4);
  EXPECT_EQ(Refusal(4, 2, 4, 4, {1}), "");
  // The fixture gives each nation 1000, which is why the same order passed just before.
  game->artilleryAmmo.fill(0);
  EXPECT_EQ(Refusal(4, 2, 4, 4, {1}), "No artillery ammunition");
}

// The unit's own checks, as the window asks them to highlight guns that may
// still fire (the order checks stop an uncrewed gun of the side to move at
// its side already).
TEST_F(FireTest, GunRefusals) {
  struct Case {
    const char* expected;
    uint32_t flags;
    int movementSpent;
  };
  const Case cases[] = {
      {"", 0, 0},
      {"Only light artillery can move and fire in the same turn", 0, 1},
      {"Uncrewed artillery unit cannot fire", UnitFlags::Uncrewed, 0},
      {"Limbered artillery cannot fire", UnitFlags::TravelFormation, 0},
  };
  for (const Case& c : cases) {
    UseMap(10, 10);
    MapUnit& guns = PutGuns(4, 2);
    // Replaces all flags rather than adding one, so a case carries exactly the state it names.
    guns.flags = c.flags;
    guns.movementSpent = c.movementSpent;
    game->fireRefusalText = "";
    // An empty expected text stands for a unit that may fire, so the result and the text are
    // checked against each other.
    EXPECT_EQ(game->CheckFiringUnit(guns, 4, 2, true), c.expected[0] == 0);
    EXPECT_STREQ(game->fireRefusalText.c_str(), c.expected);
  }
}

// Weapons that fire only in their own turn or only at empty hexes.
TEST_F(FireTest, WeaponFlagRefusals) {
  MapUnit& foot = PutFiringFoot(4, 2);
  PutTarget(4, 4);
  Weapon* weapon = EditableWeaponOf(foot);
  ASSERT_NE(weapon, nullptr);
  // Each step adds its bit to the flags read here, so the two restrictions are tried one at a
  // time. The pointer edits the weapon itself, hence the write back at the end.
  const uint32_t saved = weapon->flags;
  weapon->flags = saved | 0x20;
  EXPECT_EQ(Refusal(4, 2, 4, 4, {1}), "Target hex is not empty");
  weapon->flags = saved | 0x2;
  // This bit does not matter in the offensive fire phase; the same order is refused only once the
  // phase changes to 1.
  EXPECT_EQ(Refusal(4, 2, 4, 4, {1}), "");
  game->phase = 1;  // defensive fire
  EXPECT_EQ(Refusal(4, 2, 4, 4, {1}), "Unit cannot fire using defensive fire");
  weapon->flags = saved;
}
