#pragma once
// The weapon and load tables: what every combat unit and ship fights with.
// A load is one kind of ammunition (ranges in metres, damage, animations); a
// weapon gives the melee factors, rule flags and up to three loads. Both are
// read once from JSON arrays ("Data/Loads.dat", "Data/Weapons.dat") and never
// change afterwards, so items and weapons hold plain pointers into the lists.
//
// The fire tables of a battle are fixed arrays (200 weapon ids x 3 loads x 100
// range steps); the readers refuse any table that would not fit them.

#include <cstddef>
#include <cstdint>
#include <istream>

#include "addons/CharString.h"
#include "addons/List.h"

// One element of "Loads.dat". The effective damage percent is kept as the
// factor the damage curves multiply by (0.55 for 55%).
struct Load {
  int32_t id = 0;
  CharString name;
  double minRange = 0;
  double effectiveRange = 0;
  double maxRange = 0;
  double softDamage = 0;
  double hardDamage = 0;
  double effectiveDamagePercent = 0;
  int32_t animation = -1;
  int32_t explosion = -1;
  int32_t firing = -1;
};

// Weapon rule flags, one character each in the file's "FLAGS" string.
enum WeaponFlag : uint32_t {
  kFiresIndirect = 0x1,      // '+'
  kNoDefensiveFire = 0x2,    // '@'
  kSingleUse = 0x4,          // '*'
  kMustSetUp = 0x8,          // '!'
  kFiresMounted = 0x10,      // '^'
  kNoFireAtOccupied = 0x20,  // '#'
  kNoFireAtEmpty = 0x40,     // '$'
  kPoorMelee = 0x80,         // '-'
};

// A flag's character, bit and the label the parameter report shows (empty
// when the report does not name it).
struct WeaponFlagInfo {
  char character;
  uint32_t bit;
  const char* reportLabel;
};
extern const WeaponFlagInfo kWeaponFlagTable[8];

constexpr int kLoadsPerWeapon = 3;

// One element of "Weapons.dat", or the built-in "No Weapon" record.
struct Weapon {
  int32_t id = -1;
  CharString name;
  char typeLetter = ' ';
  double meleeAttack = 0;
  double meleeDefence = 0;
  uint32_t flags = 0;
  // Pointers into the load list; null where the file names no known load.
  const Load* loads[kLoadsPerWeapon] = {nullptr, nullptr, nullptr};

  bool HasFlag(uint32_t mask) const { return (flags & mask) != 0; }
  // Load slot 0..2; null for an empty slot or an index outside 0..2.
  const Load* GetLoad(int index) const;
};

// Bounds of the fire tables the loads and weapons must fit.
constexpr int32_t kMaxWeaponId = 199;
constexpr int kFireTableSteps = 100;
// The shortest range step any battle uses (metres per hex at company scale).
constexpr double kShortestRangeStep = 40.0;

// The record every weapon list starts with: id 0, melee 0.1 / 0.1, no loads.
Weapon NoWeaponRecord();

// The bits of a "FLAGS" string; unknown characters are ignored.
uint32_t WeaponFlagsFromText(const char* text);

// The first record with that id, or null. Because "No Weapon" comes first in
// the weapon list, a file record with id 0 is never found.
template <typename Record>
const Record* FindById(const List<Record>& records, int32_t id) {
  for (const ListNode<Record>* node = records.first; node; node = node->next) {
    if (node->value.id == id) return &node->value;
  }
  return nullptr;
}

// No real weapon or load table comes near this size; larger files are
// refused before they are parsed.
inline constexpr std::size_t kMaxWeaponTableBytes = std::size_t{1} << 20;

// Reads a whole "Loads.dat" into `loads` (emptied first). On failure returns
// false with the reason in `error`; the list then holds the records read
// before the bad one.
bool ReadLoadTable(std::istream& in, List<Load>& loads, CharString& error);

// Reads a whole "Weapons.dat" into `weapons` (emptied first), resolving the
// load ids against `loads`, and puts the "No Weapon" record in front. Failure
// as for the loads.
bool ReadWeaponTable(std::istream& in, const List<Load>& loads, List<Weapon>& weapons,
                     CharString& error);
