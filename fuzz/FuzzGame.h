#pragma once
// What the game-object fuzz targets share: one game object on a small map
// with a bundled order of battle, built once per run, and a reader that
// turns the fuzzer's bytes into choices.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "addons/Startup.h"

// A game object under this game's title on a square map of the given size,
// holding the order of battle of home/OOBs/<oobFile>.
inline std::unique_ptr<Control> MakeFuzzGame(const char* oobFile, int mapSize) {
  _GameHomeDirectory = VMK_HOME_DIR;
  InstallTitle(TitleIndexOf(kGameProgramCode));
  std::unique_ptr<Control> game = Control::Create();
  std::ifstream oob(std::string(VMK_HOME_DIR) + "/OOBs/" + oobFile);
  if (!game->orderOfBattle.Read(oob)) __builtin_trap();
  game->Init(mapSize, mapSize);
  return game;
}

// The whole text of a file under the game's home folder (path from "/").
inline std::string HomeFileText(const std::string& path) {
  _GameHomeDirectory = VMK_HOME_DIR;
  std::ifstream in(std::string(VMK_HOME_DIR) + path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The text of the bundled battle, read once, under this game's title.
inline const std::string& BundledBattleText() {
  static const std::string text = [] {
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    return HomeFileText("/Scenarios/MorrowKeep.scn");
  }();
  return text;
}

// A game object read from a battle text; null when the text is refused.
inline std::unique_ptr<Control> ReadBattleText(const std::string& text) {
  std::istringstream in(text);
  return ReadBattle<Control>(in, false);
}

// A battle text as the program writes it back after reading it, so every
// fuzz input starts from the same text.
inline std::string RewrittenBattleText(const std::string& text) {
  const std::unique_ptr<Control> game = ReadBattleText(text);
  if (!game) __builtin_trap();
  std::ostringstream out;
  game->WriteScenario(out);
  return out.str();
}

// A fresh copy of the bundled battle for one fuzz input.
inline std::unique_ptr<Control> FreshBundledBattle() {
  static const std::string pristineText = RewrittenBattleText(BundledBattleText());
  std::unique_ptr<Control> game = ReadBattleText(pristineText);
  if (!game) __builtin_trap();
  return game;
}

// One item of the game's order of battle picked by a byte: a unit (with its
// leaders, wagons and ships) or an organisation.
inline Item* AnyItem(Control& game, uint8_t choice, bool organisations = false) {
  List<Item*> items;
  if (organisations) {
    game.orderOfBattle.CollectOrganisations(items);
  } else {
    game.orderOfBattle.CollectUnits(items);
  }
  return items.Get(1 + choice % items.Count())->value;
}

// Reads the input a byte at a time; 0 once it is used up.
class FuzzBytes {
 public:
  FuzzBytes(const uint8_t* data, size_t size, int mapSize)
      : data(data), size(size), mapSize(mapSize) {}
  bool More() const { return at < size; }
  uint8_t Next() { return at < size ? data[at++] : 0; }
  // A column or row that is mostly on the map and sometimes just off it.
  int Coordinate() { return static_cast<int>(Next() % (mapSize + 2)) - 1; }
  // A column or row on the map.
  int OnMap() { return Next() % mapSize; }

 private:
  const uint8_t* data;
  size_t size;
  int mapSize;
  size_t at = 0;
};

// A hex holding units, picked by two bytes; (0, 0) when the map is empty.
inline HexCoor OccupiedHex(Control& game, FuzzBytes& in) {
  std::vector<HexCoor> occupied;
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      if (!game.UnitsAt(c, r).IsEmpty()) occupied.emplace_back(c, r);
    }
  }
  if (occupied.empty()) return HexCoor(0, 0);
  return occupied[(static_cast<size_t>(in.Next()) << 8 | in.Next()) % occupied.size()];
}

// Whether some bridge or fort structure in the hex stands at negative strength.
inline bool AnyStructureNegative(const Control& game, int c, int r) {
  if (game.bridges.At(c, r).strength < 0) return true;
  for (const FortStructureGrid* grid :
       {&game.fortWalls, &game.fortWalls2, &game.fortGates, &game.fortTowers, &game.fortTowers2}) {
    const FortRecord* record = grid->Find(c, r);
    if (record && record->strength < 0) return true;
  }
  return false;
}

// Stack positions picked by the input: mostly a few, now and then far more
// than a stack holds, some of them 0 or -1.
inline std::vector<int32_t> FuzzPositions(FuzzBytes& in) {
  const uint8_t count = in.Next();
  const int n = count % 16 == 15 ? 300 : count % 6;
  std::vector<int32_t> positions;
  for (int i = 0; i < n; ++i) positions.push_back(static_cast<int32_t>(in.Next() % 9) - 1);
  return positions;
}

// The loss totals of both sides, which combat may raise but never lower.
struct LossTotals {
  explicit LossTotals(const Control& game) {
    for (int k = 0; k < kLossClassCount; ++k) {
      for (int s = 0; s < 2; ++s) losses[k][s] = game.losses[k][s];
    }
  }
  bool NoneShrankIn(const Control& game) const {
    for (int k = 0; k < kLossClassCount; ++k) {
      for (int s = 0; s < 2; ++s) {
        if (game.losses[k][s] < losses[k][s]) return false;
      }
    }
    return true;
  }
  int32_t losses[kLossClassCount][2];
};
