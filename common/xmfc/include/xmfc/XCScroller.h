#pragma once
// A child window that shows a large grid of cells through a window onto it
// and scrolls by whole cells. It drives the scroll bars, turns bar actions,
// arrow keys and the mouse wheel into position changes, lets the derived view
// move its already drawn back buffer instead of redrawing it, scrolls by
// itself when the mouse touches a screen edge (every 30 ms), and shows one of
// nine cursors. The derived view draws: it paints only from its back buffer.

#include <wx/cursor.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <array>
#include <functional>

#include "xmfc/ScrollAxis.h"

class XCScroller : public wxWindow {
 public:
  static constexpr int kEdgeScrollTimer = 1;
  static constexpr int kEdgeScrollMilliseconds = 30;
  static constexpr int kCursorSlots = 9;

  XCScroller();
  XCScroller(wxWindow* parent, wxWindowID id);
  ~XCScroller() override;
  bool Create(wxWindow* parent, wxWindowID id);

  // Hooks of the derived view; all empty here.
  // Moves the back buffer sideways by the pixels (positive: to the right).
  virtual void ScrollBufferX(int pixels);
  virtual void ScrollBufferY(int pixels);
  // Draws the strip of cells a move uncovered.
  virtual void DrawScrolledStripX(int pixels);
  virtual void DrawScrolledStripY(int pixels);
  // Redraws the whole view into the back buffer.
  virtual void Redraw();

  void SetColumnMetrics(int cellWidth, int lastColumn);
  void SetRowMetrics(int cellHeight, int lastRow);
  // Sets a position (clamped) and its thumb without moving the picture.
  void SetColumnPosition(int column);
  void SetRowPosition(int row);
  // Makes (column, row) the first visible cell, clamped to 0 .. last.
  void ScrollTo(int column, int row);
  void ScrollLeft();
  void ScrollRight();
  void ScrollUp();
  void ScrollDown();
  // Moves to a new position the way a scroll-bar action does.
  void SetColumnScroll(int column);
  void SetRowScroll(int row);
  void HorizontalAction(ScrollAction action, int thumb = 0);
  void VerticalAction(ScrollAction action, int thumb = 0);

  void SetEdgeScroll(bool on);
  bool IsEdgeScroll() const { return edgeScroll; }
  // One step of edge scrolling for the current cursor position.
  void EdgeScrollStep();
  // Places a cursor into a slot, replacing the one there.
  void SetCursorSlot(int index, const wxCursor& cursor);
  void SetCursorIndex(int index);
  int CursorIndex() const { return currentCursor; }
  // Called by the frame whenever the application is (de)activated.
  void SetAppInactive(bool inactive);

  int ColumnPosition() const { return columns.position; }
  int RowPosition() const { return rows.position; }
  int CellWidth() const { return columns.cellSize; }
  int CellHeight() const { return rows.cellSize; }
  int LastColumn() const { return columns.last; }
  int LastRow() const { return rows.last; }
  int ColumnsPerPage() const { return columns.perPage; }
  int RowsPerPage() const { return rows.perPage; }
  bool thumbTracking = true;
  bool redrawMode = false;

  // Where the mouse is on the screen; tests put a pretend mouse here.
  std::function<wxPoint()> cursorPosition;

 private:
  void SetScrollRange(int orientation, const ScrollAxis& axis);
  void HideScrollBars();
  void OnScrollWin(wxScrollWinEvent& event);
  void OnTimer(wxTimerEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnMouseWheel(wxMouseEvent& event);
  void LineStep(int orientation, ScrollAction action);

  ScrollAxis rows;
  ScrollAxis columns;
  bool edgeScroll = false;
  bool appInactive = false;
  std::array<wxCursor, kCursorSlots> cursors;
  int currentCursor = 0;
  wxTimer edgeTimer;

  wxDECLARE_EVENT_TABLE();
};
