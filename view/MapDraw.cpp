/*
 * Paints the map into an off-screen back buffer and copies it to the window on paint events.
 * PaintMapRect is the centre of this: it clips to the visible part of a map rectangle, shifts the
 * surface's origin so that layers draw in map pixels, and then invalidates that part of the
 * window. Scrolling shifts the buffer and the terrain cache together and paints just the uncovered
 * strip. Hex shapes are prepared once per zoom type and stamped at hex centres. While
 * drawingEnabled is off, Redraw does nothing, which lets several changes end in one repaint.
 */
#include "view/MapDraw.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/region.h>
#include <wx/utils.h>

#include <algorithm>

#include "addons/Paths.h"
#include "view/SymbolSheet.h"

namespace {

constexpr XCColour kOutsideMap = XCRgb(0, 0, 0);

// Outline pens: 2D and 3D, each in its normal and alternative colour; 1 px.
constexpr XCColour kOutline2D = XCRgb(50, 50, 50);
constexpr XCColour kOutline2DAlternative = XCRgb(211, 211, 211);
constexpr XCColour kOutline3D = XCRgb(65, 67, 29);
constexpr XCColour kOutline3DAlternative = XCRgb(121, 131, 132);
// The cursor pen: 2 px red, or gold under the alternative highlight colour.
constexpr XCColour kCursor = XCRgb(255, 0, 0);
constexpr XCColour kCursorAlternative = XCRgb(255, 215, 0);
constexpr int kCursorPenWidth = 2;
// Contour pens by colour index: brown, green, grey; width index + 1 pixels.
constexpr XCColour kContourColours[kContourColourCount] = {XCRgb(115, 74, 0), XCRgb(85, 107, 47),
                                                           XCRgb(100, 100, 100)};

struct MapFontSize {
  int cellHeight;
  bool bold;
};
// Indexed by font number, in growing cell height; the constructor makes one font from each entry.
constexpr MapFontSize kMapFontSizes[MapDraw::kFontCount] = {{10, false}, {12, false}, {14, true},
                                                     {18, true},  {24, true},  {30, true}};

// The plain ground by terrain, until the ground pictures are there.
constexpr XCColour kPlainGround[kTerrainTypeCount] = {
    XCRgb(70, 66, 60),    // Blocked
    XCRgb(150, 168, 98),  // Clear
    XCRgb(64, 104, 160),  // Water
    XCRgb(58, 104, 52),   // Forest
    XCRgb(112, 150, 72),  // Orchard
    XCRgb(104, 128, 108), // Marsh
    XCRgb(150, 120, 96),  // Building
    XCRgb(168, 150, 120), // Chateau
    XCRgb(158, 128, 96),  // Village
    XCRgb(138, 128, 96),  // Rough
    XCRgb(190, 178, 108), // Field
    XCRgb(104, 146, 186), // Shallow
};
// Each level lightens the plain ground by this many parts in 256.
constexpr int kLevelLightening = 10;
// The side faces of lifted hexes are drawn this much darker (parts in 256).
constexpr int kSideFaceShade = 150;

// Multiplies each colour channel by parts / 256, so 256 leaves it as it is. A channel of 168
// becomes 141 with 216 parts; with 486 parts it would reach 318 and is held at 255, as a larger
// value would spill into the next channel.
XCColour Scaled(XCColour colour, int parts) {
  auto channel = [&](int shift) { return std::min<uint32_t>(((colour >> shift) & 0xFF) * parts / 256, 255); };
  return (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

// Changes the point type and nothing else: the values stay map pixels, and the surface's origin
// moves them into the window.
template <std::size_t N>
std::array<XCPoint, N> ToWindow(const std::array<MapPoint, N>& points) {
  std::array<XCPoint, N> converted;
  for (std::size_t i = 0; i < N; ++i) converted[i] = {points[i].x, points[i].y};
  return converted;
}

XCPoint ToPoint(MapPoint point) { return {point.x, point.y}; }

}  // namespace

// These two are static, so a change applies to every map view at its next repaint.
bool MapDraw::alternativeOutlineColour = false;
bool MapDraw::alternativeHighlightColour = false;

wxBEGIN_EVENT_TABLE(MapDraw, XCScroller)
  EVT_PAINT(MapDraw::OnPaint)
  EVT_SIZE(MapDraw::OnSize)
  EVT_TIMER(MapDraw::kBlinkTimer, MapDraw::OnBlinkTimer)
wxEND_EVENT_TABLE()

MapDraw::MapDraw(const Map* map) : MapState(map), blinkTimer(this, kBlinkTimer) {
  symbolImage = LoadImageIn("", kSymbolSheetName, true);
  if (symbolImage) PublishSymbolSheet(symbolImage);
  for (int i = 0; i < kFontCount; ++i) {
    fonts[i] = std::make_unique<XCFont>(kMapFontFace, kMapFontSizes[i].cellHeight, kMapFontSizes[i].bold);
  }
}

// The timer is stopped first, so that no blink reaches a view that is being taken down.
MapDraw::~MapDraw() { blinkTimer.Stop(); }

bool MapDraw::Create(wxWindow* parent, wxWindowID id) {
  if (!XCScroller::Create(parent, id)) return false;
  const wxSize screen = wxGetDisplaySize();
  // The buffer has the size of the screen rather than of the window, so ordinary resizing needs no
  // new one.
  backBuffer = std::make_unique<XCSurface>(screen.x, screen.y);
  LoadMapImages();
  blinkTimer.Start(kBlinkMilliseconds);
  return true;
}

// --- Painting ---

int MapDraw::PaintMapRect(const XCRect& mapRect) {
  // Returns 0 without a buffer, as before Create, and 1 otherwise, even when no part of the
  // rectangle is visible.
  if (!backBuffer) return 0;
  const wxSize client = GetClientSize();
  const int x = ScrollPixelX(), y = ScrollPixelY();
  // Map pixels become window pixels by subtracting the scroll offset, cut to the client area. With
  // a scroll offset of 300, a map rectangle from 280 to 420 becomes 0 to 120 in a window at least
  // that wide.
  const XCRect window{std::max(mapRect.left - x, 0), std::max(mapRect.top - y, 0),
                      std::min(mapRect.right - x, client.x), std::min(mapRect.bottom - y, client.y)};
  if (window.IsEmpty()) return 1;
  XCSurface& surface = *backBuffer;
  // Clip regions are given in buffer pixels, while drawing after SetOrigin is in map pixels;
  // PushHexClip converts its region for the same reason.
  PushClip(surface, XCRegion(window));
  surface.SetOrigin(-x, -y);
  DrawMap(surface, mapRect);
  // In 3D the cursor has been drawn by DrawMap, directly after the terrain, so it is not drawn a
  // second time here.
  if (!Is3D() && cursorDrawn) DrawCursor(surface);
  // The text lies over every map layer. It stays within the repainted
  // rectangle, so that repainting a strip draws no halo twice.
  DrawElevationOverlay(surface, mapRect);
  DrawCoordinateOverlay(surface, mapRect);
  if (labelsShown) DrawLabels(surface);
  DrawMapMessage(surface);
  PopClip(surface);
  surface.SetOrigin(0, 0);
  // Nothing reaches the screen yet: this asks for a paint event, and OnPaint does the copying. The
  // background is not erased, which avoids flicker.
  RefreshRect(wxRect(window.left, window.top, window.Width(), window.Height()), false);
  return 1;
}

void MapDraw::DrawMap(XCSurface& surface, const XCRect& mapRect) {
  DrawTerrainLayers(surface, mapRect);
  if (Is3D() && cursorDrawn) DrawCursor(surface);
}

void MapDraw::DrawHex(int column, int row) {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  const int s = ColumnSpacing(), r = RowHeight();
  // A changed hex changes its neighbours' shores, slopes and clips too, and in
  // 3D a hex in front can rise over it by up to the highest lift.
  MarkTerrainDirty({cx - 3 * s, cy - 3 * r - TopMargin(), cx + 3 * s, cy + 4 * r});
  // The dirty area above is larger than the area painted here and must be marked first, or this
  // paint could reuse old terrain. With a spacing of 36, a row height of 40 and a centre of (100,
  // 200), the painted part runs from 64 to 136 across and from 120 to 240 down.
  PaintMapRect({cx - s, cy - 2 * r, cx + s, cy + r});
}

// dx and dy are reaches from the hex's centre in column spacings and row heights. Unlike DrawHex
// this marks no terrain as dirty, so it suits changes to what lies over the terrain.
void MapDraw::RedrawAround(int column, int row, int dx, int dy) {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  const int s = ColumnSpacing(), r = RowHeight();
  PaintMapRect({cx - dx * s, cy - dy * r, cx + dx * s, cy + dy * r});
}

XCRect MapDraw::ViewRect() const {
  const wxSize client = GetClientSize();
  return {ScrollPixelX(), ScrollPixelY(), ScrollPixelX() + client.x, ScrollPixelY() + client.y};
}

// Takes a length for 100 % zoom. Halving drops the remainder: 5 becomes 2 at 50 % and 10 at 200 %.
int MapDraw::ScaleToZoom(int n) const {
  switch (zoomType) {
    case kZoom2D50:
    case kZoom3D50: return n / 2;
    case kZoom2D200: return 2 * n;
    default: return n;
  }
}

void MapDraw::Redraw() {
  if (drawingEnabled) PaintMapRect(ViewRect());
}

void MapDraw::OnPaint(wxPaintEvent&) {
  // wxWidgets needs this object in each paint handler, even one that returns early; without it the
  // area stays invalid and paint events keep coming.
  wxPaintDC dc(this);
  if (!backBuffer) return;
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  if (!graphics) return;
  auto* target = static_cast<cairo_t*>(graphics->GetNativeContext());
  // Only the invalid parts are copied, so a small change does not cost a copy of the full window.
  for (wxRegionIterator part(GetUpdateRegion()); part; ++part) {
    backBuffer->PaintTo(target, {part.GetX(), part.GetY(), part.GetX() + part.GetW(), part.GetY() + part.GetH()});
  }
}

void MapDraw::OnSize(wxSizeEvent& event) {
  event.Skip();
  const wxSize client = GetClientSize();
  // A client larger than the screen (a second monitor) grows the buffer.
  if (backBuffer) backBuffer->Grow(client.x, client.y);
  // The metrics follow the new client size and scroll back to the cursor hex, so the repaint has
  // to come after them.
  UpdateScrollMetrics();
  Redraw();
}

// --- Scrolling ---

void MapDraw::ScrollBufferX(int dx) {
  const wxSize client = GetClientSize();
  if (backBuffer) backBuffer->ShiftArea(client.x, client.y, dx, 0);
  // The cached terrain must move by the same distance as the buffer, or later repaints would take
  // terrain from the wrong place.
  ShiftTerrainCache(dx, 0);
}

void MapDraw::ScrollBufferY(int dy) {
  const wxSize client = GetClientSize();
  if (backBuffer) backBuffer->ShiftArea(client.x, client.y, 0, dy);
  ShiftTerrainCache(0, dy);
}

void MapDraw::DrawScrolledStripX(int dx) {
  const wxSize client = GetClientSize();
  const int x = ScrollPixelX(), y = ScrollPixelY();
  // Expects the scroll position to be the new one already. A positive dx has moved the picture
  // right and bares a strip at the left edge; with a client width of 800 and dx = -36, the strip
  // runs from 764 to 800 in the window.
  if (dx > 0) PaintMapRect({x, y, x + dx, y + client.y});
  else PaintMapRect({x + client.x + dx, y, x + client.x, y + client.y});
}

void MapDraw::DrawScrolledStripY(int dy) {
  const wxSize client = GetClientSize();
  const int x = ScrollPixelX(), y = ScrollPixelY();
  if (dy > 0) PaintMapRect({x, y, x + client.x, y + dy});
  else PaintMapRect({x, y + client.y + dy, x + client.x, y + client.y});
}

void MapDraw::UpdateScrollMetrics() {
  const wxSize client = GetClientSize();
  // One column less than fits is counted: 800 pixels at a spacing of 36 hold 22, so 21 count as
  // visible. A tiny window gives -1, which the clamp below turns into 0.
  int columns = client.x / ColumnSpacing() - 1;
  int rows = client.y / RowHeight() - 1;
  // In 3D the top margin takes room from the rows, rounded up by one row.
  if (Is3D()) rows -= TopMargin() / RowHeight() + 1;
  visibleColumns = std::clamp(columns, 0, map->columns);
  visibleRows = std::clamp(rows, 0, map->rows);
  // The second value is the last scroll position: with 60 columns and 21 visible it is 39.
  SetColumnMetrics(ColumnSpacing(), map->columns - visibleColumns);
  SetRowMetrics(RowHeight(), map->rows - visibleRows);
  const HexCoor centred = CentredScrollPosition(cursorHex.column, cursorHex.row);
  ScrollTo(centred.column, centred.row);
}

// Puts the hex in the middle as far as the map's edges allow. With 21 columns visible and a last
// position of 39, column 30 gives 20, column 5 gives 0 and column 58 gives 39.
HexCoor MapDraw::CentredScrollPosition(int column, int row) const {
  return {std::clamp(column - visibleColumns / 2, 0, LastColumn()),
          std::clamp(row - visibleRows / 2, 0, LastRow())};
}

void MapDraw::SetZoomType(int type, int column, int row) {
  // Pending paint events are handled now, while the buffer and the metrics still agree with the
  // old zoom.
  Update();
  drawingEnabled = false;
  zoomType = type;
  redrawMode = true;
  UpdateScrollMetrics();
  // UpdateScrollMetrics has centred on the cursor hex; these two calls move the view to the hex
  // asked for. Drawing is off meanwhile, so the steps between are not shown.
  SetColumnPosition(column - visibleColumns / 2);
  SetRowPosition(row - visibleRows / 2);
  drawingEnabled = true;
  redrawMode = false;
  Redraw();
}

void MapDraw::ResetView() {
  // Both caches hold pictures of the map as it was, so they are dropped before anything is drawn
  // again.
  FreeMiniature();
  InvalidateTerrain();
  drawingEnabled = false;
  cursorHex = {0, 0};
  targetHex = {0, 0};
  // Comes after cursorHex is set to (0, 0), because it scrolls to the cursor hex.
  UpdateScrollMetrics();
  drawingEnabled = true;
  compassHex = {1, 1};
  mapMessage = "";
  messageHex = {-1, -1};
  messageRadius = 0;
  messagePlate = {};
  drawingEnabled = false;
  ReloadSeasonImages();
  LoadMapBackground();
  drawingEnabled = true;
  Redraw();
}

// --- Clip stack ---

void MapDraw::PushClip(XCSurface& surface, const XCRegion& region) { surface.PushClip(region); }

void MapDraw::PopClip(XCSurface& surface) { surface.PopClip(); }

// Leaves one clip on the stack, which the caller must take off with PopClip. In 3D the prisms of
// higher hexes in front are cut out of it: for a hex of level 2, a front neighbour of level 3 is
// cut out and one of level 2 is not.
void MapDraw::PushHexClip(XCSurface& surface, int column, int row) {
  // Map pixels to picture pixels by the surface's origin (the snapshot has its own).
  const int x = -surface.Origin().x, y = -surface.Origin().y;
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  const int s = ColumnSpacing(), r = RowHeight();
  XCRegion region(XCRect{cx - s - x, cy - r - y, cx + s - x, cy + 2 * r - y});
  if (Is3D()) {
    // Redrawing a hex never paints over a higher hex in front of it.
    const int level = map->ElevationLevel(column, row);
    for (uint32_t direction : {DirectionSet::DownLeft, DirectionSet::Down, DirectionSet::DownRight}) {
      HexCoor front;
      if (!map->Neighbour(DirectionSet(direction), column, row, front)) continue;
      if (map->ElevationLevel(front.column, front.row) <= level) continue;
      std::array<XCPoint, 9> prism = ToWindow(HexPrismPolygon(front.column, front.row));
      for (XCPoint& point : prism) point = {point.x - x, point.y - y};
      region.Subtract(prism.data(), static_cast<int>(prism.size()));
    }
  }
  PushClip(surface, region);
}

// --- Terrain ---

void MapDraw::DrawCursor(XCSurface& surface) {
  // The cursor hex may lie off the map; it then has no outline to draw.
  if (!map->IsOnMap(cursorHex.column, cursorHex.row)) return;
  if (Is3D()) PushHexClip(surface, cursorHex.column, cursorHex.row);
  const std::array<XCPoint, 7> outline = ToWindow(HexPolygon(cursorHex.column, cursorHex.row));
  surface.Polyline(outline.data(), 7, alternativeHighlightColour ? kCursorAlternative : kCursor, kCursorPenWidth);
  cursorDrawn = true;
  if (Is3D()) PopClip(surface);
}

void MapDraw::FillOutsideMap(XCSurface& surface, const XCRect& mapRect) {
  const int r = RowHeight(), t = TopMargin(), s = ColumnSpacing();
  const XCRect& m = mapRect;
  // The 3D cells leave a few pixels between hexes uncovered: they start from
  // the margin colour, not from whatever the buffer held before.
  if (Is3D()) {
    surface.FillRect(m, kOutsideMap);
    return;
  }
  // With 20 rows, a row height of 40, half of it 20 and no top margin, the map area runs from 40
  // to 17 * 40 + 20 = 700. The four bands below are cut to the rectangle being painted; where they
  // overlap in a corner they have the same colour.
  const int top = r + t, bottom = t + (map->rows - 3) * r + HalfRowHeight();
  const int left = s, right = map->columns * s;
  if (m.top < top) surface.FillRect({m.left, m.top, m.right, std::min(top, m.bottom)}, kOutsideMap);
  if (m.bottom > bottom) surface.FillRect({m.left, std::max(bottom, m.top), m.right, m.bottom}, kOutsideMap);
  if (m.left < left) surface.FillRect({m.left, m.top, std::min(left, m.right), m.bottom}, kOutsideMap);
  if (m.right > right) surface.FillRect({std::max(right, m.left), m.top, m.right, m.bottom}, kOutsideMap);
}

void MapDraw::PrepareShapes() {
  // The shapes depend on the zoom type alone, so one comparison makes repeated calls cheap, and
  // callers can ask for them before each use.
  if (shapesZoom == zoomType) return;
  shapesZoom = zoomType;
  // The polygons around the centre of a hex of a flat map: the same for every hex.
  Map flat(2, 1);
  // The geometry works on a flat map of two columns and one row, just enough to hold hex (1, 0),
  // so no elevation of the real map gets into the shapes.
  Geometry flatGeometry(&flat);
  flatGeometry.zoomType = zoomType;
  const MapPoint centre = flatGeometry.HexCenter(1, 0);
  auto aroundCentre = [&](auto polygon) {
    // With the centre at (0, 0), a shape can be stamped at any hex by giving that hex's centre.
    for (MapPoint& point : polygon) point = {point.x - centre.x, point.y - centre.y};
    const auto points = ToWindow(polygon);
    return XCShape(points.data(), static_cast<int>(points.size()));
  };
  hexShape = aroundCentre(flatGeometry.HexPolygon(1, 0));
  prismShape = aroundCentre(flatGeometry.HexPrismPolygon(1, 0));

  std::array<MapPoint, 7> corners = flatGeometry.HexPolygon(1, 0);
  for (MapPoint& point : corners) point = {point.x - centre.x, point.y - centre.y};
  // Left, top-left, top-right and right corners: the Up-Left, Up and Up-Right sides.
  const XCPoint upper[4] = {ToPoint(corners[5]), ToPoint(corners[0]), ToPoint(corners[1]), ToPoint(corners[2])};
  outlineShape2D = XCShape::Polyline(upper, 4, 1);
  // Side 0 joins points 0 and 1 of upper, side 1 points 1 and 2, side 2 points 2 and 3.
  // DrawContours lists its directions in this order, and the two must stay in step. Width index 0
  // stands for one pixel.
  for (int side = 0; side < 3; ++side) {
    for (int width = 0; width < kContourWidthCount; ++width) {
      sideShapes2D[side][width] = XCShape::Polyline(upper + side, 2, width + 1);
    }
  }
}

// For such a hex the three upper sides are enough, as its lower sides are upper sides of those
// neighbours. Hexes in the first and last column and in the last row, and all hexes in 3D, take
// the longer way through ElevationOutline and LowerEdge.
bool MapDraw::HasPlainOutline2D(int column, int row) const {
  // With its Down-Left, Down and Down-Right neighbours on the map.
  return !Is3D() && column > 0 && column + 1 < map->columns && row + 1 < map->rows;
}

// Uses hexShape and prismShape as they stand, so PrepareShapes must have run for the current zoom
// type.
void MapDraw::DrawPlainGround(XCSurface& surface, int column, int row) {
  // A terrain value outside the table takes the nearest entry instead of reading past its end.
  const int terrain = std::clamp(map->Terrain(column, row), 0, kTerrainTypeCount - 1);
  const int level = map->ElevationLevel(column, row);
  // Level 4 gives 256 parts, the plain colour itself; lower levels are darker and higher ones
  // lighter. A channel of 150 becomes 126 at level 0 and 185 at level 10. Levels above 27 look
  // like 27.
  const XCColour ground = Scaled(kPlainGround[terrain], 216 + kLevelLightening * std::min(level, 27));
  const MapPoint centre = HexCenter(column, row);
  // The side faces show how far the hex stands above the ground behind it.
  if (Is3D()) surface.FillShape(prismShape, centre.x, centre.y, Scaled(ground, kSideFaceShade));
  surface.FillShape(hexShape, centre.x, centre.y, ground);
}

void MapDraw::DrawOutlines(XCSurface& surface, const HexRange& range) {
  for (int column = range.firstColumn; column < range.firstColumn + range.columnCount; ++column) {
    for (int row = range.firstRow; row < range.firstRow + range.rowCount; ++row) {
      DrawHexOutline(surface, column, row);
    }
  }
}

void MapDraw::DrawHexOutline(XCSurface& surface, int column, int row) {
  const XCColour pen = Is3D() ? (alternativeOutlineColour ? kOutline3DAlternative : kOutline3D)
                              : (alternativeOutlineColour ? kOutline2DAlternative : kOutline2D);
  PrepareShapes();
  if (HasPlainOutline2D(column, row)) {
    surface.FillShape(outlineShape2D, HexCenterX(column), HexCenterY(column, row), pen);
    return;
  }
  const HexOutline outline = ElevationOutline(column, row);
  // The points are joined in pairs: count points give count - 1 lines, and a count of 0 or 1 gives
  // none.
  for (int i = 0; i + 1 < outline.count; ++i) {
    surface.Line(ToPoint(outline.points[i]), ToPoint(outline.points[i + 1]), pen);
  }
  const HexEdge edge = LowerEdge(column, row);
  if (edge.belongs) surface.Line(ToPoint(edge.from), ToPoint(edge.to), pen);
}

void MapDraw::DrawContours(XCSurface& surface, const HexRange& range) {
  const XCColour pen = kContourColours[std::clamp(contourColour, 0, kContourColourCount - 1)];
  // The index is clamped before 1 is added, so the width always has a prepared shape in
  // sideShapes2D, found at width - 1.
  const int width = std::clamp(contourWidth, 0, kContourWidthCount - 1) + 1;
  PrepareShapes();
  for (int column = range.firstColumn; column < range.firstColumn + range.columnCount; ++column) {
    for (int row = range.firstRow; row < range.firstRow + range.rowCount; ++row) {
      if (HasPlainOutline2D(column, row)) {
        // In 2D a side is a contour wherever the levels differ.
        const int level = map->ElevationLevel(column, row);
        // Looking at the upper sides alone, a side shared by two such hexes is drawn once, from
        // the lower hex. Sides at the map's edge have no neighbour and get no contour.
        const uint32_t sides[3] = {DirectionSet::UpLeft, DirectionSet::Up, DirectionSet::UpRight};
        for (int side = 0; side < 3; ++side) {
          HexCoor next;
          if (!map->Neighbour(DirectionSet(sides[side]), column, row, next)) continue;
          if (map->ElevationLevel(next.column, next.row) == level) continue;
          surface.FillShape(sideShapes2D[side][width - 1], HexCenterX(column), HexCenterY(column, row), pen);
        }
        continue;
      }
      const HexOutline outline = ElevationOutline(column, row);
      for (int i = 0; i + 1 < outline.count; ++i) {
        // The flag at i belongs to the line from point i to point i + 1, so flagged and unflagged
        // stretches can alternate along one outline.
        if (outline.flagged[i]) surface.Line(ToPoint(outline.points[i]), ToPoint(outline.points[i + 1]), pen, width);
      }
      const HexEdge edge = LowerEdge(column, row);
      if (edge.belongs && edge.flagged) surface.Line(ToPoint(edge.from), ToPoint(edge.to), pen, width);
    }
  }
}

// --- Cursor and blink ---

void MapDraw::SetCursorHex(int column, int row) {
  if (HexCoor(column, row) != cursorHex) {
    const HexCoor old = cursorHex;
    // The new position is stored before the old hex is repainted, otherwise the cursor would be
    // drawn there again. Setting cursorDrawn shows it on the new hex at once, whatever the blink
    // phase was.
    cursorHex = {column, row};
    cursorDrawn = true;
    DrawHex(old.column, old.row);
  }
  DrawHex(column, row);
}

void MapDraw::OnBlinkTimer(wxTimerEvent&) {
  // A repaint of the hex is also what removes the cursor, since the terrain is painted over it.
  cursorDrawn = !cursorDrawn;
  if (map->IsOnMap(cursorHex.column, cursorHex.row)) DrawHex(cursorHex.column, cursorHex.row);
}

void MapDraw::ToggleBlink() {
  if (blink) {
    blinkTimer.Stop();
    // The timer may have stopped in the hidden phase, so the cursor is switched on and its hex
    // repainted.
    cursorDrawn = true;
    blink = false;
    if (map->IsOnMap(cursorHex.column, cursorHex.row)) DrawHex(cursorHex.column, cursorHex.row);
  } else {
    blinkTimer.Start(kBlinkMilliseconds);
    blink = true;
  }
}

// --- Settings and display modes ---

void MapDraw::ToggleOutlines() {
  hexOutlines = !hexOutlines;
  Redraw();
}

void MapDraw::ToggleContours() {
  contours = !contours;
  Redraw();
}

void MapDraw::ToggleSlopes2D() {
  slopes2D = !slopes2D;
  Redraw();
}

void MapDraw::SetAltLabels(bool on) {
  alternativeLabels = on;
  Redraw();
}

void MapDraw::SetNightShading(bool on) {
  nightShading = on;
  Redraw();
}

void MapDraw::SetLabels(bool on) {
  labelsShown = on;
  if (on) {
    // The compass goes to the second visible column, one row down on odd columns.
    const int column = ColumnPosition() + 1;
    // With the view at column 4, row 0, the compass goes to column 5, row 1; at column 3, row 0 it
    // would get row 0 and is moved to row 1. The place is chosen when the labels are switched on,
    // not at each scroll.
    const int row = RowPosition() + column % 2;
    compassHex = {column, row == 0 ? 1 : row};
  }
  Redraw();
}

// The flag is passed as a pointer to member, so the four toggles share one path: flip, settle the
// overlays, repaint once.
void MapDraw::ToggleOverlay(bool MapState::*overlay) {
  this->*overlay = !(this->*overlay);
  KeepOnlyOverlay(overlay);
  Redraw();
}

void MapDraw::ToggleElevations() { ToggleOverlay(&MapState::showElevations); }
void MapDraw::ToggleCoordinates() { ToggleOverlay(&MapState::showCoordinates); }
void MapDraw::ToggleCombatModifiers() { ToggleOverlay(&MapState::showCombatModifiers); }
void MapDraw::ToggleUnitStrength() { ToggleOverlay(&MapState::showUnitStrength); }
