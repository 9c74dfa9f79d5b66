// The terrain, hexside and text layers of the map view, held to the layout
// table: at a point the table marks opaque, the drawn pixel is the sheet's.

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "GuiTest.h"
#include "addons/Startup.h"
#include "view/FormatText.h"
#include "view/MapDraw.h"

namespace {

namespace fs = std::filesystem;

// Serves as the colour to key out in the saved pictures, and as a fill that would show through
// wherever a redraw left a pixel untouched.
constexpr XCColour kMagenta = XCRgb(255, 0, 0xFF);

// A view whose season the test sets.
class SeasonView : public MapDraw {
 public:
  using MapDraw::MapDraw;
  // The drawing asks this on each query, so a test can change the season on an open view. The
  // tests follow such a change with ReloadSeasonImages before they draw again.
  int GetSeason() override { return season; }
  int season = SeasonNone;
};

// Every terrain in row 2, levels 0-5 in row 6, one hexside feature on the Up
// side of each hex of row 10, ways in row 13, on clear level-0 ground with
// room between the test hexes.
constexpr int kFeatureRow = 2, kLevelRow = 6, kSideRow = 10, kWayRow = 13;
// The position in this list sets the test column in row 10 and also indexes the sheet-row tables
// of the first test. Reordering or inserting here means changing those tables and the loop bounds
// of 9 as well.
constexpr int kSideFeatures[] = {FeatureFence, FeatureStream, FeatureCreek, FeatureHedge, FeatureWall,
                                 FeatureEmbank, FeatureHigh,  FeatureGate,  FeatureFort};
// Same order as the sets2D and sets3D tables of the first test, which are indexed by the same i.
constexpr int kWays[] = {FeaturePath, FeatureRoad, FeaturePike, FeatureRail};
// The next free column of the feature row: the twelve terrains end at column 2 + 3 * 11 = 35, and
// the map is 40 wide.
constexpr int kFordColumn = 38;

// Gives 2, 5, 8 and so on: two plain hexes lie between neighbours, so one cell's pixels do not
// cover another's probe, and even and odd columns alternate.
int TestColumn(int i) { return 2 + 3 * i; }

Map FixtureMap() {
  Map map(40, 16);
  for (int t = 0; t < kTerrainTypeCount; ++t) map.Hex(TestColumn(t), kFeatureRow).terrain = t;
  for (int level = 0; level <= 5; ++level) map.Hex(TestColumn(level), kLevelRow).elevationLevel = level;
  // The levels are written straight into the hexes, so the map's highest level is set by hand to
  // match the loop above.
  map.highestLevel = 5;
  for (int i = 0; i < 9; ++i) map.Hex(TestColumn(i), kSideRow).features[kSideFeatures[i]] = DirectionSet(DirectionSet::Up);
  for (int i = 0; i < 4; ++i) {
    map.Hex(TestColumn(i), kWayRow).features[kWays[i]] = DirectionSet(DirectionSet::Up | DirectionSet::Down);
  }
  // Water crossed by a path from Up to Down makes the ford that the frozen-water test looks at.
  map.Hex(kFordColumn, kFeatureRow).terrain = TerrainWater;
  map.Hex(kFordColumn, kFeatureRow).features[FeaturePath] = DirectionSet(DirectionSet::Up | DirectionSet::Down);
  return map;
}

// A test sets up its map, calls Open, picks a zoom and calls Render for a picture to probe. Tests
// with files of their own call Scratch before Open, so that the view finds its sheets there.
// TearDown closes the last window and puts the home folder back.
class TerrainView : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";
    savedHome = _GameHomeDirectory;
    _GameHomeDirectory = VMK_HOME_DIR;
  }

  void TearDown() override {
    // TearDown also runs after a skipped SetUp. Without this return it would overwrite the home
    // directory with a savedHome that was never filled.
    if (!HaveDisplay()) return;
    _GameHomeDirectory = savedHome;
    // Destroy only schedules the deletion of a frame; the pumping after it lets the event loop
    // carry it out before the next test.
    if (frame) frame->Destroy();
    PumpFor(20);
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::error_code error;
    if (!scratch.empty()) fs::remove_all(scratch, error);
  }

  // The frame owns the view, so destroying the frame also ends the view. A test that opens a
  // second window must first destroy the current one and clear the pointer, because TearDown knows
  // only the latest frame.
  SeasonView& Open(const Map& map, int season = SeasonNone) {
    const wxSize display = wxGetDisplaySize();
    frame = new wxFrame(nullptr, wxID_ANY, "terrain test", wxPoint(display.x / 20, display.y / 20));
    view = new SeasonView(&map);
    // Set before Create, since the tests render straight after Open without reloading the season's
    // images.
    view->season = season;
    view->Create(frame);
    frame->SetClientSize(800, 600);
    view->SetSize(800, 600);
    frame->Show();
    PumpFor(30);
    view->ToggleBlink();
    view->ResetView();
    return *view;
  }

  // The whole map drawn into a picture of its own.
  std::unique_ptr<XCSurface> Render() {
    // The size comes from the view's current zoom, so zoomType must be set before the call.
    // Labels, messages and elevation numbers are put on the returned surface by the tests that
    // need them, inside a clip of their own, because this one is popped again.
    auto surface = std::make_unique<XCSurface>(view->MapPixelWidth(), view->MapPixelHeight());
    surface->PushClip(XCRegion(XCRect{0, 0, surface->Width(), surface->Height()}));
    view->cursorDrawn = false;
    view->DrawMap(*surface, {0, 0, surface->Width(), surface->Height()});
    surface->PopClip();
    return surface;
  }

  // A home folder of the test's own.
  fs::path Scratch() {
    // The process number keeps test programs that run side by side out of each other's folder.
    // From here on the home directory points at it, until TearDown restores the old one and
    // deletes the folder.
    scratch = fs::temp_directory_path() / ("terrain-test-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "Map" / "Snow");
    fs::create_directories(scratch / "Maps");
    _GameHomeDirectory = scratch.string();
    return scratch;
  }

  // Where DrawCell puts the probe of a cell drawn centred on (x, y), and the
  // sheet's pixel there; false when the cell is clear at the probe.
  struct Probe {
    int x, y;
    // Alpha in the top byte, colour in the lower three. It is 0 when the sheet is missing, which
    // then fails the opacity check in ExpectCell.
    uint32_t sheetPixel;
  };
  // Sizes and cell offsets are given in pixels of the 100 sheet and scaled here. For a 38 x 32
  // cell at offset (114, 64) and 50 %, the cell is 19 x 16 and starts at (57, 32) in the sheet.
  Probe ProbeOf(ImageSet set, int x, int y, int w, int h, int cellX, int cellY) const {
    const ImageSetLayout& layout = kImageSets[set];
    // The slots of a set follow each other as 100, 50, 200, so the zoom picks an offset of 0, 1 or
    // 2.
    int slot = FirstSlot(set), size = 100;
    if (view->zoomType == kZoom2D50 || view->zoomType == kZoom3D50) slot += 1, size = 50;
    if (view->zoomType == kZoom2D200) slot += 2, size = 200;
    const XCSheet* sheet = view->Image(slot);
    EXPECT_NE(sheet, nullptr) << layout.name << size;
    if (!sheet) return {0, 0, 0};
    const int sw = w * size / 100, sh = h * size / 100;
    const MapPoint probe = CellProbe(set, cellX / layout.cellWidth, cellY / layout.cellHeight);
    const int px = probe.x * size / 100, py = probe.y * size / 100;
    const int sx = cellX * size / 100 + px, sy = cellY * size / 100 + py;
    // The scaled size is halved, in whole numbers: 81 at 50 % becomes 40, so the cell starts 20
    // pixels left of x. Rounding in another order could shift the probe by one pixel.
    return {x - sw / 2 + px, y - sh / 2 + py, sheet->Row(sy)[sx]};
  }

  void ExpectCell(const XCSurface& surface, ImageSet set, int x, int y, int w, int h, int cellX, int cellY,
                  const std::string& what) const {
    const Probe probe = ProbeOf(set, x, y, w, h, cellX, cellY);
    // At a pixel that is not opaque the layer below would show through and the comparison would
    // prove nothing. The assertion leaves only this function, so the caller goes on with its
    // remaining cells.
    ASSERT_EQ(probe.sheetPixel >> 24, 255u) << what;
    EXPECT_EQ(surface.Pixel(probe.x, probe.y), probe.sheetPixel & 0xFFFFFF)
        << what << " at zoom " << view->zoomType << " season " << view->season;
  }

  std::string savedHome;
  fs::path scratch;
  // Null means no window is open; tests that destroy the frame themselves reset it so that
  // TearDown does not destroy it twice.
  wxFrame* frame = nullptr;
  // Belongs to the frame and is valid only until that frame is destroyed.
  SeasonView* view = nullptr;
};

// --- The layers against the layout table ---

TEST_F(TerrainView, EveryTerrainLevelSideAndWayShowsItsCellInEveryZoomAndWinterSeason) {
  const Map map = FixtureMap();
  for (int season : {SeasonNone, SeasonSnow, SeasonFrozen}) {
    Open(map, season);
    for (int zoom = 0; zoom < kZoomTypeCount; ++zoom) {
      view->zoomType = zoom;
      const auto surface = Render();
      const bool flat = !view->Is3D();
      // In 3D, ground and water cells are centred this far below the hex centre, trees and other
      // standing features the same distance above it.
      const int g = view->GroundDrop();
      // Levels: the ground cell of the level.
      for (int level = 0; level <= 5; ++level) {
        const int c = TestColumn(level), r = kLevelRow, cx = view->HexCenterX(c), cy = view->HexCenterY(c, r);
        // Picks one of six variants of the cell. The test relies on the same hex and count giving
        // the same number here as in the drawing.
        const int v = view->HexRandom(c, r, 6);
        // In 2D each level has a sheet row of its own. In 3D two levels share one: levels 0 to 5
        // use rows 0, 0, 1, 1, 2, 2.
        if (flat) ExpectCell(*surface, Set2DGround, cx, cy, 38, 32, 38 * v, 32 * level, "level");
        else ExpectCell(*surface, Set3DGround, cx, cy + g, 150, 94, 150 * v, 94 * (level / 2), "level");
      }
      // Terrain: the feature drawn last over the hex, or the ground.
      for (int t = 0; t < kTerrainTypeCount; ++t) {
        const int c = TestColumn(t), r = kFeatureRow, cx = view->HexCenterX(c), cy = view->HexCenterY(c, r);
        // Features have twelve variants, ground and water cells six.
        const int v12 = view->HexRandom(c, r, 12), v6 = view->HexRandom(c, r, 6);
        const std::string what = "terrain " + std::to_string(t);
        if (flat) {
          // Indexed by the terrain's number, so the order must follow the terrain constants. The
          // -1 marks clear terrain, which has no feature cell and shows its level-0 ground
          // instead.
          const int rows[kTerrainTypeCount] = {RowMarks2D,    -1,         RowWater2D,    RowForest2D,
                                               RowOrchard2D,  RowMarsh2D, RowBuilding2D, RowChateau2D,
                                               RowVillage2D,  RowRough2D, RowField2D,    RowShallow2D};
          // Blocked terrain uses the first cell of its row in every hex; the others take the
          // column of their variant.
          if (rows[t] < 0) ExpectCell(*surface, Set2DGround, cx, cy, 38, 32, 38 * v6, 0, what);
          else ExpectCell(*surface, Set2DFeatures, cx, cy, 36, 30, t == TerrainBlocked ? 0 : 36 * v12, 30 * rows[t], what);
          continue;
        }
        // Three sheets with different cell heights are in play: ground cells are 94 high, water
        // cells 93, and the standing features of the default case 140. Blocked terrain again takes
        // column 0 rather than a variant.
        switch (t) {
          case TerrainWater: ExpectCell(*surface, Set3DWater, cx, cy + g, 150, 93, 150 * v6, 0, what); break;
          case TerrainShallow: ExpectCell(*surface, Set3DWater, cx, cy + g, 150, 93, 150 * v6, 93, what); break;
          case TerrainBlocked: ExpectCell(*surface, Set3DGround, cx, cy + g, 150, 94, 0, 94 * kRowMarks3D, what); break;
          case TerrainMarsh: ExpectCell(*surface, Set3DGround, cx, cy + g, 150, 94, 150 * v6, 94 * kRowMarsh3D, what); break;
          case TerrainRough: ExpectCell(*surface, Set3DGround, cx, cy + g, 150, 94, 150 * v6, 94 * kRowRough3D, what); break;
          case TerrainClear: ExpectCell(*surface, Set3DGround, cx, cy + g, 150, 94, 150 * v6, 0, what); break;
          case TerrainForest: ExpectCell(*surface, Set3DTrees, cx, cy - g, 150, 94, 150 * v12, 0, what); break;
          case TerrainOrchard: ExpectCell(*surface, Set3DTrees, cx, cy - g, 150, 94, 150 * v12, 94, what); break;
          default: {
            // The remaining terrains are field, building, chateau and village, in the order of
            // their rows in the sheet.
            const int row = t == TerrainField ? 0 : t == TerrainBuilding ? 1 : t == TerrainChateau ? 2 : 3;
            ExpectCell(*surface, Set3DFeatures, cx, cy - g, 150, 140, 150 * v12, 140 * row, what);
          }
        }
      }
      // Hexside features on the Up side.
      for (int i = 0; i < 9; ++i) {
        const int c = TestColumn(i), cx = view->HexCenterX(c), cy = view->HexCenterY(c, kSideRow);
        const std::string what = "side feature " + std::to_string(kSideFeatures[i]);
        if (flat) {
          const int rows[] = {RowFence, RowStream, RowCreek, RowHedge, RowWall, RowEmbank, RowHigh, RowGate, RowFort};
          // Streams and creeks are probed in 2D only.
          ExpectCell(*surface, Set2DHexSides, cx, cy, 42, 36, 0, 36 * rows[i], what);
        } else if (kSideFeatures[i] != FeatureStream && kSideFeatures[i] != FeatureCreek) {
          // The two zeros stand at the places of stream and creek, which the condition above
          // leaves out; they keep the other entries in step with i.
          const int rows[] = {Row3DFence, 0, 0, Row3DHedge, Row3DWall, Row3DEmbank, Row3DHigh, Row3DGate, Row3DFort};
          const bool embank = kSideFeatures[i] == FeatureEmbank;
          // A side's cell is centred on the hex's upper edge, half a row above its centre. The
          // embankment sits 9 pixels lower, scaled to the zoom, and comes from column 324 / 81 = 4
          // instead of 1.
          const int y = cy - view->HalfRowHeight() + (embank ? view->ScaleToZoom(9) : 0);
          ExpectCell(*surface, Set3DBlocked, cx, y, 81, 39, embank ? 324 : 81, 39 * rows[i], what);
        }
      }
      // Ways from Up to Down.
      const int pattern = Geometry::RoadPatternIndex(DirectionSet(DirectionSet::Up | DirectionSet::Down));
      const ImageSet sets2D[] = {Set2DPaths, Set2DRoads, Set2DMain, Set2DRails};
      const ImageSet sets3D[] = {Set3DPaths, Set3DRoads, Set3DMain, Set3DRails};
      for (int i = 0; i < 4; ++i) {
        const int c = TestColumn(i), cx = view->HexCenterX(c), cy = view->HexCenterY(c, kWayRow);
        const int w = flat ? 36 : 123, h = flat ? 30 : 64;
        // The patterns are laid out six to a row: pattern 8 would be column 2, row 1, which is
        // (72, 30) in a 2D sheet and (246, 64) in a 3D one.
        ExpectCell(*surface, flat ? sets2D[i] : sets3D[i], cx, cy, w, h, w * (pattern % 6), h * (pattern / 6),
                   "way " + std::to_string(kWays[i]));
      }
    }
    // The next season opens a new window, and the cleared pointer keeps TearDown from destroying
    // this one again after the last round.
    frame->Destroy();
    frame = nullptr;
  }
}

// The same hex is drawn in both seasons and read at the ford cell's probe: without a season the
// ford lies on top of the water, when frozen the water's own cell is expected there.
TEST_F(TerrainView, FrozenWaterShowsNoFord) {
  const Map map = FixtureMap();
  const int pattern = Geometry::RoadPatternIndex(DirectionSet(DirectionSet::Up | DirectionSet::Down));
  for (int season : {SeasonNone, SeasonFrozen}) {
    Open(map, season);
    const auto surface = Render();
    const int cx = view->HexCenterX(kFordColumn), cy = view->HexCenterY(kFordColumn, kFeatureRow);
    const Probe ford = ProbeOf(Set2DFords, cx, cy, 36, 30, 36 * (pattern % 6), 30 * (pattern / 6));
    const Probe water = ProbeOf(Set2DFeatures, cx, cy, 36, 30, 36 * view->HexRandom(kFordColumn, kFeatureRow, 12),
                                30 * RowWater2D);
    const XCColour drawn = surface->Pixel(ford.x, ford.y);
    if (season == SeasonFrozen) EXPECT_EQ(drawn, water.sheetPixel & 0xFFFFFF);
    else EXPECT_EQ(drawn, ford.sheetPixel & 0xFFFFFF);
    frame->Destroy();
    frame = nullptr;
  }
}

// Walks over the slope cell's square and compares each opaque slope pixel with the field cell that
// may cover it. Where the field is opaque it must win.
TEST_F(TerrainView, AHigherUpNeighbourIn3DShowsItsFeatureOverTheSlope) {
  Map map(12, 10);
  map.Hex(5, 4).elevationLevel = 2;
  map.Hex(5, 4).terrain = TerrainField;
  map.highestLevel = 2;
  Open(map);
  view->zoomType = kZoom3D100;
  const auto surface = Render();
  // The slope between (5, 5) and the higher (5, 4), and the field of (5, 4), whose
  // face the slope's brow reaches onto.
  const int cx = view->HexCenterX(5), cy = view->HexCenterY(5, 5);
  const XCSheet& slopes = *view->Image(FirstSlot(Set3DSlopes));
  const XCSheet& trees = *view->Image(FirstSlot(Set3DFeatures));
  // A slope cell is 120 x 120 and centred on the edge the two hexes share, hence 60 to the left
  // and 60 up.
  const int slopeLeft = cx - 60, slopeTop = cy - view->HalfRowHeight() - 60;
  // Comes to 600, the sixth row of 120-pixel cells.
  const int slopeCellY = 120 * (2 - 1 + 4);
  // 75 and 70 are half the 150 x 140 feature cell. The 15 lifts it above the hex centre, as
  // GroundDrop does in the first test at this zoom.
  const int treeLeft = view->HexCenterX(5) - 75, treeTop = view->HexCenterY(5, 4) - 15 - 70;
  const int treeCellX = 150 * view->HexRandom(5, 4, 12);
  int overlaps = 0, slopeShown = 0;
  for (int y = slopeTop; y < slopeTop + 120; ++y) {
    for (int x = slopeLeft; x < slopeLeft + 120; ++x) {
      const uint32_t slope = slopes.Row(slopeCellY + y - slopeTop)[x - slopeLeft];
      if (slope >> 24 != 255) continue;
      const int tx = x - treeLeft, ty = y - treeTop;
      const bool inTree = tx >= 0 && tx < 150 && ty >= 0 && ty < 140;
      // The field is row 0 of the feature sheet, so ty serves directly as the sheet's row.
      const uint32_t tree = inTree ? trees.Row(ty)[treeCellX + tx] : 0;
      if (tree >> 24 == 255) {
        ++overlaps;
        EXPECT_EQ(surface->Pixel(x, y), tree & 0xFFFFFF) << x << "," << y;
      } else if (!inTree || tree >> 24 == 0) {
        // Counted only where the field is fully clear. Half-clear field pixels are blended and
        // match neither sheet, so they are left out of both counts.
        slopeShown += surface->Pixel(x, y) == (slope & 0xFFFFFF);
      }
    }
  }
  // Without these minimums the test would pass if the two cells did not meet at all or the slope
  // were not drawn.
  EXPECT_GT(overlaps, 20);
  EXPECT_GT(slopeShown, 100);
}

// --- Loading ---

void SaveImage(const fs::path& path, int w, int h, XCColour first, XCColour rest, bool alpha) {
  wxImage image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Only the top-left pixel takes the first colour, because a BMP is keyed by it.
      const XCColour c = x == 0 && y == 0 ? first : rest;
      image.SetRGB(x, y, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    }
  }
  if (alpha) {
    // Gives the picture an alpha channel that is opaque throughout, so a clear pixel after loading
    // could come only from keying.
    image.InitAlpha();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.SetAlpha(x, y, 255);
  }
  // The PNG handler has to be registered before SaveFile can write that format.
  wxInitAllImageHandlers();
  ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path.string()),
                             path.extension() == ".png" ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_BMP));
}

TEST_F(TerrainView, ABmpIsKeyedByItsFirstPixelAndAPngNeverAndTheSeasonFolderComesFirst) {
  const fs::path home = Scratch();
  SaveImage(home / "Map" / "KeyedBmp.bmp", 4, 4, kMagenta, kMagenta, false);
  SaveImage(home / "Map" / "PlainPng.png", 4, 4, kMagenta, kMagenta, true);
  // The two pictures of the same name differ in width, 2 and 3, so the width tells which folder
  // was read.
  SaveImage(home / "Map" / "Both.png", 2, 2, 0, 0, false);
  SaveImage(home / "Map" / "Snow" / "Both.png", 3, 3, 0, 0, false);
  const std::shared_ptr<XCSheet> bmp = MapDraw::LoadImageIn("", "KeyedBmp", true);
  ASSERT_TRUE(bmp);
  EXPECT_EQ(bmp->Row(2)[2] >> 24, 0u);  // magenta is clear
  // With the last argument false the same BMP stays opaque: keying is the caller's choice.
  EXPECT_EQ(MapDraw::LoadImageIn("", "KeyedBmp", false)->Row(2)[2] >> 24, 255u);
  const std::shared_ptr<XCSheet> png = MapDraw::LoadImageIn("", "PlainPng", true);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->Row(2)[2] >> 24, 255u);
  EXPECT_EQ(MapDraw::LoadImageIn("Snow/", "Both", true)->Width(), 3);
  EXPECT_EQ(MapDraw::LoadImageIn("Snow/", "PlainPng", true)->Width(), 4);  // no snow version
  EXPECT_FALSE(MapDraw::LoadImageIn("", "Missing", true));
}

TEST_F(TerrainView, ASeasonChangeReloadsEverySheetOnceAndTheSameSeasonNothing) {
  const Map map = FixtureMap();
  Open(map);
  // Opening the view has already loaded sheets, so the test looks at the growth of the counter and
  // not at its value.
  const int before = view->SheetLoads();
  view->season = SeasonSnow;
  view->ReloadSeasonImages();
  EXPECT_EQ(view->SheetLoads() - before, kImageSlotCount);
  EXPECT_EQ(view->seasonFolder, "Snow/");
  view->ReloadSeasonImages();
  EXPECT_EQ(view->SheetLoads() - before, kImageSlotCount);
}

TEST_F(TerrainView, OnlyTheSheetsOfTheZoomInUseAreDecoded) {
  const Map map = FixtureMap();
  Open(map);
  struct Case {
    int zoomType;
    bool is2D;
    int sizeIndex;  // 0 the "100" sheet, 1 the "50" sheet, 2 the "200" sheet
  };
  // The two zooms differ both in 2D against 3D and in sheet size, so each half of the inUse
  // condition is put to the test.
  const Case cases[] = {{kZoom2D100, true, 0}, {kZoom3D50, false, 1}};
  // A sheet stays decoded once drawn. Without this memory the 3D pass would fail on the 2D sheets
  // decoded by the first pass.
  std::vector<bool> drawnBefore(kImageSlotCount, false);
  for (const Case& c : cases) {
    view->zoomType = c.zoomType;
    Render();
    for (int set = 0; set < kImageSetCount; ++set) {
      for (int i = 0; i < SizeCount(ImageSet(set)); ++i) {
        const int slot = FirstSlot(ImageSet(set)) + i;
        const bool inUse = kImageSets[set].is2D == c.is2D && i == c.sizeIndex;
        if (!inUse && !drawnBefore[slot]) {
          EXPECT_FALSE(view->IsSheetDecoded(slot)) << kImageSets[set].name << " at zoom " << c.zoomType;
        }
        drawnBefore[slot] = drawnBefore[slot] || view->IsSheetDecoded(slot);
      }
    }
  }
  // The ground of each zoom was drawn from its own sheet.
  EXPECT_TRUE(view->IsSheetDecoded(FirstSlot(Set2DGround)));
  EXPECT_TRUE(view->IsSheetDecoded(FirstSlot(Set3DGround) + 1));
}

TEST_F(TerrainView, EveryZoomDrawsTheSameScreenWhetherSheetsAreDecodedFirstOrWhenDrawn) {
  const Map map = FixtureMap();
  Open(map);
  for (int zoom = 0; zoom < kZoomTypeCount; ++zoom) {
    view->zoomType = zoom;
    // Freeing and loading again puts every slot back to the undecoded state, so neither drawing
    // profits from sheets decoded for an earlier one.
    view->FreeMapImages();
    view->LoadMapImages();
    const auto whenDrawn = Render();
    view->FreeMapImages();
    view->LoadMapImages();
    // Asking for a sheet decodes it, so here all are ready before the first cell is drawn.
    for (int slot = 0; slot < kImageSlotCount; ++slot) view->Image(slot);
    const auto decodedFirst = Render();
    // Counted rather than checked one by one, so a failure reports one number per zoom instead of
    // a line per pixel.
    int differing = 0;
    for (int y = 0; y < whenDrawn->Height(); ++y) {
      for (int x = 0; x < whenDrawn->Width(); ++x) differing += whenDrawn->Pixel(x, y) != decodedFirst->Pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << "zoom " << zoom;
  }
}

TEST_F(TerrainView, Zoom2WithoutA200SheetStretchesThe100Cell) {
  const fs::path home = Scratch();
  // A 2D ground sheet of the full size, every cell with a red top-left pixel.
  wxImage sheet(SheetWidth(Set2DGround, 100), SheetHeight(Set2DGround, 100));
  // The red corner marks where each 38 x 32 cell starts, whichever variant the hex picks.
  for (int y = 0; y < sheet.GetHeight(); ++y)
    for (int x = 0; x < sheet.GetWidth(); ++x) sheet.SetRGB(x, y, x % 38 == 0 && y % 32 == 0 ? 255 : 0, 0, 90);
  wxInitAllImageHandlers();
  // The only ground sheet in this home folder is the 100 one, so the 200 % zoom has nothing else
  // to draw from.
  ASSERT_TRUE(sheet.SaveFile(wxString::FromUTF8((home / "Map" / "2DGround100.png").string()), wxBITMAP_TYPE_PNG));
  const Map map(6, 6);
  Open(map);
  view->zoomType = kZoom2D200;
  const auto surface = Render();
  // The cell's corner pixel at (cx - 38, cy - 32) covers 2 x 2 pixels.
  const int cx = view->HexCenterX(3), cy = view->HexCenterY(3, 3);
  for (const XCPoint p : {XCPoint{0, 0}, XCPoint{1, 0}, XCPoint{0, 1}, XCPoint{1, 1}}) {
    EXPECT_EQ(surface->Pixel(cx - 38 + p.x, cy - 32 + p.y), XCRgb(255, 0, 90));
  }
  // Two pixels in, the cell's second source column begins, which is not red. A red pixel here
  // would mean a stretch of more than two.
  EXPECT_EQ(surface->Pixel(cx - 36, cy - 32), XCRgb(0, 0, 90));
}

TEST_F(TerrainView, TheBackgroundIsNamedByThePlainMapNameAndDrawnIn3D) {
  const fs::path home = Scratch();
  SaveImage(home / "Maps" / "Tiny.bmp", 50, 40, XCRgb(10, 200, 30), XCRgb(10, 200, 30), false);
  const Map map(8, 6);
  Open(map);
  // A short name, an empty one and one without a picture beside it must all leave the view without
  // a background.
  for (const char* name : {"ab", "", "Maps/Other.map"}) {
    view->mapName = name;
    view->LoadMapBackground();
    EXPECT_FALSE(view->MapBackground()) << name;
  }
  // The folder and ending are dropped from the name: Maps/Tiny.map finds Maps/Tiny.bmp.
  view->mapName = "Maps/Tiny.map";
  view->LoadMapBackground();
  ASSERT_TRUE(view->MapBackground());
  view->zoomType = kZoom3D100;
  auto surface = Render();
  EXPECT_EQ(surface->Pixel(20, 20), XCRgb(10, 200, 30));
  EXPECT_EQ(surface->Pixel(60, 20), XCRgb(0, 0, 0));  // beyond the picture
  view->zoomType = kZoom3D50;
  surface = Render();
  // Row 15 instead of 20, because the picture's height shrinks too: 40 / 2.018 leaves about 20
  // rows, 0 to 19.
  EXPECT_EQ(surface->Pixel(20, 15), XCRgb(10, 200, 30));
  EXPECT_EQ(surface->Pixel(26, 15), XCRgb(0, 0, 0));  // 50 / 2.018 = 25 columns
}

// --- Text and the snapshot ---

TEST(MapMessage, TheRadiusFollowsTheTextLengthByZoom) {
  struct Case {
    int length, zoom, radius;
  };
  // Texts of 0 and 1 characters still give a radius of 1. The same growth in length counts for
  // less at zoom 4: 30 characters give 2 there, while 36 give 6 at zoom 1.
  for (const Case c : {Case{13, 1, 3}, Case{36, 1, 6}, Case{12, 0, 6}, Case{1, 4, 1}, Case{0, 1, 1}, Case{30, 4, 2}}) {
    EXPECT_EQ(MapDraw::MessageRadius(c.length, c.zoom), c.radius) << c.length << " at " << c.zoom;
  }
}

// A melee result of three lines: drawn whole on a dark plate below its hex,
// and repainted whole, also in the map's last row.
TEST_F(TerrainView, AMessageOfSeveralLinesStandsWholeOnAPlate) {
  const Map map = FixtureMap();
  Open(map);
  view->zoomType = kZoom2D100;
  const std::string text = "Melee at (4, 4)\nAttacking force 280\nEffective defending force 540";
  // A surface of one pixel is enough, as it is used only to measure the text in the view's font.
  XCSurface measuring(1, 1);
  const XCPoint size = measuring.MeasureText(view->OverlayFont(), text);
  // Row 15 is the last of the 16 rows. A plate below that hex would run off the map, so it has to
  // be moved to fit.
  for (const HexCoor hex : {HexCoor{4, 4}, HexCoor{4, 15}}) {
    view->ShowMapMessage(text, hex.column, hex.row, false);
    const XCRect plate = view->messagePlate;
    EXPECT_GE(plate.Width(), size.x) << hex.row;
    EXPECT_GE(plate.Height(), size.y) << hex.row;
    EXPECT_LE(plate.bottom, view->MapPixelHeight()) << "inside the map, row " << hex.row;
    const auto surface = Render();
    // The message is drawn over the map as the paint draws it.
    surface->PushClip(XCRegion(XCRect{0, 0, surface->Width(), surface->Height()}));
    view->DrawMapMessage(*surface);
    surface->PopClip();
    // Below the last line, inside the plate, the plate's colour shows.
    EXPECT_EQ(surface->Pixel((plate.left + plate.right) / 2, plate.bottom - 2), XCRgb(28, 28, 36)) << hex.row;
  }
  // An empty text takes the plate away as well, which shows as a width of 0.
  view->ShowMapMessage("", -1, -1, false);
  EXPECT_EQ(view->messagePlate.Width(), 0);
}

TEST(MapMessage, FormatTextHoldsTextsOfAnyLength) {
  const std::string longName(600, 'x');
  EXPECT_EQ(FormatText("%s: %d", longName.c_str(), 42), longName + ": 42");
}

TEST_F(TerrainView, LabelsOfSizeZeroVanishAt50PercentAndTheCompassShowsOnlyAt100) {
  Map map = FixtureMap();
  MapLabel label;
  label.x = 20;
  label.y = 8;
  label.size = 0;
  label.text = "Brackwater";
  map.AddLabel(label);
  Open(map);
  view->compassHex = {30, 12};
  // Draws the map with labels off and then on, and counts the changed pixels inside the area. The
  // compass is switched by labelsShown too, so the same function serves for both.
  auto differs = [&](int zoom, const XCRect& area) {
    view->zoomType = zoom;
    view->labelsShown = false;
    const auto plain = Render();
    view->labelsShown = true;
    // Labels are drawn by the paint; draw them the same way here.
    auto labelled = Render();
    labelled->PushClip(XCRegion(XCRect{0, 0, labelled->Width(), labelled->Height()}));
    view->DrawLabels(*labelled);
    labelled->PopClip();
    int changed = 0;
    // The area may reach past the picture's edges, so it is cut to the picture before pixels are
    // read.
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, plain->Height()); ++y)
      for (int x = std::max(area.left, 0); x < std::min(area.right, plain->Width()); ++x)
        changed += plain->Pixel(x, y) != labelled->Pixel(x, y);
    return changed;
  };
  auto around = [&](int x, int y, int r) { return XCRect{x - r, y - r, x + r, y + r}; };
  for (int zoom : {kZoom2D50, kZoom2D100}) {
    // Set before the areas are worked out, since pixel positions depend on the zoom.
    view->zoomType = zoom;
    const XCRect labelArea = around(view->MapToPixelX(20), view->MapToPixelY(20, 8), 80);
    const XCRect compassArea = around(view->HexCenterX(30), view->HexCenterY(30, 12), 2 * view->ColumnSpacing());
    const int labelPixels = differs(zoom, labelArea), compassPixels = differs(zoom, compassArea);
    EXPECT_EQ(labelPixels > 0, zoom == kZoom2D100) << zoom;
    EXPECT_EQ(compassPixels > 0, zoom == kZoom2D100) << zoom;
  }
}

TEST_F(TerrainView, AnEmptyMessageRepaintsTheWholeViewAndOverlaysWriteOnEveryHex) {
  const Map map = FixtureMap();
  Open(map);
  view->ShowMapMessage("Hit 3 B", 4, 4, false);
  // The seven characters of the message need a radius of 2 at the zoom the view opens with.
  EXPECT_EQ(view->messageRadius, 2);
  view->ShowMapMessage("", 4, 4, false);
  EXPECT_EQ(std::string(view->mapMessage.c_str()), "");
  // The elevation overlay writes a number at the centre of every hex.
  view->zoomType = kZoom2D100;
  const auto plain = Render();
  view->showElevations = true;
  auto marked = Render();
  marked->PushClip(XCRegion(XCRect{0, 0, marked->Width(), marked->Height()}));
  view->DrawElevationOverlay(*marked, {0, 0, marked->Width(), marked->Height()});
  marked->PopClip();
  // A hex near the upper left, one in the middle and the last hex of the map, so that an overlay
  // stopping one column or row short would show.
  for (const HexCoor hex : {HexCoor{1, 1}, HexCoor{20, 8}, HexCoor{39, 15}}) {
    const int cx = view->HexCenterX(hex.column), cy = view->HexCenterY(hex.column, hex.row);
    int changed = 0;
    for (int y = cy - 10; y < cy + 4; ++y)
      for (int x = cx - 6; x < cx + 6; ++x) changed += plain->Pixel(x, y) != marked->Pixel(x, y);
    EXPECT_GT(changed, 5) << hex.column << "," << hex.row;
  }
}

// --- The terrain cache ---

std::vector<XCColour> ClientPixels(MapDraw& view) {
  // Only the client area is read: the buffer may be larger than the window, and what lies outside
  // is not on the screen.
  const wxSize client = view.GetClientSize();
  std::vector<XCColour> pixels;
  for (int y = 0; y < client.y; ++y) {
    for (int x = 0; x < client.x; ++x) pixels.push_back(view.BackBuffer()->Pixel(x, y));
  }
  return pixels;
}

// A redraw served by the cache equals the plain drawing over a buffer of
// magenta, pixel for pixel: after scrolls each way, a changed hex, a season
// change and an option change.
TEST_F(TerrainView, TheCachedTerrainEqualsThePlainDrawingAfterScrollsHexChangesAndOptions) {
  Map map = FixtureMap();
  // The view is centred on this hex at each zoom, so the road lies in the part that the scrolls
  // move.
  map.Hex(20, 8).features[FeatureRoad] = DirectionSet(DirectionSet::Up | DirectionSet::DownRight);
  Open(map);
  // Order matters: the cached picture is copied first, then the cache is turned off, the buffer
  // filled with magenta and everything drawn anew. A pixel that either way misses makes the two
  // copies differ. The cache is turned on again for the steps that follow.
  auto expectPlain = [&](const std::string& after) {
    view->Redraw();
    const std::vector<XCColour> cached = ClientPixels(*view);
    view->terrainCacheEnabled = false;
    view->BackBuffer()->FillRect({0, 0, view->BackBuffer()->Width(), view->BackBuffer()->Height()}, kMagenta);
    view->Redraw();
    EXPECT_EQ(cached, ClientPixels(*view)) << "zoom " << view->zoomType << " after " << after;
    view->terrainCacheEnabled = true;
  };
  for (int zoom : {kZoom2D50, kZoom2D100, kZoom2D200, kZoom3D50, kZoom3D100}) {
    view->SetZoomType(zoom, 20, 8);
    view->hexOutlines = true;
    // Fills the cache at this position, so that the scrolls after it have something to shift and
    // reuse.
    view->Redraw();
    view->ScrollRight();
    view->ScrollDown();
    view->ScrollLeft();
    // The middle of the visible part after the scrolls, so the changed hex is within the compared
    // pixels.
    const HexCoor changed{view->ColumnPosition() + view->VisibleColumns() / 2,
                          view->RowPosition() + view->VisibleRows() / 2};
    MapHex& hex = map.Hex(changed.column, changed.row);
    const MapHex before = hex;
    hex.terrain = TerrainWater;
    hex.elevationLevel = 4;
    // The map is edited behind the view's back. This call tells the view that the hex has changed;
    // without it the cache would go on showing the old terrain.
    view->DrawHex(changed.column, changed.row);
    expectPlain("scrolls and a hex change");
    view->season = SeasonSnow;
    view->ReloadSeasonImages();
    view->ScrollUp();
    view->contours = true;
    expectPlain("a season change, a scroll and contours");
    // Hex, season and options are put back so that each zoom starts from the same state.
    hex = before;
    view->DrawHex(changed.column, changed.row);
    view->season = SeasonNone;
    view->ReloadSeasonImages();
    view->hexOutlines = view->contours = false;
  }
}

TEST_F(TerrainView, ASnapshotHoldsTheWholeMapAndAFailureLeavesNoFile) {
  const fs::path home = Scratch();
  // The scratch folder is wanted only for the output. The home directory goes back to the real one
  // so that the view loads its real sheets.
  _GameHomeDirectory = VMK_HOME_DIR;
  Map map(100, 30);  // 2626 pixels wide at 2D 100 %
  // Gives the last hex a terrain unlike its surroundings, so the pixel compared below tells
  // whether the picture is right as far as the far corner.
  map.Hex(99, 29).terrain = TerrainWater;
  Open(map);
  view->zoomType = kZoom2D100;
  const fs::path file = home / "whole.png";
  view->SaveSnapshot(file.string());
  wxImage saved;
  ASSERT_TRUE(saved.LoadFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG));
  EXPECT_EQ(saved.GetWidth(), view->MapPixelWidth());
  EXPECT_EQ(saved.GetHeight(), view->MapPixelHeight());
  const auto surface = Render();
  const int cx = view->HexCenterX(99), cy = view->HexCenterY(99, 29);
  const XCColour far = surface->Pixel(cx, cy);
  EXPECT_EQ(XCRgb(saved.GetRed(cx, cy), saved.GetGreen(cx, cy), saved.GetBlue(cx, cy)), far);

  // Too wide for a picture, and a folder that is not there: the same text, no file.
  Map huge(700, 4);
  frame->Destroy();
  frame = nullptr;
  Open(huge);
  view->zoomType = kZoom2D200;
  for (const fs::path& target : {home / "huge.png", home / "missing" / "map.png"}) {
    try {
      view->SaveSnapshot(target.string());
      ADD_FAILURE() << "no error for " << target;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Error writing snapshot file.");
    }
    // The second target must fail for its missing folder alone, so the zoom drops to make the
    // picture narrow enough. At about 26 pixels a column, 700 columns take some 36,400 pixels at
    // 200 % but only 9,100 at 50 %.
    view->zoomType = kZoom2D50;
  }
  int files = 0;
  // The Map and Maps folders made by Scratch are not regular files and do not count, but a
  // half-written huge.png would.
  for (const auto& entry : fs::directory_iterator(home)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);  // whole.png only
}

}  // namespace
