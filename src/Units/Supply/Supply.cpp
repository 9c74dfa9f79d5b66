/*
 * Refills units that are short of ammunition from supply wagons. Resupply walks the hexes of the
 * side to move, ResupplyHex picks the units in need, and FindSupply looks for a wagon, first in
 * the hex itself and then along a path that grows one hex per step. The path labels live in
 * supplyGrid, which is scratch space that ResetSearchBox must prepare before each search. A
 * successful FindSupply has already drawn the points, so it is not a mere query.
 */
#include "Units/Supply/Supply.h"

#include "Base/Nations.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/OrderOfBattle/OrderOfBattle.h"
#include "Units/OrderOfBattle/WeaponTables.h"
#include "Units/Target/TargetSupport.h"

Supply::Supply() { MatchGridToMap(); }

Supply::~Supply() = default;

bool Supply::LoadDataFiles(CharString& errorText) {
  supplyGrid.Free();
  const bool loaded = MoveFire::LoadDataFiles(errorText);
  MatchGridToMap();
  return loaded;
}

void Supply::MatchGridToMap() {
  if (supplyGrid.Columns() != columns || supplyGrid.Rows() != rows) {
    supplyGrid.Allocate(columns, rows, kUnreached);
  }
}

int32_t Supply::SupplyNeeded(const MapUnit& unit) {
  if (unit.strength <= 0) return 0;
  // Strength 1 to 10 needs 1 point, 11 needs 2 and 250 needs 25.
  return (unit.strength + 9) / 10;
}

CharString Supply::Resupply(const CharString& report, List<HexCoor>& changed) {
  int checked = 0, resupplied = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!IsHexOfSideToMove(column, row)) continue;
      if (ResupplyHex(column, row, changed, checked, resupplied)) {
        changed.Append(HexCoor{column, row});
      }
    }
  }
  CharString result = report;
  result += MoraleReport(resupplied, " units resupplied out of ", checked).c_str();
  return result;
}

bool Supply::NeedsSupply(const MapUnit& unit) const {
  // Goes by the unit's own nation, not by who holds the hex, so captured guns in the stack are
  // passed over.
  if (!unit.item || NationSide(unit.item->nation) != side) return false;
  const Weapon* weapon = target_support::WeaponOf(unit);
  if (!weapon || weapon->HasFlag(kSingleUse)) return false;
  return unit.Has(UnitFlags::LowOnAmmunition | UnitFlags::OutOfAmmunition);
}

bool Supply::ResupplyHex(int column, int row, List<HexCoor>& changed, int& checked,
                         int& resupplied) {
  bool any = false;
  Stack& stack = UnitsAt(column, row);
  for (auto* node = stack.first; node; node = node->next) {
    MapUnit& unit = node->value;
    if (!NeedsSupply(unit)) continue;
    // Counted before the routed test: of five units in need with one routed, at most four are
    // resupplied, but five are reported as checked.
    ++checked;
    if (unit.Has(UnitFlags::Routed)) continue;
    int sourceColumn = 0, sourceRow = 0;
    if (!FindSupply(SupplyNeeded(unit), column, row, sourceColumn, sourceRow)) continue;
    unit.flags &= ~(UnitFlags::LowOnAmmunition | UnitFlags::OutOfAmmunition);
    ++resupplied;
    any = true;
    changed.Append(HexCoor{sourceColumn, sourceRow});
  }
  // Wagons emptied by units of this very hex leave only now, so the walk
  // above never loses its place.
  for (auto* node = stack.first; node;) {
    auto* next = node->next;
    if (unit_kinds::IsSupply(node->value) && node->value.strength <= 0) stack.Remove(node);
    node = next;
  }
  return any;
}

bool Supply::FindSupply(int32_t needed, int column, int row, int& sourceColumn, int& sourceRow) {
  const int32_t nation = GetTopUnitNation(column, row);
  // A source in the unit's own hex needs no path, so enemies next door do not cut it off.
  if (IsSupplySource(nation, column, row)) {
    DrawFromSupplyWagon(needed, column, row, column, row);
    sourceColumn = column;
    sourceRow = row;
    return true;
  }
  const int reach = scale != 0 ? 8 : 5;
  MatchGridToMap();
  ResetSearchBox(column, row, reach);
  int32_t firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(column, row, reach, firstColumn, lastColumn, firstRow, lastRow);
  // Each sweep labels the hexes one step further out, so the source with the shortest path is
  // found first. Among equals the lowest column wins, then the lowest row.
  for (int step = 1; step <= reach; ++step) {
    for (int c = firstColumn; c <= lastColumn; ++c) {
      for (int r = firstRow; r <= lastRow; ++r) {
        // A hex is tested as a source only when the path has just reached it. A wagon next to an
        // enemy is therefore out of reach, since its hex gets no label.
        if (!ExtendSupplyPath(c, r, step) || !IsSupplySource(nation, c, r)) continue;
        DrawFromSupplyWagon(needed, column, row, c, r);
        sourceColumn = c;
        sourceRow = r;
        return true;
      }
    }
  }
  return false;
}

void Supply::ResetSearchBox(int column, int row, int reach) {
  int32_t firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  // One ring wider than the search, because ExtendSupplyPath also reads neighbours just outside
  // the box. A label left there by an earlier search would pass for part of this path.
  ClampBox(column, row, reach + 1, firstColumn, lastColumn, firstRow, lastRow);
  for (int c = firstColumn; c <= lastColumn; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) supplyGrid.At(c, r) = kUnreached;
  }
  supplyGrid.At(column, row) = 0;
}

bool Supply::HasEnemyNeighbour(int column, int row) const {
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor neighbour;
    if (Neighbour(d, column, row, neighbour) && IsHexOfEnemy(neighbour.column, neighbour.row)) {
      return true;
    }
  }
  return false;
}

bool Supply::ExtendSupplyPath(int column, int row, int step) {
  if (supplyGrid.At(column, row) != kUnreached) return false;
  if (IsHexOfEnemy(column, row) || HasEnemyNeighbour(column, row)) return false;
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor neighbour;
    if (!Neighbour(d, column, row, neighbour)) continue;
    // Exactly step - 1, not merely labelled: hexes labelled earlier in this same sweep hold step,
    // and accepting them would let the path run several hexes in one step.
    if (supplyGrid.At(neighbour.column, neighbour.row) != step - 1) continue;
    if (IsHexsideImpassable(column, row, d)) continue;
    supplyGrid.At(column, row) = static_cast<uint8_t>(step);
    return true;
  }
  return false;
}

bool Supply::IsSupplySource(int32_t nation, int column, int row) const {
  if (!HasSupply(column, row)) return false;
  // The top unit decides, not the wagon, so a wagon stacked under another nation's unit serves
  // that nation.
  const int32_t topNation = GetTopUnitNation(column, row);
  if (MixedNationSides[side]) return NationSide(topNation) == NationSide(nation);
  return topNation == nation;
}
