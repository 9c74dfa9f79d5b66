// The order-of-battle text file: one line per item, organisations bracketed
// by "Begin" and "End", a nation mark in front of every top-level line and of
// every child of another nation than its organisation. Each item's reader
// and writer stand side by side, field for field.

#include <array>
#include <limits>
#include <sstream>
#include <string>

#include "Base/Nations.h"
#include "Base/Title.h"
#include "Units/OrderOfBattle/LeafItems.h"
#include "Units/OrderOfBattle/OrderOfBattle.h"
#include "addons/ReadErrorMark.h"
#include "addons/RegularFile.h"

bool MixedNationSides[2] = {false, false};

namespace {

// Weapons of files before version 3 are one character each.
constexpr int kFirstVersionWithWeaponIds = 3;
// From version 4 the file ends with the word "End" at the top level, so that a
// file cut short is told from a whole one. Older files end where they end.
constexpr int kFirstVersionWithEndMark = kOrderOfBattleVersion;
constexpr char kEndWord[] = "End";

// Reads a weapon by the version rule and finds its record (null when no
// record has the id).
bool ReadWeapon(std::istream& in, int version, const List<Weapon>& weapons, int32_t& weaponId,
                const Weapon*& weapon) {
  if (version < kFirstVersionWithWeaponIds) {
    char letter = ' ';
    if (!(in >> letter)) return false;
    weaponId = WeaponIdFromChar(letter);
  } else if (!(in >> weaponId)) {
    return false;
  }
  weapon = FindById(weapons, weaponId);
  return true;
}

void MarkPresent(PresentFlags& present, int32_t nation) {
  if (nation >= 0 && nation < kMaxNations) present[nation] = 1;
}

// Title types 2 and 3 store the opposite of an infantry unit's "may form
// block" bit, outside the special titles; reading and writing both flip it.
bool StoresInvertedBlockBit(const UnitItem& unit) {
  const int32_t type = TitleType();
  return !IsSpecialTitle() && (type == 2 || type == 3) && unit.unitClass == kInfantry;
}

// The special titles give some weapon letters rules of their own.
void ApplySpecialTitleTraits(UnitItem& unit) {
  if (!IsSpecialTitle() || !unit.weapon) return;
  const char letter = unit.weapon->typeLetter;
  if (unit.unitClass == kCavalry && letter == 'H') unit.traitWord |= 0x90;
  if (unit.unitClass != kArtillery) return;
  switch (letter) {
    case 'Q': unit.traitWord |= 0x20; break;
    case 'N': unit.traitWord |= 0x42; break;
    case 'P': unit.traitWord |= 0x2; break;
    case 'U': unit.traitWord |= 0x10; break;
    default: break;
  }
}

}  // namespace

bool CompoundItem::Read(std::istream& in, PresentFlags& present, const List<Weapon>& weapons,
                        int version) {
  if (!ReadName(in)) return false;
  CharString word;
  if (!word.ReadWord(in) || word != "Begin") return false;
  // A file that ends inside an organisation closes it there.
  while (word.ReadWord(in) && word != "End") {
    int32_t childNation = nation;
    const int markedNation = NationIndex(word.c_str());
    if (markedNation >= 0) {
      childNation = markedNation;
      const int32_t side = NationSide(markedNation);
      if (side == 0 || side == 1) MixedNationSides[side] = true;
      if (!word.ReadWord(in)) return false;
    }
    Item* child = CreateItemByLetter(childNation, word.c_str(), this);
    if (!child || child->Kind() <= level) {
      delete child;
      return false;
    }
    MarkPresent(present, childNation);
    if (!child->Read(in, present, weapons, version)) {
      delete child;
      return false;
    }
    children.Append(child);
  }
  return true;
}

void CompoundItem::Write(std::ostream& out, int depth) const {
  static const char kLetters[] = "AWCDB";
  WriteLineStart(out, depth);
  out << kLetters[level];
  WriteName(out);
  WriteIndent(out, depth + 1);
  out << "Begin\n";
  for (auto* node = children.first; node; node = node->next) node->value->Write(out, depth + 1);
  WriteIndent(out, depth + 1);
  out << "End\n";
}

bool Leader::Read(std::istream& in, PresentFlags&, const List<Weapon>&, int) {
  if (!(in >> strength >> leadership >> picture >> movementAllowance)) return false;
  return ReadName(in);
}

void Leader::Write(std::ostream& out, int depth) const {
  WriteLineStart(out, depth);
  out << "L " << strength << ' ' << leadership << ' ' << picture << ' ' << movementAllowance;
  WriteName(out);
}

bool SupplyType::Read(std::istream& in, PresentFlags&, const List<Weapon>&, int) {
  if (!(in >> strength >> picture >> movementAllowance >> victoryPoints)) return false;
  return ReadName(in);
}

void SupplyType::Write(std::ostream& out, int depth) const {
  WriteLineStart(out, depth);
  out << "S " << strength << ' ' << picture << ' ' << movementAllowance << ' ' << victoryPoints;
  WriteName(out);
}

// A bad ship line raises the read-error mark, so the frame can name the line.
bool ShipType::Read(std::istream& in, PresentFlags&, const List<Weapon>& weapons, int version) {
  if (!(in >> rate >> strength >> quality) || !ReadWeapon(in, version, weapons, weaponId, weapon) ||
      !(in >> movementAllowance >> victoryPoints >> picture >> icon)) {
    _read_error_mark = true;
    return false;
  }
  return ReadName(in);
}

void ShipType::Write(std::ostream& out, int depth) const {
  WriteLineStart(out, depth);
  out << (Kind() == kShallowShipKind ? "H" : "G") << ' ' << rate << ' ' << strength << ' '
      << quality << ' ' << weaponId << ' ' << movementAllowance << ' ' << victoryPoints << ' '
      << picture << ' ' << icon;
  if (out) WriteName(out);
}

bool UnitItem::Read(std::istream& in, PresentFlags&, const List<Weapon>& weapons, int version) {
  if (!(in >> strength >> quality)) return false;
  if (quality < 0) {
    // The most negative number has no positive counterpart.
    if (quality == std::numeric_limits<int32_t>::min()) return false;
    traitBytes |= kQualityBonus;
    quality = -quality;
  }
  CharString letter;
  if (!letter.ReadWord(in) || letter.Length() != 1 || !ApplyTypeLetter(letter.c_str()[0])) {
    return false;
  }
  if (!ReadWeapon(in, version, weapons, weaponId, weapon)) return false;
  if (!(in >> picture >> icon >> armour >> meleeValue >> movementAllowance >> victoryPoints >>
        traitWord)) {
    return false;
  }
  if (!ReadName(in)) return false;
  if (StoresInvertedBlockBit(*this)) traitWord ^= kCanBlock;
  ApplySpecialTitleTraits(*this);
  return true;
}

void UnitItem::Write(std::ostream& out, int depth) const {
  const uint32_t storedTraits = StoresInvertedBlockBit(*this) ? traitWord ^ kCanBlock : traitWord;
  WriteLineStart(out, depth);
  out << "U " << strength << ' ' << (HasQualityBonus() ? -quality : quality) << ' '
      << TypeLetter() << ' ' << weaponId << ' ' << picture << ' ' << icon << ' ' << armour << ' '
      << meleeValue << ' ' << movementAllowance << ' ' << victoryPoints << ' ' << storedTraits;
  WriteName(out);
}

bool OrderOfBattle::Read(std::istream& source) {
  // One kind of line end: a file whose lines end in a carriage return alone
  // would otherwise be one line, the version's.
  std::istringstream in = UnifiedStream(source);
  int newVersion = 0;
  if (!(in >> newVersion) || newVersion < 1) return false;
  in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  const bool endMarked = newVersion >= kFirstVersionWithEndMark;

  const bool oldMixed[2] = {MixedNationSides[0], MixedNationSides[1]};
  MixedNationSides[0] = MixedNationSides[1] = false;
  List<Item*> newItems;
  std::array<Item*, kMaxNations> newSupply{};
  PresentFlags newPresent{};
  auto fail = [&]() {
    for (auto* node = newItems.first; node; node = node->next) delete node->value;
    MixedNationSides[0] = oldMixed[0];
    MixedNationSides[1] = oldMixed[1];
    return false;
  };

  CharString word;
  bool endSeen = false;
  while (word.ReadWord(in)) {
    if (endMarked && word == kEndWord) {
      endSeen = true;
      break;
    }
    const int nation = NationIndex(word.c_str());
    if (nation < 0) return fail();
    newPresent[nation] = 1;
    if (!word.ReadWord(in)) return fail();
    Item* item = CreateItemByLetter(nation, word.c_str(), nullptr);
    if (!item) return fail();
    if (!item->Read(in, newPresent, weapons, newVersion)) {
      delete item;
      return fail();
    }
    if (item->Kind() == kSupplyKind) newSupply[nation] = item;
    newItems.Append(item);
  }
  // A file that carries the end mark is whole only with it, and nothing after it.
  if (endMarked && (!endSeen || word.ReadWord(in))) return fail();

  Clear();
  version = newVersion;
  items = std::move(newItems);
  supplyItems = newSupply;
  present = newPresent;
  return true;
}

bool OrderOfBattle::Write(std::ostream& out) const { return WriteItems(out, true); }

void OrderOfBattle::WriteTree(std::ostream& out) const { WriteItems(out, false); }

bool OrderOfBattle::WriteItems(std::ostream& out, bool defaultSupply) const {
  const int written = version < kFirstVersionWithWeaponIds ? kFirstVersionWithWeaponIds : version;
  out << written << '\n';
  std::array<bool, kMaxNations> hasSupply{};
  for (auto* node = items.first; node; node = node->next) {
    const Item& item = *node->value;
    out << NationFileName(item.nation) << ' ';
    item.Write(out, 0);
    if (item.Kind() == kSupplyKind && item.nation >= 0 && item.nation < kMaxNations) {
      hasSupply[static_cast<std::size_t>(item.nation)] = true;
    }
  }
  // The game gives every nation a supply source; a nation the file leaves
  // without one gets the standard wagon, written but never added to the tree.
  for (int nation = 0; defaultSupply && nation < NationCount() && nation < kMaxNations; ++nation) {
    if (hasSupply[static_cast<std::size_t>(nation)]) continue;
    SupplyType wagon(nation, nullptr);
    wagon.strength = kDefaultSupplyStrength;
    wagon.name = kDefaultSupplyName;
    out << NationFileName(nation) << ' ';
    wagon.Write(out, 0);
  }
  if (written >= kFirstVersionWithEndMark) out << kEndWord << '\n';
  return static_cast<bool>(out);
}

bool OrderOfBattle::HasNation(int nation) const {
  return nation >= 0 && nation < kMaxNations && present[static_cast<std::size_t>(nation)] != 0;
}

int OrderOfBattle::CountNations() const {
  int count = 0;
  for (int nation = 0; nation < NationCount() && nation < kMaxNations; ++nation) {
    if (HasNation(nation)) ++count;
  }
  return count;
}
