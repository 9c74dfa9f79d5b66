#pragma once
// The sound table "sounds.dat": how many variants each sound letter has, and
// which sound letter each weapon type letter uses. Plus the rules that turn
// a unit, a hex or a melee into a sound file name.

#include <array>
#include <istream>
#include <optional>
#include <string>

class Item;
class MapUnit;
class Forces;

inline constexpr char kSoundTableFile[] = "sounds.dat";

struct SoundTable {
  // Room for 200 entries as the file's reader has always had; only "A" to
  // "Z" are read and used.
  std::array<int, 200> weaponCounts;
  int infantryMeleeCount = 1;
  int cavalryMeleeCount = 1;
  std::array<int, 200> movementCounts;
  std::array<char, 200> weaponSoundLetters;

  SoundTable();
  // Reads the tokens in order; a token that does not read becomes 0 and
  // ends the reading, later entries keep their defaults.
  void Read(std::istream& in);
  // Reads the file; false, leaving the defaults, when it is missing, no
  // regular file (a FIFO or device would stall the start), unreadable or
  // holds no token.
  bool ReadFile(const std::string& path);

  // 0 (or "0") for a letter outside "A" to "Z".
  int WeaponCount(char letter) const;
  int MovementCount(char letter) const;
  char SoundLetterOf(char weaponTypeLetter) const;
};

// A volume option's percentage as the engine's volume: clamped to 0..100, over 100.
float PercentToVolume(int percent);

// A variant number from a draw in [0, 1): floor(x * count).
int SoundVariant(double draw, int count);

// The weapon sound letter of a unit (from the table, else S, A or I by the
// unit); nothing for a unit without a weapon.
std::optional<char> WeaponSoundLetter(const SoundTable& table, const MapUnit& unit);
// The movement letter of a unit on a hex: G ship, B boat on water, L leader,
// U kind 7, A artillery, C cavalry, S, else I.
char MovementLetter(const MapUnit& unit, bool waterHex, bool boatsAllowed);
// Whether a hex counts as cavalry for its melee sound: units but no combat
// unit, or every combat unit mounted.
bool IsCavalryMeleeHex(const Forces& game, int column, int row);
