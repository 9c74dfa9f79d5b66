// The scenario editor's direct changes to the stored scenario: header
// values, hex features, the size of the script table and the shift of a
// whole scenario across its map.

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "Units/Forces/Forces.h"

namespace {

// A unit standing in two hexes at once: the halves of a column of march and
// the two hexes of an extended line carry the same item. Skirmisher parts
// share their unit's item but stand on their own.
bool IsSplitUnit(const MapUnit& unit) {
  if (unit.Has(UnitFlags::SkirmisherPart)) return false;
  return unit.Has(UnitFlags::ExtendedLine) ||
         unit.Has2(UnitFlags2::MarchLeadingHalf | UnitFlags2::MarchFollowingHalf);
}

bool IsEmptyBridge(const BridgeRecord& bridge) {
  return !bridge.sides.IsValid() && bridge.strength == 0;
}

bool HasSides(DirectionSet sides) { return sides.IsValid() && !sides.IsEmpty(); }

// The area a shift works in and where a hex's contents go.
struct ShiftArea {
  int dx, dy, columns, rows;

  ShiftArea(int dx, int dy, int columns, int rows, int mapColumns, int mapRows)
      : dx(dx),
        dy(dy),
        columns(columns < 0 || columns > mapColumns ? mapColumns : columns),
        rows(rows < 0 || rows > mapRows ? mapRows : rows) {}

  bool Holds(int column, int row) const {
    return column >= 0 && column < columns && row >= 0 && row < rows;
  }
  // The contents of (column, row) stay within the area after the shift.
  bool Keeps(int column, int row) const { return Holds(column + dx, row + dy); }
  bool Keeps(const HexCoor& hex) const { return Keeps(hex.column, hex.row); }
};

// The items of split units of which at least one half leaves the area: the
// other half leaves with it.
std::set<const Item*> SplitItemsLeaving(const Forces& forces, const ShiftArea& area) {
  std::set<const Item*> leaving;
  for (int column = 0; column < forces.units.Columns(); ++column) {
    for (int row = 0; row < forces.units.Rows(); ++row) {
      if (area.Keeps(column, row)) continue;
      for (auto* node = forces.UnitsAt(column, row).first; node; node = node->next) {
        if (IsSplitUnit(node->value)) leaving.insert(node->value.item);
      }
    }
  }
  return leaving;
}

bool UnitLeaves(const MapUnit& unit, bool hexKept, const std::set<const Item*>& splitLeaving) {
  return !hexKept || (IsSplitUnit(unit) && splitLeaving.count(unit.item) != 0);
}

// Moves every value of a full grid; hexes nothing moves into get `empty`.
template <typename T>
void MoveGridContents(HexGrid<T>& grid, const ShiftArea& area, const T& empty) {
  HexGrid<T> old = std::move(grid);
  grid.Allocate(old.Columns(), old.Rows(), empty);
  for (int column = 0; column < old.Columns(); ++column) {
    for (int row = 0; row < old.Rows(); ++row) {
      if (area.Keeps(column, row)) grid.At(column + area.dx, row + area.dy) = std::move(old.At(column, row));
    }
  }
}

template <typename Grid>
void MoveSparseContents(Grid& grid, const ShiftArea& area) {
  const Grid old = grid;
  grid.Clear();
  old.ForEach([&](int column, int row, const auto& record) {
    if (area.Keeps(column, row)) grid.Put(column + area.dx, row + area.dy, record);
  });
}

template <typename Grid>
int CountSparseLeaving(const Grid& grid, const ShiftArea& area) {
  int count = 0;
  grid.ForEach([&](int column, int row, const auto&) { count += area.Keeps(column, row) ? 0 : 1; });
  return count;
}

}  // namespace

void Forces::SetVictoryLevels(int32_t majorDefeat, int32_t minorDefeat, int32_t minorVictory,
                              int32_t majorVictory) {
  victoryLevels = {majorDefeat, minorDefeat, minorVictory, majorVictory};
}

void Forces::SetScriptCount(int n) {
  // The scenario text cannot hold an empty table (its reader refuses a
  // count below 1), and the rest of the object reads the selected script.
  const auto count = static_cast<std::size_t>(std::clamp(n, 1, kMaxAIScripts));
  const std::size_t old = aiScripts.size();
  aiScripts.resize(count);
  // New scripts get the name a reader would give them, so that a saved
  // scenario reads back as it was written.
  for (std::size_t i = old; i < count; ++i) aiScripts[i].name = DefaultScriptName(static_cast<int>(i) + 1);
  if (selectedAIScript < 0 || static_cast<std::size_t>(selectedAIScript) >= count) selectedAIScript = 0;
}

bool Forces::CanRemoveSelected(int column, int row, const int32_t* positions, int count) const {
  for (const StackNode* node : ResolveSelection(column, row, positions, count)) {
    if (node && IsSplitUnit(node->value)) return false;
  }
  return true;
}

Forces::ShiftLosses Forces::CountShiftLosses(int dx, int dy, int columns, int rows) const {
  const ShiftArea area(dx, dy, columns, rows, units.Columns(), units.Rows());
  const std::set<const Item*> splitLeaving = SplitItemsLeaving(*this, area);
  ShiftLosses losses;
  for (int column = 0; column < units.Columns(); ++column) {
    for (int row = 0; row < units.Rows(); ++row) {
      const bool kept = area.Keeps(column, row);
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        if (UnitLeaves(node->value, kept, splitLeaving)) ++losses.units;
      }
      if (kept) continue;
      if (!IsEmptyBridge(bridges.At(column, row))) ++losses.structures;
      if (HasSides(breastworks.At(column, row))) ++losses.structures;
      if (HasSides(archerStakes.At(column, row))) ++losses.structures;
      if (supplySources.At(column, row) != -1) ++losses.supplySources;
    }
  }
  losses.objectives = CountSparseLeaving(objectives, area);
  for (const FortStructureGrid* grid : {&fortWalls, &fortWalls2, &fortGates, &fortTowers, &fortTowers2}) {
    losses.structures += CountSparseLeaving(*grid, area);
  }
  for (const AIScript& script : aiScripts) {
    for (auto* node = script.orders.first; node; node = node->next) {
      if (node->value.hex.IsValid() && !area.Keeps(node->value.hex)) ++losses.scriptOrders;
    }
  }
  return losses;
}

void Forces::ShiftContents(int dx, int dy, int columns, int rows) {
  const ShiftArea area(dx, dy, columns, rows, units.Columns(), units.Rows());
  const std::set<const Item*> splitLeaving = SplitItemsLeaving(*this, area);
  for (int column = 0; column < units.Columns(); ++column) {
    for (int row = 0; row < units.Rows(); ++row) {
      Stack& stack = units.At(column, row);
      const bool kept = area.Keeps(column, row);
      for (auto* node = stack.first; node;) {
        auto* next = node->next;
        if (UnitLeaves(node->value, kept, splitLeaving)) stack.Remove(node);
        node = next;
      }
    }
  }
  MoveGridContents(units, area, Stack());
  MoveGridContents(bridges, area, BridgeRecord{});
  MoveGridContents(breastworks, area, DirectionSet(0));
  MoveGridContents(archerStakes, area, DirectionSet(0));
  MoveGridContents(supplySources, area, int32_t{-1});
  MoveSparseContents(objectives, area);
  for (FortStructureGrid* grid : {&fortWalls, &fortWalls2, &fortGates, &fortTowers, &fortTowers2}) {
    MoveSparseContents(*grid, area);
  }

  // Reinforcements are never dropped: they arrive at the nearest hex of the area.
  for (auto* node = reinforcements.first; node; node = node->next) {
    HexCoor& hex = node->value.group.hex;
    if (!hex.IsValid()) continue;
    hex.column = std::clamp(hex.column + dx, 0, std::max(area.columns - 1, 0));
    hex.row = std::clamp(hex.row + dy, 0, std::max(area.rows - 1, 0));
  }

  // An order without an objective hex keeps having none.
  for (AIScript& script : aiScripts) {
    for (auto* node = script.orders.first; node;) {
      auto* next = node->next;
      HexCoor& hex = node->value.hex;
      if (hex.IsValid()) {
        if (area.Keeps(hex)) {
          hex = HexCoor(hex.column + dx, hex.row + dy);
        } else {
          script.orders.Remove(node);
        }
      }
      node = next;
    }
  }
  NoteBattleChanged();
}
