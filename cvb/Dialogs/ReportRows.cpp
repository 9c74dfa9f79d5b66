/*
 * Builds the texts of the report and reinforcement lists, and the weather and music lines, from
 * the game's state. Most list builders walk one of the game's lists or its map grid, skip what has
 * no place in the report or is hidden by fog of war, and write each row through a string stream.
 * Beside its text a row may carry what a pick needs: a hex, an item, a group number or a pointer
 * to the entry. Shared helpers write sides, dates and chances, so that the reports word them
 * alike.
 */
#include "cvb/Dialogs/ReportRows.h"

#include <iomanip>
#include <sstream>

#include "Ai/Control/Control.h"
#include "Units/Numeric/NumericHelpers.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Paths.h"

namespace {

constexpr uint32_t kRuleLeaderCasualties = 0x2;
constexpr uint32_t kFixesFlag = 0x1;

// The reports use this to leave out a side's entries altogether; ScheduleChance, which asks about
// the other side, only blurs the number.
bool IsHidden(const Control& game, int side) { return game.HasFogOfWar(side); }

// The chance as the player may know it: exact, unless the other side of the
// entry plays under fog of war.
std::string ScheduleChance(const Control& game, int side, int percent) {
  if (game.HasFogOfWar(OtherSide(side))) return ScheduleChanceWord(percent);
  return std::to_string(percent) + "%";
}

// "* " for an entry already due, its date and its chance in brackets.
void DateAndChance(std::ostream& out, const Control& game, const Date& date, int side, int percent) {
  if (DateBefore(date, game)) out << "* ";
  out << date.LongText() << " (" << ScheduleChance(game, side, percent) << ")";
}

// The first unit's name, and ", ..." when more follow.
void FirstUnitName(std::ostream& out, const List<MapUnit>& units) {
  // The list must hold at least one unit: its first node is read without a test, so callers check
  // for an empty list beforehand.
  out << units.first->value.Name().c_str();
  if (units.first->next) out << ", ...";
}

// A missing item gives -1, which SideText writes as "Unknown".
int ItemSide(const Item* item) { return item ? NationSide(item->nation) : -1; }

// The release and withdrawal rows: date, chance, a flag word and the item.
template <class Record, class ItemOf, class FlagWord>
std::vector<ItemRow> ScheduledItemRows(const Control& game, const List<Record>& records, ItemOf itemOf,
                                       FlagWord flagWord) {
  // The two callables hide the difference between the record types: itemOf finds the record's
  // item, flagWord gives a text to put after the chance. Both kinds of record need a date and a
  // chance.
  std::vector<ItemRow> rows;
  for (auto* node = records.first; node; node = node->next) {
    const Record& record = node->value;
    const Item* named = itemOf(record);
    const int side = ItemSide(named);
    if (IsHidden(game, side)) continue;
    std::ostringstream out;
    DateAndChance(out, game, record.date, side, record.chance);
    // The word brings its own leading blank, so an empty one leaves no double blank before the
    // side.
    out << flagWord(record);
    out << ' ' << SideText(side) << ' ' << (named ? named->name.c_str() : "");
    rows.push_back({out.str(), named});
  }
  return rows;
}

// Counts the parents above the item: 0 for one at the top, 2 for one with a parent and a
// grandparent, and 0 for null.
int Depth(const Item* item) {
  int depth = 0;
  for (const Item* up = item ? item->parent : nullptr; up; up = up->parent) ++depth;
  return depth;
}

// The value as the player may know it: an exit value of a side under fog
// of war is not told.
std::string ObjectiveValue(const Control& game, const Objective& objective) {
  if (objective.type == kHiddenObjective && game.HasFogOfWar(NationSide(objective.owner))) return "?? Exit";
  return ObjectiveValueText(objective);
}

// "<side>\t(cc, rr)" as the hex lists of the Info menu write a place.
void SideAndHex(std::ostream& out, int side, int column, int row) {
  // Numbers below 10 are padded with a blank: column 5, row 12 gives "( 5, 12)". The width holds
  // for one output only, so it is set for each number.
  out << SideText(side) << "\t(" << std::setw(2) << column << ", " << std::setw(2) << row << ")";
}

}  // namespace

// Right-aligns the number in three places before the word: a value of 5 gives "  5 Exit". The type
// decides whether side 0's number or the stored text is shown.
std::string ObjectiveValueText(const Objective& objective) {
  std::ostringstream out;
  const int value = objective.sideValues[0];
  switch (objective.type) {
    case kHiddenObjective: out << std::setw(3) << value << " Exit"; break;
    case kBracketObjective:
      // With the flag set the stored text stands in for the number.
      if (objective.flag)
        out << std::setw(3) << objective.valueText.c_str() << " Capture";
      else
        out << std::setw(3) << value << " Capture";
      break;
    default: out << std::setw(3) << objective.valueText.c_str(); break;
  }
  return out.str();
}

std::string SideText(int side) { return side == 0 || side == 1 ? SideName(side).c_str() : "Unknown"; }

std::string ScheduleChanceWord(int percent) {
  std::string word;
  RatingText(word, percent);
  return word;
}

// Up to 33 is low, 34 to 66 medium, and 67 or more high.
std::string ForecastChanceWord(int percent) {
  if (percent <= 33) return "Low";
  if (percent > 66) return "High";
  return "Medium";
}

std::vector<ScheduleRow> ScheduleRows(const Control& game) {
  std::vector<ScheduleRow> rows;
  for (auto* node = game.reinforcements.first; node; node = node->next) {
    const auto& entry = node->value;
    const int side = entry.group.Side();
    if (IsHidden(game, side)) continue;
    std::ostringstream out;
    DateAndChance(out, game, entry.date, side, entry.chance);
    // An entry without units still gets a row, with its date and chance alone.
    if (entry.group.units.first) {
      out << " at (" << entry.group.hex.column << ", " << entry.group.hex.row << ") " << SideText(side) << ' ';
      FirstUnitName(out, entry.group.units);
    }
    // The row points into the game's list, not at a copy, so it is good only while the entry stays
    // there.
    rows.push_back({out.str(), entry.group.hex, &entry});
  }
  return rows;
}

std::vector<ArrivedRow> ArrivedRows(Control& game) {
  std::vector<ArrivedRow> rows;
  int number = 0;
  for (auto* node = game.GetReinforcementList(game.side).first; node; node = node->next) {
    // Counted before the empty groups are skipped, so the number is the group's place in the
    // game's list. If the first of three groups is empty, the rows carry 2 and 3.
    ++number;
    const auto& group = node->value;
    if (!group.units.first) continue;
    std::ostringstream out;
    out << SideText(group.Side()) << ' ';
    FirstUnitName(out, group.units);
    out << " at (" << group.hex.column << ", " << group.hex.row << ")";
    rows.push_back({out.str(), number});
  }
  return rows;
}

std::vector<ItemRow> ReleaseRows(const Control& game) {
  return ScheduledItemRows(
      game, game.releases, [](const ReleaseRecord& record) { return record.organisation; },
      [](const ReleaseRecord& record) { return (record.flags & kFixesFlag) ? " FIXES" : ""; });
}

std::vector<ItemRow> WithdrawalRows(const Control& game) {
  return ScheduledItemRows(
      game, game.withdrawals, [](const WithdrawalRecord& record) { return record.item; },
      [](const WithdrawalRecord&) { return ""; });
}

CasualtyRows LeaderCasualtyRows(const Control& game) {
  static const char* const kKindLetters[] = {"K", "W", "C"};
  CasualtyRows rows;
  for (auto* node = game.casualties.first; node; node = node->next) {
    const CasualtyRecord<MapUnit>& record = node->value;
    // A casualty without a valid hex gets no row, as picking it could show no place.
    if (!record.hex.IsValid()) continue;
    std::ostringstream out;
    // A kind outside 0 to 2 writes no letter, but its row is still listed.
    if (record.kind >= 0 && record.kind < 3) out << kKindLetters[record.kind];
    // Under this rule a wounded leader worth 5 reads "W (5VP)-" and the name; without it, "W-" and
    // the name.
    if (game.optionalRules & kRuleLeaderCasualties) out << " (" << game.LeaderCasualtyValue(record) << "VP)";
    out << '-' << record.unit.Name().c_str();
    // Everything but side 0 goes into the second list, also a unit without an item, whose side is
    // -1.
    const int side = ItemSide(record.unit.item) == 0 ? 0 : 1;
    rows.side[side].push_back({out.str(), record.hex, record.kind});
  }
  return rows;
}

std::vector<HexRow> LocationRows(const Control& game) {
  std::vector<HexRow> rows;
  for (auto* node = game.labels.first; node; node = node->next) {
    const MapLabel& label = node->value;
    // Labels of size 0 are left out.
    if (label.size == 0) continue;
    const HexCoor hex(static_cast<int32_t>(label.x), static_cast<int32_t>(label.y));
    std::ostringstream out;
    out << label.text.c_str() << " (" << hex.column << ", " << hex.row << ")";
    rows.push_back({out.str(), hex});
  }
  return rows;
}

std::vector<HexRow> ObjectiveRows(const Control& game) {
  std::vector<HexRow> rows;
  // Columns run outermost, so the rows come out sorted by column and then by row.
  for (int column = 0; column < game.columns; ++column) {
    for (int row = 0; row < game.rows; ++row) {
      const Objective& objective = game.objectives.At(column, row);
      // An owner of -1 means there is nothing to list at this hex; the rest must also pass the
      // game's own test of visibility.
      if (objective.owner == -1 || !game.IsObjectiveVisible(objective, column, row)) continue;
      std::ostringstream out;
      SideAndHex(out, NationSide(objective.owner), column, row);
      out << " \tvalue = " << ObjectiveValue(game, objective);
      rows.push_back({out.str(), HexCoor(column, row)});
    }
  }
  return rows;
}

std::vector<HexRow> SupplySourceRows(const Control& game) {
  std::vector<HexRow> rows;
  for (int column = 0; column < game.columns; ++column) {
    for (int row = 0; row < game.rows; ++row) {
      const int32_t side = game.supplySources.At(column, row);
      // The grid holds the side itself here, not a nation, so it goes to SideAndHex without
      // NationSide.
      if (side == -1) continue;
      std::ostringstream out;
      SideAndHex(out, side, column, row);
      rows.push_back({out.str(), HexCoor(column, row)});
    }
  }
  return rows;
}

namespace {

// A number right-aligned in six digit places. The lists draw a proportional
// font, in which a blank is narrower than a digit: figure spaces (U+2007) are
// as wide as digits, so "     0" no longer stands out of line.
std::string FigureAligned(int32_t value) {
  constexpr char kFigureSpace[] = "\xE2\x80\x87";
  constexpr size_t kPlaces = 6;
  const std::string digits = std::to_string(value);
  std::string text;
  // Counts places, not bytes, as a figure space takes three bytes in UTF-8: 450 gets three of
  // them. A minus sign fills a place, and a number of six or more digits gets no padding.
  for (size_t place = digits.size(); place < kPlaces; ++place) text += kFigureSpace;
  return text + digits;
}

}  // namespace

StrengthRows OrganisationStrengthRows(Control& game) {
  // Has to come before the walk, so that the tallies read below are the updated ones.
  game.UpdateOrganisationStrengths();
  StrengthRows rows;
  for (auto* node = game.organisations.first; node; node = node->next) {
    const OrgStrength& tally = node->value;
    const int side = ItemSide(tally.organisation);
    if (!tally.organisation || IsHidden(game, side)) continue;
    std::ostringstream out;
    // One tab for each level above the organisation indents the row; the tab after the number sets
    // off the name.
    out << std::string(static_cast<size_t>(Depth(tally.organisation)), '\t') << FigureAligned(tally.strength) << '\t'
        << tally.organisation->name.c_str();
    // Without routed or disordered strength there is no bracket, and a strength of 0 must not
    // reach the division.
    if (tally.routedOrDisordered != 0 && tally.strength != 0) {
      // In 64 bits, since a large strength times 100 could overflow 32. With a strength of 300 and
      // 100 of it out of order, 200 * 100 / 300 gives 66, rounded down.
      const int64_t inOrder = int64_t{tally.strength} - tally.routedOrDisordered;
      out << " [" << inOrder * 100 / tally.strength << "%]";
    }
    rows.side[side == 0 ? 0 : 1].push_back(out.str());
  }
  return rows;
}

// The game's weather is a 1-based number into the list of changes, so number n is read at n - 1; a
// number outside the list reads "Clear".
std::string WeatherForecastText(const Control& game) {
  const std::vector<WeatherRecord>& changes = game.parameters->Weather();
  const int count = static_cast<int>(changes.size());
  const int current = game.weather;
  std::ostringstream out;
  out << "Current Weather: ";
  if (current >= 1 && current <= count)
    out << changes[static_cast<size_t>(current - 1)].name;
  else
    out << "Clear";
  out << "\r\n\r\nForecast: ";
  // At the last change, or with an empty list, nothing is left to forecast.
  if (current >= count) {
    out << "Unchanged";
    return out.str();
  }
  // Starts after the current change; a negative number counts as 0, so the search then begins with
  // the first change.
  for (int number = std::max(current, 0) + 1; number <= count; ++number) {
    const WeatherRecord& change = changes[static_cast<size_t>(number - 1)];
    // The game stands first here, unlike in DateAndChance: changes that are not later than the
    // game's date are passed over.
    if (!DateBefore(game, change.date)) continue;
    if (game.HasFogOfWar(OtherSide(game.side)))
      out << ForecastChanceWord(change.chance) << " probability";
    else
      out << change.chance << "%";
    out << " change to " << change.name << " by " << change.date.ShortText();
    // Only the first change still to come is told.
    break;
  }
  return out.str();
}

// Four characters are cut, the dot included: "march.mid" is shown as "march".
std::string MusicNameText(const std::string& track) {
  if (track.empty()) return "No background music is playing";
  // The stored name ends with its extension; a name too short to have one
  // is shown whole.
  const std::string name = track.size() >= 4 ? track.substr(0, track.size() - 4) : track;
  return "Background music playing is: " + name;
}
