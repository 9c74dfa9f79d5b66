#pragma once
// The siege of Corvenne, built in code: a special siege title, the bundled
// siege order of battle and a fort of walls, towers and two gates around a
// keep, with ladders against its walls, archer stakes before its south gate
// and a manned siege tower at its north-east tower. The path layer's answer
// for both gates is the fort itself, so the fort list finds one fort.
//
//            (6,4) north gate
//   (5,5) tower    (6,5) keep    (7,5) tower   <- (8,4) siege tower
//   (5,6) wall     (6,6) gate    (7,6) wall and second wall
//   ladders at (4,6) and (8,6); south gate approach (6,7), stakes there.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Title.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Records/ObjectiveText.h"
#include "src/Units/TestGameObject.h"

namespace siege {

using D = DirectionSet;

inline constexpr int kColumns = 14;
inline constexpr int kRows = 12;
inline constexpr int kLastTurn = 20;
inline constexpr int kNations = 2;  // Aldermark (side 0) besieges, Tarrow (side 1) holds
inline constexpr const char* kTitleCode = "scv";
inline constexpr const char* kOobFile = VMK_HOME_DIR "/OOBs/CorvenneWalls.oob";

inline const HexCoor kKeep(6, 5);
inline const HexCoor kNorthGate(6, 4);
inline const HexCoor kSouthGate(6, 6);
inline const HexCoor kSouthApproach(6, 7);
inline const HexCoor kNorthApproach(6, 3);
inline const HexCoor kWestWall(5, 6);
inline const HexCoor kEastWall(7, 6);
inline const HexCoor kWestTower(5, 5);
inline const HexCoor kEastTower(7, 5);
inline const HexCoor kWestLadder(4, 6);
inline const HexCoor kEastLadder(8, 6);
inline const HexCoor kSiegeTowerHex(8, 4);

// Unit marks the fixture uses.
inline constexpr uint32_t kTravel = UnitFlags::TravelFormation;

struct FixtureUnit {
  const char* path;
  HexCoor hex;
  uint32_t facing;
  uint32_t position;
  uint32_t flags;
  uint32_t flags2;
};

// Stack by stack, column by column, each from the top: the order the
// scenario text lists them in.
inline const FixtureUnit kUnits[] = {
    {"1.3", {4, 5}, D::UpRight, D::UpRight, kTravel, UnitFlags2::LadderReady},
    {"1.4", {4, 6}, D::UpRight, D::UpRight, kTravel, UnitFlags2::OnLadder},
    {"2.4", {5, 5}, D::UpLeft, D::UpLeft, 0, UnitFlags2::OnWall},
    {"2.2", {5, 6}, D::DownLeft, D::DownLeft, 0, UnitFlags2::OnWall},
    {"2.1", {6, 5}, D::Down, D::Down, 0, 0},
    {"2.5", {6, 6}, D::Down, D::Down, 0, UnitFlags2::OnWall},
    {"2.3", {6, 6}, D::Down, D::DownRight, 0, 0},
    {"1.2", {6, 8}, D::Up, D::Up, 0, 0},
    {"1.6", {6, 8}, D::Up, D::UpRight, kTravel, 0},
    {"1.7", {8, 4}, D::DownLeft, D::DownLeft, 0, UnitFlags2::SiegeTowerOccupied},
    {"1.5", {8, 4}, D::DownLeft, D::UpLeft, kTravel, UnitFlags2::InSiegeTower},
    {"1.8", {9, 7}, D::UpLeft, D::UpLeft, 0, 0},
    {"1.1", {9, 7}, D::UpLeft, D::UpLeft, 0, 0},
    {"1.9", {10, 8}, D::UpLeft, D::UpLeft, kTravel, 0},
};

struct FixtureStructure {
  FortKind kind;
  HexCoor hex;
  uint32_t sides;
  int32_t strength;
  uint32_t facing;
};

// The west wall has been battered below the weak-wall mark.
inline const FixtureStructure kStructures[] = {
    {FortKind::Wall, kWestWall, 56, 250, 56},
    {FortKind::Wall, kEastWall, 14, 600, 14},
    {FortKind::Wall2, kEastWall, 14, 400, 14},
    {FortKind::Gate, kNorthGate, 35, 500, D::Up},
    {FortKind::Gate, kSouthGate, 28, 500, D::Down},
    {FortKind::Tower, kWestTower, 49, 800, 49},
    {FortKind::Tower, kEastTower, 7, 800, 7},
};

struct FixtureSides {
  HexCoor hex;
  uint32_t sides;
};

inline const FixtureSides kArcherStakes[] = {{kSouthApproach, 28}};
inline const FixtureSides kLadders[] = {{kWestLadder, D::UpRight}, {kEastLadder, D::UpLeft}};

// The objectives after their section code: the keep and the south gate,
// both worth something to the besiegers and held by the garrison.
inline const char* const kObjectives[] = {"6 5 0 0 50 1", "6 6 2 0 20 1"};

// The fort as the path layer sees it from either gate.
inline std::vector<HexCoor> FortHexes() {
  return {kKeep, kNorthGate, kSouthGate, kWestWall, kEastWall, kWestTower, kEastTower};
}

inline FortStructureGrid& FortGrid(Forces& game, FortKind kind) {
  switch (kind) {
    case FortKind::Wall: return game.fortWalls;
    case FortKind::Wall2: return game.fortWalls2;
    case FortKind::Gate: return game.fortGates;
    case FortKind::Tower: return game.fortTowers;
    case FortKind::Tower2: return game.fortTowers2;
  }
  return game.fortWalls;
}

inline RecordBounds Bounds() { return RecordBounds{kColumns, kRows, kLastTurn, kNations}; }

}  // namespace siege

// A game object holding the siege, under the special siege title.
class SiegeTest : public ::testing::Test {
 protected:
  SiegeTest() : savedSideNames{SideName(0), SideName(1)} {
    UseTitle(siege::kTitleCode);
    game = TestGameObject::Create();
    std::ifstream oob(siege::kOobFile);
    EXPECT_TRUE(game->orderOfBattle.Read(oob)) << siege::kOobFile;
    game->Init(siege::kColumns, siege::kRows);
    game->AllocateGrids();
    game->lastTurn = siege::kLastTurn;
  }
  // Installing a title renames the sides for the whole program; the tests
  // after these find the names they had.
  ~SiegeTest() override {
    UseTitle(kGameProgramCode);
    SideName(0) = savedSideNames[0];
    SideName(1) = savedSideNames[1];
  }

  static void UseTitle(const char* code) { ASSERT_TRUE(InstallTitle(TitleIndexOf(code))); }

  // The whole siege, with its fort list built.
  void BuildSiege() {
    BuildSiegeRecords(*game);
    for (const HexCoor& gate : {siege::kNorthGate, siege::kSouthGate}) {
      game->reachableHexes[{gate.column, gate.row}] = siege::FortHexes();
    }
    game->BuildFortList();
  }

  // The records alone: units, objectives, structures, stakes and ladders.
  void BuildSiegeRecords(Forces& target) const {
    for (const siege::FixtureUnit& fixture : siege::kUnits) {
      target.UnitsAt(fixture.hex.column, fixture.hex.row).Append(Unit(fixture));
    }
    for (const char* text : siege::kObjectives) {
      std::istringstream in(text);
      HexCoor hex;
      Objective objective;
      EXPECT_TRUE(ReadObjectiveRecord(in, kScenarioVersion, siege::Bounds(), hex, objective))
          << text;
      target.objectives.At(hex.column, hex.row) = objective;
    }
    for (const siege::FixtureStructure& s : siege::kStructures) {
      siege::FortGrid(target, s.kind).At(s.hex.column, s.hex.row) =
          FortRecord{DirectionSet(s.sides), DirectionSet(s.facing), s.strength};
    }
    for (const siege::FixtureSides& stakes : siege::kArcherStakes) {
      target.archerStakes.At(stakes.hex.column, stakes.hex.row) = DirectionSet(stakes.sides);
    }
    for (const siege::FixtureSides& ladder : siege::kLadders) {
      target.SetLadderSides(ladder.hex.column, ladder.hex.row, DirectionSet(ladder.sides));
    }
  }

  MapUnit Unit(const siege::FixtureUnit& fixture) const {
    MapUnit unit(ItemAt(fixture.path));
    unit.facing = DirectionSet(fixture.facing);
    unit.position = DirectionSet(fixture.position);
    unit.flags = fixture.flags;
    unit.flags2 = fixture.flags2;
    return unit;
  }

  Item* ItemAt(const char* path) const { return game->orderOfBattle.FindByPath(path); }

  // The unit of the item in the hex's stack; null when it is not there.
  MapUnit* UnitOf(const char* path, const HexCoor& hex) const {
    Forces::StackNode* node = game->FindUnitOfItemInHex(ItemAt(path), hex.column, hex.row);
    return node ? &node->value : nullptr;
  }

  const CharString savedSideNames[2];
  std::unique_ptr<TestGameObject> game;
};
