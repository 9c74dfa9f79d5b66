/*
 * Paints whole sheets of map cells: ground, water, woods, buildings, roads, hexside features and
 * slopes. PaintTerrainSheet clips and scales each cell, and CellPainter picks the drawing function
 * from the image set, row and column; the two shore sets are drawn from lists of pieces instead.
 * The drawing functions work in unscaled units around (0, 0), with y growing downward, so the same
 * code serves every size. Random details come from a Dice seeded with constants and the cell's own
 * numbers, so a picture does not depend on the cells painted before it. Once a cell is done, its
 * probe pixel is made opaque.
 */
#include "artgen/TerrainArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A small fixed-seed generator, so two runs paint the same bytes.
class Dice {
 public:
  // The same three numbers give the same sequence. Callers pass a different third number for each
  // kind of picture, so that cells with equal column and row do not share their scatter.
  Dice(int a, int b, int c) : state(static_cast<uint32_t>(a * 7919 + b * 104729 + c * 1299709 + 17)) {}
  double Next() {
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits divided by 2 to the 24th give a value from 0 up to but not including 1.
    // Each call advances the state, so one more call in a painter changes everything drawn after
    // it.
    return static_cast<double>(state >> 8) / 16777216.0;
  }
  double Range(double low, double high) { return low + (high - low) * Next(); }

 private:
  uint32_t state;
};

struct Pt {
  double x, y;
};

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void Polygon(cairo_t* cr, const std::vector<Pt>& points) {
  cairo_new_path(cr);
  // With no current point, cairo treats the first line_to as a move_to, so the new path above is
  // what keeps an older path from being joined on.
  for (const Pt& p : points) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
}

void Fill(cairo_t* cr, const std::vector<Pt>& points, Rgb colour, double alpha = 1.0) {
  Polygon(cr, points);
  SetColour(cr, colour, alpha);
  cairo_fill(cr);
}

// A hex face: filled without antialiasing, so that its whole area is opaque
// and faces of neighbouring hexes meet without a seam.
void FillFace(cairo_t* cr, const std::vector<Pt>& points, Rgb colour) {
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  Fill(cr, points, colour);
  cairo_restore(cr);
}

void Line(cairo_t* cr, Pt a, Pt b, double width, Rgb colour, double alpha = 1.0) {
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_set_line_width(cr, width);
  // Round caps reach half the width past both ends, which closes the gaps where separate lines
  // meet at a corner.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, colour, alpha);
  cairo_stroke(cr);
}

void Disc(cairo_t* cr, Pt c, double r, Rgb colour, double alpha = 1.0) {
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
  SetColour(cr, colour, alpha);
  cairo_fill(cr);
}

void Oval(cairo_t* cr, Pt c, double rx, double ry, Rgb colour, double alpha = 1.0) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_scale(cr, rx, ry);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path is not part of the saved state, so the ellipse survives the restore while the scaling
  // goes away. Neither radius may be 0, since cairo rejects such a scale and the context stays in
  // error.
  cairo_restore(cr);
  SetColour(cr, colour, alpha);
  cairo_fill(cr);
}

// The hexagon of a hex at 100 %, around (0, 0), grown by `grow` pixels.
std::vector<Pt> Hexagon(bool is3D, double grow = 0) {
  const double e = is3D ? 37 : 8, s = is3D ? 74 : 18, h = is3D ? 32 : 15;
  // The corners run clockwise from the top left, and side i goes from corner i to corner i + 1;
  // SideEnds and Prism3D rely on this order. A negative `grow` shrinks the hex. In 2D, a grow of
  // 1.2 moves the top left corner from (-8, -15) to (-8.72, -16.2).
  const double ge = grow * 0.6;
  return {{-e - ge, -h - grow}, {e + ge, -h - grow}, {s + grow, 0}, {e + ge, h + grow}, {-e - ge, h + grow},
          {-s - grow, 0}};
}

Pt SideMid(bool is3D, int side) {
  const MapPoint m = SideMidpoint(is3D, side);
  return {static_cast<double>(m.x), static_cast<double>(m.y)};
}

// The two corners of side i (0 Up .. 5 Up-Left) of the hexagon.
void SideEnds(bool is3D, int side, Pt& a, Pt& b) {
  const std::vector<Pt> hex = Hexagon(is3D);
  a = hex[static_cast<size_t>(side)];
  // The modulo closes the ring: side 5 runs from corner 5 back to corner 0.
  b = hex[static_cast<size_t>((side + 1) % 6)];
}

bool Inside(const std::vector<Pt>& hex, Pt p) {
  bool in = false;
  for (size_t i = 0, j = hex.size() - 1; i < hex.size(); j = i++) {
    // Counts the edges crossed by a ray from p to the right; an odd number means inside. The first
    // test also rules out level edges, so the division below it cannot be by zero.
    if ((hex[i].y > p.y) != (hex[j].y > p.y) &&
        p.x < (hex[j].x - hex[i].x) * (p.y - hex[i].y) / (hex[j].y - hex[i].y) + hex[i].x) {
      in = !in;
    }
  }
  return in;
}

// Distance from p to the segment from the centre to a side's midpoint.
double DistanceToRoad(Pt p, Pt mid) {
  const double len2 = mid.x * mid.x + mid.y * mid.y;
  // t is the position of the nearest point along the segment, clamped to its ends. For mid (0,
  // -15) and p (5, -20), t is 1.33 and becomes 1, so the distance is measured to the midpoint
  // itself: 7.07.
  double t = (p.x * mid.x + p.y * mid.y) / len2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - mid.x * t, p.y - mid.y * t);
}

bool NearOpenSide(Pt p, int openSides, bool is3D, double clearance) {
  for (int side = 0; side < 6; ++side) {
    // Bit i of openSides stands for side i, so 5 means that sides 0 and 2 are open.
    if ((openSides & (1 << side)) && DistanceToRoad(p, SideMid(is3D, side)) < clearance) return true;
  }
  return false;
}

// --- Ground and water ---

Rgb LevelColour(const Palette& pal, int level, int levels) {
  // The lowest level gets pure lowland and the highest pure highland. With 14 levels, level 1 is
  // 1/13 of the way. The max avoids a division by zero when there is a single level.
  return Mix(pal.lowland, pal.highland, static_cast<double>(level) / std::max(levels - 1, 1));
}

void Speckles(cairo_t* cr, const std::vector<Pt>& area, Dice& dice, Rgb base, int count, double w, double h) {
  for (int i = 0; i < count; ++i) {
    const Pt p{dice.Range(-w, w), dice.Range(-h, h)};
    // `count` is the number of tries, not of dots; a spot outside the area is dropped and not
    // replaced.
    if (!Inside(area, p)) continue;
    const double f = dice.Range(0.84, 1.12);
    Disc(cr, p, dice.Range(0.6, 1.3), Shade(base, f), 0.8);
  }
}

void Ground2D(cairo_t* cr, const Palette& pal, int variant, int level, int levels) {
  const Rgb colour = LevelColour(pal, level, levels);
  // The face is grown so that it overlaps its neighbours, while the speckles keep to a hex shrunk
  // by 1. That leaves room for the largest dot, of radius 1.3, to stay on the face.
  const std::vector<Pt> hex = Hexagon(false, 1.2);
  FillFace(cr, hex, colour);
  Dice dice(variant, level, 1);
  Speckles(cr, Hexagon(false, -1), dice, colour, 26, 17, 14);
}

// The top face and the side faces of a 3D hex whose face centre is (0, 0).
void Prism3D(cairo_t* cr, Rgb top, Rgb side, double depth) {
  const std::vector<Pt> hex = Hexagon(true, 0.8);
  // The outline follows the four lower corners from left to right and comes back along the same
  // corners moved down by `depth`.
  FillFace(cr, {hex[5], hex[4], hex[3], hex[2], {hex[2].x, hex[2].y + depth}, {hex[3].x, hex[3].y + depth},
            {hex[4].x, hex[4].y + depth}, {hex[5].x, hex[5].y + depth}},
       side);
  // Strata on the side faces.
  for (double d = 8; d < depth; d += 8) {
    Line(cr, {hex[5].x, hex[5].y + d}, {hex[4].x, hex[4].y + d}, 0.8, Shade(side, 0.8));
    Line(cr, {hex[4].x, hex[4].y + d}, {hex[3].x, hex[3].y + d}, 0.8, Shade(side, 0.8));
    Line(cr, {hex[3].x, hex[3].y + d}, {hex[2].x, hex[2].y + d}, 0.8, Shade(side, 0.8));
  }
  // The top goes on last, so it covers the upper edge of the side faces and its own outline stays
  // whole.
  FillFace(cr, hex, top);
}

void Ground3D(cairo_t* cr, const Palette& pal, int variant, Rgb top) {
  Prism3D(cr, top, pal.earth, 30);
  Dice dice(variant, 3, 7);
  Speckles(cr, Hexagon(true, -2), dice, top, 140, 72, 31);
}

void WaterFace(cairo_t* cr, const Palette& pal, const std::vector<Pt>& face, Rgb water, int variant, double w,
               double h, double stroke) {
  FillFace(cr, face, water);
  Dice dice(variant, 11, 5);
  for (int i = 0; i < 9; ++i) {
    const Pt p{dice.Range(-w, w), dice.Range(-h, h)};
    // A wave starting outside the face is left out, so up to nine appear. The other waves may run
    // past the edge of the face, where the cell's clip cuts them.
    if (!Inside(face, p)) continue;
    const double len = dice.Range(w * 0.12, w * 0.25);
    cairo_new_path(cr);
    cairo_move_to(cr, p.x - len, p.y);
    cairo_curve_to(cr, p.x - len / 2, p.y - stroke * 1.5, p.x, p.y - stroke * 1.5, p.x + len * 0.2, p.y);
    cairo_set_line_width(cr, stroke);
    SetColour(cr, pal.waterLight, 0.9);
    cairo_stroke(cr);
  }
}

// --- Features (centre of the hex face at (0, 0)) ---

void Tree2D(cairo_t* cr, const Palette& pal, Pt p, double r) {
  // Shadow, dark rim, body and highlight are laid over each other, the first shifted down and
  // right and the last two up and left, as if lit from the upper left.
  Disc(cr, {p.x + r * 0.25, p.y + r * 0.3}, r, Shade(pal.treeDark, 0.5));
  Disc(cr, p, r, pal.treeDark);
  Disc(cr, {p.x - r * 0.12, p.y - r * 0.12}, r * 0.8, pal.tree);
  Disc(cr, {p.x - r * 0.35, p.y - r * 0.35}, r * 0.35, pal.treeLight);
}

void Tree3D(cairo_t* cr, const Palette& pal, Pt foot, double size, bool orchard) {
  Line(cr, foot, {foot.x, foot.y - size * 0.5}, size * 0.16, pal.trunk);
  Oval(cr, {foot.x + size * 0.2, foot.y + 1}, size * 0.45, size * 0.16, Shade(pal.treeDark, 0.6));
  const Rgb body = orchard ? pal.orchardTree : pal.tree;
  const double r = orchard ? size * 0.38 : size * 0.45;
  // An orchard crown is narrower and sits lower than a forest crown. At size 16 its centre is 11.2
  // above the foot and its half width 6.1.
  const Pt crown{foot.x, foot.y - size * (orchard ? 0.7 : 0.85)};
  Oval(cr, crown, r, r * 1.15, pal.treeDark);
  Oval(cr, {crown.x - r * 0.1, crown.y - r * 0.12}, r * 0.82, r * 0.95, body);
  Oval(cr, {crown.x - r * 0.35, crown.y - r * 0.4}, r * 0.35, r * 0.35, pal.treeLight);
}

// A house seen from above: wall edge and a ridged roof.
void House2D(cairo_t* cr, const Palette& pal, Pt c, double w, double h, Rgb roof) {
  Fill(cr, {{c.x - w / 2 + 0.8, c.y - h / 2 + 0.8}, {c.x + w / 2 + 0.8, c.y - h / 2 + 0.8},
            {c.x + w / 2 + 0.8, c.y + h / 2 + 0.8}, {c.x - w / 2 + 0.8, c.y + h / 2 + 0.8}},
       {0.25, 0.22, 0.2});
  // The ridge runs level through c: the upper half has the full roof colour and the lower half,
  // turned from the light, a darker one.
  Fill(cr, {{c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y - h / 2}, {c.x + w / 2, c.y}, {c.x - w / 2, c.y}}, roof);
  Fill(cr, {{c.x - w / 2, c.y}, {c.x + w / 2, c.y}, {c.x + w / 2, c.y + h / 2}, {c.x - w / 2, c.y + h / 2}},
       Shade(roof, 0.72));
  (void)pal;
}

// A house seen from the front and above: front wall, side wall and roof.
void House3D(cairo_t* cr, const Palette& pal, Pt foot, double w, double h, Rgb roof, Rgb wall) {
  // `foot` is the middle of the front wall's lower edge, and the side wall recedes to the right
  // and upward. With w = 40 and h = 22, d is 18, the side wall goes 10.8 right and 9 up, and the
  // roof ends 42 above the foot.
  const double d = w * 0.45;
  Fill(cr, {{foot.x - w / 2, foot.y}, {foot.x + w / 2, foot.y}, {foot.x + w / 2, foot.y - h}, {foot.x - w / 2, foot.y - h}},
       wall);
  Fill(cr, {{foot.x + w / 2, foot.y}, {foot.x + w / 2 + d * 0.6, foot.y - d * 0.5},
            {foot.x + w / 2 + d * 0.6, foot.y - h - d * 0.5}, {foot.x + w / 2, foot.y - h}},
       Shade(wall, 0.75));
  Fill(cr, {{foot.x - w / 2 - 1, foot.y - h}, {foot.x + w / 2 + 1, foot.y - h},
            {foot.x + w / 2 + d * 0.6, foot.y - h - d * 0.5 - h * 0.5},
            {foot.x - w / 2 + d * 0.6 - 1, foot.y - h - d * 0.5 - h * 0.5}},
       roof);
  // A door and a window.
  Fill(cr, {{foot.x - w * 0.1, foot.y}, {foot.x + w * 0.1, foot.y}, {foot.x + w * 0.1, foot.y - h * 0.55},
            {foot.x - w * 0.1, foot.y - h * 0.55}},
       pal.trunk);
}

void Field(cairo_t* cr, const Palette& pal, const std::vector<Pt>& face, int variant, double spacing) {
  cairo_save(cr);
  // The clip takes the antialias mode in force when it is made, so it has to be off here for the
  // field to keep a hard, opaque edge. It is turned on again for the furrows alone.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  Polygon(cr, face);
  cairo_clip(cr);
  Fill(cr, face, pal.field);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  const double angle = (variant % 3) * M_PI / 3 + 0.3;
  const double dx = std::cos(angle), dy = std::sin(angle);
  // The furrows reach 100 units either way from the centre, which is farther than the 3D hex's
  // widest corner at 74, so they cover the whole face at any angle.
  for (double t = -100; t < 100; t += spacing) {
    Line(cr, {-dy * t - dx * 100, dx * t - dy * 100}, {-dy * t + dx * 100, dx * t + dy * 100}, spacing * 0.35,
         pal.fieldFurrow);
  }
  cairo_restore(cr);
}

void Stones(cairo_t* cr, const Palette& pal, const std::vector<Pt>& area, Dice& dice, int count, double size,
            double w, double h) {
  // One stone lies at the centre without any throw of the dice, so the cell shows something even
  // if all the other spots fall outside the area.
  Oval(cr, {0, 0}, size, size * 0.7, pal.rockDark);
  Oval(cr, {-size * 0.15, -size * 0.15}, size * 0.75, size * 0.5, pal.rock);
  for (int i = 0; i < count; ++i) {
    const Pt p{dice.Range(-w, w), dice.Range(-h, h)};
    if (!Inside(area, p)) continue;
    const double r = dice.Range(size * 0.4, size);
    Oval(cr, p, r, r * 0.7, pal.rockDark);
    Oval(cr, {p.x - r * 0.15, p.y - r * 0.15}, r * 0.75, r * 0.5, pal.rock);
  }
}

void Marsh(cairo_t* cr, const Palette& pal, const std::vector<Pt>& area, Dice& dice, int count, double size,
           double w, double h) {
  // A pool at the centre keeps the middle painted whatever the dice give. After that, even tries
  // make pools and odd tries a tuft of three reeds that spread toward the top.
  Oval(cr, {0, 0}, size * 1.4, size * 0.6, pal.marsh);
  for (int i = 0; i < count; ++i) {
    const Pt p{dice.Range(-w, w), dice.Range(-h, h)};
    if (!Inside(area, p)) continue;
    if (i % 2 == 0) {
      Oval(cr, p, size * dice.Range(0.8, 1.4), size * 0.45, pal.marsh);
    } else {
      for (int k = -1; k <= 1; ++k) {
        Line(cr, {p.x + k * size * 0.3, p.y}, {p.x + k * size * 0.45, p.y - size * 1.1}, size * 0.18, pal.reed);
      }
    }
  }
}

// Feature cells: `terrainRow` is the 2D feature row, used in 3D too.
void Feature2D(cairo_t* cr, const Palette& pal, int row, int variant) {
  Dice dice(variant, row, 2);
  const std::vector<Pt> area = Hexagon(false, -3);
  switch (row) {
    case RowForest2D: {
      std::vector<Pt> spots{{0, 0}};
      // The tries are limited because the spacing rule may leave no free place; the result is at
      // most nine trees, fewer if the throws run out first.
      for (int i = 0; i < 30 && spots.size() < 9; ++i) {
        const Pt p{dice.Range(-14, 14), dice.Range(-11, 11)};
        bool clear = Inside(area, p);
        for (const Pt& q : spots) clear = clear && std::hypot(p.x - q.x, p.y - q.y) > 6.5;
        if (clear) spots.push_back(p);
      }
      // Trees are painted from top to bottom, so a nearer one overlaps the one behind. The centre
      // tree stays out of the sort and is drawn last, which leaves it whole.
      std::sort(spots.begin() + 1, spots.end(), [](Pt a, Pt b) { return a.y < b.y; });
      for (size_t i = 1; i < spots.size(); ++i) Tree2D(cr, pal, spots[i], dice.Range(3.6, 4.6));
      Tree2D(cr, pal, spots[0], 4.4);
      break;
    }
    case RowOrchard2D: {
      // Shifts the rows a little from variant to variant, except for the tree at the centre.
      // Variant 4 gives ox = 0 and oy = 0.5.
      const double ox = (variant % 3) - 1, oy = (variant / 3 % 2) - 0.5;
      for (int y = -1; y <= 1; ++y) {
        for (int x = -2; x <= 2; ++x) {
          // y % 2 is -1 for the upper row, which still counts as true, so both outer rows are
          // staggered by 3.2.
          const Pt p{x * 6.5 + (y % 2 ? 3.2 : 0) + (x || y ? ox : 0), y * 7.0 + (x || y ? oy : 0)};
          if (!Inside(area, p) && (x || y)) continue;
          Disc(cr, {p.x + 0.6, p.y + 0.7}, 2.6, Shade(pal.treeDark, 0.6));
          Disc(cr, p, 2.5, pal.orchardTree);
          Disc(cr, {p.x - 0.7, p.y - 0.7}, 0.9, pal.treeLight);
        }
      }
      break;
    }
    case RowRough2D: Stones(cr, pal, area, dice, 9, 2.6, 15, 12); break;
    case RowMarsh2D: Marsh(cr, pal, area, dice, 12, 2.4, 15, 12); break;
    case RowField2D: Field(cr, pal, Hexagon(false, -0.5), variant, 3.2); break;
    case RowBuilding2D: House2D(cr, pal, {dice.Range(-1, 1), dice.Range(-1, 1)}, 14, 10, pal.roof); break;
    case RowChateau2D: {
      House2D(cr, pal, {0, 0}, 18, 12, pal.rock);
      for (Pt t : std::vector<Pt>{{-9, -6}, {9, -6}, {-9, 6}, {9, 6}}) {
        Disc(cr, t, 2.6, pal.rockDark);
        Disc(cr, {t.x - 0.5, t.y - 0.5}, 1.8, pal.roof);
      }
      Fill(cr, {{-3, -1}, {3, -1}, {3, 3}, {-3, 3}}, pal.houseWall);
      break;
    }
    case RowVillage2D: {
      House2D(cr, pal, {0, 0}, 8, 6, pal.roof);
      for (int i = 0; i < 12; ++i) {
        const Pt p{dice.Range(-13, 13), dice.Range(-10, 10)};
        // Houses keep 7 units away from the centre, so that the fixed house there is not built
        // over.
        if (!Inside(Hexagon(false, -5), p) || std::hypot(p.x, p.y) < 7) continue;
        const bool wide = dice.Next() < 0.5;
        House2D(cr, pal, p, wide ? 7 : 5, wide ? 5 : 6, Shade(pal.roof, dice.Range(0.85, 1.1)));
      }
      break;
    }
    case RowWater2D: WaterFace(cr, pal, Hexagon(false, 1.2), pal.water, variant, 18, 15, 0.9); break;
    case RowShallow2D: {
      WaterFace(cr, pal, Hexagon(false, 1.2), pal.shallow, variant, 18, 15, 0.9);
      // A generator of its own keeps the sand patches independent of the waves, whose Dice lives
      // inside WaterFace.
      Dice sand(variant, 9, 9);
      for (int i = 0; i < 5; ++i) Oval(cr, {sand.Range(-12, 12), sand.Range(-9, 9)}, 2.5, 1.2, pal.sand, 0.7);
      break;
    }
    default: break;
  }
}

void Feature3D(cairo_t* cr, const Palette& pal, int kind, int variant, int openSides) {
  // kind: the 2D feature row.
  Dice dice(variant, kind, 3);
  const std::vector<Pt> area = Hexagon(true, -4);
  std::vector<Pt> feet;
  // A set bit in openSides marks a side a road leaves by; with no bit set the hex is whole.
  const bool cut = openSides != 0;
  const int wanted = kind == RowForest2D ? 16 : (kind == RowOrchard2D ? 19 : 9);
  if (kind == RowOrchard2D) {
    for (int y = -2; y <= 2; ++y) {
      for (int x = -4; x <= 4; ++x) {
        const Pt p{x * 16.0 + (y % 2 ? 8 : 0) + dice.Range(-1.5, 1.5), y * 12.0 + 6 + dice.Range(-1, 1)};
        if (Inside(area, p)) feet.push_back(p);
      }
    }
  } else {
    for (int i = 0; i < 200 && static_cast<int>(feet.size()) < wanted; ++i) {
      const Pt p{dice.Range(-66, 66), dice.Range(-26, 30)};
      bool clear = Inside(area, p);
      // Sideways distance counts for 0.7 of its length, so neighbours in a row stand farther apart
      // than neighbours one behind the other: 15.7 units across against 11 down.
      for (const Pt& q : feet) clear = clear && std::hypot((p.x - q.x) * 0.7, p.y - q.y) > 11;
      if (clear) feet.push_back(p);
    }
  }
  if (cut) {
    // Clearing comes after planting and nothing is replanted, so a hex with more roads ends up
    // thinner.
    std::erase_if(feet, [&](Pt p) { return NearOpenSide(p, openSides, true, 15); });
    // The corner between the roads always keeps a tree or a house.
    feet.push_back({46, 8});
  } else {
    // Guarantees a tree or house near the middle of an uncut hex, even if it stands closer to
    // another than the spacing allows.
    feet.push_back({0, 12});
  }
  // Objects farther up the picture are farther away, so they have to be painted first. The sizes
  // are drawn from the dice after this sort and therefore follow the painting order.
  std::sort(feet.begin(), feet.end(), [](Pt a, Pt b) { return a.y < b.y; });
  for (const Pt& p : feet) {
    switch (kind) {
      case RowForest2D: Tree3D(cr, pal, p, dice.Range(24, 30), false); break;
      case RowOrchard2D: Tree3D(cr, pal, p, 16, true); break;
      default:
        House3D(cr, pal, p, dice.Range(14, 20), dice.Range(9, 13), Shade(pal.roof, dice.Range(0.85, 1.1)),
                pal.houseWall);
        break;
    }
  }
}

// A 3D feature of its own kind (building, chateau, field) in a cell whose face centre is (0, 0).
void Building3D(cairo_t* cr, const Palette& pal, int kind, int variant) {
  switch (kind) {
    case RowField2D: Field(cr, pal, Hexagon(true, -1), variant, 7); break;
    case RowBuilding2D:
      House3D(cr, pal, {-10, 18}, 40, 22, pal.roof, pal.houseWall);
      House3D(cr, pal, {30, 10}, 18, 12, Shade(pal.roof, 0.9), pal.houseWall);
      break;
    case RowChateau2D:
      House3D(cr, pal, {0, 14}, 64, 30, pal.rockDark, pal.rock);
      // The towers are painted over the main building, so they hide its two ends.
      for (double x : {-36.0, 36.0}) {
        Fill(cr, {{x - 7, 18}, {x + 7, 18}, {x + 7, -26}, {x - 7, -26}}, pal.rock);
        Fill(cr, {{x - 9, -26}, {x + 9, -26}, {x, -44}}, pal.roof);
      }
      break;
    // A kind without a picture of its own is filled with scattered objects on an uncut hex; for
    // the village row these are houses.
    default: Feature3D(cr, pal, kind, variant, 0); break;
  }
}

// --- Roads, rails, paths and fords ---

enum class Way { Pike, Road, Rail, Path, Ford };

void WayStroke(cairo_t* cr, Way way, Pt a, Pt b, double scale) {
  switch (way) {
    case Way::Pike:
      // The wide dark line under the narrower light one leaves a dark edge of 0.7 times the scale
      // on both sides.
      Line(cr, a, b, 4.6 * scale, {0.30, 0.28, 0.26});
      Line(cr, a, b, 3.2 * scale, {0.86, 0.84, 0.78});
      break;
    case Way::Road:
      Line(cr, a, b, 3.8 * scale, {0.40, 0.26, 0.12});
      Line(cr, a, b, 2.4 * scale, {0.76, 0.58, 0.34});
      break;
    case Way::Path: {
      const double dashes[] = {2.5 * scale, 1.6 * scale};
      cairo_set_dash(cr, dashes, 2, 0);
      Line(cr, a, b, 1.7 * scale, {0.56, 0.42, 0.22});
      // Dashes stay set in the context, so they have to be cleared, or the next line would be
      // broken up too.
      cairo_set_dash(cr, nullptr, 0, 0);
      break;
    }
    case Way::Rail: {
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      // The unit vector along the track; turned a quarter, it gives the direction of the ties. The
      // two ends must differ, as the length is a divisor.
      const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
      // The first tie lies half a step from the start. At scale 1 they come at 1.5, 4.5, 7.5 and
      // so on, and the rail is then drawn over them.
      for (double t = 1.5 * scale; t < len; t += 3 * scale) {
        const Pt m{a.x + ux * t, a.y + uy * t};
        Line(cr, {m.x - uy * 2.2 * scale, m.y + ux * 2.2 * scale}, {m.x + uy * 2.2 * scale, m.y - ux * 2.2 * scale},
             0.9 * scale, {0.42, 0.30, 0.20});
      }
      Line(cr, a, b, 1.5 * scale, {0.15, 0.15, 0.18});
      break;
    }
    case Way::Ford: {
      const double dashes[] = {2 * scale, 1.2 * scale};
      cairo_set_dash(cr, dashes, 2, 0);
      Line(cr, a, b, 3.4 * scale, {0.86, 0.80, 0.58});
      cairo_set_dash(cr, nullptr, 0, 0);
      break;
    }
  }
}

void RoadPattern(cairo_t* cr, Way way, int sides, bool is3D) {
  const double scale = is3D ? 2.0 : 1.0;
  for (int side = 0; side < 6; ++side) {
    // Each piece runs from the centre to the middle of a side, so a road continues where the
    // neighbouring hex has the opposite side set.
    if (sides & (1 << side)) WayStroke(cr, way, {0, 0}, SideMid(is3D, side), scale);
  }
  // A round junction where the pieces meet.
  const double r = (way == Way::Pike ? 2.3 : way == Way::Road ? 1.9 : 1.0) * scale;
  const Rgb joint = way == Way::Pike ? Rgb{0.86, 0.84, 0.78}
                    : way == Way::Road ? Rgb{0.76, 0.58, 0.34}
                    : way == Way::Ford ? Rgb{0.86, 0.80, 0.58}
                    : way == Way::Rail ? Rgb{0.15, 0.15, 0.18}
                                       : Rgb{0.56, 0.42, 0.22};
  // Every new piece lays its dark edge over the inner ends of the earlier ones; this disc, in the
  // way's light colour, covers those edges.
  Disc(cr, {0, 0}, r, joint);
}

// --- Hexside features (2D cells centred on the hex) ---

void SideFeature2D(cairo_t* cr, const Palette& pal, int row, int side) {
  Pt a, b;
  SideEnds(false, side, a, b);
  const Pt mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  // Inward: toward the centre.
  const double len = std::hypot(mid.x, mid.y);
  // A unit vector from the side toward the centre. `inset` moves a point along it, which keeps
  // forts, banks and slope ticks on this hex's side of the border.
  const Pt in{-mid.x / len, -mid.y / len};
  auto inset = [&](Pt p, double d) { return Pt{p.x + in.x * d, p.y + in.y * d}; };
  switch (row) {
    case RowStream:
      Line(cr, a, b, 3.4, Shade(pal.water, 0.7));
      Line(cr, a, b, 2.2, pal.water);
      break;
    case RowCreek: Line(cr, a, b, 1.8, pal.waterLight); Line(cr, a, b, 1.0, pal.water); break;
    case RowBridge: {
      // u points across the side and v along it, so the deck is 9 long and about 4.4 wide. The 16
      // is the length of the level sides in 2D; slanting sides are 18 long and get a slightly
      // wider deck.
      const Pt u{in.x * 4.5, in.y * 4.5}, v{(b.x - a.x) / 16 * 2.2, (b.y - a.y) / 16 * 2.2};
      Fill(cr, {{mid.x - u.x - v.x, mid.y - u.y - v.y}, {mid.x + u.x - v.x, mid.y + u.y - v.y},
                {mid.x + u.x + v.x, mid.y + u.y + v.y}, {mid.x - u.x + v.x, mid.y - u.y + v.y}},
           {0.45, 0.30, 0.16});
      Line(cr, {mid.x - u.x - v.x, mid.y - u.y - v.y}, {mid.x + u.x - v.x, mid.y + u.y - v.y}, 0.7, {0.2, 0.12, 0.05});
      Line(cr, {mid.x - u.x + v.x, mid.y - u.y + v.y}, {mid.x + u.x + v.x, mid.y + u.y + v.y}, 0.7, {0.2, 0.12, 0.05});
      break;
    }
    case RowFort:
      Line(cr, inset(a, 2), inset(b, 2), 3.0, pal.rockDark);
      Line(cr, inset(a, 2.4), inset(b, 2.4), 1.6, pal.rock);
      break;
    case RowHigh:
      Line(cr, a, b, 3.0, {0.30, 0.20, 0.12});
      // Three ticks, at 0.2, 0.5 and 0.8 of the side.
      for (double t = 0.2; t < 0.9; t += 0.3) {
        const Pt p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        Line(cr, p, inset(p, 3), 1.0, {0.30, 0.20, 0.12});
      }
      break;
    case RowGate:
      Line(cr, a, b, 2.6, pal.rockDark);
      Line(cr, {a.x + (b.x - a.x) * 0.38, a.y + (b.y - a.y) * 0.38}, {a.x + (b.x - a.x) * 0.62, a.y + (b.y - a.y) * 0.62},
           2.6, {0.55, 0.36, 0.16});
      break;
    case RowWall: Line(cr, a, b, 2.6, pal.rockDark); Line(cr, a, b, 1.4, pal.rock); break;
    case RowHedge:
      for (double t = 0; t <= 1.0001; t += 0.125) {
        Disc(cr, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, 1.7, pal.hedge);
      }
      break;
    case RowEmbank:
      // The band reaches from the side 3.5 units into the hex, and the dark line marks its outer
      // edge.
      Fill(cr, {a, b, inset(b, 3.5), inset(a, 3.5)}, pal.earth);
      Line(cr, a, b, 1.0, Shade(pal.earth, 0.6));
      break;
    case RowSlope:
    case RowWaterSlope: {
      const Rgb ink = row == RowSlope ? Shade(pal.earth, 0.55) : Shade(pal.water, 0.55);
      // Five ticks, from 0.1 to 0.9. The end at 0.95 leaves room for the rounding that builds up
      // in t.
      for (double t = 0.1; t < 0.95; t += 0.2) {
        const Pt p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        Line(cr, p, inset(p, 3.5), 1.1, ink);
      }
      break;
    }
    case RowFence:
      Line(cr, a, b, 1.0, {0.45, 0.30, 0.15});
      for (double t = 0.0; t <= 1.0001; t += 0.25) Disc(cr, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, 0.9, {0.3, 0.2, 0.1});
      break;
    default: break;
  }
}

// --- 3D hexside features (81 x 39 cells centred on the side's point) ---

void SideFeature3D(cairo_t* cr, const Palette& pal, int row, int column) {
  // column 0 "/" sides, 1 level sides, 2 "\" sides; 3-5 Embank of Up-Left, Up, Up-Right.
  const int shape = column % 3;
  // Half of the side as a vector from its middle. The ends are this vector and its negative, which
  // matches the 3D hexagon, whose slanting sides span 37 by 32.
  const Pt half = shape == 0 ? Pt{18.5, -16} : shape == 1 ? Pt{37, 0} : Pt{18.5, 16};
  const Pt a{-half.x, -half.y}, b = half;
  // Draws an upright band that stands on the side: the lower edge is the side itself, and the
  // upper edge is the same line moved up by `height`.
  auto raised = [&](double height, Rgb face, Rgb top) {
    Fill(cr, {a, b, {b.x, b.y - height}, {a.x, a.y - height}}, face);
    Line(cr, {a.x, a.y - height}, {b.x, b.y - height}, 2.2, top);
  };
  switch (row) {
    case Row3DHigh: raised(6, {0.36, 0.24, 0.14}, {0.48, 0.34, 0.20}); break;
    case Row3DGate:
      raised(8, pal.rockDark, pal.rock);
      // The gate fills the middle quarter of the wall and is 7 high, 1 less than the wall, so the
      // top line passes above it.
      Fill(cr, {{a.x * 0.25, a.y * 0.25}, {b.x * 0.25, b.y * 0.25}, {b.x * 0.25, b.y * 0.25 - 7}, {a.x * 0.25, a.y * 0.25 - 7}},
           {0.55, 0.36, 0.16});
      break;
    case Row3DFort: raised(10, pal.rockDark, pal.rock); break;
    case Row3DWall: raised(7, pal.rock, Shade(pal.rock, 1.2)); break;
    case Row3DHedge:
      // The limit just above 1 makes sure that the last bush, at the far end of the side, is not
      // lost to rounding in the repeated sums.
      for (double t = 0; t <= 1.0001; t += 0.1) {
        const Pt p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        Oval(cr, {p.x, p.y - 4}, 4.2, 5.2, pal.hedge);
        Disc(cr, {p.x - 1, p.y - 6}, 1.4, pal.treeLight);
      }
      break;
    case Row3DEmbank: {
      // Negative is up: columns 3 to 5 put the bank above the side, columns 0 to 2 below it.
      const double lift = column >= 3 ? -6 : 6;
      Fill(cr, {a, b, {b.x, b.y + lift}, {a.x, a.y + lift}}, pal.earth);
      Line(cr, a, b, 1.6, Shade(pal.earth, 0.6));
      break;
    }
    case Row3DFence:
      Line(cr, {a.x, a.y - 5}, {b.x, b.y - 5}, 1.3, {0.45, 0.30, 0.15});
      for (double t = 0; t <= 1.0001; t += 0.2) {
        const Pt p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        Line(cr, p, {p.x, p.y - 7}, 1.5, {0.32, 0.20, 0.10});
      }
      break;
    default: break;
  }
  // The middle of the side is always painted.
  Disc(cr, {0, -2}, 2.0, row == Row3DHedge ? pal.hedge : row == Row3DEmbank ? pal.earth : pal.rockDark);
}

// --- Slopes (120 x 120 cells centred on the slope's point) ---

void Slope3D(cairo_t* cr, const Palette& pal, int column, int row, bool roads, int way) {
  // column: 0 Up higher, 1 Up-Right higher, 2 Up-Left higher, 3 Up-Right lower, 4 Up-Left lower, 5 Up lower.
  const int difference = (row % 4) + 1;
  const bool water = !roads && row < 4;
  const bool higher = column <= 2;
  // Higher and lower versions of a direction share one line: 0 is the level side, 1 falls to the
  // right and 2 rises to the right.
  const int side = column == 0 || column == 5 ? 0 : (column == 1 || column == 3 ? 1 : 2);
  Pt half = side == 0 ? Pt{37, 0} : side == 1 ? Pt{18.5, 16} : Pt{18.5, -16};
  const double dy = side == 0 ? 0 : 14;  // the point lies above the side's middle
  const Pt a{-half.x, -half.y + dy}, b{half.x, half.y + dy};
  const double rise = 8.0 * difference;
  const Rgb base = water ? Shade(pal.water, 0.8) : pal.earth;
  if (higher) {
    // The slope climbs to the higher hex and its brow reaches onto that hex's face.
    const double brow = rise + 12;
    // The quad starts at the side and goes up to the brow, 2 units wider at both ends so that
    // slopes on adjoining sides overlap at the corner. At difference 2 the rise is 16 and the brow
    // is 28 up.
    Fill(cr, {{a.x - 2, a.y + 1}, {b.x + 2, b.y + 1}, {b.x + 2, b.y - brow}, {a.x - 2, a.y - brow}}, base);
    Line(cr, {a.x - 2, a.y - brow + 1.5}, {b.x + 2, b.y - brow + 1.5}, 3.0, Mix(base, pal.lowland, 0.5));
    for (double t = 0.08; t < 1; t += 0.12) {
      const Pt p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      Line(cr, {p.x, p.y}, {p.x, p.y - rise}, 1.0, Shade(base, 0.75));
    }
    Line(cr, a, b, 1.4, Shade(base, 0.6));
  } else {
    // A lower neighbour hides its slope, so a faint shadow under the edge stands in for it. It
    // consists of four pale lines; at difference 2 they lie 1.25, 2.5, 3.75 and 5 units down.
    for (int k = 0; k < 4; ++k) {
      const double d = 2.5 * difference * (k + 1) / 4;
      Line(cr, {a.x, a.y + d}, {b.x, b.y + d}, 2.0, Shade(base, 0.6), 0.25);
    }
    Line(cr, a, b, 1.6, Shade(base, 0.6));
  }
  if (roads) {
    // The road climbs from the side's middle to the higher hex.
    const Pt mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // `way` indexes this list, so it has to lie between 0 and 3.
    const Way kinds[4] = {Way::Pike, Way::Road, Way::Path, Way::Rail};
    WayStroke(cr, kinds[way], {mid.x, mid.y + 6}, {mid.x, mid.y - rise - 4}, 2.0);
  }
  Disc(cr, {(a.x + b.x) / 2, (a.y + b.y) / 2}, 1.6, Shade(base, 0.6));
}

// --- Shores ---

void ShorePieces(cairo_t* cr, const Palette& pal, const ShorePiece* pieces, size_t count, double blur) {
  for (size_t i = 0; i < count; ++i) {
    const ShorePiece& p = pieces[i];
    const Pt c{p.x + p.w / 2.0, p.y + p.h / 2.0};
    // The bank lies on the land side of the piece: its offset points there.
    const double len = std::max(std::hypot(p.dx, p.dy), 1.0);
    const Pt toward{p.dx / len, p.dy / len};
    cairo_save(cr);
    // The ovals are larger than the piece allows for, and the clip cuts them to its rectangle so
    // that they do not spill onto neighbouring pieces in the sheet.
    cairo_rectangle(cr, p.x, p.y, p.w, p.h);
    cairo_clip(cr);
    Oval(cr, {c.x + toward.x * p.w * 0.25, c.y + toward.y * p.h * 0.25}, p.w * 0.5, p.h * 0.42, pal.sand);
    // Grass is drawn over the sand and pushed farther to the land side, which leaves the sand as a
    // strip next to the water.
    Oval(cr, {c.x + toward.x * p.w * 0.45, c.y + toward.y * p.h * 0.45}, p.w * 0.42, p.h * 0.34,
         Mix(pal.sand, pal.lowland, 0.6));
    cairo_restore(cr);
    (void)blur;
  }
}

// --- Marks and shading ---

void MarkCell(cairo_t* cr, bool is3D, int column) {
  static const Rgb kMarks[12] = {{0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {1.0, 0.1, 0.1},
                                 {0.1, 0.3, 1.0}, {1.0, 0.85, 0.1}, {0.1, 0.8, 0.2}, {1.0, 0.5, 0.0},
                                 {0.7, 0.2, 0.9}, {0.1, 0.8, 0.9}, {1.0, 1.0, 1.0}, {0.5, 0.5, 0.5}};
  const std::vector<Pt> hex = Hexagon(is3D, -1);
  // Columns 1 and 2 are black veils of 0.35 and 0.45; the columns from 3 on are colour marks with
  // a fill thin enough to see the ground through. The column may not exceed 11, the last entry of
  // the table.
  const bool shade = column == 1 || column == 2;
  Fill(cr, hex, shade ? Rgb{0, 0, 0} : kMarks[column], shade ? (column == 1 ? 0.35 : 0.45) : 0.25);
  // The ring runs 2.5 units inside the hex, so its full width stays within the border.
  Polygon(cr, Hexagon(is3D, -2.5));
  cairo_set_line_width(cr, is3D ? 4 : 2.2);
  SetColour(cr, shade ? Rgb{0.1, 0.1, 0.1} : kMarks[column]);
  cairo_stroke(cr);
}

void Blocked(cairo_t* cr, const Palette& pal, bool is3D) {
  const std::vector<Pt> hex = Hexagon(is3D, is3D ? 0.8 : 1.2);
  if (is3D) Prism3D(cr, Shade(pal.rockDark, 1.2), Shade(pal.rockDark, 0.8), 30);
  else FillFace(cr, hex, pal.rockDark);
  // The seed is constant, so the stones lie the same way in each blocked cell of one view.
  Dice dice(1, 2, 3);
  const double k = is3D ? 4 : 1;
  for (int i = 0; i < 14; ++i) {
    const Pt a{dice.Range(-14, 14) * k, dice.Range(-11, 11) * (is3D ? 2.5 : 1)};
    if (!Inside(Hexagon(is3D, -2), a)) continue;
    Oval(cr, a, dice.Range(1.5, 3) * k * 0.8, dice.Range(1, 2) * k * 0.6, pal.rock);
  }
  // A cross, so blocked ground cannot pass for rough.
  const double cx = 6.4 * k, cy = is3D ? 16.0 : 8.0, pen = is3D ? 4.0 : 1.6;
  Line(cr, {-cx, -cy}, {cx, cy}, pen, {0.1, 0.08, 0.06});
  Line(cr, {-cx, cy}, {cx, -cy}, pen, {0.1, 0.08, 0.06});
}

// --- One cell ---

struct CellPainter {
  cairo_t* cr;
  ImageSet set;
  const Palette& pal;

  // Paints the cell at (column, row) with (0, 0) at the cell's centre, at 100 %.
  void Paint(int column, int row) const {
    const ImageSetLayout& layout = kImageSets[set];
    // Road sheets hold six patterns to a row, so column 2 of row 3 is pattern 20.
    const int pattern = row * 6 + column;
    switch (set) {
      case Set2DGround:
      case Set2DGroundd: Ground2D(cr, pal, column, row, layout.rows); break;
      case Set2DFeatures: Features2DCell(column, row); break;
      case Set2DMain: RoadCell(Way::Pike, pattern, false); break;
      case Set2DRoads: RoadCell(Way::Road, pattern, false); break;
      case Set2DRails: RoadCell(Way::Rail, pattern, false); break;
      case Set2DPaths: RoadCell(Way::Path, pattern, false); break;
      case Set2DFords: RoadCell(Way::Ford, pattern, false); break;
      case Set3DMain: RoadCell(Way::Pike, pattern, true); break;
      case Set3DRoads: RoadCell(Way::Road, pattern, true); break;
      case Set3DRails: RoadCell(Way::Rail, pattern, true); break;
      case Set3DPaths: RoadCell(Way::Path, pattern, true); break;
      case Set2DHexSides: HexSideCell(column, row); break;
      case Set2DBridge: BridgeSymbol(column, 1.0); break;
      case Set3DBridge: BridgeSymbol(column, 3.0); break;
      case Set3DGround: Ground3DCell(column, row); break;
      case Set3DWater: {
        // Moves the origin from the middle of the 93 high cell to the middle of the water face, 31
        // below its top. The caller's restore undoes it. The face's lower half of 32 and the depth
        // of 29 then end at 92, inside the cell.
        cairo_translate(cr, 0, 31 - 93 / 2.0);
        const Rgb water = row == 0 ? pal.water : pal.shallow;
        Prism3D(cr, water, Shade(water, 0.6), 29);
        WaterFace(cr, pal, Hexagon(true, 0.8), water, column, 74, 32, 1.8);
        break;
      }
      case Set3DTrees: {
        // Plain trees are drawn g pixels above the centre, road-cut trees at it.
        cairo_translate(cr, 0, (row >= 2 ? 47 : 62) - 94 / 2.0);
        // Rows 1 and 5 are orchards, one whole and one cut by roads; the other rows are forest.
        const int kind = row == 1 || row == 5 ? RowOrchard2D : RowForest2D;
        int open = 0;
        if (row >= 2 && column >= 6) break;  // road-cut pictures lie in columns 0-5
        // The three rows of cut forest form one run of 18 entries, six to a row: row 3, column 2
        // reads entry 8.
        if (row >= 2 && row <= 4) open = kForestCutSides[static_cast<size_t>((row - 2) * 6 + column)];
        if (row == 5) open = kOrchardCutSides[static_cast<size_t>(column)];
        Feature3D(cr, pal, kind, column, open);
        break;
      }
      case Set3DFeatures: {
        cairo_translate(cr, 0, 85 - 140 / 2.0);
        static const int kKinds[5] = {RowField2D, RowBuilding2D, RowChateau2D, RowVillage2D, RowVillage2D};
        if (row == 4 && column >= 6) break;  // road-cut pictures lie in columns 0-5
        if (row == 4) Feature3D(cr, pal, RowVillage2D, column, kVillageCutSides[static_cast<size_t>(column)]);
        else Building3D(cr, pal, kKinds[row], column);
        break;
      }
      case Set3DStreams:
      case Set3DCreeks: StreamPiece(column, row); break;
      case Set3DBlocked: SideFeature3D(cr, pal, row, column); break;
      case Set3DFords: {
        const Pt mid = SideMid(true, column);
        // Half the way to the side, taken in both directions, gives a stretch centred in the cell
        // and as long as the road piece from centre to side.
        const Pt half{mid.x * 0.5, mid.y * 0.5};
        WayStroke(cr, Way::Ford, {-half.x, -half.y}, half, 2.0);
        break;
      }
      case Set3DBridgeS: {
        // Three columns serve the three upper sides: Up, Up-Right and Up-Left, which is side 5.
        const int side = column == 0 ? 0 : column == 1 ? 1 : 5;
        const Pt mid = SideMid(true, side);
        const double len = std::hypot(mid.x, mid.y);
        // u runs along the bridge and v across it. The smaller factor for y flattens the length to
        // suit the slanted view.
        const Pt u{mid.x / len * 18, mid.y / len * 12}, v{-mid.y / len * 9, mid.x / len * 9};
        Fill(cr, {{-u.x - v.x, -u.y - v.y}, {u.x - v.x, u.y - v.y}, {u.x + v.x, u.y + v.y}, {-u.x + v.x, -u.y + v.y}},
             {0.45, 0.30, 0.16});
        Line(cr, {-u.x - v.x, -u.y - v.y}, {u.x - v.x, u.y - v.y}, 2, {0.25, 0.15, 0.06});
        Line(cr, {-u.x + v.x, -u.y + v.y}, {u.x + v.x, u.y + v.y}, 2, {0.25, 0.15, 0.06});
        break;
      }
      case Set3DSlopes: Slope3D(cr, pal, column, row, false, 0); break;
      case Set3DSlopesRoads: {
        // Columns: 0 Up, 1 Up-Right, 2 Up-Left; all climb to a higher hex.
        Slope3D(cr, pal, column, row % 3 + 4, true, row / 3);
        break;
      }
      default: break;
    }
  }

  void Features2DCell(int column, int row) const {
    if (row == RowMarks2D) {
      if (column == 0) Blocked(cr, pal, false);
      else MarkCell(cr, false, column);
      return;
    }
    if (row >= RowForestCut2D && row <= RowOrchardCut2D) {
      RoadCut2D(column, row);
      return;
    }
    Feature2D(cr, pal, row, column);
  }

  void RoadCut2D(int column, int row) const {
    if (column >= 6) return;  // road-cut pictures lie in columns 0-5
    int open = 0, kind = RowForest2D;
    // Forest has a row for each group of six side sets, while village and orchard have one row
    // each and use the column alone.
    if (row < RowVillageCut2D) open = kForestCutSides[static_cast<size_t>((row - RowForestCut2D) * 6 + column)];
    else if (row < RowOrchardCut2D) { open = kVillageCutSides[static_cast<size_t>(column)]; kind = RowVillage2D; }
    else { open = kOrchardCutSides[static_cast<size_t>(column)]; kind = RowOrchard2D; }
    Dice dice(column, row, 4);
    // The first spot is fixed and not checked against the roads, so the cell has at least one
    // object however many sides are open.
    std::vector<Pt> spots{{9, 0}};
    const std::vector<Pt> area = Hexagon(false, -3);
    for (int i = 0; i < 80 && spots.size() < 12; ++i) {
      const Pt p{dice.Range(-15, 15), dice.Range(-12, 12)};
      // The gap of 4.5 is measured to the middle of the road, so crowns and houses may come close
      // to its edge.
      bool clear = Inside(area, p) && !NearOpenSide(p, open, false, 4.5);
      for (const Pt& q : spots) clear = clear && std::hypot(p.x - q.x, p.y - q.y) > (kind == RowVillage2D ? 6 : 5);
      if (clear) spots.push_back(p);
    }
    for (const Pt& p : spots) {
      if (kind == RowForest2D) Tree2D(cr, pal, p, 3.2);
      else if (kind == RowOrchard2D) Disc(cr, p, 2.4, pal.orchardTree);
      else House2D(cr, pal, p, 5.5, 4.5, pal.roof);
    }
  }

  void RoadCell(Way way, int pattern, bool is3D) const {
    // Six sides have 63 non-empty combinations; cells past the last pattern stay empty.
    if (pattern < 63) RoadPattern(cr, way, kRoadPatterns[static_cast<size_t>(pattern)], is3D);
  }

  void HexSideCell(int column, int row) const {
    if (IsPerDirectionRow(row)) {
      // A bridge looks the same from both sides of the border, so three directions are enough.
      if (row == RowBridge && column > 2) return;
      if (column < 6) SideFeature2D(cr, pal, row, column);
      return;
    }
    // The other rows hold combinations of the first three sides, with column + 1 as the bit set:
    // column 4 gives 5, which is sides 0 and 2.
    const int value = column + 1;
    for (int side = 0; side < 3; ++side) {
      if (value & (1 << side)) SideFeature2D(cr, pal, row, side);
    }
  }

  void Ground3DCell(int column, int row) const {
    // The face centre lies 32 below the cell's top; 32 above, 32 below and a depth of 30 fill the
    // 94 high cell exactly.
    cairo_translate(cr, 0, 32 - 94 / 2.0);
    if (row == kRowMarks3D) {
      if (column == 0) Blocked(cr, pal, true);
      else MarkCell(cr, true, column);
      return;
    }
    if (column >= 6) return;
    if (row == kRowMarsh3D || row == kRowRough3D) {
      // Marsh and rough lie on level 1 ground, because their row numbers do not stand for a height
      // as the other rows do.
      Ground3D(cr, pal, column, LevelColour(pal, 1, 14));
      Dice dice(column, row, 6);
      const std::vector<Pt> area = Hexagon(true, -6);
      if (row == kRowMarsh3D) Marsh(cr, pal, area, dice, 30, 5, 66, 28);
      else Stones(cr, pal, area, dice, 22, 6, 66, 28);
      return;
    }
    Ground3D(cr, pal, column, LevelColour(pal, row, 14));
  }

  void BridgeSymbol(int column, double k) const {
    const Pt mid = SideMid(false, column);
    const double len = std::hypot(mid.x, mid.y);
    // The side's midpoint serves for its direction alone, since it is divided by its length. The
    // 2D hex can therefore serve the 3D symbol as well, with k setting the size: 20k long and 8k
    // wide.
    const Pt u{mid.x / len * 10 * k, mid.y / len * 10 * k}, v{-mid.y / len * 4 * k, mid.x / len * 4 * k};
    Fill(cr, {{-u.x - v.x, -u.y - v.y}, {u.x - v.x, u.y - v.y}, {u.x + v.x, u.y + v.y}, {-u.x + v.x, -u.y + v.y}},
         {0.45, 0.30, 0.16});
    Line(cr, {-u.x - v.x, -u.y - v.y}, {u.x - v.x, u.y - v.y}, k, {0.2, 0.12, 0.05});
    Line(cr, {-u.x + v.x, -u.y + v.y}, {u.x + v.x, u.y + v.y}, k, {0.2, 0.12, 0.05});
  }

  void StreamPiece(int column, int row) const {
    // The cell shows a stretch of water along the side its piece follows.
    const int cell = row * 3 + column;
    int slant = 0;
    // The leading colons are needed because this method has the same name as the table's type. A
    // cell not found in the table keeps slant 0, a level stretch.
    for (const ::StreamPiece& piece : kStreamPieces) {
      if (piece.cell == cell) slant = piece.slant;
    }
    const double dy = slant == 0 ? 0 : (slant == 1 ? 13 : -13);
    const double width = set == Set3DStreams ? 6 : 3.5;
    cairo_new_path(cr);
    cairo_move_to(cr, -27, -dy);
    // Passes through the centre as a shallow S, so even a level stretch looks like water and not
    // like a ruled line.
    cairo_curve_to(cr, -9, -dy / 3 + 3, 9, dy / 3 - 3, 27, dy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width + 2);
    SetColour(cr, Shade(pal.water, 0.7));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    SetColour(cr, pal.water);
    cairo_stroke(cr);
  }
};

// The probe pixel of a cell must be opaque: give it the cell's own colour
// when the picture left it partly clear.
void MakeProbeOpaque(cairo_surface_t* surface, int x, int y) {
  // Pending drawing has to reach the pixels before they are read directly, and cairo must be told
  // afterwards that they were changed.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint32_t* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                              static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
  uint32_t& pixel = row[x];
  const uint32_t alpha = pixel >> 24;
  if (alpha == 255) return;
  uint32_t r = 40, g = 40, b = 40;
  if (alpha > 0) {
    // Cairo stores colours multiplied by alpha, so this divides it out again. At alpha 128 a
    // stored red of 64 becomes 127. A fully clear pixel has no colour to recover and gets dark
    // grey.
    r = ((pixel >> 16) & 0xFF) * 255 / alpha;
    g = ((pixel >> 8) & 0xFF) * 255 / alpha;
    b = (pixel & 0xFF) * 255 / alpha;
  }
  // The division may come out above 255, which would spill into the next channel, so each value is
  // capped.
  pixel = 0xFF000000u | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
  cairo_surface_mark_dirty(surface);
}

}  // namespace

void PaintTerrainSheet(cairo_surface_t* surface, ImageSet set, int size, const Palette& palette) {
  const ImageSetLayout& layout = kImageSets[set];
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  const double scale = size / 100.0;
  if (set == Set2DHexEdges || set == Set3DHexEdges) {
    // Shore pieces carry their own place in the sheet, so the whole sheet is scaled at once. There
    // are no cells here and no probe pixels to make opaque.
    cairo_scale(cr, scale, scale);
    if (set == Set2DHexEdges) {
      for (const ShoreRule& rule : kShoreRules2D) ShorePieces(cr, palette, &rule.piece, 1, 0);
      ShorePieces(cr, palette, kShoreRight2D.data(), kShoreRight2D.size(), 0);
    } else {
      for (const ShoreRule& rule : kShoreRules3D) ShorePieces(cr, palette, &rule.piece, 1, 0);
      ShorePieces(cr, palette, kShoreRight3D.data(), kShoreRight3D.size(), 0);
    }
    cairo_destroy(cr);
    return;
  }
  const CellPainter painter{cr, set, palette};
  for (int row = 0; row < layout.rows; ++row) {
    for (int column = 0; column < layout.columns; ++column) {
      // The renderer scales a cell's corner and size with integer division.
      const int left = column * layout.cellWidth * size / 100, top = row * layout.cellHeight * size / 100;
      const int width = layout.cellWidth * size / 100, height = layout.cellHeight * size / 100;
      cairo_save(cr);
      cairo_rectangle(cr, left, top, width, height);
      // Keeps strokes that reach beyond the cell, such as grown faces and round caps, from marking
      // the neighbouring cells.
      cairo_clip(cr);
      cairo_translate(cr, left + width / 2.0, top + height / 2.0);
      cairo_scale(cr, scale, scale);
      painter.Paint(column, row);
      cairo_restore(cr);
      const MapPoint probe = CellProbe(set, column, row);
      // Runs after the cell is complete, since later drawing could not be seen here, and scales
      // the probe with the same integer division as the corner.
      MakeProbeOpaque(surface, left + probe.x * size / 100, top + probe.y * size / 100);
    }
  }
  cairo_destroy(cr);
}
