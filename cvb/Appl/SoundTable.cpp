/*
 * Loads the sound counts and letters from a token stream and chooses the letters for units. The
 * table is indexed by letter, A as 0 to Z as 25, and starts with usable defaults, so a short or
 * absent file still leaves something to look up. The unit rules ask the table first where it
 * applies, then fall back on the unit's flags and its item's kind.
 */
#include "cvb/Appl/SoundTable.h"

#include <algorithm>
#include <sstream>

#include "Base/ItemKind.h"
#include "Units/Forces/Forces.h"
#include "Units/Forces/MapUnit.h"
#include "Units/OrderOfBattle/Item.h"
#include "Units/OrderOfBattle/WeaponTables.h"
#include "addons/RegularFile.h"

namespace {

constexpr int kLetters = 26;
// The first flag word's bits that choose a sound.
constexpr uint32_t kFlagSkirmishSound = 0x800000;
constexpr uint32_t kFlagBoat = 0x80000000u;
constexpr int kCavalryClass = 2;

int LetterIndex(char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1; }

template <typename T>
bool ReadToken(std::istream& in, T& value) {
  // At the end of the input a failed read leaves the value alone, and an overflowing number stores
  // the type's limit, so zero is set explicitly.
  if (in >> value) return true;
  value = T{};
  return false;
}

}  // namespace

SoundTable::SoundTable() {
  weaponCounts.fill(1);
  movementCounts.fill(0);
  // The character '0', not a zero byte, means that the table names no letter; WeaponSoundLetter
  // then decides by the unit.
  weaponSoundLetters.fill('0');
}

// The order is fixed: 26 weapon counts, infantry melee, cavalry melee, 26 movement counts, 26
// letters, 80 entries in all.
void SoundTable::Read(std::istream& in) {
  for (int i = 0; i < kLetters; ++i)
    if (!ReadToken(in, weaponCounts[i])) return;
  if (!ReadToken(in, infantryMeleeCount)) return;
  if (!ReadToken(in, cavalryMeleeCount)) return;
  for (int i = 0; i < kLetters; ++i)
    if (!ReadToken(in, movementCounts[i])) return;
  for (int i = 0; i < kLetters; ++i) {
    char letter = 0;
    // Reads one character after skipping blanks, so the letters may stand with or without spaces
    // between them.
    if (!(in >> letter)) {
      weaponSoundLetters[i] = 0;
      return;
    }
    weaponSoundLetters[i] = letter;
  }
}

bool SoundTable::ReadFile(const std::string& path) {
  std::string text;
  if (ReadRegularFile(path, text) != FileReadResult::Read) return false;
  // A file without a single token is no table at all, rather than a table
  // whose first entry is bad.
  if (text.find_first_not_of(" \t\n\v\f\r") == std::string::npos) return false;
  std::istringstream in(std::move(text));
  Read(in);
  // True even when the table broke off early; the entries read up to there stay in force.
  return true;
}

int SoundTable::WeaponCount(char letter) const {
  const int i = LetterIndex(letter);
  return i < 0 ? 0 : weaponCounts[i];
}

int SoundTable::MovementCount(char letter) const {
  const int i = LetterIndex(letter);
  return i < 0 ? 0 : movementCounts[i];
}

char SoundTable::SoundLetterOf(char weaponTypeLetter) const {
  const int i = LetterIndex(weaponTypeLetter);
  return i < 0 ? '0' : weaponSoundLetters[i];
}

float PercentToVolume(int percent) { return static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f; }

// The cast drops the fraction: a draw of 0.75 with 4 variants gives 3. A draw below 1 keeps the
// result under a positive count.
int SoundVariant(double draw, int count) { return static_cast<int>(draw * count); }

std::optional<char> WeaponSoundLetter(const SoundTable& table, const MapUnit& unit) {
  const Weapon* weapon = unit.item ? unit.item->GetWeapon() : nullptr;
  if (!weapon) return std::nullopt;
  const char letter = table.SoundLetterOf(weapon->typeLetter);
  if (letter != '0') return letter;
  if (unit.flags & kFlagSkirmishSound) return 'S';
  return unit.item->IsArtillery() ? 'A' : 'I';
}

// The first match wins, so the order is the rule: a ship is G whatever its flags, and a unit with
// the boat flag away from water falls through to the letter of its kind.
char MovementLetter(const MapUnit& unit, bool waterHex, bool boatsAllowed) {
  const Item* item = unit.item;
  if (!item) return 'I';
  if (item->IsShip()) return 'G';
  if ((unit.flags & kFlagBoat) && waterHex && boatsAllowed) return 'B';
  if (item->Kind() == kLeaderKind) return 'L';
  if (item->Kind() == kSupplyKind) return 'U';
  if (item->IsArtillery()) return 'A';
  if (item->UnitClass() == kCavalryClass) return 'C';
  if (unit.flags & kFlagSkirmishSound) return 'S';
  return 'I';
}

bool IsCavalryMeleeHex(const Forces& game, int column, int row) {
  const auto& stack = game.UnitsAt(column, row);
  if (stack.IsEmpty()) return false;
  for (auto* node = stack.first; node; node = node->next) {
    const MapUnit& unit = node->value;
    // Items of other kinds neither help nor hinder, so a hex holding only a leader still counts as
    // cavalry.
    if (!unit.item || unit.item->Kind() != kUnitKind) continue;
    if (unit.item->UnitClass() != kCavalryClass || !unit.IsInTravelMode()) return false;
  }
  return true;
}
