/*
 * Turns leader checks into recovery chances for disordered units. Undisorder fixes the order:
 * CollectLeaders fills commandLeaders, LinkSuperiors ties its entries together,
 * CheckAllCommandChains stores each checked leader's value in its strength, and UndisorderUnits
 * reads those values through CommandValue. The later steps share that one list, whose entries
 * point at units inside the map's stacks, so moving or removing a leader makes it stale.
 */
#include "Units/Command/Command.h"

#include <algorithm>

#include "Base/HexGeometry.h"
#include "Base/ItemKind.h"
#include "Base/Nations.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/Parameters/ParameterData.h"

Command::Command() = default;

Command::~Command() = default;

int32_t Command::OrganisationRadius(const Item* organisation) const {
  if (!organisation) return 0;
  // Indexed directly by the organisation's kind, so the entries must stay in the order of the
  // level constants from army to brigade.
  static constexpr NationParameter kDistanceOfLevel[] = {
      NationParameter::CommandArmy, NationParameter::CommandWing, NationParameter::CommandCorps,
      NationParameter::CommandDivision, NationParameter::CommandBrigade};
  const int level = organisation->Kind();
  if (level < kArmy || level > kBrigade) return 0;
  return parameters->NationValue(kDistanceOfLevel[level], organisation->nation);
}

int32_t Command::CommandRadius(const MapUnit& unit, bool anyUnit) const {
  if (!anyUnit && !unit.IsCommandLeader()) return 0;
  return OrganisationRadius(unit.Organisation());
}

void Command::CollectLeaders() {
  commandLeaders.Clear();
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!IsHexOfSideToMove(column, row)) continue;
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        MapUnit& unit = node->value;
        if (!unit.item || unit.item->Kind() != kLeaderKind) continue;
        if (NationSide(unit.item->nation) != side) continue;
        // Disorder is lifted from every leader of the side here; only the commanding ones can get
        // it back, when LeaderCheck fails.
        unit.flags &= ~UnitFlags::Disordered;
        unit.flags2 &= ~UnitFlags2::NewlyDisordered;
        if (unit.IsCommandLeader()) commandLeaders.Append(UnitRef{&unit, HexCoor{column, row}});
      }
    }
  }
}

void Command::LinkSuperiors() {
  for (auto* entry = commandLeaders.first; entry; entry = entry->next) {
    const Item* own = entry->value.unit->Organisation();
    const Item* nearest = nullptr;
    for (auto* other = commandLeaders.first; other; other = other->next) {
      if (other == entry) continue;
      const Item* candidate = other->value.unit->Organisation();
      if (!candidate || !candidate->Contains(own)) continue;
      // Among organisations that all contain ours, the lowest is inside the others.
      if (!nearest || nearest->Contains(candidate)) nearest = candidate;
    }
    entry->value.superior = nearest;
  }
}

// The null superior has radius 0, so the top leaders are never out of reach and the hex (0, 0)
// only feeds their seeds.
void Command::CheckAllCommandChains() { CheckCommandChain(nullptr, 0, 0, 0); }

// Works depth first: a leader's subordinates are checked right after him, before the next leader
// under the same superior. The index restarts at 1 for each call and goes into the seed, so list
// order affects the draws.
void Command::CheckCommandChain(const Item* superior, int bonus, int column, int row) {
  const int32_t radius = OrganisationRadius(superior);
  int index = 0;
  for (auto* entry = commandLeaders.first; entry; entry = entry->next) {
    UnitRef& ref = entry->value;
    if (ref.superior != superior) continue;
    ++index;
    MapUnit& leader = *ref.unit;
    const bool outOfReach = superior && radius != 0 &&
                            HexDistance(ref.hex.column, ref.hex.row, column, row) > radius;
    if (outOfReach) {
      leader.flags |= UnitFlags::Detached;
    } else {
      leader.flags &= ~UnitFlags::Detached;
    }
    // A leader out of reach still takes his check, but on his own rating alone.
    const int received = outOfReach ? 0 : bonus;
    const int passed = LeaderCheck(leader, column, row, received, index);
    const Item* own = leader.Organisation();
    // Without this test a leader linked to his own organisation, or one at the top with none,
    // would repeat the same call without end.
    if (own != superior) CheckCommandChain(own, passed, ref.hex.column, ref.hex.row);
  }
}

int32_t Command::LeaderRating(const MapUnit& leader) const {
  const int32_t rating =
      leader.Has(UnitFlags::PlaceholderLeader) || !leader.item ? 1 : leader.item->Strength();
  return IsNight() ? rating - 1 : rating;
}

// A rating of 4 with a bonus of 1 gives 5: a draw up to 5 passes and hands 2 to the subordinates,
// a higher one disorders the leader and hands down 0. The rating comes from the item, not from the
// strength overwritten here, so repeated checks do not add up.
int Command::LeaderCheck(MapUnit& leader, int column, int row, int bonus, int index) {
  if (leader.Has(UnitFlags::Isolated)) bonus = 0;
  const int value = std::min(LeaderRating(leader) + bonus, kMaxCommandValue);
  leader.strength = value;
  SetRandomSeed(MakeUnitSeed(leader, column, row, turn, phase, index), true);
  if (RandomInt(6, true) <= value) return bonus + 1;
  leader.flags |= UnitFlags::Disordered;
  return 0;
}

// Takes the first listed commander in reach, not the nearest. The list holds only commanding
// leaders, so a radius of 0 here means no limit.
const MapUnit* Command::CommanderInReach(const MapUnit& unit, int column, int row) const {
  for (auto* entry = commandLeaders.first; entry; entry = entry->next) {
    const UnitRef& ref = entry->value;
    if (!ref.unit->IsCommanderOf(unit.item)) continue;
    const int32_t radius = CommandRadius(*ref.unit, false);
    if (radius == 0 || radius >= HexDistance(ref.hex.column, ref.hex.row, column, row)) {
      return ref.unit;
    }
  }
  return nullptr;
}

bool Command::IsSeniorLeaderOf(const MapUnit& leader, const MapUnit& unit) const {
  if (!leader.item || leader.item->Kind() != kLeaderKind) return false;
  const Item* organisation = leader.Organisation();
  if (!organisation) return false;
  const int level = organisation->Kind();
  // At these levels any leader will do, commander or not, even if the unit belongs to another
  // organisation.
  if (level >= kArmy && level <= kCorps) return true;
  return level == kDivision && leader.IsCommandLeader() && organisation->Contains(unit.item);
}

// The unit must have an item, which CommandValue tests first. The search runs over a box of
// columns and rows rather than a hex distance, and `found` is written only on success.
bool Command::FindSeniorLeaderNear(const MapUnit& unit, int column, int row,
                                   HexCoor& found) const {
  const int reach = scale == 1 ? 3 : 1;
  const int unitSide = NationSide(unit.item->nation);
  int32_t firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(column, row, reach, firstColumn, lastColumn, firstRow, lastRow);
  for (int c = firstColumn; c <= lastColumn; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) {
      if (!IsHexOfSide(c, r, unitSide)) continue;
      for (auto* node = UnitsAt(c, r).first; node; node = node->next) {
        if (!IsSeniorLeaderOf(node->value, unit)) continue;
        found = HexCoor{c, r};
        return true;
      }
    }
  }
  return false;
}

// The leader checks must have run, since the value is the strength they stored. A disordered
// commander, or a senior leader nearby, keeps the unit in command but lends it 0.
int Command::CommandValue(MapUnit& unit, int column, int row) {
  if (const MapUnit* commander = CommanderInReach(unit, column, row)) {
    unit.flags &= ~UnitFlags::Detached;
    UpdateObjectiveOwner(column, row);
    return commander->Has(UnitFlags::Disordered) ? 0 : commander->strength;
  }
  HexCoor senior;
  if (unit.item && FindSeniorLeaderNear(unit, column, row, senior)) {
    unit.flags &= ~UnitFlags::Detached;
    UpdateObjectiveOwner(senior.column, senior.row);
    return 0;
  }
  unit.flags |= UnitFlags::Detached;
  return 0;
}

bool Command::UndisorderHex(int column, int row, int& checked, int& recovered) {
  bool any = false;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    MapUnit& unit = node->value;
    if (!unit_kinds::IsCombat(unit)) continue;
    // Worked out for every unit, so each one's out-of-command mark is fresh.
    const int chance = CommandValue(unit, column, row) + (IsNight() ? 0 : 1);
    if (!unit.Has(UnitFlags::Disordered)) continue;
    // A newly disordered unit recovers without a draw or a position test, yet still counts as
    // checked.
    if (!unit.Has2(UnitFlags2::NewlyDisordered)) {
      // Strayed skirmishers, horse in rough ground and clashing formations
      // cannot re-form.
      if (!IsValidDetachedPosition(unit, column, row) || HexHasFormationConflict(column, row)) {
        continue;
      }
      ++checked;
      // `checked` runs on across the whole map and seeds the draw, so changing the scan order or
      // what is counted changes later results.
      SetRandomSeed(MakeUnitSeed(unit, column, row, turn, phase, checked), true);
      // A commander's value of 4 gives a chance of 5 by day and 4 at night; a draw above it leaves
      // the unit disordered.
      if (RandomInt(6, true) > chance) continue;
    } else {
      ++checked;
    }
    unit.flags &= ~UnitFlags::Disordered;
    unit.flags2 &= ~UnitFlags2::NewlyDisordered;
    ++recovered;
    any = true;
  }
  return any;
}

CharString Command::UndisorderUnits(const CharString& report, List<HexCoor>& changed) {
  int checked = 0, recovered = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!IsHexOfSideToMove(column, row)) continue;
      // A hex is listed once, however many of its units recovered.
      if (UndisorderHex(column, row, checked, recovered)) changed.Append(HexCoor{column, row});
    }
  }
  CharString result = report;
  if (checked > 0) {
    result += MoraleReport(recovered, " units undisordered out of ", checked).c_str();
  }
  return result;
}

CharString Command::Undisorder(const CharString& report, List<HexCoor>& changed) {
  CollectLeaders();
  LinkSuperiors();
  CheckAllCommandChains();
  return UndisorderUnits(report, changed);
}

void Command::UpdateCommand() {
  // Only the list and the report are dropped; the flags and leader values set on the units remain.
  List<HexCoor> scratch;
  Undisorder(CharString(), scratch);
}
