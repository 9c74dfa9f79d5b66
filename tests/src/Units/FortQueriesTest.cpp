// The fort structure, facing and front-of-unit questions and the fort list
// on the siege of Corvenne.

#include "src/Units/SiegeFixture.h"

using siege::D;

namespace {

// Compares the game's fort questions with a siege map that SetUp builds anew for each test, so a
// test may wreck walls, gates or towers without touching the next one. Most tests read answers
// from a table of hexes, then write straight into fortWalls, fortWalls2, fortTowers or fortGates
// and ask again; the queries must answer from those records as they stand at the call. The fort
// list is checked against the same map: its hexes, its owner, and the full strengths that the
// breach questions measure a structure by.
class FortQueriesTest : public SiegeTest {
 protected:
  void SetUp() override { BuildSiege(); }

  // Builds a loose unit that is not put on the map. The front questions take the column and row as
  // arguments, so the facing is what varies between calls.
  MapUnit Facing(uint32_t facing) const {
    MapUnit unit(ItemAt("1.2"));
    unit.facing = D(facing);
    return unit;
  }
};

}  // namespace

TEST_F(FortQueriesTest, StructuresOfEachHex) {
  // Intact means standing, not undamaged: the west wall counts as intact at 250 although the east
  // wall has 600. The last two rows lie just off the map, one of them a single column past the
  // right edge, and must answer false and 0 instead of reading out of range.
  const struct {
    HexCoor hex;
    bool wall, tower, gate, intact, intactGate, intactWallOrTower;
    int32_t strength;
  } cases[] = {
      {siege::kWestWall, true, false, false, true, false, true, 250},
      {siege::kEastWall, true, false, false, true, false, true, 600},
      {siege::kWestTower, false, true, false, true, false, true, 800},
      {siege::kSouthGate, false, false, true, true, true, false, 500},
      {siege::kKeep, false, false, false, false, false, false, 0},
      {HexCoor(-1, -1), false, false, false, false, false, false, 0},
      {HexCoor(siege::kColumns, 0), false, false, false, false, false, false, 0},
  };
  for (const auto& c : cases) {
    const int col = c.hex.column;
    const int row = c.hex.row;
    SCOPED_TRACE(testing::Message() << "(" << col << ", " << row << ")");
    EXPECT_EQ(game->HasAnyFortWall(col, row), c.wall);
    EXPECT_EQ(game->HasAnyFortTower(col, row), c.tower);
    EXPECT_EQ(game->HasFortGate(col, row), c.gate);
    EXPECT_EQ(game->HasAnyFortStructure(col, row), c.wall || c.tower || c.gate);
    EXPECT_EQ(game->IsIntactFortStructure(col, row), c.intact);
    EXPECT_EQ(game->IsIntactFortGate(col, row), c.intactGate);
    EXPECT_EQ(game->IsIntactWallOrTower(col, row), c.intactWallOrTower);
    EXPECT_EQ(game->IsIntactWallOrIntactTower(col, row), c.intactWallOrTower);
    EXPECT_EQ(game->FortStructureStrength(col, row), c.strength);
  }
}

TEST_F(FortQueriesTest, DestroyedStructures) {
  // A beaten-down wall in a gate hex spoils the structure but not the gate.
  game->fortWalls.At(6, 6) = FortRecord{D(28), D(8), 0};
  // The record has strength 0 yet still counts as a wall, because presence and strength are
  // separate questions. That is why the hex can report a destroyed wall and an intact gate at
  // once.
  EXPECT_FALSE(game->IsIntactFortStructure(6, 6));
  EXPECT_TRUE(game->IsIntactFortGate(6, 6));
  EXPECT_TRUE(game->IsWallOrTowerDestroyed(6, 6));
  EXPECT_FALSE(game->IsIntactFortWall(6, 6));
  // The wall is asked before the gate: the hex reports the wall's 0 although its gate still
  // stands.
  EXPECT_EQ(game->FortStructureStrength(6, 6), 0);

  // Only the first wall present decides; the second behind it does not.
  EXPECT_FALSE(game->IsWallOrTowerDestroyed(7, 6));
  game->fortWalls2.At(7, 6).strength = 0;
  EXPECT_FALSE(game->IsWallOrTowerDestroyed(7, 6));
  EXPECT_FALSE(game->IsAnyFortStructureDestroyed(7, 6));
  // With the first wall gone too, the hex counts as destroyed and its strength is 0. The step
  // before left the first wall standing with the second at 0, which was not enough.
  game->fortWalls.At(7, 6).strength = 0;
  EXPECT_TRUE(game->IsWallOrTowerDestroyed(7, 6));
  EXPECT_EQ(game->FortStructureStrength(7, 6), 0);

  // A broken gate leaves its walls standing but the hex no longer intact.
  game->fortGates.At(6, 4).strength = 0;
  EXPECT_TRUE(game->IsFortGateDestroyed(6, 4));
  EXPECT_FALSE(game->IsIntactFortGate(6, 4));
  EXPECT_FALSE(game->IsIntactFortStructure(6, 4));
  // A gate at strength 0 is still there to be found, so code that needs a usable gate must ask for
  // an intact one.
  EXPECT_TRUE(game->HasFortGate(6, 4));
}

TEST_F(FortQueriesTest, WhichWayStructuresFace) {
  EXPECT_TRUE(game->GateOpensTowards(6, 6, 6, 7));
  EXPECT_FALSE(game->GateOpensTowards(6, 6, 6, 5));  // not into the keep
  // A target of (-1, -1) asks whether the gate opens in any direction at all. The next line puts
  // the same question to the keep, which has no gate and so answers false.
  EXPECT_TRUE(game->GateOpensTowards(6, 6, -1, -1));
  EXPECT_FALSE(game->GateOpensTowards(6, 5, -1, -1));
  EXPECT_FALSE(game->GateOpensTowards(6, 6, 6, 9));  // not a neighbour
  EXPECT_TRUE(game->AnyWallFacesTowards(7, 6, 8, 6));
  EXPECT_TRUE(game->Wall2FacesTowards(7, 6, 8, 6));
  EXPECT_FALSE(game->WallFacesTowards(7, 6, 6, 6));
  EXPECT_TRUE(game->AnyTowerFacesTowards(7, 5, 8, 4));

  // Being beside a structure depends on where it faces, not on touching it. The keep lies in the
  // middle of the fort with gates next to it, yet is beside none of them, since they open
  // outwards.
  const struct {
    HexCoor hex;
    bool besideGate, besideWall, besideTower;
  } cases[] = {
      {siege::kSouthApproach, true, false, false},
      {siege::kNorthApproach, true, false, false},
      {siege::kWestLadder, false, true, false},
      {siege::kEastLadder, false, true, false},
      {siege::kSiegeTowerHex, false, false, true},
      {siege::kKeep, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.hex.column << ", " << c.hex.row << ")");
    EXPECT_EQ(game->IsBesideGateOpening(c.hex.column, c.hex.row), c.besideGate);
    EXPECT_EQ(game->IsBesideWallFacing(c.hex.column, c.hex.row), c.besideWall);
    EXPECT_EQ(game->IsBesideTowerFacing(c.hex.column, c.hex.row), c.besideTower);
  }
  // This must follow the loop, which needs the tower still facing (8, 4). With no facing left,
  // even the any-direction question fails, and the siege tower's hex is no longer beside a tower.
  game->fortTowers.At(7, 5).facing = D(0);
  EXPECT_FALSE(game->TowerFacesTowards(7, 5, -1, -1));
  EXPECT_FALSE(game->IsBesideTowerFacing(8, 4));
}

TEST_F(FortQueriesTest, WhatStandsInFrontOfAUnit) {
  // The siege tower at (8, 4) faces down-left onto the east tower.
  const MapUnit& tower = *UnitOf("1.7", siege::kSiegeTowerHex);
  // The answer is a set of hexsides holding the matching structure, and D(0) means none. The same
  // unit therefore has a tower in front but no gate.
  EXPECT_EQ(game->GetFrontWallSides(tower, 8, 4), D(D::DownLeft));
  EXPECT_EQ(game->GetFrontGateSides(tower, 8, 4), D(0));
  // The front is the facing and the next hexside clockwise.
  EXPECT_EQ(game->GetFrontGateSides(Facing(D::UpLeft), 7, 7), D(D::UpLeft));
  // Clockwise from down-left comes up-left, so the gate is found on the second side of the front.
  // Facing up covers up and up-right, which misses it.
  EXPECT_EQ(game->GetFrontGateSides(Facing(D::DownLeft), 7, 7), D(D::UpLeft));
  EXPECT_EQ(game->GetFrontGateSides(Facing(D::Up), 7, 7), D(0));

  // The flag passed as true asks for weakened walls, false for standing ones. The west wall at 250
  // is both, at 0 it is only weak, and the east wall at 600 is only standing. An empty hex means
  // that nothing was found.
  const struct {
    HexCoor from;
    uint32_t facing;
    int32_t westStrength;
    HexCoor wall, weakWall, wall2, weakWall2;
  } cases[] = {
      {siege::kWestLadder, D::UpRight, 250, {5, 6}, {5, 6}, {}, {}},
      {siege::kWestLadder, D::UpRight, 0, {}, {5, 6}, {}, {}},
      {siege::kEastLadder, D::UpLeft, 250, {7, 6}, {}, {7, 6}, {}},
      // Facing first: down-left of (8, 6) is empty ground, up-left its clockwise side.
      {siege::kEastLadder, D::DownLeft, 250, {7, 6}, {}, {7, 6}, {}},
      {siege::kEastLadder, D::Down, 250, {}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.from.column << ", " << c.from.row << ") facing "
                                    << c.facing << " west wall " << c.westStrength);
    game->fortWalls.At(5, 6).strength = c.westStrength;
    const MapUnit unit = Facing(c.facing);
    EXPECT_EQ(game->GetFrontWallHex(unit, c.from.column, c.from.row, false), c.wall);
    EXPECT_EQ(game->GetFrontWallHex(unit, c.from.column, c.from.row, true), c.weakWall);
    EXPECT_EQ(game->GetFrontWall2Hex(unit, c.from.column, c.from.row, false), c.wall2);
    EXPECT_EQ(game->GetFrontWall2Hex(unit, c.from.column, c.from.row, true), c.weakWall2);
  }
}

TEST_F(FortQueriesTest, FortListFindsTheFortFromItsGates) {
  const FortSlot& fort = game->forts[0];
  ASSERT_FALSE(fort.IsEmpty());
  // Seven hexes are the keep and its six neighbours, which is what radius 1 covers.
  EXPECT_EQ(fort.hexes.Count(), 7);
  EXPECT_EQ(fort.centre, siege::kKeep);
  EXPECT_EQ(fort.radius, 1);
  // The fort keeps the strength of its strongest wall, not a sum: the west wall has 250 and the
  // east wall 600. This figure is what a single wall is later compared with.
  EXPECT_EQ(fort.wallStrength, 600);
  EXPECT_EQ(fort.towerStrength, 800);
  EXPECT_EQ(fort.gateStrength, 500);
  EXPECT_EQ(fort.ownerSide, 1);
  EXPECT_EQ(fort.ownerNation, 1);
  // The south gate lies within the north gate's reach: one fort, one slot.
  EXPECT_TRUE(game->forts[1].IsEmpty());
  EXPECT_TRUE(game->IsFortOwnedBy(1, 1));
  EXPECT_FALSE(game->IsFortOwnedBy(1, 0));

  // Both gates open onto approaches outside the fort.
  for (const HexCoor& approach : {siege::kNorthApproach, siege::kSouthApproach}) {
    bool lost = false;
    // The index counts from one, so 0 means no fort and 1 stands for forts[0]. Subtract one before
    // using it on the array.
    EXPECT_EQ(game->FortIndexOfHex(approach.column, approach.row, lost), 0);
    EXPECT_TRUE(game->IsBesideGateOpening(approach.column, approach.row));
  }
  for (const HexCoor& gate : {siege::kNorthGate, siege::kSouthGate}) {
    // Starts as true so that the check below proves the call itself clears it for a hex of the
    // fort.
    bool lost = true;
    EXPECT_EQ(game->FortIndexOfHex(gate.column, gate.row, lost), 1);
    EXPECT_FALSE(lost);
  }
}

TEST_F(FortQueriesTest, BreachedWallsAndTowers) {
  EXPECT_TRUE(game->IsFortWallBreached(5, 6));  // 250 of the fort's 600
  EXPECT_FALSE(game->IsFortWallBreached(7, 6));
  EXPECT_FALSE(game->IsFortWallBreached(6, 5));  // the keep has no wall to breach
  EXPECT_FALSE(game->IsFortTowerBreached(7, 5));
  // Ten points below the fort's 800 is enough, so the tower test allows no margin: any loss
  // against the fort's figure counts as a breach.
  game->fortTowers.At(7, 5).strength = 790;
  EXPECT_TRUE(game->IsFortTowerBreached(7, 5));
  // A wall outside every fort is never breached.
  game->fortWalls.At(11, 2) = FortRecord{D(1), D(1), 10};
  EXPECT_FALSE(game->IsFortWallBreached(11, 2));
}
