// The unit layer's picture selection, cell geometry and zoom change.

#include "view/ForcesDraw.h"

#include "Base/Title.h"
#include "addons/Paths.h"
#include "ViewWindowTest.h"

namespace {

// Opens the sheets the layer holds to the test.
class OpenForcesDraw : public ForcesDraw {
 public:
  using ForcesDraw::ForcesDraw;
  using ForcesDraw::anonPictures;
  using ForcesDraw::bases3D;
  using ForcesDraw::fortImages;
  using ForcesDraw::leaderPictures;
  using ForcesDraw::symbols2D;
  using ForcesDraw::symbols3D;
  using ForcesDraw::unitPictures;
  using ForcesDraw::units3D;

  // Each scroll by columns paints one strip: smooth scrolling paints one per column.
  void DrawScrolledStripX(int dx) override {
    // Counted before the base class paints, so the number tells how many strips a scroll was split
    // into.
    ++columnStrips;
    ForcesDraw::DrawScrolledStripX(dx);
  }
  int columnStrips = 0;
};

// Opens the unit layer on a map of 60 by 40 hexes with a null Control. The map is a member, so it
// exists before SetUp hands it to the view, and its last hex is 59, 39.
class UnitLayer : public ViewWindowTest<OpenForcesDraw> {
 protected:
  void SetUp() override { Open(map, static_cast<Control*>(nullptr)); }

  Map map{60, 40};
};

TEST_F(UnitLayer, EveryUnitSheetIsLoadedFromTheHomeFolder) {
  for (const auto& style : view->symbols2D) {
    for (const auto& sheet : style) EXPECT_NE(sheet.get(), nullptr);
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(view->unitPictures[i].get(), nullptr);
    EXPECT_NE(view->leaderPictures[i].get(), nullptr);
    EXPECT_NE(view->anonPictures[i].get(), nullptr);
    EXPECT_NE(view->symbols3D[i].get(), nullptr);
    for (const auto& sheet : view->units3D[i]) EXPECT_NE(sheet.get(), nullptr);
  }
}

// A keep's walls block moves in any title, so they are drawn in any title.
TEST_F(UnitLayer, FortPicturesAreLoadedInEveryTitle) {
  for (const auto& structure : view->fortImages) {
    for (const auto& sheet : structure) EXPECT_TRUE(sheet.HasFile());
  }
  // Copies of the side names, put back below once the titles have been switched.
  const CharString sides[2] = {SideName(0), SideName(1)};
  ASSERT_TRUE(InstallTitle(TitleIndexOf("sab")));
  view->LoadUnitImages();
  // The title is shared state, so the game's own one is installed again before the checks. The
  // names follow after it, written through the references SideName returns.
  InstallTitle(TitleIndexOf(kGameProgramCode));
  SideName(0) = sides[0];
  SideName(1) = sides[1];
  for (const auto& structure : view->fortImages) {
    for (const auto& sheet : structure) EXPECT_NE(sheet.get(), nullptr);
  }
}

// In 2D at 100 and 200, kinds 7, 8 and 9 have picture sheets of their own and 11 moves to the next
// symbol style; at 50 the tested kinds all share the plain symbol sheet. In 3D, kinds 0 to 6 index
// the unit sheets and 7 to 13 the bases, less 7: kind 13 is base sheet 6. Kind 14 lies past the
// end and gives null.
TEST_F(UnitLayer, TheImageSelectorFollowsZoomKindAndStyle) {
  view->unitSymbols = SymbolsNato;
  auto s2 = [&](int style, int zoom) { return view->symbols2D[style][zoom].get(); };
  struct Case {
    int zoom, kind;
    const XCSheet* expected;
  };
  const Case cases[] = {
      {kZoom2D50, -1, s2(1, 0)},
      {kZoom2D50, 7, s2(1, 0)},
      {kZoom2D50, 11, s2(1, 0)},
      {kZoom2D100, -1, s2(1, 1)},
      {kZoom2D100, 7, view->leaderPictures[0].get()},
      {kZoom2D100, 8, view->anonPictures[0].get()},
      {kZoom2D100, 9, view->unitPictures[0].get()},
      {kZoom2D100, 11, s2(2, 1)},
      {kZoom2D100, 3, s2(1, 1)},
      {kZoom2D200, 7, view->leaderPictures[1].get()},
      {kZoom2D200, 9, view->unitPictures[1].get()},
      {kZoom2D200, 11, s2(2, 2)},
      {kZoom3D50, -1, view->symbols3D[0].get()},
      {kZoom3D50, 0, view->units3D[0][0].get()},
      {kZoom3D50, 6, view->units3D[0][6].get()},
      {kZoom3D100, 7, view->bases3D[1][0].get()},
      {kZoom3D100, 13, view->bases3D[1][6].get()},
      {kZoom3D100, 14, nullptr},
  };
  for (const Case& c : cases) {
    // Set directly, without SetZoom, so the selector is tested on the field alone.
    view->zoomType = c.zoom;
    EXPECT_EQ(view->SelectImage(c.kind), c.expected) << "zoom " << c.zoom << " kind " << c.kind;
  }
}

TEST_F(UnitLayer, CellSizesAndOriginsByZoom) {
  constexpr int kUnitCell[] = {32, 32, 64, 32, 64};
  // In 2D the pitch equals the cell size; in 3D it is three times as large, 96 for 32 and 192 for
  // 64.
  constexpr int kPitch[] = {32, 32, 64, 96, 192};
  for (int zoom = 0; zoom < kZoomTypeCount; ++zoom) {
    view->zoomType = zoom;
    EXPECT_EQ(view->UnitCellSize(), kUnitCell[zoom]) << zoom;
    EXPECT_EQ(view->MapCellPitch(), kPitch[zoom]) << zoom;
  }
  EXPECT_EQ(ForcesDraw::UnitCellOrigin(0, 32), (XCPoint{0, 0}));
  EXPECT_EQ(ForcesDraw::UnitCellOrigin(11, 32), (XCPoint{352, 0}));
  EXPECT_EQ(ForcesDraw::UnitCellOrigin(12, 64), (XCPoint{0, 64}));
  // Sheets hold twelve cells to a row. Cell 92 is 7 * 12 + 8, so it starts at 8 * 96 = 768 across
  // and 7 * 96 = 672 down.
  EXPECT_EQ(ForcesDraw::UnitCellOrigin(92, 96), (XCPoint{768, 672}));
}

TEST_F(UnitLayer, AZoomTypeOutsideTheFiveIsTakenAsTwoDHundred) {
  for (int type : {-1, 5, 99}) {
    // Starting from another zoom shows that the bad type really selects 2D 100 and does not just
    // leave the old zoom in place.
    view->SetZoom(kZoom2D200, false);
    view->SetZoom(type, false);
    EXPECT_EQ(view->zoomType, kZoom2D100) << type;
  }
  view->SetZoom(kZoom3D50, false);
  EXPECT_EQ(view->zoomType, kZoom3D50);
}

TEST_F(UnitLayer, AZoomChangeKeepsTheCursorHexInTheMiddle) {
  view->SetCursorHex(40, 25);
  view->SetZoom(kZoom2D200, false);
  // Asked after the zoom change, because the centred position depends on how many hexes fit the
  // window at the current zoom.
  const HexCoor centred = view->CentredScrollPosition(40, 25);
  EXPECT_EQ(view->ColumnPosition(), centred.column);
  EXPECT_EQ(view->RowPosition(), centred.row);
}

TEST_F(UnitLayer, ScrollingToAHexCentresItOrBringsItIntoTheMiddleHalf) {
  view->ScrollToHex(24, 20, true);
  const HexCoor centred = view->CentredScrollPosition(24, 20);
  EXPECT_EQ(HexCoor(view->ColumnPosition(), view->RowPosition()), centred);
  const int columns = view->VisibleColumns(), rows = view->VisibleRows();
  ASSERT_GT(columns, 8);
  // Within the middle half nothing moves.
  view->ScrollToHex(centred.column + columns / 2, centred.row + rows / 2, false);
  EXPECT_EQ(HexCoor(view->ColumnPosition(), view->RowPosition()), centred);
  // Right of it: the hex comes to three quarters; above it: to one quarter.
  view->ScrollToHex(centred.column + columns, centred.row - 1, false);
  // With 20 visible columns the hex lies 20 right of the scroll position; three quarters is 15, so
  // the view moves by 5.
  EXPECT_EQ(view->ColumnPosition(), centred.column + columns - columns * 3 / 4);
  // With 12 visible rows the hex ends up 3 rows below the top, so the view moves up by 4.
  EXPECT_EQ(view->RowPosition(), centred.row - 1 - rows / 4);
  // Never past the map's edges.
  view->ScrollToHex(0, 0, false);
  EXPECT_EQ(HexCoor(view->ColumnPosition(), view->RowPosition()), HexCoor(0, 0));
  view->ScrollToHex(59, 39, false);
  // The last scroll position is the limit here, not hex 59, 39 itself.
  EXPECT_EQ(HexCoor(view->ColumnPosition(), view->RowPosition()), HexCoor(view->LastColumn(), view->LastRow()));
}

TEST_F(UnitLayer, SmoothScrollingMovesOneColumnAtATime) {
  view->ScrollToHex(5, 5, true);
  const int start = view->ColumnPosition();
  // The scroll to the starting place has painted strips too, so the count begins afresh.
  view->columnStrips = 0;
  view->ScrollToHex(45, 5, true);
  const int travelled = view->ColumnPosition() - start;
  // A journey of one column would paint one strip in either mode and prove nothing.
  ASSERT_GT(travelled, 1);
  EXPECT_EQ(view->columnStrips, 1);
  view->smoothScroll = true;
  view->columnStrips = 0;
  view->ScrollToHex(5, 5, true);
  EXPECT_EQ(view->ColumnPosition(), start);
  // The way back covers the same columns, now with one strip for each; the row stays at 5
  // throughout.
  EXPECT_EQ(view->columnStrips, travelled);
}

TEST_F(UnitLayer, SettingsAreStoredAndAResetClearsTheHighlightAndScript) {
  // Values other than the defaults, so that the reset has something to clear.
  view->highlightMode = 5;
  view->shownScript = 2;
  view->ResetView();
  EXPECT_EQ(view->highlightMode, kNoHighlight);
  EXPECT_EQ(view->shownScript, -1);
  EXPECT_EQ(view->GetSeason(), SeasonNone);
  view->SetLeadersOnTop(true);
  view->SetShowBases(false);
  view->SetDivisionColors(true);
  // A toggle, not a setter: the false expected below also shows that objectives were on after the
  // reset.
  view->ToggleObjectives();
  EXPECT_TRUE(view->leadersOnTop);
  EXPECT_FALSE(view->unitBases);
  EXPECT_TRUE(view->divisionColours);
  EXPECT_FALSE(view->objectivesShown);
}

}  // namespace
