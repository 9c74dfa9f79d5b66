// Where organisations stand: the centre of an organisation's units for the
// window, and for the overlay of a computer-opponent script the area and
// leader of every organisation the script names and the place and time an
// order takes over from.

#include <cstdint>
#include <vector>

#include "Scenario/Scenario/Scenario.h"

namespace {

bool IsValidHex(const HexCoor& hex) { return hex.column >= 0 && hex.row >= 0; }

// Playback of a script's orders never goes past this date.
const Date kEndOfPlayback(1850, 1, 1, 12, 0);

}  // namespace

bool Scenario::HexHasOrgUnit(int column, int row, const Item* organisation) const {
  if (!organisation) return true;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (unit.item == organisation || organisation->Contains(unit.Organisation())) return true;
  }
  return false;
}

HexCoor Scenario::OrgCentreHex(const Item* organisation) const {
  int64_t columnSum = 0, rowSum = 0, count = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (UnitsAt(column, row).IsEmpty() || !HexHasOrgUnit(column, row, organisation)) continue;
      columnSum += column;
      rowSum += row;
      ++count;
    }
  }
  if (count == 0) return organisation ? HexCoor{-1, -1} : HexCoor{0, 0};
  const HexCoor centre(static_cast<int32_t>(columnSum / count),
                       static_cast<int32_t>(rowSum / count));
  if (organisation || UnitsAt(centre.column, centre.row).IsEmpty()) return centre;
  // The centre of everything: a free hex beside a crowded centre.
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor next;
    if (Neighbour(d, centre.column, centre.row, next) && UnitsAt(next.column, next.row).IsEmpty()) {
      return next;
    }
  }
  return centre;
}

void Scenario::CollectScriptOrgs(int script, List<OrgExtent>& list) const {
  if (script < 0 || script >= AIScriptCount()) return;
  for (auto* node = aiScripts[static_cast<std::size_t>(script)].orders.first; node;
       node = node->next) {
    AddScriptOrg(node->value.organisation, list);
  }
}

void Scenario::AddScriptOrg(const Item* organisation, List<OrgExtent>& list) const {
  if (!organisation) return;
  for (auto* node = list.first; node; node = node->next) {
    if (node->value.organisation == organisation) return;
  }
  list.Append(OrgExtent(organisation));
}

// Units still to arrive count at their group's entry hex.
void Scenario::ResolveScriptOrgs(List<OrgExtent>& list) const {
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        WidenScriptOrgs(node->value, HexCoor{column, row}, list);
      }
    }
  }
  for (auto* scheduled = reinforcements.first; scheduled; scheduled = scheduled->next) {
    const ArrivedGroup& group = scheduled->value.group;
    for (auto* node = group.units.first; node; node = node->next) {
      WidenScriptOrgs(node->value, group.hex, list);
    }
  }
}

// Every entry whose organisation holds the unit takes in its hex; the
// organisation's own commander marks where the entry is led from.
void Scenario::WidenScriptOrgs(const MapUnit& unit, HexCoor hex, List<OrgExtent>& list) const {
  if (!unit.item || !IsValidHex(hex)) return;
  for (auto* node = list.first; node; node = node->next) {
    OrgExtent& entry = node->value;
    if (!entry.organisation || !entry.organisation->Contains(unit.item)) continue;
    if (unit.IsCommandLeader() && unit.IsCommanderOfOrganisation(entry.organisation)) {
      entry.AddLeaderHex(hex);
    } else {
      entry.box.Include(hex.column, hex.row);
    }
  }
}

HexCoor Scenario::FindScriptOrgHex(const Item* organisation, const List<OrgExtent>& list) const {
  for (auto* node = list.first; node; node = node->next) {
    const OrgExtent& entry = node->value;
    if (entry.organisation != organisation) continue;
    if (IsValidHex(entry.leaderHex)) return entry.leaderHex;
    return HexCoor{(entry.box.minColumn + entry.box.maxColumn) / 2,
                   (entry.box.minRow + entry.box.maxRow) / 2};
  }
  return HexCoor{-1, -1};
}

// The destination of the last order in list order, of the order's
// organisation or one above it, dated before it and no earlier than the
// orders found before it.
HexCoor Scenario::ScriptEntryHex(int script, const ScriptOrder& order) const {
  HexCoor found{-1, -1};
  Date latest;
  for (const ScriptOrder* earlier : OrdersOver(script, order)) {
    if (!DateBefore(earlier->date, order.date) || !DateNotAfter(latest, earlier->date)) continue;
    if (!IsValidHex(earlier->hex)) continue;
    latest = earlier->date;
    found = earlier->hex;
  }
  return found;
}

// When the order's marker stops showing during playback: the next order
// for its organisation or one above it, else the end of all playback.
Date Scenario::ScriptEntryDate(int script, const ScriptOrder& order) const {
  Date earliest = kEndOfPlayback;
  for (const ScriptOrder* later : OrdersOver(script, order)) {
    if (DateBefore(order.date, later->date) && DateNotAfter(later->date, earliest)) {
      earliest = later->date;
    }
  }
  return earliest;
}

// The script's orders, in list order, for the order's organisation or an
// organisation above it.
std::vector<const ScriptOrder*> Scenario::OrdersOver(int script, const ScriptOrder& order) const {
  std::vector<const ScriptOrder*> orders;
  if (script < 0 || script >= AIScriptCount()) return orders;
  for (auto* node = aiScripts[static_cast<std::size_t>(script)].orders.first; node;
       node = node->next) {
    const ScriptOrder& other = node->value;
    if (other.organisation && other.organisation->Contains(order.organisation)) {
      orders.push_back(&other);
    }
  }
  return orders;
}
