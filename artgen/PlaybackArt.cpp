/*
 * Draws a set of square push buttons and hands each to a callback that stores it.
 * WritePlaybackButtons pairs every entry of the picture table with three state letters, which
 * makes 21 images. PaintButton draws face, edges and focus ring, and PaintGlyph puts the symbol on
 * top. The state letter both chooses the look and ends the file name, so a new state needs a
 * change in the loop and in PaintButton.
 */
#include "artgen/PlaybackArt.h"

#include <cairo.h>

#include <array>
#include <string>

namespace {

constexpr int kSize = 40;

enum class Glyph { Begin, FastReverse, Reverse, Stop, Forward, FastForward, End };

struct ButtonPicture {
  const char* name;
  Glyph glyph;
};

constexpr std::array<ButtonPicture, 7> kPictures = {{
    {"BEGIN", Glyph::Begin},
    {"LLEFT", Glyph::FastReverse},
    {"LEFT", Glyph::Reverse},
    {"STOP", Glyph::Stop},
    {"RIGHT", Glyph::Forward},
    {"RRIGHT", Glyph::FastForward},
    {"END", Glyph::End},
}};

// A triangle pointing right (or left) with its tip at x.
void Triangle(cairo_t* cr, double tipX, double centreY, double width, double height, bool right) {
  // The tip stays where the caller put it; the base lies on the side away from the direction of
  // pointing.
  const double backX = right ? tipX - width : tipX + width;
  cairo_move_to(cr, tipX, centreY);
  cairo_line_to(cr, backX, centreY - height / 2);
  cairo_line_to(cr, backX, centreY + height / 2);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Bar(cairo_t* cr, double x, double centreY, double height) {
  cairo_rectangle(cr, x, centreY - height / 2, 3, height);
  cairo_fill(cr);
}

void PaintGlyph(cairo_t* cr, Glyph glyph, double offset) {
  // One value serves as the centre in x and in y, since the button is square, so the offset moves
  // the glyph diagonally.
  const double c = kSize / 2.0 + offset;
  const double h = 16, w = 10;
  switch (glyph) {
    case Glyph::Begin:
      // The bar covers c - 8 to c - 5 and the triangle c - 5 to c + 8, so the pair is centred on
      // c. End is its mirror image.
      Bar(cr, c - 8, c, h);
      Triangle(cr, c - 5, c, w + 3, h, false);
      break;
    case Glyph::FastReverse:
      Triangle(cr, c - 9, c, w, h, false);
      Triangle(cr, c, c, w, h, false);
      break;
    case Glyph::Reverse: Triangle(cr, c - 6, c, w + 3, h, false); break;
    case Glyph::Stop:
      cairo_rectangle(cr, c - 7, c - 7, 14, 14);
      cairo_fill(cr);
      break;
    case Glyph::Forward: Triangle(cr, c + 6, c, w + 3, h, true); break;
    case Glyph::FastForward:
      Triangle(cr, c, c, w, h, true);
      Triangle(cr, c + 9, c, w, h, true);
      break;
    case Glyph::End:
      Triangle(cr, c + 5, c, w + 3, h, true);
      Bar(cr, c + 5, c, h);
      break;
  }
}

// 'U' a raised face, 'D' a sunken one with the glyph one pixel down and
// right, 'F' the raised face with a focus ring.
cairo_surface_t* PaintButton(Glyph glyph, char state) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_t* cr = cairo_create(surface);
  // A letter other than D or F gives the plain raised face.
  const bool down = state == 'D';
  const double face = down ? 0.70 : 0.85;
  cairo_set_source_rgb(cr, face, face, face);
  cairo_paint(cr);
  // Light and dark edges: raised, or sunken when pressed.
  const double light = down ? 0.35 : 1.0, dark = down ? 1.0 : 0.35;
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgb(cr, light, light, light);
  cairo_move_to(cr, 1, kSize - 1);
  cairo_line_to(cr, 1, 1);
  cairo_line_to(cr, kSize - 1, 1);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, dark, dark, dark);
  cairo_move_to(cr, kSize - 1, 1);
  cairo_line_to(cr, kSize - 1, kSize - 1);
  cairo_line_to(cr, 1, kSize - 1);
  cairo_stroke(cr);
  if (state == 'F') {
    cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, 4.5, 4.5, kSize - 9, kSize - 9);
    cairo_stroke(cr);
  }
  cairo_set_source_rgb(cr, glyph == Glyph::Stop ? 0.6 : 0.1, 0.1, 0.1);
  PaintGlyph(cr, glyph, down ? 1 : 0);
  // The surface outlives its context, and its reference passes to the caller.
  cairo_destroy(cr);
  return surface;
}

}  // namespace

int WritePlaybackButtons(const std::filesystem::path& home,
                         const std::function<bool(const std::filesystem::path&, _cairo_surface*)>& write) {
  const std::filesystem::path folder = home / "Resources";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  int failures = 0;
  for (const ButtonPicture& picture : kPictures) {
    for (char state : {'U', 'D', 'F'}) {
      // For example, LLEFT with D becomes LLEFTD.png.
      const std::string name = std::string(picture.name) + state + ".png";
      // A failed write is counted and the remaining pictures are still painted.
      if (!write(folder / name, PaintButton(picture.glyph, state))) ++failures;
    }
  }
  return failures;
}
