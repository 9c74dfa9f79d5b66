// The command-range and reachable-hex overlays of the editor's map view. The
// View menu switches them on; a new selection in the pane fills them again.
// The editor sees every unit, so no fog of war hides what they show.

#include <wx/utils.h>

#include "ApplWindow.h"
#include "view/Draw.h"

namespace cvedit {

namespace {

bool IsLeader(const MapUnit& unit) { return unit.item && unit.item->Kind() == kLeaderKind; }

}  // namespace

void ApplWindow::HighlightCommandRange() {
  const HexCoor hex = mapView->cursorHex;
  std::vector<Draw::CommandRangeSource> sources;
  for (int row : SelectedRows()) {
    const MapUnit* unit = UnitInStack(hex, row);
    // A leader who commands nothing has no range to add.
    if (unit && IsLeader(*unit) && game->CommandRadius(*unit, false) > 0) sources.push_back({*unit, hex});
  }
  mapView->ShowCommandRanges(sources);
}

void ApplWindow::HighlightReachableHexes() {
  wxBusyCursor wait;
  reachableHexes.Clear();
  const HexCoor hex = mapView->cursorHex;
  const std::vector<int> rows = SelectedRows();
  if (!rows.empty()) {
    // The first selected unit that is no leader moves for the stack.
    const MapUnit* unit = nullptr;
    for (int row : rows) {
      const MapUnit* candidate = UnitInStack(hex, row);
      if (candidate && !IsLeader(*candidate)) {
        unit = candidate;
        break;
      }
    }
    if (!unit) unit = UnitInStack(hex, rows.front());
    if (unit) {
      std::vector<ReachableHex> found;
      game->FindReachableHexes(hex.column, hex.row, *unit, found);
      for (const ReachableHex& reachable : found) reachableHexes.Append(reachable);
    }
  } else {
    for (int kind = 0; kind < kSearchKindCount; ++kind) {
      for (const HexCoor& step : game->LastPathOfKind(kind)) reachableHexes.Append({step.column, step.row});
    }
  }
  mapView->ShowReachableHexes(reachableHexes);
}

}  // namespace cvedit
