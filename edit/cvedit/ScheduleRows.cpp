/*
 * Builds the one-line texts of the schedule lists from dates, chances, hexes and items; nothing is
 * stored, so a changed entry needs its row built again.
 */
#include "ScheduleRows.h"

#include <cstdio>

#include "addons/Paths.h"

namespace cvedit {

namespace {

constexpr std::size_t kAlternatesShown = 3;

std::string DatePrefix(const Date& date, const Date& current) {
  return (DateBefore(date, current) ? "* " : "") + date.LongText();
}

std::string SideOf(const Item* item) {
  // The name is copied into the returned string before the temporary that c_str() points into is
  // destroyed.
  return item ? SideName(NationSide(item->nation)).c_str() : "";
}

}  // namespace

std::string ReinforcementRow(const Forces::ScheduledReinforcement& entry, const Date& current) {
  char chance[24];
  // Padding to three digits keeps the chances the same width: 5 shows as (005%), 100 as (100%).
  std::snprintf(chance, sizeof chance, " (%03d%%)", entry.chance);
  std::string row = DatePrefix(entry.date, current) + chance;
  // Alternates come before the main arrival hex, three at most: with four, three are shown and
  // then dots.
  for (std::size_t i = 0; i < entry.entryHexes.size() && i < kAlternatesShown; ++i) {
    const EntryHex& alternate = entry.entryHexes[i];
    row += HexAtText(alternate.hex.column, alternate.hex.row) + "/" + std::to_string(alternate.value) + "%";
  }
  if (entry.entryHexes.size() > kAlternatesShown) row += "...";
  row += HexAtText(entry.group.hex.column, entry.group.hex.row);
  const auto* first = entry.group.units.first;
  if (!first) return row;
  row += " " + SideOf(first->value.item) + " " + first->value.Name().c_str();
  // Just the first unit is named; dots stand for the rest.
  if (first->next) row += ", ...";
  return row;
}

std::string ScheduledItemRow(const Date& date, int32_t chance, const Item* item, const Date& current) {
  return DatePrefix(date, current) + " (" + std::to_string(chance) + "%) " + SideOf(item) + " " +
         (item ? item->name.c_str() : "");
}

std::string AlternateRow(const EntryHex& alternate) {
  // Column 12, row 7 and chance 40 give "( 12, 7) @ 40%".
  return "( " + std::to_string(alternate.hex.column) + ", " + std::to_string(alternate.hex.row) + ") @ " +
         std::to_string(alternate.value) + "%";
}

}  // namespace cvedit
