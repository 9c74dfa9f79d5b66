#include "artgen/UnitArt.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "Base/Title.h"
#include "artgen/FortShapeArt.h"
#include "artgen/Palette.h"
#include "artgen/StrokeFont.h"
#include "artgen/ToolbarArt.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct NationLook {
  Rgb colour;
  int side;
};

// The installed game's nations first, then the other titles' nations in table
// order, until every nation with cells of its own has a colour and a side.
const std::array<NationLook, kPictureNations>& Nations() {
  static const std::array<NationLook, kPictureNations> nations = [] {
    std::array<NationLook, kPictureNations> list{};
    std::vector<std::string> names;
    auto add = [&](const TitleNationRow& row) {
      if (names.size() >= list.size()) return;
      for (const std::string& name : names) {
        if (name == row.name) return;
      }
      list[names.size()] = {{row.red / 255.0, row.green / 255.0, row.blue / 255.0}, row.side};
      names.emplace_back(row.name);
    };
    const int own = TitleIndexOf("vmk");
    if (own >= 0) {
      for (const TitleNationRow& row : TitleTable()[static_cast<size_t>(own)].nations) add(row);
    }
    for (const TitleRow& title : TitleTable()) {
      for (const TitleNationRow& row : title.nations) add(row);
    }
    return list;
  }();
  return nations;
}

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

constexpr Rgb kInk{0.08, 0.08, 0.10};
constexpr Rgb kPaper{0.97, 0.95, 0.88};

// A rectangle with its corners cut: the frame of the second side.
void CutRectangle(cairo_t* cr, double x, double y, double w, double h, double cut) {
  cairo_move_to(cr, x + cut, y);
  cairo_line_to(cr, x + w - cut, y);
  cairo_line_to(cr, x + w, y + cut);
  cairo_line_to(cr, x + w, y + h - cut);
  cairo_line_to(cr, x + w - cut, y + h);
  cairo_line_to(cr, x + cut, y + h);
  cairo_line_to(cr, x, y + h - cut);
  cairo_line_to(cr, x, y + cut);
  cairo_close_path(cr);
}

void RoundRectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// A closed polygon through points given in the cell's 32-unit box.
void UnitPolygon(cairo_t* cr, double u, std::initializer_list<std::array<double, 2>> points) {
  bool first = true;
  for (const auto& [x, y] : points) {
    if (first) {
      cairo_move_to(cr, x * u, y * u);
      first = false;
    } else {
      cairo_line_to(cr, x * u, y * u);
    }
  }
  cairo_close_path(cr);
}

// Cells are drawn in a 32-unit box; u is the pixel size of one unit.
void Counter(cairo_t* cr, double u, int nation, int variant) {
  const NationLook& look = Nations()[static_cast<size_t>(nation)];
  const double in = 2.0 * u, size = 28.0 * u;
  if (variant == 1 || variant == 2) {
    // The highlights: a bright ring round the counter.
    SetColour(cr, variant == 1 ? Rgb{1.0, 0.9, 0.1} : Rgb{0.2, 0.95, 1.0});
    cairo_rectangle(cr, 0, 0, 32 * u, 32 * u);
    cairo_fill(cr);
  }
  if (look.side == 0) {
    RoundRectangle(cr, in, in, size, size, 4 * u);
  } else {
    CutRectangle(cr, in, in, size, size, 6 * u);
  }
  SetColour(cr, look.colour);
  cairo_fill_preserve(cr);
  // First side: a light double frame; second side: a heavy dark frame.
  cairo_set_line_width(cr, (look.side == 0 ? 1.2 : 2.6) * u);
  SetColour(cr, look.side == 0 ? kPaper : kInk);
  cairo_stroke(cr);
  if (look.side == 0) {
    RoundRectangle(cr, in + 2.5 * u, in + 2.5 * u, size - 5 * u, size - 5 * u, 2.5 * u);
    cairo_set_line_width(cr, 0.8 * u);
    cairo_stroke(cr);
  }
  if (variant == 3) {
    // Unknown units: a question mark of strokes.
    cairo_set_line_width(cr, 2.6 * u);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, kPaper);
    cairo_arc(cr, 16 * u, 12 * u, 4.5 * u, -kPi, kPi / 2);
    cairo_line_to(cr, 16 * u, 19 * u);
    cairo_stroke(cr);
    cairo_arc(cr, 16 * u, 23.5 * u, 1.6 * u, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void Wheel(cairo_t* cr, double u, double x, double y, double r) {
  cairo_arc(cr, x * u, y * u, r * u, 0, 2 * kPi);
  cairo_stroke(cr);
}

// "Graphical": a pictogram of the troop.
void GraphicalShape(cairo_t* cr, double u, SymbolClass what) {
  cairo_set_line_width(cr, 1.8 * u);
  switch (what) {
    case SymbolClass::Infantry:
      for (int i = 0; i < 3; ++i) {  // three men with pikes
        const double x = (10 + 6 * i) * u;
        cairo_arc(cr, x, 13 * u, 1.8 * u, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_move_to(cr, x, 15 * u);
        cairo_line_to(cr, x, 23 * u);
        cairo_move_to(cr, x + 2 * u, 24 * u);
        cairo_line_to(cr, x + 2 * u, 7 * u);
        cairo_stroke(cr);
      }
      break;
    case SymbolClass::Cavalry:
      cairo_save(cr);  // horse body, legs, head and rider
      cairo_translate(cr, 15 * u, 18 * u);
      cairo_scale(cr, 7 * u, 3.5 * u);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      cairo_restore(cr);
      cairo_fill(cr);
      cairo_move_to(cr, 21 * u, 17 * u);
      cairo_line_to(cr, 25 * u, 11 * u);
      for (double x : {10.0, 13.0, 18.0, 20.0}) {
        cairo_move_to(cr, x * u, 20 * u);
        cairo_line_to(cr, x * u, 25 * u);
      }
      cairo_move_to(cr, 14 * u, 15 * u);
      cairo_line_to(cr, 14 * u, 9 * u);
      cairo_stroke(cr);
      cairo_arc(cr, 14 * u, 8 * u, 1.8 * u, 0, 2 * kPi);
      cairo_fill(cr);
      break;
    case SymbolClass::Artillery:
    case SymbolClass::FourthClass:
      cairo_set_line_width(cr, 3.2 * u);  // barrel over a wheel
      cairo_move_to(cr, 7 * u, 19 * u);
      cairo_line_to(cr, 25 * u, 12 * u);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 1.8 * u);
      Wheel(cr, u, 13, 21, 4.5);
      if (what == SymbolClass::FourthClass) Wheel(cr, u, 23, 23, 2.5);  // horse guns: the limber
      break;
    case SymbolClass::Leader:
      for (int i = 0; i < 10; ++i) {  // a star
        const double r = (i % 2 ? 4.0 : 10.0) * u, a = -kPi / 2 + i * kPi / 5;
        cairo_line_to(cr, 16 * u + r * std::cos(a), 17 * u + r * std::sin(a));
      }
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case SymbolClass::Wagon:
      cairo_rectangle(cr, 7 * u, 11 * u, 18 * u, 8 * u);
      cairo_fill(cr);
      Wheel(cr, u, 11, 22, 3);
      Wheel(cr, u, 21, 22, 3);
      cairo_move_to(cr, 25 * u, 17 * u);
      cairo_line_to(cr, 29 * u, 15 * u);
      cairo_stroke(cr);
      break;
    case SymbolClass::Ship:
      UnitPolygon(cr, u, {{5, 19}, {27, 19}, {23, 25}, {9, 25}});
      cairo_fill(cr);
      UnitPolygon(cr, u, {{16, 18}, {16, 5}, {24, 16}});
      cairo_fill(cr);
      break;
    case SymbolClass::Sapper:  // a pick and a spade, crossed
      cairo_set_line_width(cr, 2.2 * u);
      cairo_move_to(cr, 8 * u, 25 * u);
      cairo_line_to(cr, 22 * u, 9 * u);
      cairo_move_to(cr, 24 * u, 25 * u);
      cairo_line_to(cr, 12 * u, 11 * u);
      cairo_stroke(cr);
      cairo_move_to(cr, 14 * u, 6 * u);  // the pick's head
      cairo_curve_to(cr, 20 * u, 5 * u, 25 * u, 8 * u, 28 * u, 13 * u);
      cairo_stroke(cr);
      UnitPolygon(cr, u, {{7, 6}, {13, 6}, {14, 12}, {10, 15}, {6, 11}});  // the spade's blade
      cairo_fill(cr);
      break;
    default:
      break;
  }
}

// "NATO": the box and its class sign.
void NatoShape(cairo_t* cr, double u, SymbolClass what) {
  cairo_set_line_width(cr, 1.6 * u);
  const double x = 6 * u, y = 9 * u, w = 20 * u, h = 14 * u;
  if (what == SymbolClass::Leader) {
    cairo_move_to(cr, 9 * u, 26 * u);  // a flag on its pole
    cairo_line_to(cr, 9 * u, 6 * u);
    cairo_stroke(cr);
    cairo_rectangle(cr, 9 * u, 6 * u, 15 * u, 9 * u);
    cairo_fill(cr);
    return;
  }
  if (what == SymbolClass::Sapper) {  // the engineers' sign alone, large: a bridge on two legs
    cairo_rectangle(cr, x, y, w, 5 * u);
    cairo_rectangle(cr, x, y, 5 * u, h);
    cairo_rectangle(cr, x + w - 5 * u, y, 5 * u, h);
    cairo_fill(cr);
    return;
  }
  if (what == SymbolClass::Ship) {
    cairo_move_to(cr, x, y + 4 * u);
    cairo_line_to(cr, x + w, y + 4 * u);
    cairo_line_to(cr, x + w - 4 * u, y + h);
    cairo_line_to(cr, x + 4 * u, y + h);
    cairo_close_path(cr);
    cairo_stroke(cr);
    return;
  }
  cairo_rectangle(cr, x, y, w, h);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2.6 * u);  // the class sign bolder than its box
  switch (what) {
    case SymbolClass::Infantry:
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + w, y + h);
      cairo_move_to(cr, x + w, y);
      cairo_line_to(cr, x, y + h);
      cairo_stroke(cr);
      break;
    case SymbolClass::Cavalry:
      cairo_move_to(cr, x, y + h);
      cairo_line_to(cr, x + w, y);
      cairo_stroke(cr);
      break;
    case SymbolClass::Artillery:
    case SymbolClass::FourthClass:
      cairo_arc(cr, 16 * u, 16 * u, 5 * u, 0, 2 * kPi);
      cairo_fill(cr);
      if (what == SymbolClass::FourthClass) {  // horse guns: wheels under the box
        Wheel(cr, u, 11, 26, 2.2);
        Wheel(cr, u, 21, 26, 2.2);
      }
      break;
    case SymbolClass::Wagon:
      cairo_move_to(cr, x, y + h / 2);
      cairo_line_to(cr, x + w, y + h / 2);
      cairo_stroke(cr);
      Wheel(cr, u, 11, 26, 2.2);
      Wheel(cr, u, 21, 26, 2.2);
      break;
    default:
      break;
  }
}

// "Block": a solid shape per class.
void BlockShape(cairo_t* cr, double u, SymbolClass what) {
  switch (what) {
    case SymbolClass::Infantry:
      cairo_rectangle(cr, 5 * u, 11 * u, 22 * u, 10 * u);
      break;
    case SymbolClass::FourthClass:  // horse guns: the gun's disc on two wheels
      cairo_arc(cr, 16 * u, 14 * u, 7 * u, 0, 2 * kPi);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 10 * u, 25 * u, 2.8 * u, 0, 2 * kPi);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 22 * u, 25 * u, 2.8 * u, 0, 2 * kPi);
      break;
    case SymbolClass::Cavalry:
      UnitPolygon(cr, u, {{16, 6}, {27, 25}, {5, 25}});
      break;
    case SymbolClass::Artillery:
      cairo_arc(cr, 16 * u, 16 * u, 8 * u, 0, 2 * kPi);
      break;
    case SymbolClass::Leader:
      UnitPolygon(cr, u, {{16, 5}, {27, 16}, {16, 27}, {5, 16}});
      break;
    case SymbolClass::Wagon:
      UnitPolygon(cr, u, {{5, 10}, {27, 10}, {23, 21}, {9, 21}});
      cairo_fill(cr);
      cairo_arc(cr, 11 * u, 24 * u, 3 * u, 0, 2 * kPi);
      cairo_fill(cr);
      cairo_arc(cr, 21 * u, 24 * u, 3 * u, 0, 2 * kPi);
      break;
    case SymbolClass::Ship:
      cairo_arc(cr, 16 * u, 14 * u, 11 * u, 0, kPi);
      break;
    case SymbolClass::Sapper:  // a rampart: the block with merlons
      UnitPolygon(cr, u, {{5, 24}, {5, 11}, {10, 11}, {10, 15}, {14, 15}, {14, 11}, {18, 11}, {18, 15}, {22, 15},
                          {22, 11}, {27, 11}, {27, 24}});
      break;
    default:
      break;
  }
  cairo_fill(cr);
}

// The facing: a small wedge on the counter's edge; travel mode: march bars.
void FacingMark(cairo_t* cr, double u, int variant) {
  if (variant < 0) return;
  if (variant >= 6) {
    cairo_set_line_width(cr, 1.6 * u);
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, (8 + 6 * i) * u, 29 * u);
      cairo_line_to(cr, (11 + 6 * i) * u, 26.5 * u);
      cairo_line_to(cr, (14 + 6 * i) * u, 29 * u);
    }
    cairo_stroke(cr);
    variant -= 6;
  }
  const double a = -kPi / 2 + variant * kPi / 3, c = std::cos(a), s = std::sin(a);
  const double r = 14 * u, x = 16 * u + r * c, y = 16 * u + r * s;
  cairo_move_to(cr, x + 2.5 * u * c, y + 2.5 * u * s);
  cairo_line_to(cr, x - 3.0 * u * s - 1.5 * u * c, y + 3.0 * u * c - 1.5 * u * s);
  cairo_line_to(cr, x + 3.0 * u * s - 1.5 * u * c, y - 3.0 * u * c - 1.5 * u * s);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// Any other cell: a marker ring whose colour and ticks follow the cell number,
// so that no two neighbouring markers look alike.
void Marker(cairo_t* cr, double u, int cell) {
  const double hue = (cell * 37 % 360) / 360.0 * 2 * kPi;
  const Rgb colour{0.55 + 0.4 * std::cos(hue), 0.55 + 0.4 * std::cos(hue - 2.1), 0.55 + 0.4 * std::cos(hue + 2.1)};
  cairo_arc(cr, 16 * u, 16 * u, 7 * u, 0, 2 * kPi);
  SetColour(cr, colour);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5 * u);
  SetColour(cr, kInk);
  cairo_stroke(cr);
  for (int i = 0; i < cell % 6 + 1; ++i) {
    const double a = -kPi / 2 + i * kPi / 3;
    cairo_move_to(cr, 16 * u + 8 * u * std::cos(a), 16 * u + 8 * u * std::sin(a));
    cairo_line_to(cr, 16 * u + 12 * u * std::cos(a), 16 * u + 12 * u * std::sin(a));
  }
  cairo_stroke(cr);
}

// The compass rose: eight points, the north one red; the labels are drawn by the map.
void CompassRose(cairo_t* cr, double u) {
  for (int i = 7; i >= 0; --i) {
    const double a = -kPi / 2 + i * kPi / 4, r = (i % 2 ? 8.5 : 14.5) * u, w = (i % 2 ? 2.2 : 3.2) * u;
    const double c = std::cos(a), s = std::sin(a);
    cairo_move_to(cr, 16 * u + r * c, 16 * u + r * s);
    cairo_line_to(cr, 16 * u - w * s, 16 * u + w * c);
    cairo_line_to(cr, 16 * u + w * s, 16 * u - w * c);
    cairo_close_path(cr);
    SetColour(cr, i == 0 ? Rgb{0.75, 0.12, 0.10} : (i % 2 ? Rgb{0.55, 0.50, 0.40} : kPaper));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8 * u);
    SetColour(cr, kInk);
    cairo_stroke(cr);
  }
  cairo_arc(cr, 16 * u, 16 * u, 2 * u, 0, 2 * kPi);
  SetColour(cr, kInk);
  cairo_fill(cr);
}


// A stroke with a light edge under it, so marks read on every ground.
void InkStroke(cairo_t* cr, double u, double width, Rgb colour) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, (width + 1.6) * u);
  SetColour(cr, kPaper);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width * u);
  SetColour(cr, colour);
  cairo_stroke(cr);
}

// A short bar along side `side` of the cell's hex, at `inset` units from the centre.
void SideBar(cairo_t* cr, double u, int side, double inset, double half) {
  const double a = -kPi / 2 + side * kPi / 3, c = std::cos(a), s = std::sin(a);
  cairo_move_to(cr, (16 + inset * c - half * s) * u, (16 + inset * s + half * c) * u);
  cairo_line_to(cr, (16 + inset * c + half * s) * u, (16 + inset * s - half * c) * u);
}

void MarkerPicture(cairo_t* cr, double u, int cell, const SymbolCellMeaning& m) {
  const Rgb red{0.80, 0.10, 0.08};
  switch (m.marker) {
    case MarkerKind::UnitsHidden:
      RoundRectangle(cr, 10 * u, 10 * u, 12 * u, 12 * u, 2 * u);
      SetColour(cr, {0.55, 0.55, 0.55});
      cairo_fill_preserve(cr);
      InkStroke(cr, u, 1.2, kInk);
      return;
    case MarkerKind::Target:
      cairo_arc(cr, 16 * u, 16 * u, 9 * u, 0, 2 * kPi);
      cairo_move_to(cr, 16 * u, 3 * u);
      cairo_line_to(cr, 16 * u, 29 * u);
      cairo_move_to(cr, 3 * u, 16 * u);
      cairo_line_to(cr, 29 * u, 16 * u);
      InkStroke(cr, u, 2.0, red);
      return;
    case MarkerKind::Trail:
      for (int i = 0; i <= m.variant; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, (7 + 4.5 * (i % 5)) * u, (13 + 6 * (i / 5)) * u, 2.1 * u, 0, 2 * kPi);
      }
      SetColour(cr, {0.95, 0.85, 0.2});
      cairo_fill_preserve(cr);
      InkStroke(cr, u, 0.8, kInk);
      return;
    case MarkerKind::SightBlock:
      cairo_save(cr);  // an eye, struck through
      cairo_translate(cr, 16 * u, 16 * u);
      cairo_scale(cr, 10 * u, 5.5 * u);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      cairo_restore(cr);
      InkStroke(cr, u, 1.6, kInk);
      cairo_arc(cr, 16 * u, 16 * u, 2.5 * u, 0, 2 * kPi);
      SetColour(cr, kInk);
      cairo_fill(cr);
      cairo_move_to(cr, 6 * u, 26 * u);
      cairo_line_to(cr, 26 * u, 6 * u);
      InkStroke(cr, u, 2.0, red);
      return;
    case MarkerKind::FiredOn:
      for (int i = 0; i < 16; ++i) {  // a burst
        const double r = (i % 2 ? 4.5 : 10.0) * u, a = i * kPi / 8;
        cairo_line_to(cr, 16 * u + r * std::cos(a), 16 * u + r * std::sin(a));
      }
      cairo_close_path(cr);
      SetColour(cr, {1.0, 0.62, 0.1});
      cairo_fill_preserve(cr);
      InkStroke(cr, u, 1.0, red);
      return;
    case MarkerKind::Objective:
      for (int i = 0; i < 10; ++i) {  // a star in the owner's colour
        const double r = (i % 2 ? 4.5 : 11.0) * u, a = -kPi / 2 + i * kPi / 5;
        cairo_line_to(cr, 16 * u + r * std::cos(a), 16 * u + r * std::sin(a));
      }
      cairo_close_path(cr);
      SetColour(cr, Nations()[static_cast<size_t>(m.nation)].colour);
      cairo_fill_preserve(cr);
      InkStroke(cr, u, 1.2, kInk);
      return;
    case MarkerKind::Civilians:
      for (double x : {11.0, 21.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x * u, 11 * u, 2.5 * u, 0, 2 * kPi);
        cairo_move_to(cr, x * u, 14 * u);
        cairo_line_to(cr, x * u, 22 * u);
        cairo_move_to(cr, (x - 3) * u, 27 * u);
        cairo_line_to(cr, x * u, 22 * u);
        cairo_line_to(cr, (x + 3) * u, 27 * u);
      }
      InkStroke(cr, u, 1.6, kInk);
      return;
    case MarkerKind::Block:
      cairo_rectangle(cr, 8 * u, 8 * u, 16 * u, 16 * u);
      SetColour(cr, kInk);
      cairo_fill(cr);
      cairo_rectangle(cr, 8 * u, 8 * u, 16 * u, 16 * u);
      InkStroke(cr, u, 1.0, kInk);
      return;
    case MarkerKind::Skirmisher:
      for (int i = 0; i < 5; ++i) {  // scattered dots
        cairo_new_sub_path(cr);
        cairo_arc(cr, (7 + 4.5 * i) * u, (i % 2 ? 19 : 13) * u, 2.2 * u, 0, 2 * kPi);
      }
      SetColour(cr, kInk);
      cairo_fill(cr);
      return;
    case MarkerKind::Routed:
      cairo_move_to(cr, 8 * u, 8 * u);  // a broken, falling arrow
      cairo_line_to(cr, 15 * u, 15 * u);
      cairo_line_to(cr, 13 * u, 19 * u);
      cairo_line_to(cr, 23 * u, 25 * u);
      cairo_move_to(cr, 23 * u, 25 * u);
      cairo_line_to(cr, 16 * u, 25 * u);
      cairo_move_to(cr, 23 * u, 25 * u);
      cairo_line_to(cr, 22 * u, 18 * u);
      InkStroke(cr, u, 2.4, red);
      return;
    case MarkerKind::Uncrewed:
      cairo_move_to(cr, 7 * u, 19 * u);  // a gun with no crew, crossed
      cairo_line_to(cr, 25 * u, 12 * u);
      InkStroke(cr, u, 3.0, kInk);
      cairo_move_to(cr, 7 * u, 7 * u);
      cairo_line_to(cr, 25 * u, 25 * u);
      InkStroke(cr, u, 1.8, red);
      return;
    case MarkerKind::SupplySource:
      cairo_rectangle(cr, 9 * u, 11 * u, 14 * u, 12 * u);  // a crate
      SetColour(cr, {0.65, 0.45, 0.22});
      cairo_fill_preserve(cr);
      cairo_move_to(cr, 9 * u, 11 * u);
      cairo_line_to(cr, 23 * u, 23 * u);
      cairo_move_to(cr, 23 * u, 11 * u);
      cairo_line_to(cr, 9 * u, 23 * u);
      InkStroke(cr, u, 1.2, kInk);
      return;
    case MarkerKind::Dismounted:
      cairo_move_to(cr, 6 * u, 26 * u);  // a horseshoe
      cairo_arc(cr, 16 * u, 16 * u, 7 * u, kPi, 2 * kPi);
      cairo_line_to(cr, 23 * u, 26 * u);
      InkStroke(cr, u, 2.2, kInk);
      return;
    case MarkerKind::ControlState: {
      const Rgb states[4] = {{0.2, 0.7, 0.25}, {0.95, 0.8, 0.1}, {0.85, 0.15, 0.1}, {0.55, 0.55, 0.6}};
      cairo_arc(cr, 16 * u, 16 * u, 9 * u, 0, 2 * kPi);
      SetColour(cr, states[m.variant]);
      cairo_fill_preserve(cr);
      InkStroke(cr, u, 1.2, kInk);
      return;
    }
    case MarkerKind::ColumnOfMarch:
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 9 * u, (22 - 5 * i) * u);
        cairo_line_to(cr, 16 * u, (16 - 5 * i) * u);
        cairo_line_to(cr, 23 * u, (22 - 5 * i) * u);
      }
      InkStroke(cr, u, 1.8, kInk);
      return;
    case MarkerKind::Ladder:
      SideBar(cr, u, m.variant, 9, 3);
      SideBar(cr, u, m.variant, 13, 3);
      InkStroke(cr, u, 1.8, {0.45, 0.30, 0.15});
      return;
    case MarkerKind::Breastwork:
      SideBar(cr, u, m.variant, 11, 7);
      InkStroke(cr, u, 3.2, {0.50, 0.38, 0.22});
      return;
    case MarkerKind::OuterSide:  // a fort's outer side: a bold rampart line with ticks pointing out
      SideBar(cr, u, m.variant, 13, 7);
      for (int i = -1; i <= 1; ++i) {
        const double a = -kPi / 2 + m.variant * kPi / 3, c = std::cos(a), s = std::sin(a);
        const double x = 16 + 13 * c - 4.5 * i * s, y = 16 + 13 * s + 4.5 * i * c;
        cairo_move_to(cr, x * u, y * u);
        cairo_line_to(cr, (x + 2.5 * c) * u, (y + 2.5 * s) * u);
      }
      InkStroke(cr, u, 2.4, {0.30, 0.30, 0.34});
      return;
    case MarkerKind::Stakes:
      for (int i = -2; i <= 2; ++i) {
        const double a = -kPi / 2 + m.variant * kPi / 3, c = std::cos(a), s = std::sin(a);
        const double x = 16 + 11 * c - 2.8 * i * s, y = 16 + 11 * s + 2.8 * i * c;
        cairo_move_to(cr, (x - 1.5 * c) * u, (y - 1.5 * s) * u);
        cairo_line_to(cr, (x + 3 * c) * u, (y + 3 * s) * u);
      }
      InkStroke(cr, u, 1.2, {0.45, 0.30, 0.15});
      return;
    case MarkerKind::Shade: {
      const Rgb shades[3] = {{0.05, 0.05, 0.25}, {0.85, 0.55, 0.35}, {0.45, 0.25, 0.45}};
      cairo_arc(cr, 16 * u, 16 * u, 14 * u, 0, 2 * kPi);
      SetColour(cr, shades[m.variant], 0.45);
      cairo_fill(cr);
      cairo_arc(cr, 16 * u, 16 * u, 3 * u, 0, 2 * kPi);
      SetColour(cr, shades[m.variant]);
      cairo_fill(cr);
      return;
    }
    case MarkerKind::Carnage:
      for (int i = 0; i < 2 + m.variant % 3; ++i) {  // wreckage: broken wheels and planks
        cairo_move_to(cr, (8 + 5 * i) * u, (20 - 3 * (i % 2)) * u);
        cairo_line_to(cr, (14 + 5 * i) * u, (23 - 2 * (i % 2)) * u);
      }
      cairo_new_sub_path(cr);
      cairo_arc(cr, 12 * u, 14 * u, (2.5 + m.variant * 0.3) * u, 0, 2 * kPi);
      InkStroke(cr, u, 1.6, {0.35, 0.24, 0.14});
      return;
    case MarkerKind::Flag:
    case MarkerKind::LeaderFlag: {
      const Rgb colour = m.nation >= 0 ? Nations()[static_cast<size_t>(m.nation)].colour
                                       : (m.variant >= 12 ? Rgb{1.0, 0.85, 0.1} : Rgb{0.9, 0.9, 0.9});
      cairo_move_to(cr, 10 * u, 30 * u);
      cairo_line_to(cr, 10 * u, 4 * u);
      InkStroke(cr, u, 1.2, {0.3, 0.2, 0.1});
      if (m.marker == MarkerKind::Flag && m.variant == 1) {  // cavalry: a swallow-tailed guidon
        UnitPolygon(cr, u, {{10, 4}, {26, 4}, {21, 9}, {26, 14}, {10, 14}});
      } else {
        cairo_rectangle(cr, 10 * u, 4 * u, 15 * u, 10 * u);
      }
      SetColour(cr, colour);
      cairo_fill_preserve(cr);
      InkStroke(cr, u, 0.8, kInk);
      if ((m.marker == MarkerKind::Flag && m.variant == 2) || m.marker == MarkerKind::LeaderFlag) {
        cairo_arc(cr, 17.5 * u, 9 * u, 2.2 * u, 0, 2 * kPi);  // guard and leaders: a device
        SetColour(cr, kPaper);
        cairo_fill(cr);
      }
      return;
    }
    case MarkerKind::Casualties:
      for (int i = 0; i <= m.variant / 2 + 1; ++i) {  // the fallen, more with the losses
        const double x = 7 + (i * 7) % 19, y = 12 + (i * 5) % 12;
        cairo_move_to(cr, x * u, y * u);
        cairo_line_to(cr, (x + 6) * u, (y + 2) * u);
      }
      InkStroke(cr, u, 2.0, Nations()[static_cast<size_t>(m.nation)].colour);
      return;
    case MarkerKind::Abatis:
      for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, (7 + 5 * i) * u, 22 * u);
        cairo_line_to(cr, (11 + 5 * i) * u, (12 + (i + m.variant) % 3 * 2) * u);
      }
      InkStroke(cr, u, 1.8, {0.35, 0.24, 0.14});
      return;
    case MarkerKind::Trench:
      cairo_move_to(cr, 5 * u, (18 + m.variant % 2) * u);
      cairo_curve_to(cr, 12 * u, 12 * u, 20 * u, 24 * u, 27 * u, 16 * u);
      InkStroke(cr, u, 3.0, {0.40, 0.30, 0.18});
      return;
    case MarkerKind::Other:
      return Marker(cr, u, cell);
  }
}

// Paints what `draw` draws in ink over a light halo, so that it reads on dark
// and light counters alike.
template <typename Draw>
void InkWithHalo(cairo_t* cr, double u, Draw draw) {
  cairo_push_group(cr);
  SetColour(cr, kInk);
  draw();
  cairo_pattern_t* sign = cairo_pop_group(cr);
  SetColour(cr, kPaper, 0.8);
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      cairo_save(cr);
      cairo_translate(cr, dx * 0.9 * u, dy * 0.9 * u);
      cairo_mask(cr, sign);
      cairo_restore(cr);
    }
  }
  cairo_set_source(cr, sign);
  cairo_paint(cr);
  cairo_pattern_destroy(sign);
}

// Places points of a formation picture: `depth` units out from the cell's
// centre toward the facing, `across` units along it.
struct FrontFrame {
  double u, c, s;
  void MoveTo(cairo_t* cr, double depth, double across) const {
    cairo_move_to(cr, (16 + depth * c - across * s) * u, (16 + depth * s + across * c) * u);
  }
  void LineTo(cairo_t* cr, double depth, double across) const {
    cairo_line_to(cr, (16 + depth * c - across * s) * u, (16 + depth * s + across * c) * u);
  }
  void Bar(cairo_t* cr, double depth, double from, double to) const {
    MoveTo(cr, depth, from);
    LineTo(cr, depth, to);
  }
};

// A formation picture: it lies over the unit's picture, so it keeps to the
// counter's edge on the facing's side, where the symbols mark the facing too:
// an arrowhead pointing out, and inside it the formation, the ranks as bars
// seen from above. Travel mode adds a second arrowhead behind the first: the
// unit is on the march.
void FormationPicture(cairo_t* cr, double u, const SymbolCellMeaning& m) {
  const double a = -kPi / 2 + m.variant * kPi / 3;
  const FrontFrame front{u, std::cos(a), std::sin(a)};
  // A notched arrowhead reads its way at any angle, which a plain triangle does not.
  auto arrowhead = [&](double tip) {
    front.MoveTo(cr, tip, 0);
    front.LineTo(cr, tip - 7, 2.7);
    front.LineTo(cr, tip - 4.6, 0);
    front.LineTo(cr, tip - 7, -2.7);
    cairo_close_path(cr);
    cairo_fill(cr);
  };
  InkWithHalo(cr, u, [&] {
    arrowhead(15.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    switch (m.formation) {
      case FormationKind::Formed: break;
      case FormationKind::Travel: arrowhead(11.2); break;
      case FormationKind::Line:  // one long front
        cairo_set_line_width(cr, 2 * u);
        front.Bar(cr, 8.5, -6.5, 6.5);
        cairo_stroke(cr);
        break;
      case FormationKind::Extended:  // a wider front with gaps in it
        cairo_set_line_width(cr, 1.6 * u);
        for (double from : {-9.5, -2.0, 5.5}) front.Bar(cr, 8.5, from, from + 4);
        cairo_stroke(cr);
        break;
      case FormationKind::Shortened:  // half the front, twice the ranks
        cairo_set_line_width(cr, 1.5 * u);
        front.Bar(cr, 8.6, -3.2, 3.2);
        front.Bar(cr, 5.6, -3.2, 3.2);
        cairo_stroke(cr);
        break;
      case FormationKind::Block:  // as deep as wide
        front.MoveTo(cr, 9.6, -2.6);
        front.LineTo(cr, 9.6, 2.6);
        front.LineTo(cr, 4.6, 2.6);
        front.LineTo(cr, 4.6, -2.6);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    }
  });
}

void Symbol2DCell(cairo_t* cr, double u, int style, int cell, const SymbolCellMeaning& meaning) {
  if (cell == kCompassCell) return CompassRose(cr, u);
  if (meaning.what == SymbolClass::Counter) return Counter(cr, u, meaning.nation, meaning.variant);
  if (meaning.what == SymbolClass::Marker) return MarkerPicture(cr, u, cell, meaning);
  if (meaning.what == SymbolClass::Formation) return FormationPicture(cr, u, meaning);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (meaning.nation >= 0) {
    // A nation's leader: a disc of its colour behind the sign.
    cairo_arc(cr, 16 * u, 16 * u, 14 * u, 0, 2 * kPi);
    SetColour(cr, Nations()[static_cast<size_t>(meaning.nation)].colour);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2 * u);
    SetColour(cr, kInk);
    cairo_stroke(cr);
  }
  InkWithHalo(cr, u, [&] {
    if (style == 0) GraphicalShape(cr, u, meaning.what);
    if (style == 1) NatoShape(cr, u, meaning.what);
    if (style == 2) BlockShape(cr, u, meaning.what);
    FacingMark(cr, u, meaning.variant);
  });
}

// 3D figures: a figure of the sheet's kind, turned left or right by facing,
// its coat's hue following the picture row.
void Figure3DCell(cairo_t* cr, double w, double h, int kind, int cell, int perRow) {
  const int row = cell / perRow, facing = cell % 6;
  const double hue = row * 0.9;
  const Rgb coat{0.45 + 0.35 * std::cos(hue), 0.40 + 0.30 * std::cos(hue - 2.1), 0.45 + 0.35 * std::cos(hue + 2.1)};
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  if (facing >= 3) cairo_scale(cr, -1, 1);
  const double k = std::min(w, h) / 32.0;
  cairo_scale(cr, k, k);
  cairo_set_line_width(cr, 1.2);
  auto man = [&](double x, double y) {
    SetColour(cr, coat);
    cairo_rectangle(cr, x - 2, y - 6, 4, 8);
    cairo_fill(cr);
    SetColour(cr, {0.9, 0.75, 0.6});
    cairo_arc(cr, x, y - 8, 1.8, 0, 2 * kPi);
    cairo_fill(cr);
    SetColour(cr, kInk);
    cairo_move_to(cr, x - 1, y + 2);
    cairo_line_to(cr, x - 1, y + 7);
    cairo_move_to(cr, x + 1, y + 2);
    cairo_line_to(cr, x + 1, y + 7);
    cairo_move_to(cr, x + 3, y + 4);
    cairo_line_to(cr, x + 3, y - 13);
    cairo_stroke(cr);
  };
  auto horse = [&](double x, double y) {
    SetColour(cr, {0.42, 0.28, 0.16});
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 7, 3.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_move_to(cr, x + 5, y - 1);
    cairo_line_to(cr, x + 9, y - 7);
    for (double dx : {-5.0, -3.0, 3.0, 5.0}) {
      cairo_move_to(cr, x + dx, y + 2);
      cairo_line_to(cr, x + dx, y + 8);
    }
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    man(x, y - 4);
  };
  switch (kind) {
    case 0:
    case 3:
      SetColour(cr, {0.25, 0.25, 0.27});
      cairo_set_line_width(cr, 3.5);
      cairo_move_to(cr, -10, 4);
      cairo_line_to(cr, 10, -2);
      cairo_stroke(cr);
      SetColour(cr, {0.45, 0.3, 0.15});
      cairo_set_line_width(cr, 1.6);
      cairo_arc(cr, -3, 6, 5, 0, 2 * kPi);
      cairo_stroke(cr);
      if (kind == 3) horse(-9, 2);
      else man(9, 4);
      break;
    case 1: horse(0, 4); break;
    case 2: for (double x : {-9.0, 0.0, 9.0}) man(x, 6); break;
    case 4: man(0, 6); break;
    case 5:
      horse(0, 6);
      SetColour(cr, {0.85, 0.1, 0.1});
      cairo_rectangle(cr, 3, -14, 7, 5);
      cairo_fill(cr);
      break;
    case 6:
      SetColour(cr, {0.40, 0.26, 0.14});
      cairo_move_to(cr, -13, 4);
      cairo_line_to(cr, 13, 4);
      cairo_line_to(cr, 9, 10);
      cairo_line_to(cr, -9, 10);
      cairo_close_path(cr);
      cairo_fill(cr);
      SetColour(cr, kPaper);
      cairo_move_to(cr, 0, 3);
      cairo_line_to(cr, 0, -13);
      cairo_line_to(cr, 9, 1);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    default: break;
  }
  cairo_restore(cr);
}

// 3D bases: a flat ellipse in the colour of the nation its cell serves
// (cells 6 + f + 3 (n mod 2) + 24 (n div 2)); the plain cells a neutral grey.
void Base3DCell(cairo_t* cr, double w, double h, int cell) {
  // Blocks of 24 per pair of nations: 0-5 grey, then 6-11 the pair's bases,
  // 12-17 the same selected, 18-23 highlighted; a highlighted selected base
  // runs on into the first six cells of the next block.
  const int inBlock = cell % 24, block = cell / 24;
  const bool spill = block > 0 && inBlock < 6;
  Rgb colour{0.55, 0.55, 0.55};
  if (inBlock >= 6 || spill) {
    const int pair = spill ? block - 1 : block;
    const int nation = (2 * pair + ((inBlock + 18) % 6) / 3) % kPictureNations;
    colour = Nations()[static_cast<size_t>(nation)].colour;
  }
  const bool highlighted = inBlock >= 18 || spill;
  const bool selected = (inBlock >= 12 && inBlock < 18) || spill;
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, w / 2 - 1.5, h / 2 - 1.5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  SetColour(cr, selected ? Mix(colour, Rgb{1, 1, 1}, 0.45) : colour);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(1.0, h / (selected ? 6 : 12)));
  SetColour(cr, highlighted ? Rgb{1.0, 0.9, 0.1} : selected ? Rgb{1, 1, 1} : Shade(colour, 0.5));
  cairo_stroke(cr);
}

// Portraits: head and shoulders on an oval, coat in the nation's colour where known.
// On the map (`onCounter`) a portrait leaves its ground clear, so that the
// leader's counter shows its nation's colour around it.
void PortraitCell(cairo_t* cr, double s, int cell, Rgb coat, bool onCounter = false) {
  const double u = s / 32;
  if (onCounter) {
    cairo_translate(cr, 3 * u, 3 * u);
    cairo_scale(cr, 26.0 / 32, 26.0 / 32);
  } else {
    RoundRectangle(cr, 1 * u, 1 * u, 30 * u, 30 * u, 4 * u);
    SetColour(cr, Mix(kPaper, coat, 0.25));
    cairo_fill(cr);
  }
  SetColour(cr, coat);
  cairo_arc(cr, 16 * u, 31 * u, 12 * u, kPi, 2 * kPi);
  cairo_fill(cr);
  SetColour(cr, {0.92, 0.78, 0.64});
  cairo_arc(cr, 16 * u, 13 * u, 6 * u, 0, 2 * kPi);
  cairo_fill(cr);
  // Hats and beards vary with the picture number.
  SetColour(cr, Shade(coat, 0.4));
  if (cell % 3 == 0) cairo_rectangle(cr, 9 * u, 5 * u, 14 * u, 3 * u);
  if (cell % 3 == 1) cairo_arc(cr, 16 * u, 9 * u, 6.5 * u, kPi, 2 * kPi);
  if (cell % 3 == 2) cairo_arc(cr, 16 * u, 17 * u, 4 * u, 0, kPi);
  cairo_fill(cr);
}



Rgb HueColour(int i) {
  const double hue = i * 0.7;
  return {0.45 + 0.3 * std::cos(hue), 0.45 + 0.3 * std::cos(hue - 2.1), 0.45 + 0.3 * std::cos(hue + 2.1)};
}

// Forts: a wall piece along the structure's side (column = its direction),
// a tower or gate at that side; row 1 the same in ruins.
void FortCell(cairo_t* cr, double w, double h, int structure, int cell) {
  const int side = cell % 6;
  const bool ruined = cell >= 6;
  const double a = -kPi / 2 + side * kPi / 3, ux = std::cos(a) * w * 0.38, uy = std::sin(a) * h * 0.38;
  const double t = std::max(1.5, std::min(w, h) / 8);
  const Rgb stone{0.62, 0.60, 0.55};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, ruined ? Shade(stone, 0.6) : stone);
  if (structure <= 2) {  // walls and gate: a rampart across the side
    cairo_set_line_width(cr, t * (structure == 1 ? 1.4 : 1.0));
    cairo_move_to(cr, w / 2 + ux - uy * 0.6, h / 2 + uy + ux * 0.6 * h / w);
    cairo_line_to(cr, w / 2 + ux + uy * 0.6, h / 2 + uy - ux * 0.6 * h / w);
    if (ruined) cairo_set_dash(cr, std::array<double, 2>{t, t}.data(), 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  if (structure >= 2) {  // gate and towers: a block at the side's middle
    const double r = t * (structure == 2 ? 0.9 : structure == 3 ? 1.3 : 1.1);
    cairo_rectangle(cr, w / 2 + ux * 0.9 - r, h / 2 + uy * 0.9 - r, 2 * r, 2 * r);
    SetColour(cr, structure == 2 ? Rgb{0.45, 0.30, 0.18} : (ruined ? Shade(stone, 0.5) : Shade(stone, 0.85)));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1.0, t / 3));
    SetColour(cr, kInk);
    cairo_stroke(cr);
  } else {
    cairo_arc(cr, w / 2 + ux, h / 2 + uy, t * 0.5, 0, 2 * kPi);
    SetColour(cr, kInk);
    cairo_fill(cr);
  }
}

// Effects: a flash that grows and fades over the twelve frames of a row.
void EffectCell(cairo_t* cr, double s, int style, int cell) {
  const int frame = cell % 12, row = cell / 12;
  const double grow = (frame + 1) / 12.0, fade = 1.0 - 0.6 * grow;
  double x = s / 2, y = s / 2;
  if (style == 1) {  // firing: smoke leaving towards the direction of the row's group
    const double a = -kPi / 2 + (row % 6) * kPi / 3;
    x += std::cos(a) * s * 0.3 * grow;
    y += std::sin(a) * s * 0.3 * grow;
  }
  const double r = s * (0.12 + 0.3 * grow) * (row >= 12 || (style == 0 && row < 5) ? 1.0 : 0.7);
  SetColour(cr, {0.75, 0.75, 0.72}, 0.9 * fade);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_fill(cr);
  SetColour(cr, {1.0, 0.75 - 0.4 * grow, 0.15}, 1.0);
  cairo_arc(cr, x, y, std::max(1.5, r * (0.6 - 0.4 * grow)), 0, 2 * kPi);
  cairo_fill(cr);
}

// A side's banner: a flag in the first nation of that side, framed as its counters.
void Banner(cairo_t* cr, double x, double y, double w, double h, int side) {
  int nation = 0;
  while (nation < kPictureNations - 1 && Nations()[static_cast<size_t>(nation)].side != side) ++nation;
  SetColour(cr, {0.30, 0.22, 0.12});
  cairo_set_line_width(cr, w / 14);
  cairo_move_to(cr, x, y + h * 1.6);
  cairo_line_to(cr, x, y);
  cairo_stroke(cr);
  if (side == 0) RoundRectangle(cr, x, y, w, h, h / 8);
  else CutRectangle(cr, x, y, w, h, h / 5);
  SetColour(cr, Nations()[static_cast<size_t>(nation)].colour);
  cairo_fill_preserve(cr);
  SetColour(cr, side == 0 ? kPaper : kInk);
  cairo_set_line_width(cr, h / 12);
  cairo_stroke(cr);
}

// Screens: a field under the sky, the winner's banners (both for a draw and the cover).
void SceneCell(cairo_t* cr, double w, double h, int style) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h * 0.6);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.62, 0.85);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.86, 0.88, 0.86);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  SetColour(cr, {0.44, 0.58, 0.30});
  cairo_move_to(cr, 0, h * 0.62);
  for (int i = 0; i <= 8; ++i) cairo_line_to(cr, w * i / 8, h * (0.58 + 0.05 * std::sin(i * 1.7)));
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  cairo_fill(cr);
  const double bw = w / 6, bh = h / 6;
  if (style == 1 || style == 3 || style == 4) Banner(cr, w * 0.25, h * 0.25, bw, bh, 0);
  if (style == 2 || style == 3 || style == 4) Banner(cr, w * 0.6, h * 0.25, bw, bh, 1);
}

// One tile of the phase box: a one-pixel frame, the field, the six phase
// marks with this column's lit, and a dark plate under the turn numbers
// that the game writes at (44, 115) and (78, 115).
void PhaseBoxCell(cairo_t* cr, double w, double h, int column, int row) {
  SetColour(cr, kInk);
  cairo_paint(cr);
  cairo_translate(cr, 1, 1);
  SceneCell(cr, w - 1, h - 1, 5);
  if (row == 1) {  // the second row of tiles stands at dusk
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.3, 0.35);
    cairo_paint(cr);
  }
  for (int i = 0; i < 6; ++i) {
    cairo_arc(cr, w * (0.12 + 0.15 * i), h * 0.3, i == column ? h / 9 : h / 16, 0, 2 * kPi);
    SetColour(cr, i == column ? HueColour(column * 2) : Rgb{0.5, 0.5, 0.5});
    cairo_fill(cr);
  }
  SetColour(cr, kInk, 0.8);
  RoundRectangle(cr, 8, 102, 90, 26, 5);
  cairo_fill(cr);
  const double unit = 1.0;
  StrokeText(cr, "OF", 61 - StrokeTextWidth("OF", unit) / 2, 111, unit);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, kPaper);
  cairo_stroke(cr);
}

// A category bar's choice of category spans three buttons: one letter of the
// category's name on each, on a band that runs across the three.
void CategoryChoiceCell(cairo_t* cr, double s, int command, int part) {
  const double u = s / 20;
  static const char* const kNames[6] = {"ALL", "UNI", "COM", "REP", "MAP", "HIG"};
  cairo_rectangle(cr, part == 0 ? 2 * u : 0, 4 * u, s - (part == 1 ? 0 : 2 * u), 12 * u);
  SetColour(cr, HueColour(command - 1140), 1.0);
  cairo_fill(cr);
  const std::string_view letter(kNames[(command - 1151) % 6] + part, 1);
  const double unit = 1.4 * u;
  StrokeText(cr, letter, 10 * u - StrokeTextWidth(letter, unit) / 2, 10 * u - 3 * unit, unit);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, std::max(1.0, 1.1 * unit));
  SetColour(cr, kPaper);
  cairo_stroke(cr);
}

// Toolbar buttons: the pictogram of the command's meaning, in the command
// numbers of the program the strip belongs to. `part` counts the same
// command's buttons before this one.
void ToolbarCell(cairo_t* cr, double s, int style, int command, int part) {
  if (command >= 1151 && command <= 1156) return CategoryChoiceCell(cr, s, command, part % 3);
  const CommandSet set = style == kEditorToolbarStyle || style == kEditorLargeToolbarStyle ? CommandSet::ScenarioEditor
                         : style == 1                                                    ? CommandSet::SubmapEditor
                                                                                         : CommandSet::Game;
  DrawCommandPictogram(cr, s, set, command);
}

// The organisation tree's images: item kinds, then nations' flags.
void SidesCell(cairo_t* cr, double s, int cell) {
  const double u = s / 18;
  if (cell >= 10) {
    const NationLook& look = Nations()[static_cast<size_t>(cell - 10)];
    if (look.side == 0) RoundRectangle(cr, 2 * u, 4 * u, 14 * u, 10 * u, 2 * u);
    else CutRectangle(cr, 2 * u, 4 * u, 14 * u, 10 * u, 3 * u);
    SetColour(cr, look.colour);
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, u);
    cairo_stroke(cr);
    return;
  }
  SetColour(cr, kInk);
  if (cell <= 4) {  // organisation levels: one to five bars
    for (int i = 0; i < 5 - cell; ++i) {
      cairo_rectangle(cr, 3 * u, (3 + i * 2.6) * u, 12 * u, 1.6 * u);
      cairo_fill(cr);
    }
    return;
  }
  const SymbolClass kinds[5] = {SymbolClass::Leader, SymbolClass::Infantry, SymbolClass::Wagon, SymbolClass::Ship,
                                SymbolClass::Ship};
  cairo_translate(cr, 0, cell == 9 ? 2 * u : 0);
  BlockShape(cr, s / 32, kinds[cell - 5]);
}

// A player's mark: a badge of its own colour with its position in the list.
// Cell 0 stays white, which the lists and trees draw as nothing.
void PlayerMarkCell(cairo_t* cr, double w, double h, int cell) {
  if (cell == 0) return;
  RoundRectangle(cr, 0.5, 0.5, w - 1, h - 1, 3);
  SetColour(cr, Shade(HueColour(cell * 3), 0.8));
  cairo_fill_preserve(cr);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  const std::string number = std::to_string(cell);
  const double unit = std::min(1.4, (w - 6) / StrokeTextWidth(number, 1.0));
  StrokeText(cr, number, (w - StrokeTextWidth(number, unit)) / 2, (h - 6 * unit) / 2, unit);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, kPaper);
  cairo_stroke(cr);
}

// Cursors 7-12: cross hairs with arms of 21, 25 and 29 pixels, then the same with a circle.
void CursorCell(cairo_t* cr, int cursor) {
  const double arm = 21 + 4 * ((cursor - 7) % 3), c = 16;
  for (int pass = 0; pass < 2; ++pass) {
    SetColour(cr, pass == 0 ? kPaper : kInk);
    cairo_set_line_width(cr, pass == 0 ? 3 : 1);
    cairo_move_to(cr, c - arm / 2, c);
    cairo_line_to(cr, c + arm / 2, c);
    cairo_move_to(cr, c, c - arm / 2);
    cairo_line_to(cr, c, c + arm / 2);
    if (cursor >= 10) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, c, c, arm / 3, 0, 2 * kPi);
    }
    cairo_stroke(cr);
  }
}

// The command of the strip's picture i (separators have none).
int ToolbarCommandOf(int style, int picture) {
  for (int command : ToolbarCommands(style)) {
    if (command != 0 && picture-- == 0) return command;
  }
  return 0;
}

// How many pictures of the same command come right before picture i.
int ToolbarRepeatOf(int style, int picture) {
  const int command = ToolbarCommandOf(style, picture);
  int repeat = 0;
  while (picture - repeat > 0 && ToolbarCommandOf(style, picture - repeat - 1) == command) ++repeat;
  return repeat;
}

// Unit pictures: troops of a class on a light ground, the class and the
// coat's hue following the picture number.
// On the map a picture lies on the unit's counter: it leaves the counter's
// edge clear and its ground lets the counter through, so that the nation's
// colour shows around and under the troops.
void TroopPictureCell(cairo_t* cr, double w, double h, int cell, bool onCounter) {
  const double s = std::min(w, h), u = s / 32;
  const SymbolClass classes[3] = {SymbolClass::Infantry, SymbolClass::Cavalry, SymbolClass::Artillery};
  if (onCounter) {
    // On the map the nation's colour is the counter's: the troops alone, in
    // ink with a light halo, a little smaller than the counter.
    const double k = (s - 6 * u) / s;
    cairo_translate(cr, (w - s) / 2 + s / 2, (h - s) / 2 + s / 2);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -s / 2, -s / 2);
    InkWithHalo(cr, u, [&] { GraphicalShape(cr, u, classes[cell % 3]); });
    return;
  }
  RoundRectangle(cr, 1, 1, w - 2, h - 2, 3 * u);
  SetColour(cr, Mix(kPaper, HueColour(cell), 0.3));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(1.0, u));
  SetColour(cr, Shade(HueColour(cell), 0.6));
  cairo_stroke(cr);
  cairo_translate(cr, (w - s) / 2, (h - s) / 2);
  SetColour(cr, Shade(HueColour(cell), 0.5));
  GraphicalShape(cr, u, classes[cell % 3]);
}

constexpr Rgb kPanel{0.32, 0.29, 0.24};  // the panel's dark wood

// A box frame: the nation's colour in a bevelled frame; selected boxes glow.
void PanelBoxCell(cairo_t* cr, double w, double h, int cell, bool leader) {
  const NationLook& look = Nations()[static_cast<size_t>(cell / 2)];
  const bool selected = cell % 2 == 1;
  SetColour(cr, selected ? Rgb{0.95, 0.85, 0.35} : kPanel);
  cairo_paint(cr);
  if (look.side == 0) RoundRectangle(cr, 3, 3, w - 6, h - 6, 6);
  else CutRectangle(cr, 3, 3, w - 6, h - 6, 9);
  SetColour(cr, Mix(look.colour, kPanel, leader ? 0.35 : 0.55));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColour(cr, look.side == 0 ? kPaper : kInk);
  cairo_stroke(cr);
}

// Panel grounds: wood (0), a terrain frame (1), a name plate (2).
void PanelTileCell(cairo_t* cr, double w, double h, int style) {
  SetColour(cr, style == 2 ? Rgb{0.80, 0.74, 0.58} : kPanel);
  cairo_paint(cr);
  cairo_set_line_width(cr, 1);
  SetColour(cr, style == 2 ? Rgb{0.62, 0.55, 0.40} : Shade(kPanel, 0.8));
  for (double y = 3; y < h; y += 6) {  // grain
    cairo_move_to(cr, 0, y + 0.5);
    cairo_curve_to(cr, w / 3, y - 1.5, 2 * w / 3, y + 2.5, w, y + 0.5);
  }
  cairo_stroke(cr);
  if (style == 1) {
    cairo_rectangle(cr, 4, 4, w - 8, h - 8);
    SetColour(cr, {0.46, 0.60, 0.28});
    cairo_fill_preserve(cr);
    SetColour(cr, kPaper);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

void PagingArrowCell(cairo_t* cr, double w, double h, int style) {
  const int direction = style / 3, state = style % 3;
  SetColour(cr, state == 1 ? Shade(kPanel, 0.7) : kPanel);
  cairo_paint(cr);
  const double cx = w / 2 + (state == 1 ? 1 : 0), cy = h / 2 + (state == 1 ? 1 : 0), r = std::min(w, h) * 0.35;
  const double a = direction == 0 ? -kPi / 2 : direction == 1 ? kPi / 2 : direction == 2 ? kPi : 0;
  cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  cairo_line_to(cr, cx + r * std::cos(a + 2.3), cy + r * std::sin(a + 2.3));
  cairo_line_to(cr, cx + r * std::cos(a - 2.3), cy + r * std::sin(a - 2.3));
  cairo_close_path(cr);
  SetColour(cr, state == 2 ? Rgb{0.5, 0.48, 0.44} : kPaper);
  cairo_fill(cr);
}

void PaintCell(cairo_t* cr, const PictureSheetLayout& sheet, int cell) {
  const double w = sheet.cellWidth, h = sheet.cellHeight;
  switch (sheet.kind) {
    case PictureSheetKind::Symbols2D: {
      const double margin = PictureMargin(sheet);
      cairo_translate(cr, margin, margin);
      const SymbolCellMeaning meaning = SymbolCellOf(sheet, cell, {TitleType(), IsSpecialTitle()});
      return Symbol2DCell(cr, (w - 2 * margin) / 32, sheet.style, cell, meaning);
    }
    case PictureSheetKind::Symbols3D: {
      const SymbolCellMeaning meaning = Symbol3DCellOf(cell);
      if (meaning.what == SymbolClass::Counter) return Counter(cr, w / 32, meaning.nation, meaning.variant);
      return MarkerPicture(cr, w / 32, cell, meaning);
    }
    case PictureSheetKind::Figures3D: return Figure3DCell(cr, w, h, sheet.style, cell, sheet.columns);
    case PictureSheetKind::Bases3D: return Base3DCell(cr, w, h, cell);
    case PictureSheetKind::UnitPictures: return TroopPictureCell(cr, w, h, cell, sheet.name.rfind("Map/", 0) == 0);
    case PictureSheetKind::Leaders:
      if (sheet.name.rfind("Map/", 0) == 0) return PortraitCell(cr, std::min(w, h), cell, {0.22, 0.20, 0.18}, true);
      return PortraitCell(cr, std::min(w, h), cell, HueColour(cell + 5));
    case PictureSheetKind::Anon:
      return PortraitCell(cr, std::min(w, h), cell % 12, Nations()[static_cast<size_t>(cell / 12 % kPictureNations)].colour);
    case PictureSheetKind::Fort: return FortCell(cr, w, h, sheet.style, cell);
    case PictureSheetKind::Effect: return EffectCell(cr, w, sheet.style, cell);
    case PictureSheetKind::Unknown: return PortraitCell(cr, std::min(w, h), 0, cell == 0 ? Rgb{0.4, 0.4, 0.6} : Rgb{0.6, 0.4, 0.4});
    case PictureSheetKind::Scene:
      if (sheet.style == 0) return PhaseBoxCell(cr, w, h, cell % sheet.columns, cell / sheet.columns);
      return SceneCell(cr, w, h, sheet.style);
    case PictureSheetKind::Toolbar: 
      return ToolbarCell(cr, w, sheet.style, ToolbarCommandOf(sheet.style, cell), ToolbarRepeatOf(sheet.style, cell));
    case PictureSheetKind::Sides: return SidesCell(cr, w, cell);
    case PictureSheetKind::Players: return PlayerMarkCell(cr, w, h, cell);
    case PictureSheetKind::Cursor: return CursorCell(cr, sheet.style);
    case PictureSheetKind::PanelBox: return PanelBoxCell(cr, w, h, cell, sheet.style == 1);
    case PictureSheetKind::PanelTile: return PanelTileCell(cr, w, h, sheet.style);
    case PictureSheetKind::SideBanner:
      SetColour(cr, kPanel);
      cairo_paint(cr);
      return Banner(cr, 8, 2, w - 16, h - 4, sheet.style);
    case PictureSheetKind::PagingArrow: return PagingArrowCell(cr, w, h, sheet.style);
    case PictureSheetKind::FortShape: return FortShapeCell(cr, w, h, cell / sheet.columns, cell % sheet.columns);
  }
}

}  // namespace

void PaintPictureSheet(cairo_surface_t* surface, const PictureSheetLayout& sheet) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  // The tree and the submap editor's toolbar take white for their ground.
  const bool whiteToolbar = sheet.style == 1 || sheet.style == kEditorToolbarStyle || sheet.style == kEditorLargeToolbarStyle;
  if (sheet.kind == PictureSheetKind::Sides || sheet.kind == PictureSheetKind::Players || (sheet.kind == PictureSheetKind::Toolbar && whiteToolbar)) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  for (int cell = 0; cell < sheet.columns * sheet.rows; ++cell) {
    cairo_save(cr);
    cairo_rectangle(cr, (cell % sheet.columns) * sheet.cellWidth, (cell / sheet.columns) * sheet.cellHeight,
                    sheet.cellWidth, sheet.cellHeight);
    cairo_clip(cr);
    cairo_translate(cr, (cell % sheet.columns) * sheet.cellWidth, (cell / sheet.columns) * sheet.cellHeight);
    PaintCell(cr, sheet, cell);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
}
