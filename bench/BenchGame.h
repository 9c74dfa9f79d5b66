#pragma once
// The large battle the game-object benchmarks measure on: this game's title,
// the bundled order of battle, a 400 x 300 map with its grids.

#include <fstream>
#include <memory>
#include <string>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "addons/Startup.h"

inline constexpr int kBenchColumns = 400;
inline constexpr int kBenchRows = 300;

inline std::unique_ptr<Control> LargeBattle() {
  _GameHomeDirectory = VMK_HOME_DIR;
  InstallTitle(TitleIndexOf(kGameProgramCode));
  std::unique_ptr<Control> game = Control::Create();
  std::ifstream oob(std::string(VMK_HOME_DIR) + "/OOBs/MorrowKeep.oob");
  game->orderOfBattle.Read(oob);
  game->Init(kBenchColumns, kBenchRows);
  game->AllocateGrids();
  return game;
}
