#include "UnplacedItems.h"

#include <algorithm>

#include "Ai/Control/Control.h"
#include "Base/HexCoor.h"

namespace cvedit {

namespace {

// Leaders, units, ships and supply are placed; a supply item stays on offer
// after each placing, as a side may have many wagons of one kind.
bool IsPlaceable(const Item* item) {
  const int kind = item->Kind();
  return kind == kLeaderKind || kind == kUnitKind || kind == kShipKind || kind == kShallowShipKind ||
         kind == kSupplyKind;
}

// Units that stand for no item of their own: placeholder leaders and
// detached squadrons, and skirmisher parts of a unit that is not skirmishers.
bool IsStandIn(const MapUnit& unit) {
  if (unit.Has(UnitFlags::PlaceholderLeader | UnitFlags::DetachedSquadron)) return true;
  return unit.Has(UnitFlags::SkirmisherPart) && !unit.item->IsSkirmisher();
}

bool IsSplit(const MapUnit& unit) {
  return unit.Has(UnitFlags::ExtendedLine) ||
         unit.Has2(UnitFlags2::MarchLeadingHalf | UnitFlags2::MarchFollowingHalf);
}

class Remover {
 public:
  explicit Remover(UnplacedItems& list) : list(list) {}

  // False when the unit's item was already taken (a duplicate).
  bool Take(const MapUnit& unit) {
    auto found = std::find(list.items.begin(), list.items.end(), unit.item);
    if (found == list.items.end()) return IsSplit(unit);
    list.items.erase(found);
    return true;
  }

 private:
  UnplacedItems& list;
};

}  // namespace

UnplacedItems FindUnplacedItems(const Control& game) {
  UnplacedItems list;
  List<Item*> leaves;
  game.orderOfBattle.CollectUnits(leaves);
  for (auto* node = leaves.first; node; node = node->next) {
    if (IsPlaceable(node->value)) list.items.push_back(node->value);
  }
  Remover remover(list);
  for (int column = 0; column < game.columns; ++column) {
    for (int row = 0; row < game.rows; ++row) {
      for (auto* node = game.UnitsAt(column, row).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        if (!unit.item || unit.item->Kind() == kSupplyKind || IsStandIn(unit)) continue;
        if (!remover.Take(unit)) {
          list.duplicates.push_back("Duplicate unit in scenario: " + std::string(unit.Name().c_str()) +
                                    HexAtText(column, row));
        }
      }
    }
  }
  for (auto* entry = game.reinforcements.first; entry; entry = entry->next) {
    for (auto* node = entry->value.group.units.first; node; node = node->next) {
      const MapUnit& unit = node->value;
      if (!unit.item || unit.item->Kind() == kSupplyKind || IsStandIn(unit)) continue;
      if (!remover.Take(unit)) {
        list.duplicates.push_back("Duplicate unit in scenario: " + std::string(unit.item->name.c_str()) + " " +
                                  entry->value.date.LongText());
      }
    }
  }
  return list;
}

}  // namespace cvedit
