/*
 * Walks every stack of the map, asks FateOf about each unit and removes those that leave, first
 * copying the ones that count as casualties into a record.
 */
#include "Units/Records/Withdrawal.h"

namespace {

enum class WithdrawalFate { Stays, Leaves, LeavesAsCasualty };

// The order of the tests matters: isolation keeps even the named unit in place, and a ship leaves
// without a casualty record even when it is the named item itself. The last two results need
// Contains to count an item as part of itself.
WithdrawalFate FateOf(const MapUnit& unit, const Item* item) {
  if (unit.Has(UnitFlags::Isolated) || !item->Contains(unit.item)) return WithdrawalFate::Stays;
  if (unit.item != item || unit.IsShip()) return WithdrawalFate::Leaves;
  if (unit.Has(UnitFlags::PlaceholderLeader)) return WithdrawalFate::Stays;
  return WithdrawalFate::LeavesAsCasualty;
}

}  // namespace

bool WithdrawOrganisation(HexGrid<List<MapUnit>>& units, const Item* item, List<HexCoor>& changed,
                          List<CasualtyRecord<MapUnit>>& casualties) {
  if (!item) return false;
  bool anyRemoved = false;
  for (int32_t column = 0; column < units.Columns(); ++column) {
    for (int32_t row = 0; row < units.Rows(); ++row) {
      List<MapUnit>& stack = units.At(column, row);
      bool hexLost = false;
      for (auto* node = stack.first; node;) {
        // Taken before the node can be removed, since the walk cannot go on from a removed node.
        auto* next = node->next;
        const WithdrawalFate fate = FateOf(node->value, item);
        if (fate == WithdrawalFate::LeavesAsCasualty) {
          CasualtyRecord<MapUnit> record;
          record.unit = node->value;
          record.hex = HexCoor(column, row);
          record.kind = kWithdrawnCasualty;
          casualties.Append(record);
        }
        if (fate != WithdrawalFate::Stays) {
          stack.Remove(node);
          hexLost = true;
        }
        node = next;
      }
      if (hexLost) {
        changed.Append(HexCoor(column, row));
        anyRemoved = true;
      }
    }
  }
  return anyRemoved;
}
