/*
 * Works out where dialogs go and how their controls follow a resize, as plain arithmetic on
 * rectangles. RestoredRect applies a saved placement and uses MonitorHoldingMost to reject a
 * position that no work area shows. For layout, CountSharedGrowth supplies the counts that
 * ComputeLayoutShare turns into percentages, and ApplyLayoutShare applies those to the initial
 * rectangle.
 */
#include "xmfc/DialogPlacement.h"

#include <algorithm>

namespace {

float ClampFraction(float f) { return std::clamp(f, 0.0f, 1.0f); }

}  // namespace

void DefaultDialogPosition(const XCRect& parentClient, XCSize size, float vertical, float horizontal,
                           int& left, int& top) {
  int halfWidth = size.width / 2;
  int halfHeight = size.height / 2;
  // Single precision and truncation, so a dialog lands on the same pixel as
  // it always has.
  left = parentClient.left +
         static_cast<int>(static_cast<float>(parentClient.Width() - 2 * halfWidth) * ClampFraction(horizontal));
  top = parentClient.top +
        static_cast<int>(static_cast<float>(parentClient.Height() - 2 * halfHeight) * ClampFraction(vertical));
}

std::optional<size_t> MonitorHoldingMost(const XCRect& rect, const std::vector<XCRect>& monitors) {
  std::optional<size_t> best;
  // Starting at zero with a strict comparison gives no result for a rectangle that overlaps
  // nothing, and the first monitor on a tie.
  long long bestArea = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    long long area = OverlapArea(rect, monitors[i]);
    if (area > bestArea) {
      bestArea = area;
      best = i;
    }
  }
  return best;
}

bool KeepRectOnWorkArea(XCRect& rect, const XCRect& workArea, bool resizable, XCSize minimum) {
  XCRect before = rect;
  // Right and bottom are corrected before left and top, so the top left corner stays visible when
  // the rectangle is too large. With a work area of 0 to 1000, a span of 50 to 1250 moves to -200,
  // then to 0 to 1200, and is trimmed to 1000 if resizable.
  if (rect.right > workArea.right) rect = rect.MovedTo(rect.left - (rect.right - workArea.right), rect.top);
  if (rect.bottom > workArea.bottom) rect = rect.MovedTo(rect.left, rect.top - (rect.bottom - workArea.bottom));
  if (rect.left < workArea.left) rect = rect.MovedTo(workArea.left, rect.top);
  if (rect.top < workArea.top) rect = rect.MovedTo(rect.left, workArea.top);
  if (rect == before) return false;
  if (resizable) {
    if (rect.right > workArea.right) rect.right = std::max(workArea.right, rect.left + minimum.width);
    if (rect.bottom > workArea.bottom) rect.bottom = std::max(workArea.bottom, rect.top + minimum.height);
  }
  return true;
}

XCRect RestoredRect(const XCRect& current, int placementFlags, const SavedPlacement& saved,
                    int defaultLeft, int defaultTop, XCSize defaultSize, XCSize minimum,
                    const std::vector<XCRect>& workAreas) {
  XCRect rect = current;
  if (placementFlags & kRememberPosition) {
    rect = rect.MovedTo(saved.x.value_or(defaultLeft), saved.y.value_or(defaultTop));
  }
  if (placementFlags & kRememberSize) {
    int width = saved.width.value_or(defaultSize.width);
    int height = saved.height.value_or(defaultSize.height);
    // A saved size of zero or less falls back to the minimum, not to the default size.
    rect = rect.Resized(width > 0 ? width : minimum.width, height > 0 ? height : minimum.height);
  }
  // Checked after resizing, because the overlap depends on the final size.
  if ((placementFlags & kRememberPosition) && saved.x && !workAreas.empty() &&
      !MonitorHoldingMost(rect, workAreas)) {
    rect = rect.MovedTo(defaultLeft, defaultTop);
  }
  return rect;
}

LayoutShare ComputeLayoutShare(const LayoutEntry& entry, int centreX, int centreY, int nH, int nV,
                               XCSize defaultSize) {
  LayoutShare share;
  // Anchor bits 8 and 1 hold the entry in place and win over 4 and 2, which move it by the full
  // change. With neither, a centre at 150 of a width of 200 gives 75 percent.
  if (entry.anchor & 8) share.moveX = 0;
  else if (entry.anchor & 4) share.moveX = 100;
  else if (nH > 0) share.moveX = 100 / nH;
  else share.moveX = defaultSize.width > 0 ? centreX * 100 / defaultSize.width : 0;

  if (entry.anchor & 1) share.moveY = 0;
  else if (entry.anchor & 2) share.moveY = 100;
  else if (nV > 0) share.moveY = 100 / nV;
  else share.moveY = defaultSize.height > 0 ? centreY * 100 / defaultSize.height : 0;

  share.sizeX = (entry.grow & 1) ? 100 / std::max(nH, 1) : 0;
  share.sizeY = (entry.grow & 2) ? 100 / std::max(nV, 1) : 0;
  return share;
}

void CountSharedGrowth(const std::vector<LayoutEntry>& entries, unsigned sharing, int& nH, int& nV) {
  nH = nV = 0;
  for (const LayoutEntry& e : entries) {
    if ((sharing & 1) && (e.grow & 1)) ++nH;
    if ((sharing & 2) && (e.grow & 2)) ++nV;
  }
}

XCRect ApplyLayoutShare(const XCRect& initial, const LayoutShare& share, int dx, int dy) {
  // Shares apply to the total change since the initial layout, so rounding does not build up: dx
  // 50 at 33 percent moves 16 pixels.
  int left = initial.left + dx * share.moveX / 100;
  int top = initial.top + dy * share.moveY / 100;
  int width = std::max(initial.Width() + dx * share.sizeX / 100, 0);
  int height = std::max(initial.Height() + dy * share.sizeY / 100, 0);
  return {left, top, left + width, top + height};
}
