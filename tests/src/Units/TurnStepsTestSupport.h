#pragma once
// The bundled battle's order of battle (Aldermark and Velt for side 0,
// Corvenne for side 1) on a small empty map, for the tests of the turn
// steps, losses, the Units, Unknown and Replace layers. Items are found by
// name; the generators are pinned so that every draw is known.

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Units/Forces/RandomDraws.h"
#include "src/Units/ForcesTestSupport.h"

class TurnStepsTest : public ForcesTest {
 protected:
  TurnStepsTest() { UseGameObject(std::move(game)); }

  // Puts the bundled order of battle and an empty 8 x 8 map into the game
  // object (a test's own subclass of the test top class, or the usual one)
  // and pins the generator.
  void UseGameObject(std::unique_ptr<TestGameObject> object) {
    game = std::move(object);
    std::ifstream file(std::string(VMK_HOME_DIR) + "/OOBs/MorrowKeep.oob");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_TRUE(game->orderOfBattle.Read(text));
    UseMap(8, 8);
    SetRandomSeed(kSeed, false);
  }

  static constexpr uint32_t kSeed = 20260617;

  Item* Named(const char* name) const {
    List<Item*> found;
    game->orderOfBattle.FindItemsByName(name, found);
    EXPECT_FALSE(found.IsEmpty()) << name;
    return found.IsEmpty() ? nullptr : found.first->value;
  }

  MapUnit UnitOf(const char* name) const { return MapUnit(Named(name)); }

  MapUnit& PutNamed(int column, int row, const char* name) {
    return Put(column, row, UnitOf(name))->value;
  }

  // The draws the program's linear congruential generator will give next,
  // as RandomInt(n) would see them; the generator is left where it was.
  static std::vector<int32_t> NextInts(int count, int32_t n) {
    const uint32_t saved = ProgramRandomSC().seed;
    std::vector<int32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(RandomInt(n, false));
    ProgramRandomSC().seed = saved;
    return draws;
  }

  std::vector<std::string> Names(int column, int row) const {
    std::vector<std::string> names;
    for (auto* node = game->UnitsAt(column, row).first; node; node = node->next) {
      names.push_back(node->value.Name().c_str());
    }
    return names;
  }
};
