/*
 * Removes eliminated units from their hexes and finds successors for lost leaders. Casualty
 * records go through ReplaceRecords to ReplaceLeader, which picks a leader already on the map,
 * promotes one from a sub-organisation and calls itself for the gap this leaves, or falls back on
 * CreateReplacementLeader. An empty string means that no successor was found, and it leaves the
 * record open. Hexes touched by a replacement are added to the caller's `changed` list.
 */
#include "Units/Replace/Replace.h"

#include <vector>

#include "Units/Changes/UnitKinds.h"

using unit_kinds::IsCombat;
using unit_kinds::IsLeader;

namespace {

std::string ReplacementLine(const char* lostName, const char* successorName, HexCoor hex) {
  return std::string(lostName) + " with " + successorName + HexAtText(hex.column, hex.row) + "\n";
}

}  // namespace

Replace::Replace() = default;

Replace::~Replace() = default;

void Replace::AddCasualtyRecord(const MapUnit& unit, int column, int row, int32_t kind) {
  CasualtyRecord<MapUnit> record;
  record.unit = unit;
  record.hex = HexCoor(column, row);
  record.kind = kind;
  record.replaced = 0;
  casualties.Append(record);
}

// Losses and records are taken from the units while they are still in the stack, so Clear must
// come last. A unit that is neither combat unit nor leader goes without any record.
void Replace::EliminateHexUnits(int column, int row) {
  if (!IsOnMap(column, row)) return;
  Stack& stack = UnitsAt(column, row);
  for (auto* node = stack.first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (IsCombat(unit)) {
      AddLosses(unit.item, column, row, unit.strength, false, false, false);
      eliminatedUnits.Append(unit);
    } else if (IsLeader(unit)) {
      AddCasualtyRecord(unit, column, row, kKilledCasualty);
    }
  }
  stack.Clear();
}

// The positions are used twice, here to book the losses and again in RemoveSelectedUnits, so the
// stack must not change in between.
void Replace::EliminateSelectedUnits(int column, int row, const int32_t* positions, int count) {
  for (StackNode* node : ResolveSelection(column, row, positions, count)) {
    const MapUnit& unit = node->value;
    if (!IsCombat(unit)) continue;
    AddLosses(unit.item, column, row, unit.strength, false, false, false);
    eliminatedUnits.Append(unit);
  }
  RemoveSelectedUnits(column, row, positions, count);
}

CharString Replace::ReplaceLeaders(List<HexCoor>& changed, int forSide) {
  return ReplaceRecords(casualties, changed, forSide == -1 ? side : forSide, true);
}

CharString Replace::ReplaceWithdrawnLeaders(List<HexCoor>& changed,
                                            List<CasualtyRecord<MapUnit>>& withdrawn) {
  // The -1 is not a side here: without commandersOnly the side is not tested, and leaders of both
  // sides are handled.
  return ReplaceRecords(withdrawn, changed, -1, false);
}

CharString Replace::ReplaceRecords(List<CasualtyRecord<MapUnit>>& records,
                                   List<HexCoor>& changed, int forSide, bool commandersOnly) {
  std::string lines;
  for (auto* node = records.first; node; node = node->next) {
    CasualtyRecord<MapUnit>& record = node->value;
    // The replaced mark keeps a leader from being succeeded twice when the same list is passed in
    // again.
    if (record.replaced || !record.unit.item) continue;
    if (commandersOnly && (NationSide(record.unit.item->nation) != forSide ||
                           !record.unit.IsCommandLeader())) {
      continue;
    }
    const std::string result = ReplaceLeader(record.unit, record.hex, changed);
    if (result.empty()) continue;
    record.replaced = 1;
    lines += result;
  }
  if (lines.empty()) return "";
  return "***** Leaders that have been replaced *****\n" + lines;
}

// Looks for a successor on the map and returns one report line for each step of the chain. If a
// commander B is promoted to replace A, the line for A comes first, followed by the lines for
// whoever fills B's old place.
std::string Replace::ReplaceLeader(const MapUnit& lost, HexCoor at, List<HexCoor>& changed) {
  const Item* lostItem = lost.item;
  const Item* organisation = lost.Organisation();
  if (!lostItem || !organisation) return "";
  std::vector<LeaderOnMap> leaders = LeadersOfSide(NationSide(lostItem->nation));
  auto isOfOrganisation = [&](const LeaderOnMap& leader) {
    return leader.unit->item->parent == organisation && leader.unit->item != lostItem;
  };

  // At this level nobody is promoted from below: the first other leader directly under the
  // organisation takes over, or a placeholder is made.
  if (organisation->Kind() >= kBrigade || IsLowestOrganisation(organisation)) {
    for (LeaderOnMap& leader : leaders) {
      if (!isOfOrganisation(leader)) continue;
      TakeCommand(leader, changed);
      return ReplacementLine(lostItem->name.c_str(), leader.unit->item->name.c_str(), leader.hex);
    }
    return CreateReplacementLeader(lost, organisation, at, changed);
  }

  // A leader of the organisation itself takes over at once; otherwise the
  // best-rated commander of a direct sub-organisation, the nearer one among
  // equals, is promoted and leaves a gap of its own to fill.
  LeaderOnMap* best = nullptr;
  // A leader of the organisation itself ends the search at once, even if a candidate for promotion
  // was already noted, so `best` counts only when the whole list holds no such leader.
  for (LeaderOnMap& leader : leaders) {
    if (isOfOrganisation(leader)) {
      TakeCommand(leader, changed);
      return ReplacementLine(lostItem->name.c_str(), leader.unit->item->name.c_str(), leader.hex);
    }
    const Item* item = leader.unit->item;
    const bool commandsSubOrganisation = item->parent && item->parent->parent == organisation &&
                                         item->IsCommander() &&
                                         !leader.unit->Has(UnitFlags::PlaceholderLeader);
    if (!commandsSubOrganisation) continue;
    // With ratings 5, 5 and 4 at distances 4, 2 and 1, the second wins: it equals the first but is
    // nearer, and the third is rated lower. On a full tie the earlier one stays.
    if (!best || item->Strength() > best->unit->item->Strength() ||
        (item->Strength() == best->unit->item->Strength() &&
         HexDistance(leader.hex.column, leader.hex.row, at.column, at.row) <
             HexDistance(best->hex.column, best->hex.row, at.column, at.row))) {
      best = &leader;
    }
  }
  if (!best || best->unit->item == lostItem) return "";
  std::string lines =
      ReplacementLine(lostItem->name.c_str(), best->unit->item->name.c_str(), best->hex);
  // The gap is filled from the promoted leader's own hex and before its flags change; the new
  // command is marked only afterwards.
  lines += ReplaceLeader(*best->unit, best->hex, changed);
  // Only a promoted leader loses the Detached mark; one who takes over within the organisation
  // keeps it.
  best->unit->flags &= ~uint32_t{UnitFlags::Detached};
  TakeCommand(*best, changed);
  return lines;
}

std::string Replace::CreateReplacementLeader(const MapUnit& lost, const Item* organisation,
                                             HexCoor at, List<HexCoor>& changed) {
  const int lostSide = NationSide(lost.item->nation);
  HexCoor nearest;
  const MapUnit* found = nullptr;
  int nearestDistance = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      // Hexes with a fort gate are passed over, so a member standing there cannot receive the
      // placeholder.
      if (GetHexSide(column, row, false) != lostSide || HasFortGate(column, row)) continue;
      const MapUnit* member = nullptr;
      for (auto* node = UnitsAt(column, row).first; node && !member; node = node->next) {
        // Only items directly under the organisation count, not those of its sub-organisations.
        if (node->value.item && node->value.item->parent == organisation) member = &node->value;
      }
      if (!member) continue;
      const int distance = HexDistance(column, row, at.column, at.row);
      // An equal distance does not displace the earlier find: with distances 4, 3 and 3 the second
      // hex is kept.
      if (found && distance >= nearestDistance) continue;
      found = member;
      nearest = HexCoor(column, row);
      nearestDistance = distance;
    }
  }
  if (!found) return "";

  // The placeholder carries the lost leader's own item, so the report line names the same item on
  // both sides of "with".
  MapUnit placeholder(lost.item);
  placeholder.flags |= UnitFlags::PlaceholderLeader;
  if (found->Has2(UnitFlags2::OnWall)) {
    placeholder.flags2 |= UnitFlags2::OnWall;
  } else {
    placeholder.flags |= UnitFlags::TravelFormation;
  }
  Stack& stack = UnitsAt(nearest.column, nearest.row);
  // The stack cannot be empty, as the found member stands in it. The facing is read before the
  // placeholder is prepended and becomes the first node itself.
  placeholder.facing = stack.first->prev->value.facing;
  PrependMapUnit(stack, placeholder);
  changed.Append(nearest);
  return ReplacementLine(lost.Name().c_str(), placeholder.Name().c_str(), nearest);
}

// An item that is not a CompoundItem has no children and counts as lowest. Kinds below kLeaderKind
// are the organisations, so one such child is enough for false.
bool Replace::IsLowestOrganisation(const Item* organisation) {
  const auto* compound = dynamic_cast<const CompoundItem*>(organisation);
  if (!compound) return true;
  for (auto* node = compound->children.first; node; node = node->next) {
    if (node->value->Kind() < kLeaderKind) return false;
  }
  return true;
}

// The entries point at the units in the live stacks, so callers can set flags through them, but
// they must not outlive the removal of a unit. The order of the walk decides which leader is found
// first.
std::vector<Replace::LeaderOnMap> Replace::LeadersOfSide(int forSide) {
  std::vector<LeaderOnMap> leaders;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!IsHexOfSide(column, row, forSide)) continue;
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        if (IsLeader(node->value) && NationSide(node->value.item->nation) == forSide) {
          leaders.push_back({&node->value, HexCoor(column, row)});
        }
      }
    }
  }
  return leaders;
}

// The hex is appended without looking for an earlier entry, so `changed` may name it more than
// once.
void Replace::TakeCommand(LeaderOnMap& leader, List<HexCoor>& changed) {
  leader.unit->flags |= UnitFlags::CommandsOrganisationAbove;
  changed.Append(leader.hex);
}
