#pragma once
// Opening and saving a whole scenario or saved battle. The game object is
// one chain of layers built as one object, so a load cannot be undone
// inside it: a load reads into a fresh object and hands it back only when
// everything read, and the caller swaps its owning pointer. A failed load
// so leaves the battle that was there as it was.

#include <sstream>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>

#include "Units/Forces/Forces.h"
#include "Units/Forces/RuleFlags.h"
#include "addons/CharString.h"

// What a battle text holds: a scenario file's text (whatever follows it is
// the scenario editor's description), or a saved battle, whose scenario
// text the layers above follow with their own state (ReadAfterScenario).
enum class BattleFileKind { Scenario, SavedBattle };

// Reads a scenario (`newGame`: to start a new game from it) or a saved
// battle into a fresh `Game` (made by Game::Create()). The kept units of
// `previous`, when given, carry over by their item paths. Null on failure;
// `placementErrors` then receives what the reader of the units on the map
// found wrong, if anything, or why the weapon and load tables could not be read.
// The program-wide rule flags stay those of the open battle when the load fails.
template <class Game>
std::unique_ptr<Game> ReadBattle(std::istream& in, bool newGame, const Forces* previous = nullptr,
                                 CharString* placementErrors = nullptr,
                                 BattleFileKind kind = BattleFileKind::Scenario) {
  // A fresh game object reads the weapon and load tables; when they are
  // damaged it cannot be made, and the tables' text is the reason.
  const RuleFlags openBattleFlags = RuleFlags::Current();
  std::unique_ptr<Game> fresh;
  try {
    fresh = Game::Create();
  } catch (const std::runtime_error& failure) {
    openBattleFlags.Restore();
    if (placementErrors) *placementErrors = failure.what();
    return nullptr;
  }
  const std::string kept = previous ? previous->KeptUnitsText() : std::string();
  if (!fresh->ReadScenario(in, newGame, kept)) {
    openBattleFlags.Restore();
    if (placementErrors) *placementErrors = fresh->placementErrors;
    return nullptr;
  }
  if (newGame) fresh->PrepareNewGame();
  if (!fresh->ReadAfterScenario(in, kind == BattleFileKind::SavedBattle)) {
    openBattleFlags.Restore();
    return nullptr;
  }
  return fresh;
}

// Opens the file and reads it as ReadBattle does (LoadBattle: a ".scn" file
// as a scenario, any other as a saved battle). On failure `errorText`
// holds the frame's text for what went wrong ("<path> not found", "<path> is
// not a regular file", "<path> is too large", "<path> file open error" or
// "<path> file data error", with the placement errors on a line of their own).
bool OpenBattleStream(const std::string& path, std::istringstream& in, CharString& errorText);
// A scenario file (".scn", in any case) or else a saved battle.
BattleFileKind BattleFileKindOf(const std::string& path);
// "<path> file data error, at or before line N", where the read of `in`
// stopped, then the placement errors on a line of their own.
CharString BattleDataErrorText(const std::string& path, std::istringstream& in,
                               const CharString& placementErrors);

template <class Game>
std::unique_ptr<Game> LoadBattle(const std::string& path, bool newGame, const Forces* previous,
                                 CharString& errorText) {
  std::istringstream in;
  if (!OpenBattleStream(path, in, errorText)) return nullptr;
  CharString placementErrors;
  std::unique_ptr<Game> loaded = ReadBattle<Game>(in, newGame, previous, &placementErrors, BattleFileKindOf(path));
  if (!loaded) errorText = BattleDataErrorText(path, in, placementErrors);
  return loaded;
}

// Writes the battle (the scenario text, then what the layers above keep
// after it, WriteAfterScenario) beside the target and renames it over the
// target, so a failed save leaves the old file whole. False with the
// frame's text in `errorText`.
bool SaveBattle(const std::string& path, const Forces& game, CharString& errorText);
