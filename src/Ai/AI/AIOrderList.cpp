/*
 * Adds up units into one summary per organisation and carries the results into the orders, which
 * are held in one list per side. A refresh goes through RebuildSummariesForOrders, AddUnit for the
 * units, then FinishSummaries, which passes figures up to superiors and ends in RefreshOrders. The
 * current pointer refers to a node of these lists, so the removals here reset it when its node
 * goes. Most lookups take the side from the organisation's nation.
 */
#include "Ai/AI/AIOrderList.h"

#include <vector>

#include "Units/Numeric/NumericHelpers.h"

namespace {

constexpr int kArtilleryMenPerGun = 25;
constexpr int32_t kTiredFatigue = 300;
constexpr int32_t kExhaustedFatigue = 600;
// Below half of its strength still fighting an organisation counts as weakened.
constexpr double kWeakenedShare = 0.5;

bool IsSide(int side) { return side == 0 || side == 1; }

// Strengths come from files that may make them as large as they like: the
// totals stop at the ends of int rather than wrap.
void Add(int& total, int64_t amount) { total = ClampToInt(int64_t{total} + amount); }

// The strength a unit still fights with: tired and disordered units less.
int64_t EffectiveStrength(const MapUnit& unit, int64_t strength) {
  // Only the first matching case applies. Of 1000 men, 500 count at fatigue 650 and 750 at fatigue
  // 300, even if they are disordered too; disorder alone leaves 800.
  if (unit.fatigue >= kExhaustedFatigue) return strength / 2;
  if (unit.fatigue >= kTiredFatigue) return strength * 3 / 4;
  if (unit.Has(UnitFlags::Disordered)) return strength * 4 / 5;
  return strength;
}

bool IsMountedClass(int32_t unitClass) {
  return unitClass == kCavalry || unitClass == kHorseArtillery;
}

// The organisation of `sub` lies below that of `superior` (not the same item).
bool IsSuperior(const OrgSummary& superior, const OrgSummary& sub) {
  return superior.organisation && sub.organisation && superior.organisation != sub.organisation &&
         superior.organisation->Contains(sub.organisation);
}

}  // namespace

// --- OrgSummary ---

void OrgSummary::AddUnit(const MapUnit& unit, int column, int row, bool arrivingUnit) {
  const Item* item = unit.item;
  if (!item || item->Kind() == kSupplyKind) return;
  // The box is widened before the tests below, so leaders and uncrewed guns extend it although
  // they add no strength. Supplies have already been left out.
  area.Include(column, row);
  const bool leaderKind = item->Kind() == kLeaderKind;
  const bool uncrewed = unit.Has(UnitFlags::Uncrewed);
  if (!leaderKind) {
    // Guns are turned into men so that they can be added to other troops: 6 guns count as 150. The
    // product is 64-bit because strengths from files may be large.
    const int64_t strength =
        int64_t{unit.strength} * (item->IsArtillery() ? kArtilleryMenPerGun : 1);
    if (!uncrewed) {
      Add(ownStrength, strength);
      Add(columnSum, column);
      Add(rowSum, row);
      Add(unitCount, 1);
      if (unit.Has2(UnitFlags2::OnWall)) Add(wallCount, 1);
    }
    // Routed units stay in ownStrength but not in ownEffective, so a rout lowers the share that
    // IsWeakened tests.
    if (!uncrewed && !unit.Has(UnitFlags::Routed) && item->WeaponId() != 0) {
      Add(ownEffective, EffectiveStrength(unit, strength));
    }
    // A single unit that can move is enough to clear this mark for the whole organisation.
    if (!unit.Has(UnitFlags::Fixed) && item->MovementAllowance() != 0) fixed = 0;
  }
  if (unit.IsCommandLeader()) {
    leader = unit;
    leaderHex = HexCoor(column, row);
  } else {
    // These marks can only be cleared, here and in Absorb, so each holds only while no unit has
    // spoken against it.
    if (!item->IsArtillery()) allArtillery = 0;
    if (!IsMountedClass(item->UnitClass())) allMounted = 0;
    if (!item->IsShip()) allShips = 0;
    if (item->WeaponId() != 0) unarmed = 0;
    const bool siegeUnit =
        item->IsArtillery() || item->IsSapper() || unit.Has2(UnitFlags2::LadderReady);
    if (siegeUnit && wallCount == 0) siegeTroops = 1;
  }
  if (arrivingUnit) {
    arriving = 1;
  } else if (!leaderKind) {
    // A leader on the map does not count as a unit there, so an organisation with only its leader
    // present keeps the mark.
    noUnitOnMap = 0;
  }
}

void OrgSummary::Absorb(const OrgSummary& subordinate) {
  // Only the subordinate's own strength is taken, not what it has absorbed itself. A corps with
  // 1000 men of its own and 500 from a division passes on 1000, and the division reaches the army
  // by its own call. The area, leader and arriving mark are not passed up.
  Add(subordinateStrength, subordinate.ownStrength);
  Add(subordinateEffective, subordinate.ownEffective);
  Add(columnSum, subordinate.columnSum);
  Add(rowSum, subordinate.rowSum);
  Add(unitCount, subordinate.unitCount);
  Add(wallCount, subordinate.wallCount);
  noUnitOnMap &= subordinate.noUnitOnMap;
  fixed &= subordinate.fixed;
  allMounted &= subordinate.allMounted;
  allArtillery &= subordinate.allArtillery;
  allShips &= subordinate.allShips;
  unarmed &= subordinate.unarmed;
  // One subordinate with siege troops is enough, while the marks above need every subordinate to
  // agree.
  siegeTroops |= subordinate.siegeTroops;
}

int OrgSummary::TotalStrength() const {
  return ClampToInt(int64_t{ownStrength} + subordinateStrength);
}

int OrgSummary::TotalEffectiveStrength() const {
  return ClampToInt(int64_t{ownEffective} + subordinateEffective);
}

HexCoor OrgSummary::Centre() const {
  // Guards the division. Otherwise the centre is a rounded average: units in columns 4, 5 and 9
  // give 18 / 3 = 6.
  if (unitCount == 0) return HexCoor();
  return HexCoor(columnSum / unitCount, rowSum / unitCount);
}

bool OrgSummary::IsMostlyOnWalls() const {
  // The percentage is cut to a whole number and must exceed 50: 5 of 9 units give 55 and pass, 1
  // of 2 gives 50 and does not.
  return unitCount != 0 && int64_t{wallCount} * 100 / unitCount > 50;
}

// --- AIOrderList: summaries ---

int AIOrderList::SideOf(const Item* organisation) {
  return organisation ? NationSide(organisation->nation) : -1;
}

void AIOrderList::AddUnit(const MapUnit& unit, int column, int row, bool arrivingUnit) {
  if (!unit.item) return;
  // A summary for the unit's own item is used only if it already exists; the one for its
  // organisation is made below when needed.
  OrgSummary* own = SummaryOf(unit.item);
  if (own) own->AddUnit(unit, column, row, arrivingUnit);
  const Item* organisation = unit.Organisation();
  // A unit that is its own organisation has just been counted and must not be added to the same
  // summary twice.
  if (!organisation || (organisation == unit.item && own)) return;
  if (OrgSummary* summary = SummaryOf(organisation)) {
    summary->AddUnit(unit, column, row, arrivingUnit);
    return;
  }
  OrgSummary summary(organisation);
  summary.AddUnit(unit, column, row, arrivingUnit);
  summaries.Append(summary);
}

OrgSummary* AIOrderList::SummaryOf(const Item* organisation) const {
  if (!organisation) return nullptr;
  for (auto* node = summaries.first; node; node = node->next) {
    // Organisations are matched by pointer, so two items with the same name stay apart.
    if (node->value.organisation == organisation) return &node->value;
  }
  return nullptr;
}

const OrgSummary* AIOrderList::FindSummary(const Item* organisation) const {
  return SummaryOf(organisation);
}

OrgSummary* AIOrderList::FindOrCreateSummary(const Item* organisation) {
  if (!organisation) return nullptr;
  if (OrgSummary* found = SummaryOf(organisation)) return found;
  OrgSummary summary(organisation);
  // A summary made late catches up by absorbing the subordinates already listed. It has no units
  // of its own, so it is of use only once the units have been added.
  for (auto* node = summaries.first; node; node = node->next) {
    if (IsSuperior(summary, node->value)) summary.Absorb(node->value);
  }
  return &summaries.Append(summary)->value;
}

void AIOrderList::RebuildSummariesForOrders(int side) {
  summaries.Clear();
  if (!IsSide(side)) return;
  for (auto* node = Orders(side).first; node; node = node->next) {
    const Item* organisation = node->value.organisation;
    // AddUnit makes no summary for a unit's own item, so items past brigade that hold an order
    // need theirs before the units are counted. Higher organisations get theirs later, from
    // AddUnit or FindOrCreateSummary.
    if (organisation && organisation->Kind() > kBrigade && !FindSummary(organisation)) {
      summaries.Append(OrgSummary(organisation));
    }
  }
}

void AIOrderList::FinishSummaries(int side) {
  // Positions are passed on as they stand: a summary that has already taken
  // in its own subordinates hands their positions on again, which weights
  // only the centre.
  for (auto* sub = summaries.first; sub; sub = sub->next) {
    for (auto* superior = summaries.first; superior; superior = superior->next) {
      // Each pair is absorbed once per call. A second call on the same summaries would add the
      // subordinates' strengths again.
      if (IsSuperior(superior->value, sub->value)) superior->value.Absorb(sub->value);
    }
  }
  // This comes last because the weakened mark needs full totals, and because summaries made during
  // the refresh have already absorbed their subordinates.
  RefreshOrders(side);
}

bool AIOrderList::IsWeakened(int32_t type, const OrgSummary& summary) {
  const int total = summary.TotalStrength();
  const bool mayWeaken = type != kDefendExtreme && type != kAttackExtreme;
  // The zero test guards the division. 400 effective of 1000 is 0.4 and counts as weakened, while
  // exactly 500 does not. Extreme orders and siege troops are exempt.
  return summary.siegeTroops == 0 && total != 0 && mayWeaken &&
         static_cast<double>(summary.TotalEffectiveStrength()) / total < kWeakenedShare;
}

void AIOrderList::RefreshOrders(int side) {
  if (!IsSide(side)) return;
  for (auto* node = Orders(side).first; node; node = node->next) {
    AIOrder& order = node->value;
    OrgSummary* summary = FindOrCreateSummary(order.organisation);
    if (!summary) continue;
    if (IsWeakened(order.type, *summary)) {
      order.flags |= AIOrderFlags::Weakened;
    } else {
      order.flags &= ~uint32_t{AIOrderFlags::Weakened};
    }
    // Siege troops without a leader take the centre of their units as the leader's hex. Other
    // organisations take the summary's leader even when it is blank, which removes a leader no
    // longer present.
    if (summary->siegeTroops == 0 || summary->HasLeader()) {
      order.leader = summary->leader;
      order.leaderHex = summary->leaderHex;
    } else {
      order.leader = MapUnit();
      order.leaderHex = summary->Centre();
    }
    order.flags &= ~uint32_t{AIOrderFlags::Crossing | AIOrderFlags::Breach};
  }
}

// --- AIOrderList: orders ---

AIOrderList::OrderNode* AIOrderList::FindNode(int side, const Item* organisation) const {
  if (!IsSide(side) || !organisation) return nullptr;
  for (auto* node = Orders(side).first; node; node = node->next) {
    if (node->value.organisation == organisation) return node;
  }
  return nullptr;
}

AIOrder* AIOrderList::FindOrder(const Item* organisation) {
  // The side comes from the nation, so an order appended to the other side's list is not found
  // here.
  OrderNode* node = FindNode(SideOf(organisation), organisation);
  return node ? &node->value : nullptr;
}

int32_t AIOrderList::GetOrderType(const Item* organisation) {
  const AIOrder* order = FindOrder(organisation);
  return order ? order->type : kNoOrder;
}

void AIOrderList::AppendOrder(int side, const AIOrder& order) {
  // Nothing checks for an earlier order of the same organisation; ReplaceOrder does that. With two
  // in a list, FindNode returns the first.
  if (IsSide(side)) Orders(side).Append(order);
}

void AIOrderList::DeleteNode(int side, OrderNode* node) {
  // This is compared before the removal, so current is never left on a node that has gone.
  if (node == current) current = nullptr;
  Orders(side).Remove(node);
}

void AIOrderList::RemoveOrderOf(const Item* organisation) {
  const int side = SideOf(organisation);
  if (OrderNode* node = FindNode(side, organisation)) DeleteNode(side, node);
}

void AIOrderList::ReplaceOrder(const AIOrder& order) {
  const int side = SideOf(order.organisation);
  // An order without an organisation has no side and is dropped here, whereas AppendOrder takes it
  // because the side is given.
  if (!IsSide(side)) return;
  RemoveOrderOf(order.organisation);
  Orders(side).Append(order);
}

void AIOrderList::ReplaceOrderFirst(const AIOrder& order) {
  const int side = SideOf(order.organisation);
  if (!IsSide(side)) return;
  RemoveOrderOf(order.organisation);
  // The head is read after the removal, so it is right even when the replaced order was first.
  Orders(side).InsertBefore(order, Orders(side).first);
}

void AIOrderList::RemoveOrder(int side, OrderNode* node) {
  // IndexOf serves as a membership test, with 0 for a node not in this list, so a node of the
  // other side is ignored.
  if (IsSide(side) && node && Orders(side).IndexOf(node) != 0) DeleteNode(side, node);
}

void AIOrderList::ClearSide(int side) {
  if (!IsSide(side)) return;
  // Current is looked up before the list is emptied, and is kept when it belongs to the other
  // side.
  if (current && Orders(side).IndexOf(current) != 0) current = nullptr;
  Orders(side).Clear();
}

void AIOrderList::ClearAll() {
  current = nullptr;
  orders[0].Clear();
  orders[1].Clear();
  summaries.Clear();
}

void AIOrderList::ClearAreas(int side) {
  if (!IsSide(side)) return;
  for (auto* node = Orders(side).first; node; node = node->next) node->value.area.Clear();
}

void AIOrderList::UpdateArea(const MapUnit& unit, int column, int row) {
  const Item* organisation = unit.Organisation();
  const int side = SideOf(organisation);
  if (!IsSide(side)) return;
  for (auto* node = Orders(side).first; node; node = node->next) {
    AIOrder& order = node->value;
    if (!order.organisation) continue;
    // The order may be for the unit's organisation or for the unit itself. Only the first match in
    // the list is updated, so when both have orders their place in the list decides.
    if (order.organisation != organisation && order.organisation != unit.item) continue;
    order.area.Include(column, row);
    if (unit.IsCommandLeader()) order.SetLeader(unit, column, row);
    return;
  }
}

bool AIOrderList::CollectSubOrders(const Item* organisation, AIOrder& own,
                                   OrderList& subOrders) {
  const int side = SideOf(organisation);
  bool found = false;
  // A null organisation leaves here, before the parent test below could match items that have no
  // parent.
  if (!IsSide(side)) return false;
  for (auto* node = Orders(side).first; node; node = node->next) {
    const Item* ordered = node->value.organisation;
    if (!ordered) continue;
    // Only direct subordinates are collected, and they are added to whatever subOrders already
    // holds. The caller's own order is written only when the result is true.
    if (ordered->parent == organisation) subOrders.Append(node->value);
    if (ordered == organisation) {
      own = node->value;
      found = true;
    }
  }
  return found;
}

namespace {

// Non-zero values before zero, then smaller before larger as unsigned
// numbers; false for equal values so that the sort stays stable.
bool ComesBefore(int32_t a, int32_t b) {
  // Values 0, 3, -1 and 1 end up as 1, 3, -1, 0, since -1 is the largest unsigned number and zero
  // goes last.
  if ((a == 0) != (b == 0)) return a != 0;
  return static_cast<uint32_t>(a) < static_cast<uint32_t>(b);
}

}  // namespace

void AIOrderList::SortSide(int side) {
  if (!IsSide(side)) return;
  OrderList& list = Orders(side);
  bool anyValue = false;
  for (auto* node = list.first; node; node = node->next) anyValue |= node->value.value != 0;
  // Without any value the list keeps its order. The count also makes sure there is a first node to
  // read below.
  if (!anyValue || list.Count() < 2) return;
  // A stable insertion sort by relinking: the lists are short, and node
  // pointers (the current order) must survive the sort.
  OrderNode* next = list.first->next;
  while (next) {
    OrderNode* node = next;
    // The successor is saved before the node moves, as moving changes its links. Values 0, 2, 1
    // become 2, 0, 1 and then 1, 2, 0.
    next = node->next;
    while (node != list.first && ComesBefore(node->value.value, node->prev->value.value)) {
      list.MoveUp(node);
    }
  }
}
