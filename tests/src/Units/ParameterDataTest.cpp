/*
 * Checks a parameter table held in memory: its defaults and catalogue bounds, its reset, and the
 * answers it gives on movement, losses, weather, columns of march and sieges. A test starts from a
 * fresh ParameterData, changes a few values by their ids and compares the answers with numbers
 * worked out by hand. Loss draws take their randomness from a generator passed in, which a fixed
 * stub replaces here. Weather queries take an index that starts at 1, while Weather() gives the
 * list itself. The siege answer also depends on the installed title, which is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "Base/Title.h"
#include "Units/Parameters/ParameterCatalogue.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Forces/MapUnit.h"
#include "Units/OrderOfBattle/LeafItems.h"
#include "addons/Random.h"

namespace {
using namespace UnitFlags;

// A generator that answers one fixed value and counts its draws.
class FixedDraw : public Random {
 public:
  explicit FixedDraw(double value) : value(value) {}
  double Draw() override {
    ++draws;
    return value;
  }
  double value;
  // Lets a test prove that a call left the generator alone, which matters because an extra draw
  // would shift the later results of a seeded game.
  int draws = 0;
};

// The second field is 6 for the units built here. The leader case in the movement test writes its
// state out by hand because it needs 5 there.
UnitMovementState CombatUnit(int unitClass, int allowance, uint32_t flags, int spent = 0) {
  return {allowance, 6, unitClass, flags, spent};
}
}  // namespace

TEST(ParameterDataTest, DefaultsAreTheGivenOnes) {
  ParameterData data;
  EXPECT_EQ(data.NationCount(), 1);
  EXPECT_DOUBLE_EQ(data.Value(RealParameter::CavalryChargeFactor), 3.0);
  EXPECT_DOUBLE_EQ(data.Value(RealParameter::FatigueSpread), 3.0);
  EXPECT_EQ(data.Value(IntParameter::CavalryChargeMultiple), 4);
  EXPECT_EQ(data.Value(IntParameter::MaxFatigue), 0);
  EXPECT_EQ(data.Value(IntParameter::DisorderMovementNumerator), 1);
  EXPECT_EQ(data.Value(IntParameter::DisorderMovementDenominator), 2);
  EXPECT_EQ(data.Value(IntParameter::ArcherStakesAllowed), 0);
  EXPECT_EQ(data.Value(IntParameter::SiegeScenarioActive), 0);
  EXPECT_EQ(data.Value(IntParameter::SiegeFatigue), -20);
  EXPECT_EQ(data.Value(IntParameter::SiegeFatigueStartTurn), 10);
  // Low and high ends of the loss ranges, as losses per 1000. The expected numbers in the loss
  // test are worked from these.
  const std::pair<RealParameter, double> multipliers[] = {
      {RealParameter::FireLow, 4},     {RealParameter::FireHigh, 20},   {RealParameter::AttackLow, 40},
      {RealParameter::AttackHigh, 160}, {RealParameter::DefenseLow, 20}, {RealParameter::DefenseHigh, 100}};
  for (auto [id, value] : multipliers) EXPECT_DOUBLE_EQ(data.Value(id), value);
  EXPECT_TRUE(data.Weather().empty());
}

TEST(ParameterDataTest, EveryDivisorHasAMinimumOfOne) {
  // The table refuses 0 for every value that a rule divides by.
  const std::pair<std::string_view, std::string_view> divisors[] = {
      {"Stacking Parameters", "Artillery Factor"},     {"Stacking Parameters", "Cavalry Factor"},
      {"Stacking Parameters", "Skirmisher Fraction"},  {"Stacking Parameters", "Squadron Fraction"},
      {"Nation Modifiers", "Column Fire"},             {"Column of March Nation Modifiers", "CoM Fire"},
      {"Artillery Combat Values", "Fire"},             {"Artillery Combat Values", "Ship Hit Factor"},
      {"Ammo Loss Values", "Base"},                    {"Leader Loss Values", "Base"},
  };
  // Group and label are compared together because a label such as "Base" stands in more than one
  // group.
  for (auto [group, label] : divisors) {
    int found = 0;
    for (const ParameterSpec& spec : ParameterCatalogue()) {
      if (spec.group != group || spec.label != label) continue;
      ++found;
      EXPECT_GE(spec.minimum, 1) << group << " / " << label;
    }
    // A misspelt or renamed label would match nothing and skip the bound check silently; the count
    // turns that into a failure.
    EXPECT_EQ(found, 1) << group << " / " << label;
  }
}

TEST(ParameterDataTest, EveryDefaultLiesWithinItsBounds) {
  for (const ParameterSpec& spec : ParameterCatalogue()) {
    // Text entries have no numeric value to hold against the bounds.
    if (spec.kind == ParameterKind::Text) continue;
    EXPECT_GE(spec.defaultValue, spec.minimum) << spec.group << " / " << spec.label;
    EXPECT_LE(spec.defaultValue, spec.maximum) << spec.group << " / " << spec.label;
  }
}

TEST(ParameterDataTest, ResetRestoresDefaultsAndBoundsTheNationCount) {
  ParameterData data;
  // Changes a single value, a nation value and the weather list, so a reset that forgets one kind
  // of storage is caught.
  data.SetValue(IntParameter::MaxStacking, 7);
  data.SetNationValue(NationParameter::ColumnFire, 2, 99);
  data.Weather().push_back(WeatherRecord{});
  data.Reset(3);
  EXPECT_EQ(data.NationCount(), 3);
  EXPECT_EQ(data.Value(IntParameter::MaxStacking), 1500);
  EXPECT_EQ(data.NationValue(NationParameter::ColumnFire, 2), 10);
  EXPECT_TRUE(data.Weather().empty());
  // A count above the limit is cut down to it rather than refused.
  data.Reset(500);
  EXPECT_EQ(data.NationCount(), kParameterNationLimit);
  // Nation indexes run from 0 to the limit minus 1. One past the end and a negative one both read
  // as 0.
  EXPECT_EQ(data.NationValue(NationParameter::ColumnFire, kParameterNationLimit), 0);
  EXPECT_EQ(data.NationValue(NationParameter::ColumnFire, -1), 0);
}

TEST(ParameterDataTest, MovementAllowance) {
  ParameterData data;
  struct Case {
    const char* what;
    UnitMovementState unit;
    bool asDisordered;
    int expected;
  };
  // Divisions drop the remainder and follow one another: dismounted cavalry has 9 / 2 = 4, and
  // disorder makes that 4 x 1 / 2 = 2. A charge that has spent more than its allowance gets half
  // as much again, 8 to 12, and disorder does not cut that. Spending 8 of 8 is not yet past it.
  // The halving in block applies to class 0 but not to class 1.
  const Case cases[] = {
      {"dismounted cavalry", CombatUnit(2, 9, 0), false, 4},
      {"dismounted cavalry, disordered", CombatUnit(2, 9, Disordered), false, 2},
      {"dismounted cavalry, asked as disordered", CombatUnit(2, 9, 0), true, 2},
      {"mounted cavalry", CombatUnit(2, 9, TravelFormation), false, 9},
      {"charging cavalry past its allowance", CombatUnit(2, 8, TravelFormation | Charging, 10), false, 12},
      {"charging cavalry past its allowance, disordered", CombatUnit(2, 8, TravelFormation | Charging | Disordered, 10),
       true, 12},
      {"charging cavalry within its allowance", CombatUnit(2, 8, TravelFormation | Charging, 8), false, 8},
      {"infantry in block", CombatUnit(0, 6, InBlock), false, 3},
      {"infantry in line", CombatUnit(0, 6, 0), false, 6},
      {"artillery in block keeps its allowance", CombatUnit(1, 6, InBlock), false, 6},
      {"an allowance of 1 is not cut by disorder", CombatUnit(0, 1, Disordered), false, 1},
      {"a leader is not cut by disorder", {8, 5, 0, Disordered, 0}, true, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(data.MovementAllowance(c.unit, c.asDisordered), c.expected) << c.what;

  // The same rule reached from a unit on the map: class and allowance come from its item, the
  // flags from the map unit itself. Again 9 becomes 4 and then 2.
  UnitItem dragoons(0, nullptr);
  dragoons.unitClass = kCavalry;
  dragoons.movementAllowance = 9;
  MapUnit onMap(&dragoons);
  onMap.flags = Disordered;  // and dismounted
  EXPECT_EQ(data.MovementAllowance(onMap, false), 2) << "a unit on the map";
  EXPECT_EQ(data.MovementAllowance(MapUnit(), false), 0) << "a unit without an item";

  // The ratio is applied as numerator over denominator, 10 x 2 / 3 = 6, with the remainder
  // dropped.
  data.SetValue(IntParameter::DisorderMovementNumerator, 2);
  data.SetValue(IntParameter::DisorderMovementDenominator, 3);
  EXPECT_EQ(data.MovementAllowance(CombatUnit(0, 10, Disordered), false), 6);
}

TEST(ParameterDataTest, LossDraws) {
  ParameterData data;
  FixedDraw generator(0.75);
  // The range is the multiplier times the strength over 1000: attack 40 and 160 at 500 give 20 and
  // 80. With true the result is the middle, 50, and no draw is made.
  EXPECT_EQ(data.DrawAttackLoss(500, true, generator), 50);  // lo 20, hi 80
  EXPECT_EQ(data.DrawDefenseLoss(500, true, generator), 30); // lo 10, hi 50
  EXPECT_EQ(data.DrawFireLoss(500, true, generator), 6);     // lo 2, hi 10
  EXPECT_EQ(generator.draws, 0) << "an expected loss must leave the seeded generator alone";

  // With false, the draw picks from hi - lo + 1 whole numbers. Here 0.75 x 61 = 45.75, cut to 45,
  // plus the low end 20.
  EXPECT_EQ(data.DrawAttackLoss(500, false, generator), 65);  // 0.75 x 61 + 20
  EXPECT_EQ(data.DrawFireLoss(500, false, generator), 8);     // 0.75 x 9 + 2
  EXPECT_EQ(generator.draws, 2);

  // Both ends can be reached: a draw of 0 gives the low end, and one just under 1 gives 60 + 20 =
  // 80 without going past the high end.
  EXPECT_EQ(ParameterData::LossInRange(40, 160, 500, false, 0.0), 20);
  EXPECT_EQ(ParameterData::LossInRange(40, 160, 500, false, 0.999999), 80);
  EXPECT_EQ(ParameterData::LossInRange(40, 160, 0, true, 0.0), 0);
  // The plain product is far beyond an int, so the result stops at INT_MAX.
  EXPECT_EQ(ParameterData::LossInRange(1e9, 1e9, INT_MAX, true, 0.0), INT_MAX) << "no overflow";
}

TEST(ParameterDataTest, WeatherQueries) {
  ParameterData data;
  WeatherRecord mist;
  mist.date = Date(1634, 6, 17, 4, 30);
  mist.chance = 70;
  mist.visibility = 6;
  mist.moveCost = 110;
  mist.artilleryFire = 80;
  mist.fire = 70;
  mist.attack = -5;
  mist.flags = WeatherRecord::kNoCharges;
  mist.name = "Morning Mist";
  data.Weather().push_back(mist);

  struct Case {
    int w;
    int move, artillery, fire, attack, visibility, chance;
    bool noCharges;
    const char* name;
  };
  // Index 0 stands for no special weather and is certain, with chance 100. An index past the list
  // or below 0 gives the same neutral values but chance 0, so it can never come up.
  const Case cases[] = {
      {0, 100, 100, 100, 0, 0, 100, false, ""},
      {1, 110, 80, 70, -5, 6, 70, true, "Morning Mist"},
      {2, 100, 100, 100, 0, 0, 0, false, ""},
      {-1, 100, 100, 100, 0, 0, 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    EXPECT_EQ(data.WeatherMoveCost(c.w), c.move);
    EXPECT_EQ(data.WeatherArtilleryMod(c.w), c.artillery);
    EXPECT_EQ(data.WeatherFireMod(c.w), c.fire);
    EXPECT_EQ(data.WeatherAttackMod(c.w), c.attack);
    EXPECT_EQ(data.WeatherVisibility(c.w), c.visibility);
    EXPECT_EQ(data.WeatherChance(c.w), c.chance);
    EXPECT_EQ(data.WeatherHasFlag(WeatherRecord::kNoCharges, c.w), c.noCharges);
    // The record sets a different flag, so this shows that the query tests the asked bit and not
    // just for nonzero flags.
    EXPECT_FALSE(data.WeatherHasFlag(WeatherRecord::kNoArcherStakes, c.w));
    EXPECT_EQ(data.WeatherName(c.w), c.name);
  }
  EXPECT_EQ(data.WeatherEntry(1), Date(1634, 6, 17, 4, 30));
  EXPECT_EQ(data.WeatherEntry(2), Date());
}

TEST(ParameterDataTest, WeatherListInMarkerForm) {
  ParameterData data;
  // Each record follows a 1, on the same line or the next, and a 0 ends the list. After the date
  // come chance, visibility, move cost, artillery, fire, attack, flags and the name. The second
  // record has no name, and the reader must not take the closing 0 for one.
  std::istringstream in(
      "1 1634 6 17 4 30 70 6 100 80 70 -5 2 Morning Mist\r\n"
      "1\n1634 6 17 15 0 40 20 125 100 90 0 1\n"
      "0\n");
  ASSERT_TRUE(data.ReadWeatherList(in));
  ASSERT_EQ(data.Weather().size(), 2u);
  EXPECT_EQ(data.WeatherName(1), "Morning Mist") << "the line end is not part of the name";
  EXPECT_EQ(data.WeatherAttackMod(1), -5);
  EXPECT_TRUE(data.WeatherHasFlag(WeatherRecord::kNoArcherStakes, 1));
  EXPECT_EQ(data.WeatherName(2), "") << "a record without a name keeps the next line";
  EXPECT_EQ(data.WeatherMoveCost(2), 125);

  std::ostringstream out;
  data.WriteWeatherList(out);
  ParameterData again;
  std::istringstream back(out.str());
  ASSERT_TRUE(again.ReadWeatherList(back));
  std::ostringstream rewritten;
  again.WriteWeatherList(rewritten);
  // The input's layout may differ from the writer's, so the second writing is compared with the
  // first and not with the input.
  EXPECT_EQ(rewritten.str(), out.str());
}

TEST(ParameterDataTest, WeatherListOfAnOlderTableHasNoFireValue) {
  ParameterData data;
  // The list does not carry its own version, so this must be set before reading. The record then
  // has one number fewer: 80 is artillery, -5 attack, and fire falls back to the neutral 100.
  data.version = 6;
  std::istringstream in("1 1634 6 17 4 30 70 6 100 80 -5 0 Mist\n0\n");
  ASSERT_TRUE(data.ReadWeatherList(in));
  EXPECT_EQ(data.WeatherFireMod(1), 100);
  EXPECT_EQ(data.WeatherArtilleryMod(1), 80);
  EXPECT_EQ(data.WeatherAttackMod(1), -5);
}

TEST(ParameterDataTest, WeatherListFailures) {
  // The empty text fails too, because even a list without records needs its closing 0.
  const char* bad[] = {
      "1 1634 6 17 4 x 70 6 100 80 70 0 0 Mist\n0\n",  // a date that does not read
      "1 1634 6 17 4 30 70 6 100\n",                   // a record cut short
      "1 1634 6 17 4 30 70 6 100 80 70 0 0 Mist\n",    // no end marker
      "",
  };
  for (const char* text : bad) {
    ParameterData data;
    std::istringstream in(text);
    EXPECT_FALSE(data.ReadWeatherList(in)) << text;
  }
}

TEST(ParameterDataTest, ColumnOfMarchThresholdsCountOnlyTheTablesNations) {
  ParameterData data;
  data.Reset(2);
  EXPECT_FALSE(data.HasColumnOfMarchThresholds());
  // Only nations 0 and 1 belong to this table, so a threshold for nation 5 must not switch the
  // rule on.
  data.SetNationValue(NationParameter::CavalryThreshold, 5, 300);  // beyond the nation count
  EXPECT_FALSE(data.HasColumnOfMarchThresholds());
  data.SetNationValue(NationParameter::InfantryThreshold, 1, 500);
  EXPECT_TRUE(data.HasColumnOfMarchThresholds());
}

TEST(ParameterDataTest, SiegeScenarioOnlyUnderTitleTypeOne) {
  ParameterData data;
  // The stored value itself comes back under title type 1, not just a yes or no; under other types
  // the answer is 0 although the value stays set.
  data.SetValue(IntParameter::SiegeScenarioActive, 2);
  // Installing a title changes it for the whole process, so tests that depend on the title install
  // their own first.
  ASSERT_TRUE(InstallTitle(TitleIndexOf("sab")));
  ASSERT_EQ(TitleType(), 1);
  EXPECT_EQ(data.IsSiegeScenario(), 2);
  ASSERT_TRUE(InstallTitle(TitleIndexOf("vmk")));
  ASSERT_NE(TitleType(), 1);
  EXPECT_EQ(data.IsSiegeScenario(), 0);
}
