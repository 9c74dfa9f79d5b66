/*
 * Drives a real grid view with scroll, key, wheel and mouse events and checks both the scroll
 * position and the pixels in its back buffer. Events go straight to the view's handler, so their
 * effect can be checked as soon as Send or ProcessEvent returns; edge scrolling runs on time and
 * needs PumpFor. The fixture's view and document pointers name the pair under test, and the buffer
 * check reads through both, so a test that brings its own view must redirect the two together.
 */
#include <wx/gdicmn.h>
#include <wx/image.h>

#include "FrameFixture.h"
#include "PixelTools.h"
#include "addons/MessageBoxX.h"

namespace {

class ScrolledView : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    // Leaving the base SetUp early does not leave this one, so a missing frame must be caught here
    // before it is used.
    if (!frame) return;
    view = &frame->View();
    document = &frame->Document();
    frame->Document().Increment(12, 9);
    view->ResetView();
    PumpFor(50);
  }

  // The position matters for the thumb events; line, page and end events leave it at 0.
  void Send(wxEventType type, int orientation, int position = 0) {
    wxScrollWinEvent event(type, position, orientation);
    event.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(event);
  }

  // The back buffer shows exactly the cells from the scroll position: each
  // cell's centre has the cell's colour.
  void ExpectBufferShowsPosition() {
    wxImage buffer = view->BackBufferCopy().ConvertToImage();
    int cell = GridView::kCellSize;
    // Samples 7 rows by 6 columns, up to cell (35, 18), so the buffer must be at least 36 cells
    // wide and 19 high.
    for (int y = 0; y < 20; y += 3) {
      for (int x = 0; x < 40; x += 7) {
        int column = view->ColumnPosition() + x, row = view->RowPosition() + y;
        wxColour c = GridView::CellColour(column, row, document->Value(column, row));
        // A failed ASSERT ends this helper, not the test that called it.
        ASSERT_EQ(RgbAt(buffer, x * cell + cell / 2, y * cell + cell / 2),
                  (uint32_t(c.Red()) << 16) | (c.Green() << 8) | c.Blue())
            << "cell " << column << "," << row;
      }
    }
  }

  GridView* view = nullptr;
  const GridDocument* document = nullptr;
};

TEST_F(ScrolledView, BarsMoveByLinePageAndThumb) {
  // The last column is the leftmost one that still fills the view: 200 columns less the whole
  // cells that fit.
  EXPECT_EQ(view->LastColumn(), 200 - view->GetClientSize().x / GridView::kCellSize);
  Send(wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL);
  Send(wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL);
  Send(wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL);
  EXPECT_EQ(view->RowPosition(), 2);
  EXPECT_EQ(view->ColumnPosition(), 1);
  ExpectBufferShowsPosition();
  Send(wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL);
  EXPECT_EQ(view->ColumnPosition(), 1 + view->ColumnsPerPage());
  Send(wxEVT_SCROLLWIN_THUMBTRACK, wxVERTICAL, 50);
  EXPECT_EQ(view->RowPosition(), 50);
  EXPECT_EQ(view->GetScrollPos(wxVERTICAL), 50);
  // With tracking off a drag to 60 leaves row 50 in place, and the release then moves there.
  view->thumbTracking = false;
  Send(wxEVT_SCROLLWIN_THUMBTRACK, wxVERTICAL, 60);
  EXPECT_EQ(view->RowPosition(), 50);
  Send(wxEVT_SCROLLWIN_THUMBRELEASE, wxVERTICAL, 60);
  EXPECT_EQ(view->RowPosition(), 60);
  Send(wxEVT_SCROLLWIN_BOTTOM, wxHORIZONTAL);
  // A page past the end must not move the view further.
  Send(wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL);
  EXPECT_EQ(view->ColumnPosition(), view->LastColumn());
  ExpectBufferShowsPosition();
  Send(wxEVT_SCROLLWIN_TOP, wxHORIZONTAL);
  Send(wxEVT_SCROLLWIN_LINEUP, wxHORIZONTAL);
  EXPECT_EQ(view->ColumnPosition(), 0);
}

TEST_F(ScrolledView, KeysAndWheelScrollByOneCell) {
  // Two steps right and one left make column 1; one step down makes row 1.
  for (int key : {WXK_RIGHT, WXK_RIGHT, WXK_DOWN, WXK_LEFT}) {
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = key;
    view->GetEventHandler()->ProcessEvent(press);
  }
  EXPECT_EQ(view->ColumnPosition(), 1);
  EXPECT_EQ(view->RowPosition(), 1);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = -240;  // two notches towards the user
  wheel.m_wheelDelta = 120;
  view->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_EQ(view->RowPosition(), 3);
  // The same event is reused on the other axis: one notch of +120 takes column 1 back to 0.
  wheel.m_wheelAxis = wxMOUSE_WHEEL_HORIZONTAL;
  wheel.m_wheelRotation = 120;
  view->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_EQ(view->ColumnPosition(), 0);
  ExpectBufferShowsPosition();
}

TEST_F(ScrolledView, ScrollToClampsBothWays) {
  view->ScrollTo(1000, 1000);
  EXPECT_EQ(view->ColumnPosition(), view->LastColumn());
  EXPECT_EQ(view->RowPosition(), view->LastRow());
  ExpectBufferShowsPosition();
  view->ScrollTo(-5, -7);
  EXPECT_EQ(view->ColumnPosition(), 0);
  EXPECT_EQ(view->RowPosition(), 0);
  view->ScrollTo(1, 1);  // diagonal: a redraw
  view->ScrollTo(1, 2);  // straight down: one line
  EXPECT_EQ(view->RowPosition(), 2);
  ExpectBufferShowsPosition();
}

TEST_F(ScrolledView, EdgeScrollingFollowsTheCursorAndPausesWhenInactive) {
  // A view of its own: the bare frame pauses edge scrolling (a flag of the
  // whole program) whenever another window takes the focus.
  frame->Destroy();
  frame = nullptr;
  // wx deletes a destroyed frame later, from the event loop, so the loop must run before the new
  // view is made.
  PumpFor(20);
  GridDocument grid;
  document = &grid;
  wxFrame holder(nullptr, wxID_ANY, "edge");
  // Declared after the holder and the grid, the view is destroyed before them and leaves its
  // parent's child list, so the holder does not delete a stack object.
  GridView own(&holder, grid);
  holder.SetSize(800, 600);
  holder.Show();
  view = &own;
  view->SetAppInactive(false);
  wxPoint mouse(0, 500);
  // The lambda captures mouse by reference, so the assignments below move the cursor the view
  // sees.
  view->cursorPosition = [&] { return mouse; };
  // Starting at column 10 leaves room to scroll left.
  view->SetColumnPosition(10);
  view->Redraw();
  view->SetEdgeScroll(true);
  EXPECT_FALSE(view->HasScrollbar(wxHORIZONTAL) && view->GetScrollRange(wxHORIZONTAL) > 0);
  PumpFor(200);  // several 30 ms steps
  int afterLeft = view->ColumnPosition();
  // The number of timer steps varies with load, so just the direction is checked.
  EXPECT_LT(afterLeft, 10);
  view->SetAppInactive(true);
  EXPECT_TRUE(_pause_auto_scrollX);
  const wxSize display = wxGetDisplaySize();
  mouse = wxPoint(display.x - 1, 500);
  PumpFor(150);
  // The cursor sits on the right edge, which would raise the column if the pause did not hold.
  EXPECT_EQ(view->ColumnPosition(), afterLeft);
  view->SetAppInactive(false);
  mouse = wxPoint(500, display.y - 1);
  PumpFor(150);
  EXPECT_GT(view->RowPosition(), 0);
  view->SetEdgeScroll(false);
  // Positions run from 0 to LastRow, hence a range one larger.
  EXPECT_EQ(view->GetScrollRange(wxVERTICAL), view->LastRow() + 1);
  EXPECT_EQ(view->GetScrollPos(wxVERTICAL), view->RowPosition());
  ExpectBufferShowsPosition();
  // The local view dies when the test returns, before the fixture is torn down.
  view = nullptr;
}

TEST_F(ScrolledView, AClickChangesTheDocumentAndItsCell) {
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  // The view is unscrolled, so a point 5 pixels into the fourth column and third row hits cell (3,
  // 2).
  click.m_x = 3 * GridView::kCellSize + 5;
  click.m_y = 2 * GridView::kCellSize + 5;
  view->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(frame->Document().Value(3, 2), 1);
  EXPECT_TRUE(frame->IsDirty());
  wxColour changed = GridView::CellColour(3, 2, 1);
  // No pumping comes between: the click itself must have updated the back buffer.
  EXPECT_EQ(RgbAt(view->BackBufferCopy(), click.m_x, click.m_y),
            (uint32_t(changed.Red()) << 16) | (changed.Green() << 8) | changed.Blue());
}

}  // namespace
