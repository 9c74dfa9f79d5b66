/*
 * Draws an order's arrow by laying its outline along a level axis, turning it to the real
 * direction and, in 3D, halving its height.
 */
#include "view/ArrowPen.h"

#include <cmath>

void ArrowPen::Draw(int x1, int y1, int x2, int y2, int size) {
  const double dx = x2 - x1;
  // Vertical distances are drawn at half height in 3D: measure them doubled.
  const double dy = is3D ? 2.0 * (y2 - y1) : y2 - y1;
  const double length = std::sqrt(dx * dx + dy * dy);
  // A zero length has no direction to divide out, so a ring is drawn: size 20 gives radii of 15
  // and, in 3D, 7 upright.
  if (length == 0) {
    const int r = 3 * size / 4;
    const int ry = is3D ? r / 2 : r;
    surface.Ellipse({x1 - r, y1 - ry, x1 + r, y1 + ry}, false, 0, kPenWidth, colour);
    return;
  }
  const double cosine = dx / length, sine = dy / length;
  const double c = size, l = length;
  // When the arrow is shorter than size, l - c is negative and the barbs start behind the tail.
  const double outline[9][2] = {{0, 0},     {0, c / 2},  {l - c, c / 2}, {l - c, c}, {l, 0},
                                {l - c, -c}, {l - c, -c / 2}, {0, -c / 2}, {0, 0}};
  XCPoint points[9];
  for (int i = 0; i < 9; ++i) {
    const double u = outline[i][0], v = outline[i][1];
    double across = u * sine + v * cosine;
    if (is3D) across /= 2;
    points[i] = {x1 + static_cast<int>(u * cosine - v * sine), y1 + static_cast<int>(across)};
  }
  surface.Polyline(points, 9, colour, kPenWidth);
}
