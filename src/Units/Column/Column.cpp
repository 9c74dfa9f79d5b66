/*
 * Moves a column of units by one hex, group by group. StartColumnMove resets the shared state,
 * reads organisation and formation from the selection, lists the column's hexes and moves the
 * first group; only then may ContinueColumnMove be called, one group per call, until it sets done
 * or reports an error. Normally each listed hex steps in the same direction as the first group. In
 * follow mode each group instead steps into the hex the one before it left, and currentHex and
 * columnTargetHex shift back along the column. Stack positions count from 1 and hold only until
 * the stack changes.
 */
#include "Units/Column/Column.h"

#include <algorithm>
#include <functional>

#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Move/MoveSupport.h"

using namespace move_support;
using namespace unit_kinds;

namespace {

constexpr const char* kNoLeadingUnit = "No leading unit selected";
constexpr const char* kAmbiguous = "Ambiguous next unit to move by column";
// A bridge this strong carries a column as a road does.
constexpr int kRoadBridgeStrength = 150;

bool Contains(const std::vector<HexCoor>& hexes, HexCoor hex) {
  return std::find(hexes.begin(), hexes.end(), hex) != hexes.end();
}

// The formations a combat unit is counted in, in the order a selected unit
// gives the column its formation.
constexpr int kFormationOrder[] = {Column::kColumnFormation, Column::kColumnOfMarchFormation,
                                   Column::kLineFormation,   Column::kSkirmishFormation,
                                   Column::kBlockFormation,  Column::kOpenOrderFormation};

}  // namespace

Column::Column() = default;

Column::~Column() = default;

// Guns, leaders, supply and routed units are in no formation. The tests can overlap: a unit with
// both TravelFormation and OpenOrder passes for column and for open order, so callers that need a
// single answer must rank the formations or reject the tie.
bool Column::IsInFormation(const MapUnit& unit, int formation) {
  if (!IsCombat(unit) || IsRouted(unit)) return false;
  if (!IsInfantry(unit) && !IsCavalry(unit)) return false;
  const bool skirmishing = unit.Has(UnitFlags::SkirmisherPart);
  const bool block = unit.Has(UnitFlags::InBlock);
  switch (formation) {
    case kColumnFormation:
      return unit.Has(UnitFlags::TravelFormation) && !skirmishing && !block;
    case kLineFormation:
      return !unit.Has(UnitFlags::TravelFormation) && !unit.Has2(UnitFlags2::OpenOrder) &&
             !skirmishing && !block;
    case kSkirmishFormation:
      return skirmishing;
    case kBlockFormation:
      return block && !skirmishing;
    case kColumnOfMarchFormation:
      return unit.Has2(UnitFlags2::ColumnOfMarch) && !skirmishing && !block;
    case kOpenOrderFormation:
      return unit.Has2(UnitFlags2::OpenOrder) && !skirmishing;
    default:
      return false;
  }
}

// Without a column organisation every unit belongs. With one, a unit without an organisation does
// not.
bool Column::IsInColumnOrganisation(const MapUnit& unit) const {
  const Item* organisation = unit.Organisation();
  return !columnOrganisation || (organisation && columnOrganisation->Contains(organisation));
}

// Gives a lone leader the formation of the units around him. It must be unambiguous: two line
// units give line, but one in line and one in column give kNoFormation. Skirmishers are not
// counted, so they neither decide nor disturb the result.
int Column::ColumnFormationOf(HexCoor hex, int side) const {
  constexpr int counted[] = {kColumnFormation, kColumnOfMarchFormation, kLineFormation,
                             kBlockFormation, kOpenOrderFormation};
  // Indexed by the formation constants, so those counted must stay below 7.
  int counts[7] = {};
  const auto countHex = [&](HexCoor at) {
    for (const auto* node = UnitsAt(at.column, at.row).first; node; node = node->next) {
      if (!IsInColumnOrganisation(node->value)) continue;
      for (int f : counted) counts[f] += IsInFormation(node->value, f) ? 1 : 0;
    }
  };
  countHex(hex);
  // Neighbours are asked only if the hex itself has no unit in the four main formations. Open
  // order alone does not stop the search, and its count is kept and added to.
  if (counts[kColumnFormation] + counts[kColumnOfMarchFormation] + counts[kLineFormation] +
          counts[kBlockFormation] == 0) {
    for (int d = 0; d < 6; ++d) {
      HexCoor next;
      if (Neighbour(DirectionSet::FromIndex(d), hex.column, hex.row, next) &&
          GetHexSide(next.column, next.row, false) == side) {
        countHex(next);
      }
    }
  }
  int found = kNoFormation;
  for (int f : counted) {
    if (counts[f] == 0) continue;
    if (found != kNoFormation) return kNoFormation;
    found = f;
  }
  return found;
}

// Depth first over the six directions: a neighbour of the side holding a
// unit of the column in its formation joins, and the search goes on from it.
void Column::CollectColumnHexes(HexCoor hex, int side) {
  // The column's formation must be set first. Listed hexes count as visited, which ends the
  // recursion, but they are not searched from again. The current hex is left out; a caller that
  // wants it adds it.
  for (int d = 0; d < 6; ++d) {
    HexCoor next;
    if (!Neighbour(DirectionSet::FromIndex(d), hex.column, hex.row, next)) continue;
    if (next == currentHex || Contains(columnHexes, next)) continue;
    if (GetHexSide(next.column, next.row, false) != side) continue;
    bool holdsColumn = false;
    for (const auto* node = UnitsAt(next.column, next.row).first; node && !holdsColumn; node = node->next) {
      holdsColumn = IsInColumnOrganisation(node->value) && IsInFormation(node->value, formation);
    }
    if (!holdsColumn) continue;
    columnHexes.push_back(next);
    CollectColumnHexes(next, side);
  }
}

// A strong enough bridge counts by itself. Otherwise one path, road, pike or rail leaving `from`
// towards `to` is enough; only the features of `from` are read, and the hexes must be adjacent for
// the direction to mean anything.
bool Column::HasRoadConnection(HexCoor from, HexCoor to) const {
  if (!IsOnMap(from.column, from.row) || !IsOnMap(to.column, to.row)) return false;
  if (IsBridgeBetween(from.column, from.row, to.column, to.row, kRoadBridgeStrength)) return true;
  const DirectionSet direction = DirectionSet::FromAdjacent(from.column, from.row, to.column, to.row);
  const MapHex& hex = Hex(from.column, from.row);
  for (int road : {FeaturePath, FeatureRoad, FeaturePike, FeatureRail}) {
    if (hex.features[static_cast<std::size_t>(road)].Has(direction.value)) return true;
  }
  return false;
}

bool Column::HasMarchUnit(HexCoor hex) const {
  if (!IsOnMap(hex.column, hex.row)) return false;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!IsCombat(unit) || !IsInColumnOrganisation(unit)) continue;
    // With the column of march rule active, only that formation counts; without it, travel
    // formation takes its place.
    if (ColumnOfMarchActive ? IsInColumnOfMarch(unit) : unit.Has(UnitFlags::TravelFormation)) {
      return true;
    }
  }
  return false;
}

// Appends leaders of the current hex that are not yet in positions, until the counter limit is
// reached. Leaders added here are in positions too, so with the organisation test later ones must
// fit them as well.
void Column::AddHexLeaders(std::vector<int32_t>& positions, bool organisationTest) const {
  const int counterLimit = parameters->Value(IntParameter::MaxCounters);
  int position = 1;
  for (const auto* node = UnitsAt(currentHex.column, currentHex.row).first; node;
       node = node->next, ++position) {
    if (!IsLeader(node->value)) continue;
    if (std::find(positions.begin(), positions.end(), position) != positions.end()) continue;
    if (static_cast<int>(positions.size()) >= counterLimit) return;
    if (organisationTest) {
      const Item* leaderOrganisation = node->value.Organisation();
      bool fits = true;
      for (int32_t selected : positions) {
        const auto* unit = UnitsAt(currentHex.column, currentHex.row).Get(selected);
        const Item* organisation = unit ? unit->value.Organisation() : nullptr;
        // The leader must have the same organisation as each selected unit, or one inside it. A
        // leader from a higher organisation is therefore not taken along.
        if (organisation != leaderOrganisation &&
            !(organisation && leaderOrganisation && organisation->Contains(leaderOrganisation))) {
          fits = false;
        }
      }
      if (!fits) continue;
    }
    positions.push_back(position);
  }
}

// Keeps the leaders and the first other unit, so that one unit at a time goes along a road. With a
// leader at 1, units at 2 and 3 and a leader at 4, the result is 1, 2, 4. Positions that name no
// unit drop out.
void Column::CutAtFirstUnit(HexCoor hex, std::vector<int32_t>& positions) const {
  std::vector<int32_t> kept;
  bool unitKept = false;
  for (int32_t position : positions) {
    const auto* node = UnitsAt(hex.column, hex.row).Get(position);
    if (!node) continue;
    if (IsLeader(node->value)) {
      kept.push_back(position);
    } else if (!unitKept) {
      kept.push_back(position);
      unitKept = true;
    }
  }
  positions = kept;
}

// Item and hex must both match: a unit that has stepped into a hex of the column must not step
// again when that hex has its turn.
bool Column::HasMovedInto(const Item* item, HexCoor hex) const {
  return std::any_of(movedItems.begin(), movedItems.end(), [&](const MovedItem& moved) {
    return moved.item == item && moved.hex == hex;
  });
}

// Returns the cost of the step, or 0 if it is impossible or too dear. With an allowance of 12 and
// 9 spent, 3 are left: a step of 3 returns 3, a step of 4 returns 0.
int Column::AffordableStepCost(const MapUnit& unit, HexCoor from, HexCoor to) {
  // The step is priced in the shared search, so the search and its mode are saved and put back;
  // otherwise this test would disturb a path search already set up.
  const PathSearch kept = search;
  const int keptMode = pathMode;
  SetParamsFromUnit(unit);
  search.start = from;
  search.end = to;
  const int cost = TerrainStepCost(from, to, search);
  const int left = parameters->MovementAllowance(unit, false) - unit.movementSpent;
  search = kept;
  pathMode = keptMode;
  return cost > 0 && cost <= left ? cost : 0;
}

bool Column::CanAffordStep(const MapUnit& unit, HexCoor from, HexCoor to) {
  return AffordableStepCost(unit, from, to) > 0;
}

// Turns every leader in the hex, including those who stood there before the move.
void Column::FaceLeadersAlong(HexCoor hex) {
  for (auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next) {
    if (IsLeader(node->value)) node->value.facing = columnFacing;
  }
}

// An empty result means that the move succeeded; callers test its length.
CharString Column::MoveGroup(HexCoor from, HexCoor to, std::vector<int32_t> positions,
                             std::string& message, CharString& ladderReport) {
  UnitSelection selection(from.column, from.row, std::move(positions));
  return CommandMove(selection, to.column, to.row, message, ladderReport);
}

// Step 3 of the start: each selected unit in order sets the organisation and
// the formation of the column.
bool Column::TakeSelection(const int32_t* positions, int count, int side, CharString& report) {
  const Stack& stack = UnitsAt(currentHex.column, currentHex.row);
  for (int i = 0; i < count; ++i) {
    const auto* node = stack.Get(positions[i]);
    if (!node) continue;
    const MapUnit& unit = node->value;
    const Item* organisation = unit.Organisation();
    if (IsLeader(unit)) {
      // Kept because the member may change just below, and the test further down must compare the
      // leader with the organisation before him.
      const Item* previous = columnOrganisation;
      // A leader can only widen the column: his organisation replaces the present one if it
      // contains it. A narrower or unrelated one leaves it unchanged.
      if (!columnOrganisation || (organisation && organisation->Contains(columnOrganisation))) {
        columnOrganisation = organisation;
      }
      // Follow mode picks its units step by step, so it needs neither a formation nor the list of
      // hexes.
      if (followMode) continue;
      if (count == 1) {
        formation = ColumnFormationOf(currentHex, side);
        if (formation == kNoFormation) {
          report = kAmbiguous;
          return false;
        }
        CollectColumnHexes(currentHex, side);
        // Added last, so the units left in the leader's hex move after the rest of the column.
        columnHexes.push_back(currentHex);
      } else if (formation != kNoFormation && previous && organisation &&
                 organisation != previous && organisation->Contains(previous)) {
        // The wider organisation may reach hexes behind those already listed. The search does not
        // go on from listed hexes, so the list has to be built afresh.
        columnHexes.clear();
        CollectColumnHexes(currentHex, side);
      }
    } else if (IsCombat(unit)) {
      if (!columnOrganisation) columnOrganisation = organisation;
      // Guns and routed units lend their organisation but no formation, so a selection of nothing
      // else ends as ambiguous outside follow mode.
      if (followMode || IsArtillery(unit) || IsRouted(unit)) continue;
      // The first unit can fail only on organisation, as no formation is set yet. After that
      // column and line exclude each other, while the other four formations demand that the unit
      // be in the same one.
      const bool mismatch =
          (formation == kColumnFormation && IsInFormation(unit, kLineFormation)) ||
          (formation == kLineFormation && IsInFormation(unit, kColumnFormation)) ||
          ((formation == kColumnOfMarchFormation || formation == kSkirmishFormation ||
            formation == kBlockFormation || formation == kOpenOrderFormation) &&
           !IsInFormation(unit, formation)) ||
          !IsInColumnOrganisation(unit);
      if (mismatch) {
        report = kAmbiguous;
        return false;
      }
      // The order settles overlaps: a unit in both column and open order gives column.
      for (int f : kFormationOrder) {
        if (IsInFormation(unit, f)) {
          formation = f;
          break;
        }
      }
      CollectColumnHexes(currentHex, side);
      // A single selected unit stands for its whole hex, so the rest of the stack follows later.
      // With several selected, the selection is taken as it is and the others stay.
      if (count == 1) columnHexes.push_back(currentHex);
    } else {
      // Any other unit, such as supply, makes its own item the organisation, replacing what
      // earlier units set.
      columnOrganisation = unit.item;
    }
  }
  return true;
}

void Column::StartColumnMove(CharString& report, HexCoor leading, HexCoor target,
                             const int32_t* positions, int count, bool follow, bool takeLeaders,
                             std::string& message, CharString& ladderReport) {
  // All state of an earlier column move is reset before the first check, so a refused start leaves
  // none of it behind.
  report = "";
  currentHex = leading;
  columnTargetHex = target;
  followMode = follow;
  columnMoveActive = follow ? 1 : 0;
  columnDirection = DirectionSet::FromAdjacent(leading.column, leading.row, target.column, target.row);
  columnMovePartnerFound = 0;
  columnMoveItem = nullptr;
  columnOrganisation = groupOrganisation = nullptr;
  formation = kNoFormation;
  // The target counts as already left, so follow mode does not draw units back out of it.
  leftHexes.assign(1, target);
  columnHexes.clear();
  retriedHexes.clear();
  movedItems.clear();
  // A distance of exactly 1 is required, which also refuses a target equal to the leading hex.
  if (!IsOnMap(leading.column, leading.row) || !IsOnMap(target.column, target.row) ||
      HexDistance(leading.column, leading.row, target.column, target.row) != 1) {
    report = "Cannot move units to non-adjacent hex";
    return;
  }
  const Stack& stack = UnitsAt(leading.column, leading.row);
  const auto* first = count > 0 && positions ? stack.Get(positions[0]) : nullptr;
  columnFacing = first ? first->value.facing : DirectionSet();
  // Follow mode can start without a selection and picks from the stack itself; a normal move needs
  // a leading unit.
  if (!first) {
    if (followMode) {
      MoveWholeStack(report, message, ladderReport);
    } else {
      report = kNoLeadingUnit;
    }
    return;
  }
  // The side holding the hex takes precedence; the argument serves only when the hex has no valid
  // holder.
  const int holder = GetHexSide(leading.column, leading.row, false);
  if (!TakeSelection(positions, count, IsSide(holder) ? holder : side, report)) return;
  std::vector<int32_t> group(positions, positions + count);
  if (!followMode) {
    if (formation == kNoFormation) {
      report = kAmbiguous;
      return;
    }
    // Skirmishers go without leaders, in line with MoveNextGroup, which does not accept leaders
    // for that formation either.
    if (formation != kSkirmishFormation && takeLeaders) AddHexLeaders(group, true);
  }
  MoveFirstGroup(report, std::move(group), message, ladderReport);
}

void Column::MoveFirstGroup(CharString& report, std::vector<int32_t> positions,
                            std::string& message, CharString& ladderReport) {
  if (!followMode) {
    // Recorded before the move, while the positions still name these units. If the target hex is
    // itself part of the column, MoveNextGroup then moves on only the units that stood there
    // before.
    for (int32_t position : positions) {
      const auto* node = UnitsAt(currentHex.column, currentHex.row).Get(position);
      if (node) movedItems.push_back(MovedItem{node->value.item, columnTargetHex});
    }
  } else if (HasMarchUnit(currentHex) && HasRoadConnection(currentHex, columnTargetHex)) {
    CutAtFirstUnit(currentHex, positions);
  }
  report = MoveGroup(currentHex, columnTargetHex, std::move(positions), message, ladderReport);
  if ((report.Length() == 0) && !followMode && formation == kLineFormation) FaceLeadersAlong(columnTargetHex);
}

// The hexes in `left` and `entered` describe a step only when moved is set. A call may return with
// neither moved nor done, when one hex had nothing to move; the caller then simply calls again.
void Column::ContinueColumnMove(CharString& report, HexCoor& left, HexCoor& entered, bool& moved,
                                int& count, bool& done, std::string& message,
                                CharString& ladderReport) {
  report = "";
  left = HexCoor(-1, -1);
  moved = false;
  done = false;
  if (followMode || !columnOrganisation) {
    // A march unit still standing in the current hex, with a road to the target, ends the run:
    // nothing is drawn up behind it.
    if (HasMarchUnit(currentHex) && HasRoadConnection(currentHex, columnTargetHex)) {
      entered = currentHex;
      done = true;
      return;
    }
    if (followMode) {
      entered = currentHex;
      MoveMarchColumn(report, entered, moved, done, message, ladderReport);
      // MoveMarchColumn has just appended the hex the group came from.
      if (moved) left = leftHexes.back();
      return;
    }
  }
  MoveNextGroup(report, left, entered, moved, count, done, message, ladderReport);
}

// Handles one listed hex per call and takes it off the list first, so a hex without neighbour,
// group or permission to move cannot hold up the column.
void Column::MoveNextGroup(CharString& report, HexCoor& left, HexCoor& entered, bool& moved,
                           int& count, bool& done, std::string& message, CharString& ladderReport) {
  if (columnHexes.empty()) {
    done = true;
    return;
  }
  const HexCoor hex = columnHexes.front();
  columnHexes.erase(columnHexes.begin());
  HexCoor next;
  if (!Neighbour(columnDirection, hex.column, hex.row, next)) return;
  std::vector<int32_t> group;
  bool allLeaders = true;
  int position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    const MapUnit& unit = node->value;
    if (HasMovedInto(unit.item, hex) || !IsInColumnOrganisation(unit)) continue;
    // Leaders, skirmishers and blocks may face any way; other units must face as the first
    // selected unit did at the start, or they stay behind.
    const bool facesAlong = IsLeader(unit) || IsSkirmisherPart(unit) || IsInBlock(unit) ||
                            unit.facing.Equals(columnFacing);
    const bool inFormation =
        IsInFormation(unit, formation) || (IsLeader(unit) && formation != kSkirmishFormation);
    // Each unit is tested alone, so one short of movement stays while the rest of its hex goes on.
    if (!facesAlong || !inFormation || !CanAffordStep(unit, hex, next)) continue;
    group.push_back(position);
    allLeaders = allLeaders && IsLeader(unit);
  }
  // Leaders do not go on without a unit.
  if (group.empty() || allLeaders) return;
  UnitSelection selection(hex.column, hex.row, group);
  if (!CheckMove(selection, next.column, next.row)) {
    // The hex may be blocked by one further ahead, so it gets one more try at the end of the list.
    // With A behind B, A fails, B moves off, then A can follow. A second refusal drops it, which
    // keeps the list from going round for ever.
    if (!Contains(retriedHexes, hex)) {
      columnHexes.push_back(hex);
      retriedHexes.push_back(hex);
    }
    return;
  }
  // Recorded before CommandMove changes the stack and the positions with it.
  for (int32_t p : selection.positions) {
    const auto* node = UnitsAt(hex.column, hex.row).Get(p);
    if (node) movedItems.push_back(MovedItem{node->value.item, next});
  }
  const int size = static_cast<int>(selection.positions.size());
  report = CommandMove(selection, next.column, next.row, message, ladderReport);
  if (!(report.Length() == 0)) return;
  if (formation == kLineFormation) FaceLeadersAlong(next);
  // Only units leaving the original target hex are counted, not those of the other hexes.
  if (hex == columnTargetHex) count += size;
  moved = true;
  left = hex;
  entered = next;
}

// The leaders of the hex and the units that `takes` accepts, in stack order;
// with `firstOnly` one such unit at most. While a column-of-march partner is
// pending only the leaders and that unit's item qualify.
std::vector<int32_t> Column::SelectLeadersAnd(HexCoor hex, bool firstOnly,
                                              const std::function<bool(const MapUnit&)>& takes) const {
  std::vector<int32_t> group;
  bool unitTaken = false;
  int position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    const MapUnit& unit = node->value;
    if (IsLeader(unit)) {
      // Leaders are taken whatever their organisation; `takes` is not asked about them.
      group.push_back(position);
      continue;
    }
    if (columnMovePartnerFound && unit.item != columnMoveItem) continue;
    if ((firstOnly && unitTaken) || !IsMarching(unit) || !takes(unit)) continue;
    group.push_back(position);
    unitTaken = true;
  }
  return group;
}

// The leaders and units of the column organisation in column of march or
// travel formation; with a road only the first such non-leader.
std::vector<int32_t> Column::SelectGroup(HexCoor hex, bool road) const {
  return SelectLeadersAnd(hex, road, [this](const MapUnit& unit) { return IsInColumnOrganisation(unit); });
}

// The leaders and the first march or travel-formation unit of the group organisation.
std::vector<int32_t> Column::SelectOrgGroup(HexCoor hex) const {
  return SelectLeadersAnd(hex, true, [this](const MapUnit& unit) {
    const Item* organisation = unit.Organisation();
    // Without a group organisation, any march unit will do.
    return !groupOrganisation || (organisation && groupOrganisation->Contains(organisation));
  });
}

// Looks round the current hex for the next group to draw into it. The rear half of a split unit
// comes first and ends the search; next a unit in travel formation on a road; last the unit with
// the cheapest step. If nothing is found the column is done.
void Column::MoveMarchColumn(CharString& report, HexCoor& entered, bool& moved, bool& done,
                             std::string& message, CharString& ladderReport) {
  const DirectionSet towardsTarget =
      DirectionSet::FromAdjacent(currentHex.column, currentHex.row, columnTargetHex.column, columnTargetHex.row);
  HexCoor chosen;
  bool partner = false;
  bool road = false;
  int cheapest = 0;
  for (int d = 0; d < 6 && !partner; ++d) {
    const DirectionSet direction = DirectionSet::FromIndex(d);
    // The units in that direction have already gone ahead.
    if (direction.Equals(towardsTarget)) continue;
    HexCoor next;
    if (!Neighbour(direction, currentHex.column, currentHex.row, next)) continue;
    if (UnitsAt(next.column, next.row).IsEmpty() || Contains(leftHexes, next)) continue;
    const bool roadHere = HasRoadConnection(currentHex, next);
    for (const auto* node = UnitsAt(next.column, next.row).first; node; node = node->next) {
      const MapUnit& unit = node->value;
      if (columnMoveItem && unit.item == columnMoveItem && IsInColumnOfMarch(unit) &&
          !unit.Has2(UnitFlags2::MarchLeadingHalf) && IsInColumnOrganisation(unit)) {
        chosen = next;
        partner = true;
        road = roadHere;
        break;
      }
    }
    if (partner) break;
    for (const auto* node = UnitsAt(next.column, next.row).first; node; node = node->next) {
      const MapUnit& unit = node->value;
      if (IsLeader(unit) || !IsInColumnOrganisation(unit)) continue;
      const int cost = AffordableStepCost(unit, next, currentHex);
      if (cost == 0) continue;
      // Leaves only this stack: the other directions are still searched, since one may hold the
      // partner half, and a later road hex replaces this one.
      if (roadHere && unit.Has(UnitFlags::TravelFormation)) {
        chosen = next;
        road = true;
        groupOrganisation = unit.Organisation();
        break;
      }
      // Once a road hex is found, cost no longer matters. On equal cost the earlier one stays:
      // with 4, 2 and 2 the first 2 is chosen.
      if (!road && (cheapest == 0 || cost < cheapest)) {
        cheapest = cost;
        chosen = next;
        groupOrganisation = unit.Organisation();
      }
    }
  }
  // Still the default hex, so no neighbour qualified.
  if (!chosen.IsValid()) {
    done = true;
    return;
  }
  // A partner or a road unit moves as one unit with the leaders. Otherwise all fitting units of
  // the stack may go, unless a road joins the hexes and limits them to one.
  const std::vector<int32_t> group =
      partner || road ? SelectOrgGroup(chosen) : SelectGroup(chosen, HasRoadConnection(currentHex, chosen));
  if (group.empty()) {
    done = true;
    return;
  }
  // The window shifts back one hex. With target A, current B and chosen C, the units of C go into
  // B, and the next call sees target B and current C. The copy is needed because currentHex is
  // overwritten before the move.
  const HexCoor into = currentHex;
  columnTargetHex = currentHex;
  currentHex = chosen;
  leftHexes.push_back(chosen);
  report = MoveGroup(chosen, into, group, message, ladderReport);
  if (!(report.Length() == 0)) return;
  entered = into;
  moved = true;
}

// Takes the stack from the top down to its first unit that is no leader: with two leaders and two
// units, positions 1, 2 and 3. If a partner half is pending, it goes on down to that unit.
void Column::MoveWholeStack(CharString& report, std::string& message, CharString& ladderReport) {
  std::vector<int32_t> group;
  int position = 1;
  for (const auto* node = UnitsAt(currentHex.column, currentHex.row).first; node;
       node = node->next, ++position) {
    group.push_back(position);
    const MapUnit& unit = node->value;
    const bool pendingPartner = columnMovePartnerFound && unit.item == columnMoveItem;
    if (pendingPartner || (!columnMovePartnerFound && !IsLeader(unit))) break;
  }
  // If the hex is within the stacking limit, leaders further down come along too, whatever their
  // organisation.
  if (HexStackingPoints(currentHex.column, currentHex.row) <=
      parameters->Value(IntParameter::MaxStacking)) {
    AddHexLeaders(group, false);
  }
  report = MoveGroup(currentHex, columnTargetHex, std::move(group), message, ladderReport);
}
