/*
 * Checks a map view by what lands in its back buffer and by which map rectangles it asks to be
 * drawn. Apart from the symbol sheet test, which builds a bare view, a test calls Open to put a
 * recording view in a real frame, sets a zoom type or scrolls, then compares pixels or the
 * recorded rectangles. Geometry is in map pixels and the buffer in window pixels, so probes
 * subtract the scroll offset first. Open leaves blinking off and the record empty, and clearing
 * the record again just before a step isolates what that step painted.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "Base/Map/MapFile.h"
#include "GuiTest.h"
#include "view/MapDraw.h"
#include "view/SymbolSheet.h"

namespace {

constexpr int kClientWidth = 1000;
constexpr int kClientHeight = 700;
constexpr XCColour kRed = XCRgb(255, 0, 0);

// Records every map rectangle it is asked to draw.
class RecordingView : public MapDraw {
 public:
  using MapDraw::MapDraw;
  using MapDraw::OnBlinkTimer;
  // Notes the rectangle and then draws it for real, so the same run can be checked by rectangle
  // and by pixel.
  void DrawMap(XCSurface& surface, const XCRect& mapRect) override {
    painted.push_back(mapRect);
    MapDraw::DrawMap(surface, mapRect);
  }
  // In map pixels, in the order of the calls; it grows until a test clears it.
  std::vector<XCRect> painted;
};

// EXPECT rather than ASSERT, because an ASSERT may only stand in a function returning void; a
// failed load is reported and the test goes on with the map as it is.
Map BundledMap() {
  Map map;
  EXPECT_TRUE(LoadMapFile(map, std::string(VMK_HOME_DIR) + "/Maps/Brackwater.map"));
  return map;
}

// 100 x 80 hexes of every terrain on rolling ground of 0-6 levels.
Map GeneratedMap() {
  Map map(100, 80);
  for (int c = 0; c < map.columns; ++c) {
    for (int r = 0; r < map.rows; ++r) {
      // Patches of 7 columns by 5 rows share a terrain, and blocks of 9 by 6 a level. Hex (20, 13)
      // gets terrain 2 + 2 = 4, taken modulo the type count, and level 2 + 2 = 4. The remainder
      // also drops level 6 straight to 0, which gives tall steps beside the gentle ones.
      map.Hex(c, r).terrain = (c / 7 + r / 5) % kTerrainTypeCount;
      map.Hex(c, r).elevationLevel = (c / 9 + r / 6) % 7;
    }
  }
  // The levels were written straight into the hexes, so the highest is set by hand; it must follow
  // the modulo 7 above.
  map.highestLevel = 6;
  return map;
}

class MapView : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, but TearDown still runs and so has to ask
    // for the display itself.
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";
  }

  void TearDown() override {
    if (!HaveDisplay()) return;
    // Null when nothing was opened or when a test has already destroyed its frame. Destroy only
    // queues a top-level window for deletion; the pumping below lets it go before the next test.
    if (frame) frame->Destroy();
    PumpFor(20);
  }

  // A view of the map in a frame placed on the display, blinking off so
  // that the cursor holds still.
  RecordingView& Open(const Map& map, wxSize client = {kClientWidth, kClientHeight}) {
    const wxSize display = wxGetDisplaySize();
    frame = new wxFrame(nullptr, wxID_ANY, "map view test", wxPoint(display.x / 20, display.y / 20));
    view = new RecordingView(&map);
    view->Create(frame);
    frame->SetClientSize(client);
    // The view is given the size directly as well, so it does not depend on the frame's layout.
    view->SetSize(client);
    frame->Show();
    PumpFor(50);
    // A toggle, not a switch: it relies on the view blinking once it is created. The reset and the
    // clearing come last so that paints from showing the window do not count.
    view->ToggleBlink();
    view->ResetView();
    view->painted.clear();
    return *view;
  }

  // The back buffer's client area.
  std::vector<XCColour> Snapshot() const {
    // Row by row, so window pixel (x, y) is at index y * client.x + x; callers index it by the
    // client width.
    const wxSize client = view->GetClientSize();
    std::vector<XCColour> pixels;
    for (int y = 0; y < client.y; ++y)
      for (int x = 0; x < client.x; ++x) pixels.push_back(view->BackBuffer()->Pixel(x, y));
    return pixels;
  }

  XCColour WindowPixel(MapPoint mapPoint) const {
    // The point must lie inside the buffer after the scroll offset is taken off; nothing here
    // checks that.
    return view->BackBuffer()->Pixel(mapPoint.x - view->ScrollPixelX(), mapPoint.y - view->ScrollPixelY());
  }

  // A pixel on the top edge of the cursor outline.
  MapPoint CursorEdge() const {
    // Worked out from the present cursorHex, so the result changes when the cursor moves.
    const MapPoint centre = view->HexCenter(view->cursorHex.column, view->cursorHex.row);
    return {centre.x, centre.y - view->HalfRowHeight()};
  }

  wxFrame* frame = nullptr;
  RecordingView* view = nullptr;
};

TEST_F(MapView, ScrollingOneColumnShiftsTheBufferAndPaintsOneStrip) {
  for (const Map& map : {BundledMap(), GeneratedMap()}) {
    for (int zoom = 0; zoom < kZoomTypeCount; ++zoom) {
      Open(map);
      view->SetZoomType(zoom, 0, 0);
      if (view->LastColumn() < 1 || view->LastRow() < 1) {
        frame->Destroy();
        frame = nullptr;
        continue;  // the whole map fits: nothing to scroll
      }
      const wxSize client = view->GetClientSize();
      const int s = view->ColumnSpacing(), r = view->RowHeight();
      // Taken at scroll position (0, 0), before the move, as the picture the shifted buffer is
      // held against.
      const std::vector<XCColour> before = Snapshot();
      view->painted.clear();
      view->ScrollRight();
      ASSERT_EQ(view->ColumnPosition(), 1);
      ASSERT_EQ(view->painted.size(), 1u) << "zoom " << zoom;
      const XCRect strip = view->painted[0];
      // At column 1 the window shows map pixels from s to s + client.x, and all but the last s
      // were there before. With a spacing of 50 and a client 1000 wide, the strip runs from 1000
      // to 1050, over the full height.
      EXPECT_EQ(strip, (XCRect{s + client.x - s, 0, s + client.x, client.y})) << "zoom " << zoom;
      std::vector<XCColour> after = Snapshot();
      for (int y = 0; y < client.y; y += 7) {
        // What stood at x + s must now stand at x. The bound leaves out the new strip, which has
        // no earlier pixels to compare; the steps of 7 and 5 only sample the rest.
        for (int x = 0; x + s < client.x; x += 5) {
          ASSERT_EQ(after[y * client.x + x], before[y * client.x + x + s]) << zoom << " at " << x << "," << y;
        }
      }
      // Down one row: the same, vertically.
      view->painted.clear();
      view->ScrollDown();
      ASSERT_EQ(view->painted.size(), 1u);
      // The column position is still 1, so this strip starts at s, not at 0, and is r pixels high.
      EXPECT_EQ(view->painted[0], (XCRect{s, r + client.y - r, s + client.x, r + client.y}));
      // The strips leave the buffer as a full redraw would.
      after = Snapshot();
      view->Redraw();
      EXPECT_EQ(Snapshot(), after) << "zoom " << zoom;
      frame->Destroy();
      // Each pass opens a frame of its own; null keeps TearDown from destroying this one twice.
      frame = nullptr;
    }
  }
}

TEST_F(MapView, AZoomChangeCentresTheAskedHexAsFarAsTheEdgesAllow) {
  for (const Map& map : {BundledMap(), GeneratedMap()}) {
    Open(map);
    const HexCoor middle(map.columns / 2, map.rows / 2);
    for (int zoom = 0; zoom < kZoomTypeCount; ++zoom) {
      view->SetZoomType(zoom, middle.column, middle.row);
      // The position already held within the scroll limits, so it is the right answer near the
      // edges too.
      const HexCoor expected = view->CentredScrollPosition(middle.column, middle.row);
      EXPECT_EQ(view->ColumnPosition(), expected.column) << zoom;
      EXPECT_EQ(view->RowPosition(), expected.row) << zoom;
      // Away from the edges the hex stands in the middle of the window.
      const MapPoint centre = view->HexCenter(middle.column, middle.row);
      // Strictly between the limits only: at 0 or at the last column the edge may have held the
      // hex off centre. Scrolling goes by whole columns, hence a tolerance of two spacings.
      if (expected.column > 0 && expected.column < view->LastColumn()) {
        EXPECT_NEAR(centre.x - view->ScrollPixelX(), view->GetClientSize().x / 2, 2 * view->ColumnSpacing()) << zoom;
      }
      if (expected.row > 0 && expected.row < view->LastRow()) {
        EXPECT_NEAR(centre.y - view->ScrollPixelY(), view->GetClientSize().y / 2, 2 * view->RowHeight()) << zoom;
      }
      view->SetZoomType(zoom, 0, 0);
      EXPECT_EQ(view->ColumnPosition(), 0);
      EXPECT_EQ(view->RowPosition(), 0);
      // The opposite corner asks for more than the map has, so both positions must stop at their
      // last value.
      view->SetZoomType(zoom, map.columns - 1, map.rows - 1);
      EXPECT_EQ(view->ColumnPosition(), view->LastColumn());
      EXPECT_EQ(view->RowPosition(), view->LastRow());
    }
  }
}

TEST_F(MapView, AWindowLargerThanTheMapShowsItFromItsFirstHex) {
  Map small(6, 4);
  Open(small);
  for (int zoom = 0; zoom < kZoomTypeCount; ++zoom) {
    // Asks for the last hex of the 6 x 4 map, which must still not scroll it.
    view->SetZoomType(zoom, 5, 3);
    EXPECT_EQ(view->LastColumn(), 0) << zoom;
    EXPECT_EQ(view->LastRow(), 0) << zoom;
    EXPECT_EQ(view->ColumnPosition(), 0);
    EXPECT_EQ(view->RowPosition(), 0);
    // Hex (1, 1) is ground, the right of the window beyond the map is black.
    EXPECT_NE(WindowPixel(view->HexCenter(1, 1)), 0u) << zoom;
    EXPECT_EQ(view->BackBuffer()->Pixel(view->GetClientSize().x - 2, kClientHeight / 2), 0u) << zoom;
  }
}

// The outlines and contours as the geometry gives them, drawn line by line
// into a surface of the view's client with the view's origin.
std::unique_ptr<XCSurface> LinesAsGeometryGivesThem(const MapDraw& view, XCColour outlinePen, XCColour contourPen,
                                                    int contourPenWidth) {
  const wxSize client = view.GetClientSize();
  auto lines = std::make_unique<XCSurface>(client.x, client.y);
  // With the scroll offset as a negative origin, map points can be drawn unchanged and land on the
  // same pixels as in the view's buffer.
  lines->SetOrigin(-view.ScrollPixelX(), -view.ScrollPixelY());
  const XCRect shown = view.ViewRect();
  const HexRange range = view.VisibleHexRange(shown.left, shown.top, shown.Width(), shown.Height());
  auto point = [](MapPoint p) { return XCPoint{p.x, p.y}; };
  // Two passes over all hexes, outlines first: in a single pass a neighbour's outline could cover
  // a contour already drawn.
  for (bool contours : {false, true}) {
    for (int c = range.firstColumn; c < range.firstColumn + range.columnCount; ++c) {
      for (int r = range.firstRow; r < range.firstRow + range.rowCount; ++r) {
        const HexOutline outline = view.ElevationOutline(c, r);
        // A run of count points has count - 1 segments, and flagged[i] speaks for the one from
        // point i to point i + 1.
        for (int i = 0; i + 1 < outline.count; ++i) {
          if (!contours) lines->Line(point(outline.points[i]), point(outline.points[i + 1]), outlinePen);
          else if (outline.flagged[i])
            lines->Line(point(outline.points[i]), point(outline.points[i + 1]), contourPen, contourPenWidth);
        }
        // The lower edge comes apart from the outline and is drawn only where belongs is set; a
        // contour needs flagged as well.
        const HexEdge edge = view.LowerEdge(c, r);
        if (edge.belongs && !contours) lines->Line(point(edge.from), point(edge.to), outlinePen);
        if (edge.belongs && edge.flagged && contours) lines->Line(point(edge.from), point(edge.to), contourPen, contourPenWidth);
      }
    }
  }
  return lines;
}

TEST_F(MapView, OutlinesAndContoursFollowTheGeometryInEvery2DZoom) {
  const Map map = GeneratedMap();
  Open(map);
  // Plain fields, which draw nothing by themselves; the picture takes them up when SetZoomType is
  // called below.
  view->hexOutlines = true;
  view->contours = true;
  view->cursorHex = {-1, -1};  // no cursor over the lines
  const XCColour outlinePen = XCRgb(50, 50, 50), contourPen = XCRgb(115, 74, 0);
  for (int zoom : {kZoom2D50, kZoom2D100, kZoom2D200}) {
    view->SetZoomType(zoom, 40, 30);
    const std::unique_ptr<XCSurface> lines = LinesAsGeometryGivesThem(*view, outlinePen, contourPen, 2);
    const wxSize client = view->GetClientSize();
    int linePixels = 0;
    for (int y = 0; y < client.y; ++y) {
      for (int x = 0; x < client.x; ++x) {
        const XCColour expected = lines->Pixel(x, y), shown = view->BackBuffer()->Pixel(x, y);
        // Checked both ways: a line pixel must have its exact pen colour, and a pixel off the
        // lines must have neither, so missing and surplus lines both fail.
        const bool onLine = expected == outlinePen || expected == contourPen;
        linePixels += onLine;
        if (onLine) ASSERT_EQ(shown, expected) << "zoom " << zoom << " at " << x << "," << y;
        else ASSERT_TRUE(shown != outlinePen && shown != contourPen) << "zoom " << zoom << " at " << x << "," << y;
      }
    }
    // Guards against passing with hardly any lines: for a client 1000 wide, more than 4000 line
    // pixels are needed.
    EXPECT_GT(linePixels, client.x * 4) << zoom;
  }
}

TEST_F(MapView, TheBackBufferGrowsForAClientLargerThanTheScreen) {
  const Map map = GeneratedMap();
  Open(map);
  const wxSize screen = wxGetDisplaySize();
  EXPECT_GE(view->BackBuffer()->Width(), screen.x);
  const wxSize larger(screen.x + 150, screen.y + 90);
  // Sizes the view and not the frame, which a window manager may hold to the screen.
  view->SetSize(larger);
  PumpFor(50);
  const wxSize client = view->GetClientSize();
  ASSERT_GT(client.x, screen.x);
  ASSERT_GE(view->BackBuffer()->Width(), client.x);
  ASSERT_GE(view->BackBuffer()->Height(), client.y);
  // The far corner is drawn, not left black.
  view->SetZoomType(kZoom2D100, 0, 0);
  EXPECT_NE(view->BackBuffer()->Pixel(client.x - 5, client.y - 5), 0u);
}

TEST_F(MapView, TheBlinkShowsAndHidesTheCursorAndStoppingItLeavesItShown) {
  const Map map = BundledMap();
  Open(map);
  ASSERT_FALSE(view->IsBlinking());
  view->ToggleBlink();
  EXPECT_TRUE(view->IsBlinking());
  view->SetCursorHex(8, 6);
  EXPECT_EQ(WindowPixel(CursorEdge()), kRed);
  wxTimer timer;
  wxTimerEvent tick(timer);
  // Ticks are handed in directly, so no waiting is needed. No events are pumped until blinking is
  // off again, so the view's own timer cannot slip a tick in between.
  view->OnBlinkTimer(tick);
  EXPECT_FALSE(view->cursorDrawn);
  EXPECT_NE(WindowPixel(CursorEdge()), kRed);
  view->OnBlinkTimer(tick);
  EXPECT_EQ(WindowPixel(CursorEdge()), kRed);
  view->OnBlinkTimer(tick);
  view->ToggleBlink();  // off while hidden: shown again
  EXPECT_FALSE(view->IsBlinking());
  EXPECT_FALSE(view->blink);
  EXPECT_EQ(WindowPixel(CursorEdge()), kRed);
  PumpFor(1200);  // no timer left to hide it
  EXPECT_EQ(WindowPixel(CursorEdge()), kRed);

  // The cursor leaves the old hex clean.
  const MapPoint oldEdge = CursorEdge();
  // The old edge was taken before this move because CursorEdge follows the cursor. Hexes (8, 6)
  // and (9, 9) do not touch, so red left there could not belong to the new outline.
  view->SetCursorHex(9, 9);
  EXPECT_NE(WindowPixel(oldEdge), kRed);
  EXPECT_EQ(WindowPixel(CursorEdge()), kRed);
}

TEST_F(MapView, TheHexOverlaysExcludeEachOther) {
  const Map map = BundledMap();
  Open(map);
  view->ToggleCoordinates();
  EXPECT_TRUE(view->showCoordinates);
  view->ToggleElevations();
  EXPECT_TRUE(view->showElevations);
  EXPECT_FALSE(view->showCoordinates);
  view->ToggleCombatModifiers();
  view->ToggleUnitStrength();
  EXPECT_TRUE(view->showUnitStrength);
  // The modifiers were switched on in between, so a count of one shows that they too gave way.
  EXPECT_EQ(view->OverlayCount(), 1);
  view->ToggleUnitStrength();
  EXPECT_EQ(view->OverlayCount(), 0);
}

TEST_F(MapView, A3DHexClipLeavesAHigherFrontNeighbourUntouched) {
  // (4, 4) at level 0; its Down neighbour (4, 5) stands three levels higher.
  Map map(10, 10);
  map.Hex(4, 5).elevationLevel = 3;
  map.highestLevel = 3;
  Open(map);
  for (int zoom : {kZoom3D50, kZoom3D100}) {
    view->SetZoomType(zoom, 4, 4);
    // The neighbour's own pixels before the fill, to compare with afterwards.
    const std::vector<XCColour> before = Snapshot();
    XCSurface& surface = *view->BackBuffer();
    const XCColour magenta = XCRgb(255, 0, 255);
    view->PushHexClip(surface, 4, 4);
    // Fills far more than one hex, so only the clip pushed above holds the colour back.
    surface.FillRect({0, 0, kClientWidth, kClientHeight}, magenta);
    view->PopClip(surface);
    EXPECT_EQ(WindowPixel(view->HexCenter(4, 4)), magenta) << zoom;
    const MapPoint front = view->HexCenter(4, 5);
    const int width = view->GetClientSize().x;
    EXPECT_EQ(WindowPixel(front), before[(front.y - view->ScrollPixelY()) * width + front.x - view->ScrollPixelX()])
        << zoom;
    // Its side face too, just below its bottom edge.
    const MapPoint face{front.x, front.y + view->HalfRowHeight() + view->ElevationLift()};
    EXPECT_NE(WindowPixel(face), magenta) << zoom;
  }
}

TEST_F(MapView, AClientOfNoSizePaintsNothing) {
  const Map map = BundledMap();
  Open(map, {0, 0});
  // A frame stretches a single child over its client area, so the view is set to nothing once more
  // after it was shown.
  view->SetSize(0, 0);
  view->painted.clear();
  view->Redraw();
  view->DrawHex(3, 3);
  view->UpdateScrollMetrics();
  EXPECT_TRUE(view->painted.empty());
  EXPECT_EQ(view->VisibleColumns(), 0);
  EXPECT_EQ(view->ColumnPosition(), 0);
}

TEST_F(MapView, ThePublishedSymbolSheetOutlivesItsView) {
  // A home folder with a symbol sheet of 24 x 12 pixels.
  const std::filesystem::path home = std::filesystem::path(testing::TempDir()) / "mapview_symbols";
  std::filesystem::create_directories(home / "Map");
  wxImage picture(24, 12);
  picture.SetRGB(wxRect(0, 0, 24, 12), 10, 20, 30);
  picture.SetRGB(0, 0, 255, 0, 255);  // the key colour
  wxImage::AddHandler(new wxPNGHandler);
  ASSERT_TRUE(picture.SaveFile((home / "Map" / "2DSymbols50a.png").string(), wxBITMAP_TYPE_PNG));
  const std::filesystem::path saved = std::filesystem::current_path();
  // The view finds its pictures relative to the current folder. That folder belongs to the whole
  // process, so it is put back once the view is gone.
  std::filesystem::current_path(home);
  const Map map = BundledMap();
  {
    // Lives only to the end of this block; after that the published pointer alone must keep the
    // sheet.
    RecordingView symbols(&map);
    ASSERT_NE(symbols.SymbolImage(), nullptr);
    EXPECT_EQ(PublishedSymbolSheet().get(), symbols.SymbolImage());
  }
  std::filesystem::current_path(saved);
  const std::shared_ptr<const XCSheet> sheet = PublishedSymbolSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Width(), 24);  // still there after its view went
  // Column 5 of row 3, well away from the key pixel at (0, 0); the mask drops the top byte,
  // leaving the colour.
  EXPECT_EQ(sheet->Row(3)[5] & 0xFFFFFF, XCRgb(10, 20, 30));
  // The pointer is program-wide, so this small sheet must not stay behind for later tests.
  PublishSymbolSheet(nullptr);
}

}  // namespace
