/*
 * Turns text into cairo path segments by looking up each character in a table of line strokes.
 * StrokeText adds to the current path and leaves pen, colour and the stroke itself to the caller,
 * while StrokeTextWidth lets a caller choose a unit that fits beforehand. Both count every
 * character as equally wide, so they agree without looking at the glyphs.
 */
#include "artgen/StrokeFont.h"

#include <cctype>

namespace {

// Digits in `strokes` must come in pairs, because the reader takes two at a time. "06 02" is a
// line from (0, 6) up to (0, 2), with y growing downward.
struct Glyph {
  char c;
  const char* strokes;  // points "xy" (x 0-4, y 0-6) joined by lines; "/" starts a new stroke
};

// Capitals, digits and a few signs.
constexpr Glyph kGlyphs[] = {
    {'A', "06 02 20 42 46/03 43"}, {'B', "06 00 30 41 32 03/32 43 45 36 06"}, {'C', "41 30 10 01 05 16 36 45"},
    {'D', "06 00 30 41 45 36 06"}, {'E', "40 00 06 46/03 33"},                 {'F', "40 00 06/03 33"},
    {'G', "41 30 10 01 05 16 36 45 43 23"}, {'H', "00 06/40 46/03 43"},         {'I', "10 30/20 26/16 36"},
    {'J', "40 45 36 16 05"},        {'K', "00 06/40 03 46"},                    {'L', "00 06 46"},
    {'M', "06 00 23 40 46"},        {'N', "06 00 46 40"},                       {'O', "10 30 41 45 36 16 05 01 10"},
    {'P', "06 00 30 41 42 33 03"},  {'Q', "10 30 41 45 36 16 05 01 10/24 46"},  {'R', "06 00 30 41 42 33 03/23 46"},
    {'S', "41 30 10 01 02 13 33 44 45 36 16 05"}, {'T', "00 40/20 26"},         {'U', "00 05 16 36 45 40"},
    {'V', "00 26 40"},              {'W', "00 16 23 36 40"},                    {'X', "00 46/40 06"},
    {'Y', "00 23 40/23 26"},        {'Z', "00 40 06 46"},                       {'0', "10 30 41 45 36 16 05 01 10/06 40"},
    {'1', "11 20 26/16 36"},        {'2', "01 10 30 41 42 06 46"},              {'3', "01 10 30 41 42 33 13/33 44 45 36 16 05"},
    {'4', "30 03 43/30 36"},        {'5', "40 00 02 32 43 45 36 06"},           {'6', "40 10 01 05 16 36 45 44 33 03"},
    {'7', "00 40 16"},              {'8', "10 30 41 42 33 13 02 01 10/13 04 05 16 36 45 44 33"},
    {'9', "43 13 02 01 10 30 41 45 36 06"}, {'-', "13 33"},                      {'+', "13 33/22 24"},
    {'*', "21 25/03 43/11 35/31 15"}, {'/', "06 40"},                           {'?', "01 10 30 41 42 23 24/25 26"},
};

const Glyph* GlyphOf(char c) {
  // Small letters share the capitals' shapes. The cast keeps a negative char from reaching
  // toupper, which does not accept one.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.c == upper) return &glyph;
  }
  return nullptr;
}

constexpr double kAdvance = 6;  // grid steps per character: 4 wide and a gap of 2

}  // namespace

double StrokeText(cairo_t* cr, std::string_view text, double x, double y, double unit) {
  for (char c : text) {
    if (const Glyph* glyph = GlyphOf(c)) {
      bool first = true;
      for (const char* p = glyph->strokes; *p; ++p) {
        // A slash lifts the pen, so the next point starts a new line; a space merely separates
        // points. Both then fall through to the skip below.
        if (*p == '/') first = true;
        if (*p < '0' || *p > '9') continue;
        const double px = x + (p[0] - '0') * unit, py = y + (p[1] - '0') * unit;
        if (first) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
        first = false;
        // Steps over the y digit; the loop itself steps over the x digit.
        ++p;
      }
    }
    // Runs for characters without a glyph too, which is what makes them blank instead of missing.
    x += kAdvance * unit;
  }
  return static_cast<double>(text.size()) * kAdvance * unit;
}

double StrokeTextWidth(std::string_view text, double unit) {
  // Leaves out the gap after the last character: two characters at unit 1 measure 10, while
  // StrokeText returns 12.
  return text.empty() ? 0 : (static_cast<double>(text.size()) * kAdvance - 2) * unit;
}
