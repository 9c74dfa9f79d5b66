#pragma once
// A game object on a small map with a small order of battle, for the tests
// of the Forces layer: units are placed by their item path with a facing and
// state marks, and stacks are read back as item paths from the top.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Base/Title.h"
#include "addons/Paths.h"
#include "src/Units/TestGameObject.h"

// 1 an army: 1.1 its marshal; 1.2 a brigade with 1.2.1 its colonel, 1.2.2
// and 1.2.3 foot, 1.2.4 horse, 1.2.5 skirmishers, 1.2.6 pikes that may not
// form line, 1.2.7 guns; 1.3 wagons.
inline const char* const kForcesArmy =
    "3\n"
    "Aldermark A Army\n\tBegin\n"
    "\tL 1 5 1 12 Marshal\n"
    "\tB Brigade\n\t\tBegin\n"
    "\t\tL 1 3 2 10 Colonel\n"
    "\t\tU 600 4 N 1 0 1 0 0 8 4 0 Foot\n"
    "\t\tU 500 4 N 1 0 1 0 0 8 4 0 Second Foot\n"
    "\t\tU 300 4 H 3 0 2 0 0 16 4 0 Horse\n"
    "\t\tU 200 4 S 6 0 1 0 0 8 2 0 Skirmishers\n"
    "\t\tU 400 4 I 2 0 1 0 0 8 4 2 Pikes\n"
    "\t\tU 4 4 A 10 0 5 0 0 6 6 0 Guns\n"
    "\t\tEnd\n"
    "\tS 10 0 8 5 Wagons\n"
    "\tEnd\n";

// A game object of the type with an order of battle read from the text, on a
// fresh map; the title and the sides' names are put back afterwards.
template <class Game>
class GameObjectTest : public ::testing::Test {
 protected:
  GameObjectTest(const char* armies, int columns, int rows)
      : armies(armies), savedSideNames{SideName(0), SideName(1)} {
    UseTitle(kGameProgramCode);
    UseGame(Game::Create(), columns, rows);
  }
  // Installing a title renames the sides for the whole program; the tests
  // after these find the names they had.
  ~GameObjectTest() override {
    UseTitle(kGameProgramCode);
    SideName(0) = savedSideNames[0];
    SideName(1) = savedSideNames[1];
  }

  static void UseTitle(const char* code) { ASSERT_TRUE(InstallTitle(TitleIndexOf(code))); }

  // A fresh map of the size with every grid at its default.
  void UseMap(int columns, int rows) {
    game->Init(columns, rows);
    game->AllocateGrids();
  }

  // Puts the game object in place of the one there, with the order of battle
  // and a fresh map of the size; answers the object.
  template <class Made>
  Made* UseGame(std::unique_ptr<Made> made, int columns, int rows) {
    Made* const used = made.get();
    game = std::move(made);
    std::istringstream oob(armies);
    EXPECT_TRUE(game->orderOfBattle.Read(oob));
    UseMap(columns, rows);
    return used;
  }

  const char* const armies;
  const CharString savedSideNames[2];
  std::unique_ptr<Game> game;
};

class ForcesTest : public GameObjectTest<TestGameObject> {
 protected:
  using D = DirectionSet;

  ForcesTest() : GameObjectTest(kForcesArmy, 6, 6) {}

  Item* ItemAt(const char* path) const { return game->orderOfBattle.FindByPath(path); }

  MapUnit Unit(const char* path, uint32_t facing = D::Up, uint32_t flags = 0,
               uint32_t flags2 = 0) const {
    MapUnit unit(ItemAt(path));
    unit.facing = D(facing);
    unit.position = D(D::None);
    unit.flags |= flags;
    unit.flags2 |= flags2;
    return unit;
  }

  // Appends the unit as it is, without the placement rules.
  Forces::StackNode* Put(int column, int row, const MapUnit& unit) {
    return game->UnitsAt(column, row).Append(unit);
  }

  Forces::StackNode* Place(const char* path, int column, int row, uint32_t facing = D::Up,
                           uint32_t flags = 0, uint32_t flags2 = 0) {
    return game->PlaceUnitOnHex(Unit(path, facing, flags, flags2), column, row);
  }

  // The item paths of the hex's stack, from the top.
  std::vector<std::string> StackPaths(int column, int row) const {
    std::vector<std::string> paths;
    for (auto* node = game->UnitsAt(column, row).first; node; node = node->next) {
      paths.push_back(game->orderOfBattle.PathOf(node->value.item).c_str());
    }
    return paths;
  }
};
