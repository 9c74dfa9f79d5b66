/*
 * Converts between the file's one-character codes and the values units hold, and lets a leader add
 * itself to a side's list. Reading a unit looks its letter up in one table to set class and trait
 * bytes; writing searches a second, ordered rule table for the letter. The two tables must agree,
 * or a unit changes type when a file is read and written back.
 */
#include "Units/OrderOfBattle/LeafItems.h"

const UnitTypeLetter kUnitTypeLetters[25] = {
    {'I', kInfantry, 0},
    {'G', kInfantry, kGuard},
    {'F', kInfantry, kGuard | kTwoRankLine | kOpenOrder},
    {'E', kInfantry, kGuard | kFourRankLine},
    {'T', kInfantry, kTwoRankLine | kOpenOrder},
    {'N', kInfantry, kTwoRankLine},
    {'Y', kInfantry, kFourRankLine},
    {'V', kInfantry, kLight},
    {'U', kInfantry, kLight | kTwoRankLine | kOpenOrder},
    {'X', kInfantry, kLight | kFourRankLine},
    {'M', kInfantry, kIrregular},
    {'R', kInfantry, kIrregular | kTwoRankLine},
    {'O', kInfantry, kIrregular | kTwoRankLine | kOpenOrder},
    {'Z', kInfantry, kIrregular | kFourRankLine},
    {'S', kInfantry, kSkirmisher},
    {'P', kInfantry, kSapper},
    {'W', kInfantry, kCivilians | kIrregular | kTwoRankLine},
    {'A', kArtillery, 0},
    {'B', kArtillery, kLight},
    {'J', kArtillery, kEmplaced},
    {'C', kHorseArtillery, 0},
    {'H', kCavalry, 0},
    {'L', kCavalry, kLight},
    {'K', kCavalry, kLight | kIrregular},
    {'D', kCavalry, kDragoon | kOpenOrder},
};

namespace {

// The letter written for a unit: the first rule of its class whose trait
// bytes the unit all has. Ordered so that every letter of the reading table
// comes back as itself.
struct LetterRule {
  int32_t unitClass;
  // Zero fits every unit of the class, so such a row must stand last in its class.
  uint32_t required;
  char letter;
};
// A civilian unit from W also has the irregular and two-rank bits, so W must precede R; likewise O
// precedes R, and K precedes L.
constexpr LetterRule kLetterRules[] = {
    {kArtillery, kEmplaced, 'J'},
    {kArtillery, kLight, 'B'},
    {kArtillery, 0, 'A'},
    {kCavalry, kIrregular, 'K'},
    {kCavalry, kLight, 'L'},
    {kCavalry, kDragoon, 'D'},
    {kCavalry, 0, 'H'},
    {kHorseArtillery, 0, 'C'},
    {kInfantry, kCivilians, 'W'},
    {kInfantry, kGuard | kTwoRankLine, 'F'},
    {kInfantry, kGuard | kFourRankLine, 'E'},
    {kInfantry, kIrregular | kTwoRankLine | kOpenOrder, 'O'},
    {kInfantry, kIrregular | kTwoRankLine, 'R'},
    {kInfantry, kIrregular | kFourRankLine, 'Z'},
    {kInfantry, kLight | kTwoRankLine, 'U'},
    {kInfantry, kLight | kFourRankLine, 'X'},
    {kInfantry, kTwoRankLine | kOpenOrder, 'T'},
    {kInfantry, kTwoRankLine, 'N'},
    {kInfantry, kFourRankLine, 'Y'},
    {kInfantry, kGuard, 'G'},
    {kInfantry, kLight, 'V'},
    {kInfantry, kIrregular, 'M'},
    {kInfantry, kSkirmisher, 'S'},
    {kInfantry, kSapper, 'P'},
    {kInfantry, 0, 'I'},
};

}  // namespace

void Leader::CollectLeaders(int side, List<Item*>& list) {
  if (NationSide(nation) == side) list.Append(this);
}

bool UnitItem::ApplyTypeLetter(char letter) {
  for (const UnitTypeLetter& entry : kUnitTypeLetters) {
    if (entry.letter != letter) continue;
    unitClass = entry.unitClass;
    // UnitItem::Read sets the bonus from a negative quality before it reads the letter; plain
    // assignment would lose it. Quality -3 with G ends as kQualityBonus | kGuard.
    traitBytes = (traitBytes & kQualityBonus) | entry.traitBytes;
    return true;
  }
  return false;
}

char UnitItem::TypeLetter() const {
  for (const LetterRule& rule : kLetterRules) {
    if (rule.unitClass == unitClass && (traitBytes & rule.required) == rule.required) {
      return rule.letter;
    }
  }
  // Reached only for a class outside the four in the rules, as each of those has a catch-all row.
  return 'I';
}

// The unsigned cast keeps codes above 127 positive: 200 gives 136, not -120 where char is signed.
int32_t WeaponIdFromChar(char c) { return c == ' ' ? 0 : static_cast<unsigned char>(c) - 64; }
