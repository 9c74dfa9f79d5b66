#pragma once
// Shared set-up for the scenario text tests: this game's title, the home
// folder with the bundled map, order of battle and parameter table, message
// boxes that the test reads, and reading and writing whole battles.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"
#include "src/Units/OobTestSupport.h"
#include "src/Units/TestGameObject.h"

inline const std::string kBundledScenario = "Scenarios/MorrowKeep.scn";

inline std::string ScenarioFixture(const std::string& name) {
  return std::string(VMK_TEST_DATA_DIR) + "/scenarios/" + name;
}

inline std::string ReadFixture(const std::string& name) { return ReadWholeFile(ScenarioFixture(name)); }

class ScenarioTest : public ::testing::Test {
 protected:
  ScenarioTest() : savedHome(_GameHomeDirectory), ui(scripted) {
    _GameHomeDirectory = VMK_HOME_DIR;
    EXPECT_TRUE(InstallTitle(TitleIndexOf(kGameProgramCode)));
  }
  ~ScenarioTest() override {
    _GameHomeDirectory = savedHome;
    InstallTitle(TitleIndexOf(kGameProgramCode));
  }

  // The battle read from the text, or null.
  static std::unique_ptr<TestGameObject> Read(const std::string& text, bool newGame = false,
                                              const Forces* previous = nullptr) {
    std::istringstream in(text);
    return ReadBattle<TestGameObject>(in, newGame, previous);
  }

  static std::string Written(const Forces& game) {
    std::ostringstream out;
    EXPECT_TRUE(game.WriteScenario(out));
    return out.str();
  }

  static std::unique_ptr<TestGameObject> ReadSaved(const std::string& text) {
    std::istringstream in(text);
    return ReadBattle<TestGameObject>(in, false, nullptr, nullptr, BattleFileKind::SavedBattle);
  }

  // The whole saved battle, as the battle file writes it.
  static std::string Saved(const Forces& game) {
    std::ostringstream out;
    EXPECT_TRUE(game.WriteScenario(out) && game.WriteAfterScenario(out));
    return out.str();
  }

  static std::string Bundled() { return ReadWholeFile(HomeFile(kBundledScenario)); }

  std::string savedHome;
  ScriptedUi scripted;
  ScopedUi ui;
};
