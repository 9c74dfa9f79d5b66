// Re-planning down the organisation tree: the orders PrimeOrders queued are
// split, organisation by organisation, among each one's direct subordinates,
// whose orders are queued in turn. An order the player gives by hand stops
// the work until the order dialog hands it back through PlaceOrders. Once
// the queue is empty the closing steps run: arrivals, fall-backs, the
// script entries of single leaders and units, and the reserve.
//
// The placing of sub-orders along a frontage lives in ControlFrontage.cpp.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "Base/ItemKind.h"
#include "Base/Nations.h"
#include "Base/Phase.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/Move/MoveSupport.h"
#include "Units/Parameters/ParameterData.h"

using move_support::IsSide;

namespace {

// How an order was made (the order log's modes).
constexpr int32_t kUnsetMode = 0;
constexpr int32_t kAttackAllocationMode = 5;
constexpr int32_t kDefenceAllocationMode = 6;
constexpr int32_t kArrivalMode = 16;
constexpr int32_t kFallBackMode = 17;
constexpr int32_t kScriptMode = 18;
constexpr int32_t kReserveMode = 19;

// The scenario's state word asks for armies and wings to be planned by allocation.
constexpr uint32_t kAllocateArmiesFlag = 0x2;

// Fewer turns than this left send the reserve in all out.
constexpr int kLateBattleTurns = 10;
// An all-out attack counts a force this much stronger (percent) before it is too weak.
constexpr int kAllOutAttackBonus = 30;

// Kinds are ordered from the largest formation down, so a single comparison separates armies to
// brigades from leaders and units. A null item counts as no organisation, and callers rely on
// that.
bool IsOrganisationLevel(const Item* item) { return item && item->Kind() <= kBrigade; }

bool HasStrength(const OrgSummary* summary) { return summary && summary->TotalStrength() > 0; }

// The caller must already know that the total strength is above zero. The product is formed in 64
// bits, so large strengths do not overflow, and the result is cut off: 299 effective of 400 gives
// 74.
int64_t EffectivePercent(const OrgSummary& summary) {
  return int64_t{summary.TotalEffectiveStrength()} * 100 / summary.TotalStrength();
}

// The ends of a frontage belong to the destination they were laid out for, so steps that give an
// existing order a new destination call this straight after SetOrder.
void ClearFrontage(AIOrder& order) {
  order.leftEnd = HexCoor();
  order.rightEnd = HexCoor();
}

// Climbs the parent links. An item without a parent is its own top, and null gives null.
const Item* TopOrganisation(const Item* item) {
  while (item && item->parent) item = item->parent;
  return item;
}

int HexesBetween(HexCoor from, HexCoor to) {
  return HexDistance(from.column, from.row, to.column, to.row);
}

}  // namespace

// --- The queue ---

bool Control::PlanQueuedOrders(AIOrder& order, List<AIOrder>& subOrders) {
  replanSearches = 0;
  plannerPaths.clear();
  DropKeptStepCosts();
  SetResetBeforeSearch(false);
  while (!planningQueue.IsEmpty()) {
    // The first node's back link is the last node. The order is copied but stays queued until
    // PlaceOrders removes it. Since sub-orders are appended at the end, the work goes depth first:
    // a division's brigades are planned before its sister division.
    AIOrder next = planningQueue.first->prev->value;  // the last
    LogOrders("Need", next);
    bool changed = false;
    // The order of these steps matters: collecting sets changed from the standing order, the
    // script may then overwrite the order and set changed too, and assigning needs the final value
    // of both.
    CollectPlanSubOrders(next, subOrders, changed);
    ApplyScriptToOrder(next, changed);
    if (IsManualOrder(next)) {
      // The queue keeps the order as the script left it: the entries are gone.
      planningQueue.first->prev->value = next;
      SetResetBeforeSearch(true);
      order = next;
      return true;
    }
    AssignSubOrders(next, subOrders, changed);
    PlaceOrders(next, subOrders);
  }
  subOrders.Clear();

  // Arrivals come before the fall-backs, so an order given to a newcomer here can still be turned
  // into a retreat by FallBackStep.
  const int mover = side;
  for (const auto* node = orderLists.Summaries().first; node; node = node->next) {
    const OrgSummary& summary = node->value;
    if (summary.arriving && HasStrength(&summary) &&
        AIOrderList::SideOf(summary.organisation) == mover) {
      GiveArrivalOrder(summary);
    }
  }
  FallBackStep();
  // Fall-backs run in every phase that plans, but single leaders, units and the reserve get orders
  // only in the movement phase.
  if (phase == MovementPhase) {
    SingleItemScriptStep();
    ReserveStep();
  }
  plannerPaths.clear();
  SetResetBeforeSearch(true);
  return false;
}

// Files one planned order and queues its sub-orders. The sub-orders are not put in the order list
// here; each gets there when its own turn in the queue comes.
void Control::PlaceOrders(const AIOrder& order, const List<AIOrder>& subOrders) {
  // Must come before the appending below: the entry just planned is still the last one, and
  // afterwards a sub-order would be removed in its place.
  if (planningQueue.first) planningQueue.Remove(planningQueue.first->prev);
  orderLists.ReplaceOrderFirst(order);
  RestartSideScan(AIOrderList::SideOf(order.organisation));
  for (const auto* node = subOrders.first; node; node = node->next) {
    planningQueue.Append(node->value);
    LogOrders("Place", node->value);
  }
}

// Sorts a side's list after a change. The running scan is moved back to the head of the list only
// when the list belongs to the side being planned; the other side's list has no scan to restart
// here.
void Control::RestartSideScan(int orderSide) {
  if (!IsSide(orderSide)) return;
  orderLists.SortSide(orderSide);
  if (orderSide != side) return;
  orderLists.current = orderLists.Orders(orderSide).first;
  StartAreaScan();
}

// An order is the player's when its leader is found among the command leaders of its side. The
// comparison is by pointer, and a placeholder leader never counts.
bool Control::IsManualOrder(const AIOrder& order) const {
  const Item* leader = order.leader.item;
  const int orderSide = AIOrderList::SideOf(order.organisation);
  if (!leader || !IsSide(orderSide) || order.leader.Has(UnitFlags::PlaceholderLeader)) return false;
  for (const auto* node = CommandLeaders(orderSide).first; node; node = node->next) {
    if (node->value == leader) return true;
  }
  return false;
}

// Fills subOrders with one entry per subordinate organisation: the standing order where there is
// one, a blank no-order otherwise, so that later steps can give it a task. Below brigade the list
// stays empty and changed is left as the caller set it.
void Control::CollectPlanSubOrders(const AIOrder& order, List<AIOrder>& subOrders,
                                   bool& changed) {
  subOrders.Clear();
  const Item* organisation = order.organisation;
  if (!IsOrganisationLevel(organisation)) return;
  AIOrder standing;
  const bool found = orderLists.CollectSubOrders(organisation, standing, subOrders);
  // An order the list does not hold yet is new to the organisation.
  changed = !found || standing.type != order.type || standing.destination != order.destination;
  const auto* compound = static_cast<const CompoundItem*>(organisation);
  for (const auto* child = compound->children.first; child; child = child->next) {
    const Item* subordinate = child->value;
    if (!IsOrganisationLevel(subordinate)) continue;
    bool ordered = false;
    for (const auto* node = subOrders.first; node && !ordered; node = node->next) {
      ordered = node->value.organisation == subordinate;
    }
    if (!ordered) subOrders.Append(NoOrderOrder(subordinate, orderLists.FindOrCreateSummary(subordinate)));
  }
}

// Applies due entries for this organisation in list order, so when several are due the last one
// wins. Each is used up, even under a leader of the player's, where it is dropped without touching
// the order.
void Control::ApplyScriptToOrder(AIOrder& order, bool& changed) {
  if (!order.organisation || selectedAIScript < 0 || selectedAIScript >= AIScriptCount()) return;
  List<ScriptOrder>& entries = aiScripts[static_cast<std::size_t>(selectedAIScript)].orders;
  const int orderSide = AIOrderList::SideOf(order.organisation);
  auto* node = entries.first;
  while (node) {
    // The next node is fetched first because the current one may be removed from the list before
    // the loop moves on.
    auto* following = node->next;
    const ScriptOrder& entry = node->value;
    if (entry.organisation == order.organisation && DateNotAfter(entry.date, *this)) {
      if (!IsUnderManualLeader(order.organisation, orderSide)) {
        order.SetOrder(entry.orderType, entry.hex.column, entry.hex.row, kScriptMode, entry.number);
        LogOrders("SCR 1", order);
        changed = true;
      }
      entries.Remove(node);
    }
    node = following;
  }
}

// --- Assigning the sub-orders ---

void Control::AssignSubOrders(AIOrder& order, List<AIOrder>& subOrders, bool changed) {
  // An organisation without an order passes that state down only when it is new. Otherwise the
  // subordinates keep what they have, for instance orders given to them directly.
  if (order.type == kNoOrder) {
    if (!changed) return;
    for (auto* node = subOrders.first; node; node = node->next) {
      node->value.SetOrder(kNoOrder, -1, -1, kUnsetMode, 0);
      ClearFrontage(node->value);
    }
    return;
  }
  const int kind = order.organisation ? order.organisation->Kind() : kUnitKind;
  if (kind <= kWing && (aiFlags & kAllocateArmiesFlag) != 0) {
    // An empty list also leaves this true; the allocation then finds nobody to choose and returns.
    bool allWithout = true;
    for (const auto* node = subOrders.first; node; node = node->next) {
      allWithout = allWithout && node->value.type == kNoOrder;
    }
    if (AIOrder::IsAttackType(order.type) && (allWithout || changed)) {
      AllocateAttack(order, subOrders);
    } else if (AIOrder::IsDefendType(order.type) && allWithout) {
      AllocateDefence(order, subOrders);
    }
    // Runs after either allocation and also when neither applied, so it has to cope with
    // sub-orders that already have a task.
    ReassignUnplaced(order, subOrders);
  } else {
    AssignFrontage(order, subOrders, changed);
  }
}

namespace {

// The sub-order whose troops stand nearest the hex; with `onlyWithout`
// only those without an order count. Summaries are made where missing: an
// organisation whose leader is not on the map still has its troops.
ListNode<AIOrder>* NearestSubOrder(List<AIOrder>& subOrders, AIOrderList& orders,
                                   HexCoor target, bool onlyWithout) {
  ListNode<AIOrder>* best = nullptr;
  int bestDistance = INT_MAX;
  for (auto* node = subOrders.first; node; node = node->next) {
    if (onlyWithout && node->value.type != kNoOrder) continue;
    const OrgSummary* summary = orders.FindOrCreateSummary(node->value.organisation);
    // Organisations without troops or without a valid centre cannot be measured and are passed
    // over. On equal distance the earlier sub-order in the list stays chosen.
    if (!HasStrength(summary) || !summary->Centre().IsValid()) continue;
    const int distance = HexesBetween(summary->Centre(), target);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = node;
    }
  }
  return best;
}

}  // namespace

// The first target is the order's own destination, later ones come from PickAttackCandidate. A
// sub-order that already has a task may be chosen again, except in an all-out attack, but it is
// redirected only if its present destination is already held by the side; if not, allocation ends.
void Control::AllocateAttack(const AIOrder& order, List<AIOrder>& subOrders) {
  const int mover = side;
  const bool onlyWithout = order.type == kAttackExtreme;
  std::vector<HexCoor> targets;
  HexCoor target = order.destination;
  // Each target held by the side frees an allocated sub-order for another:
  // the loop ends when a target comes round again, and at the latest once
  // every sub-order has had one.
  for (int given = 0; given < subOrders.Count(); ++given) {
    ListNode<AIOrder>* chosen = NearestSubOrder(subOrders, orderLists, target, onlyWithout);
    if (!chosen) return;
    AIOrder& subOrder = chosen->value;
    if (subOrder.type != kNoOrder) {
      const HexCoor held = subOrder.destination;
      // The map test comes first so that the side of a hex is never asked for outside the map.
      if (!IsOnMap(held.column, held.row) || GetHexSide(held.column, held.row, false) != mover) {
        return;
      }
    }
    subOrder.SetOrder(order.type, target.column, target.row, kAttackAllocationMode, 0);
    ClearFrontage(subOrder);
    targets.push_back(target);
    const ObjectiveCandidate* next = PickAttackCandidate(mover);
    if (!next || std::find(targets.begin(), targets.end(), next->hex) != targets.end()) return;
    target = next->hex;
  }
}

// Each pass gives an order to one sub-order that had none, so the number left shrinks and the loop
// must end. It stops early at the first organisation that is neither all mounted nor all
// artillery.
void Control::AllocateDefence(const AIOrder& order, List<AIOrder>& subOrders) {
  HexCoor target = order.destination;
  for (;;) {
    ListNode<AIOrder>* chosen = NearestSubOrder(subOrders, orderLists, target, true);
    if (!chosen) return;
    AIOrder& subOrder = chosen->value;
    subOrder.SetOrder(order.type, target.column, target.row, kDefenceAllocationMode,
                      subOrder.value);
    const OrgSummary* summary = orderLists.FindOrCreateSummary(subOrder.organisation);
    // Horse and guns alone do not hold a place: the next one goes there too.
    if (!summary || (!summary->allMounted && !summary->allArtillery)) return;
    const ObjectiveCandidate* next = PickDefenceCandidate(side);
    if (!next) return;
    target = next->hex;
  }
}

// --- Closing steps ---

bool Control::IsTooWeakFor(const OrgSummary& summary, int32_t type) const {
  // Returning here for zero strength also protects the division in EffectivePercent. Ships are
  // never judged too weak.
  if (summary.TotalStrength() <= 0 || summary.allShips) return false;
  int64_t percent = EffectivePercent(summary);
  // The percentage is cut off, so this means less than one percent effective: 5 of 600 gives 0 and
  // is too weak, 6 of 600 gives 1 and holds on.
  if (type == kDefendExtreme) return percent == 0;
  if (type == kAttackExtreme) percent += kAllOutAttackBonus;
  const int limit = summary.allMounted     ? tuning.mountedWeakPercent
                    : summary.allArtillery ? tuning.artilleryWeakPercent
                                           : tuning.footWeakPercent;
  return percent < limit;
}

// Sends an arrival without an order to the nearer of the best defence and attack candidates. A
// missing candidate counts as endlessly far, and equal distances go to the attack: 4 and 4 hexes
// means attack.
void Control::GiveArrivalOrder(const OrgSummary& arrival) {
  const Item* organisation = arrival.organisation;
  const AIOrder* existing = orderLists.FindOrder(organisation);
  if (existing && existing->type != kNoOrder) {
    LogOrders("ADH-F", *existing);
    return;
  }
  const int mover = side;
  const HexCoor from = arrival.Centre();
  auto* defence = const_cast<ObjectiveCandidate*>(PickDefenceCandidate(mover));
  auto* attack = const_cast<ObjectiveCandidate*>(PickAttackCandidate(mover));
  const int defenceDistance = defence ? HexesBetween(from, defence->hex) : INT_MAX;
  const int attackDistance = attack ? HexesBetween(from, attack->hex) : INT_MAX;
  ObjectiveCandidate* target = nullptr;
  int32_t type = kNoOrder;
  const char* step = "ADH-F";
  if (defence && defenceDistance < attackDistance) {
    target = defence;
    type = kDefend;
    step = "ADH-D";
  } else if (attack) {
    target = attack;
    type = kAttack;
    step = "ADH-A";
  }
  if (!target) {
    if (existing) LogOrders(step, *existing);
    return;
  }
  // The strength sent is booked on the chosen candidate itself, which is why the const is cast
  // away above. From a load of -300, an arrival of 500 makes 200, and ReserveStep tests this same
  // field for a shortfall.
  target->load += arrival.TotalEffectiveStrength();
  const bool siege = parameters && parameters->IsSiegeScenario() != 0;
  const bool weakened = !siege && AIOrderList::IsWeakened(type, arrival);
  const AIOrder order(organisation, type, target->hex, arrival.area, arrival.leader,
                      arrival.leaderHex, weakened ? AIOrderFlags::Weakened : 0u, kArrivalMode);
  orderLists.ReplaceOrder(order);
  LogOrders(step, order);
  RestartSideScan(mover);
}

// Turns the orders of weak divisions and smaller formations near the enemy into retreats. Manual
// orders are left alone, and an order must already exist, since it is changed in place in the
// list.
void Control::FallBackStep() {
  const int limit = GetAIStepLimit();
  const List<OrgSummary>& summaries = orderLists.Summaries();
  // Last first: the first node's back link is the last node.
  for (const auto* node = summaries.first ? summaries.first->prev : nullptr; node;
       node = node == summaries.first ? nullptr : node->prev) {
    const OrgSummary& summary = node->value;
    const Item* organisation = summary.organisation;
    if (!organisation || organisation->Kind() < kDivision) continue;
    const HexCoor centre = summary.Centre();
    if (!IsOnMap(centre.column, centre.row) || GetEnemyThreat(centre.column, centre.row) > limit) {
      continue;
    }
    AIOrder* order = orderLists.FindOrder(organisation);
    if (!order || AIOrderList::SideOf(organisation) != side || IsManualOrder(*order) ||
        !IsTooWeakFor(summary, order->type)) {
      continue;
    }
    const HexCoor back = FallBackHex(centre, summary.allShips != 0);
    if (!back.IsValid()) continue;
    // The kind of task is kept and only the place changes; an organisation without an order
    // defends where it ends up.
    order->SetOrder(order->type == kNoOrder ? kDefend : order->type, back.column, back.row,
                    kFallBackMode, 0);
    ClearFrontage(*order);
    LogOrders("FBack", *order);
  }
}

// Walks from hex to hex towards higher threat values until one exceeds the step limit. With a
// limit of 5, a walk through 3, 4, 5 ends on a hex of 6. If no neighbour is better it ends where
// it stands, possibly at the start.
HexCoor Control::FallBackHex(HexCoor from, bool allShips) const {
  const int limit = GetAIStepLimit();
  RandomSC generator(StepSeed());
  HexCoor at = from;
  while (GetEnemyThreat(at.column, at.row) <= limit) {
    const int here = GetEnemyThreat(at.column, at.row);
    // Picks at random among the better neighbours. The generator is seeded from StepSeed, so the
    // same seed and situation give the same way back.
    RandomChooser chooser(&generator);
    HexCoor step;
    for (int direction = 0; direction < 6; ++direction) {
      HexCoor neighbour;
      if (!Neighbour(DirectionSet::FromIndex(direction), at.column, at.row, neighbour)) continue;
      // Only strictly higher values count, so the walk cannot return to a hex it has left and is
      // bound to end.
      if (GetEnemyThreat(neighbour.column, neighbour.row) <= here) continue;
      if (IsBlockedFor(neighbour, allShips)) continue;
      if (chooser.Offer()) step = neighbour;
    }
    if (!step.IsValid()) break;
    at = step;
  }
  return at;
}

// Deals with the entries ApplyScriptToOrder never matches in the queue, those below brigade.
// Unlike there, an entry for an item under a leader of the player's is kept and can still take
// effect later.
void Control::SingleItemScriptStep() {
  if (selectedAIScript < 0 || selectedAIScript >= AIScriptCount()) return;
  const int mover = side;
  List<ScriptOrder>& entries = aiScripts[static_cast<std::size_t>(selectedAIScript)].orders;
  auto* node = entries.first;
  while (node) {
    auto* following = node->next;
    const ScriptOrder& entry = node->value;
    const Item* item = entry.organisation;
    if (item && !IsOrganisationLevel(item) && AIOrderList::SideOf(item) == mover &&
        DateNotAfter(entry.date, *this) && !IsUnderManualLeader(item, mover)) {
      AIOrder order = NoOrderOrder(item, orderLists.FindOrCreateSummary(item));
      order.SetOrder(entry.orderType, entry.hex.column, entry.hex.row, kScriptMode, entry.number);
      LogOrders("SCR 2", order);
      orderLists.ReplaceOrderFirst(order);
      RestartSideScan(mover);
      entries.Remove(node);
    }
    node = following;
  }
}

void Control::ReserveStep() {
  const int mover = side;
  // The current turn counts as one of those left. With a last turn of 40, turn 31 leaves 10 and is
  // not late, while turn 32 leaves 9 and is.
  const int late = lastTurn - turn + 1 < kLateBattleTurns ? 1 : 0;
  const ObjectiveCandidate* objective = PickDefenceCandidate(mover);
  // Only a negative load, a place still short of strength, calls for the reserve.
  if (!objective || objective->load >= 0) return;
  int attacking = 0;
  for (const auto* node = orderLists.Orders(mover).first; node; node = node->next) {
    if (AIOrder::IsAttackType(node->value.type) && node->value.destination == objective->hex) {
      ++attacking;
    }
  }
  // Two orders attacking the same hex are enough, or three when it is late.
  if (attacking >= late + 2) return;
  AIOrder* reserve = nullptr;
  int nearest = INT_MAX;
  for (auto* node = orderLists.Orders(mover).first; node; node = node->next) {
    AIOrder& order = node->value;
    // The reserve is a brigade with no order whose leader is in travel formation, while the top of
    // its own tree does have an order. The nearest by its leader's hex is taken, and one brigade
    // at most is sent per call.
    if (!order.organisation || order.organisation->Kind() != kBrigade || order.type != kNoOrder) {
      continue;
    }
    if (!order.leader.Has(UnitFlags::TravelFormation)) continue;
    if (orderLists.GetOrderType(TopOrganisation(order.organisation)) == kNoOrder) continue;
    const int distance = HexesBetween(order.leaderHex, objective->hex);
    if (distance < nearest) {
      nearest = distance;
      reserve = &order;
    }
  }
  if (!reserve) return;
  // Adding late moves one step on from kAttack, so the numbering of the order types must keep the
  // all-out attack directly behind it.
  reserve->SetOrder(kAttack + late, objective->hex.column, objective->hex.row, kReserveMode, 0);
  ClearFrontage(*reserve);
  LogOrders("Resrv", *reserve);
}
