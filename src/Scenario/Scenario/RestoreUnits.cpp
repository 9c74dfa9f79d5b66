// Restoring every unit of the scenario to full strength for the editor.

#include <algorithm>
#include <climits>
#include <functional>
#include <map>

#include "Scenario/Scenario/Scenario.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;

namespace {

// The smallest strength a detached part is given.
constexpr int32_t kMinimumPart = 25;

}  // namespace

void Scenario::RestoreUnits() {
  const int skirmisherFraction = std::max(parameters->Value(IntParameter::SkirmisherFraction), 1);
  const int squadronFraction = std::max(parameters->Value(IntParameter::SquadronFraction), 1);

  // Every unit list in the order the restoring visits them: the map's hexes
  // column by column, then the schedule.
  auto forEachUnit = [&](const std::function<void(MapUnit&)>& visit) {
    for (int column = 0; column < columns; ++column) {
      for (int row = 0; row < rows; ++row) {
        for (auto* node = UnitsAt(column, row).first; node; node = node->next) visit(node->value);
      }
    }
    for (auto* entry = reinforcements.first; entry; entry = entry->next) {
      for (auto* node = entry->value.group.units.first; node; node = node->next) visit(node->value);
    }
  };

  auto restored = [&](const MapUnit& unit, int64_t detachedParts) {
    const int32_t full = unit.item->Strength();
    const int32_t skirmisher = std::max(full / skirmisherFraction, kMinimumPart);
    const int32_t squadron = std::max(full / squadronFraction, kMinimumPart);
    int64_t value = unit.Has(UnitFlags::SkirmishersOut) ? full - skirmisher : full;
    if (IsDetachedPart(unit)) {
      if (!unit.item->IsSkirmisher()) value = unit.Has(UnitFlags::SkirmisherPart) ? skirmisher : squadron;
    } else if (unit.item->IsLight() || IsCavalry(unit)) {
      value = full - detachedParts;
    }
    if (unit.Has(UnitFlags::ExtendedLine)) value /= 2;
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
  };

  // The detached parts first, so that their parent units keep what the
  // restored parts leave of the item's strength.
  std::map<const Item*, int64_t> detached;
  forEachUnit([&](MapUnit& unit) {
    if (!unit.item || !IsDetachedPart(unit)) return;
    unit.strength = restored(unit, 0);
    detached[unit.item] += unit.strength;
  });
  forEachUnit([&](MapUnit& unit) {
    if (!unit.item || IsDetachedPart(unit)) return;
    const auto found = detached.find(unit.item);
    unit.strength = restored(unit, found == detached.end() ? 0 : found->second);
  });
}
