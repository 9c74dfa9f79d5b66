#pragma once
// A map view of a given layer over a test game object: the bundled battle's
// order of battle (Aldermark and Velt for side 0, Corvenne for side 1) on an
// empty map of the given size. Units are placed by name. Or a map view over
// the bundled battle itself, as read from its scenario.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "ViewWindowTest.h"
#include "src/Units/TestGameObject.h"

template <class View>
class ViewGameTest : public ViewWindowTest<View> {
 protected:
  void OpenGame(int columns, int rows) {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";
    // The game object reads the weapon tables of the home folder.
    homeBefore = _GameHomeDirectory;
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    game = MakeGame();
    std::ifstream file(std::string(VMK_HOME_DIR) + "/OOBs/MorrowKeep.oob");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_TRUE(game->orderOfBattle.Read(text));
    game->Init(columns, rows);
    game->AllocateGrids();
    game->AllocateTrailGrid();
    this->Open(static_cast<const Map&>(*game), static_cast<Control*>(game.get()));
    this->savedHome = homeBefore;
  }

  // The game object of the test; a fixture may put a game that counts calls.
  virtual std::unique_ptr<TestGameObject> MakeGame() { return TestGameObject::Create(); }

  Item* Named(const char* name) const {
    List<Item*> found;
    game->orderOfBattle.FindItemsByName(name, found);
    EXPECT_FALSE(found.IsEmpty()) << name;
    return found.IsEmpty() ? nullptr : found.first->value;
  }

  // Appends a unit of the named item to the hex, as it stands.
  MapUnit& Put(int column, int row, const char* name, uint32_t facing = DirectionSet::Up, uint32_t flags = 0,
               uint32_t flags2 = 0) {
    MapUnit unit(Named(name));
    unit.facing = DirectionSet(facing);
    unit.flags = flags;
    unit.flags2 = flags2;
    return game->UnitsAt(column, row).Append(unit)->value;
  }

  void TearDown() override {
    ViewWindowTest<View>::TearDown();
    game.reset();
  }

  std::unique_ptr<TestGameObject> game;
  std::string homeBefore;
};

template <class View>
class BundledBattleTest : public ViewWindowTest<View> {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";
    const std::string homeBefore = _GameHomeDirectory;
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    CharString error;
    battle = LoadBattle<Control>(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", true, nullptr, error);
    ASSERT_NE(battle, nullptr) << error.c_str();
    this->Open(static_cast<const Map&>(*battle), battle.get());
    this->savedHome = homeBefore;
  }

  void TearDown() override {
    ViewWindowTest<View>::TearDown();
    battle.reset();
  }

  std::unique_ptr<Control> battle;
};
