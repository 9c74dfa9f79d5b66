/*
 * Turns scroll bar events, keys, the wheel and an edge timer into moves of a window over a grid of
 * cells. A move sets a target on the column or row axis; the window then either shifts its
 * existing pixels and draws the uncovered strip or, in redraw mode, draws everything anew. The
 * axis objects hold the true position and the native scroll bars mirror it. While edge scrolling
 * is on, the bars are hidden and position changes leave them alone.
 */
#include "xmfc/XCScroller.h"

#include <wx/utils.h>

#include "addons/MessageBoxX.h"

namespace {

struct ScrollEventMapping {
  wxEventType type;
  ScrollAction action;
};

const ScrollEventMapping kScrollEvents[] = {
    {wxEVT_SCROLLWIN_LINEUP, ScrollAction::LineBack},     {wxEVT_SCROLLWIN_LINEDOWN, ScrollAction::LineForward},
    {wxEVT_SCROLLWIN_PAGEUP, ScrollAction::PageBack},     {wxEVT_SCROLLWIN_PAGEDOWN, ScrollAction::PageForward},
    {wxEVT_SCROLLWIN_THUMBRELEASE, ScrollAction::ThumbPosition},
    {wxEVT_SCROLLWIN_THUMBTRACK, ScrollAction::ThumbTrack},
    {wxEVT_SCROLLWIN_TOP, ScrollAction::ToStart},         {wxEVT_SCROLLWIN_BOTTOM, ScrollAction::ToEnd},
};

}  // namespace

wxBEGIN_EVENT_TABLE(XCScroller, wxWindow)
  EVT_SCROLLWIN(XCScroller::OnScrollWin)
  EVT_TIMER(XCScroller::kEdgeScrollTimer, XCScroller::OnTimer)
  EVT_KEY_DOWN(XCScroller::OnKeyDown)
  EVT_MOUSEWHEEL(XCScroller::OnMouseWheel)
wxEND_EVENT_TABLE()

XCScroller::XCScroller() : edgeTimer(this, kEdgeScrollTimer) { _pause_auto_scrollX = false; }

XCScroller::XCScroller(wxWindow* parent, wxWindowID id) : XCScroller() { Create(parent, id); }

XCScroller::~XCScroller() { edgeTimer.Stop(); }

bool XCScroller::Create(wxWindow* parent, wxWindowID id) {
  if (!wxWindow::Create(parent, id, wxDefaultPosition, wxDefaultSize,
                        wxHSCROLL | wxVSCROLL | wxBORDER_SUNKEN | wxWANTS_CHARS))
    return false;
  // The view paints every pixel from its back buffer.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The pointer position comes from a replaceable function, so EdgeScrollStep can be driven by
  // something other than the real mouse.
  cursorPosition = [] { return wxGetMousePosition(); };
  SetScrollRange(wxHORIZONTAL, columns);
  SetScrollRange(wxVERTICAL, rows);
  return true;
}

// These hooks do nothing until a derived view overrides them to shift its buffer, fill the
// uncovered strip or draw the whole picture.
void XCScroller::ScrollBufferX(int) {}
void XCScroller::ScrollBufferY(int) {}
void XCScroller::DrawScrolledStripX(int) {}
void XCScroller::DrawScrolledStripY(int) {}
void XCScroller::Redraw() {}

void XCScroller::SetScrollRange(int orientation, const ScrollAxis& axis) {
  // wx counts the range past the thumb; a one-cell thumb gives 0 .. last.
  SetScrollbar(orientation, axis.position, 1, axis.last + 1, false);
}

void XCScroller::HideScrollBars() {
  SetScrollbar(wxHORIZONTAL, 0, 0, 0);
  SetScrollbar(wxVERTICAL, 0, 0, 0);
}

// The axis is updated even during edge scrolling, so that SetEdgeScroll can later rebuild the bar
// from current figures.
void XCScroller::SetColumnMetrics(int cellWidth, int lastColumn) {
  columns.SetMetrics(cellWidth, lastColumn, GetClientSize().x);
  if (!edgeScroll) SetScrollRange(wxHORIZONTAL, columns);
}

void XCScroller::SetRowMetrics(int cellHeight, int lastRow) {
  rows.SetMetrics(cellHeight, lastRow, GetClientSize().y);
  if (!edgeScroll) SetScrollRange(wxVERTICAL, rows);
}

// Moves the position and the bar without drawing; SetColumnScroll is the call that moves the
// picture as well.
void XCScroller::SetColumnPosition(int column) {
  columns.position = columns.Clamp(column);
  if (!edgeScroll) SetScrollPos(wxHORIZONTAL, columns.position);
}

void XCScroller::SetRowPosition(int row) {
  rows.position = rows.Clamp(row);
  if (!edgeScroll) SetScrollPos(wxVERTICAL, rows.position);
}

void XCScroller::SetColumnScroll(int column) {
  int target = columns.Clamp(column);
  if (target == columns.position) return;
  // The shift runs against the move: with 20-pixel cells, going from column 5 to column 8 gives 20
  // * (5 - 8) = -60, so the picture slides 60 pixels to the left.
  int pixels = columns.cellSize * (columns.position - target);
  // The position changes before the hooks run, so what they draw already belongs to the new place.
  columns.position = target;
  if (redrawMode) {
    Redraw();
  } else {
    // The buffer moves before the window, because a paint caused by ScrollWindow is served from
    // the buffer; the strip comes last, over what the shift uncovered.
    ScrollBufferX(pixels);
    ScrollWindow(pixels, 0);
    DrawScrolledStripX(pixels);
  }
  if (redrawMode) Refresh(false);
  if (!edgeScroll) SetScrollPos(wxHORIZONTAL, columns.position);
}

void XCScroller::SetRowScroll(int row) {
  int target = rows.Clamp(row);
  if (target == rows.position) return;
  int pixels = rows.cellSize * (rows.position - target);
  rows.position = target;
  if (redrawMode) {
    Redraw();
  } else {
    ScrollBufferY(pixels);
    ScrollWindow(0, pixels);
    DrawScrolledStripY(pixels);
  }
  if (redrawMode) Refresh(false);
  if (!edgeScroll) SetScrollPos(wxVERTICAL, rows.position);
}

// An empty Target means that the action asks for no move, and then nothing is drawn.
void XCScroller::HorizontalAction(ScrollAction action, int thumb) {
  if (std::optional<int> target = columns.Target(action, thumb, thumbTracking)) SetColumnScroll(*target);
}

void XCScroller::VerticalAction(ScrollAction action, int thumb) {
  if (std::optional<int> target = rows.Target(action, thumb, thumbTracking)) SetRowScroll(*target);
}

void XCScroller::LineStep(int orientation, ScrollAction action) {
  if (orientation == wxHORIZONTAL) HorizontalAction(action);
  else VerticalAction(action);
  // Paints at once so that repeated steps show as motion; in redraw mode the pending Refresh is
  // left to the event loop.
  if (!redrawMode) Update();
}

void XCScroller::ScrollLeft() { LineStep(wxHORIZONTAL, ScrollAction::LineBack); }
void XCScroller::ScrollRight() { LineStep(wxHORIZONTAL, ScrollAction::LineForward); }
void XCScroller::ScrollUp() { LineStep(wxVERTICAL, ScrollAction::LineBack); }
void XCScroller::ScrollDown() { LineStep(wxVERTICAL, ScrollAction::LineForward); }

void XCScroller::ScrollTo(int column, int row) {
  // The one-line cases return because LineStep does its own updating; the larger moves break to
  // the Update at the end.
  switch (PlanScrollTo(columns, rows, column, row)) {
    case ScrollToStep::None: return;
    case ScrollToStep::LineDown: ScrollDown(); return;
    case ScrollToStep::LineUp: ScrollUp(); return;
    case ScrollToStep::LineRight: ScrollRight(); return;
    case ScrollToStep::LineLeft: ScrollLeft(); return;
    case ScrollToStep::SetRow: VerticalAction(ScrollAction::ThumbPosition, row); break;
    case ScrollToStep::SetColumn: HorizontalAction(ScrollAction::ThumbPosition, column); break;
    case ScrollToStep::RedrawBoth:
      // Both positions change before a single Redraw, where two separate axis moves would draw the
      // picture twice.
      columns.position = column;
      rows.position = row;
      if (!edgeScroll) {
        SetScrollPos(wxHORIZONTAL, column);
        SetScrollPos(wxVERTICAL, row);
      }
      Redraw();
      Refresh(false);
      break;
  }
  Update();
}

void XCScroller::OnScrollWin(wxScrollWinEvent& event) {
  // The first matching type decides, and since the event is not skipped, wx's own handling does
  // not follow.
  for (const ScrollEventMapping& m : kScrollEvents) {
    if (event.GetEventType() != m.type) continue;
    if (event.GetOrientation() == wxHORIZONTAL) HorizontalAction(m.action, event.GetPosition());
    else VerticalAction(m.action, event.GetPosition());
    return;
  }
}

void XCScroller::OnKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_LEFT: ScrollLeft(); break;
    case WXK_RIGHT: ScrollRight(); break;
    case WXK_UP: ScrollUp(); break;
    case WXK_DOWN: ScrollDown(); break;
    case WXK_PAGEUP: VerticalAction(ScrollAction::PageBack); break;
    case WXK_PAGEDOWN: VerticalAction(ScrollAction::PageForward); break;
    default: event.Skip();
  }
}

void XCScroller::OnMouseWheel(wxMouseEvent& event) {
  // Whole notches count: a rotation of -240 with a delta of 120 gives -2, so a plain wheel makes
  // two steps down. A delta of zero gives no steps instead of a division by zero.
  int notches = event.GetWheelDelta() > 0 ? event.GetWheelRotation() / event.GetWheelDelta() : 0;
  bool sideways = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL || event.ShiftDown();
  for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) {
    if (sideways) notches > 0 ? ScrollLeft() : ScrollRight();
    else notches > 0 ? ScrollUp() : ScrollDown();
  }
}

// Timer and bars change together. Switching off restores both bars from the axes, which have kept
// following the view while the bars were hidden.
void XCScroller::SetEdgeScroll(bool on) {
  edgeScroll = on;
  if (on) {
    edgeTimer.Start(kEdgeScrollMilliseconds);
    HideScrollBars();
  } else {
    edgeTimer.Stop();
    SetScrollRange(wxHORIZONTAL, columns);
    SetScrollRange(wxVERTICAL, rows);
  }
}

void XCScroller::OnTimer(wxTimerEvent&) { EdgeScrollStep(); }

void XCScroller::EdgeScrollStep() {
  // The flag is shared beyond this class: SetAppInactive sets or clears it, and the open and
  // save-as commands of XCWindow clear it when they finish.
  if (_pause_auto_scrollX) return;
  wxPoint at = cursorPosition();
  wxSize screen = wxGetDisplaySize();
  switch (EdgeScrollDirection(at.x, at.y, screen.x, screen.y)) {
    case EdgeDirection::Left: ScrollLeft(); break;
    case EdgeDirection::Up: ScrollUp(); break;
    case EdgeDirection::Right: ScrollRight(); break;
    case EdgeDirection::Down: ScrollDown(); break;
    case EdgeDirection::None: break;
  }
}

// Replacing the cursor of the slot in use changes the pointer at once; an index outside 0 ..
// kCursorSlots - 1 is ignored.
void XCScroller::SetCursorSlot(int index, const wxCursor& cursor) {
  if (index < 0 || index >= kCursorSlots) return;
  cursors[size_t(index)] = cursor;
  if (index == currentCursor) SetCursor(cursor);
}

void XCScroller::SetCursorIndex(int index) {
  if (index == currentCursor || index < 0 || index >= kCursorSlots) return;
  // The index is kept even when its slot is still empty; SetCursorSlot then shows the cursor as
  // soon as that slot is filled.
  currentCursor = index;
  if (cursors[size_t(index)].IsOk()) SetCursor(cursors[size_t(index)]);
}

void XCScroller::SetAppInactive(bool inactive) {
  appInactive = inactive;
  _pause_auto_scrollX = inactive;
}
