/*
 * Keeps the order boxes and the grid of approach hexes in step with the map, and answers what
 * order a unit is under. Area work walks map hexes and their unit lists and widens the boxes of
 * the orders in orderLists; arrivals are added on top afterwards. Lookups by unit try the unit's
 * own item as well as its organisation. Clearing the orders also resets scanHex.
 */
#include "Ai/AI/AI.h"

HexCoor AI::GetApproachHex(int column, int row) const {
  if (column < 0 || column >= approachColumns || row < 0 || row >= approachRows) return HexCoor();
  // Hexes lie column by column: with 10 rows, column 2 and row 3 are at 2 * 10 + 3 = 23. The
  // bounds are the size the grid was made with, not the map's present size.
  return approachHexes[static_cast<std::size_t>(column) * static_cast<std::size_t>(approachRows) +
                       static_cast<std::size_t>(row)];
}

void AI::SetApproachHex(int column, int row, HexCoor hex) {
  if (column < 0 || column >= approachColumns || row < 0 || row >= approachRows) return;
  approachHexes[static_cast<std::size_t>(column) * static_cast<std::size_t>(approachRows) +
                static_cast<std::size_t>(row)] = hex;
}

void AI::ClearApproachHexes() {
  approachColumns = columns;
  approachRows = rows;
  approachHexes.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), HexCoor());
}

void AI::ClearAllOrders() {
  orderLists.ClearAll();
  orderLists.current = nullptr;
  scanHex = HexCoor();
}

void AI::ClearSideOrders(int clearedSide) {
  orderLists.ClearSide(clearedSide);
  // The scan position is dropped only when this side's own orders go; clearing the other side
  // leaves it alone.
  if (clearedSide == side) {
    orderLists.current = nullptr;
    scanHex = HexCoor();
  }
}

void AI::RecomputeAreas(int areaSide) {
  // The boxes are emptied first because including a hex only widens them. Leader records are not
  // emptied, so an order whose leader is not met keeps its former one.
  orderLists.ClearAreas(areaSide);
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (GetHexSide(column, row, IsIntactFortStructure(column, row)) != areaSide) continue;
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        orderLists.UpdateArea(node->value, column, row);
      }
    }
  }
}

bool AI::IsOrderUnit(const MapUnit& unit, const Item* organisation) const {
  return unit.item && organisation &&
         (unit.item == organisation || unit.Organisation() == organisation);
}

void AI::RecomputeOrderArea(AIOrder& order, int areaSide) {
  order.area.Clear();
  if (!order.organisation) return;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!IsHexOfSide(column, row, areaSide)) continue;
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        if (!IsOrderUnit(unit, order.organisation)) continue;
        order.area.Include(column, row);
        if (unit.IsCommandLeader()) order.SetLeader(unit, column, row);
      }
    }
  }
}

void AI::AddArrivalAreas() {
  for (auto* group = GetReinforcementList(side).first; group; group = group->next) {
    const HexCoor hex = group->value.hex;
    // An arrival hex outside the map would stretch a box past the map's edge. Nothing is cleared
    // here, so this has to follow RecomputeAreas, which would wipe these hexes.
    if (!IsOnMap(hex.column, hex.row)) continue;
    for (auto* node = group->value.units.first; node; node = node->next) {
      orderLists.UpdateArea(node->value, hex.column, hex.row);
    }
  }
}

bool AI::FindOrderOfUnit(const MapUnit& unit, AIOrder& order) {
  if (!unit.item) return false;
  const AIOrder* found = orderLists.FindOrder(unit.item);
  if (!found) found = orderLists.FindOrder(unit.Organisation());
  if (!found) return false;
  // The caller gets a copy, and its order stays untouched when nothing is found.
  order = *found;
  return true;
}

bool AI::IsAttackOrderFor(const MapUnit& unit) {
  if (!unit.item) return false;
  // Either order is enough, so a unit told to defend inside an attacking organisation counts as
  // attacking here and as defending in IsDefendOrderFor.
  return AIOrder::IsAttackType(orderLists.GetOrderType(unit.item)) ||
         AIOrder::IsAttackType(orderLists.GetOrderType(unit.Organisation()));
}

bool AI::IsDefendOrderFor(const MapUnit& unit) {
  if (!unit.item) return false;
  return AIOrder::IsDefendType(orderLists.GetOrderType(unit.item)) ||
         AIOrder::IsDefendType(orderLists.GetOrderType(unit.Organisation()));
}

bool AI::IsHexKnown(int column, int row) const {
  constexpr int32_t kSpotted = 1;
  if (!HasFogOfWar(side)) return true;
  // What the side to move has spotted: its own spotting grid.
  return IsOnMap(column, row) &&
         spotting[static_cast<std::size_t>(side)].At(column, row) == kSpotted;
}
