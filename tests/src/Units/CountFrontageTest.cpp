// The front of a hex: which units stand in it, with what share and what
// fire weight; the facing share that decides who fires; rank depth.

#include <cmath>
#include <string>
#include <vector>

#include "CountTestSupport.h"

namespace {

struct StackedUnit {
  const char* path;
  int32_t strength;
  uint32_t flags = 0;
  uint32_t flags2 = 0;
};

struct FrontCase {
  const char* name;
  std::vector<StackedUnit> stack;
  std::vector<int> percents;
  std::vector<double> weights;
  bool notFull;
};

constexpr uint32_t kSkirmisher = UnitFlags::SkirmisherPart | UnitFlags::TravelFormation;

// With the default table: a hex front of 100, 187 men of skirmisher
// budget, 900 men of a 3-rank line and 600 of a 2-rank line across it, 12
// guns across it, 750 troopers to a full front. Pikes (1.2.6) stand in 3
// ranks, Foot and Second Foot (1.2.2, 1.2.3) in 2.
const std::vector<FrontCase> kFrontCases = {
    {"a leader alone fires nothing and ends the open front", {{"1.2.1", 1}}, {0}, {-1}, false},
    {"a line of 300 takes a third in ten companies",
     {{"1.2.6", 300}},
     {33},
     {300.000001},
     true},
    // 33.3 + gap 5 + 33.3 + gap 5 leave room for six of the last unit's ten
    // companies; the unit after them gets nothing.
    {"three lines fill the front, the fourth gets nothing",
     {{"1.2.6", 300}, {"1.2.2", 200}, {"1.2.3", 200}, {"1.2.4", 300, UnitFlags::TravelFormation}},
     {33, 33, 20, 0},
     {300.000001, 300.0000015, 180.0000009, 0},
     false},
    {"the first skirmisher screens with three quarters of its men",
     {{"1.2.5", 150, kSkirmisher}, {"1.2.6", 300}},
     {0, 33},
     {112.500000075, 300.000001},
     true},
    {"a skirmisher over the budget stands in the line",
     {{"1.2.5", 200, kSkirmisher}},
     {22},
     {200.0000001},
     true},
    {"unlimbered guns take their width each", {{"1.2.7", 4}}, {33}, {4}, true},
    {"limbered guns take no place and leave no gap",
     {{"1.2.7", 4, UnitFlags::TravelFormation}, {"1.2.6", 300}},
     {0, 33},
     {0, 300.000001},
     true},
    {"mounted horse without a mounted weapon holds front but does not fire",
     {{"1.2.4", 300, UnitFlags::TravelFormation}},
     {40},
     {0},
     true},
    {"dismounted horse fights as foot", {{"1.2.4", 300}}, {25}, {225.000001}, true},
    {"a block forms three companies", {{"1.2.6", 300, UnitFlags::InBlock}}, {10}, {90.0000003}, true},
    {"travel formation: two companies, fire by the nation's column value",
     {{"1.2.6", 300, UnitFlags::TravelFormation}},
     {7},
     {30.0000001},
     true},
    {"column of march: one company, fire by the nation's march value",
     {{"1.2.6", 300, 0, UnitFlags2::ColumnOfMarch}},
     {3},
     {7.500000025},
     true},
    {"open order doubles the width", {{"1.2.6", 300, 0, UnitFlags2::OpenOrder}}, {67}, {300.000001}, true},
};

TEST_F(CountTest, FrontOfAHexSharedAmongItsUnits) {
  for (const FrontCase& c : kFrontCases) {
    SCOPED_TRACE(c.name);
    game->UnitsAt(3, 3).Clear();
    for (const StackedUnit& unit : c.stack) {
      PutUnit(3, 3, unit.path, unit.strength, 0, unit.flags, unit.flags2);
    }
    int percents[Count::kMaxFrontUnits] = {};
    double weights[Count::kMaxFrontUnits] = {};
    bool notFull = false;
    game->ComputeFrontLine(percents, weights, 3, 3, notFull);
    for (std::size_t i = 0; i < c.percents.size(); ++i) {
      EXPECT_EQ(percents[i], c.percents[i]) << "unit " << i + 1;
      EXPECT_NEAR(weights[i], c.weights[i], 1e-6) << "unit " << i + 1;
    }
    EXPECT_EQ(notFull, c.notFull);
  }
}

TEST_F(CountTest, SmallScaleFrontIsFortyWithoutGaps) {
  game->scale = 1;
  PutUnit(3, 3, "1.2.6", 450);
  PutUnit(3, 3, "1.2.2", 300);
  int percents[Count::kMaxFrontUnits] = {};
  double weights[Count::kMaxFrontUnits] = {};
  bool notFull = true;
  game->ComputeFrontLine(percents, weights, 3, 3, notFull);
  // 450 men of a 3-rank line: ten companies 2.0000000044 wide, half of 40.
  EXPECT_EQ(percents[0], 50);
  // The next line starts where the first ends and fits nine companies of 2;
  // a gap of 5 would have left room for six.
  EXPECT_EQ(percents[1], 45);
  EXPECT_FALSE(notFull);
}

// Values the table may hold (0 line widths, one man in extended line, huge
// gun counts) must give an answer, not a division by zero or a long walk.
TEST_F(CountTest, FrontSurvivesDegenerateValues) {
  Table().SetValue(IntParameter::ThreeLineInfantry, 0);
  Table().SetValue(IntParameter::ExtendedLineArtillery, 0);
  Table().SetValue(IntParameter::CavalryFactor, 0);
  PutUnit(3, 3, "1.2.6", 1, 0, UnitFlags::ExtendedLine);
  PutUnit(3, 3, "1.2.4", 30);
  PutUnit(3, 3, "1.2.4", 30, 0, UnitFlags::TravelFormation);
  PutUnit(3, 3, "1.2.7", 2000000000);
  PutUnit(3, 3, "1.2.2", 0);
  int percents[Count::kMaxFrontUnits] = {};
  double weights[Count::kMaxFrontUnits] = {};
  bool notFull = true;
  game->ComputeFrontLine(percents, weights, 3, 3, notFull);
  for (int i = 0; i < 5; ++i) {
    EXPECT_GE(percents[i], 0) << i;
    EXPECT_LE(percents[i], 100) << i;
    EXPECT_TRUE(std::isfinite(weights[i])) << i;
  }
  EXPECT_FALSE(notFull);
}

TEST_F(CountTest, StackLongerThanTheArraysStopsAtTheirEnd) {
  for (int i = 0; i < Count::kMaxFrontUnits + 5; ++i) PutUnit(3, 3, "1.2.1", 1);
  std::vector<int> percents(Count::kMaxFrontUnits + 5, 7);
  std::vector<double> weights(Count::kMaxFrontUnits + 5, 7);
  bool notFull = true;
  game->ComputeFrontLine(percents.data(), weights.data(), 3, 3, notFull);
  EXPECT_EQ(weights[Count::kMaxFrontUnits - 1], -1);
  EXPECT_EQ(weights[Count::kMaxFrontUnits], 7);
}

// 600 men of a 3-rank line hold 67 percent: alone they make the two thirds.
TEST_F(CountTest, UnitsFacingTheTargetDecideWhoFires) {
  PutUnit(3, 3, "1.2.1", 1);  // the colonel on top
  PutUnit(3, 3, "1.2.6", 600, 0, 0, 0, D::Up);
  PutUnit(3, 3, "1.2.2", 100, 0, 0, 0, D::Up);
  PutUnit(3, 3, "1.2.3", 600, 0, 0, 0, D::Up);

  EXPECT_EQ(game->FindUnitFacingTarget(3, 1, 3, 3), 2);
  EXPECT_EQ(game->FiringUnitCount(3, 1, 3, 3), 1);
  // Behind them: nobody faces it, and every non-leader may fire.
  EXPECT_EQ(game->FindUnitFacingTarget(3, 5, 3, 3), 0);
  EXPECT_EQ(game->FiringUnitCount(3, 5, 3, 3), 3);

  EXPECT_TRUE(game->IsUnitInFront(At(3, 3, 2), 3, 3));
  EXPECT_FALSE(game->IsUnitInFront(At(3, 3, 4), 3, 3));
  std::vector<int32_t> positions = {4, 2, 3};
  int count = 3;
  EXPECT_FALSE(game->DropUnitsNotInFront(positions.data(), count, 3, 3));
  EXPECT_EQ(positions, (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(count, 2);
  positions = {4, 99};
  count = 2;
  EXPECT_TRUE(game->DropUnitsNotInFront(positions.data(), count, 3, 3));
  EXPECT_EQ(count, 0);
}

TEST_F(CountTest, RankDepthByTraitAndStrength) {
  UnitItemAt("1.2.3")->traitBytes = (UnitItemAt("1.2.3")->traitBytes & ~kTwoRankLine) |
                                    kFourRankLine;
  struct RankCase {
    const char* path;
    int32_t strength;
    bool two, four, six, eight, shortened;
  };
  // 2-rank Foot (600), 3-rank Pikes (900), 4-rank Second Foot (1200), guns (12).
  const RankCase cases[] = {
      {"1.2.2", 600, true, false, false, false, false},
      {"1.2.2", 601, false, true, false, false, true},
      {"1.2.6", 900, false, false, false, false, false},
      {"1.2.6", 901, false, false, true, false, true},
      {"1.2.3", 1200, false, true, false, false, false},
      {"1.2.3", 1201, false, false, false, true, true},
      {"1.2.7", 13, false, false, false, false, true},
  };
  for (const RankCase& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.strength));
    MapUnit& unit = PutUnit(2, 2, c.path, c.strength);
    EXPECT_EQ(game->IsTwoRanksDeep(unit), c.two);
    EXPECT_EQ(game->IsStrengthOverTraitLimit(unit), c.four);
    EXPECT_EQ(game->IsSixRanksDeep(unit), c.six);
    EXPECT_EQ(game->IsEightRanksDeep(unit), c.eight);
    EXPECT_EQ(game->IsLineShortened(unit), c.shortened);
    // The game object's own rank question answers the same.
    EXPECT_EQ(static_cast<Units&>(*game).IsStrengthOverTraitLimit(unit), c.four);
  }
}

}  // namespace
