/*
 * Picks the sheet cell of a unit by a chain of tests in which the first match wins. Marks that
 * ignore the unit's class come first. Then a base cell is looked up by class with weapon letter or
 * trait, the facing index is added, and the formation step keeps, shifts or replaces the sum. The
 * special tables serve special titles and the NATO style of title type 1; other cases use the
 * plain table.
 */
#include "view/UnitSymbols.h"

#include <optional>

#include "Base/Nations.h"
#include "Base/Title.h"
#include "addons/Logging.h"
#include "view/Geometry.h"

namespace {

constexpr int kWagonCell = 133;
constexpr int kCiviliansCell = 89;
constexpr int kRoutedCell = 92;
constexpr int kRoutedListCell = 134;
constexpr int kSkirmisherCell = 91;
constexpr int kSkirmisherListCell = 137;
constexpr int kBlockCell = 90;
constexpr int kUncrewedCell = 93;
constexpr int kDismountedBlockCell = 306;
constexpr int kSpecialLeaderCell = 612;
constexpr int kLeaderCell = 312;
constexpr int kGenericLeaderOffset = 5;
// A base symbol takes six cells, one per facing, and its travel version the next six: with facing
// 2 the infantry base 96 gives 98, in travel mode 104.
constexpr int kTravelOffset = 6;
constexpr int kStyleNato = 1;
constexpr int kStyleBlock = 2;
// The two titles whose special symbols follow their own table.
constexpr int kOwnTableTitles[] = {13, 23};

struct LetterCell {
  char letter;
  int cell;
};

// N is deduced from the array, so tables of different lengths share the search. A letter without
// an entry gives 0.
template <std::size_t N>
int CellOfLetter(const LetterCell (&table)[N], char letter) {
  for (const LetterCell& entry : table) {
    if (entry.letter == letter) return entry.cell;
  }
  return 0;
}

// --- Special symbols of titles 13 and 23 ---
constexpr LetterCell kOwnInfantry[] = {{'H', 264}, {'I', 300}, {'J', 288}, {'K', 240}, {'M', 216}, {'R', 252},
                                       {'S', 228}, {'U', 240}, {'W', 480}, {'X', 252}, {'Y', 240}, {'Z', 300}};
constexpr int kOwnSapper = 276;
constexpr LetterCell kOwnCavalry[] = {{'J', 432}, {'K', 408}, {'L', 204}, {'O', 192},
                                      {'R', 192}, {'U', 408}, {'W', 204}};
constexpr LetterCell kOwnArtillery[] = {{'A', 384}, {'B', 384}, {'C', 384}, {'D', 384}, {'T', 384}, {'E', 360},
                                        {'F', 360}, {'G', 360}, {'N', 396}, {'P', 348}, {'Q', 372}, {'V', 324}};
constexpr int kOwnShip = 312;

// --- Special symbols of the other titles; [0] nations 0-2, [1] the rest ---
constexpr LetterCell kInfantryLow[] = {{'A', 516}, {'B', 240}, {'C', 252}, {'D', 216}, {'E', 300},
                                       {'J', 288}, {'S', 228}, {'X', 264}, {'Y', 276}};
constexpr LetterCell kInfantryHigh[] = {{'A', 516}, {'B', 240}, {'C', 468}, {'E', 480}, {'F', 456},
                                        {'J', 432}, {'S', 444}, {'U', 504}, {'X', 264}, {'Y', 492}};
constexpr LetterCell kArtilleryLow[] = {{'M', 360}, {'N', 396}, {'O', 336}, {'P', 348},
                                        {'Q', 372}, {'T', 384}, {'U', 312}, {'V', 324}};
constexpr LetterCell kArtilleryHigh[] = {{'M', 564}, {'N', 600}, {'O', 540}, {'P', 552},
                                         {'Q', 576}, {'T', 588}, {'U', 504}, {'V', 324}};
constexpr int kHeavyCavalry = 192;
constexpr LetterCell kLightCavalryLow[] = {{'L', 204}, {'H', 408}};
constexpr LetterCell kLightCavalryHigh[] = {{'L', 420}, {'H', 408}};
constexpr int kShipLow = 318;
constexpr int kShipHigh = 510;
constexpr int kLowNations = 3;

// --- Plain symbols ---
struct PlainSymbols {
  int ship50, ship;
  int guard, lightInfantry, restricted, sapper, infantry;
  int emplaced, lightArtillery, artillery;
  int irregular, dragoon, lightCavalry, cavalry;
  int fourthClass;
  // Seen from afar only the class shows.
  int unknownInfantry, unknownArtillery, unknownCavalry, unknownFourth;
};
// The values match the fields by position, so a new field needs its value at the same place.
// Unidentified infantry shares 96 with ordinary infantry, artillery 120 with light artillery and
// cavalry 108 with light cavalry.
constexpr PlainSymbols kPlain{162, 186, 192, 204, 216, 228, 96, 300, 120, 276, 252, 264, 108, 240, 288,
                              96, 120, 108, 120};

bool IsShipItem(const Item& item) { return item.Kind() == kShipKind || item.Kind() == kShallowShipKind; }

// A unit without a weapon yields the null character, which no table holds, so its lookup ends in
// 0.
char WeaponLetter(const Item& item) {
  const Weapon* weapon = item.GetWeapon();
  return weapon ? weapon->typeLetter : '\0';
}

bool HasOwnSymbolTable() {
  const int title = TitleNumber();
  for (int own : kOwnTableTitles) {
    if (title == own) return true;
  }
  return false;
}

// Table B: the special symbol by weapon letter and nation; 0 for none.
int SpecialSymbol(const Item& item) {
  const char letter = WeaponLetter(item);
  const int unitClass = item.UnitClass();
  if (HasOwnSymbolTable()) {
    if (IsShipItem(item)) return kOwnShip;
    if (unitClass == kInfantry) return item.IsSapper() ? kOwnSapper : CellOfLetter(kOwnInfantry, letter);
    if (unitClass == kCavalry) return CellOfLetter(kOwnCavalry, letter);
    if (unitClass == kArtillery || unitClass == kHorseArtillery) return CellOfLetter(kOwnArtillery, letter);
    return 0;
  }
  const bool low = item.nation < kLowNations;
  if (IsShipItem(item)) return low ? kShipLow : kShipHigh;
  if (unitClass == kInfantry) return low ? CellOfLetter(kInfantryLow, letter) : CellOfLetter(kInfantryHigh, letter);
  if (unitClass == kCavalry) {
    if (!item.IsLight()) return kHeavyCavalry;
    return low ? CellOfLetter(kLightCavalryLow, letter) : CellOfLetter(kLightCavalryHigh, letter);
  }
  if (unitClass == kArtillery) return low ? CellOfLetter(kArtilleryLow, letter) : CellOfLetter(kArtilleryHigh, letter);
  return 0;
}

// Table A: the plain symbol by class and trait.
int PlainSymbol(const Item& item, bool identified, int zoomType) {
  if (IsShipItem(item)) return zoomType == kZoom2D50 ? kPlain.ship50 : kPlain.ship;
  switch (item.UnitClass()) {
    case kInfantry:
      // The identification test precedes the trait tests, so that a trait is not given away. Below
      // it the first trait that holds wins: a guard unit that is also light shows 192, not 204.
      if (!identified) return kPlain.unknownInfantry;
      if (item.IsGuard()) return kPlain.guard;
      if (item.IsLight()) return kPlain.lightInfantry;
      if (item.IsIrregular()) return kPlain.restricted;
      if (item.IsSapper()) return kPlain.sapper;
      return kPlain.infantry;
    case kArtillery:
      if (!identified) return kPlain.unknownArtillery;
      if (item.IsEmplaced()) return kPlain.emplaced;
      if (item.IsLight()) return kPlain.lightArtillery;
      return kPlain.artillery;
    case kCavalry:
      if (!identified) return kPlain.unknownCavalry;
      if (item.IsIrregular()) return kPlain.irregular;
      if (item.IsDragoon()) return kPlain.dragoon;
      if (item.IsLight()) return kPlain.lightCavalry;
      return kPlain.cavalry;
    case kHorseArtillery: return identified ? kPlain.fourthClass : kPlain.unknownFourth;
    default: return kPlain.infantry;
  }
}

// An index of six or more falls back to 0, which keeps the sum of base and facing inside the
// symbol's own six cells.
int FacingIndex(const MapUnit& unit) {
  const int index = unit.facing.BitIndex();
  return index < 6 ? index : 0;
}

// The formation marks that replace or shift a class symbol `base`.
int FormationSymbol(const MapUnit& unit, int base, bool forList, int style, bool specialMap) {
  const int unitClass = unit.item->UnitClass();
  const bool travel = unit.IsInTravelMode();
  if (unitClass == kInfantry) {
    // The order sets precedence: the skirmisher mark beats travel, and travel beats the block
    // mark. Both marks replace the base, so they show no facing.
    if (unit.Has(UnitFlags::SkirmisherPart)) return forList ? kSkirmisherListCell : kSkirmisherCell;
    if (travel) return base + kTravelOffset;
    if (specialMap) {
      // On this map minor operations keep the class symbol even for a unit in block, and open
      // order is not looked at.
      if (unit.Has2(UnitFlags2::MinorOperations)) return base;
      if (unit.Has(UnitFlags::InBlock)) return kBlockCell;
      return base;
    }
    if (unit.Has(UnitFlags::InBlock)) return kBlockCell;
    // The base is dropped here, so the facing is added anew: facing 3 gives 309.
    if (unit.Has2(UnitFlags2::OpenOrder) && style == kStyleBlock) return kDismountedBlockCell + FacingIndex(unit);
    return base;
  }
  if (unitClass == kCavalry) return travel ? base + kTravelOffset : base;
  if (unitClass == kArtillery || unitClass == kHorseArtillery) {
    if (unit.Has(UnitFlags::Uncrewed)) return kUncrewedCell;
    return travel ? base + kTravelOffset : base;
  }
  return base;
}

}  // namespace

int UnitSymbolCell(const MapUnit& unit, bool identified, bool forList, int zoomType, int style) {
  if (!unit.item) return kPlain.infantry;
  const Item& item = *unit.item;
  // Wagons and civilians are settled before the routed test, so they keep their cells when routed,
  // on the map and in lists.
  if (item.Kind() == kSupplyKind) return kWagonCell;
  if (item.IsCivilians()) return kCiviliansCell;
  const bool leader = item.Kind() == kLeaderKind;
  // On the map of a special title a leader is tested before the routed flag; further down the
  // routed flag comes first.
  if (IsSpecialTitle() && !forList) {
    if (leader) return kSpecialLeaderCell + item.nation;
    if (unit.Has(UnitFlags::Routed)) return kRoutedCell;
    return FormationSymbol(unit, SpecialSymbol(item) + FacingIndex(unit), forList, style, true);
  }
  // Past this point a special title can only be a list request, the map case having returned
  // above.
  const bool special = (style == kStyleNato && TitleType() == 1) || (IsSpecialTitle() && forList);
  if (unit.Has(UnitFlags::Routed)) return forList ? kRoutedListCell : kRoutedCell;
  if (leader) {
    const int base = special ? kSpecialLeaderCell : kLeaderCell;
    const Item* organisation = unit.IsCommandLeader() ? unit.Organisation() : nullptr;
    // The organisation's kind is the offset of the leader cell. An unidentified leader, one
    // without a command, or one whose organisation's kind lies past kBrigade gets the generic
    // cell, 317 or 617.
    if (identified && organisation && organisation->Kind() <= kBrigade) return base + organisation->Kind();
    return base + kGenericLeaderOffset;
  }
  const int base = (special ? SpecialSymbol(item) : PlainSymbol(item, identified, zoomType)) + FacingIndex(unit);
  return FormationSymbol(unit, base, forList, style, false);
}

bool CheckNationCellLimit() {
  // Holds the title last warned about. It starts empty, which differs from any index, so the first
  // title over the limit is logged; repeated calls for it stay silent but still return false.
  static std::optional<int> warnedTitle;
  if (NationCount() <= kNationCellLimit) return true;
  if (warnedTitle != InstalledTitleIndex()) {
    warnedTitle = InstalledTitleIndex();
    LOG_MESSAGE(LogDestination::EngineLog, false, LogKind::Warning, 0,
                "The title has %d nations: the counters of nations from %d on share their cells with other markers",
                NationCount(), kNationCellLimit + 1);
  }
  return false;
}
