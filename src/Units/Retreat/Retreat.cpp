#include "Units/Retreat/Retreat.h"

#include <sstream>

#include "Units/Changes/UnitKinds.h"
#include "Units/Replace/Replace.h"

using namespace unit_kinds;

Retreat::Retreat() = default;

Retreat::~Retreat() = default;

bool Retreat::EliminateTowerUnits(int column, int row, CharString& report) {
  if (!IsOnMap(column, row)) return false;
  std::ostringstream lines;
  std::vector<int32_t> inside;
  int32_t position = 1;
  for (const auto* node = UnitsAt(column, row).first; node; node = node->next, ++position) {
    const MapUnit& unit = node->value;
    if (!unit.Has2(UnitFlags2::InSiegeTower)) continue;
    lines << "\t" << unit.Name().c_str();
    if (IsLeader(unit)) {
      AddCasualtyRecord(unit, column, row, kKilledCasualty);
    } else {
      lines << " (" << unit.strength << " men)";
    }
    lines << "\n";
    inside.push_back(position);
  }
  if (inside.empty()) return false;
  EliminateSelectedUnits(column, row, inside.data(), static_cast<int>(inside.size()));
  lines << "\n";
  report += lines.str().c_str();
  return true;
}
