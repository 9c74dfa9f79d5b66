#pragma once
// Where a remembered dialog goes: its computed place inside the parent, the
// rules that keep it on a monitor, the restoring of a saved place and the
// shares of a resizable dialog's growth that each control takes. Pure
// arithmetic, tested without a display; CSmartDialog applies it.

#include <optional>
#include <vector>

#include "xmfc/XCRect.h"

struct XCSize {
  int width = 0;
  int height = 0;
  bool operator==(const XCSize&) const = default;
};

// The top-left corner, in the parent's client coordinates, that places a
// dialog of the given size at the fractions (each clamped to 0..1) of the
// parent's client area.
void DefaultDialogPosition(const XCRect& parentClient, XCSize size, float vertical, float horizontal,
                           int& left, int& top);

// The monitor holding most of the rectangle, by index into `monitors`;
// nothing when it lies on none of them.
std::optional<size_t> MonitorHoldingMost(const XCRect& rect, const std::vector<XCRect>& monitors);

// Shifts the rectangle into the work area (left, up, right, down, in that
// order, so the top-left corner stays visible). After a shift a resizable
// dialog's right and bottom edges are pulled into the area, never below the
// minimum size. Answers whether anything moved.
bool KeepRectOnWorkArea(XCRect& rect, const XCRect& workArea, bool resizable, XCSize minimum);

// A place read back from the settings: each part present only when saved.
struct SavedPlacement {
  std::optional<int> x, y;            // left and top
  std::optional<int> width, height;
};

// The rectangle a dialog is shown at. A saved size of 0 or less becomes the
// minimum size; a saved position lying on none of the monitors (say one was
// unplugged) gives way to the default position.
XCRect RestoredRect(const XCRect& current, int placementFlags, const SavedPlacement& saved,
                    int defaultLeft, int defaultTop, XCSize defaultSize, XCSize minimum,
                    const std::vector<XCRect>& workAreas);

// Placement flag bits of a remembered dialog.
inline constexpr int kRememberPosition = 1;
inline constexpr int kRememberSize = 2;

// One control of a resizable dialog's layout table.
struct LayoutEntry {
  int id;
  unsigned anchor;  // bit 0 top, bit 1 bottom, bit 2 right, bit 3 left
  unsigned grow;    // bit 0 grows horizontally, bit 1 vertically
};

// Percentages of the dialog's growth by which a control moves and grows.
struct LayoutShare {
  int moveX = 0, moveY = 0, sizeX = 0, sizeY = 0;
  bool operator==(const LayoutShare&) const = default;
};

// The share of one entry. nH and nV are the counts of controls sharing the
// horizontal and vertical growth (0 when it is not shared); the control's
// centre and the dialog's default size place an unanchored control.
LayoutShare ComputeLayoutShare(const LayoutEntry& entry, int centreX, int centreY, int nH, int nV,
                               XCSize defaultSize);

// Counts the entries that share each direction's growth under the sharing
// flags (bit 0 horizontal, bit 1 vertical).
void CountSharedGrowth(const std::vector<LayoutEntry>& entries, unsigned sharing, int& nH, int& nV);

// A control's rectangle after the dialog grew by (dx, dy) from its first size.
XCRect ApplyLayoutShare(const XCRect& initial, const LayoutShare& share, int dx, int dy);
