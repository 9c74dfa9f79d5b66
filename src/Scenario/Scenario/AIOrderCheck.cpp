// The editor's check of the computer opponent's first script: every combat
// unit of a nation without a standing posture needs an order that covers it.

#include <string>

#include "Scenario/Scenario/Scenario.h"

namespace {

// Items of leader or supply kind and ships are exempt from the check. A unit without an item is
// exempt too, and since CheckAIOrders asks this first, the code after it can use unit.item freely.
bool NeedsNoOrder(const MapUnit& unit) {
  if (!unit.item) return true;
  const int kind = unit.item->Kind();
  return kind == kLeaderKind || kind == kSupplyKind || unit.IsShip() || unit.item->IsShip();
}

// Builds one report line: unit, organisation, the organisation's parent if it has one, then the
// hex. Higher levels are not named. An asterisk before the line break marks a unit still waiting
// among the reinforcements.
std::string UncoveredLine(const MapUnit& unit, int column, int row, bool scheduled) {
  const Item* organisation = unit.Organisation();
  std::string line = std::string(unit.item->name.c_str()) + " / " + organisation->name.c_str();
  if (organisation->parent) line += std::string(" / ") + organisation->parent->name.c_str();
  line += HexAtText(column, row);
  line += scheduled ? "*\n" : "\n";
  return line;
}

}  // namespace

// Only the first script counts. With no scripts at all every unit passes, but a first script
// without orders covers nobody.
bool Scenario::IsCoveredByScript(const MapUnit& unit) const {
  if (aiScripts.empty()) return true;
  const Item* organisation = unit.Organisation();
  for (auto* node = aiScripts.front().orders.first; node; node = node->next) {
    const Item* named = node->value.organisation;
    if (!named) continue;
    // An order naming an item of leader kind or above covers just that item; one naming a lower
    // kind covers every unit whose organisation it contains.
    if (named->Kind() >= kLeaderKind) {
      if (named == unit.item) return true;
    } else if (named->Contains(organisation)) {
      return true;
    }
  }
  return false;
}

CharString Scenario::CheckAIOrders() const {
  std::string report;
  auto check = [&](const MapUnit& unit, int column, int row, bool scheduled) {
    if (NeedsNoOrder(unit)) return;
    const Item* organisation = unit.Organisation();
    const int nation = organisation->nation;
    // The range test must come before the posture lookup, which uses the nation as an index.
    if (nation < 0 || nation >= kMaxNations || aiPosture[static_cast<std::size_t>(nation)] != kNormalPosture) return;
    if (!IsCoveredByScript(unit)) report += UncoveredLine(unit, column, row, scheduled);
  };
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) check(node->value, column, row, false);
    }
  }
  for (auto* entry = reinforcements.first; entry; entry = entry->next) {
    const HexCoor& hex = entry->value.group.hex;
    for (auto* node = entry->value.group.units.first; node; node = node->next) {
      check(node->value, hex.column, hex.row, true);
    }
  }
  return report;
}
