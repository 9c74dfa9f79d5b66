// The 3D unit layer over the bundled order of battle: drawing order, the
// cursor hex's selection, carnage that leaves the game's generator alone, and
// the units on the miniature.

#include "view/ZoomDraw.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Ai/Control/Control.h"
#include "Base/Nations.h"
#include "Units/Forces/BattleFile.h"
#include "Units/Forces/RandomDraws.h"
#include "ViewGameTest.h"

namespace {

using D = DirectionSet;

// Records the hexes in the order they are painted.
class RecordingZoomDraw : public ZoomDraw {
 public:
  using ZoomDraw::ZoomDraw;
  // Notes the hex and then lets the base class paint it, so the picture is the same as without the
  // recording.
  void DrawHex3D(XCSurface& surface, int column, int row) override {
    painted.push_back({column, row});
    ZoomDraw::DrawHex3D(surface, column, row);
  }
  // Grows with each painted hex until a test clears it.
  std::vector<HexCoor> painted;
};

class Zoom3D : public ViewGameTest<RecordingZoomDraw> {
 protected:
  // A skip inside OpenGame returns from that function alone, so the view may still be null here.
  // Blinking is switched off because pictures taken at different moments are compared pixel by
  // pixel; as the call is a toggle, the state is asked first.
  void SetUp() override {
    OpenGame(24, 16);
    if (!view) return;
    if (view->IsBlinking()) view->ToggleBlink();
  }
  // Counts the pixels of the rectangle in the current back buffer that differ from an earlier
  // picture. The picture's origin is the rectangle's top left corner, so it must have been grabbed
  // with the same rectangle.
  int Differences(const XCRect& rect, const XCSurface& before) const {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) {
        count += view->BackBuffer()->Pixel(x, y) != before.Pixel(x - rect.left, y - rect.top);
      }
    }
    return count;
  }
  // Copies the pixels out, so that the picture keeps its state when the view is redrawn.
  std::unique_ptr<XCSurface> Grab(const XCRect& rect) const {
    auto picture = std::make_unique<XCSurface>(rect.Width(), rect.Height());
    picture->CopyFrom(*view->BackBuffer(), rect, 0, 0);
    return picture;
  }
  // The window rectangle of a unit position's base and figure.
  XCRect AroundPosition(int column, int row, int position) const {
    const MapPoint point = view->InnerHexagon(column, row)[static_cast<size_t>(position)];
    const int x = point.x - view->ScrollPixelX(), y = point.y - view->ScrollPixelY();
    return {x - 6, y + 2, x + 6, y + 10};
  }
};

TEST_F(Zoom3D, HexesArePaintedBackToFrontAtBothThreeDZooms) {
  for (int column = 2; column < 10; ++column) {
    for (int row = 2; row < 8; ++row) Put(column, row, "Reyes's Musketeers");
  }
  for (int zoom : {kZoom3D50, kZoom3D100}) {
    view->SetZoom(zoom, false);
    // Leaves the record of a single redraw. Hexes painted earlier would put the front of one pass
    // before the back of the next and break the order.
    view->painted.clear();
    view->Redraw();
    // Makes sure that there are enough pairs for the loop below to prove something.
    ASSERT_GT(view->painted.size(), 10u);
    for (size_t i = 1; i < view->painted.size(); ++i) {
      const HexCoor a = view->painted[i - 1], b = view->painted[i];
      // Equal heights are allowed, since hexes side by side on the screen share a centre line; a
      // larger y is nearer to the viewer.
      EXPECT_LE(view->HexCenterY(a.column, a.row), view->HexCenterY(b.column, b.row))
          << a.column << "," << a.row << " before " << b.column << "," << b.row;
    }
  }
}

TEST_F(Zoom3D, SelectedPositionsChangeOnlyTheirBasesUntilTheCursorMoves) {
  view->SetZoom(kZoom3D100, false);
  view->SetShowFlags(false);
  const HexCoor hex{6, 6};
  // Put returns a reference to the unit in the hex's own list, so the position set here reaches
  // the game. Units are added in position order, so index and position agree below.
  for (int p = 0; p < 4; ++p) Put(hex.column, hex.row, "Reyes's Musketeers").position = D::FromIndex(p);
  // The cursor goes to the hex before the first picture, so that its mark is in both and does not
  // count as a change.
  view->SetCursorHex(hex.column, hex.row);
  view->Redraw();
  const int cx = view->HexCenterX(hex.column) - view->ScrollPixelX();
  const int cy = view->HexCenterY(hex.column, hex.row) - view->ScrollPixelY();
  const XCRect whole{cx - 120, cy - 120, cx + 120, cy + 120};
  const auto before = Grab(whole);
  const int selected[2] = {1, 3};
  view->SelectUnits(selected, 2);
  view->Redraw();
  EXPECT_TRUE(view->IsSelected(1, hex.column, hex.row));
  EXPECT_FALSE(view->IsSelected(0, hex.column, hex.row));
  EXPECT_FALSE(view->IsSelected(1, hex.column + 1, hex.row));
  // Every changed pixel lies in the base rectangle of position 1 or 3
  // (infantry in line: 96 x 48 centred 18 pixels below the point).
  auto inBase = [&](int x, int y, int p) {
    const MapPoint point = view->InnerHexagon(hex.column, hex.row)[static_cast<size_t>(p)];
    // For a point at (100, 100) the base covers x from 52 to 147 and y from 94 to 141.
    const int bx = point.x - view->ScrollPixelX(), by = point.y - view->ScrollPixelY() + 18;
    return x >= bx - 48 && x < bx + 48 && y >= by - 24 && y < by + 24;
  };
  int changed = 0, outside = 0;
  for (int y = whole.top; y < whole.bottom; ++y) {
    for (int x = whole.left; x < whole.right; ++x) {
      if (view->BackBuffer()->Pixel(x, y) == before->Pixel(x - whole.left, y - whole.top)) continue;
      ++changed;
      outside += !inBase(x, y, 1) && !inBase(x, y, 3);
    }
  }
  // Without this lower bound, a selection that draws nothing would pass the next check too.
  EXPECT_GT(changed, 50);
  EXPECT_EQ(outside, 0);
  view->SetCursorHex(hex.column + 2, hex.row);
  EXPECT_FALSE(view->IsSelected(1, hex.column, hex.row));
  // Returning to the hex does not bring the old selection back.
  view->SetCursorHex(hex.column, hex.row);
  EXPECT_FALSE(view->IsSelected(1, hex.column, hex.row));
}

TEST_F(Zoom3D, CarnageIsTheSameAtEveryDrawAndLeavesTheGamesGeneratorAlone) {
  view->SetZoom(kZoom3D100, false);
  const HexCoor hex{7, 5};
  game->lossGrids[1].At(hex.column, hex.row) = 0x4000 | 120;
  game->lossGrids[2].At(hex.column, hex.row) = 60;
  const auto first = view->CarnageOf(hex.column, hex.row);
  // Stops the test on a wrong size, because the first element is read further down.
  ASSERT_EQ(first.size(), 3u);  // the scattered mark and two nations' losses
  EXPECT_EQ(view->CarnageOf(hex.column, hex.row), first);
  // The places are those the old reseeding of the program's generator gave.
  const uint32_t seed = hex.column * hex.row + 3 * ((hex.column + hex.row) % 3);
  SetRandomSeed(seed, false);
  const int s = view->UnitCellSize();
  // The first draw belongs to x and the second to y, so these two lines cannot change places.
  const int x = view->HexCenterX(hex.column) - static_cast<int>(RandomDraw(false) * s);
  const int y = view->HexCenterY(hex.column, hex.row) - static_cast<int>(RandomDraw(false) * s);
  EXPECT_EQ(first[0].at, (XCPoint{x, y}));
  // Drawing, with carnage or without, never moves the game's generator.
  for (bool carnage : {true, false}) {
    view->SetCarnage(carnage);
    SetRandomSeed(12345, false);
    const double undisturbed = RandomDraw(false);
    // Seeding again rewinds the generator to the number just noted. If any of the drawing below
    // took even one number from it, the next draw would be a later one of the sequence.
    SetRandomSeed(12345, false);
    view->Redraw();
    // Going to the other 3D zoom and back covers both sizes and leaves the zoom as the next round
    // expects it.
    view->SetZoom(kZoom3D50, false);
    view->SetZoom(kZoom3D100, false);
    EXPECT_EQ(RandomDraw(false), undisturbed) << "carnage " << carnage;
  }
}

TEST_F(Zoom3D, TheMiniatureShowsUnitsAsSmallSquaresAndRingsAHighlightedOrganisation) {
  Put(4, 4, "Reyes's Musketeers");
  Put(5, 5, "Keep Guard Pikemen");
  Put(18, 10, "Vasse's Musketeers");
  // 24 columns in 96 pixels: borderless 6 x 6 squares.
  XCSurface narrow(96, 64);
  narrow.FillRect({0, 0, 96, 64}, XCRgb(255, 255, 255));
  view->DrawMiniatureOverlay(narrow, 96, 64);
  const int nation = Named("Vasse's Musketeers")->nation;
  const XCColour colour = XCRgb(NationRed(nation), NationGreen(nation), NationBlue(nation));
  // Scales the hex's centre from map pixels to the miniature. The window around it is 8 x 8,
  // slightly larger than the square, so the exact count of 36 also shows that the square is not
  // bigger than 6 x 6.
  const int cx = 96 * view->HexCenterX(18) / view->MapPixelWidth();
  const int cy = 64 * view->HexCenterY(18, 10) / view->MapPixelHeight();
  int coloured = 0;
  for (int y = cy - 4; y < cy + 4; ++y) {
    for (int x = cx - 4; x < cx + 4; ++x) coloured += narrow.Pixel(x, y) == colour;
  }
  EXPECT_EQ(coloured, 36);
  // A highlighted division gets a black ring around its hexes.
  view->HighlightOrganization(Named("Van Division"), nullptr);
  XCSurface wide(480, 320);
  wide.FillRect({0, 0, 480, 320}, XCRgb(255, 255, 255));
  view->DrawMiniatureOverlay(wide, 480, 320);
  const XCPoint a = view->MiniaturePoint(4, 4, 480, 320), b = view->MiniaturePoint(5, 5, 480, 320);
  int black = 0;
  // The window spans the two neighbouring hexes filled first, with 8 pixels to spare on each side
  // for the ring.
  for (int y = a.y - 8; y <= b.y + 8; ++y) {
    for (int x = a.x - 8; x <= b.x + 8; ++x) black += wide.Pixel(x, y) == 0;
  }
  EXPECT_GT(black, 20);
}

TEST_F(Zoom3D, NightDawnAndDuskShadeTheHexesEachTheirOwnWay) {
  view->SetZoom(kZoom3D100, false);
  ParameterData& parameters = *game->parameters;
  parameters.SetValue(IntParameter::DawnHour, 6);
  parameters.SetValue(IntParameter::DawnMinute, 0);
  parameters.SetValue(IntParameter::DuskHour, 20);
  parameters.SetValue(IntParameter::DuskMinute, 0);
  parameters.SetValue(IntParameter::HoursOfTwilight, 1);
  view->SetNightShading(true);
  Put(6, 6, "Reyes's Musketeers");
  const int cx = view->HexCenterX(6) - view->ScrollPixelX(), cy = view->HexCenterY(6, 6) - view->ScrollPixelY();
  const XCRect around{cx - 60, cy - 40, cx + 60, cy + 40};
  // Sets the hour, redraws and returns the picture; the back buffer is left showing that hour.
  auto at = [&](int hour) {
    game->hour = hour;
    view->Redraw();
    return Grab(around);
  };
  const auto noon = at(12);
  // With dawn at 6:00, dusk at 20:00 and one hour of twilight, 6 falls in the morning twilight, 19
  // in the evening one and 23 in the night.
  const auto dawn = at(6), dusk = at(19), night = at(23);
  game->hour = 12;
  view->Redraw();
  // Noon must come back exactly, so shading may not pile up from one redraw to the next.
  EXPECT_EQ(Differences(around, *noon), 0);
  for (const auto* shaded : {dawn.get(), dusk.get(), night.get()}) EXPECT_GT(Differences(around, *shaded), 100);
  // The back buffer now shows dawn, which is compared with the stored dusk and night pictures.
  game->hour = 6;
  view->Redraw();
  EXPECT_GT(Differences(around, *dusk), 100);
  EXPECT_GT(Differences(around, *night), 100);
  // Without the setting, night looks like noon.
  view->SetNightShading(false);
  game->hour = 23;
  view->Redraw();
  EXPECT_EQ(Differences(around, *noon), 0);
}

TEST_F(Zoom3D, UnitsInFrontOfAHigherNeighbourAreClippedByIt) {
  // At the Down position the unit stands towards hex (6, 7), the one whose height is varied.
  Put(6, 6, "Reyes's Musketeers").position = D(D::Down);
  // Units drawn over their hex: pixels that change when the units come on.
  auto unitPixelsBelow = [&](int level) {
    game->Hex(6, 7).elevationLevel = level;
    // The map's highest level has to follow the changed hex before the view is reset; it is kept
    // at 1 or more even for flat ground.
    game->highestLevel = std::max(level, 1);
    view->ResetView();
    view->SetZoom(kZoom3D100, false);
    view->SetCursorHex(1, 1);
    // Worked out after the reset and the zoom, since both can move the hex on the screen.
    const int cx = view->HexCenterX(6) - view->ScrollPixelX(), cy = view->HexCenterY(6, 6) - view->ScrollPixelY();
    const XCRect front{cx - 60, cy + 10, cx + 60, cy + view->RowHeight()};
    // The lambda ends with the units hidden, so a second call has to switch them on again first.
    if (!view->unitsShown) view->ToggleUnitsShown();
    view->Redraw();
    const auto shown = Grab(front);
    view->ToggleUnitsShown();
    // No Redraw comes after the toggle, so the count depends on ToggleUnitsShown repainting the
    // back buffer itself.
    return Differences(front, *shown);
  };
  const int flat = unitPixelsBelow(0);
  const int higher = unitPixelsBelow(6);
  EXPECT_GT(flat, 100);
  // Measured against the flat case rather than a fixed number: the raised hex must hide more than
  // half of the unit's pixels.
  EXPECT_LT(higher, flat / 2);
}

TEST_F(Zoom3D, BreastworksStandOnTheirHexsidesBehindAndBeforeTheUnits) {
  view->SetZoom(kZoom3D100, false);
  view->SetCursorHex(1, 1);
  const HexCoor hex{4, 4};  // well inside the client
  const int cx = view->HexCenterX(hex.column) - view->ScrollPixelX();
  const int cy = view->HexCenterY(hex.column, hex.row) - view->ScrollPixelY();
  const XCRect around{cx - 120, cy - 120, cx + 120, cy + 120};
  view->Redraw();
  // Starts as the picture without breastworks; the two symbols are then copied onto it by hand to
  // build what the view should paint.
  auto expected = Grab(around);
  game->breastworks.At(hex.column, hex.row) = D(D::Up | D::Down);
  view->Redraw();
  // Cells 456 + side of the 3D symbols, 64 pixels, centred on the wide inner hexagon's points.
  const XCSheet* symbols = view->SelectImage(ForcesDraw::kKindSymbols);
  ASSERT_NE(symbols, nullptr);
  const auto points = view->WideInnerHexagon(hex.column, hex.row);
  for (int side : {0, 3}) {
    // The sheet has 12 cells to a row: 456 is column 0 of row 38, and 459 is column 3 of the same
    // row, so its pixels start at (192, 2432).
    const int cell = 456 + side;
    const MapPoint p = points[static_cast<size_t>(side)];
    expected->CopyCell(*symbols, 64 * (cell % 12), 64 * (cell / 12), 64, 64,
                       p.x - 32 - view->ScrollPixelX() - around.left, p.y - 32 - view->ScrollPixelY() - around.top);
  }
  EXPECT_EQ(Differences(around, *expected), 0);
}

// The bundled battle, as read from its scenario.
using BundledBattle3D = BundledBattleTest<RecordingZoomDraw>;

TEST_F(BundledBattle3D, TheBundledBattleIsPaintedBackToFrontAtBothThreeDZooms) {
  for (int zoom : {kZoom3D50, kZoom3D100}) {
    view->SetZoom(zoom, false);
    // Brings the middle of the map into view before the record is cleared, so hexes painted by
    // scrolling are not counted.
    view->ScrollToHex(battle->columns / 2, battle->rows / 2, true);
    view->painted.clear();
    view->Redraw();
    int withUnits = 0;
    for (const HexCoor& hex : view->painted) withUnits += battle->HasUnits(hex.column, hex.row);
    // Guards against a view over empty ground, where the order would say little about units.
    EXPECT_GT(withUnits, 5) << "zoom " << zoom;
    for (size_t i = 1; i < view->painted.size(); ++i) {
      const HexCoor a = view->painted[i - 1], b = view->painted[i];
      EXPECT_LE(view->HexCenterY(a.column, a.row), view->HexCenterY(b.column, b.row)) << "zoom " << zoom;
    }
  }
}

}  // namespace
