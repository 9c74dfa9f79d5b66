// The editor's checks of the hexes of a loaded scenario: stacks over the
// parameter table's limits, cavalry standing in line where horse may not,
// and objectives held by nations the order of battle does not have. Each
// returns one line per finding and changes nothing.

#include <string>

#include "Units/Count/Count.h"
#include "Units/Parameters/ParameterData.h"

namespace {

void AddHexLine(std::string& report, const char* title, int column, int row) {
  report += title;
  report += std::to_string(column) + ", " + std::to_string(row) + "\n";
}

}  // namespace

CharString Count::CheckHexErrors() const {
  const int maxStacking = parameters->Value(IntParameter::MaxStacking);
  const int maxCounters = parameters->Value(IntParameter::MaxCounters);
  std::string report;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (HexStackingPoints(column, row) > maxStacking && !HexHasShip(column, row)) {
        AddHexLine(report, "Stack Error: ", column, row);
      }
      const int counters = HexCounterValue(column, row);
      if (counters > maxCounters) {
        AddHexLine(report, "Counter Error: ", column, row);
        continue;
      }
      if (counters <= 0) continue;
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        if (unit.item && unit.item->UnitClass() == kCavalry && !unit.IsInTravelMode() &&
            !unit.item->IsDragoon()) {
          AddHexLine(report, "Non-Dragoon cavalry in line: ", column, row);
        }
      }
    }
  }
  return report;
}

CharString Count::CheckObjectiveNations() const {
  std::string report;
  objectives.ForEach([&](int column, int row, const Objective& objective) {
    if (objective.owner == -1) return;
    if (objective.sideValues[0] == 0 && objective.sideValues[1] == 0) return;
    if (orderOfBattle.HasNation(objective.owner)) return;
    AddHexLine(report, "Objective Nation Error: ", column, row);
  });
  return report;
}
