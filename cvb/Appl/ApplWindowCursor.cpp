// Cursor, selection and map refresh: the map view, the hex panel and pane 1
// of the status bar show the same hex, and the view's selection is the
// panel's.

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "cvb/Appl/ApplWindow.h"
#include "view/Draw.h"
#include "view/HexInfo.h"

namespace {

constexpr uint32_t kRulePlayInPhases = 0x10;
constexpr int kWideRadius = 6;
constexpr int kOrganisationHighlight = 10;
constexpr uint32_t kDirectionOrder[6] = {DirectionSet::Up, DirectionSet::UpRight, DirectionSet::DownRight,
                                         DirectionSet::Down, DirectionSet::DownLeft, DirectionSet::UpLeft};

// Tests only for the -1, -1 that stands for no hex. A hex beyond the far edge of the map passes,
// so drawing still needs the IsOnMap test in RepaintHex.
bool IsHex(const HexCoor& hex) { return hex.column >= 0 && hex.row >= 0; }

}  // namespace

void ApplWindow::SetStatusPaneText(const std::string& text) {
  if (statusBar) statusBar->SetLineText(text);
}

void ApplWindow::ShowStatusError(const std::string& text) {
  SetStatusPaneText(text);
  if (mapView && mapView->beepOnError && beep) beep();
}

// Both texts are temporaries that live until the call ends, so the pointers from c_str() stay
// valid while the pane's string is built.
void ApplWindow::UpdateStatusText() {
  // Before a battle is open (the start-up box is up) there is no date or
  // turn to tell: an open battle always has a title or a file name.
  const bool battleOpen = game->DisplayTitle().Length() != 0;
  SetStatusPaneText(battleOpen ? GetStatusText().c_str() : IdleStatusText().c_str());
}

// The panel's list is the source: its 0-based rows go to the view, and then the displays that
// depend on them are renewed. Those displays read the view's cursorHex together with the panel's
// rows, so both must already show the same hex when this runs.
void ApplWindow::UpdateSelection() {
  int rows[kMaxSelection];
  const int count = hexInfo->StackList().GetSelections(rows, kMaxSelection);
  mapView->SelectUnits(rows, count);
  if (mapView->highlightMode == kOrganisationHighlight) HighlightSelectedOrganization();
  // holdOverlays holds back only the three overlays; the view's selection, the organisation
  // highlight and the game's selectedCount are still brought up to date.
  if (!holdOverlays) switch (MapOverlay()) {
    case Draw::kOverlayCommandRange: ShowCommandRange(); break;
    case Draw::kOverlayReachableHexes: ShowReachableHexes(); break;
    case Draw::kOverlayFireRange: ShowFireRange(); break;
    default: break;
  }
  game->selectedCount = count;
}

// View and panel move first and UpdateSelection comes last, because it reads the rows of the newly
// loaded panel and the overlays start from the view's cursor.
void ApplWindow::SetCursorHex(int column, int row) {
  mapView->SetCursorHex(column, row);
  hexInfo->SetHex(column, row);
  if (statusBar) statusBar->SetHexText(column, row);
  UpdateSelection();
}

// When the cursor is already on the hex nothing is reloaded, so the panel's selection and the
// overlays stay as they are.
void ApplWindow::MoveCursorHex(int column, int row) {
  if (mapView->cursorHex.column == column && mapView->cursorHex.row == row) return;
  SetCursorHex(column, row);
}

void ApplWindow::SelectUnits(int column, int row, const int* positions, int count) {
  // View and panel take the 0-based rows of the hex.
  std::vector<int> rows(positions, positions + count);
  // Callers count stack positions from 1: positions 1 and 3 become rows 0 and 2. SelectedPositions
  // does the reverse.
  for (int& position : rows) --position;
  mapView->SelectHex(column, row, rows.data(), count);
  hexInfo->SelectHex(column, row, rows.data(), count);
  if (statusBar) statusBar->SetHexText(column, row);
  UpdateSelection();
}

// Here the view leads: its cursorHex is taken as it stands, and panel, status bar and selection
// follow it.
void ApplWindow::UpdateCursorHex() {
  const HexCoor hex = mapView->cursorHex;
  hexInfo->SetHex(hex.column, hex.row);
  if (statusBar) statusBar->SetHexText(hex.column, hex.row);
  UpdateSelection();
}

void ApplWindow::JumpToHex(int column, int row, bool centre) {
  SetCursorHex(column, row);
  Update();
  mapView->ScrollToHex(column, row, centre);
}

// Only the cursor change is conditional. The map scrolls to the hex even when the cursor was
// already there, for the user may have scrolled away.
void ApplWindow::JumpToHexIfMoved(int column, int row, bool centre) {
  MoveCursorHex(column, row);
  Update();
  mapView->ScrollToHex(column, row, centre);
}

// Hexes off the map are dropped here, so callers may pass the neighbours of an edge hex, or -1,
// -1, without a test of their own.
void ApplWindow::RepaintHex(int column, int row) {
  if (game->IsOnMap(column, row)) mapView->DrawHex(column, row);
}

void ApplWindow::RepaintHexAndNeighbours(int column, int row) {
  RepaintHex(column, row);
  for (uint32_t direction : kDirectionOrder) {
    const HexCoor next = NeighbourPosition(DirectionSet(direction), column, row);
    RepaintHex(next.column, next.row);
  }
}

void ApplWindow::RefreshHex(int column, int row) {
  const bool isCursor = mapView->cursorHex.column == column && mapView->cursorHex.row == row;
  // The marks go by stack position and could fall on other units once the stack has changed. They
  // are cleared before the hex is drawn; UpdateSelection then restores whatever the reloaded panel
  // has selected.
  if (isCursor) mapView->SelectUnits(nullptr, 0);  // the view's per-position marks
  RepaintHex(column, row);
  if (!isCursor) return;
  hexInfo->SetHex(column, row);
  UpdateSelection();
}

void ApplWindow::RefreshCursorHex() {
  const HexCoor hex = mapView->cursorHex;
  RefreshHex(hex.column, hex.row);
  if (statusBar) statusBar->SetHexText(hex.column, hex.row);
}

// Works in two passes. The first repaints adjacent hexes that hold a leader of a side under fog of
// war; the second, only when wide is set, repaints hexes of such sides within six hexes whose spot
// state is not 0. A negative side means the hex is skipped before HasFogOfWar is asked.
void ApplWindow::RepaintAround(int column, int row, bool wide) {
  // Fog of war hides what a move or melee may have revealed or hidden.
  for (uint32_t direction : kDirectionOrder) {
    const HexCoor next = NeighbourPosition(DirectionSet(direction), column, row);
    if (!game->IsOnMap(next.column, next.row)) continue;
    const int side = game->GetHexSide(next.column, next.row, false);
    if (side >= 0 && game->HasFogOfWar(side) && game->HasLeader(next.column, next.row))
      RepaintHex(next.column, next.row);
  }
  if (!wide) return;
  int32_t firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  game->ClampBox(column, row, kWideRadius, firstColumn, lastColumn, firstRow, lastRow);
  for (int32_t c = firstColumn; c <= lastColumn; ++c) {
    for (int32_t r = firstRow; r <= lastRow; ++r) {
      // The box is a rectangle and its corners lie farther off than the radius: a hex at distance
      // 6 is still looked at, one at distance 7 is not.
      if (HexDistance(column, row, c, r) > kWideRadius) continue;
      const int side = game->GetHexSide(c, r, false);
      if (side >= 0 && game->HasFogOfWar(side) && game->GetSpotState(c, r) != 0) RepaintHex(c, r);
    }
  }
}

// The game's four fire hexes are reset before anything is drawn, so that the repaints below no
// longer find a fire in progress. The strip between the two hexes is drawn first, then the two
// hexes themselves.
void ApplWindow::EndFireDisplay(int firingColumn, int firingRow, int targetColumn, int targetRow) {
  game->firingHex = {-1, -1};
  game->targetHex = {-1, -1};
  game->fireFromHex = {-1, -1};
  game->fireAtHex = {-1, -1};
  if (game->optionalRules & kRulePlayInPhases)
    hexInfo->Repaint();
  else
    hexInfo->DeselectAll();
  mapView->DrawBetweenHexes(firingColumn, firingRow, targetColumn, targetRow);
  RepaintHex(firingColumn, firingRow);
  RepaintHex(targetColumn, targetRow);
}

void ApplWindow::ShowMeleeResult(int column, int row) {
  SetDirty(true);
  RepaintHexAndNeighbours(column, row);
  RepaintAround(column, row, true);
  // SetCursorHex rather than MoveCursorHex: the panel must be reloaded after the melee even if the
  // cursor already stands on this hex.
  SetCursorHex(column, row);
}

void ApplWindow::ClearLastEvent() {
  UpdateStatusText();
  const HexCoor blocking = game->blockingHex;
  // Reset before the repaint, or the hex would be drawn with its mark again; the copy above
  // remembers which hex to draw.
  game->blockingHex = {-1, -1};
  if (IsHex(blocking)) RepaintHex(blocking.column, blocking.row);
  mapView->ShowMapMessage("", -1, -1, false);
}

void ApplWindow::ClearUndoMarks() {
  List<HexCoor> trail;
  // The trail must be listed before ClearUndo drops it and repainted afterwards, so that the hexes
  // are drawn without their marks.
  game->ListTrailHexes(trail);
  game->ClearUndo();
  for (auto* node = trail.first; node; node = node->next) RepaintHex(node->value.column, node->value.row);
}

void ApplWindow::ClearPreparedMelee() {
  // Copied because ResetMelee clears the prepared melee, while the repaint at the end still needs
  // the hex. Without a defending hex there is nothing to undo and nothing is redrawn.
  const HexCoor defending = game->defendingHex;
  if (!IsHex(defending)) return;
  game->ResetMelee();
  RefreshCursorHex();
  RepaintHexAndNeighbours(defending.column, defending.row);
}
