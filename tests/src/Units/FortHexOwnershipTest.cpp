// Who holds a hex of the siege, what the enemy sees of it, how strong it is,
// who takes abandoned guns, and whether the fort a hex belongs to is lost.

#include "src/Units/SiegeFixture.h"

using siege::D;

namespace {

class FortHexOwnershipTest : public SiegeTest {
 protected:
  void SetUp() override { BuildSiege(); }

  void MoveTo(const char* path, const HexCoor& from, const HexCoor& to) {
    Forces::StackNode* node = game->FindUnitOfItemInHex(ItemAt(path), from.column, from.row);
    ASSERT_NE(node, nullptr) << path;
    const MapUnit unit = node->value;
    game->UnitsAt(from.column, from.row).Remove(node);
    game->UnitsAt(to.column, to.row).Append(unit);
  }
};

}  // namespace

TEST_F(FortHexOwnershipTest, SideOfAHexAtGroundAndWallLevel) {
  // A besieging company has forced the south gate's passage below the
  // garrison's oil on the gatehouse.
  MoveTo("2.3", siege::kSouthGate, siege::kKeep);
  game->UnitsAt(6, 6).Append(Unit({"1.2", siege::kSouthGate, D::Up, D::Up, 0, 0}));
  const struct {
    HexCoor hex;
    int32_t ground, wall;
  } cases[] = {
      {siege::kKeep, 1, 1},
      {{6, 8}, 0, 0},
      {siege::kSouthApproach, -1, -1},
      {siege::kSouthGate, 0, 1},
      {{-1, -1}, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.hex.column << ", " << c.hex.row << ")");
    EXPECT_EQ(game->GetHexSide(c.hex.column, c.hex.row, false), c.ground);
    EXPECT_EQ(game->GetHexSide(c.hex.column, c.hex.row, true), c.wall);
  }
  EXPECT_EQ(game->GetGateGroundSide(6, 6), 0);
  EXPECT_EQ(game->GetGateHolderSide(6, 6), 1);
  EXPECT_EQ(game->GetGateHolderSide(6, 5), -1);  // no gate
  // Either level makes the hex the side's.
  EXPECT_TRUE(game->IsHexOfSide(6, 6, 0));
  EXPECT_TRUE(game->IsHexOfSide(6, 6, 1));
  game->side = 0;
  EXPECT_TRUE(game->IsHexOfSideToMove(6, 8));
  EXPECT_FALSE(game->IsHexOfEnemy(6, 8));
  EXPECT_TRUE(game->IsHexOfEnemy(6, 5));
  EXPECT_FALSE(game->IsHexOfSideToMove(6, 7));

  // Outside the special siege titles a gate is held by its top unit.
  UseTitle("hfd");
  EXPECT_EQ(game->GetHexSide(6, 6, false), 1);
  EXPECT_EQ(game->GetHexSide(6, 6, true), 1);
}

TEST_F(FortHexOwnershipTest, WhatTheEnemySees) {
  game->spotting[0].At(6, 5) = 2;  // the besiegers see the keep's units as unknown
  game->spotting[1].At(6, 5) = 1;
  EXPECT_EQ(game->GetSpotState(6, 5), 2);
  EXPECT_TRUE(game->HasUnknownUnits(6, 5));
  EXPECT_EQ(game->GetSpotState(6, 8), 0);
  EXPECT_EQ(game->GetSpotState(6, 7), 0);  // nobody holds it
  EXPECT_FALSE(game->HasUnknownUnits(6, 7));

  const struct {
    const char* name;
    HexCoor hex;
    bool fog0, fog1;
    int32_t spotted0, spotted1;  // the hex's values in the two spotting grids
    bool visible;
  } cases[] = {
      {"spotted by the enemy", {6, 8}, true, true, 0, 1, true},
      {"unspotted, both in fog", {6, 8}, true, true, 0, 0, false},
      {"holder plays without fog", {6, 8}, false, true, 0, 0, true},
      {"holder's own mark is no sighting", {6, 8}, true, true, 1, 0, false},
      {"empty, marked by a side without fog", {6, 7}, false, true, 1, 0, true},
      {"empty, marked by a side in fog", {6, 7}, false, true, 0, 1, false},
      {"empty, unmarked, one side in fog", {6, 7}, false, true, 0, 0, false},
      {"nobody plays in fog", {6, 7}, false, false, 0, 0, true},
  };
  for (const auto& c : cases) {
    game->SetFogOfWar(0, c.fog0);
    game->SetFogOfWar(1, c.fog1);
    game->spotting[0].At(c.hex.column, c.hex.row) = c.spotted0;
    game->spotting[1].At(c.hex.column, c.hex.row) = c.spotted1;
    EXPECT_EQ(game->IsHexVisible(c.hex.column, c.hex.row), c.visible) << c.name;
  }
  EXPECT_FALSE(game->IsHexVisible(-1, -1));
}

TEST_F(FortHexOwnershipTest, CombatStrengthOfAHex) {
  MapUnit& horse = *UnitOf("1.9", {10, 8});
  const struct {
    const char* name;
    HexCoor hex;
    bool guns;
    int32_t strength;
  } cases[] = {
      {"musketeers and sappers", {6, 8}, false, 520},
      {"guns left out", {9, 7}, false, 0},
      {"two guns and no leader", {9, 7}, true, 50},
      {"tower and its company", siege::kSiegeTowerHex, true, 225},
      {"mounted horse", {10, 8}, false, 160},
      {"empty", siege::kSouthApproach, true, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game->HexCombatStrength(c.hex.column, c.hex.row, c.guns), c.strength) << c.name;
  }
  horse.flags &= ~uint32_t{UnitFlags::TravelFormation};
  horse.strength = 10;
  EXPECT_EQ(game->HexCombatStrength(10, 8, false), 7);  // dismounted: three quarters
  // A strength no battle has, from a file or a message, saturates.
  horse.strength = INT32_MAX;
  EXPECT_EQ(game->HexCombatStrength(10, 8, false), int64_t{INT32_MAX} * 3 / 4);
  UnitOf("1.8", {9, 7})->strength = INT32_MAX;
  EXPECT_EQ(game->HexCombatStrength(9, 7, true), INT32_MAX);
  horse.flags |= UnitFlags::Routed;
  EXPECT_EQ(game->HexCombatStrength(10, 8, false), 0);

  std::array<int32_t, kMaxNations> perNation{};
  perNation[0] = 5;
  game->NationCombatStrength(6, 8, perNation, false);
  game->NationCombatStrength(6, 6, perNation, false);
  EXPECT_EQ(perNation[0], 525);
  EXPECT_EQ(perNation[1], 280);  // the gate's pikemen; the oil pot is a gun
}

TEST_F(FortHexOwnershipTest, AbandonedGunsGoToTheFirstNationStrongEnough) {
  UseTitle("hfd");  // guns are taken only outside the special siege titles
  // Two abandoned batteries of two guns each on the west wall, held by 120 men.
  UnitOf("2.2", siege::kWestWall)->strength = 120;
  for (int i = 0; i < 3; ++i) {
    const MapUnit battery = Unit({"1.8", siege::kWestWall, D::Up, D::Up, 0, 0});
    MapUnit& gun = game->UnitsAt(5, 6).Append(battery)->value;
    gun.flags |= UnitFlags::Uncrewed;
    gun.strength = 2;
  }
  const Forces::StackNode* holder = game->UnitsAt(5, 6).first;
  const MapUnit& first = holder->next->value;
  const MapUnit& second = holder->next->next->value;
  const MapUnit& third = holder->next->next->next->value;
  EXPECT_EQ(game->CapturingNation(5, 6, first), 1);   // 120 - 50 leaves 70
  EXPECT_EQ(game->CapturingNation(5, 6, second), 1);  // 70 - 50 leaves 20
  EXPECT_EQ(game->CapturingNation(5, 6, third), -1);  // 20 men cannot take two guns
  // A crewed unit is nobody's prize.
  EXPECT_EQ(game->CapturingNation(5, 6, holder->value), -1);

  UseTitle(siege::kTitleCode);
  EXPECT_EQ(game->CapturingNation(5, 6, first), -1);
}

TEST_F(FortHexOwnershipTest, GunsStandingAmongTheEnemy) {
  std::array<int32_t, 2> points{};
  std::array<int32_t, 2> guns{};
  game->CountCapturedGuns(points, guns);
  EXPECT_EQ(points, (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(guns, (std::array<int32_t, 2>{0, 0}));

  // The tower guns abandoned below the besiegers' musketeers.
  MoveTo("2.4", siege::kWestTower, {6, 8});
  UnitOf("2.4", {6, 8})->flags |= UnitFlags::Uncrewed;
  game->CountCapturedGuns(points, guns);
  EXPECT_EQ(points, (std::array<int32_t, 2>{0, 16}));  // 2 guns x 8 points
  EXPECT_EQ(guns, (std::array<int32_t, 2>{0, 2}));
}

TEST_F(FortHexOwnershipTest, WhenTheFortIsLost) {
  bool lost = false;
  EXPECT_EQ(game->FortIndexOfHex(6, 5, lost), 1);
  EXPECT_FALSE(lost);
  lost = false;
  EXPECT_EQ(game->FortIndexOfHex(6, 8, lost), 0);
  EXPECT_TRUE(lost);

  // Enemy troops on more than three open hexes of the fort take it.
  FortSlot& fort = game->forts[0];
  for (const HexCoor& hex : {HexCoor(6, 8), HexCoor(10, 8), HexCoor(4, 5)}) fort.hexes.Append(hex);
  EXPECT_EQ(game->FortIndexOfHex(6, 5, lost), 1);
  EXPECT_FALSE(lost);
  fort.hexes.Append(HexCoor(9, 7));  // guns alone do not count
  EXPECT_EQ(game->FortIndexOfHex(6, 5, lost), 1);
  EXPECT_FALSE(lost);
  fort.hexes.Append(siege::kWestLadder);  // the ladder company makes four
  EXPECT_EQ(game->FortIndexOfHex(6, 5, lost), 1);
  EXPECT_TRUE(lost);

  // An enemy holding the objective of the gate asked about holds the fort.
  fort.hexes.Clear();
  for (const HexCoor& hex : siege::FortHexes()) fort.hexes.Append(hex);
  game->objectives.At(6, 6).owner = 0;
  EXPECT_EQ(game->FortIndexOfHex(6, 6, lost), 1);
  EXPECT_TRUE(lost);
  EXPECT_EQ(game->FortIndexOfHex(6, 5, lost), 1);
  EXPECT_FALSE(lost);

  // A fort nobody owns is always lost.
  fort.ownerSide = -1;
  EXPECT_EQ(game->FortIndexOfHex(6, 5, lost), 1);
  EXPECT_TRUE(lost);
}
