/*
 * Scans the whole map and turns each objective into a text row paired with its hex.
 */
#include "ObjectiveList.h"

#include <iomanip>
#include <sstream>

#include "Ai/Control/Control.h"
#include "Base/Nations.h"

namespace cvedit {

namespace {

constexpr char kNationError[] = "NATION ERROR";

}  // namespace

std::vector<HexRow> EditorObjectiveRows(const Control& game) {
  // Each nation is looked up once here instead of once per hex. A negative count is raised to 0,
  // since as an unsigned size it would be huge.
  std::vector<bool> present(static_cast<std::size_t>(std::max(NationCount(), 0)));
  for (int nation = 0; nation < NationCount(); ++nation)
    present[static_cast<std::size_t>(nation)] = game.orderOfBattle.HasNation(nation);
  std::vector<HexRow> rows;
  for (int column = 0; column < game.columns; ++column) {
    for (int row = 0; row < game.rows; ++row) {
      const Objective& objective = game.objectives.At(column, row);
      // Owner -1 marks a hex without an objective. Other owners outside the nation range are still
      // listed, as errors.
      if (objective.owner == -1) continue;
      // The range is tested first, which guards the index into `present`.
      const bool known = objective.owner >= 0 && objective.owner < NationCount() &&
                         present[static_cast<std::size_t>(objective.owner)];
      std::ostringstream out;
      // Column 3, row 12 is written as "( 3, 12)".
      out << (known ? SideText(NationSide(objective.owner)) : kNationError) << "\t(" << std::setw(2) << column
          << ", " << std::setw(2) << row << ") \tvalue = " << ObjectiveValueText(objective);
      rows.push_back({out.str(), HexCoor(column, row)});
    }
  }
  return rows;
}

}  // namespace cvedit
