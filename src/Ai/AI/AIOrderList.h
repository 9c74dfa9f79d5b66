#pragma once
// The orders of both sides and the organisation summaries they are judged
// by. A summary totals one organisation's units (strength, position, kinds
// of troops, leader); the summaries of subordinate organisations are merged
// into their superiors'. Summaries are rebuilt before every use and never
// saved.
//
// An order read from a saved battle may name an organisation that is gone:
// it keeps its place in its list (so that a saved position in the list still
// points right), but no summary, refresh or area ever touches it.

#include <array>
#include <cstdint>

#include "Ai/AI/AIOrder.h"
#include "addons/List.h"

struct OrgSummary {
  OrgSummary() = default;
  explicit OrgSummary(const Item* organisation) : organisation(organisation) {}

  // Adds one unit standing at the hex; supply is left out (see the .cpp for
  // the rules of each total).
  void AddUnit(const MapUnit& unit, int column, int row, bool arrivingUnit);
  // Takes in a subordinate's own totals, positions and kinds of troops.
  void Absorb(const OrgSummary& subordinate);

  // Sums that would pass the ends of int stop there.
  int TotalStrength() const;
  int TotalEffectiveStrength() const;
  // The mean hex of the units counted; (-1, -1) when none was.
  HexCoor Centre() const;
  bool IsMostlyOnWalls() const;
  bool HasLeader() const { return leader.item != nullptr; }

  const Item* organisation = nullptr;
  HexBox area;
  int ownStrength = 0;  // guns count 25 per gun; uncrewed units nothing
  int subordinateStrength = 0;
  int ownEffective = 0;  // armed, crewed, not routed; less for fatigue and disorder
  int subordinateEffective = 0;
  int columnSum = 0;
  int rowSum = 0;
  int unitCount = 0;
  int wallCount = 0;
  uint8_t arriving = 0;
  uint8_t noUnitOnMap = 1;
  uint8_t fixed = 1;
  MapUnit leader;
  HexCoor leaderHex;
  uint8_t allMounted = 1;
  uint8_t allArtillery = 1;
  uint8_t allShips = 1;
  uint8_t unarmed = 1;
  uint8_t siegeTroops = 0;
};

class AIOrderList {
 public:
  using OrderList = List<AIOrder>;
  using OrderNode = ListNode<AIOrder>;

  // The side of the organisation's nation; -1 without one.
  static int SideOf(const Item* organisation);

  // --- Summaries ---

  // Adds the unit to the summary of its organisation (made when missing)
  // and first to a summary of its own item when there is one.
  void AddUnit(const MapUnit& unit, int column, int row, bool arrivingUnit);
  // The organisation's summary; a new one takes in every summary of a
  // subordinate that exists. Null for no organisation.
  OrgSummary* FindOrCreateSummary(const Item* organisation);
  const OrgSummary* FindSummary(const Item* organisation) const;
  // Empties the summaries, then makes one for every order of the side given
  // to a leader or a single item, so that its units count for it.
  void RebuildSummariesForOrders(int side);
  // Merges each summary into every superior's, then refreshes the side's orders.
  void FinishSummaries(int side);
  // An order of the type for the organisation is weakened: less than half
  // its strength still fights (never for extreme orders or siege troops).
  static bool IsWeakened(int32_t type, const OrgSummary& summary);
  // Weakened mark, leader and hex from the summaries; the movement marks go.
  void RefreshOrders(int side);

  // --- Orders ---

  AIOrder* FindOrder(const Item* organisation);
  // 2 (no order) when the organisation has none.
  int32_t GetOrderType(const Item* organisation);
  void AppendOrder(int side, const AIOrder& order);
  // Drops the organisation's order and puts this one at the end (or at the
  // front). A dropped current order leaves no current order.
  void ReplaceOrder(const AIOrder& order);
  void ReplaceOrderFirst(const AIOrder& order);
  void RemoveOrder(int side, OrderNode* node);
  void ClearSide(int side);
  void ClearAll();
  void ClearAreas(int side);
  // Extends the area of the order of the unit's organisation (or its own
  // item) by the hex; a commanding leader becomes the order's leader.
  void UpdateArea(const MapUnit& unit, int column, int row);
  // The organisation's own order into `own` and copies of the orders of its
  // direct subordinates into `subOrders`; false when it has no order.
  bool CollectSubOrders(const Item* organisation, AIOrder& own, OrderList& subOrders);
  // Non-zero values first, smallest first; equal values keep their order.
  // Nodes are relinked, never copied, so pointers into the list stay good.
  void SortSide(int side);

  // The order the computer works on, a node of the side to move's list, or
  // null. Whatever removes that node from its list also forgets it here, so
  // it never points at a freed order.
  OrderNode* current = nullptr;

  OrderList& Orders(int side) { return orders[static_cast<std::size_t>(side)]; }
  const OrderList& Orders(int side) const { return orders[static_cast<std::size_t>(side)]; }
  List<OrgSummary>& Summaries() { return summaries; }
  const List<OrgSummary>& Summaries() const { return summaries; }

 private:
  OrderNode* FindNode(int side, const Item* organisation) const;
  OrgSummary* SummaryOf(const Item* organisation) const;
  void RemoveOrderOf(const Item* organisation);
  // Unlinks and frees the node, forgetting it as the current order.
  void DeleteNode(int side, OrderNode* node);

  List<OrgSummary> summaries;
  std::array<OrderList, 2> orders;
};
