#pragma once
// A map view of a given layer over a test game object: the small order of
// battle of the rule tests on an empty map of the given size.

#include <memory>
#include <sstream>

#include "ViewWindowTest.h"
#include "src/Units/ForcesTestSupport.h"

template <class View>
class ViewGameTest : public ViewWindowTest<View> {
 protected:
  void OpenGame(int columns, int rows) {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";
    // The game object reads the weapon tables of the home folder.
    homeBefore = _GameHomeDirectory;
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    game = TestGameObject::Create();
    std::istringstream oob(kForcesArmy);
    EXPECT_TRUE(game->orderOfBattle.Read(oob));
    game->Init(columns, rows);
    game->AllocateGrids();
    game->AllocateTrailGrid();
    this->Open(static_cast<const Map&>(*game), static_cast<Control*>(game.get()));
    this->savedHome = homeBefore;
  }

  // Appends a unit of the item path to the hex, as it stands.
  MapUnit& Put(int column, int row, const char* path, uint32_t facing = DirectionSet::Up, uint32_t flags = 0,
               uint32_t flags2 = 0) {
    MapUnit unit(game->orderOfBattle.FindByPath(path));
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
