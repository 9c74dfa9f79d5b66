/*
 * Does the arithmetic of scrolling in whole cells, apart from any window. Target turns a scroll
 * action into a wanted position without limiting it, and Clamp brings such a position into the
 * range 0 to last. PlanScrollTo clamps a wanted cell and picks the smallest step that reaches it.
 */
#include "xmfc/ScrollAxis.h"

#include <algorithm>

void ScrollAxis::SetMetrics(int newCellSize, int newLast, int clientPixels) {
  cellSize = newCellSize;
  last = std::max(newLast, 0);
  // A shorter range pulls the position back to its new end.
  position = std::min(position, last);
  // Comes last because it divides by the cell size set above.
  SetClientPixels(clientPixels);
}

void ScrollAxis::SetClientPixels(int clientPixels) {
  // A view not yet given its cell size shows no whole cell.
  perPage = cellSize > 0 ? clientPixels / cellSize : 0;
}

int ScrollAxis::Clamp(int wanted) const {
  if (wanted <= 0 || last <= 0) return 0;
  return std::min(wanted, last);
}

std::optional<int> ScrollAxis::Target(ScrollAction action, int thumb, bool thumbTracking) const {
  switch (action) {
    case ScrollAction::LineBack: return position - 1;
    case ScrollAction::LineForward: return position + 1;
    case ScrollAction::PageBack: return position - perPage;
    case ScrollAction::PageForward: return position + perPage;
    case ScrollAction::ThumbPosition: return thumb;
    case ScrollAction::ThumbTrack:
      if (thumbTracking) return thumb;
      return std::nullopt;
    case ScrollAction::ToStart: return 0;
    case ScrollAction::ToEnd: return last;
    case ScrollAction::Other: return std::nullopt;
  }
  return std::nullopt;
}

ScrollToStep PlanScrollTo(const ScrollAxis& columns, const ScrollAxis& rows, int& column, int& row) {
  column = columns.Clamp(column);
  row = rows.Clamp(row);
  bool sameColumn = column == columns.position;
  bool sameRow = row == rows.position;
  if (sameColumn && sameRow) return ScrollToStep::None;
  // Single line steps are tested before the general ones. From column 3, row 5, the cell 3, 6 is
  // LineDown and 3, 9 is SetRow, while 4, 6 changes both and gives RedrawBoth.
  if (sameColumn && row == rows.position + 1) return ScrollToStep::LineDown;
  if (sameColumn && row == rows.position - 1) return ScrollToStep::LineUp;
  if (sameRow && column == columns.position + 1) return ScrollToStep::LineRight;
  if (sameRow && column == columns.position - 1) return ScrollToStep::LineLeft;
  if (sameColumn) return ScrollToStep::SetRow;
  if (!sameRow) return ScrollToStep::RedrawBoth;
  return ScrollToStep::SetColumn;
}

EdgeDirection EdgeScrollDirection(int x, int y, int screenWidth, int screenHeight) {
  // In a corner the first match wins, so left beats up. On a screen 800 wide, x 799 is already the
  // right edge.
  if (x < 1) return EdgeDirection::Left;
  if (y < 1) return EdgeDirection::Up;
  if (x >= screenWidth - 1) return EdgeDirection::Right;
  if (y >= screenHeight - 1) return EdgeDirection::Down;
  return EdgeDirection::None;
}
