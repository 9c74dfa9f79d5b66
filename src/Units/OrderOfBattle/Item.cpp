/*
 * Walks and names the tree of items: questions go down through the virtual calls, each
 * organisation passing them on to its children, while containment and command are answered upwards
 * through the parent pointers. Dotted index paths are read by ReadItemPath and ResolvePath, which
 * call each other level by level, and are built by PathOfItem from BuildPathTo. The parent pointer
 * and the parent's children list must therefore agree, and CreateItemByLetter sets only the
 * pointer.
 */
#include "Units/OrderOfBattle/Item.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>
#include <string>

#include "Units/OrderOfBattle/LeafItems.h"

namespace {

// Null counts as empty text. The cast to unsigned char matters because std::tolower is undefined
// for negative values other than EOF.
std::string LowerCase(const char* text) {
  std::string lower(text ? text : "");
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

void Item::CollectByName(const char* text, List<Item*>& list) {
  // An empty search text is found in every name, so it collects the item.
  if (LowerCase(name.c_str()).find(LowerCase(text)) != std::string::npos) list.Append(this);
}

bool Item::IsCommander() const { return parent && parent->CommandingLeader() == this; }

bool Item::IsSecondChild() const {
  if (!parent || !parent->children.first) return false;
  const auto* second = parent->children.first->next;
  return second && second->value == this;
}

bool Item::Contains(const Item* other) const {
  // Climbs from the other item to the top, so the cost is its depth, not the size of this branch;
  // null gives false.
  for (const Item* item = other; item; item = item->parent) {
    if (item == this) return true;
  }
  return false;
}

bool Item::ReadName(std::istream& in) {
  // The blank after the last number; a line that ends right there has an
  // empty name and must not swallow the next line.
  const int separator = in.get();
  if (separator == '\n') {
    name = "";
    return true;
  }
  name.ReadLine(in, '\n');
  // Files edited elsewhere may end their lines in any number of carriage
  // returns; none of them belongs to the name, or it would not read back.
  while (name.Length() > 0 && name.c_str()[name.Length() - 1] == '\r') name.TrimLastChar('\r');
  // A line too long to hold fails the stream without reaching its end; that
  // must not pass for the end of the file.
  return !(in.fail() && !in.eof());
}

void Item::WriteName(std::ostream& out) const { out << ' ' << name << '\n'; }

void Item::WriteLineStart(std::ostream& out, int depth) const {
  WriteIndent(out, depth);
  if (parent && parent->nation != nation) out << NationFileName(nation) << ' ';
}

CompoundItem::~CompoundItem() {
  // Deleting a child organisation deletes its own children in turn, so an item may stand in only
  // one children list.
  for (auto* node = children.first; node; node = node->next) delete node->value;
}

Item* CompoundItem::ResolvePath(std::istream& in) { return ReadItemPath(children, in); }

bool CompoundItem::BuildPathTo(const Item* target, std::vector<int>& path) const {
  if (target == this) return true;
  int index = 1;
  for (auto* node = children.first; node; node = node->next, ++index) {
    if (node->value->BuildPathTo(target, path)) {
      // Indices go in front because the deepest call returns first: for the third child of the
      // first child, 3 is inserted, then 1, giving 1, 3.
      path.insert(path.begin(), index);
      return true;
    }
  }
  return false;
}

void CompoundItem::CollectLeaves(List<Item*>& list) { CollectLeafItems(children, list); }

void CompoundItem::CollectOrganisations(List<Item*>& list) {
  list.Append(this);
  for (auto* node = children.first; node; node = node->next) node->value->CollectOrganisations(list);
}

void CompoundItem::CollectByName(const char* text, List<Item*>& list) {
  Item::CollectByName(text, list);
  for (auto* node = children.first; node; node = node->next) node->value->CollectByName(text, list);
}

void CompoundItem::CollectLeaders(int side, List<Item*>& list) {
  // A mismatch cuts off the whole branch, whatever the nations of the children below.
  if (NationSide(nation) != side) return;
  for (auto* node = children.first; node; node = node->next) node->value->CollectLeaders(side, list);
}

bool CompoundItem::HasLeader() const {
  // Looks at direct children only; a leader inside a sub-organisation does not count.
  for (auto* node = children.first; node; node = node->next) {
    if (node->value->Kind() == kLeaderKind) return true;
  }
  return false;
}

Item* CreateItemByLetter(int32_t nation, const char* letter, CompoundItem* parent) {
  // Indexed by level, so the order must match the level values: "C" is level 2.
  static const char* const kOrganisationLetters[] = {"A", "W", "C", "D", "B"};
  for (int level = kArmy; level <= kBrigade; ++level) {
    if (std::strcmp(letter, kOrganisationLetters[level]) == 0) {
      return new CompoundItem(nation, parent, level);
    }
  }
  if (std::strcmp(letter, "L") == 0) return new Leader(nation, parent);
  if (std::strcmp(letter, "U") == 0) return new UnitItem(nation, parent);
  if (std::strcmp(letter, "S") == 0) return new SupplyType(nation, parent);
  if (std::strcmp(letter, "G") == 0) return new ShipType(nation, parent);
  if (std::strcmp(letter, "H") == 0) return new ShallowShipType(nation, parent);
  return nullptr;
}

void CollectLeafItems(const List<Item*>& items, List<Item*>& out) {
  for (auto* node = items.first; node; node = node->next) node->value->CollectLeaves(out);
}

Item* ReadItemPath(const List<Item*>& items, std::istream& in) {
  int index = 0;
  if (!(in >> index) || index <= 0) return nullptr;
  const auto* node = items.Get(index);
  // Taken before the null check, so the character after the number is consumed even when the index
  // is past the end.
  const int next = in.get();
  if (!node) return nullptr;
  return next == '.' ? node->value->ResolvePath(in) : node->value;
}

CharString PathOfItem(const List<Item*>& items, const Item* target) {
  if (!target) return "0";
  int index = 1;
  for (auto* node = items.first; node; node = node->next, ++index) {
    // Starts empty for each top-level element, whose own index is written first: index 2 with path
    // 1, 3 gives "2.1.3".
    std::vector<int> path;
    if (!node->value->BuildPathTo(target, path)) continue;
    std::ostringstream text;
    text << index;
    for (int step : path) text << '.' << step;
    return CharString(text.str());
  }
  return "0";
}

void WriteIndent(std::ostream& out, int n) {
  for (int i = 0; i < n; ++i) out << '\t';
}
