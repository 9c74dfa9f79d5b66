/*
 * Draws the document's cells into an off-screen front buffer, which painting copies to the window.
 * Scrolling shifts that picture through the second buffer and then redraws the uncovered strip.
 * All drawing goes through DrawRect, which reads the current scroll position, so the position must
 * be up to date before a strip or cell is drawn.
 */
#include "GridView.h"

#include <wx/dcclient.h>
#include <wx/region.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

const wxColour kOffGrid(96, 96, 96);
const wxColour kGridLine(40, 70, 40);

}  // namespace

wxBEGIN_EVENT_TABLE(GridView, XCScroller)
  EVT_PAINT(GridView::OnPaint)
  EVT_SIZE(GridView::OnSize)
  EVT_LEFT_DOWN(GridView::OnLeftDown)
wxEND_EVENT_TABLE()

GridView::GridView(wxWindow* parent, const GridDocument& document, wxSize bufferSize)
    : XCScroller(parent, wxID_ANY),
      document(document),
      bufferSize(bufferSize == wxDefaultSize ? wxGetDisplaySize() : bufferSize),
      front(this->bufferSize.x, this->bufferSize.y),
      back(this->bufferSize.x, this->bufferSize.y),
      frontDc(std::make_unique<XCMemoryDC>()),
      backDc(std::make_unique<XCMemoryDC>()) {
  frontDc->SelectObject(front);
  backDc->SelectObject(back);
  // Comes last because it draws, which needs the front buffer selected into its DC.
  ResetView();
}

wxColour GridView::CellColour(int column, int row, int value) {
  // Red rises with the count and stops at four: 1 gives 180, and 4 or more gives 255.
  if (value > 0) return wxColour(155 + std::min(value, 4) * 25, 40, 40);
  return (column + row) % 2 == 0 ? wxColour(120, 170, 90) : wxColour(100, 150, 75);
}

void GridView::ResetView() {
  wxSize client = GetClientSize();
  // Only whole cells count as visible: a client 1000 pixels wide shows 41, so 200 columns leave
  // 159 to scroll.
  SetColumnMetrics(kCellSize, document.Columns() - client.x / kCellSize);
  SetRowMetrics(kCellSize, document.Rows() - client.y / kCellSize);
  Redraw();
  Refresh(false);
}

void GridView::DrawRect(const XCRect& pixels) {
  wxDC& dc = *frontDc;
  dc.SetPen(wxPen(kGridLine));
  int firstColumn = std::max(pixels.left, 0) / kCellSize;
  int firstRow = std::max(pixels.top, 0) / kCellSize;
  // The right edge is exclusive, hence the -1: with right at 48 the last column is 47 / 24 = 1,
  // not 2.
  int lastColumn = (std::min(pixels.right, bufferSize.x) - 1) / kCellSize;
  int lastRow = (std::min(pixels.bottom, bufferSize.y) - 1) / kCellSize;
  for (int y = firstRow; y <= lastRow; ++y) {
    for (int x = firstColumn; x <= lastColumn; ++x) {
      int column = x + ColumnPosition(), row = y + RowPosition();
      // The buffer can reach past the end of the document, and those squares get the off-grid
      // colour.
      bool onGrid = column < document.Columns() && row < document.Rows();
      dc.SetBrush(wxBrush(onGrid ? CellColour(column, row, document.Value(column, row)) : kOffGrid));
      dc.DrawRectangle(x * kCellSize, y * kCellSize, kCellSize, kCellSize);
    }
  }
}

void GridView::Redraw() { DrawRect({0, 0, bufferSize.x, bufferSize.y}); }

void GridView::Shift(int dx, int dy) {
  // Copying into the other bitmap avoids an overlapping copy within one. The uncovered strip holds
  // old pixels until it is redrawn.
  backDc->Dc().Blit(dx, dy, bufferSize.x, bufferSize.y, &frontDc->Dc(), 0, 0);
  // Bitmaps and DCs are swapped together, so each DC still has its own bitmap selected.
  std::swap(front, back);
  std::swap(frontDc, backDc);
}

void GridView::ScrollBufferX(int pixels) { Shift(pixels, 0); }
void GridView::ScrollBufferY(int pixels) { Shift(0, pixels); }

void GridView::DrawScrolledStripX(int pixels) {
  // A shift of 24 uncovers the left 24 pixels; -24 in a 1920 wide buffer uncovers 1896 to 1920.
  if (pixels > 0) DrawRect({0, 0, pixels, bufferSize.y});
  else DrawRect({bufferSize.x + pixels, 0, bufferSize.x, bufferSize.y});
}

void GridView::DrawScrolledStripY(int pixels) {
  if (pixels > 0) DrawRect({0, 0, bufferSize.x, pixels});
  else DrawRect({0, bufferSize.y + pixels, bufferSize.x, bufferSize.y});
}

void GridView::DrawCell(int column, int row) {
  int x = (column - ColumnPosition()) * kCellSize, y = (row - RowPosition()) * kCellSize;
  // A cell outside the buffer needs no drawing now, as scrolling to it draws it from the document.
  if (x < 0 || y < 0 || x >= bufferSize.x || y >= bufferSize.y) return;
  DrawRect({x, y, x + kCellSize, y + kCellSize});
  RefreshRect(wxRect(x, y, kCellSize, kCellSize), false);
}

wxPoint GridView::CellAt(const wxPoint& point) const {
  int column = point.x / kCellSize + ColumnPosition(), row = point.y / kCellSize + RowPosition();
  // The point's own sign is tested because division rounds towards zero: -5 / 24 is 0 and would
  // pass as a cell.
  if (point.x < 0 || point.y < 0 || column >= document.Columns() || row >= document.Rows()) return {-1, -1};
  return {column, row};
}

wxBitmap GridView::BackBufferCopy() {
  frontDc->SelectFirstBitmap();
  wxBitmap copy = front.GetSubBitmap(wxRect(0, 0, bufferSize.x, bufferSize.y));
  // Selected again so that later drawing still reaches the front buffer.
  frontDc->SelectObject(front);
  return copy;
}

void GridView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // Only what needs it: after a scroll that is the uncovered strip.
  for (wxRegionIterator part(GetUpdateRegion()); part; ++part)
    dc.Blit(part.GetX(), part.GetY(), part.GetW(), part.GetH(), &frontDc->Dc(), part.GetX(), part.GetY());
}

void GridView::OnSize(wxSizeEvent& event) {
  event.Skip();
  // A new client size changes how many cells fit, and with it the scroll limits.
  ResetView();
}

void GridView::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  wxPoint cell = CellAt(event.GetPosition());
  if (cell.x >= 0 && onCellClicked) onCellClicked(cell.x, cell.y);
}
