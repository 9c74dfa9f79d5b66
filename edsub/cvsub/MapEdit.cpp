/*
 * A mouse press is turned into a map point, stored as the click point and then reported through a
 * callback, so the callback can ask for the point or its hex. Jumping and zooming move the click
 * point to a hex centre, which gives the next zoom its anchor. The submap rectangle drives both
 * the shading of the terrain and the frame on the miniature.
 */
#include "MapEdit.h"

wxBEGIN_EVENT_TABLE(MapEdit, JumpMap)
  EVT_LEFT_DOWN(MapEdit::OnLeftDown)
  EVT_RIGHT_DOWN(MapEdit::OnRightDown)
wxEND_EVENT_TABLE()

MapEdit::MapEdit(const Map* map) : JumpMap(map) {}

MapEdit::~MapEdit() = default;

void MapEdit::SetSubmapRect(int column, int row, int width, int height) {
  // The shading is cached with the terrain, so only a real change of the rectangle pays for
  // drawing it again.
  const SubmapRect changed{column, row, width, height};
  if (changed.column != rect.column || changed.row != rect.row || changed.width != rect.width ||
      changed.height != rect.height)
    InvalidateTerrain();
  rect = changed;
}

void MapEdit::SetClickPoint(MapPoint point) {
  previousClick = click;
  click = point;
}

HexCoor MapEdit::JumpToPoint(MapPoint point) {
  const HexCoor hex = PointToHex(point.x, point.y);
  const HexCoor first = CentredScrollPosition(hex.column, hex.row);
  ScrollTo(first.column, first.row);
  SetCursorHex(hex.column, hex.row);
  SetClickPoint(HexCenter(hex.column, hex.row));
  return hex;
}

void MapEdit::SetZoom(int type) {
  // The hex is read before the zoom changes, because the same pixel point lies in another hex at
  // another scale.
  const HexCoor hex = ClickedHex();
  SetZoomType(type, hex.column, hex.row);
  // Repeated zooming stays on the same hex.
  SetClickPoint(HexCenter(hex.column, hex.row));
}

bool MapEdit::IsOutsideSubmap(int column, int row) const {
  return column < rect.column || row < rect.row || column >= rect.column + rect.width ||
         row >= rect.row + rect.height;
}

void MapEdit::DrawTerrainMarks(XCSurface& surface, const HexRange& range) {
  // An empty rectangle means no submap, so nothing is shaded rather than everything.
  if (rect.width < 1 || rect.height < 1) return;
  for (int column = range.firstColumn; column < range.firstColumn + range.columnCount; ++column) {
    for (int row = range.firstRow; row < range.firstRow + range.rowCount; ++row) {
      if (IsOutsideSubmap(column, row)) DrawShadeCell(surface, column, row);
    }
  }
}

void MapEdit::DrawMapImage(XCSurface& surface, int w, int h) {
  JumpMap::DrawMapImage(surface, w, h);
  if (rect.width < 1 || rect.height < 1 || map->columns < 1 || map->rows < 1) return;
  // The products are formed in long long so they cannot overflow int. With 100 columns on a
  // miniature 200 wide, a submap at column 10 with width 20 runs from 200 * 10 / 100 = 20 to 200 *
  // 30 / 100 = 60.
  const long long columns = map->columns, rows = map->rows;
  const int left = static_cast<int>(w * static_cast<long long>(rect.column) / columns);
  const int top = static_cast<int>(h * static_cast<long long>(rect.row) / rows);
  const int right = static_cast<int>(w * static_cast<long long>(rect.column + rect.width) / columns);
  const int bottom = static_cast<int>(h * static_cast<long long>(rect.row + rect.height) / rows);
  const XCPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
  surface.Polyline(corners, 5, kFrameColour, kFramePen);
}

void MapEdit::LeftButtonDown(MapPoint point, bool ctrl, bool shift) {
  SetClickPoint(point);
  // Ctrl wins over Shift. A modifier without a callback falls through, so the press then acts as a
  // plain click.
  if (ctrl && onCtrlLeftClick) (*onCtrlLeftClick)();
  else if (shift && onShiftLeftClick) (*onShiftLeftClick)();
  else if (onLeftClick) (*onLeftClick)();
}

void MapEdit::RightButtonDown(MapPoint point, bool shift) {
  SetClickPoint(point);
  if (shift && onShiftRightClick) (*onShiftRightClick)();
  else if (onRightClick) (*onRightClick)();
}

MapPoint MapEdit::MapPointOf(const wxMouseEvent& event) const {
  // Mouse positions are relative to the window, so the scroll offset is added to get map pixels.
  return {event.GetX() + ScrollPixelX(), event.GetY() + ScrollPixelY()};
}

void MapEdit::OnLeftDown(wxMouseEvent& event) {
  // The default handling first: the view takes the focus for its keys.
  event.Skip();
  SetFocus();
  LeftButtonDown(MapPointOf(event), event.ControlDown(), event.ShiftDown());
}

void MapEdit::OnRightDown(wxMouseEvent& event) {
  event.Skip();
  RightButtonDown(MapPointOf(event), event.ShiftDown());
}
