// Placing an order's sub-orders along its frontage: the two ends of a line
// around the destination, widened over the positions the other sub-orders
// already hold, and each sub-order in turn sent to an end (or, in a siege,
// to a gate, wall or breach) by the cheapest way there.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "Base/ItemKind.h"
#include "Base/Map/Terrain.h"
#include "Base/Nations.h"
#include "Base/Phase.h"
#include "Base/Title.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/Parameters/ParameterData.h"

// The working state of one pass. A sub-order waits in setAside until it is placed and then goes
// back to subOrders, by value. The parent and subOrders are references to the caller's own, so the
// results land there. The size of taken numbers the sub-orders in PlaceSubOrder, and its hexes
// push the ends outward in FrontageEnds.
struct SubOrderPlacement {
  AIOrder& parent;
  HexCoor centre;  // of the parent's troops
  List<AIOrder>& subOrders;
  List<AIOrder> setAside;
  std::vector<HexCoor> taken;
};

namespace {

// How a sub-order's place was chosen (the order log's modes).
constexpr int32_t kAttackLeftMode = 7;
// The left-end modes each open a run of three for EndMode: 10, 11 and 12 here, 13, 14 and 15 for
// the enemy, 7, 8 and 9 for the attack. A new mode must stay out of these runs.
constexpr int32_t kDestinationLeftMode = 10;
constexpr int32_t kEnemyLeftMode = 13;
constexpr int32_t kAttackObjectiveMode = 3;
constexpr int32_t kGateFromOutsideMode = 20;
constexpr int32_t kGateFromInsideMode = 21;
constexpr int32_t kHoldBreachMode = 22;
constexpr int32_t kHoldGateMode = 23;
// The siege values of the parameter table: storm from anywhere, or only
// from outside the side's own standing forts.
constexpr int kStormAlwaysSiegeValue = 1;
constexpr int kStormFromOutsideSiegeValue = 2;

// A search for the cost of the ways to an end may take this long (ms).
constexpr int kPathCostBudgetMs = 100;
// Without a way, an attack prices each hex of the distance this high.
constexpr int kAttackNoPathFactor = 5;
// With this factor a defence without a way pays the plain distance in hexes.
constexpr int kDefenceNoPathFactor = 1;

constexpr uint32_t kEnemyLeaderObjectivesFlag = 0x1;
constexpr uint32_t kAllocateArmiesFlag = 0x2;
constexpr uint32_t kAutoDefensiveFireRule = 0x200000;
constexpr int32_t kShipTitleType = 1;
// An objective with this side-A value is held where it stands: no frontage.
constexpr int32_t kHoldInPlaceValue = -1;
// Outside sieges every fourth sub-order placed follows its parent.
constexpr int kFollowParentEvery = 4;

// --- Widening the ends over the taken positions, by direction sector ---

enum class Measure { Column, Row, Sum, Difference };
// One rule for pushing an end outward: the coordinate measure to compare and the direction in
// which it grows.
struct Widening {
  Measure measure;
  int sign;  // +1 the larger value widens, -1 the smaller
};
struct SectorWidening {
  Widening right;
  Widening left;
};
// Indexed by the sector from the troops' centre to the destination, so the row order must match
// AIOrder::SectorOf. In the first row the right end moves to a larger column and the left end to a
// smaller sum of column and row.
constexpr std::array<SectorWidening, 8> kWidening = {{
    {{Measure::Column, +1}, {Measure::Sum, -1}},
    {{Measure::Difference, -1}, {Measure::Column, -1}},
    {{Measure::Difference, +1}, {Measure::Column, +1}},
    {{Measure::Column, -1}, {Measure::Sum, +1}},
    {{Measure::Sum, +1}, {Measure::Row, -1}},
    {{Measure::Row, -1}, {Measure::Difference, +1}},
    {{Measure::Row, +1}, {Measure::Difference, -1}},
    {{Measure::Sum, -1}, {Measure::Row, +1}},
}};

// Sum and Difference measure along the map's diagonals: for column 4, row 7 they give 11 and 3.
int MeasureOf(Measure measure, HexCoor hex) {
  switch (measure) {
    case Measure::Column:
      return hex.column;
    case Measure::Row:
      return hex.row;
    case Measure::Sum:
      return hex.column + hex.row;
    case Measure::Difference:
      return hex.row - hex.column;
  }
  return 0;
}

// The end takes over the whole position, not one coordinate of it, and a tie leaves it alone. With
// Sum and sign -1, an end at (10, 10) and a position at (8, 9) give -1 * (17 - 20) = 3, so the end
// moves to (8, 9).
void Widen(HexCoor& end, const Widening& widening, HexCoor position) {
  if (widening.sign * (MeasureOf(widening.measure, position) - MeasureOf(widening.measure, end)) > 0) {
    end = position;
  }
}

// --- Spreading the ends to the frontage's width, by direction sector ---

enum class End { Left, Right };
enum class Axis { Column, Row };
// Half and HalfUp always add up to the width, odd ones included: 5 splits into 2 and 3.
enum class Amount { Width, Half, HalfUp };  // w, w / 2, (w + 1) / 2
struct Shift {
  End end;
  Axis axis;
  int sign;
  Amount amount;
};
using Shifts = std::array<Shift, 3>;
// An attack and the other order types spread differently in the same sector, so each has its own
// three shifts.
struct SectorShifts {
  Shifts attack;
  Shifts other;
};
constexpr End L = End::Left;
constexpr End R = End::Right;
constexpr Axis C = Axis::Column;
constexpr Axis W = Axis::Row;
constexpr Amount kW = Amount::Width;
constexpr Amount kH = Amount::Half;
constexpr Amount kV = Amount::HalfUp;
// Indexed by sector like kWidening. In each set one end moves the full width along one axis, while
// the other splits the width over both axes. The first attack set with width 5 moves the left end
// 5 columns down, and the right end 2 columns up and 3 rows down.
constexpr std::array<SectorShifts, 8> kShifts = {{
    {{{{L, C, -1, kW}, {R, C, +1, kH}, {R, W, -1, kV}}}, {{{L, C, -1, kH}, {L, W, +1, kV}, {R, C, +1, kW}}}},
    {{{{L, C, -1, kH}, {L, W, -1, kV}, {R, C, +1, kW}}}, {{{L, C, -1, kW}, {R, C, +1, kH}, {R, W, +1, kV}}}},
    {{{{R, C, -1, kW}, {L, C, +1, kH}, {L, W, +1, kV}}}, {{{R, C, -1, kH}, {R, W, -1, kV}, {L, C, +1, kW}}}},
    {{{{L, C, +1, kW}, {R, C, -1, kH}, {R, W, +1, kV}}}, {{{R, C, -1, kW}, {L, C, +1, kH}, {L, W, -1, kV}}}},
    {{{{L, C, -1, kV}, {L, W, +1, kH}, {R, W, -1, kW}}}, {{{L, W, +1, kW}, {R, C, +1, kV}, {R, W, -1, kH}}}},
    {{{{L, W, -1, kW}, {R, C, +1, kV}, {R, W, +1, kH}}}, {{{L, C, -1, kV}, {L, W, -1, kH}, {R, W, +1, kW}}}},
    {{{{L, W, +1, kW}, {R, C, -1, kV}, {R, W, -1, kH}}}, {{{L, C, +1, kV}, {L, W, +1, kH}, {R, W, -1, kW}}}},
    {{{{L, C, +1, kV}, {L, W, -1, kH}, {R, W, +1, kW}}}, {{{L, W, -1, kW}, {R, C, -1, kV}, {R, W, +1, kH}}}},
}};

// Shifts add to where the ends already are and may carry them off the map; FrontageEnds clamps
// them afterwards. A width of 0 leaves both ends in place.
void ApplyShifts(const Shifts& shifts, int width, HexCoor& left, HexCoor& right) {
  for (const Shift& shift : shifts) {
    const int amount = shift.amount == Amount::Width  ? width
                       : shift.amount == Amount::Half ? width / 2
                                                      : (width + 1) / 2;
    HexCoor& end = shift.end == End::Left ? left : right;
    int32_t& coordinate = shift.axis == Axis::Column ? end.column : end.row;
    coordinate += shift.sign * amount;
  }
}

bool HasStrength(const OrgSummary* summary) { return summary && summary->TotalStrength() > 0; }

// A sub-order of artillery, horse or ships alone goes only where its parent
// is of the same kind.
bool KindsFit(const OrgSummary* subordinate, const OrgSummary* parent) {
  // Troops without a summary have no known kind and count as fitting.
  if (!subordinate) return true;
  const auto fits = [](uint8_t sub, const OrgSummary* own, uint8_t OrgSummary::*kind) {
    // The test runs one way: an all-artillery sub-order fails under a mixed parent, but a mixed
    // sub-order passes under an all-artillery parent.
    return !sub || (own && own->*kind);
  };
  return fits(subordinate->allArtillery, parent, &OrgSummary::allArtillery) &&
         fits(subordinate->allMounted, parent, &OrgSummary::allMounted) &&
         fits(subordinate->allShips, parent, &OrgSummary::allShips);
}

// Stricter than KindsFit: all three flags must be equal both ways, and a missing summary never
// matches.
bool SameKinds(const OrgSummary* a, const OrgSummary* b) {
  return a && b && a->allMounted == b->allMounted && a->allArtillery == b->allArtillery &&
         a->allShips == b->allShips;
}

}  // namespace

// --- Which sub-orders are placed ---

void Control::AssignFrontage(AIOrder& order, List<AIOrder>& subOrders, bool changed) {
  // Splits the sub-orders into those that keep their orders and those set aside for a new place,
  // then places the latter. Kept destinations must all be collected before PlaceSetAside runs,
  // since they decide where the first ends lie.
  const OrgSummary* own = orderLists.FindOrCreateSummary(order.organisation);
  SubOrderPlacement placing{order, own ? own->Centre() : HexCoor(), subOrders, {}, {}};
  auto* node = subOrders.first;
  while (node) {
    // Read before Remove can take the node off the list.
    auto* following = node->next;
    const AIOrder& subOrder = node->value;
    bool keeps = true;
    // An existing order is reconsidered just when the parent's order changed; a sub-order without
    // one is looked at every time.
    if (subOrder.type == kNoOrder || changed) {
      const char* skip = SkipReason(order, subOrder, changed);
      if (skip) {
        LogOrders(skip, subOrder);
      } else {
        keeps = false;
      }
    }
    if (!keeps) {
      // The copy must be made before Remove, because subOrder refers into the node.
      placing.setAside.Append(subOrder);
      subOrders.Remove(node);
    } else if (subOrder.destination.IsValid() &&
               SameKinds(orderLists.FindOrCreateSummary(subOrder.organisation), own)) {
      // Troops of another kind do not push the frontage outward: a cavalry sub-order under a mixed
      // parent keeps its place but is not counted here.
      placing.taken.push_back(subOrder.destination);
    }
    node = following;
  }
  PlaceSetAside(placing);
}

// Does the same split for sub-orders still without an order whose troops have strength but no unit
// on the map. SkipReason is not asked, and each valid destination among the rest counts as taken,
// whatever the kind of troops.
void Control::ReassignUnplaced(AIOrder& order, List<AIOrder>& subOrders) {
  const OrgSummary* own = orderLists.FindOrCreateSummary(order.organisation);
  SubOrderPlacement placing{order, own ? own->Centre() : HexCoor(), subOrders, {}, {}};
  auto* node = subOrders.first;
  while (node) {
    auto* following = node->next;
    const AIOrder& subOrder = node->value;
    const OrgSummary* summary = orderLists.FindOrCreateSummary(subOrder.organisation);
    // Troops still on their way to the battle take a place on the frontage.
    if (subOrder.type == kNoOrder && HasStrength(summary) && summary->noUnitOnMap) {
      placing.setAside.Append(subOrder);
      subOrders.Remove(node);
    } else if (subOrder.destination.IsValid()) {
      placing.taken.push_back(subOrder.destination);
    }
    node = following;
  }
  PlaceSetAside(placing);
}

// Answers null when the sub-order is to be placed, otherwise the log text of the first reason that
// applies.
const char* Control::SkipReason(const AIOrder& order, const AIOrder& subOrder, bool changed) {
  // In this phase with this rule on, the tests below are passed over, the one for strength
  // included.
  if (phase == DefensiveFirePhase && (optionalRules & kAutoDefensiveFireRule) != 0) return nullptr;
  // A sub-order with a value of its own is left alone unless the parent's order changed.
  if (!changed && subOrder.value != 0) return "SKIP1";
  const OrgSummary* summary = orderLists.FindOrCreateSummary(subOrder.organisation);
  // Must stay ahead of the percentage test, which divides by TotalStrength.
  if (!HasStrength(summary)) return "SKIP2";
  if (summary->fixed) return "SKIP3";
  if (TitleType() == kShipTitleType && summary->allShips) return "SKIP4";
  // Concerns divisions under a kAttack order, not an extreme attack. An effective strength of 30
  // out of 80 gives 3000 / 80 = 37 percent, skipped when the tuning limit is 38 or more. The
  // 64-bit product keeps large strengths from overflowing.
  if ((aiFlags & kAllocateArmiesFlag) != 0 && subOrder.organisation->Kind() == kDivision &&
      order.type == kAttack &&
      int64_t{summary->TotalEffectiveStrength()} * 100 / summary->TotalStrength() <
          tuning.divisionSkipPercent) {
    return "SKIP5";
  }
  return nullptr;
}

// Each successful PlaceSubOrder takes one entry out of setAside, so the loop ends; a false answer
// means that none of those left could be chosen.
void Control::PlaceSetAside(SubOrderPlacement& placing) {
  while (!placing.setAside.IsEmpty() && PlaceSubOrder(placing)) {
  }
  // Those that found no place keep the orders they had.
  for (const auto* node = placing.setAside.first; node; node = node->next) {
    // They join the end of the list, so the sub-orders may come out in another sequence than they
    // went in.
    placing.subOrders.Append(node->value);
  }
  placing.setAside.Clear();
}

// --- Placing one sub-order ---

struct SubOrderChoice {
  // Points into setAside and is good until that node is removed; null means that nothing was
  // chosen.
  ListNode<AIOrder>* subOrder = nullptr;
  HexCoor target;
  int32_t mode = 0;
  bool holdsFort = false;  // a garrison's place: the order becomes an extreme defence
};

namespace {

// From a left mode of 7 this gives 7 for the left end, 8 for the right and 9 when both ends are
// one hex.
int32_t EndMode(int32_t leftMode, HexCoor end, HexCoor left, HexCoor right) {
  if (left == right) return leftMode + 2;
  return end == left ? leftMode : leftMode + 1;
}

}  // namespace

// Works out the ends, lets one of the four choosers pick a waiting sub-order and its target, then
// writes the order and moves it to subOrders. The ends are worked out anew on each call because
// every placement can add to taken. On false no sub-order has moved, though the parent has its new
// ends.
bool Control::PlaceSubOrder(SubOrderPlacement& placing) {
  AIOrder& parent = placing.parent;
  HexCoor left, right;
  FrontageEnds(parent, placing.centre, placing.taken, left, right);
  parent.leftEnd = left;
  parent.rightEnd = right;
  // Counts from 1 and includes the kept sub-orders whose destinations are in taken: with two of
  // those, the first one placed here is number 3.
  const int placed = static_cast<int>(placing.taken.size()) + 1;
  const bool siege = parameters && parameters->IsSiegeScenario() != 0;
  const bool attack = AIOrder::IsAttackType(parent.type);

  SubOrderChoice choice;
  if (attack) {
    // A siege attack that finds no target falls back to the ends of the frontage, as the defence
    // below does.
    if (!(siege && StormsFrom(placing.centre) && ChooseSiegeAttack(placing, choice))) {
      ChooseAttackEnd(placing, left, right, choice);
    }
  } else if (!(siege && ChooseSiegeDefence(placing, choice))) {
    // Every other sub-order measures its end from the destination (never
    // under an army), the others from the enemy.
    const bool towardDestination = placed % 2 == 1 && parent.organisation &&
                                   parent.organisation->Kind() != kArmy &&
                                   IsOnMap(parent.destination.column, parent.destination.row);
    ChooseDefenceEnd(placing, left, right, towardDestination, choice);
  }
  if (!choice.subOrder) return false;

  // Copied before the removal, as the choice points to the node being removed.
  AIOrder subOrder = choice.subOrder->value;
  placing.setAside.Remove(choice.subOrder);
  const OrgSummary* summary = orderLists.FindOrCreateSummary(subOrder.organisation);
  const OrgSummary* own = orderLists.FindOrCreateSummary(parent.organisation);
  // Compared as unsigned, so a negative value ranks above every positive one: -1 against a
  // parent's 500 stays -1.
  const int32_t value = static_cast<uint32_t>(subOrder.value) > static_cast<uint32_t>(parent.value)
                            ? subOrder.value
                            : parent.value;
  // Outside a siege numbers 4, 8, 12 and so on go to the parent's destination instead of the
  // chosen end.
  const bool onTurn = siege || placed % kFollowParentEvery != 0;
  if (KindsFit(summary, own) && onTurn &&
      !IsBlockedFor(choice.target, summary && summary->allShips)) {
    subOrder.SetOrder(choice.holdsFort ? kDefendExtreme : parent.type, choice.target.column,
                      choice.target.row, choice.mode, value);
    placing.taken.push_back(choice.target);
  } else {
    // Kinds that do not fit, a blocked target or the fourth turn end here. The sub-order is still
    // placed, with the parent's mode instead of the chosen one.
    subOrder.SetOrder(parent.type, parent.destination.column, parent.destination.row, parent.mode,
                      value);
    // Its parent's destination is a place taken too: the count goes on.
    if (parent.destination.IsValid()) placing.taken.push_back(parent.destination);
  }
  // Siege troops without a leader get an empty leader and their own centre as leader hex, so
  // nothing stale from the earlier order remains.
  if (summary && summary->siegeTroops && !summary->HasLeader()) {
    subOrder.leader = MapUnit();
    subOrder.leaderHex = summary->Centre();
  }
  subOrder.leftEnd = left;
  subOrder.rightEnd = right;
  // Asked after SetOrder, because the answer depends on the new order type; in a siege the flag is
  // not set.
  const bool weakened = !siege && summary && AIOrderList::IsWeakened(subOrder.type, *summary);
  // The three flags belong to the old order and are cleared first; of them, just Weakened can be
  // set again here.
  subOrder.flags &= ~uint32_t{AIOrderFlags::Weakened | AIOrderFlags::Crossing | AIOrderFlags::Breach};
  if (weakened) subOrder.flags |= AIOrderFlags::Weakened;
  placing.subOrders.Append(subOrder);
  return true;
}

// Chooses sub-order and end together, from all pairings of waiting troops that have strength with
// the two ends. When none has strength the choice stays empty and the pass stops.
void Control::ChooseAttackEnd(SubOrderPlacement& placing, HexCoor left, HexCoor right,
                              SubOrderChoice& choice) {
  const auto kindOf = [](const OrgSummary& summary) {
    // Pricing and lookup must use the same search kind, since it is part of the key under which a
    // cost is kept.
    return summary.allShips ? kSearchShip : kSearchColumn;
  };
  const auto cost = [&](const OrgSummary& summary, HexCoor end) {
    return PlannerPathCost(summary.Centre(), end, kindOf(summary), kAttackNoPathFactor);
  };
  // Every way to an end is priced at once, by one search from the end.
  std::vector<PlannerWay> ways;
  for (const auto* node = placing.setAside.first; node; node = node->next) {
    const OrgSummary* summary = orderLists.FindOrCreateSummary(node->value.organisation);
    if (HasStrength(summary)) ways.push_back({summary->Centre(), kindOf(*summary)});
  }
  // When both ends are one hex the second call finds every cost known and searches nothing.
  for (const HexCoor end : {left, right}) PricePlannerWays(ways, end);
  // The sub-order and end of the cheapest way; a tie is tossed for.
  int best = INT_MAX;
  for (auto* node = placing.setAside.first; node; node = node->next) {
    const OrgSummary* summary = orderLists.FindOrCreateSummary(node->value.organisation);
    if (!HasStrength(summary)) continue;
    // One hex is tried once, otherwise it would tie with itself and use up a random draw.
    const int ends = left == right ? 1 : 2;
    for (int index = 0; index < ends; ++index) {
      const HexCoor end = index == 0 ? left : right;
      const int price = cost(*summary, end);
      // The draw is made on an exact tie alone, so the order of these tests affects how many
      // random numbers are used.
      if (price < best || (price == best && RandomDraw(false) < 0.5)) {
        best = price;
        choice = {node, end, EndMode(kAttackLeftMode, end, left, right)};
      }
    }
  }
}

// Settles the end first and then finds the sub-order for it, unlike ChooseAttackEnd. Sub-orders
// without strength take part here too.
void Control::ChooseDefenceEnd(SubOrderPlacement& placing, HexCoor left, HexCoor right,
                               bool towardDestination, SubOrderChoice& choice) {
  const HexCoor destination = placing.parent.destination;
  int leftScore, rightScore;
  // The lower score wins in both cases: the end nearer to the destination, or the one with the
  // smaller enemy threat. Distances of 4 on the left and 2 on the right choose the right end.
  if (towardDestination) {
    leftScore = HexDistance(left.column, left.row, destination.column, destination.row);
    rightScore = HexDistance(right.column, right.row, destination.column, destination.row);
  } else {
    leftScore = GetEnemyThreat(left.column, left.row);
    rightScore = GetEnemyThreat(right.column, right.row);
  }
  // Testing for different ends first avoids a random draw when there is nothing to choose.
  const bool pickRight = left != right && (rightScore < leftScore ||
                                           (rightScore == leftScore && RandomDraw(false) < 0.5));
  const HexCoor end = pickRight ? right : left;
  const int32_t leftMode = towardDestination ? kDestinationLeftMode : kEnemyLeftMode;
  const bool byColumnOfMarch = parameters && parameters->Value(IntParameter::PathFlag) != 0;
  // Used for pricing and again for the comparison, so both build the same key. Ships keep their
  // own search kind whatever the path flag says.
  const auto wayOf = [&](const AIOrder& subOrder) {
    const OrgSummary* summary = orderLists.FindOrCreateSummary(subOrder.organisation);
    const int kind = summary && summary->allShips ? kSearchShip
                     : byColumnOfMarch            ? kSearchColumnOfMarch
                                                  : kSearchColumn;
    return PlannerWay{summary ? summary->Centre() : HexCoor(), kind};
  };
  std::vector<PlannerWay> ways;
  for (const auto* node = placing.setAside.first; node; node = node->next) {
    ways.push_back(wayOf(node->value));
  }
  PricePlannerWays(ways, end);
  // The sub-order with the cheapest way there; the first of equals.
  int best = INT_MAX;
  for (auto* node = placing.setAside.first; node; node = node->next) {
    const PlannerWay way = wayOf(node->value);
    const int cost = PlannerPathCost(way.from, end, way.searchKind, kDefenceNoPathFactor);
    if (cost < best) {
      best = cost;
      choice = {node, end, EndMode(leftMode, end, left, right)};
    }
  }
}

// --- Sieges ---

bool Control::StormsFrom(HexCoor centre) const {
  // Without parameters the value is 0, which answers false.
  const int siegeValue = parameters ? parameters->IsSiegeScenario() : 0;
  if (siegeValue == kStormAlwaysSiegeValue) return true;
  if (siegeValue != kStormFromOutsideSiegeValue) return false;
  bool lost = false;
  const int fort = IsOnMap(centre.column, centre.row) ? FortIndexOfHex(centre.column, centre.row, lost) : 0;
  // With the second siege value just troops inside a standing fort of the side to move are kept
  // from storming. A centre off the map counts as outside any fort.
  return fort == 0 || lost || !IsFortOwnedBy(fort, side);
}

// Looks at the organisation's units in this one hex. A siege unit or one with a fire range settles
// it at once; otherwise a single cavalry unit is enough for a no. A hex with none of its units
// answers true.
bool Control::MayStormFrom(const Item* organisation, HexCoor at) const {
  bool anyMounted = false;
  for (const auto* node = UnitsAt(at.column, at.row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!unit.item || unit.item->Kind() != kUnitKind || !organisation->Contains(unit.item)) continue;
    const bool siegeUnit = unit.item->IsArtillery() || unit.item->IsSapper() ||
                           unit.Has2(UnitFlags2::LadderReady);
    if (siegeUnit || HasFireRange(unit)) return true;
    anyMounted = anyMounted || unit.item->UnitClass() == kCavalry;
  }
  return !anyMounted;
}

// Takes the first waiting sub-order with a usable target and does not compare it with later ones,
// so the sequence of setAside decides who storms.
bool Control::ChooseSiegeAttack(SubOrderPlacement& placing, SubOrderChoice& choice) {
  // Twice the threat radius: a radius of 5 allows targets up to 10 hexes away.
  const int reach = 2 * SiegeThreatRadius();
  for (auto* node = placing.setAside.first; node; node = node->next) {
    const AIOrder& subOrder = node->value;
    const OrgSummary* summary = orderLists.FindOrCreateSummary(subOrder.organisation);
    // One that already has a value is passed over here but stays in setAside, where the frontage
    // can still use it.
    if (subOrder.value != 0 || !HasStrength(summary)) continue;
    const HexCoor from = summary->leaderHex.IsValid() ? summary->leaderHex : summary->Centre();
    if (!IsOnMap(from.column, from.row) || !MayStormFrom(subOrder.organisation, from)) continue;
    const ObjectiveCandidate* target = ChooseSiegeCandidate(from);
    if (!target) continue;
    const HexCoor at = target->hex;
    const bool withinReach = HexDistance(from.column, from.row, at.column, at.row) <= reach;
    bool lost = false;
    const bool inFort = FortIndexOfHex(from.column, from.row, lost) != 0;
    // Anything but an intact gate is itself the destination. An intact gate is approached from the
    // side the troops are on: from inside a fort at any distance, from outside within reach.
    if (!IsIntactFortGate(at.column, at.row)) {
      if (withinReach) choice = {node, at, kAttackObjectiveMode};
    } else if (inFort) {
      const HexCoor inside = GateApproachHex(at.column, at.row, true, false);
      if (inside.IsValid()) choice = {node, inside, kGateFromInsideMode};
    } else if (withinReach) {
      const HexCoor outside = GateApproachHex(at.column, at.row, true, true);
      if (outside.IsValid()) choice = {node, outside, kGateFromOutsideMode};
    }
    // A target too far off or without an approach hex leaves the choice empty, and the next
    // sub-order is tried.
    if (choice.subOrder) return true;
  }
  return false;
}

// Finds the first waiting foot troops inside a standing fort that can hold a place there. A
// threatened structure comes first; an intact gate is the second resort.
bool Control::ChooseSiegeDefence(SubOrderPlacement& placing, SubOrderChoice& choice) {
  for (auto* node = placing.setAside.first; node; node = node->next) {
    const AIOrder& subOrder = node->value;
    const OrgSummary* summary = orderLists.FindOrCreateSummary(subOrder.organisation);
    if (subOrder.value != 0 || !HasStrength(summary)) continue;
    if (summary->allShips || summary->unarmed || summary->allArtillery || summary->allMounted) continue;
    const int kind = subOrder.organisation->Kind();
    // Kinds numbered after kDivision stay where they are once most of their troops are on the
    // walls.
    if (kind > kDivision && summary->IsMostlyOnWalls()) continue;
    const HexCoor from = summary->leaderHex.IsValid() ? summary->leaderHex : summary->Centre();
    if (!IsOnMap(from.column, from.row)) continue;
    bool lost = false;
    // Troops outside a fort, or in one already lost, have nothing to hold and are left to the
    // frontage.
    if (FortIndexOfHex(from.column, from.row, lost) == 0 || lost) continue;

    ObjectiveCandidate* target = SiegeCandidateNear(from);
    HexCoor place;
    int32_t mode = kHoldBreachMode;
    if (target) {
      const HexCoor at = target->hex;
      // Wall, then tower, then gate: the first structure found decides which approach is asked
      // for. For a wall or tower a second try with the third argument on follows when the first
      // gives no hex.
      if (HasAnyFortWall(at.column, at.row)) {
        place = WallApproachHex(at.column, at.row, false, false);
        if (!place.IsValid()) place = WallApproachHex(at.column, at.row, true, false);
      } else if (HasAnyFortTower(at.column, at.row)) {
        place = TowerApproachHex(at.column, at.row, false, false);
        if (!place.IsValid()) place = TowerApproachHex(at.column, at.row, true, false);
      } else if (HasFortGate(at.column, at.row)) {
        place = GateApproachHex(at.column, at.row, IsIntactFortGate(at.column, at.row), false);
      }
    }
    // Also reached when a threatened structure has no approach hex. The target is then replaced,
    // so it always matches the place found.
    if (!place.IsValid()) {
      target = ChooseSiegeCandidate(from);
      mode = kHoldGateMode;
      if (target && IsIntactFortGate(target->hex.column, target->hex.row)) {
        place = GateApproachHex(target->hex.column, target->hex.row, true, false);
      }
    }
    // Past this line target cannot be null, because place is set from a target alone.
    if (!place.IsValid()) continue;
    // A brigade strong enough to hold claims the place for itself.
    if (kind == kBrigade && !IsTooWeakFor(*summary, kDefend)) target->taken = 1;
    // The final true marks a garrison's place, which PlaceSubOrder turns into kDefendExtreme.
    choice = {node, place, mode, true};
    return true;
  }
  return false;
}

// Searches once per pair of hexes and search kind, then answers from plannerPaths.
int Control::PlannerPathCost(HexCoor from, HexCoor to, int searchKind, int noPathFactor) {
  const std::array<int, 5> key = {from.column, from.row, to.column, to.row, searchKind};
  auto known = plannerPaths.find(key);
  if (known == plannerPaths.end()) {
    ++replanSearches;
    List<HexCoor> path;
    int cost = 0;
    const bool found =
        FindPath(from, to, path, cost, true, searchKind, kPathTerrain, false, kPathCostBudgetMs) >= 0;
    // A missing way is stored as -1 and not as a priced distance, so one entry serves both
    // callers: over 6 hexes an attack pays 5 * 6 = 30 and a defence 6.
    known = plannerPaths.emplace(key, found ? cost : -1).first;
  }
  if (known->second >= 0) return known->second;
  return noPathFactor * HexDistance(from.column, from.row, to.column, to.row);
}

// Fills plannerPaths ahead of PlannerPathCost, so that a later lookup for the same way needs no
// search of its own. One search per kind covers all the starts.
void Control::PricePlannerWays(const std::vector<PlannerWay>& ways, HexCoor to) {
  std::vector<int> kinds;
  for (const PlannerWay& way : ways) {
    if (std::find(kinds.begin(), kinds.end(), way.searchKind) == kinds.end()) kinds.push_back(way.searchKind);
  }
  for (const int kind : kinds) {
    std::vector<HexCoor> starts;
    for (const PlannerWay& way : ways) {
      const std::array<int, 5> key = {way.from.column, way.from.row, to.column, to.row, kind};
      // Starts already priced and repeated starts are left out, so a kind with nothing new costs
      // no search.
      if (way.searchKind == kind && !plannerPaths.contains(key) &&
          std::find(starts.begin(), starts.end(), way.from) == starts.end()) {
        starts.push_back(way.from);
      }
    }
    if (starts.empty()) continue;
    ++replanSearches;
    std::vector<int> costs;
    CostsToEnd(to, starts, kind, kPathTerrain, false, kPathCostBudgetMs, costs);
    for (std::size_t i = 0; i < starts.size(); ++i) {
      // The costs must come in the sequence of starts, with a negative one for no way, because
      // PlannerPathCost reads them so.
      plannerPaths.emplace(std::array<int, 5>{starts[i].column, starts[i].row, to.column, to.row, kind},
                           costs[i]);
    }
  }
}

// Shares plannerPaths with the costs. The -1 in place of a search kind keeps these 0 and 1 answers
// from being read as path costs, so no search kind may use that number.
bool Control::PlannerCanReach(HexCoor from, HexCoor to) {
  constexpr int kReachKey = -1;
  const std::array<int, 5> key = {from.column, from.row, to.column, to.row, kReachKey};
  auto known = plannerPaths.find(key);
  if (known == plannerPaths.end()) {
    ++replanSearches;
    known = plannerPaths.emplace(key, CanReachAtAll(from, to) ? 1 : 0).first;
  }
  return known->second != 0;
}

// --- The frontage ---

int Control::FrontageWidth(const AIOrder& parent, HexCoor centre) const {
  const Item* organisation = parent.organisation;
  // A width of 0 spreads nothing: the ends stay at the destination or at the positions that
  // widened them.
  if (!organisation || !parameters) return 0;
  const int division = parameters->NationValue(NationParameter::CommandDivision, organisation->nation);
  const int brigade = parameters->NationValue(NationParameter::CommandBrigade, organisation->nation);
  const int kind = organisation->Kind();
  // Whole-number division rounds down: a division value of 5 gives 7, a brigade value of 3 gives
  // 4.
  int width = kind <= kCorps ? division * 3 / 2 : brigade * 3 / 2;
  // With either flag set, kinds up to kWing get twice the factor: a division value of 5 gives 15
  // instead of 7.
  if (kind <= kWing && (aiFlags & (kEnemyLeaderObjectivesFlag | kAllocateArmiesFlag)) != 0) {
    width = division * 3;
  }
  bool lost = false;
  if (parameters->IsSiegeScenario() != 0 && IsOnMap(centre.column, centre.row) &&
      FortIndexOfHex(centre.column, centre.row, lost) != 0) {
    // Inside a fort in a siege the width shrinks to a third, 7 to 2. Returning here keeps the
    // extreme attack's reduction from applying as well.
    return width / 3;
  }
  // An extreme attack is packed closer: a width of 7 becomes 21 / 4 = 5.
  return parent.type == kAttackExtreme ? width * 3 / 4 : width;
}

// Starts both ends at the destination, widens them over the taken positions, spreads them by the
// width and then tests each hex. An end that fails goes back to the destination, so callers must
// expect both ends on one hex.
void Control::FrontageEnds(const AIOrder& parent, HexCoor centre,
                           const std::vector<HexCoor>& taken, HexCoor& left, HexCoor& right) {
  const HexCoor destination = parent.destination;
  left = destination;
  right = destination;
  // With nothing taken yet both ends are the destination, so the first sub-order goes there. A
  // destination off the map is handed back unchanged.
  if (taken.empty() || !IsOnMap(destination.column, destination.row)) return;
  const Objective* objective = objectives.Find(destination.column, destination.row);
  // Applies just when the objective's owner is on the same side as the order's organisation; all
  // its sub-orders then get the destination as both ends.
  if (objective && objective->sideValues[0] == kHoldInPlaceValue &&
      NationSide(objective->owner) == AIOrderList::SideOf(parent.organisation)) {
    return;
  }

  // The box is the centre hex alone, so the sector is the direction from the troops to their
  // destination.
  const auto sector = static_cast<std::size_t>(
      AIOrder::SectorOf(HexBox{centre.column, centre.column, centre.row, centre.row}, destination));
  for (const HexCoor position : taken) {
    // Widening must precede the shifts, so that new ends fall beyond places already held. In the
    // first sector, for an attack of width 4 on (20, 20) with that hex taken, the ends are (16,
    // 20) and (22, 18). Once (16, 20) is taken too, the left end widens to it and shifts on to
    // (12, 20).
    Widen(right, kWidening[sector].right, position);
    Widen(left, kWidening[sector].left, position);
  }
  const SectorShifts& shifts = kShifts[sector];
  ApplyShifts(AIOrder::IsAttackType(parent.type) ? shifts.attack : shifts.other,
              FrontageWidth(parent, centre), left, right);

  // Troops not yet counted are no fleet.
  const OrgSummary* own = orderLists.FindOrCreateSummary(parent.organisation);
  const bool allShips = own && own->unitCount > 0 && own->allShips;
  bool centreLost = false;
  const int centreFort = IsOnMap(centre.column, centre.row)
                             ? FortIndexOfHex(centre.column, centre.row, centreLost)
                             : 0;
  for (HexCoor* end : {&left, &right}) {
    // Clamped before the fort lookup, so that the tests below work on a hex of the map.
    end->column = std::clamp(end->column, 0, columns - 1);
    end->row = std::clamp(end->row, 0, rows - 1);
    bool lost = false;
    const int fort = FortIndexOfHex(end->column, end->row, lost);
    // An end inside a fort is accepted when the troops' centre is in the same fort or the fort is
    // lost.
    bool usable = !IsBlockedFor(*end, allShips) && (fort == 0 || fort == centreFort || lost);
    // An end at the destination stays there whatever the answer.
    usable = usable && (*end == destination || PlannerCanReach(centre, *end));
    if (!usable) *end = destination;
  }
}

bool Control::IsBlockedFor(HexCoor hex, bool allShips) const {
  const int column = hex.column;
  const int row = hex.row;
  // Must come first, since the tests below read the map at this hex.
  if (!IsOnMap(column, row)) return true;
  // Stakes, marsh and walls stop ships as well as land troops. The water test closes water to land
  // troops and land to ships, so allShips has to describe the whole sub-order.
  return HasHexFlag(column, row, HexFlagBits::Abatis) || !GetArcherStakes(column, row).IsEmpty() ||
         Terrain(column, row) == TerrainMarsh || HasWallOrTower(column, row) ||
         IsWater(column, row) != allShips;
}
