#pragma once
// The arithmetic of one direction of a scrolled cell view (columns or rows),
// kept apart from the window so it can be tested without a display.

#include <optional>

// What a scroll bar asks for, the same for both directions.
enum class ScrollAction {
  LineBack,      // line left / line up
  LineForward,   // line right / line down
  PageBack,
  PageForward,
  ThumbPosition,  // the thumb was let go at a position
  ThumbTrack,     // the thumb is being dragged
  ToStart,
  ToEnd,
  Other,
};

struct ScrollAxis {
  int position = 0;  // first visible cell
  int cellSize = 0;  // pixels per cell
  int last = 0;      // highest position
  int perPage = 0;   // whole cells in the window

  // Stores the cell size and last position (a negative last becomes 0),
  // pulls the position back within it and counts the cells per page.
  void SetMetrics(int newCellSize, int newLast, int clientPixels);
  // Recounts the cells per page after the window changed size.
  void SetClientPixels(int clientPixels);
  // A wanted position limited to 0 .. last.
  int Clamp(int wanted) const;
  // The position an action asks for, before clamping; nothing for actions
  // that change nothing (a dragged thumb without thumb tracking, Other).
  std::optional<int> Target(ScrollAction action, int thumb, bool thumbTracking) const;
};

// How a jump to a cell is carried out: by one line when it is one cell away
// in one direction, by one axis when only one changes, else by a redraw.
enum class ScrollToStep {
  None,
  LineUp,
  LineDown,
  LineLeft,
  LineRight,
  SetRow,
  SetColumn,
  RedrawBoth,
};

// Decides how to reach (column, row) from the axes' positions; the target is
// clamped to 0 .. last in both directions first.
ScrollToStep PlanScrollTo(const ScrollAxis& columns, const ScrollAxis& rows, int& column, int& row);

// Which way an edge-scroll step goes for a cursor at (x, y) on a screen of
// the given size: the first of left, up, right, down whose edge it touches.
enum class EdgeDirection { None, Left, Up, Right, Down };
EdgeDirection EdgeScrollDirection(int x, int y, int screenWidth, int screenHeight);
