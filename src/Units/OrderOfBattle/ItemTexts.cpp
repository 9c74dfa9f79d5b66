/*
 * Turns an item's kind, class and traits into display words, and a ship rate into a factor. The
 * text functions return string literals, so nobody frees them. Their tests run in order and the
 * first match wins; some words also depend on the title.
 */
#include "Units/OrderOfBattle/ItemTexts.h"

#include "Base/Title.h"

namespace {

// Title types 2 to 4 call light artillery "Light" and horse artillery "Horse".
bool NamesHorseArtillery() {
  const int32_t type = TitleType();
  return type >= 2 && type <= 4;
}

// Civilians come first because type letter W also sets the irregular trait and would read
// "Restricted".
const char* TroopQualityText(const Item& item) {
  if (item.IsCivilians()) return "Civilians";
  if (item.IsIrregular()) return "Restricted";
  if (item.IsGuard()) return "Guard";
  return "";
}

}  // namespace

const char* UnitClassText(const Item& item) {
  switch (item.Kind()) {
    case kSupplyKind: return "Wagons";
    case kShipKind: return "Ship";
    case kShallowShipKind: return "Shallow";
    default: break;
  }
  switch (item.UnitClass()) {
    case kInfantry: return "Infantry";
    case kArtillery:
    case kHorseArtillery: return "Artillery";
    case kCavalry: return "Cavalry";
    default: return "Unknown";
  }
}

const char* UnitCountNoun(const Item& item, int n) {
  const bool one = n == 1;
  if (item.Kind() == kSupplyKind) return one ? "Supply" : "Supplies";
  if (!item.IsArtillery()) return one ? "Man" : "Men";
  // Ships answer true to IsArtillery, so outside title type 1 they are counted as guns or siege
  // engines.
  if (TitleType() == 1 && item.IsShip()) return one ? "Ship" : "Ships";
  // A siege engine takes the plural only above one.
  if (IsSpecialTitle()) return n > 1 ? "Siege Engines" : "Siege Engine";
  return one ? "Gun" : "Guns";
}

const char* UnitSubTypeText(const Item& item) {
  if (!item.GetWeapon()) return "";
  if (item.UnitClass() == kCavalry) {
    // Letter D sets no light trait, so a later test would call dragoons "Heavy".
    if (item.IsDragoon()) return "Dragoon";
    if (!item.IsLight()) return "Heavy";
    if (item.IsIrregular()) return "Irregular";
    if (item.GetWeapon()->typeLetter == 'L') return "Lancer";
    return TroopQualityText(item);
  }
  if (item.IsArtillery()) {
    if (item.UnitClass() == kHorseArtillery) return NamesHorseArtillery() ? "Horse" : "Light";
    if (!item.IsLight()) return "Heavy";
    return NamesHorseArtillery() ? "Light" : "Field";
  }
  if (item.IsSapper()) return TitleType() == 1 ? "Sapper" : "Pioneer";
  if (item.IsLight()) return "Light";
  return TroopQualityText(item);
}

double ShipRateFactor(const Item& item, int rate) {
  // The rate is the caller's argument, not the item's own; rate 5 gives 0.4 + 0.25 = 0.65.
  if (!item.IsShip() || rate < 1 || rate > 9) return 0;
  return 0.4 + 0.0625 * (rate - 1);
}
