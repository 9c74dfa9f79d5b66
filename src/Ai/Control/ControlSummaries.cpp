// The organisation summaries a planning pass judges a side by, and the centre
// of the side's forces.

#include "Ai/Control/Control.h"
#include "Base/ItemKind.h"
#include "Base/Nations.h"
#include "Units/Move/MoveSupport.h"

using move_support::IsSide;

bool Control::IsUnderManualLeader(const Item* item, int forSide) const {
  if (!IsSide(forSide)) return false;
  const List<Item*>& leaders = controlLeaders[static_cast<std::size_t>(forSide)];
  for (const Item* above = item; above; above = above->parent) {
    for (const auto* node = leaders.first; node; node = node->next) {
      // A leader commands the organisation it belongs to.
      if (node->value && node->value->parent == above) return true;
    }
  }
  return false;
}

HexCoor Control::RebuildSummaries(int forSide) {
  orderLists.RebuildSummariesForOrders(forSide);
  if (!IsSide(forSide)) return HexCoor();

  // Single leaders and units the active script orders, once due, count for
  // themselves rather than only for their organisations.
  if (selectedAIScript >= 0 && selectedAIScript < AIScriptCount()) {
    const AIScript& script = aiScripts[static_cast<std::size_t>(selectedAIScript)];
    for (const auto* node = script.orders.first; node; node = node->next) {
      const Item* item = node->value.organisation;
      if (!item || item->Kind() < kLeaderKind || NationSide(item->nation) != forSide) continue;
      if (!DateNotAfter(node->value.date, *this) || IsUnderManualLeader(item, forSide)) continue;
      orderLists.FindOrCreateSummary(item);
    }
  }

  int64_t columnSum = 0;
  int64_t rowSum = 0;
  int64_t combatUnits = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        if (!unit.item || NationSide(unit.item->nation) != forSide) continue;
        orderLists.AddUnit(unit, column, row, false);
        if (unit.item->Kind() == kUnitKind && !unit.Has(UnitFlags::Uncrewed)) {
          columnSum += column;
          rowSum += row;
          ++combatUnits;
        }
      }
    }
  }
  for (const auto* group = GetReinforcementList(forSide).first; group; group = group->next) {
    const HexCoor hex = group->value.hex;
    if (!IsOnMap(hex.column, hex.row)) continue;  // not yet anywhere to stand
    for (const auto* node = group->value.units.first; node; node = node->next) {
      orderLists.AddUnit(node->value, hex.column, hex.row, true);
    }
  }
  orderLists.FinishSummaries(forSide);
  if (combatUnits == 0) return HexCoor();
  return HexCoor(static_cast<int32_t>(columnSum / combatUnits),
                 static_cast<int32_t>(rowSum / combatUnits));
}
