// The editor's leader checks: every organisation should have one commander
// on the map or on its way, and every second-in-command should find the
// commander of its organisation. The checks read the scenario and report in
// plain text, one line per finding.

#include <string>
#include <vector>

#include "Units/Command/Command.h"

namespace {

// A leader found by the checks and where it stands (its arrival hex for a
// scheduled one).
struct FoundLeader {
  const MapUnit* unit;
  int column;
  int row;
};

bool IsLeader(const MapUnit& unit) { return unit.item && unit.item->Kind() == kLeaderKind; }

bool IsCommanderLeader(const MapUnit& unit) {
  return unit.item->IsCommander() ||
         unit.Has(UnitFlags::PlaceholderLeader | UnitFlags::CommandsOrganisationAbove);
}

bool IsSubordinateLeader(const MapUnit& unit) {
  return unit.item->IsSecondChild() && !unit.Has(UnitFlags::CommandsOrganisationAbove);
}

// Map leaders first (columns, rows, stack order), then the scheduled ones.
template <class Take>
std::vector<FoundLeader> CollectCheckedLeaders(const Command& game, Take take) {
  std::vector<FoundLeader> found;
  for (int column = 0; column < game.columns; ++column) {
    for (int row = 0; row < game.rows; ++row) {
      for (auto* node = game.UnitsAt(column, row).first; node; node = node->next) {
        if (IsLeader(node->value) && take(node->value)) found.push_back({&node->value, column, row});
      }
    }
  }
  for (auto* entry = game.reinforcements.first; entry; entry = entry->next) {
    const HexCoor& hex = entry->value.group.hex;
    for (auto* node = entry->value.group.units.first; node; node = node->next) {
      if (IsLeader(node->value) && take(node->value)) found.push_back({&node->value, hex.column, hex.row});
    }
  }
  return found;
}

std::string NameOf(const Item* item) { return item ? item->name.c_str() : "None"; }

// "column row" as the hex's text form writes it.
std::string HexText(const FoundLeader& leader) {
  return std::to_string(leader.column) + " " + std::to_string(leader.row);
}

}  // namespace

CharString Command::CheckDuplicateLeaders() const {
  const std::vector<FoundLeader> commanders = CollectCheckedLeaders(*this, IsCommanderLeader);
  std::string lines;
  for (std::size_t a = 0; a < commanders.size(); ++a) {
    const Item* organisation = commanders[a].unit->Organisation();
    for (std::size_t b = a + 1; b < commanders.size(); ++b) {
      if (commanders[b].unit->Organisation() != organisation) continue;
      lines += "   " + std::string(commanders[a].unit->Name().c_str()) + " (" + HexText(commanders[a]) +
               ") and " + commanders[b].unit->Name().c_str() + " (" + HexText(commanders[b]) + ") in " +
               NameOf(organisation) + "\n";
    }
  }
  if (lines.empty()) return CharString();
  return std::string("The following leaders are duplicate:\n") + lines;
}

CharString Command::CheckDanglingLeaders() const {
  const std::vector<FoundLeader> commanders = CollectCheckedLeaders(*this, IsCommanderLeader);
  std::string report;
  for (const FoundLeader& subordinate : CollectCheckedLeaders(*this, IsSubordinateLeader)) {
    const Item* organisation = subordinate.unit->Organisation();
    bool commanded = false;
    for (const FoundLeader& commander : commanders) {
      if (commander.unit->Organisation() == organisation && commander.unit->item->IsCommander()) {
        commanded = true;
        break;
      }
    }
    if (commanded) continue;
    report += "   " + NameOf(subordinate.unit->item) + " at (" + HexText(subordinate) + ")\n";
  }
  return report;
}
