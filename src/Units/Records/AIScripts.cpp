/*
 * Turns script text into scripts of timed orders and back, keeps each order list sorted and
 * numbered for editing, and draws the script that a new game plays. Reading runs from the trailer
 * to a script to an order, and a finishing step then repairs hexes, names and weights. One
 * comparison, IsBefore, decides both where an order is inserted and how a list is sorted. It looks
 * at an order's number right after its date, so renumbering can change the sorted order.
 */
#include "Units/Records/AIScripts.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>

#include "Base/ItemKind.h"
#include "Base/Nations.h"
#include "Units/Records/RecordItems.h"

namespace {

int32_t ClampToRange(int32_t value, int32_t count) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  // With a count of 30 the value 35 becomes 29; with a count of 0 every value becomes 0.
  return std::clamp(value, 0, std::max(count - 1, 0));
}

// Finishes a script read from the trailer.
void FinishReadScript(AIScript& script, int number, int count, int version, const RecordBounds& bounds) {
  for (auto* node = script.orders.first; node; node = node->next) node->value.ClampToMap(bounds);
  if (script.name.Length() == 0) script.name = DefaultScriptName(number);
  // Integer division: three scripts get 33 each, 99 in all, so a draw of 100 reaches none of them
  // and leaves the selection as it was. The caller has already refused a count below 1, so this
  // cannot divide by zero.
  if (version < kScriptWeightVersion) script.weight = static_cast<uint32_t>(100 / count);
}

}  // namespace

bool ScriptOrder::Read(std::istream& in, const OrderOfBattle& orderOfBattle) {
  if (!ReadItemByPath(in, orderOfBattle, organisation)) return false;
  date.Read(in);
  hex.Read(in);
  in >> orderType;
  return static_cast<bool>(in);
}

void ScriptOrder::Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const {
  WriteItemPath(out, orderOfBattle, organisation);
  out << ' ';
  date.Write(out) << ' ';
  hex.Write(out) << ' ' << orderType;
}

void ScriptOrder::ClampToMap(const RecordBounds& bounds) {
  // Without this test the clamp would turn (-1, -1) into (0, 0), a real corner of the map.
  if (!hex.IsValid()) return;
  hex.column = ClampToRange(hex.column, bounds.columns);
  hex.row = ClampToRange(hex.row, bounds.rows);
}

bool AIScript::Read(std::istream& in, const OrderOfBattle& orderOfBattle, int version) {
  orders.Clear();
  int32_t count = 0;
  in >> count;
  if (version >= kScriptWeightVersion) in >> weight;
  // Takes only the one blank that separates the name, so further leading blanks stay part of it.
  // With an empty name the line end is left for ReadLine.
  if (in.peek() == ' ') in.get();
  name.ReadLine(in, '\n');
  // A name never ends in a carriage return; left on, each save would lose
  // one of them and the name would change from load to load.
  while (name.Length() > 0 && name.c_str()[name.Length() - 1] == '\r') name.TrimLastChar('\r');
  int32_t number = 0;
  for (int32_t i = 0; i < count && in; ++i) {
    ScriptOrder order;
    if (!order.Read(in, orderOfBattle)) break;
    // Only kept orders use up a number: if the second of three lines names nothing, the other two
    // become 1 and 2. The dropped line must still be skipped to its end, or the next order would
    // start in the middle of it.
    if (order.organisation) {
      order.number = ++number;
      orders.Append(order);
    }
    SkipRestOfLine(in);
  }
  return static_cast<bool>(in);
}

void AIScript::Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const {
  out << orders.Count() << ' ' << weight << ' ' << name << '\n';
  for (auto* node = orders.first; node; node = node->next) {
    node->value.Write(out, orderOfBattle);
    out << '\n';
  }
}

bool AIScript::RemoveOrder(int position) {
  if (position < 1) return false;
  auto* node = orders.Get(position);
  if (!node) return false;
  orders.Remove(node);
  return true;
}

// A new order that ties with existing ones lands after them. When the loop runs out, position is
// already one past the old count, which is where Append puts the order.
int AIScript::InsertOrder(const ScriptOrder& order) {
  int position = 1;
  for (auto* node = orders.first; node; node = node->next, ++position) {
    if (order.IsBefore(node->value)) {
      orders.InsertBefore(order, node);
      return position;
    }
  }
  orders.Append(order);
  return position;
}

bool AIScript::SortOrders() {
  bool sorted = true;
  for (auto* node = orders.first; node && node->next; node = node->next) {
    if (node->next->value.IsBefore(node->value)) sorted = false;
  }
  // Lists of no or one order also leave here, so pending.first below is never null.
  if (sorted) return false;
  // Each order, from the last to the first, goes into the orders placed so
  // far before the first one it does not follow.
  List<ScriptOrder> pending = std::move(orders);
  // The first node's prev is the last node, so the backward walk has to stop at pending.first and
  // not at a null.
  auto* node = pending.first->prev;
  while (true) {
    auto* before = orders.first;
    // Before equal orders too, so that orders that tie keep their order.
    while (before && before->value.IsBefore(node->value)) before = before->next;
    orders.InsertBefore(node->value, before);
    if (node == pending.first) break;
    node = node->prev;
  }
  return true;
}

void AIScript::NumberOrders() {
  int32_t number = 0;
  for (auto* node = orders.first; node; node = node->next) node->value.number = ++number;
}

int32_t AIScript::NextOrderNumber() const {
  int32_t largest = 0;
  for (auto* node = orders.first; node; node = node->next) largest = std::max(largest, node->value.number);
  return largest + 1;
}

CharString DefaultScriptName(int number) {
  return CharString("AI Script #" + std::to_string(number));
}

bool ReadAIScripts(std::istream& in, const OrderOfBattle& orderOfBattle, int version,
                   const RecordBounds& bounds, std::vector<AIScript>& scripts, int32_t& selected) {
  int32_t count = 0;
  int32_t selection = 0;
  in >> count >> selection;
  if (!in || count < 1 || count > kMaxAIScripts) return false;
  // Filled apart from the caller's vector, so a failure in a later script leaves the caller's
  // scripts untouched.
  std::vector<AIScript> read(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    AIScript& script = read[static_cast<std::size_t>(i)];
    if (!script.Read(in, orderOfBattle, version)) return false;
    FinishReadScript(script, i + 1, count, version, bounds);
  }
  scripts = std::move(read);
  selected = selection < 0 || selection >= count ? 0 : selection;
  return true;
}

void WriteAIScripts(std::ostream& out, const OrderOfBattle& orderOfBattle,
                    const std::vector<AIScript>& scripts, int32_t selected) {
  out << scripts.size() << ' ' << selected << '\n';
  for (const AIScript& script : scripts) script.Write(out, orderOfBattle);
}

void SelectAIScript(std::vector<AIScript>& scripts, int32_t& selected, int32_t draw) {
  // 64 bits wide so that large 32-bit weights from a file cannot wrap the sum. With weights 50, 30
  // and 20, a draw of 60 passes 50 and stops at 80, the second script.
  uint64_t sum = 0;
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    sum += scripts[i].weight;
    if (sum >= static_cast<uint64_t>(std::max(draw, 0))) {
      selected = static_cast<int32_t>(i);
      break;
    }
  }
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    if (static_cast<int32_t>(i) != selected) scripts[i].orders.Clear();
  }
}

void SelectAIScript(std::vector<AIScript>& scripts, int32_t& selected, RandomSC& generator) {
  // The cast drops the fraction, so a generator value of 0.375 gives 38.5 and then a draw of 38.
  const auto draw = static_cast<int32_t>(100 * generator.Draw() + 1);
  SelectAIScript(scripts, selected, draw);
}

namespace {

// -1, 0 or 1 as a comes before, with or after b on the calendar.
int CompareDates(const Date& a, const Date& b) {
  const std::tuple ta{a.year, a.month, a.day, a.hour, a.minute};
  const std::tuple tb{b.year, b.month, b.day, b.hour, b.minute};
  return ta < tb ? -1 : (tb < ta ? 1 : 0);
}

// An order without organisation sorts after every side's orders.
int32_t SideOf(const Item* item) { return item ? NationSide(item->nation) : 2; }

bool IsLeafItem(const Item* item) { return item && item->Kind() >= kLeaderKind; }

}  // namespace

bool ScriptOrder::IsBefore(const ScriptOrder& other) const {
  if (const int dates = CompareDates(date, other.date); dates != 0) return dates < 0;
  // Compared as unsigned, so a negative number sorts after all others.
  if (number != other.number) return static_cast<uint32_t>(number) < static_cast<uint32_t>(other.number);
  const int32_t side = SideOf(organisation), otherSide = SideOf(other.organisation);
  if (side != otherSide) return side < otherSide;
  if (!organisation || !other.organisation) return false;
  const bool leaf = IsLeafItem(organisation), otherLeaf = IsLeafItem(other.organisation);
  // Two leaders or units on the same side tie here whatever their names, so sorting leaves them in
  // their present order.
  if (leaf || otherLeaf) return leaf && !otherLeaf;
  if (organisation != other.organisation) {
    if (organisation->Contains(other.organisation)) return true;
    if (other.organisation->Contains(organisation)) return false;
  }
  const std::string_view name(organisation->name.c_str()), otherName(other.organisation->name.c_str());
  // string_view compares as char_traits<char>, which compares unsigned bytes.
  return name.compare(otherName) < 0;
}

const char* ScriptOrderTypeCode(int32_t type) {
  switch (type) {
    case 0: return "DX";
    case 1: return "D";
    case 3: return "A";
    case 4: return "AX";
    default: return "N";
  }
}
