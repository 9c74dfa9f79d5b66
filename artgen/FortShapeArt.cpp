/*
 * Draws a small picture of a hex with a wall, gate or tower on it, chosen by two numbers. A table
 * describes the shapes by named hex points and not by coordinates, so one entry serves any cell
 * size. FortShapeCell first computes the points for the cell, then paints hex, wall, tower and
 * gate in that order, each over the last. The point names double as array indices, so the list of
 * names, the point array and the table have to be changed together.
 */
#include "artgen/FortShapeArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Points of a flat-topped hex: its corners, its centre, the middles of its
// sides and two points halfway between the centre and the left and right
// corners.
enum Point { L, UL, UR, R, LR, LL, C, Top, Bottom, UpLeftMid, UpRightMid, DownRightMid, DownLeftMid, RightIn, LeftIn };
// Negative because 0 is already a point, L.
constexpr int kNoMarker = -1;

// A wall of fewer than two points draws nothing, which is how the last entry of each row leaves
// the hex bare.
struct ShapeLook {
  std::vector<int> wall;  // a line through these points; a curve when `curved` (end, bend, end)
  bool curved;
  int gate;   // a gate block at this point, or kNoMarker
  int tower;  // a tower at this point, or kNoMarker
};

// One row per structure kind, in the order of the dialogs' shape tables.
const std::array<std::array<ShapeLook, 7>, 5> kLooks = {{
    {{{{UL, L, LL}, false, kNoMarker, kNoMarker},
      {{L, Top, R}, false, kNoMarker, kNoMarker},
      {{L, Bottom, R}, false, kNoMarker, kNoMarker},
      {{UR, R, LR}, false, kNoMarker, kNoMarker},
      {{UpLeftMid, DownRightMid}, false, kNoMarker, kNoMarker},
      {{DownLeftMid, UpRightMid}, false, kNoMarker, kNoMarker},
      {{}, false, kNoMarker, kNoMarker}}},
    {{{{UL, LL}, false, kNoMarker, kNoMarker},
      {{L, UL}, false, kNoMarker, kNoMarker},
      {{L, LL}, false, kNoMarker, kNoMarker},
      {{UR, LR}, false, kNoMarker, kNoMarker},
      {{R, LR}, false, kNoMarker, kNoMarker},
      {{UR, R}, false, kNoMarker, kNoMarker},
      {{}, false, kNoMarker, kNoMarker}}},
    {{{{DownLeftMid, UpRightMid}, false, C, kNoMarker},
      {{UR, LR}, false, RightIn, UR},
      {{UpLeftMid, DownRightMid}, false, C, kNoMarker},
      {{UpLeftMid, DownRightMid}, false, C, DownRightMid},
      {{DownLeftMid, UpRightMid}, false, C, UpRightMid},
      {{UL, LL}, false, LeftIn, UL},
      {{}, false, kNoMarker, kNoMarker}}},
    {{{{UL, L, LL}, false, kNoMarker, L},
      {{L, Bottom, R}, false, kNoMarker, Bottom},
      {{UpRightMid, DownLeftMid}, false, kNoMarker, C},
      {{L, Top, R}, false, kNoMarker, Top},
      {{UR, R, LR}, false, kNoMarker, R},
      {{UpLeftMid, DownRightMid}, false, kNoMarker, C},
      {{}, false, kNoMarker, kNoMarker}}},
    {{{{Bottom, C, R}, true, kNoMarker, DownRightMid},
      {{UL, LL}, false, kNoMarker, LeftIn},
      {{Top, C, R}, true, kNoMarker, UpRightMid},
      {{UR, LR}, false, kNoMarker, RightIn},
      {{Bottom, C, L}, true, kNoMarker, DownLeftMid},
      {{Top, C, L}, true, kNoMarker, UpLeftMid},
      {{}, false, kNoMarker, kNoMarker}}},
}};

struct XY {
  double x, y;
};

std::array<XY, 15> HexPoints(double w, double h) {
  const double cx = w / 2, cy = h / 2;
  // A flat-topped hex of radius r is 2r wide and r times the root of 3 high, so the tighter side
  // of the cell sets the radius, less 2 pixels of room for the strokes. A 40 x 40 cell gives
  // min(20, 23.1) - 2 = 18, with the top side 15.6 above the centre.
  const double radius = std::min(w / 2, h / std::sqrt(3.0)) - 2;
  const double half = radius * std::sqrt(3.0) / 2;
  std::array<XY, 15> p{};
  p[L] = {cx - radius, cy};
  p[UL] = {cx - radius / 2, cy - half};
  p[UR] = {cx + radius / 2, cy - half};
  p[R] = {cx + radius, cy};
  p[LR] = {cx + radius / 2, cy + half};
  p[LL] = {cx - radius / 2, cy + half};
  p[C] = {cx, cy};
  p[Top] = {cx, cy - half};
  p[Bottom] = {cx, cy + half};
  // Reads corners and centre from p, so those must be set before the first call.
  auto middle = [&](int a, int b) { return XY{(p[a].x + p[b].x) / 2, (p[a].y + p[b].y) / 2}; };
  p[UpLeftMid] = middle(L, UL);
  p[UpRightMid] = middle(UR, R);
  p[DownRightMid] = middle(R, LR);
  p[RightIn] = middle(C, R);
  p[LeftIn] = middle(C, L);
  p[DownLeftMid] = middle(LL, L);
  return p;
}

void HexOutline(cairo_t* cr, const std::array<XY, 15>& p) {
  cairo_move_to(cr, p[L].x, p[L].y);
  for (int corner : {UL, UR, R, LR, LL}) cairo_line_to(cr, p[corner].x, p[corner].y);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.80, 0.86, 0.66);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void Wall(cairo_t* cr, const std::array<XY, 15>& p, const ShapeLook& look, double thickness) {
  if (look.wall.size() < 2) return;
  cairo_move_to(cr, p[look.wall[0]].x, p[look.wall[0]].y);
  if (look.curved && look.wall.size() == 3) {
    const XY& bend = p[look.wall[1]];
    const XY& end = p[look.wall[2]];
    // Both control points lie on the bend, which pulls the curve toward that point without letting
    // it get there.
    cairo_curve_to(cr, bend.x, bend.y, bend.x, bend.y, end.x, end.y);
  } else {
    for (std::size_t i = 1; i < look.wall.size(); ++i) cairo_line_to(cr, p[look.wall[i]].x, p[look.wall[i]].y);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, 0.15, 0.14, 0.12);
  // The wide dark stroke goes first and keeps the path; the lighter stroke over it leaves 1 pixel
  // of dark along each edge.
  cairo_set_line_width(cr, thickness + 2);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 0.66, 0.63, 0.57);
  cairo_set_line_width(cr, thickness);
  cairo_stroke(cr);
}

// `size` is the radius of a round block but half the side of a square one, so both reach equally
// far from `at` along the axes.
void Block(cairo_t* cr, const XY& at, double size, double r, double g, double b, bool round) {
  if (round) {
    cairo_arc(cr, at.x, at.y, size, 0, 2 * M_PI);
  } else {
    cairo_rectangle(cr, at.x - size, at.y - size, 2 * size, 2 * size);
  }
  cairo_set_source_rgb(cr, r, g, b);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace

void FortShapeCell(cairo_t* cr, double w, double h, int kind, int shape) {
  // Numbers out of range leave the cell untouched, without even the hex.
  if (kind < 0 || kind >= static_cast<int>(kLooks.size()) || shape < 0 || shape >= 7) return;
  const std::array<XY, 15> points = HexPoints(w, h);
  const ShapeLook& look = kLooks[static_cast<std::size_t>(kind)][static_cast<std::size_t>(shape)];
  HexOutline(cr, points);
  // At w = 40 the wall is 4 thick, a tower has radius 4.4 and a gate is a square of side 7.2, so
  // both stand out past the wall's dark edges.
  const double thickness = std::max(2.0, w / 10);
  Wall(cr, points, look, thickness);
  if (look.tower != kNoMarker) Block(cr, points[static_cast<std::size_t>(look.tower)], thickness * 1.1, 0.55, 0.52, 0.48, true);
  if (look.gate != kNoMarker) Block(cr, points[static_cast<std::size_t>(look.gate)], thickness * 0.9, 0.50, 0.32, 0.16, false);
}
