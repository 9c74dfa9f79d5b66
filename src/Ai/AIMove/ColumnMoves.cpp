// Column moves: far from the enemy an organisation comes forward as a
// string of stacks behind its leader. First the leader (with a unit), then
// stacks standing on map-edge hexes, then one unit at a time, each time the
// unit cheapest to bring to the column's head, the anchor hex.

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "Ai/AIMove/AIMove.h"
#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Logging.h"

using namespace unit_kinds;

namespace {

constexpr int kColumnLogLevel = 4;
constexpr int kColumnLogId = 4;
// Follower costs: movement kinds of the path search, by what moves.
constexpr int kFootKind = kSearchColumn;
constexpr int kMountedKind = kSearchCavalry;
constexpr int kSupplySearchKind = kSearchSupply;
constexpr int kMarchKind = kSearchColumnOfMarch;
constexpr int kFollowerPathMode = kPathTerrain;
// Dearer prices count as no path, and the unit is then rated by distance alone. One hex away
// without a path costs 100, which still beats a found path of 150; three hexes away costs 300 and
// loses to any path found.
constexpr int kFollowerCostLimit = 200;
// A unit without a path costs this much per hex of distance.
constexpr int kNoPathCostPerHex = 100;
// A follower search with a lower ceiling found nothing up to it.
constexpr int kPastCeiling = INT_MAX;
// A defence does not draw units out of its own fort with the enemy this near.
constexpr int kDefendedFortEnemyDistance = 3;

}  // namespace

void AIMove::LogColumnStep(const char* function, const AIOrder& order, const char* what) {
  if (_loglevel < kColumnLogLevel) return;
  const std::string line = std::string(function) + ": Turn [" + std::to_string(turn) + "] Side [" +
                           SideName(side).c_str() + "] Org [" + order.organisation->name.c_str() +
                           "] Dest [" + std::to_string(stepDestHex.column) + "," +
                           std::to_string(stepDestHex.row) + "] " + what;
  // The finished line goes in as an argument to %s, so a percent sign in an organisation's name is
  // not read as a format.
  LogMessage(LogDestination::AiLog, false, LogKind::Info, kColumnLogId, __FILE__, __LINE__, function,
             "%s", line.c_str());
}

bool AIMove::ColumnSteps(AIOrder& order, List<HexCoor>& changed, bool march,
                         const char* function, const char* const (&what)[3]) {
  // The anchor is a member and stays set after the call; stepDestHex is only the fallback when no
  // column head is fixed yet.
  if (!anchorHex.IsValid()) anchorHex = stepDestHex;
  // The leader first, then whole stacks, then single units.
  const char* step = nullptr;
  // A later move is tried only when the earlier one returned false. A failed try can still leave
  // traces: leaders may have been raised in their stack, and a unit may have been marked as spent.
  if (ColumnLeaderMove(order, changed, march)) {
    step = what[0];
  } else if (ColumnStackMove(order, changed, march)) {
    step = what[1];
  } else if (ColumnUnitMove(order, changed, march)) {
    step = what[2];
  }
  if (!step) return false;
  LogColumnStep(function, order, step);
  return true;
}

bool AIMove::ColumnMove(AIOrder& order, List<HexCoor>& changed) {
  return ColumnSteps(order, changed, false, "AIMove::ColumnMove",
                     {"March Leader", "March Stack", "March Unit"});
}

// With march set, followers are priced by the column of march search and stacks go by MarchStack
// instead of MoveStack. ColumnLeaderMove drops the flag again when the enemy is close to the
// leader.
bool AIMove::ColumnOfMarchMove(AIOrder& order, List<HexCoor>& changed) {
  return ColumnSteps(order, changed, true, "AIMove::ColumnOfMarchMove",
                     {"Column of March Leader", "Column of March Stack", "Column of March Unit"});
}

// True when another order of this side belongs to an organisation inside this one; an order for
// the organisation itself does not count. ColumnLeaderMove then leaves the leader where he is.
bool AIMove::HasSubordinateOrder(const Item* organisation) const {
  if (!organisation) return false;
  for (const auto* node = orderLists.Orders(side).first; node; node = node->next) {
    const Item* other = node->value.organisation;
    if (other && other != organisation && organisation->Contains(other)) return true;
  }
  return false;
}

// Ships pass before any state is looked at. For other units the state and wall tests apply to
// every order type, the rest only to defences.
bool AIMove::MayFollow(const MapUnit& unit, HexCoor hex, const AIOrder& order) {
  if (unit.IsShip()) return true;
  if (unit.Has(UnitFlags::Routed | UnitFlags::Fixed | UnitFlags::Uncrewed)) return false;
  if (IsOnWall(unit) || unit.Has(UnitFlags::CommittedToMelee)) return false;
  if (!AIOrder::IsDefendType(order.type)) return true;
  // A defence keeps what it holds: a fort of its own under the enemy's
  // nose, the ground at its destination, and guns that already cover the enemy.
  const int enemy = GetEnemyDistance(hex.column, hex.row);
  bool lost = false;
  const int fort = FortIndexOfHex(hex.column, hex.row, lost);
  if (fort != 0 && IsFortOwnedBy(fort, side) && enemy <= kDefendedFortEnemyDistance) return false;
  const HexCoor d = order.destination;
  if (d.IsValid() && HexDistance(hex.column, hex.row, d.column, d.row) <= GetAIStepLimit())
    return false;
  if (IsArtillery(unit)) {
    // Range alone is not enough: with reach 5 and the nearest enemy at 4, the guns are kept back
    // only if an enemy hex within 5 can be seen.
    const int reach = AIMove::FireRange(unit, false);
    if (reach >= enemy && HasEnemyInSight(hex, reach)) return false;
  }
  return true;
}

bool AIMove::HasMixedArms(const AIOrder& order) const {
  bool guns = false;
  bool others = false;
  return AnySideHexOfArea(order, [&](int column, int row) {
    return AnyUnit(UnitsAt(column, row), [&](const MapUnit& unit) {
      if (!IsCombat(unit) || !BelongsTo(unit, order.organisation)) return false;
      (IsArtillery(unit) ? guns : others) = true;
      return guns && others;
    });
  });
}

int AIMove::FollowerKind(const MapUnit& unit, bool march) const {
  if (march) return kMarchKind;
  if (IsSupply(unit)) return kSupplySearchKind;
  return IsMountedCavalry(unit) ? kMountedKind : kFootKind;
}

// Gathers the eligible units of the order's area, prices them all and returns the cheapest, with
// its hex in at. The result points into that hex's unit list, so it holds only until the stack
// changes. With no candidate it returns null and at is (-1, -1).
MapUnit* AIMove::PickFollower(const AIOrder& order, HexCoor target, HexCoor& at, bool skipPosts,
                              bool skipSkirmishers, bool march, bool escortOnly) {
  at = HexCoor(-1, -1);
  if (!order.organisation || order.area.IsEmpty() || !target.IsValid()) return nullptr;
  // A leader's escort comes neither from a gate nor from the guns of a mixed force.
  const bool skipGuns = escortOnly && HasMixedArms(order);
  struct Candidate {
    MapUnit* unit;
    HexCoor hex;
    int distance;
    int index;  // column-major order, which decides among equals
  };
  std::vector<Candidate> candidates;
  for (int column = std::max(0, order.area.minColumn);
       column <= std::min(columns - 1, order.area.maxColumn); ++column) {
    for (int row = std::max(0, order.area.minRow); row <= std::min(rows - 1, order.area.maxRow);
         ++row) {
      if (!IsHexOfSide(column, row, side)) continue;
      const HexCoor hex(column, row);
      if (escortOnly && IsIntactFortGate(column, row)) continue;
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        MapUnit& unit = node->value;
        if (IsLeader(unit) || !unit.item || !BelongsTo(unit, order.organisation)) continue;
        if ((skipSkirmishers && IsSkirmisherPart(unit)) || (skipGuns && IsArtillery(unit))) continue;
        // More than half the allowance spent rules a unit out: of 12 points, 6 spent still passes
        // and 7 does not. ColumnUnitMove relies on this when it marks a unit that could not move
        // as spent.
        if (2 * unit.movementSpent > unit.item->MovementAllowance() ||
            unit.Has2(UnitFlags2::Moved) || !MayFollow(unit, hex, order)) {
          continue;
        }
        if (skipPosts && MustStay(unit, hex)) continue;
        candidates.push_back(Candidate{&unit, hex,
                                       HexDistance(column, row, target.column, target.row),
                                       static_cast<int>(candidates.size())});
      }
    }
  }
  // A path costs at least the cheapest step of its kind for each hex of its
  // distance (one not found more): the nearest are costed first, the search
  // ends where none can do better, and no search looks past the best cost.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  // A floor that holds for every candidate: the lowest step cost of all the kinds present, and at
  // most the 100 per hex of a unit without a path.
  long cheapestStep = kNoPathCostPerHex;
  for (const Candidate& c : candidates)
    cheapestStep = std::min(cheapestStep, long{CheapestStepOfKind(FollowerKind(*c.unit, march))});
  // The candidates share the target and the battle does not change while
  // they are priced: one walk back from the target per search kind and wall
  // level prices them all, each as its own search would, up to the limit.
  std::vector<FollowerSearch> searches;
  for (const Candidate& c : candidates)
    searches.push_back({c.hex, FollowerKind(*c.unit, march), IsOnWall(*c.unit)});
  std::vector<int> known;
  PriceFollowers(searches, target, known);
  const Candidate* best = nullptr;
  int bestCost = INT_MAX;
  int bestLeft = 0;
  bool bestOnRoad = false;
  for (const Candidate& c : candidates) {
    // The list is sorted by distance, so no later candidate can do better either. With a cheapest
    // step of 2 and a best cost of 10, distance 6 means at least 12 and ends the loop; distance 5
    // could still tie.
    if (c.distance * cheapestStep > bestCost) break;
    const long unfound = long{kNoPathCostPerHex} * c.distance;
    const int price = known[static_cast<std::size_t>(&c - candidates.data())];
    int cost = FollowerCost(price, c.hex, target, std::min(kFollowerCostLimit, bestCost));
    // Suppose the best is 150 and a unit one hex away has no path. The first call, with ceiling
    // 150, gives kPastCeiling; the unfound cost of 100 could win, so the second call asks at the
    // full limit and gets 100. Had its path cost 170, the second call would return that and the
    // ranking would reject it.
    if (cost == kPastCeiling) {
      // Dearer than the best, or not found at all: only the latter may still win.
      if (unfound > bestCost) continue;
      cost = FollowerCost(price, c.hex, target, kFollowerCostLimit);
    }
    const int left = c.unit->item->MovementAllowance() - c.unit->movementSpent;
    const bool onRoad = HasRoadHexside(c.hex.column, c.hex.row);
    // Smaller tuples win: lower cost, then more movement left, then a hex with a road. At equal
    // cost, 8 points left (-8) beat 5 (-5).
    const auto rank = [](int cost, int left, bool road) {
      return std::make_tuple(cost, -left, !road);
    };
    if (best) {
      const auto mine = rank(cost, left, onRoad);
      const auto theirs = rank(bestCost, bestLeft, bestOnRoad);
      if (mine > theirs || (mine == theirs && c.index > best->index)) continue;
    }
    best = &c;
    bestCost = cost;
    bestLeft = left;
    bestOnRoad = onRoad;
  }
  if (!best) return nullptr;
  at = best->hex;
  return best->unit;
}

// Sets pathMode and the search kind on the object before reading CostFactor, and leaves both set.
// A search made afterwards must not count on the earlier values.
int AIMove::CheapestStepOfKind(int kind) {
  pathMode = kFollowerPathMode;
  SetSearchKind(kind);
  return CostFactor();
}

// Fills prices in step with searches, one for each. Ten foot units and three mounted ones, none on
// a wall, take two walks from the target instead of thirteen searches.
void AIMove::PriceFollowers(const std::vector<FollowerSearch>& searches, HexCoor target,
                            std::vector<int>& prices) {
  prices.assign(searches.size(), -1);
  std::map<std::pair<int, bool>, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < searches.size(); ++i)
    groups[{searches[i].kind, searches[i].onWall}].push_back(i);
  for (const auto& [search, members] : groups) {
    std::vector<HexCoor> starts;
    for (const std::size_t i : members) starts.push_back(searches[i].from);
    std::vector<int> costs;
    ++pathSearches;
    CostsToEnd(target, starts, search.first, kFollowerPathMode, search.second, kSearchBudgetMs,
               costs, kFollowerCostLimit);
    for (std::size_t k = 0; k < members.size(); ++k) prices[members[k]] = costs[k];
  }
}

// Turns a raw price into the cost used for ranking. A negative price or one above the ceiling is
// no answer: under a lowered ceiling that yields kPastCeiling, at the full limit a cost by
// distance.
int AIMove::FollowerCost(int price, HexCoor from, HexCoor target, int ceiling) {
  if (from == target) return 0;
  if (price >= 0 && price <= ceiling) return price;
  if (ceiling < kFollowerCostLimit) return kPastCeiling;
  // Counted only at the full limit, so a candidate that PickFollower asks about twice is counted
  // once.
  ++pathsNotFound;
  return kNoPathCostPerHex * HexDistance(from.column, from.row, target.column, target.row);
}

int AIMove::StackPositionOf(HexCoor hex, const MapUnit* unit) const {
  int position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    if (&node->value == unit) return position;
  }
  return 0;
}

// What it adds are leaders: those of the organisation itself or of one that contains it, unless
// they have moved or are already selected. They go behind the entries the selection already has.
void AIMove::AddFollowers(HexCoor hex, const Item* organisation, UnitSelection& selection,
                          bool keepMarchMark) {
  int position = 1;
  for (auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    MapUnit& unit = node->value;
    if (!IsLeader(unit) || unit.Has2(UnitFlags2::Moved)) continue;
    const Item* own = unit.Organisation();
    const bool ours = own == organisation || (own && own->Contains(organisation));
    if (!ours) continue;
    bool already = false;
    for (int32_t p : selection.positions) already = already || p == position;
    if (already) continue;
    selection.positions.push_back(position);
    if (!keepMarchMark) unit.flags &= ~UnitFlags::ComputerOpponentMark;
  }
}

bool AIMove::IsOrgUnit(const MapUnit& unit, const Item* organisation) const {
  return IsCombat(unit) && BelongsTo(unit, organisation) && !unit.Has2(UnitFlags2::Moved) &&
         !unit.Has2(UnitFlags2::MarchFollowingHalf) &&
         !unit.Has(UnitFlags::Routed | UnitFlags::Uncrewed | UnitFlags::Fixed) &&
         !IsSkirmisherPart(unit);
}

// Raises the leaders only if one stands below a unit that is no leader, and tells whether it did.
// Positions change with it, so it must run before they are collected, as in ColumnLeaderMove.
bool AIMove::LeadersToTop(HexCoor hex) {
  UnitSelection leaders(hex.column, hex.row, {});
  bool belowOther = false;
  bool otherSeen = false;
  int position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node;
       node = node->next, ++position) {
    if (!IsLeader(node->value)) {
      otherSeen = true;
      continue;
    }
    leaders.positions.push_back(position);
    belowOther = belowOther || otherSeen;
  }
  if (!belowOther) return false;
  MoveSelectedToTop(leaders);
  return true;
}

// Takes superiors and other leaders of the organisation in stack order and puts the commander
// last. With the commander at 1 and a superior at 2, the selection becomes 2, 1.
void AIMove::SelectColumnLeaders(HexCoor hex, const Item* organisation,
                                 UnitSelection& selection) const {
  int position = 1;
  int commander = 0;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node;
       node = node->next, ++position) {
    const MapUnit& unit = node->value;
    if (!IsLeader(unit) || unit.Has2(UnitFlags2::Moved)) continue;
    const Item* own = unit.Organisation();
    const bool commands = unit.IsCommanderOfOrganisation(organisation);
    const bool superior = own && own != organisation && own->Contains(organisation);
    if (superior || (own == organisation && !commands)) {
      selection.positions.push_back(position);
    } else if (commands && unit.IsCommandLeader() && commander == 0) {
      commander = position;
    }
  }
  // Without a commander nobody moves, even if superiors were found; the empty selection makes
  // ColumnLeaderMove give up.
  if (commander == 0) {
    selection.positions.clear();
    return;
  }
  selection.positions.push_back(commander);
}

bool AIMove::ColumnLeaderMove(AIOrder& order, List<HexCoor>& changed, bool march) {
  const HexCoor leaderHex = order.leaderHex;
  if (!leaderHex.IsValid() || leaderHex == anchorHex || HasSubordinateOrder(order.organisation))
    return false;
  LeadersToTop(leaderHex);
  UnitSelection selection(leaderHex.column, leaderHex.row, {});
  SelectColumnLeaders(leaderHex, order.organisation, selection);
  if (selection.positions.empty()) return false;
  // The column of march is given up when the enemy is at or within the threat limit; pricing and
  // movement below both use the reduced flag.
  march = march && GetEnemyThreat(leaderHex.column, leaderHex.row) > GetAIThreatLimit(side);
  HexCoor followerHex;
  const MapUnit* follower = PickFollower(order, stepDestHex, followerHex, false, true, march, true);
  const bool marked = (order.flags & (AIOrderFlags::Crossing | AIOrderFlags::Breach)) != 0;
  // How far off the follower may be before a unit from the leader's own hex goes instead. With
  // reach 3, a follower 4 hexes away is too far and the first fit unit here joins; with -1 none is
  // added.
  int reach = GetAIEngageRange(side);
  if (follower && followerHex == leaderHex) {
    reach = march ? GetAIThreatLimit(side) : reach;
  } else if (march || marked || IsIntactFortStructure(leaderHex.column, leaderHex.row)) {
    reach = -1;  // no unit goes along
  }
  const bool farFollower =
      follower && HexDistance(followerHex.column, followerHex.row, leaderHex.column,
                              leaderHex.row) > reach;
  if (reach >= 0 && (!follower || farFollower)) {
    int position = 1;
    for (const auto* node = UnitsAt(leaderHex.column, leaderHex.row).first; node;
         node = node->next, ++position) {
      if (!IsOrgUnit(node->value, order.organisation)) continue;
      selection.positions.push_back(position);
      break;
    }
  }
  int count = selection.Count();
  if (selection.Count() > 1) {
    const int stop = GetAIStepLimit();
    return march ? MarchStack(leaderHex, anchorHex, selection, count, order.organisation, stop,
                              changed)
                 : MoveStack(leaderHex, anchorHex, selection, count, false, stop, changed, false);
  }
  // False here lets ColumnSteps go on to the stack and the single unit, which can bring troops
  // forward while the leader waits.
  if (!follower || followerHex == leaderHex) return false;
  HexCoor target = followerHex;
  return MoveToHex(leaderHex, target, selection, count, 1, changed);
}

// Works only from a scan hex that is an exit hex, and takes one unit per call: the first fit
// combat unit there, together with its leaders.
bool AIMove::ColumnStackMove(AIOrder& order, List<HexCoor>& changed, bool march) {
  if (!scanHex.IsValid() || !IsExitHex(scanHex.column, scanHex.row)) return false;
  UnitSelection selection(scanHex.column, scanHex.row, {});
  int position = 1;
  for (const auto* node = UnitsAt(scanHex.column, scanHex.row).first; node;
       node = node->next, ++position) {
    const MapUnit& unit = node->value;
    if (IsCombat(unit) && BelongsTo(unit, order.organisation) && !IsSkirmisherPart(unit) &&
        !unit.Has(UnitFlags::Routed | UnitFlags::Fixed)) {
      selection.positions.push_back(position);
      break;
    }
  }
  if (selection.positions.empty()) return false;
  AddFollowers(scanHex, order.organisation, selection, march);
  int count = selection.Count();
  const int stop = GetAIStepLimit();
  return march ? MarchStack(scanHex, anchorHex, selection, count, order.organisation, stop, changed)
               : MoveStack(scanHex, anchorHex, selection, count, false, stop, changed, false);
}

bool AIMove::ColumnUnitMove(AIOrder& order, List<HexCoor>& changed, bool march) {
  HexCoor at;
  MapUnit* follower = PickFollower(order, anchorHex, at, true, true, march);
  if (!follower) return false;
  const int position = StackPositionOf(at, follower);
  if (position == 0) return false;
  UnitSelection selection(at.column, at.row, {position});
  if (!march && ColumnOfMarchActive) FromColumnOfMarch(selection);
  AddFollowers(at, order.organisation, selection, march);
  int count = selection.Count();
  const int stop = GetAIStepLimit();
  // The follower pointer was taken before this call. The check after it compares the address with
  // the unit now at that position, so the spent mark is not written through a pointer to a unit
  // that has gone.
  const bool acted =
      march ? MarchStack(at, anchorHex, selection, count, order.organisation, stop, changed)
            : MoveStack(at, anchorHex, selection, count, false, stop, changed, false);
  // A unit that could not move is done for this phase, so the next is tried.
  if (!acted && follower == FindUnitAt(at, position)) follower->movementSpent = kSpentMovement;
  return acted;
}

// The counterpart of StackPositionOf: position 1 is the first unit, and 0 or a number past the end
// gives null, which callers must test for.
MapUnit* AIMove::FindUnitAt(HexCoor hex, int position) {
  int index = 1;
  for (auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++index) {
    if (index == position) return &node->value;
  }
  return nullptr;
}
