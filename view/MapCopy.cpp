/*
 * Turns mouse events into cursor moves, a range read-out, a dragged path and callbacks to the
 * owner. A left press arms a drag and either starts a path on the cursor hex or moves the cursor;
 * mouse moves extend the path, and the release takes its marks off the map and raises the drag
 * callback. Roaming and the read-out take mouse moves before the path does, and rangeHex doubles
 * as the flag that a read-out is showing. The trail marks live in the game's undo record,
 * separately from draggedPath, so the two are cleared by separate steps.
 */
#include "view/MapCopy.h"

#include <wx/settings.h>

#include <string>

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "Base/Title.h"
#include "view/ArtLayoutUnits.h"
#include "view/FormatText.h"

namespace {

// The size part of the 2D symbol sheets' names, by zoom type.
constexpr const char* k2DSymbolSizes[] = {"25", "50", "100"};
// The same for the picture sets of 2D 100 % and 200 %, and the 3D sheets.
constexpr const char* kPictureSizes[] = {"50", "100"};
// The fort pictures' prefix and size by zoom type.
constexpr const char* kFortZooms[kZoomTypeCount] = {"2D", "2D", "2D", "3D", "3D"};
// Read in parallel with kFortZooms: zoom type 2 gives "2D" and "200", zoom type 3 gives "3D" and
// "50".
constexpr const char* kFortSizes[kZoomTypeCount] = {"50", "100", "200", "50", "100"};

// The path search of the editing read-out: a path flag of 1, off the walls,
// at most 250 ms.
constexpr int kEditingPathMode = 1;
constexpr int kEditingSearchBudgetMs = 250;

std::string Letter(int i) { return std::string(1, static_cast<char>('a' + i)); }

// wxWidgets returns -1 for a metric the platform does not supply; that and 0 are replaced by the
// fallback.
int SystemMetric(wxSystemMetric metric, int fallback) {
  const int value = wxSystemSettings::GetMetric(metric);
  return value > 0 ? value : fallback;
}

}  // namespace

wxBEGIN_EVENT_TABLE(MapCopy, JumpMap)
  EVT_LEFT_DOWN(MapCopy::OnLButtonDown)
  EVT_LEFT_UP(MapCopy::OnLButtonUp)
  EVT_LEFT_DCLICK(MapCopy::OnLButtonDblClk)
  EVT_RIGHT_DOWN(MapCopy::OnRButtonDown)
  EVT_MOTION(MapCopy::OnMouseMove)
  EVT_MOUSE_CAPTURE_LOST(MapCopy::OnCaptureLost)
wxEND_EVENT_TABLE()

MapCopy::MapCopy(const Map* map, Control* game)
    : JumpMap(map),
      game(game),
      keys(MakeKeyboardState()),
      secondPress(SystemMetric(wxSYS_DCLICK_MSEC, 400), SystemMetric(wxSYS_DCLICK_X, 4)) {
  for (int i = 0; i < k3DZoomCount; ++i) {
    explosionSheets[i] = LoadImage(std::string("3DExplosion") + kPictureSizes[i], true);
    firingSheets[i] = LoadImage(std::string("3DFiring") + kPictureSizes[i], true);
  }
}

MapCopy::~MapCopy() = default;

bool MapCopy::Create(wxWindow* parent, wxWindowID id) {
  // The sheets are loaded after the window exists, and not at all when its creation fails.
  if (!MapDraw::Create(parent, id)) return false;
  LoadUnitImages();
  return true;
}

void MapCopy::LoadUnitImages() {
  for (int style = 0; style < kSymbolStyleCount; ++style) {
    for (int zoom = 0; zoom < k2DZoomCount; ++zoom) {
      symbols2D[style][zoom] = LoadImage(std::string("2DSymbols") + k2DSymbolSizes[zoom] + Letter(style), true);
    }
  }
  for (int i = 0; i < 2; ++i) {
    const std::string size = kPictureSizes[i];
    unitPictures[i] = LoadImage("Units" + size, true);
    leaderPictures[i] = LoadImage("Leaders" + size, true);
    anonPictures[i] = LoadImage("Anon" + size, true);
    symbols3D[i] = LoadImage("3DSymbols" + size, true);
    for (int k = 0; k < k3DSheetCount; ++k) {
      units3D[i][k] = LoadImage("3DUnits" + size + Letter(k), true);
      bases3D[i][k] = LoadImage("3DBases" + size + Letter(k), true);
    }
  }
  // Any battle may hold a keep or a walled town: the walls that block a
  // move are drawn whatever the title.
  for (int structure = 0; structure < kFortStructureCount; ++structure) {
    for (int zoom = 0; zoom < kZoomTypeCount; ++zoom) {
      fortImages[structure][zoom] =
          LoadImage(std::string(kFortZooms[zoom]) + kFortNames[structure] + kFortSizes[zoom], true);
    }
  }
}

// --- Repaints and jumps ---

void MapCopy::DrawHexAndNeighbours(int column, int row) {
  DrawHex(column, row);
  // Directions are single bits, so shifting left walks from Up round to UpLeft. Sides without a
  // neighbour on the map are skipped.
  for (uint32_t direction = DirectionSet::Up; direction <= DirectionSet::UpLeft; direction <<= 1) {
    HexCoor next;
    if (map->Neighbour(DirectionSet(direction), column, row, next)) DrawHex(next.column, next.row);
  }
}

void MapCopy::DrawHexes(const List<HexCoor>& hexes) {
  for (const auto* node = hexes.first; node; node = node->next) DrawHex(node->value.column, node->value.row);
}

void MapCopy::JumpToPoint(int x, int y) {
  // The hex is found before scrolling. SetCursorHex comes after it, so that its repaint uses the
  // new scroll position.
  const HexCoor hex = PointToHex(x, y);
  const HexCoor position = CentredScrollPosition(hex.column, hex.row);
  ScrollTo(position.column, position.row);
  SetCursorHex(hex.column, hex.row);
}

const XCSheet* MapCopy::EffectSheet(int kind) const {
  // The 2D zooms have no effect size of their own and share the larger sheets with 3D 100 %.
  const int size = zoomType == kZoom3D50 ? 0 : 1;
  return (kind == 0 ? explosionSheets : firingSheets)[size].get();
}

const XCSheet* MapCopy::BaseSheet(int kind) const {
  if (kind < 0 || kind >= k3DSheetCount) return nullptr;
  return bases3D[zoomType == kZoom3D50 ? 0 : 1][kind].get();
}

// --- Map mouse ---

bool MapCopy::HasSelectedUnits() const { return game && game->selectedCount != 0; }

bool MapCopy::IsMeleePhase() const { return game && game->phase == MeleePhase; }

void MapCopy::Raise(const std::unique_ptr<Callbackk>& callback) {
  if (callback) callback->Call();
}

HexCoor MapCopy::HexAtClientPoint(int x, int y) const { return PointToHex(x + ScrollPixelX(), y + ScrollPixelY()); }

void MapCopy::ClearDragMarks() {
  if (!game) return;
  List<HexCoor> hexes;
  // The hexes must be listed before ClearUndo empties the record that names them, and repainted
  // after it, when the marks are gone.
  game->ListTrailHexes(hexes);
  game->ClearUndo();
  DrawHexes(hexes);
}

// Returns the steps of the path, or -1 with a cost of 0 when there is no game. The previous trail
// is dropped first, so repeated searches during a mouse move do not pile up marks.
int MapCopy::EditingPathSearch(HexCoor to, int& cost) {
  cost = 0;
  if (!game) return -1;
  game->ClearUndo();
  const int savedSide = game->side;
  // An empty cursor hex has no side: the search then runs for the side to move.
  const int holder = game->GetHexSide(cursorHex.column, cursorHex.row, false);
  // The search takes its side from the game, so the side is switched for the call and put back
  // right after it.
  if (holder == 0 || holder == 1) game->side = holder;
  List<HexCoor> path;
  const int steps = game->FindPath(cursorHex, to, path, cost, searchValues[0] != 0, searchValues[1], kEditingPathMode,
                                   false, kEditingSearchBudgetMs);
  game->side = savedSide;
  if (steps != 0) {
    // Marks join pairs of hexes: a path of four hexes gets three marks, and one of a single hex
    // gets none.
    for (const auto* node = path.first; node && node->next; node = node->next) {
      game->MarkTrailInGrid(node->value.column, node->value.row, node->next->value.column, node->next->value.row);
    }
  }
  return steps;
}

void MapCopy::ShowRangeReadout(HexCoor hex) {
  const int distance = HexDistance(cursorHex.column, cursorHex.row, hex.column, hex.row);
  std::string text;
  if (IsEditing()) {
    int cost = 0;
    const int steps = EditingPathSearch(hex, cost);
    text = FormatText("R: %d / %d C: %d", distance, steps, cost);
  } else {
    text = FormatText("Range: %d", distance);
  }
  // Setting rangeHex switches the mode on: OnMouseMove then refreshes the read-out for the hex
  // under the mouse, until ClearRangeReadout sets it back to (-1, -1).
  rangeHex = hex;
  ShowMapMessage(text, hex.column, hex.row, IsEditing());
}

void MapCopy::ClearRangeReadout(bool force) {
  if (game) game->ClearUndo();
  ShowMapMessage("", rangeHex.column, rangeHex.row, force);
  rangeHex = {-1, -1};
}

void MapCopy::StartDragPath() {
  if (IsMeleePhase() || IsEditing() || !dragPath || !HasSelectedUnits()) return;
  RestartDragPath();
}

void MapCopy::RestartDragPath() {
  lastPathHex = cursorHex;
  draggedPath.Clear();
  draggedPath.Append(cursorHex);
}

// Keeps a pointer that grazes a border from adding a hex to the path. With a row height of 40 and
// a column spacing of 36, the nine points lie 8 pixels apart across and 7 down, and one of them in
// another hex is enough to fail.
bool MapCopy::IsWellInsideHex(int column, int row, int x, int y) const {
  // The row height gives the horizontal step and the column spacing the vertical one.
  const int dx = RowHeight() / 5, dy = ColumnSpacing() / 5;
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      if (HexAtClientPoint(x + i * dx, y + j * dy) != HexCoor(column, row)) return false;
    }
  }
  return true;
}

// Drops the path from the given hex on, then appends that hex if it adjoins the former end. With A
// B C D, going back to C removes C and D and appends C again, leaving A B C. A jump from D to B,
// two hexes away, leaves A alone; the next move inside B then appends it, as B adjoins A.
// Returning to the cursor hex starts the path afresh.
void MapCopy::ExtendDragPath(HexCoor hex) {
  if (hex == cursorHex) {
    ClearDragMarks();
    RestartDragPath();
    return;
  }
  const HexCoor previousLast = lastPathHex;
  auto* found = draggedPath.first;
  while (found && found->value != hex) found = found->next;
  while (found) {
    // The successor and the hex are read before Remove takes the node out of the list.
    auto* next = found->next;
    const HexCoor removed = found->value;
    draggedPath.Remove(found);
    if (game) game->ClearTrailMark(removed.column, removed.row);
    DrawHex(removed.column, removed.row);
    found = next;
  }
  if (HexDistance(hex.column, hex.row, previousLast.column, previousLast.row) == 1) {
    draggedPath.Append(hex);
    for (const auto* node = draggedPath.first; node; node = node->next) {
      if (node->next && game) {
        game->MarkTrailInGrid(node->value.column, node->value.row, node->next->value.column, node->next->value.row);
      }
      DrawHex(node->value.column, node->value.row);
    }
  }
  // The list's first node points back to its last, so first->prev is the end of the path.
  if (!draggedPath.IsEmpty()) lastPathHex = draggedPath.first->prev->value;
}

void MapCopy::OnLButtonDown(wxMouseEvent& event) {
  event.Skip();
#ifdef __WXGTK__
  // The second press of a double click is left to OnLButtonDblClk, so that it does not also count
  // as a plain click.
  if (secondPress.IsSecondPress(event.GetTimestamp(), event.GetX(), event.GetY())) return;
#endif
  const HexCoor hex = HexAtClientPoint(event.GetX(), event.GetY());
  const bool shift = keys->IsShiftDown();
  // wxWidgets wants each capture matched by one release, so the mouse is taken only when it is not
  // already held.
  if (!HasCapture()) CaptureMouse();
  if (IsEditing() && rangeHex != HexCoor(-1, -1)) ClearRangeReadout(true);
  // Shift shows the range unless a path could be dragged with the selected units. The early return
  // leaves the cursor where it is and arms no drag.
  if (!roaming && shift && !(dragPath && HasSelectedUnits())) {
    ShowRangeReadout(hex);
    return;
  }
  dragArmed = true;
  roaming = false;
  if (hex == cursorHex) {
    StartDragPath();
    return;
  }
  SetCursorHex(hex.column, hex.row);
  Raise(cursorMovedCallback);
}

void MapCopy::OnLButtonUp(wxMouseEvent& event) {
  event.Skip();
  ReleaseCapture();
  if (rangeHex != HexCoor(-1, -1)) {
    ClearRangeReadout(IsEditing());
    // In play the release merely ends the read-out; when editing it goes on to be handled as a
    // normal release.
    if (!IsEditing()) return;
  }
  targetHex = HexAtClientPoint(event.GetX(), event.GetY());
  const bool armed = dragArmed;
  dragArmed = false;
  if (dragPath && !draggedPath.IsEmpty() && targetHex == cursorHex) {
    ClearDragMarks();
    draggedPath.Clear();
  }
  if (targetHex != cursorHex && armed && dragReleaseCallback) {
    // The marks go before the callback, so the owner works on a map without a trail. The path
    // itself is cleared after it, because the owner's moves follow it.
    if (dragPath && !draggedPath.IsEmpty()) ClearDragMarks();
    Raise(dragReleaseCallback);
    draggedPath.Clear();
  }
}

void MapCopy::OnLButtonDblClk(wxMouseEvent& event) {
  event.Skip();
  const HexCoor hex = HexAtClientPoint(event.GetX(), event.GetY());
  if (!HasCapture()) CaptureMouse();
  dragArmed = true;
  Raise(doubleClickCallback);
  // After the callback, so that a selection it made counts.
  if (hex == cursorHex) StartDragPath();
}

void MapCopy::OnRButtonDown(wxMouseEvent& event) {
  event.Skip();
  targetHex = HexAtClientPoint(event.GetX(), event.GetY());
  // Shift counts as a modifier in play but not when editing; either Alt key counts in both.
  if (keys->IsAltDown() || keys->IsRightAltDown() || (keys->IsShiftDown() && !IsEditing())) {
    Raise(modifiedRightClickCallback);
  } else {
    Raise(rightClickCallback);
  }
}

void MapCopy::OnMouseMove(wxMouseEvent& event) {
  event.Skip();
  const HexCoor hex = HexAtClientPoint(event.GetX(), event.GetY());
  if (roaming) {
    // Moves within one hex raise nothing, so the owner hears once per hex entered.
    if (hex == cursorHex) return;
    SetCursorHex(hex.column, hex.row);
    Raise(cursorMovedCallback);
    return;
  }
  if (rangeHex != HexCoor(-1, -1)) {
    ShowRangeReadout(hex);
    return;
  }
  if (dragPath && dragArmed && !draggedPath.IsEmpty() && hex != lastPathHex &&
      IsWellInsideHex(hex.column, hex.row, event.GetX(), event.GetY())) {
    ExtendDragPath(hex);
  }
}

void MapCopy::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // Another window took the mouse: the press will see no release here.
  dragArmed = false;
}

void MapCopy::ReleaseCapture() {
  if (HasCapture()) ReleaseMouse();
}
