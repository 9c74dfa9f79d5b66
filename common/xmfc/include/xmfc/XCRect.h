#pragma once
// A rectangle given by its corners, the way the window library's callers
// think of one: left and top inside, right and bottom just outside.

struct XCRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  XCRect MovedTo(int x, int y) const { return {x, y, x + Width(), y + Height()}; }
  XCRect Resized(int width, int height) const { return {left, top, left + width, top + height}; }
  bool operator==(const XCRect&) const = default;
};

// The area two rectangles share, 0 when they do not meet.
inline long long OverlapArea(const XCRect& a, const XCRect& b) {
  int w = (a.right < b.right ? a.right : b.right) - (a.left > b.left ? a.left : b.left);
  int h = (a.bottom < b.bottom ? a.bottom : b.bottom) - (a.top > b.top ? a.top : b.top);
  return w > 0 && h > 0 ? static_cast<long long>(w) * h : 0;
}
