#pragma once
// Draws the arrows of the script overlay: a broad outlined arrow from one
// point to another, or a ring where an order keeps its troops in place. In
// the 3D zoom types the ground is seen at a slant, so the arrow is flattened
// to half its height.

#include "xmfc/XCSurface.h"

class ArrowPen {
 public:
  ArrowPen(XCSurface& surface, XCColour colour, bool is3D) : surface(surface), colour(colour), is3D(is3D) {}

  // The arrow from (x1, y1) to (x2, y2), `size` pixels from its axis to the
  // barbs' tips; a ring of 3/4 size when both ends are one point.
  void Draw(int x1, int y1, int x2, int y2, int size);

  static constexpr int kPenWidth = 2;

 private:
  XCSurface& surface;
  XCColour colour;
  bool is3D;
};
