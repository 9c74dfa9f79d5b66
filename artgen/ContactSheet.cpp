/*
 * Builds a page of enlarged, captioned cells for each picture sheet. WriteContactSheets walks the
 * sheet list, and WriteContactSheet reads the sheet's PNG, copies its cells one by one into a new
 * grid of boxes and saves the page. The caption comes from the sheet's layout and not from its
 * pixels, so it tells what a cell is meant to show. A sheet that fails is reported and counted,
 * and the loop goes on with the next one.
 */
#include "artgen/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Base/Title.h"
#include "artgen/StrokeFont.h"

namespace {

constexpr int kColumns = 12;
constexpr int kLabelHeight = 22;

const char* ClassName(SymbolClass what) {
  switch (what) {
    case SymbolClass::Marker: return "marker";
    case SymbolClass::Counter: return "counter";
    case SymbolClass::Infantry: return "infantry";
    case SymbolClass::Cavalry: return "cavalry";
    case SymbolClass::Artillery: return "artillery";
    case SymbolClass::FourthClass: return "fourth";
    case SymbolClass::Leader: return "leader";
    case SymbolClass::Wagon: return "wagon";
    case SymbolClass::Ship: return "ship";
    case SymbolClass::Sapper: return "sapper";
    case SymbolClass::Formation: return "formation";
  }
  return "";
}

// What a cell shows, in a word or two.
std::string CellName(const PictureSheetLayout& sheet, int cell) {
  switch (sheet.kind) {
    case PictureSheetKind::Symbols2D:
    case PictureSheetKind::Symbols3D: {
      const SymbolCellMeaning m = sheet.kind == PictureSheetKind::Symbols2D
                                      ? SymbolCellOf(sheet, cell, {TitleType(), IsSpecialTitle()})
                                      : Symbol3DCellOf(cell);
      std::string name = ClassName(m.what);
      if (m.what == SymbolClass::Marker && m.marker == MarkerKind::Other) name = "STAND-IN";
      return name;
    }
    case PictureSheetKind::Toolbar: {
      int picture = cell;
      for (int command : ToolbarCommands(sheet.style)) {
        // Pictures are counted over the non-zero commands, so a zero is passed over without using
        // one up. With commands 5, 0, 7 and cell 1, the 5 lowers picture to 0, the 0 is skipped
        // and the answer is 7.
        if (command != 0 && picture-- == 0) return std::to_string(command);
      }
      return "";
    }
    default: return "";
  }
}

void Label(cairo_t* cr, const std::string& text, double x, double y, double width) {
  // 1.4 is the largest letter size; longer text shrinks to leave 2 pixels free at either side. In
  // a box 72 wide, ten characters measure 58 steps, which gives 68 / 58 = 1.17. The inner max
  // avoids a division by zero for empty text.
  const double unit = std::min(1.4, (width - 4) / std::max(1.0, StrokeTextWidth(text, 1.0)));
  StrokeText(cr, text, x + 2, y + 3, unit);
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_stroke(cr);
}

bool WriteContactSheet(const PictureSheetLayout& sheet, const std::filesystem::path& source,
                       const std::filesystem::path& target) {
  cairo_surface_t* picture = cairo_image_surface_create_from_png(source.c_str());
  if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
    // A failed load still returns a surface object, which has to be released.
    cairo_surface_destroy(picture);
    return false;
  }
  const int cells = sheet.columns * sheet.rows;
  // Small cells grow until their longer side is 64 pixels; larger ones are not shrunk. A 32 x 16
  // cell gets scale 2 and a box 72 wide and 62 high, label included.
  const double scale = std::max(1.0, 64.0 / std::max(sheet.cellWidth, sheet.cellHeight));
  const double boxWidth = std::max(72.0, sheet.cellWidth * scale + 8), boxHeight = sheet.cellHeight * scale + 8 + kLabelHeight;
  const int columns = std::min(kColumns, cells), rows = (cells + columns - 1) / columns;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(columns * boxWidth),
                                                    static_cast<int>(rows * boxHeight));
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 0.83, 0.82, 0.78);
  cairo_paint(cr);
  for (int cell = 0; cell < cells; ++cell) {
    const double x = (cell % columns) * boxWidth, y = (cell / columns) * boxHeight;
    cairo_save(cr);
    cairo_translate(cr, x + 4, y + 4);
    cairo_rectangle(cr, 0, 0, sheet.cellWidth * scale, sheet.cellHeight * scale);
    cairo_clip(cr);
    cairo_scale(cr, scale, scale);
    // The source position uses the sheet's own column count, the box on the page uses the page's.
    // In a sheet of 8 columns, cell 13 is read from column 5, row 1, and shown in column 1, row 1
    // of a page 12 boxes wide.
    cairo_set_source_surface(cr, picture, -(cell % sheet.columns) * sheet.cellWidth,
                             -(cell / sheet.columns) * sheet.cellHeight);
    // The filter belongs to the pattern that setting the source has just made, so this has to
    // follow it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    Label(cr, std::to_string(cell) + " " + CellName(sheet, cell), x, y + boxHeight - kLabelHeight, boxWidth);
  }
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(out, target.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  cairo_surface_destroy(picture);
  return written;
}

}  // namespace

int WriteContactSheets(const std::filesystem::path& home, const std::filesystem::path& folder) {
  int failures = 0;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const PictureSheetLayout& sheet : PictureSheets()) {
    std::string flat = sheet.name;
    std::replace(flat.begin(), flat.end(), '/', '_');
    if (!WriteContactSheet(sheet, home / (sheet.name + ".png"), folder / (flat + ".png"))) {
      std::fprintf(stderr, "artgen: cannot write the contact sheet of %s\n", sheet.name.c_str());
      ++failures;
    }
  }
  return failures;
}
