/*
 * Holds the nations in one table that the whole program shares, built on first use. AddNation
 * fills the slots in order and a nation's index is its slot, so an index holds until ClearNations.
 * The accessors go through Find, which gives a null pointer for an index outside the filled slots;
 * getters then return their default and setters do nothing.
 */
#include "Base/Nations.h"

#include <algorithm>
#include <array>

namespace {

struct Nation {
  std::string name;
  int32_t side = 0;
  int red = 0;
  int green = 0;
  int blue = 0;
};

struct NationTable {
  std::array<Nation, kMaxNations> nations;
  int count = 0;
};

NationTable& Table() {
  static NationTable table;
  return table;
}

Nation* Find(int nation) {
  NationTable& table = Table();
  if (nation < 0 || nation >= table.count) return nullptr;
  return &table.nations[nation];
}

// Values beyond the range are cut: 300 is stored as 255 and -5 as 0.
int ClampColour(int value) { return std::clamp(value, 0, 255); }

}  // namespace

bool AddNation(int32_t side, const std::string& name) {
  NationTable& table = Table();
  if (table.count >= kMaxNations) return false;
  Nation& nation = table.nations[table.count++];
  nation = Nation{};
  nation.name = name.substr(0, kMaxNationNameLength);
  nation.side = side;
  return true;
}

void ClearNations() { Table() = NationTable{}; }

int NationCount() { return Table().count; }

const std::string& NationName(int nation) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string unknown = "Unknown";
  const Nation* found = Find(nation);
  return found ? found->name : unknown;
}

int32_t NationSide(int nation) {
  const Nation* found = Find(nation);
  return found ? found->side : -1;
}

void SetNationRed(int nation, int value) {
  if (Nation* found = Find(nation)) found->red = ClampColour(value);
}
void SetNationGreen(int nation, int value) {
  if (Nation* found = Find(nation)) found->green = ClampColour(value);
}
void SetNationBlue(int nation, int value) {
  if (Nation* found = Find(nation)) found->blue = ClampColour(value);
}
int NationRed(int nation) {
  const Nation* found = Find(nation);
  return found ? found->red : 0;
}
int NationGreen(int nation) {
  const Nation* found = Find(nation);
  return found ? found->green : 0;
}
int NationBlue(int nation) {
  const Nation* found = Find(nation);
  return found ? found->blue : 0;
}

std::string NationFileName(int nation) {
  std::string word = NationName(nation);
  std::replace(word.begin(), word.end(), ' ', '_');
  return word;
}

int NationIndex(const std::string& text) {
  std::string name = text;
  // A stored name that itself contains '_' can never match, as the text's underscores all become
  // blanks here. When two nations share a name, the lower index is found.
  std::replace(name.begin(), name.end(), '_', ' ');
  const NationTable& table = Table();
  for (int i = 0; i < table.count; ++i) {
    if (table.nations[i].name == name) return i;
  }
  return -1;
}
