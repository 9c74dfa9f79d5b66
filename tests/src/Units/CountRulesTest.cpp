// Time of day, fire ranges in hexes, zones of control, threat and the
// effective quality a unit meets a threat with.

#include <climits>
#include <string>
#include <vector>

#include "CountTestSupport.h"

namespace {

// --- Time of day ---

struct DaylightCase {
  int hour, minute, twilight;
  bool daylight, dawn, dusk, fullDay, night;
};

TEST_F(CountTest, TimeOfDayFromDawnDuskAndTwilight) {
  // The default table: dawn 05:00, dusk 20:00.
  const DaylightCase cases[] = {
      {4, 59, 1, false, false, false, false, true},
      {5, 0, 1, true, true, false, false, false},
      {5, 59, 1, true, true, false, false, false},
      {6, 0, 1, true, false, false, true, false},
      {18, 59, 1, true, false, false, true, false},
      {19, 0, 1, true, false, true, false, false},
      {19, 59, 1, true, false, true, false, false},
      {20, 0, 1, false, false, false, false, true},
      {4, 0, 2, false, false, false, false, true},
      {6, 30, 2, true, true, false, false, false},
      // Without twilight there is neither dawn nor dusk.
      {5, 0, 0, true, false, false, true, false},
      {19, 30, 0, true, false, false, true, false},
      {4, 59, 0, false, false, false, false, true},
      // A table's twilight of any length: dawn and dusk then cover the day.
      {12, 0, INT_MAX, true, true, true, false, false},
  };
  for (const DaylightCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + " twilight " +
                 std::to_string(c.twilight));
    game->hour = c.hour;
    game->minute = c.minute;
    Table().SetValue(IntParameter::HoursOfTwilight, c.twilight);
    EXPECT_EQ(game->IsDaylight(), c.daylight);
    EXPECT_EQ(game->IsDawn(), c.dawn);
    EXPECT_EQ(game->IsDusk(), c.dusk);
    EXPECT_EQ(game->IsFullDay(), c.fullDay);
    EXPECT_EQ(game->IsNight(), c.night);
  }
}

// --- Ranges ---

TEST_F(CountTest, RangesInHexesRoundUpByMapScale) {
  Load shot;
  shot.minRange = 0;
  shot.effectiveRange = 100;
  shot.maxRange = 150;
  EXPECT_EQ(game->MinRangeHexes(&shot), 0);
  EXPECT_EQ(game->EffectiveRangeHexes(&shot), 1);
  EXPECT_EQ(game->MaxRangeHexes(&shot), 2);
  EXPECT_EQ(game->MaxRangeHexes(nullptr), 0);
  game->scale = 1;
  EXPECT_EQ(game->EffectiveRangeHexes(&shot), 3);
  EXPECT_EQ(game->MaxRangeHexes(&shot), 4);
}

TEST_F(CountTest, CurrentLoadFallsBackToTheFirst) {
  Load first, second;
  first.maxRange = 150;
  second.maxRange = 0;
  Weapon weapon;
  weapon.loads[0] = &first;
  weapon.loads[1] = &second;
  UnitItemAt("1.2.6")->weapon = &weapon;
  MapUnit& pikes = PutUnit(2, 2, "1.2.6", 300);

  const struct {
    int32_t loadIndex;
    const Load* expected;
  } cases[] = {{0, &first}, {1, &second}, {2, &first}, {-1, &first}, {7, &first}};
  for (const auto& c : cases) {
    pikes.loadIndex = c.loadIndex;
    EXPECT_EQ(Count::CurrentLoad(pikes), c.expected) << c.loadIndex;
  }
  EXPECT_EQ(game->DefaultLoadMaxRangeHexes(&weapon), 2);

  pikes.loadIndex = 0;
  EXPECT_TRUE(game->HasFireRange(pikes));
  EXPECT_FALSE(game->HasNoFireRange(pikes));
  pikes.loadIndex = 1;
  EXPECT_FALSE(game->HasFireRange(pikes));
  EXPECT_TRUE(game->HasNoFireRange(pikes));
  // Leaders never have a range question.
  const MapUnit& colonel = PutUnit(2, 2, "1.2.1", 1);
  EXPECT_FALSE(game->HasFireRange(colonel));
  EXPECT_FALSE(game->HasNoFireRange(colonel));
  UnitItemAt("1.2.6")->weapon = nullptr;
}

// --- Zones of control ---

struct ZocCase {
  const char* name;
  uint32_t facing;
  uint32_t flags;
  int sideFeature;  // on the tested hex's side towards the enemy; -1 none
  bool inZoc;
};

// The side to move (0) holds (3,3); enemy musketeers stand above it at (3,2).
TEST_F(CountTest, ZoneOfControlAcrossTheFrontSides) {
  const ZocCase cases[] = {
      {"facing the hex", D::Down, 0, -1, true},
      {"the hex on the other front side", D::DownRight, 0, -1, true},
      {"facing away", D::Up, 0, -1, false},
      {"a block all round", D::Up, UnitFlags::InBlock, -1, true},
      {"skirmishers none", D::Down, UnitFlags::SkirmisherPart, -1, false},
      {"routed none", D::Down, UnitFlags::Routed, -1, false},
      {"across high ground none", D::Down, 0, FeatureHigh, false},
      {"across a gate none", D::Down, 0, FeatureGate, false},
      {"across a hedge", D::Down, 0, FeatureHedge, true},
  };
  for (const ZocCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseMap(8, 8);
    PutUnit(3, 3, "1.2.6", 300);
    PutUnit(3, 2, "2.2", 600, 0, c.flags, 0, c.facing);
    if (c.sideFeature >= 0) AddSharedFeature(3, 3, D::Up, c.sideFeature);
    EXPECT_EQ(game->IsInEnemyZoc(3, 3), c.inZoc);
    EXPECT_EQ(game->IsInEnemyZoc(3, 3, 0), c.inZoc);
    EXPECT_EQ(game->IsInKnownEnemyZoc(3, 3), c.inZoc);
    // The enemy's own hexes are no zone for it.
    EXPECT_FALSE(game->IsInEnemyZoc(3, 3, 1));
  }
}

TEST_F(CountTest, KnownZoneCountsOnlyEnemiesTheSideKnowsOf) {
  PutUnit(3, 2, "2.2", 600, 0, 0, 0, D::Down);
  game->hiddenHexes.insert({3, 2});
  EXPECT_TRUE(game->IsInEnemyZoc(3, 3));
  EXPECT_FALSE(game->IsInKnownEnemyZoc(3, 3));
  game->spotting[0].At(3, 2) = 2;
  EXPECT_TRUE(game->IsInKnownEnemyZoc(3, 3));
}

TEST_F(CountTest, FortWallsSeparateTheLevelsOfAZone) {
  PutUnit(3, 2, "2.2", 600, 0, 0, 0, D::Down);
  game->fortWalls.At(3, 2) = FortRecord{D(D::Up), D(D::Up), 100};
  EXPECT_FALSE(game->IsInEnemyZoc(3, 3));
  // Both on walls: the same level again.
  game->fortWalls.At(3, 3) = FortRecord{D(D::Down), D(D::Down), 100};
  EXPECT_TRUE(game->IsInEnemyZoc(3, 3));
}

// Men on the walls of a gate face the enemy in the fort beside them; the
// zone the side knows of leaves that case out.
TEST_F(CountTest, GateWallsFaceTheFortBeside) {
  game->fortGates.At(3, 3) = FortRecord{D(D::Up), D(D::Down), 100};
  game->fortWalls.At(3, 2) = FortRecord{D(D::Down), D(D::Up), 100};
  PutUnit(3, 2, "2.2", 600, 0, 0, 0, D::Down);
  MapUnit& pikes = PutUnit(3, 3, "1.2.6", 300, 0, 0, UnitFlags2::OnWall);
  EXPECT_TRUE(game->IsInEnemyZoc(3, 3));
  EXPECT_FALSE(game->IsInKnownEnemyZoc(3, 3));
  pikes.flags2 = 0;
  EXPECT_FALSE(game->IsInEnemyZoc(3, 3));
  // In an intact gate every unit counts as standing in the front.
  PutUnit(3, 3, "1.2.1", 1);
  EXPECT_TRUE(game->IsUnitInFront(At(3, 3, 2), 3, 3));
  std::vector<int32_t> positions = {2};
  int count = 1;
  EXPECT_FALSE(game->DropUnitsNotInFront(positions.data(), count, 3, 3));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(game->FindUnitFacingTarget(3, 1, 3, 3), 0);
}

TEST_F(CountTest, AdjacentToSideAtAnyLevel) {
  PutUnit(3, 2, "2.2", 600);
  EXPECT_TRUE(game->IsAdjacentToSide(3, 3, 1));
  EXPECT_FALSE(game->IsAdjacentToSide(3, 3, 0));
  EXPECT_FALSE(game->IsAdjacentToSide(6, 6, 1));
}

// --- Threat ---

struct ThreatCase {
  const char* name;
  const char* path;
  int32_t strength;
  uint32_t flags;
  HexCoor at;
  uint32_t facing;
  bool cavalryOnly;
  int expected;
};

// The threat at (3,3) against side 1, from single units of side 0 below it.
TEST_F(CountTest, ThreatOfEachKindByDistance) {
  const ThreatCase cases[] = {
      {"guns three hexes away: their full count", "1.2.7", 4, 0, {3, 6}, D::Up, false, 4},
      {"guns two hexes away: twice", "1.2.7", 4, 0, {3, 5}, D::Up, false, 8},
      {"limbered guns none", "1.2.7", 4, UnitFlags::TravelFormation, {3, 5}, D::Up, false, 0},
      {"guns for cavalry only none", "1.2.7", 4, 0, {3, 5}, D::Up, true, 0},
      {"foot three hexes away none", "1.2.6", 300, 0, {3, 6}, D::Up, false, 0},
      {"foot two hexes away", "1.2.6", 300, 0, {3, 5}, D::Up, false, 3},
      {"foot adjacent", "1.2.6", 300, 0, {3, 4}, D::Up, false, 6},
      {"foot facing away none", "1.2.6", 300, 0, {3, 4}, D::Down, false, 0},
      {"a block faces all round", "1.2.6", 300, UnitFlags::InBlock, {3, 4}, D::Down, false, 6},
      {"disordered foot none", "1.2.6", 300, UnitFlags::Disordered, {3, 4}, D::Up, false, 0},
      {"horse three hexes away", "1.2.4", 300, UnitFlags::TravelFormation, {3, 6}, D::Up, true,
       6},
      {"horse two hexes away", "1.2.4", 300, UnitFlags::TravelFormation, {3, 5}, D::Up, false, 9},
  };
  for (const ThreatCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseMap(8, 8);
    PutUnit(c.at.column, c.at.row, c.path, c.strength, 0, c.flags, 0, c.facing);
    EXPECT_EQ(game->ThreatSum(3, 3, 1, c.cavalryOnly), c.expected);
  }
}

TEST_F(CountTest, ThreatAcrossABarrierAndOnSmallScale) {
  PutUnit(3, 4, "1.2.6", 300);
  // The guns stand clear of the foot, which would block their sight.
  PutUnit(5, 3, "1.2.7", 4, 0, 0, 0, D::DownLeft);
  EXPECT_EQ(game->ThreatSum(3, 3, 1, false), 6 + 8);
  // A hedge on the target's side stops the foot but not the guns.
  AddSharedFeature(3, 3, D::Down, FeatureHedge);
  EXPECT_EQ(game->ThreatSum(3, 3, 1, false), 8);
  game->scale = 1;
  EXPECT_EQ(game->ThreatSum(3, 3, 1, false), 24);
  // Units that the side to move may not count add nothing.
  game->hiddenHexes.insert({5, 3});
  EXPECT_EQ(game->ThreatSum(3, 3, 1, false), 0);
}

TEST_F(CountTest, ThreatPercentFromQualityAndThreat) {
  const struct {
    int quality, threat, expected;
  } cases[] = {{4, 100, 50}, {3, 25, 25}, {0, 50, 100}, {4, 0, 0}, {0, 0, 0}, {1, 3, 11}};
  for (const auto& c : cases) {
    EXPECT_EQ(Count::ThreatPercent(c.quality, c.threat), c.expected)
        << c.quality << " against " << c.threat;
  }
}

TEST_F(CountTest, ThreatValueSparesWallsAndOpenWater) {
  game->optionalRules = 0;
  MapUnit& musketeers = PutUnit(3, 3, "2.2", 600);
  PutUnit(3, 4, "1.2.6", 300);
  // Quality 4 at day with no leader: 4; x = 100 against a threat of 6.
  EXPECT_EQ(game->ThreatValue(musketeers, 3, 3, 1), 100 - 100 * 100 / 106);
  musketeers.flags2 |= UnitFlags2::OnWall;
  EXPECT_EQ(game->ThreatValue(musketeers, 3, 3, 1), 0);
  musketeers.flags2 = 0;
  SetTerrain(3, 3, TerrainWater);
  EXPECT_EQ(game->ThreatValue(musketeers, 3, 3, 1), 0);
  game->bridges.At(3, 3) = BridgeRecord{D(D::Up | D::Down), 100};
  EXPECT_EQ(game->ThreatValue(musketeers, 3, 3, 1), 6);
}

// --- Effective quality ---

struct QualityCase {
  const char* name;
  uint32_t flags;
  int32_t fatigue;
  int hour;
  bool leader;
  bool fanatic;
  int expected;
};

// Pikes of quality 4; by day, fresh, supplied and alone: 4 + 1 - 1 + 2 - 2.
TEST_F(CountTest, EffectiveQualityModifiersInOrder) {
  UnitItemAt("1.2.6")->traitBytes |= kQualityBonus;
  const QualityCase cases[] = {
      {"by day alone", 0, 0, 12, false, false, 4},
      {"with a leader", 0, 0, 12, true, false, 5},
      {"fanatic with the bonus", 0, 0, 12, false, true, 5},
      {"at night", 0, 0, 23, false, false, 2},
      {"tired", 0, 300, 12, false, false, 3},
      {"exhausted", 0, 600, 12, false, false, 2},
      {"low on ammunition", UnitFlags::LowOnAmmunition, 0, 12, false, false, 3},
      {"enfiladed", UnitFlags::Enfiladed, 0, 12, false, false, 2},
      {"disordered", UnitFlags::Disordered, 0, 12, false, false, 3},
      {"never below 0", UnitFlags::OutOfAmmunition | UnitFlags::Enfiladed | UnitFlags::Disordered,
       900, 23, false, false, 0},
  };
  for (const QualityCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseMap(8, 8);
    game->optionalRules = 0;
    game->hour = c.hour;
    if (c.leader) PutUnit(3, 3, "1.2.1", 1);
    const MapUnit& pikes = PutUnit(3, 3, "1.2.6", 300, c.fatigue, c.flags);
    EXPECT_EQ(game->EffectiveQuality(pikes, 3, 3, c.fanatic), c.expected);
  }
}

TEST_F(CountTest, EffectiveQualityOptionalRules) {
  game->optionalRules = 0;
  const MapUnit& pikes = PutUnit(3, 3, "1.2.6", 300, 0, 0, 0, D::Up);
  const MapUnit& skirmishers = PutUnit(4, 4, "1.2.5", 100, 0, UnitFlags::SkirmisherPart);
  EXPECT_EQ(game->EffectiveQuality(skirmishers, 4, 4, false), 3);

  // Friends on the counter-clockwise flank and two sides clockwise.
  const HexCoor left = NeighbourPosition(D(D::UpLeft), 3, 3);
  const HexCoor right = NeighbourPosition(D(D::DownRight), 3, 3);
  PutUnit(left.column, left.row, "1.2.2", 300);
  PutUnit(right.column, right.row, "1.2.3", 300);
  EXPECT_TRUE(game->AreFlanksCovered(pikes, 3, 3));
  EXPECT_EQ(game->EffectiveQuality(pikes, 3, 3, false), 4);
  game->optionalRules = 0x80;  // "Flank Morale Modifier"
  EXPECT_EQ(game->EffectiveQuality(pikes, 3, 3, false), 5);
  game->UnitsAt(right.column, right.row).Clear();
  EXPECT_FALSE(game->AreFlanksCovered(pikes, 3, 3));

  // Another organisation's line in the same hex and on the same level.
  game->optionalRules = 0x400000;  // "Mixed Organization Penalty"
  PutUnit(3, 3, "2.2", 300);
  EXPECT_TRUE(game->IsMixedWithOtherOrg(pikes, 3, 3));
  EXPECT_EQ(game->EffectiveQuality(pikes, 3, 3, false), 3);
  At(3, 3, 2).flags2 |= UnitFlags2::OnWall;
  EXPECT_FALSE(game->IsMixedWithOtherOrg(pikes, 3, 3));
}

}  // namespace
