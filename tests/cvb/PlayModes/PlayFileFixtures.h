#pragma once
// What the tests of the play modes' files share: the bundled battle as the
// game saves it, and whole files as text.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "addons/CharString.h"
#include "addons/Startup.h"

// The game's home folder and title, as the programs have them at start.
inline void UseGameHome() {
  _GameHomeDirectory = VMK_HOME_DIR;
  InstallTitle(TitleIndexOf(kGameProgramCode));
}

inline std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string TestDataPath(const std::string& name) { return std::string(VMK_TEST_DATA_DIR) + "/" + name; }

inline std::string SavedBattleText(const Control& battle) {
  std::ostringstream out;
  battle.WriteBattle(out);
  return out.str();
}

// The bundled scenario started as a new battle and saved.
inline std::unique_ptr<Control> BundledBattle() {
  UseGameHome();
  std::istringstream in(FileText(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn"));
  std::unique_ptr<Control> game = Control::Create();
  CharString error;
  if (!game->LoadFromText(in, error, true)) return nullptr;
  return game;
}

inline const std::string& BundledBattleText() {
  static const std::string text = SavedBattleText(*BundledBattle());
  return text;
}
