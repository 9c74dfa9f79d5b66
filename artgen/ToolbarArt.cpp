#include "artgen/ToolbarArt.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "artgen/Palette.h"
#include "artgen/StrokeFont.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr Rgb kInk{0.10, 0.10, 0.12};
constexpr Rgb kLight{0.98, 0.97, 0.92};
constexpr Rgb kRed{0.80, 0.18, 0.12};
constexpr Rgb kGold{0.95, 0.74, 0.14};
constexpr Rgb kBlue{0.20, 0.42, 0.78};
constexpr Rgb kGreen{0.30, 0.58, 0.24};
constexpr Rgb kBrown{0.58, 0.40, 0.20};
constexpr Rgb kGrey{0.62, 0.62, 0.64};

// What the picture shows; the frame tells the command's family.
enum class Emblem {
  Arrow, DoubleArrow, Computer, Disk, Page, Folder, StackUp, StackDown, Formation, Skirmish, TurnClockwise,
  TurnCounterclockwise, AboutFace, Block, ExtendedLine, Column, Charge, Bridge, CounterCross, Undo, Cannon, Shield,
  FallenStar, Bars, Clock, OpenLock, ClosedLock, Arrival, Tree, Pin, Star, Crate, Cloud, Cup, Swords, Scales,
  SwordsFlash, MagnifierPlus, MagnifierMinus, Corners, Jump, Letters, Digits, Contours, Slope, PlusMinus, Mountain,
  Grave, Honeycomb, StarOnStack, CounterSlash, Base, Swatches, Reach, Eye, RangeStar, Flash, BrokenChain, Zigzag,
  Sleep, Isolated, Cartridge, Spyglass, Wagon, StarAndMen, NextStack, PreviousStack, MoveFire, Pointer, Speed1,
  Speed2, Speed3, Speed4, Pause, Question, Place, WhiteFlag, Swap,
};

enum class Frame { None, Sheet, Hex, Map };
enum class Badge { None, Plus, Minus, Cross };

struct Look {
  Frame frame;
  Emblem emblem;
  Badge badge = Badge::None;
};

struct CommandLook {
  int command;
  Look look;
};

using E = Emblem;
using F = Frame;
using B = Badge;

constexpr CommandLook kGameLooks[] = {
    {201, {F::None, E::Arrow}}, {202, {F::None, E::DoubleArrow}}, {910, {F::None, E::Computer}},
    {103, {F::None, E::Disk}}, {301, {F::None, E::StackUp}}, {302, {F::None, E::StackDown}},
    {306, {F::None, E::Formation}}, {307, {F::None, E::Skirmish}}, {304, {F::None, E::TurnCounterclockwise}},
    {305, {F::None, E::AboutFace}}, {303, {F::None, E::TurnClockwise}}, {308, {F::None, E::Block}},
    {309, {F::None, E::ExtendedLine}}, {310, {F::None, E::Charge}}, {312, {F::None, E::Bridge, B::Plus}},
    {313, {F::None, E::CounterCross}}, {315, {F::None, E::Undo}}, {314, {F::None, E::Cannon}},
    {909, {F::None, E::Shield}},
    {604, {F::Sheet, E::FallenStar}}, {601, {F::Sheet, E::Bars}}, {501, {F::Sheet, E::Clock}},
    {503, {F::Sheet, E::OpenLock}}, {502, {F::Sheet, E::Arrival}}, {605, {F::Sheet, E::CounterCross}},
    {720, {F::Sheet, E::Tree}}, {607, {F::Sheet, E::Pin}}, {602, {F::Sheet, E::Star}}, {603, {F::Sheet, E::Crate}},
    {609, {F::Sheet, E::Cloud}}, {606, {F::Sheet, E::Cup}},
    {401, {F::None, E::Swords}}, {403, {F::None, E::Swords, B::Plus}}, {405, {F::None, E::Scales}},
    {404, {F::None, E::SwordsFlash}}, {402, {F::None, E::Swords, B::Cross}},
    {1501, {F::None, E::MagnifierPlus}}, {1502, {F::None, E::MagnifierMinus}}, {711, {F::None, E::Corners}},
    {722, {F::None, E::Jump}}, {712, {F::Map, E::Letters}}, {717, {F::Map, E::Digits}}, {713, {F::Map, E::Contours}},
    {714, {F::Map, E::Slope}}, {718, {F::Map, E::PlusMinus}}, {716, {F::Map, E::Mountain}},
    {706, {F::Map, E::Star}}, {704, {F::Map, E::Grave}}, {715, {F::Map, E::Honeycomb}},
    {705, {F::Map, E::StarOnStack}}, {701, {F::Map, E::CounterSlash}}, {702, {F::Map, E::Base}},
    {724, {F::Map, E::Swatches}}, {708, {F::Map, E::Reach}}, {709, {F::Map, E::Eye}}, {710, {F::Map, E::RangeStar}},
    {802, {F::Hex, E::Flash}}, {803, {F::Hex, E::Arrow}}, {808, {F::Hex, E::ClosedLock}},
    {814, {F::Hex, E::BrokenChain}}, {805, {F::Hex, E::Zigzag}}, {813, {F::Hex, E::Sleep}},
    {809, {F::Hex, E::Isolated}}, {812, {F::Hex, E::Cartridge}}, {801, {F::Hex, E::Spyglass}},
    {806, {F::Hex, E::Wagon}}, {811, {F::Hex, E::Tree}}, {817, {F::Hex, E::StarAndMen}},
    {1503, {F::None, E::NextStack}}, {1504, {F::None, E::PreviousStack}}, {1615, {F::None, E::MoveFire}},
    {1505, {F::None, E::Pointer}}, {1612, {F::None, E::Speed1}}, {1611, {F::None, E::Speed2}},
    {1610, {F::None, E::Speed3}}, {1609, {F::None, E::Speed4}}, {1613, {F::None, E::Pause}},
};

constexpr CommandLook kEditorLooks[] = {
    {1701, {F::None, E::Place}}, {101, {F::None, E::Page}}, {102, {F::None, E::Folder}}, {103, {F::None, E::Disk}},
    {404, {F::None, E::TurnCounterclockwise}}, {403, {F::None, E::TurnClockwise}}, {405, {F::None, E::AboutFace}},
    {406, {F::None, E::Column}}, {408, {F::None, E::Skirmish}}, {407, {F::None, E::Block}},
    {410, {F::None, E::Bars, B::Plus}}, {411, {F::None, E::Bars, B::Minus}}, {412, {F::None, E::Sleep, B::Plus}},
    {413, {F::None, E::Sleep, B::Minus}}, {414, {F::None, E::Zigzag}}, {415, {F::None, E::WhiteFlag}},
    {420, {F::None, E::ClosedLock}}, {423, {F::None, E::CounterCross}}, {501, {F::None, E::Bridge}},
    {502, {F::None, E::Star}}, {1501, {F::None, E::MagnifierPlus}}, {1502, {F::None, E::MagnifierMinus}},
    {901, {F::Map, E::CounterSlash}}, {902, {F::Map, E::Base}}, {904, {F::Map, E::StarOnStack}},
    {905, {F::Map, E::Star}}, {908, {F::Map, E::Eye}}, {912, {F::Map, E::Contours}}, {910, {F::None, E::Corners}},
    {915, {F::None, E::Jump}}, {1008, {F::Hex, E::ClosedLock}}, {1005, {F::Hex, E::Zigzag}},
    {1012, {F::Hex, E::Cartridge}}, {1011, {F::Hex, E::Tree}}, {1401, {F::None, E::Question}},
};

constexpr CommandLook kSubmapLooks[] = {
    {1401, {F::None, E::Swap}}, {101, {F::None, E::Page}}, {102, {F::None, E::Folder}}, {103, {F::None, E::Disk}},
    {1501, {F::None, E::MagnifierPlus}}, {1502, {F::None, E::MagnifierMinus}}, {902, {F::None, E::Jump}},
    {1201, {F::None, E::Question}},
};

template <size_t N>
const Look* FindLook(const CommandLook (&table)[N], int command) {
  for (const CommandLook& entry : table) {
    if (entry.command == command) return &entry.look;
  }
  return nullptr;
}

const Look* LookOf(CommandSet set, int command) {
  switch (set) {
    case CommandSet::Game: return FindLook(kGameLooks, command);
    case CommandSet::ScenarioEditor: return FindLook(kEditorLooks, command);
    case CommandSet::SubmapEditor: return FindLook(kSubmapLooks, command);
  }
  return nullptr;
}

// Draws on the 20-unit grid; strokes keep one weight whatever the scale a
// frame shrinks its emblem to.
class Painter {
 public:
  explicit Painter(cairo_t* cr) : cr(cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  }

  void Emblem(Emblem what);
  void Frame(Frame frame);
  void Badge(Badge badge);
  // Shrinks what follows by `scale` about the point (x, y).
  void Shrink(double scale, double x, double y) {
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -10, -10);
    weight /= scale * 1.25;
  }

 private:
  void Colour(Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }
  void Ink(double width = 1.5) {
    cairo_set_line_width(cr, width * weight);
    Colour(kInk);
    cairo_stroke(cr);
  }
  void FillInk(Rgb fill, double width = 1.2) {
    Colour(fill);
    cairo_fill_preserve(cr);
    Ink(width);
  }
  void Poly(std::initializer_list<std::array<double, 2>> points) {
    bool first = true;
    for (const auto& [x, y] : points) {
      if (first) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
      first = false;
    }
    cairo_close_path(cr);
  }
  void Line(double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
  }
  void Circle(double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
  }
  void Rect(double x, double y, double w, double h) { cairo_rectangle(cr, x, y, w, h); }
  // An arrow head at (x, y) pointing at angle a.
  void Head(double x, double y, double a, double size = 4) {
    Poly({{x + size * std::cos(a), y + size * std::sin(a)},
          {x + size * 0.8 * std::cos(a + 2.3), y + size * 0.8 * std::sin(a + 2.3)},
          {x + size * 0.8 * std::cos(a - 2.3), y + size * 0.8 * std::sin(a - 2.3)}});
  }
  void FilledHead(double x, double y, double a, Rgb fill, double size = 4) {
    Head(x, y, a, size);
    FillInk(fill, 1.0);
  }
  // A straight arrow from (x1, y1) to (x2, y2).
  void StraightArrow(double x1, double y1, double x2, double y2, Rgb fill) {
    const double a = std::atan2(y2 - y1, x2 - x1);
    Line(x1, y1, x2 - 3 * std::cos(a), y2 - 3 * std::sin(a));
    Ink(2.6);
    FilledHead(x2 - 3 * std::cos(a), y2 - 3 * std::sin(a), a, fill, 5);
  }
  // An arc arrow round (10, 10) from angle a1 to a2 (radians, clockwise when a2 > a1).
  void TurnArrow(double r, double a1, double a2, Rgb fill) {
    if (a2 > a1) cairo_arc(cr, 10, 10, r, a1, a2);
    else cairo_arc_negative(cr, 10, 10, r, a1, a2);
    Ink(2.2);
    const double tangent = a2 + (a2 > a1 ? kPi / 2 : -kPi / 2);
    FilledHead(10 + r * std::cos(a2), 10 + r * std::sin(a2), tangent, fill);
  }
  // A unit counter: a small square of the given colour.
  void Counter(double x, double y, double size, Rgb fill) {
    Rect(x, y, size, size);
    FillInk(fill, 1.1);
  }
  void Text(std::string_view text, double cx, double top, double unit, Rgb colour) {
    StrokeText(cr, text, cx - StrokeTextWidth(text, unit) / 2, top, unit);
    cairo_set_line_width(cr, 1.3 * unit * weight);
    Colour(colour);
    cairo_stroke(cr);
  }
  void Flash(double cx, double cy, double r, Rgb fill) {
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
      const double a = i * kPi / 8, rr = i % 2 == 0 ? r : r * 0.45;
      cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    FillInk(fill, 1.0);
  }
  void StarShape(double cx, double cy, double r, Rgb fill) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
      const double a = -kPi / 2 + i * kPi / 5, rr = i % 2 == 0 ? r : r * 0.42;
      cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    FillInk(fill, 1.0);
  }
  void Sword(double x1, double y1, double x2, double y2) {
    Line(x1, y1, x2, y2);
    cairo_set_line_width(cr, 2.4 * weight);
    Colour(kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.0 * weight);
    Colour(kLight);
    cairo_stroke(cr);
    // The guard, across the blade near the hilt.
    const double a = std::atan2(y2 - y1, x2 - x1), gx = x1 + 3.5 * std::cos(a), gy = y1 + 3.5 * std::sin(a);
    Line(gx - 2.5 * std::sin(a), gy + 2.5 * std::cos(a), gx + 2.5 * std::sin(a), gy - 2.5 * std::cos(a));
    Ink(1.8);
  }
  void Lock(bool open) {
    cairo_new_sub_path(cr);
    if (open) cairo_arc(cr, 7, 8, 3.5, kPi, 2 * kPi);
    else cairo_arc(cr, 10, 8, 3.5, kPi, 2 * kPi);
    if (open) cairo_line_to(cr, 10.5, 9.5);
    else cairo_line_to(cr, 13.5, 10);
    cairo_move_to(cr, open ? 3.5 : 6.5, 8);
    cairo_line_to(cr, open ? 3.5 : 6.5, 10);
    Ink(1.8);
    Rect(5, 10, 10, 8);
    FillInk(open ? kGreen : kGold);
    Circle(10, 13.5, 1.2);
    Colour(kInk);
    cairo_fill(cr);
  }
  void Stack(double dx, Rgb top) {
    Counter(4 + dx, 10, 8, kGrey);
    Counter(6 + dx, 8, 8, kGrey);
    Counter(8 + dx, 6, 8, top);
  }
  void Magnifier(bool plus) {
    Circle(8.5, 8.5, 5.5);
    FillInk(kLight, 1.8);
    Line(12.5, 12.5, 18, 18);
    Ink(3);
    Line(5.5, 8.5, 11.5, 8.5);
    if (plus) Line(8.5, 5.5, 8.5, 11.5);
    Ink(1.8);
  }
  void SpeedChevrons(int count) {
    const double width = 4.5, start = 10 - count * width / 2;
    for (int i = 0; i < count; ++i) {
      const double x = start + i * width;
      Poly({{x, 4}, {x + 4, 10}, {x, 16}, {x + 2.5, 16}, {x + 6.5, 10}, {x + 2.5, 4}});
      FillInk(kGreen, 0.9);
    }
  }
  void Figure(double x, double y, double h, Rgb coat) {
    Circle(x, y - h * 0.75, h * 0.18);
    FillInk(coat, 0.8);
    Poly({{x - h * 0.22, y}, {x - h * 0.15, y - h * 0.55}, {x + h * 0.15, y - h * 0.55}, {x + h * 0.22, y}});
    FillInk(coat, 0.8);
  }

  cairo_t* cr;
  double weight = 1.0;
};

void Painter::Frame(::Frame frame) {
  switch (frame) {
    case Frame::None: return;
    case Frame::Sheet:  // a report: a page with its corner folded
      Poly({{3.5, 1}, {13, 1}, {16.5, 4.5}, {16.5, 19}, {3.5, 19}});
      FillInk(kLight, 1.2);
      Poly({{13, 1}, {13, 4.5}, {16.5, 4.5}});
      FillInk(kGrey, 0.8);
      Shrink(0.62, 10, 11);
      return;
    case Frame::Hex: {  // a highlight: a glowing hex
      cairo_new_path(cr);
      for (int i = 0; i < 6; ++i) cairo_line_to(cr, 10 + 9.5 * std::cos(i * kPi / 3), 10 + 9.5 * std::sin(i * kPi / 3));
      cairo_close_path(cr);
      FillInk({1.0, 0.92, 0.45}, 1.2);
      Shrink(0.64, 10, 10);
      return;
    }
    case Frame::Map:  // a map display: a map tile with a faint contour
      Rect(1, 2, 18, 16);
      FillInk({0.74, 0.86, 0.60}, 1.2);
      cairo_move_to(cr, 1, 14);
      cairo_curve_to(cr, 6, 11, 12, 17, 19, 12);
      cairo_set_line_width(cr, 0.8 * weight);
      Colour({0.50, 0.66, 0.40});
      cairo_stroke(cr);
      Shrink(0.7, 10, 10);
      return;
  }
}

void Painter::Badge(::Badge badge) {
  if (badge == Badge::None) return;
  Circle(15.5, 15.5, 4);
  FillInk(badge == Badge::Cross ? kRed : badge == Badge::Plus ? kGreen : kGold, 1.0);
  if (badge == Badge::Cross) {
    Line(13.8, 13.8, 17.2, 17.2);
    Line(17.2, 13.8, 13.8, 17.2);
  } else {
    Line(13.3, 15.5, 17.7, 15.5);
    if (badge == Badge::Plus) Line(15.5, 13.3, 15.5, 17.7);
  }
  cairo_set_line_width(cr, 1.4 * weight);
  Colour(kLight);
  cairo_stroke(cr);
}

void Painter::Emblem(::Emblem what) {
  switch (what) {
    case E::Arrow: StraightArrow(3, 10, 18, 10, kGreen); return;
    case E::DoubleArrow:
      StraightArrow(2, 6.5, 15, 6.5, kGreen);
      StraightArrow(5, 13.5, 18, 13.5, kGreen);
      return;
    case E::Computer:
      Rect(3, 3, 14, 10);
      FillInk(kBlue);
      Rect(5, 5, 10, 6);
      Colour({0.55, 0.75, 0.95});
      cairo_fill(cr);
      Poly({{8, 13}, {12, 13}, {13, 16}, {7, 16}});
      FillInk(kGrey);
      Rect(4, 16, 12, 2);
      FillInk(kGrey);
      return;
    case E::Disk:
      Poly({{2.5, 2.5}, {15, 2.5}, {17.5, 5}, {17.5, 17.5}, {2.5, 17.5}});
      FillInk(kBlue);
      Rect(6, 2.5, 8, 5);
      FillInk(kGrey, 0.9);
      Rect(5, 10.5, 10, 7);
      FillInk(kLight, 0.9);
      return;
    case E::Page:
      Poly({{4, 1.5}, {12.5, 1.5}, {16, 5}, {16, 18.5}, {4, 18.5}});
      FillInk(kLight);
      Poly({{12.5, 1.5}, {12.5, 5}, {16, 5}});
      FillInk(kGrey, 0.8);
      StarShape(10, 12, 4, kGold);
      return;
    case E::Folder:
      Poly({{2, 4}, {8, 4}, {9.5, 6}, {17, 6}, {17, 17}, {2, 17}});
      FillInk(kGold);
      Poly({{4.5, 9}, {19, 9}, {17, 17}, {2, 17}});
      FillInk({1.0, 0.86, 0.45});
      return;
    case E::StackUp:
    case E::StackDown:
      Stack(-3, kBlue);
      if (what == E::StackUp) StraightArrow(16.5, 17, 16.5, 2.5, kGreen);
      else StraightArrow(16.5, 3, 16.5, 18, kGold);
      return;
    case E::Formation:  // a line becoming a column
      for (int i = 0; i < 4; ++i) Counter(1.5 + i * 4, 2, 3.5, kBlue);
      for (int i = 0; i < 3; ++i) Counter(13.5, 8 + i * 4, 3.5, kBlue);
      cairo_arc_negative(cr, 12, 6, 6, kPi * 0.9, kPi * 0.55);
      cairo_move_to(cr, 4, 9);
      cairo_curve_to(cr, 4, 15, 8, 16, 10.5, 16);
      Ink(1.6);
      FilledHead(11, 16, 0, kGreen, 3.2);
      return;
    case E::Skirmish:
      for (const auto& [x, y] : {std::array<double, 2>{4, 6}, {10, 4}, {16, 7}, {6, 13}, {13, 14}, {9.5, 9.5}})
        Figure(x, y + 4, 6, kBlue);
      return;
    case E::TurnClockwise: TurnArrow(6.5, kPi * 0.85, kPi * 2.25, kGreen); return;
    case E::TurnCounterclockwise: TurnArrow(6.5, kPi * 0.15, -kPi * 1.25, kGreen); return;
    case E::AboutFace:
      cairo_move_to(cr, 5, 18);
      cairo_line_to(cr, 5, 9);
      cairo_arc(cr, 10, 9, 5, kPi, 2 * kPi);
      cairo_line_to(cr, 15, 13);
      Ink(2.2);
      FilledHead(15, 14.5, kPi / 2, kGreen);
      return;
    case E::Block:
      Rect(3, 3, 14, 14);
      FillInk({0.80, 0.86, 0.95});
      for (int i = 0; i < 9; ++i) {
        Circle(6 + (i % 3) * 4, 6 + (i / 3) * 4, 1.3);
        Colour(kInk);
        cairo_fill(cr);
      }
      return;
    case E::ExtendedLine:
      for (int i = 0; i < 5; ++i) Counter(0.8 + i * 3.9, 8, 2.6, kBlue);
      Line(1, 14, 19, 14);
      Ink(1.2);
      FilledHead(1.5, 14, kPi, kGreen, 3);
      FilledHead(18.5, 14, 0, kGreen, 3);
      return;
    case E::Column:
      for (int i = 0; i < 4; ++i) Counter(7.5, 1.5 + i * 4.3, 5, kBlue);
      return;
    case E::Charge:  // the horsemen's lance at speed
      for (int i = 0; i < 3; ++i) {
        Line(1, 6 + i * 4, 7, 6 + i * 4);
        Ink(1.2);
      }
      Line(4, 16, 17, 4);
      Ink(2);
      Poly({{17.5, 3}, {13, 5}, {15.5, 7.5}});
      FillInk(kRed, 1.0);
      cairo_move_to(cr, 8, 12);
      cairo_line_to(cr, 13.5, 9);
      cairo_line_to(cr, 11, 7);
      cairo_close_path(cr);
      FillInk(kGold, 0.8);
      return;
    case E::Bridge:
      Rect(0.5, 14, 19, 4.5);
      Colour(kBlue);
      cairo_fill(cr);
      cairo_move_to(cr, 1, 9);
      cairo_line_to(cr, 19, 9);
      Ink(2.2);
      cairo_move_to(cr, 2, 17);
      cairo_curve_to(cr, 5, 10.5, 15, 10.5, 18, 17);
      FillInk(kBrown, 1.4);
      return;
    case E::CounterCross:
      Counter(3, 3, 14, kBlue);
      Line(5, 5, 15, 15);
      Line(15, 5, 5, 15);
      cairo_set_line_width(cr, 2.6 * weight);
      Colour(kRed);
      cairo_stroke(cr);
      return;
    case E::Undo:
      cairo_arc(cr, 11, 11, 6, kPi * 1.2, kPi * 0.6);
      Ink(2.2);
      FilledHead(5.3, 6.8, kPi * 0.7 + kPi, kGold);
      return;
    case E::Cannon:
      Poly({{2, 6}, {16, 10.5}, {15, 13.5}, {1, 9}});
      FillInk({0.35, 0.35, 0.38});
      Circle(11, 14, 4);
      FillInk(kBrown, 1.4);
      Line(11, 10, 11, 18);
      Line(7, 14, 15, 14);
      Ink(0.8);
      Flash(17.5, 11.5, 2.5, kGold);
      return;
    case E::Shield:
      cairo_move_to(cr, 3, 3);
      cairo_line_to(cr, 17, 3);
      cairo_curve_to(cr, 17, 12, 14, 16, 10, 19);
      cairo_curve_to(cr, 6, 16, 3, 12, 3, 3);
      cairo_close_path(cr);
      FillInk(kBlue);
      Flash(10, 9.5, 5, kGold);
      return;
    case E::FallenStar:
      StarShape(10, 10, 8, kGold);
      Line(3, 17, 17, 3);
      cairo_set_line_width(cr, 2.4 * weight);
      Colour(kInk);
      cairo_stroke(cr);
      return;
    case E::Bars:
      Rect(2.5, 10, 4, 8);
      FillInk(kBlue);
      Rect(8, 6, 4, 12);
      FillInk(kRed);
      Rect(13.5, 3, 4, 15);
      FillInk(kBlue);
      Line(1, 18.5, 19, 18.5);
      Ink(1.2);
      return;
    case E::Clock:
      Circle(10, 10, 8);
      FillInk(kLight, 1.8);
      Line(10, 10, 10, 4.5);
      Line(10, 10, 14, 12);
      Ink(1.8);
      return;
    case E::OpenLock: Lock(true); return;
    case E::ClosedLock: Lock(false); return;
    case E::Arrival:
      Line(13, 3, 13, 18);
      Ink(1.6);
      Poly({{13, 3}, {19, 5.5}, {13, 8}});
      FillInk(kRed, 1.0);
      StraightArrow(1, 13, 11, 13, kGreen);
      return;
    case E::Tree:
      Line(10, 7, 10, 10);
      Line(3.5, 10, 16.5, 10);
      Line(3.5, 10, 3.5, 13);
      Line(10, 10, 10, 13);
      Line(16.5, 10, 16.5, 13);
      Ink(1.4);
      Counter(6.5, 1.5, 7, kGold);
      for (int i = 0; i < 3; ++i) Counter(1 + i * 6.5, 13, 5, kBlue);
      return;
    case E::Pin:
      cairo_move_to(cr, 10, 19);
      cairo_curve_to(cr, 4, 11, 3.5, 8, 3.5, 7.5);
      cairo_arc(cr, 10, 7.5, 6.5, kPi, 2 * kPi);
      cairo_curve_to(cr, 16.5, 8, 16, 11, 10, 19);
      cairo_close_path(cr);
      FillInk(kRed);
      Circle(10, 7.5, 2.5);
      FillInk(kLight, 1.0);
      return;
    case E::Star: StarShape(10, 10.5, 9, kGold); return;
    case E::Crate:
      Rect(3, 4, 14, 13);
      FillInk(kBrown);
      Line(3, 4, 17, 17);
      Line(3, 10.5, 17, 10.5);
      Ink(1.0);
      return;
    case E::Cloud:
      Circle(13, 6.5, 4.5);
      FillInk(kGold, 1.0);
      cairo_new_path(cr);
      cairo_arc(cr, 6, 12.5, 3.5, kPi * 0.5, kPi * 1.5);
      cairo_arc(cr, 10, 8.5, 4.5, kPi, kPi * 2);
      cairo_arc(cr, 14.5, 12.5, 3.5, kPi * 1.5, kPi * 0.5);
      cairo_close_path(cr);
      FillInk(kLight, 1.3);
      return;
    case E::Cup:
      cairo_move_to(cr, 4, 2.5);
      cairo_line_to(cr, 16, 2.5);
      cairo_curve_to(cr, 16, 9, 13, 12, 10, 12);
      cairo_curve_to(cr, 7, 12, 4, 9, 4, 2.5);
      cairo_close_path(cr);
      FillInk(kGold);
      Rect(9, 12, 2, 3.5);
      FillInk(kGold, 0.8);
      Rect(5.5, 15.5, 9, 3);
      FillInk(kGold);
      return;
    case E::Swords:
    case E::SwordsFlash:
      Sword(3, 17, 17, 3);
      Sword(17, 17, 3, 3);
      if (what == E::SwordsFlash) Flash(10, 10, 5, kGold);
      return;
    case E::Scales:
      Line(10, 3, 10, 17);
      Line(3, 5, 17, 5);
      Line(6, 17, 14, 17);
      Ink(1.6);
      cairo_arc(cr, 4.5, 10, 3.5, 0, kPi);
      cairo_close_path(cr);
      FillInk(kBlue);
      cairo_arc(cr, 15.5, 10, 3.5, 0, kPi);
      cairo_close_path(cr);
      FillInk(kRed);
      Line(4.5, 5, 1, 10);
      Line(4.5, 5, 8, 10);
      Line(15.5, 5, 12, 10);
      Line(15.5, 5, 19, 10);
      Ink(0.8);
      return;
    case E::MagnifierPlus: Magnifier(true); return;
    case E::MagnifierMinus: Magnifier(false); return;
    case E::Corners:
      for (const auto& [x, y] : {std::array<double, 2>{1, 1}, {19, 1}, {19, 19}, {1, 19}}) {
        const double sx = x < 10 ? 1 : -1, sy = y < 10 ? 1 : -1;
        cairo_move_to(cr, x + 6 * sx, y);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x, y + 6 * sy);
      }
      Ink(2.2);
      Rect(5, 5, 10, 10);
      FillInk({0.74, 0.86, 0.60}, 1.0);
      return;
    case E::Jump:
      Circle(15, 14, 3.5);
      FillInk(kRed, 1.2);
      Circle(15, 14, 1.2);
      FillInk(kLight, 0.6);
      cairo_move_to(cr, 2, 16);
      cairo_curve_to(cr, 3, 3, 12, 2, 14, 8);
      {
        const double dash[] = {2.0 * weight, 1.6 * weight};
        cairo_set_dash(cr, dash, 2, 0);
        Ink(1.6);
        cairo_set_dash(cr, nullptr, 0, 0);
      }
      FilledHead(14.2, 8.8, kPi * 0.42, kGreen, 3.5);
      return;
    case E::Letters: Text("AB", 10, 5, 2.1, kInk); return;
    case E::Digits: Text("12", 10, 5, 2.1, kInk); return;
    case E::Contours:
      for (double r : {8.0, 5.5, 3.0}) {
        cairo_save(cr);
        cairo_translate(cr, 10, 10);
        cairo_scale(cr, 1.0, 0.75);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        cairo_restore(cr);
      }
      cairo_set_line_width(cr, 1.3 * weight);
      Colour(kBrown);
      cairo_stroke(cr);
      return;
    case E::Slope:
      Poly({{1, 17}, {10, 4}, {19, 17}});
      FillInk(kBrown);
      for (int i = 0; i < 4; ++i) Line(10 + i * 2, 7 + i * 3, 13 + i * 2, 7 + i * 3);
      Ink(0.9);
      return;
    case E::PlusMinus: Text("+-", 10, 4, 2.4, kRed); return;
    case E::Mountain:
      Poly({{1, 17}, {8, 5}, {11, 9}, {13.5, 6.5}, {19, 17}});
      FillInk(kBrown);
      Poly({{6.2, 8}, {8, 5}, {9.8, 8}});
      FillInk(kLight, 0.8);
      return;
    case E::Grave:
      cairo_arc(cr, 10, 19, 8, kPi, 2 * kPi);
      FillInk(kBrown);
      Line(10, 2, 10, 13);
      Line(6, 6, 14, 6);
      Ink(2.6);
      return;
    case E::Honeycomb:
      for (const auto& [cx, cy] : {std::array<double, 2>{6, 6}, {14, 6}, {10, 13}}) {
        cairo_new_sub_path(cr);
        for (int i = 0; i < 6; ++i)
          cairo_line_to(cr, cx + 4.3 * std::cos(kPi / 6 + i * kPi / 3), cy + 4.3 * std::sin(kPi / 6 + i * kPi / 3));
        cairo_close_path(cr);
      }
      Ink(1.4);
      return;
    case E::StarOnStack:
      Counter(3, 11, 9, kGrey);
      Counter(7, 8, 9, kGrey);
      StarShape(12, 7, 6.5, kGold);
      return;
    case E::CounterSlash:
      Counter(3, 3, 14, kBlue);
      Circle(10, 10, 8.5);
      Line(4, 4, 16, 16);
      cairo_set_line_width(cr, 2.4 * weight);
      Colour(kRed);
      cairo_stroke(cr);
      return;
    case E::Base:
      cairo_save(cr);
      cairo_translate(cr, 10, 15.5);
      cairo_scale(cr, 1, 0.4);
      cairo_arc(cr, 0, 0, 8, 0, 2 * kPi);
      cairo_restore(cr);
      FillInk(kBrown);
      Figure(10, 15, 13, kBlue);
      return;
    case E::Swatches:
      Counter(1.5, 3, 8, kRed);
      Counter(6, 7, 8, kGold);
      Counter(10.5, 11, 8, kBlue);
      return;
    case E::Reach:
      Counter(7, 7, 6, kBlue);
      for (int i = 0; i < 4; ++i) {
        const double a = kPi / 4 + i * kPi / 2;
        StraightArrow(10 + 4.5 * std::cos(a), 10 + 4.5 * std::sin(a), 10 + 9.5 * std::cos(a), 10 + 9.5 * std::sin(a),
                      kGreen);
      }
      return;
    case E::Eye:
      cairo_move_to(cr, 1, 10);
      cairo_curve_to(cr, 5, 3, 15, 3, 19, 10);
      cairo_curve_to(cr, 15, 17, 5, 17, 1, 10);
      cairo_close_path(cr);
      FillInk(kLight, 1.5);
      Circle(10, 10, 4);
      FillInk(kBlue, 1.0);
      Circle(10, 10, 1.6);
      Colour(kInk);
      cairo_fill(cr);
      return;
    case E::RangeStar: {
      Circle(10, 10, 8.5);
      const double dash[] = {2.0 * weight, 1.5 * weight};
      cairo_set_dash(cr, dash, 2, 0);
      Ink(1.4);
      cairo_set_dash(cr, nullptr, 0, 0);
      StarShape(10, 10.5, 5.5, kGold);
      return;
    }
    case E::Flash: Flash(10, 10, 9, kGold); return;
    case E::BrokenChain:
      for (const auto& [x, y, a] : {std::array<double, 3>{5.5, 13.5, -kPi / 4}, {14.5, 6.5, -kPi / 4}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, 5, 0, 2 * kPi);
        cairo_restore(cr);
        Ink(2);
      }
      Line(8, 3, 9, 6);
      Line(12, 14, 11, 17);
      Ink(1);
      return;
    case E::Zigzag:
      cairo_move_to(cr, 2, 14);
      cairo_line_to(cr, 5, 5);
      cairo_line_to(cr, 8, 15);
      cairo_line_to(cr, 12, 4);
      cairo_line_to(cr, 15, 14);
      cairo_line_to(cr, 18, 6);
      cairo_set_line_width(cr, 3.2 * weight);
      Colour(kInk);
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 1.4 * weight);
      Colour(kRed);
      cairo_stroke(cr);
      return;
    case E::Sleep:
      Text("Z", 6, 8, 2.0, kBlue);
      Text("Z", 14, 2, 1.4, kBlue);
      return;
    case E::Isolated:
      Counter(7, 7, 6, kBlue);
      for (int i = 0; i < 4; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 10, 10, 8, i * kPi / 2 + 0.3, (i + 1) * kPi / 2 - 0.3);
      }
      cairo_set_line_width(cr, 2 * weight);
      Colour(kRed);
      cairo_stroke(cr);
      return;
    case E::Cartridge:
      cairo_move_to(cr, 6, 19);
      cairo_line_to(cr, 6, 7);
      cairo_arc(cr, 10, 7, 4, kPi, 2 * kPi);
      cairo_line_to(cr, 14, 19);
      cairo_close_path(cr);
      FillInk(kLight, 1.4);
      Rect(6.7, 15, 6.6, 3.3);
      Colour(kRed);
      cairo_fill(cr);
      return;
    case E::Spyglass:
      Poly({{1, 16}, {13, 5}, {16, 8}, {4, 19}});
      FillInk(kBrown);
      Poly({{12, 4}, {16, 0.5}, {19.5, 4}, {16, 8}});
      FillInk(kGold);
      return;
    case E::Wagon:
      Rect(2, 6, 14, 7);
      FillInk(kBrown);
      cairo_move_to(cr, 2, 6);
      cairo_curve_to(cr, 4, 1, 14, 1, 16, 6);
      FillInk(kLight, 1.0);
      Line(16, 11, 19.5, 11);
      Ink(1.4);
      Circle(5.5, 15, 3);
      FillInk(kGrey, 1.2);
      Circle(12.5, 15, 3);
      FillInk(kGrey, 1.2);
      return;
    case E::StarAndMen:
      StarShape(10, 6, 5.5, kGold);
      Figure(4, 19, 7, kBlue);
      Figure(10, 19, 7, kBlue);
      Figure(16, 19, 7, kBlue);
      return;
    case E::NextStack:
    case E::PreviousStack: {
      const bool next = what == E::NextStack;
      cairo_save(cr);
      cairo_translate(cr, next ? -3.5 : 3.5, 1.5);
      Stack(0, kBlue);
      cairo_restore(cr);
      if (next) StraightArrow(11, 4.5, 19.5, 4.5, kGreen);
      else StraightArrow(9, 4.5, 0.5, 4.5, kGreen);
      return;
    }
    case E::MoveFire:
      StraightArrow(1, 6, 12, 6, kGreen);
      Flash(13, 13.5, 6, kGold);
      Line(2, 19, 19, 2);
      Ink(1);
      return;
    case E::Pointer:
      Poly({{4, 2}, {15, 12}, {10, 12.5}, {13, 18}, {10.5, 19}, {7.8, 13.5}, {4, 16.5}});
      FillInk(kLight, 1.3);
      return;
    case E::Speed1: SpeedChevrons(1); return;
    case E::Speed2: SpeedChevrons(2); return;
    case E::Speed3: SpeedChevrons(3); return;
    case E::Speed4: SpeedChevrons(4); return;
    case E::Pause:
      Rect(4.5, 3, 4, 14);
      FillInk(kGold);
      Rect(11.5, 3, 4, 14);
      FillInk(kGold);
      return;
    case E::Question:
      Circle(10, 10, 9);
      FillInk(kBlue, 1.2);
      Text("?", 10, 4, 2.0, kLight);
      return;
    case E::Place:
      Counter(5.5, 1.5, 9, kBlue);
      StraightArrow(10, 10.5, 10, 17.5, kGreen);
      Line(2, 18.5, 18, 18.5);
      Ink(1.6);
      return;
    case E::WhiteFlag:
      Line(4, 2, 4, 19);
      Ink(1.8);
      cairo_move_to(cr, 4, 3);
      cairo_curve_to(cr, 9, 1, 12, 6, 17, 4);
      cairo_line_to(cr, 17, 11);
      cairo_curve_to(cr, 12, 13, 9, 8, 4, 10);
      cairo_close_path(cr);
      FillInk(kLight, 1.2);
      return;
    case E::Swap:
      StraightArrow(2, 6, 18, 6, kGreen);
      StraightArrow(18, 14, 2, 14, kGold);
      return;
  }
}

}  // namespace

bool DrawCommandPictogram(cairo_t* cr, double size, CommandSet set, int command) {
  const Look* look = LookOf(set, command);
  if (!look) return false;
  cairo_save(cr);
  cairo_scale(cr, size / 20, size / 20);
  Painter painter(cr);
  cairo_save(cr);
  painter.Frame(look->frame);
  painter.Emblem(look->emblem);
  cairo_restore(cr);
  Painter(cr).Badge(look->badge);
  cairo_restore(cr);
  return true;
}
