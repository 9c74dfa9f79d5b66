#pragma once
// The bare frame's scrolled view of its grid document: one square per cell,
// drawn into a screen-sized back buffer that scrolling shifts, so a step by
// one cell redraws only the uncovered strip. Paint copies the buffer.

#include <wx/bitmap.h>

#include <functional>
#include <memory>

#include "GridDocument.h"
#include "xmfc/XCMemoryDC.h"
#include "xmfc/XCRect.h"
#include "xmfc/XCScroller.h"

class GridView : public XCScroller {
 public:
  static constexpr int kCellSize = 24;

  // The buffer size defaults to the screen's.
  GridView(wxWindow* parent, const GridDocument& document, wxSize bufferSize = wxDefaultSize);

  // Takes the document's size and redraws everything.
  void ResetView();
  void ScrollBufferX(int pixels) override;
  void ScrollBufferY(int pixels) override;
  void DrawScrolledStripX(int pixels) override;
  void DrawScrolledStripY(int pixels) override;
  void Redraw() override;
  // Redraws one cell into the buffer and onto the window.
  void DrawCell(int column, int row);

  // The colour a cell is drawn in.
  static wxColour CellColour(int column, int row, int value);
  // The cell under a point of the window, or (-1, -1) off the grid.
  wxPoint CellAt(const wxPoint& point) const;
  // The back buffer's picture (for tests and snapshots).
  wxBitmap BackBufferCopy();

  std::function<void(int column, int row)> onCellClicked;

 private:
  void DrawRect(const XCRect& pixels);
  void Shift(int dx, int dy);
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);

  const GridDocument& document;
  wxSize bufferSize;
  // Two buffers: a shift copies the front into the back and swaps them.
  wxBitmap front, back;
  std::unique_ptr<XCMemoryDC> frontDc, backDc;

  wxDECLARE_EVENT_TABLE();
};
