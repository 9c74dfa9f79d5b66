#include "Units/OrderOfBattle/OrderOfBattle.h"

#include <sstream>
#include <stdexcept>

#include "addons/RegularFile.h"

namespace {

// Reads a table file of the data folder whole; false with "Could not open
// file: " and the path when it cannot be read, with the reason when it is no
// regular file or too large.
bool OpenTable(const std::string& folder, const char* fileName, std::istringstream& in,
               CharString& error) {
  const std::string path = GameFile(folder, fileName);
  std::string contents;
  const FileReadResult result = ReadRegularFile(LocateGameFile(path).value_or(path), contents, kMaxWeaponTableBytes);
  if (result == FileReadResult::Read) {
    in.str(std::move(contents));
    return true;
  }
  error = CharString("Could not open file: ") + path.c_str();
  if (result == FileReadResult::NotRegular || result == FileReadResult::TooLarge) {
    error += " (";
    error += FileReadFailureText(result);
    error += ")";
  }
  return false;
}

}  // namespace

OrderOfBattle::OrderOfBattle(std::string_view dataFolder) : dataFolder(dataFolder) {
  CharString error;
  if (!LoadWeaponTables(error)) throw std::runtime_error(error.c_str());
}

OrderOfBattle::~OrderOfBattle() { Clear(); }

bool OrderOfBattle::ReadLoads(CharString& error) {
  loads.Clear();
  std::istringstream in;
  return OpenTable(dataFolder, "Loads.dat", in, error) && ReadLoadTable(in, loads, error);
}

bool OrderOfBattle::LoadWeaponTables(CharString& error) {
  // The weapons point into the loads: let go of them before the loads go.
  weapons.Clear();
  if (!ReadLoads(error)) return false;
  std::istringstream in;
  return OpenTable(dataFolder, "Weapons.dat", in, error) &&
         ReadWeaponTable(in, loads, weapons, error);
}

void OrderOfBattle::Clear() {
  for (auto* node = items.first; node; node = node->next) delete node->value;
  items.Clear();
  supplyItems.fill(nullptr);
  present.fill(0);
}

CharString OrderOfBattle::PathOf(const Item* item) const { return PathOfItem(items, item); }

Item* OrderOfBattle::FindByPath(const char* path) const {
  std::istringstream in(path ? path : "");
  return ReadItemPath(items, in);
}

void OrderOfBattle::FindItemsByName(const char* text, List<Item*>& out) const {
  out.Clear();
  for (auto* node = items.first; node; node = node->next) node->value->CollectByName(text, out);
}

void OrderOfBattle::CollectUnits(List<Item*>& out) const {
  out.Clear();
  CollectLeafItems(items, out);
}

void OrderOfBattle::CollectOrganisations(List<Item*>& out) const {
  out.Clear();
  for (auto* node = items.first; node; node = node->next) node->value->CollectOrganisations(out);
}
