/*
 * Exercises the fatigue rules on FatigueUnit, a plain copy of the unit values they need: kind,
 * ship rate factor, flags and fatigue. Rules that add or remove fatigue change this copy in place,
 * with limits taken from ParameterData. A unit on the map is therefore copied out with
 * FatigueUnitOf, put through a rule and written back with StoreFatigue. Ships use the same number
 * as damage and are marked routed or disordered from it.
 */
#include <gtest/gtest.h>

#include "Units/Parameters/FatigueRules.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Forces/MapUnit.h"
#include "Units/OrderOfBattle/LeafItems.h"
#include "addons/Random.h"

namespace {
using namespace UnitFlags;
constexpr uint32_t kNightMovementFatigue = 0x2000000;  // optional rule "Night Movement Fatigue"

// Answers each draw with the same fraction, so that random gains can be worked out by hand.
class FixedDraw : public Random {
 public:
  explicit FixedDraw(double value) : value(value) {}
  double Draw() override { return value; }
  double value;
};

class ParameterFatigueTest : public ::testing::Test {
 protected:
  // The default maximum is 0, under which no unit would gain fatigue.
  void SetUp() override { parameters.SetValue(IntParameter::MaxFatigue, 600); }

  FatigueUnit Unit(int fatigue, uint32_t flags = 0) { return {6, 0, flags, fatigue}; }
  FatigueUnit Ship(int fatigue) { return {8, 0.4, 0, fatigue}; }  // rate 1: capacity 400

  ParameterData parameters;
};

TEST_F(ParameterFatigueTest, FatigueStopsAtTheMaximumAndMarksTheUnitThere) {
  struct Case {
    const char* what;
    FatigueUnit unit;
    int amount;
    bool mark;
    int fatigue;
    uint32_t flags;
  };
  // 590 + 30 is cut to 600 without a mark, since the mark is set only for a unit that was already
  // at the maximum when more was added.
  const Case cases[] = {
      {"rises to the maximum", Unit(590), 30, true, 600, 0},
      {"at the maximum, marked", Unit(600), 30, true, 600, MoraleCheckMark},
      {"at the maximum, not asked to mark", Unit(600), 30, false, 600, 0},
      {"no lower bound", Unit(10), -50, true, -40, 0},
      {"uncrewed units are left alone", Unit(100, Uncrewed), 30, true, 100, Uncrewed},
  };
  // Taken by value because AddFatigue changes the unit inside the case.
  for (Case c : cases) {
    AddFatigue(parameters, c.unit, c.amount, c.mark);
    EXPECT_EQ(c.unit.fatigue, c.fatigue) << c.what;
    EXPECT_EQ(c.unit.firstFlags, c.flags) << c.what;
  }
  FatigueUnit fresh = Unit(0);
  ParameterData defaults;  // "Max Fatigue" 0: fatigue never rises
  AddFatigue(defaults, fresh, 30, false);
  EXPECT_EQ(fresh.fatigue, 0);
}

TEST_F(ParameterFatigueTest, ShipDamageMarks) {
  parameters.SetValue(IntParameter::MaxFatigue, 1000);
  struct Case {
    int damage;
    uint32_t flags;
  };
  // Of a capacity of 400, damage of 300, three quarters, routs the ship, 250 disorders it, and
  // 199, just under half, leaves no mark. At the full 400 no mark is set either. Adding 0 is
  // enough to work out the marks.
  const Case cases[] = {{320, Routed}, {300, Routed}, {250, Disordered}, {199, 0}, {400, 0}};
  for (const Case& c : cases) {
    FatigueUnit ship = Ship(c.damage);
    AddFatigue(parameters, ship, 0, false);
    EXPECT_EQ(ship.firstFlags, c.flags) << c.damage;
  }
}

TEST_F(ParameterFatigueTest, LevelsAndRandomGain) {
  EXPECT_EQ(FatigueLevel(299), 0);
  EXPECT_EQ(FatigueLevel(300), 1);
  EXPECT_EQ(FatigueLevel(599), 1);
  EXPECT_EQ(FatigueLevel(600), 2);

  FixedDraw half(0.5);
  EXPECT_EQ(RandomFatigueGain(parameters, 10, false, half), 25);  // 0.5 x 11 = 5, + 20
  // The flag triples the gain, 25 to 75.
  EXPECT_EQ(RandomFatigueGain(parameters, 10, true, half), 75);
  parameters.SetValue(RealParameter::FatigueSpread, 0.0);
  FixedDraw high(0.99);
  EXPECT_EQ(RandomFatigueGain(parameters, 10, false, high), 10) << "never below the base";
  // The upper end is now 1e12, beyond an int, so an unchecked conversion could turn the gain
  // negative.
  parameters.SetValue(RealParameter::FatigueSpread, 1e9);
  EXPECT_GT(RandomFatigueGain(parameters, 1000, true, high), 0) << "no overflow";
}

TEST_F(ParameterFatigueTest, ActingStopsConstructionAndCostsFatigueAtNight) {
  FatigueUnit builder = Unit(100, BuildingBreastworks | Repairing);
  ApplyFireFatigue(parameters, builder, 20, true);
  EXPECT_EQ(builder.fatigue, 120);  // +20, -50 for the stopped work, +50 for the first action
  // Both work flags are gone, and the two action flags are set in their place.
  EXPECT_EQ(builder.firstFlags, Acted | ActedThisTurn);

  // The unit has already acted this turn and it is not night, so only the 20 is added.
  FatigueUnit daytime = Unit(100, ActedThisTurn);
  ApplyFireFatigue(parameters, daytime, 20, false);
  EXPECT_EQ(daytime.fatigue, 120);

  // Kind 5 is left out of both rules: neither fatigue nor flags change.
  FatigueUnit leader{5, 0, 0, 100};
  ApplyFireFatigue(parameters, leader, 20, true);
  ApplyMeleeFatigue(parameters, leader, 20, true);
  EXPECT_EQ(leader.fatigue, 100);
  EXPECT_EQ(leader.firstFlags, 0u);

  FatigueUnit ship = Ship(0);
  ApplyMeleeFatigue(parameters, ship, 20, true);
  EXPECT_EQ(ship.fatigue, 20);
  EXPECT_EQ(ship.firstFlags, Acted | MoraleCheckMark) << "a ship takes no first-action step";

  FatigueUnit charger = Unit(100, Charging);
  ApplyMoveFatigue(parameters, charger, true);
  EXPECT_EQ(charger.fatigue, 165);
  // Moving sets ActedThisTurn but not Acted, and the charge goes on.
  EXPECT_EQ(charger.firstFlags, Charging | ActedThisTurn);

  FatigueUnit resting = Unit(100);
  AdjustRestFatigue(parameters, resting, true, false);
  EXPECT_EQ(resting.fatigue, 50);
  // Together these two calls bring the unit from 50 back to 100.
  AdjustRestFatigue(parameters, resting, true, true);
  AdjustRestFatigue(parameters, resting, false, true);
  EXPECT_EQ(resting.fatigue, 100);

  // Both conditions are needed: night, and the bit of the optional rule.
  EXPECT_TRUE(NightFatigueRule(true, kNightMovementFatigue));
  EXPECT_FALSE(NightFatigueRule(false, kNightMovementFatigue));
  EXPECT_FALSE(NightFatigueRule(true, 0));
}
TEST_F(ParameterFatigueTest, UnitsOnTheMapGoThroughTheirPlainValues) {
  parameters.SetValue(IntParameter::MaxFatigue, 1000);
  ShipType galley(0, nullptr);
  galley.rate = 1;
  MapUnit ship(&galley);
  ship.fatigue = 290;
  FatigueUnit plain = FatigueUnitOf(ship);
  EXPECT_EQ(plain.itemKind, kShipKind);
  EXPECT_DOUBLE_EQ(plain.shipRateFactor, 0.4);
  // Changes only the copy. The ship gets 290 + 30 = 320 and the routed flag, due from 300 on, once
  // StoreFatigue has run.
  ApplyFireFatigue(parameters, plain, 30, false);
  StoreFatigue(plain, ship);
  EXPECT_EQ(ship.fatigue, 320);
  EXPECT_TRUE(ship.Has(Routed));
}
}  // namespace
