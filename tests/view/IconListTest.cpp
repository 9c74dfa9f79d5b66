// The unit icon lists: rows of 14 pixels, a blank row without a unit, the
// disorder mark that moves a unit's text (never a leader's), grey rows,
// selection inverting the text but not the symbol, and the program-wide
// symbol sheet shared for as long as the list lives.

#include "view/UnitList.h"

#include <wx/dcmemory.h>

#include <memory>
#include <vector>

#include "Ai/Control/Control.h"
#include "ViewGameTest.h"
#include "view/Draw.h"
#include "view/SymbolSheet.h"

namespace {

// Records every text drawn, and greys the rows asked for.
class RecordingUnitList : public UnitList {
 public:
  using UnitList::UnitList;
  struct TextDraw {
    std::string text;
    int x, y;
    XCColour colour;
    const XCFont* font;
  };
  bool IsRowGreyed(size_t row) const override { return row < greyed.size() && greyed[row]; }
  std::vector<bool> greyed;
  mutable std::vector<TextDraw> drawn;

 protected:
  void DrawRowText(XCSurface& surface, const XCFont& font, const std::string& text, int x, int y,
                   XCColour colour) const override {
    drawn.push_back({text, x, y, colour, &font});
    UnitList::DrawRowText(surface, font, text, x, y, colour);
  }
};

class UnitLists : public ViewGameTest<Draw> {
 protected:
  void SetUp() override {
    OpenGame(12, 10);
    if (!view) return;
    list = new RecordingUnitList(game.get());
    list->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(200, 120));
    list->SetHex({3, 3});
  }
  // One row drawn on a fresh surface of the list's background; the drawn text.
  std::unique_ptr<XCSurface> Row(size_t row, const XCRect& rect = {0, 0, 200, 14}) {
    auto surface = std::make_unique<XCSurface>(rect.right, rect.bottom);
    surface->FillRect(rect, list->BackgroundColour());
    list->drawn.clear();
    list->DrawRow(*surface, rect, row);
    return surface;
  }
  static int Differences(const XCSurface& a, const XCSurface& b, int left, int right) {
    int count = 0;
    for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
      for (int x = left; x < right; ++x) count += a.Pixel(x, y) != b.Pixel(x, y);
    return count;
  }
  RecordingUnitList* list = nullptr;
};

TEST_F(UnitLists, RowsWithoutAUnitStayBlankAndTheTextMovesForADisorderMark) {
  Put(3, 3, "Reyes's Musketeers");
  Put(3, 3, "Reyes's Pikemen", DirectionSet::Up, UnitFlags::Disordered);
  Put(3, 3, "Colonel Amund Reyes", DirectionSet::Up, UnitFlags::Disordered);
  for (int i = 0; i < 4; ++i) list->AddRow("Row");
  EXPECT_EQ(list->GetItemRect(0).height, IconList::kRowHeight);
  struct Case {
    size_t row;
    int textX;  // -1: nothing drawn
  };
  const Case cases[] = {{0, IconList::kTextOffset}, {1, IconList::kTextOffset + 18}, {2, IconList::kTextOffset}, {3, -1}};
  XCSurface blank(200, 14);
  blank.FillRect({0, 0, 200, 14}, list->BackgroundColour());
  for (const Case& c : cases) {
    const auto row = Row(c.row);
    if (c.textX < 0) {
      EXPECT_TRUE(list->drawn.empty());
      EXPECT_EQ(Differences(*row, blank, 0, 200), 0);
      continue;
    }
    ASSERT_EQ(list->drawn.size(), 1u) << c.row;
    EXPECT_EQ(list->drawn[0].text, "Row");
    EXPECT_EQ(list->drawn[0].x, c.textX) << c.row;
    // The symbol (and the mark) lie left of the text.
    EXPECT_GT(Differences(*row, blank, 0, c.textX), 20) << c.row;
  }
  // Disorder changes a unit's row, never a leader's.
  const auto disorderedUnit = Row(1), disorderedLeader = Row(2);
  game->UnitsAt(3, 3).Get(2)->value.flags &= ~uint32_t{UnitFlags::Disordered};
  game->UnitsAt(3, 3).Get(3)->value.flags &= ~uint32_t{UnitFlags::Disordered};
  EXPECT_GT(Differences(*Row(1), *disorderedUnit, 0, 200), 10);
  EXPECT_EQ(Differences(*Row(2), *disorderedLeader, 0, 200), 0);
  // A greyed row is written in the grey font and colour.
  list->greyed = {true};
  Row(0);
  ASSERT_EQ(list->drawn.size(), 1u);
  EXPECT_EQ(list->drawn[0].font, &list->GreyFont());
  EXPECT_EQ(list->drawn[0].colour, list->GreyColour());
}

TEST_F(UnitLists, ASelectedRowInvertsItsTextButNotTheSymbol) {
  Put(3, 3, "Reyes's Musketeers");
  list->AddRow("Reyes's Musketeers");
  list->AddRow("none");
  auto paint = [&](size_t row, bool selected) {
    wxBitmap bitmap(200, 14, 24);
    wxMemoryDC dc(bitmap);
    list->PaintRow(dc, wxRect(0, 0, 200, 14), row, false, selected);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
  };
  const wxImage plain = paint(0, false), selected = paint(0, true);
  for (int x : {2, 10, 20}) {
    EXPECT_EQ(plain.GetRed(x, 7), selected.GetRed(x, 7)) << x;
  }
  for (int x : {IconList::kTextOffset, 150, 199}) {
    EXPECT_EQ(plain.GetRed(x, 0), 255 - selected.GetRed(x, 0)) << x;
    EXPECT_EQ(plain.GetBlue(x, 13), 255 - selected.GetBlue(x, 13)) << x;
  }
  // A row without a unit stays blank, also when selected.
  const wxImage none = paint(1, true);
  for (int x = 0; x < 200; x += 7) EXPECT_EQ(none.GetRed(x, 7), none.GetRed(0, 0)) << x;
}

TEST_F(UnitLists, TheListKeepsTheSymbolSheetItTookAfterItIsReplaced) {
  Put(3, 3, "Reyes's Musketeers");
  list->AddRow("Row");
  const auto before = Row(0);
  ASSERT_NE(list->SymbolSheet(), nullptr);
  // Every other holder lets go: the pointer is cleared and the map view destroyed.
  const std::weak_ptr<const XCSheet> watch = PublishedSymbolSheet();
  PublishSymbolSheet(nullptr);
  view->Destroy();
  view = nullptr;
  PumpFor(20);
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(Differences(*Row(0), *before, 0, 200), 0);
  // A list made now, with nothing published, draws no symbol but keeps the text's place.
  auto* bare = new RecordingUnitList(game.get());
  bare->Create(frame, wxID_ANY);
  bare->SetHex({3, 3});
  bare->AddRow("Row");
  EXPECT_EQ(bare->SymbolSheet(), nullptr);
  XCSurface surface(200, 14);
  surface.FillRect({0, 0, 200, 14}, bare->BackgroundColour());
  bare->DrawRow(surface, {0, 0, 200, 14}, 0);
  ASSERT_EQ(bare->drawn.size(), 1u);
  EXPECT_EQ(bare->drawn[0].x, IconList::kTextOffset);
  PublishSymbolSheet(watch.lock());
}

}  // namespace
