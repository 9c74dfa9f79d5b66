/*
 * Lays a manual's blocks out as an A4 PDF, drawing with cairo and setting text with Pango.
 * WriteManual runs one Writer over a temporary file and renames that file to the target only when
 * no error was collected. The Writer's constructor gathers chapter titles and link destinations up
 * front, and Run then walks the blocks in order. The block methods share one cursor, y, one text
 * layout and the page state; a typical method sets its text, reserves room, places its
 * destinations, draws and moves y down. Toolbar, menu and rule blocks take their content from the
 * program's own tables.
 */
#include "docgen/ManualWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "addons/GameOptions/OptionalRules.h"
#include "cvb/Dialogs/RuleHelpTexts.h"
#include "cvb/Resources/MainMenu.h"
#include "cvb/Resources/StringTable.h"
#include "view/ArtLayoutUnits.h"

namespace {

// A4 in points, and the type area inside it.
constexpr double kPageWidth = 595.276, kPageHeight = 841.89;
constexpr double kLeft = 64, kRight = kPageWidth - 64, kTop = 62, kBottom = kPageHeight - 70;
constexpr double kTextWidth = kRight - kLeft;
// The same date in every build, so that a manual changes only with its text.
constexpr char kFixedDate[] = "2026-01-01T00:00:00Z";

constexpr char kBodyFont[] = "DejaVu Serif 10";
constexpr char kSmallFont[] = "DejaVu Sans 8";

struct HeadingStyle {
  const char* font;
  double spaceAbove, spaceBelow;
};
const std::map<BlockKind, HeadingStyle> kHeadingStyles = {
    {BlockKind::Heading1, {"DejaVu Sans Bold 18", 0, 14}},
    {BlockKind::Heading2, {"DejaVu Sans Bold 13", 14, 6}},
    {BlockKind::Heading3, {"DejaVu Sans Bold 11", 10, 4}},
};

// The results go into cairo's tag attributes, which need a decimal point. snprintf follows the C
// locale, so this holds only while LC_NUMERIC uses one.
std::string FormatNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// Draws one manual. It owns the surface, context, layout and loaded sheets and frees them in its
// destructor; source and errors are references that must outlive it. Reserve and DrawLines may
// turn the page, so y must be read again after them.
class Writer {
 public:
  Writer(const ManualSource& source, const std::filesystem::path& home, const std::filesystem::path& file,
         std::vector<std::string>& errors)
      : source(source), home(home), errors(errors) {
    surface = cairo_pdf_surface_create(file.c_str(), kPageWidth, kPageHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, source.title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, "Vellmark");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "docgen");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, kFixedDate);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, kFixedDate);
    cr = cairo_create(surface);
    layout = pango_cairo_create_layout(cr);
    // Pango measures in points on a PDF page.
    pango_cairo_context_set_resolution(pango_layout_get_context(layout), 72);
    pango_layout_context_changed(layout);
    // Destinations are gathered before anything is drawn, so a link may point forward to a block
    // not yet written and still be checked. The chapter names are added for the links of the
    // contents.
    for (const Block& block : source.blocks) {
      for (const std::string& name : block.destinations) destinations.insert(name);
      if (block.kind == BlockKind::Heading1) chapters.push_back(block.text);
    }
    for (size_t i = 0; i < chapters.size(); ++i) destinations.insert(ChapterDestination(i));
  }

  ~Writer() {
    for (auto& [name, picture] : sheets) cairo_surface_destroy(picture);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }

  // FinishPage ends the last page, which no later break would do. The surface is finished before
  // its status is read, so that failures in writing out the file's end are seen as well.
  bool Run() {
    y = kTop;
    for (const Block& block : source.blocks) WriteBlock(block);
    FinishPage();
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
      errors.push_back(std::string("cairo: ") + cairo_status_to_string(cairo_surface_status(surface)));
    return errors.empty();
  }

 private:
  void WriteBlock(const Block& block) {
    switch (block.kind) {
      case BlockKind::Title: return WriteTitle(block);
      case BlockKind::Subtitle: return WriteSubtitle(block);
      case BlockKind::Heading1:
      case BlockKind::Heading2:
      case BlockKind::Heading3: return WriteHeading(block);
      case BlockKind::Paragraph: return WriteText(block, kBodyFont, kLeft, kTextWidth, 7);
      case BlockKind::Bullet:
      case BlockKind::Numbered: return WriteItem(block);
      case BlockKind::Definition: return WriteDefinition(block);
      case BlockKind::Picture: return WritePicture(block);
      case BlockKind::Toolbar: return WriteToolbar(block);
      case BlockKind::Menus: return WriteMenus(block);
      case BlockKind::Rules: return WriteRules(block);
      case BlockKind::Contents: return WriteContents(block);
      case BlockKind::PageBreak: return NewPage();
    }
  }

  // --- pages ---

  void NewPage() {
    // On a page still empty FinishPage does nothing, so two breaks in a row, or a break before a
    // chapter heading, make no blank page.
    FinishPage();
    y = kTop;
  }

  // Writes the footer and emits the page, unless nothing was put on it. pageNumber therefore
  // counts only emitted pages and matches the PDF's own page order, which AddOutline relies on.
  void FinishPage() {
    if (!pageHasContent) return;
    // A layout of its own: a page may end while the text layout is being drawn.
    PangoLayout* footer = pango_cairo_create_layout(cr);
    pango_cairo_context_set_resolution(pango_layout_get_context(footer), 72);
    pango_layout_context_changed(footer);
    PangoFontDescription* description = pango_font_description_from_string(kSmallFont);
    pango_layout_set_font_description(footer, description);
    pango_font_description_free(description);
    const std::string text = source.title + " \u2014 " + std::to_string(pageNumber);
    pango_layout_set_text(footer, text.c_str(), -1);
    int width = 0, height = 0;
    pango_layout_get_size(footer, &width, &height);
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    cairo_move_to(cr, (kPageWidth - width / double(PANGO_SCALE)) / 2, kPageHeight - 44);
    pango_cairo_show_layout(cr, footer);
    cairo_restore(cr);
    g_object_unref(footer);
    cairo_show_page(cr);
    pageHasContent = false;
    ++pageNumber;
  }

  // Starts a new page unless `height` more points fit on this one.
  void Reserve(double height) {
    // At y = 740 a height of 40 would end at 780, past kBottom at 771.89, and moves to a new page.
    // An empty page is never left, so something taller than a page is still drawn. Reserve before
    // drawing, as this call also marks the page as used.
    if (pageHasContent && y + height > kBottom) NewPage();
    pageHasContent = true;
  }

  void PlaceDestinations(const Block& block) {
    for (const std::string& name : block.destinations) PlaceDestination(name);
  }

  // Marks the current y on the current page as a link target. The name is set in single quotes, so
  // it must not hold one itself.
  void PlaceDestination(const std::string& name) {
    const std::string attributes = "name='" + name + "' x=" + FormatNumber(kLeft) + " y=" + FormatNumber(y);
    cairo_tag_begin(cr, CAIRO_TAG_DEST, attributes.c_str());
    cairo_tag_end(cr, CAIRO_TAG_DEST);
  }

  // Each chapter's own destination, for the table of contents.
  static std::string ChapterDestination(size_t chapter) { return "chapter-" + std::to_string(chapter + 1); }

  // The chapters, each a link to its first page.
  void WriteContents(const Block& block) {
    PlaceDestinations(block);
    for (size_t i = 0; i < chapters.size(); ++i) {
      Block line;
      line.kind = BlockKind::Numbered;
      line.detail = std::to_string(i + 1) + ".";
      line.text = "[[" + ChapterDestination(i) + "|" + chapters[i] + "]]";  // link words stand as written
      WriteItem(line);
    }
    y += 6;
  }

  // --- text ---

  MarkedText SetText(const std::string& text, const char* font, bool markup, double width = kTextWidth) {
    // One shared layout serves all text but the footer. Each call replaces font, width and text,
    // so the earlier text must be drawn or measured before the next call. Alignment is not reset
    // here: methods that centre their text put it back to the left themselves.
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_spacing(layout, static_cast<int>(1.5 * PANGO_SCALE));
    MarkedText marked;
    if (markup) {
      marked = MarkInlineText(text);
      pango_layout_set_markup(layout, marked.markup.c_str(), -1);
    } else {
      // Attributes from an earlier markup text would otherwise apply to this plain one.
      pango_layout_set_attributes(layout, nullptr);
      pango_layout_set_text(layout, text.c_str(), -1);
    }
    return marked;
  }

  double LayoutHeight() const {
    int width = 0, height = 0;
    pango_layout_get_size(layout, &width, &height);
    return height / double(PANGO_SCALE);
  }

  // Draws the laid-out text at x from the cursor on, line by line so that a
  // long paragraph breaks across pages, with its links.
  void DrawLines(const MarkedText& marked, double x) {
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    double top = y, shift = 0;  // the layout's top on this page, less lines drawn on earlier pages
    do {
      PangoRectangle logical;
      pango_layout_iter_get_line_extents(iter, nullptr, &logical);
      const double lineTop = logical.y / double(PANGO_SCALE) - shift;
      const double lineHeight = logical.height / double(PANGO_SCALE);
      if (top + lineTop + lineHeight > kBottom) {
        NewPage();
        // NewPage clears the flag, and these lines are drawn without Reserve; without this the
        // page would get no footer and might not be emitted.
        pageHasContent = true;
        shift += lineTop;
        top = y;
      }
      const double baseline = top + pango_layout_iter_get_baseline(iter) / double(PANGO_SCALE) - shift;
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
      cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
      cairo_move_to(cr, x, baseline);
      pango_cairo_show_layout_line(cr, line);
      DrawLinks(marked, line, x, top + lineTop, lineHeight);
      y = top + lineTop + lineHeight;
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
  }

  void DrawLinks(const MarkedText& marked, PangoLayoutLine* line, double x, double lineTop, double lineHeight) {
    for (const MarkedText::Link& link : marked.links) {
      // Checked against the full set from the constructor. A dangling link fails the manual,
      // because WriteManual keeps no file once an error is recorded.
      if (!destinations.count(link.destination)) {
        Fail("a link to the undefined destination " + link.destination);
        continue;
      }
      int* ranges = nullptr;
      int count = 0;
      // Pango allocates the array of start and end pairs, hence the g_free below.
      pango_layout_line_get_x_ranges(line, link.start, link.end, &ranges, &count);
      for (int i = 0; i < count; ++i) {
        const double left = x + ranges[2 * i] / double(PANGO_SCALE);
        const double width = (ranges[2 * i + 1] - ranges[2 * i]) / double(PANGO_SCALE);
        // Leaves out lines the link does not touch. Take a link that starts at byte 40 and a line
        // of bytes 0 to 39: 40 >= 0 + 40, so no tag is written.
        if (width <= 0 || link.end <= line->start_index || link.start >= line->start_index + line->length) continue;
        const std::string attributes = "dest='" + link.destination + "' rect=[" + FormatNumber(left) + " " +
                                       FormatNumber(lineTop) + " " + FormatNumber(width) + " " +
                                       FormatNumber(lineHeight) + "]";
        cairo_tag_begin(cr, CAIRO_TAG_LINK, attributes.c_str());
        cairo_tag_end(cr, CAIRO_TAG_LINK);
      }
      g_free(ranges);
    }
  }

  // The order matters: the text is set to learn its height, Reserve may then turn the page, and
  // only after that do the destinations get the right page and y.
  void WriteText(const Block& block, const char* font, double x, double width, double spaceBelow) {
    const MarkedText marked = SetText(block.text, font, true, width);
    Reserve(std::min(LayoutHeight(), 40.0));
    PlaceDestinations(block);
    DrawLines(marked, x);
    y += spaceBelow;
  }

  // A bullet or numbered item: its mark in the margin, its text indented.
  void WriteItem(const Block& block) {
    const double indent = block.kind == BlockKind::Numbered ? 20 : 16;
    const MarkedText marked = SetText(block.text, kBodyFont, true, kTextWidth - indent);
    Reserve(std::min(LayoutHeight(), 40.0));
    PlaceDestinations(block);
    const double top = y;
    DrawLines(marked, kLeft + indent);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
    // An arc is joined by a line to any current point that the text drawing left, so the path is
    // emptied first.
    cairo_new_path(cr);
    if (block.kind == BlockKind::Numbered) {
      SetText(block.detail, kBodyFont, false);
      cairo_move_to(cr, kLeft + 2, top);
      pango_cairo_show_layout(cr, layout);
    } else {
      cairo_arc(cr, kLeft + 6, top + 7, 2, 0, 6.2832);
      cairo_fill(cr);
    }
    y += 4;
  }

  void WriteDefinition(const Block& block) {
    Block term = block;
    term.text = "*" + block.text + "*";
    // This pass only measures. The term is reserved with 14 points more, so it does not end a page
    // alone; the Reserve inside WriteText then finds the room already there. The destinations
    // travel with the term, and detail carries none.
    SetText(term.text, kBodyFont, true, kTextWidth);
    Reserve(LayoutHeight() + 14);
    WriteText(term, kBodyFont, kLeft, kTextWidth, 1);
    Block detail;
    detail.text = block.detail;
    WriteText(detail, kBodyFont, kLeft + 18, kTextWidth - 18, 6);
  }

  void WriteTitle(const Block& block) {
    // More than the type area holds, so a page already begun is ended and the title starts on a
    // fresh one.
    Reserve(kPageHeight);
    PlaceDestinations(block);
    SetText("*" + block.text + "*", "DejaVu Sans 30", true);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    y = kPageHeight * 0.18;
    cairo_set_source_rgb(cr, 0.45, 0.08, 0.08);
    cairo_move_to(cr, kLeft, y);
    pango_cairo_show_layout(cr, layout);
    y += LayoutHeight() + 10;
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, kLeft + 80, y);
    cairo_line_to(cr, kRight - 80, y);
    cairo_stroke(cr);
    y += 18;
    pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
  }

  void WriteSubtitle(const Block& block) {
    // There is no Reserve here, so the block before it, such as the title, must have started the
    // page and left y in place.
    SetText(block.text, "DejaVu Serif Italic 14", true);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_move_to(cr, kLeft, y);
    pango_cairo_show_layout(cr, layout);
    y += LayoutHeight() + 8;
    pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
  }

  void WriteHeading(const Block& block) {
    // at() throws for a kind missing from kHeadingStyles, so a new heading level needs an entry
    // there.
    const HeadingStyle& style = kHeadingStyles.at(block.kind);
    if (block.kind == BlockKind::Heading1) NewPage();
    SetText(block.text, style.font, true);
    // A heading keeps a few lines of its text with it.
    Reserve(style.spaceAbove + LayoutHeight() + 50);
    if (y > kTop) y += style.spaceAbove;
    PlaceDestinations(block);
    // Counts up in the order in which the constructor listed the chapters, so heading N gets the
    // name chapter-N that the contents link to.
    if (block.kind == BlockKind::Heading1) PlaceDestination(ChapterDestination(chapterCount++));
    AddOutline(block);
    cairo_set_source_rgb(cr, 0.45, 0.08, 0.08);
    cairo_move_to(cr, kLeft, y);
    pango_cairo_show_layout(cr, layout);
    y += LayoutHeight();
    if (block.kind == BlockKind::Heading1) {
      cairo_set_line_width(cr, 0.8);
      cairo_move_to(cr, kLeft, y + 3);
      cairo_line_to(cr, kRight, y + 3);
      cairo_stroke(cr);
    }
    y += style.spaceBelow;
  }

  // Must run after Reserve, when page and y are final. A second-level heading hangs under the
  // latest chapter, or at the root before the first one; third-level headings get no entry.
  void AddOutline(const Block& block) {
    const std::string link = "page=" + std::to_string(pageNumber) + " pos=[" + FormatNumber(kLeft) + " " +
                             FormatNumber(y) + "]";
    if (block.kind == BlockKind::Heading1) {
      chapterOutline = cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, block.text.c_str(),
                                                     link.c_str(), CAIRO_PDF_OUTLINE_FLAG_OPEN);
    } else if (block.kind == BlockKind::Heading2) {
      cairo_pdf_surface_add_outline(surface, chapterOutline, block.text.c_str(), link.c_str(),
                                    static_cast<cairo_pdf_outline_flags_t>(0));
    }
  }

  // --- pictures ---

  cairo_surface_t* Sheet(const std::string& name) {
    // Failures are cached as null too, so a missing file is tried once.
    if (auto found = sheets.find(name); found != sheets.end()) return found->second;
    const std::filesystem::path file = home / (name + ".png");
    cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(picture);
      picture = nullptr;
    }
    return sheets[name] = picture;
  }

  const PictureSheetLayout* SheetLayout(const std::string& name) {
    for (const PictureSheetLayout& sheet : PictureSheets())
      if (sheet.name == name) return &sheet;
    return nullptr;
  }

  // Paints cell `cell` of a sheet into a box of the given size at (x, top).
  void PaintCell(cairo_surface_t* picture, const PictureSheetLayout& sheet, int cell, double x, double top,
                 double scale) {
    // Cells are numbered row by row from 0: in a sheet of 10 columns, cell 23 is column 3, row 2.
    const int column = cell % sheet.columns, row = cell / sheet.columns;
    cairo_save(cr);
    // The clip hides the neighbouring cells. It is set before scaling, in page points, so the box
    // has to be scaled by hand.
    cairo_rectangle(cr, x, top, sheet.cellWidth * scale, sheet.cellHeight * scale);
    cairo_clip(cr);
    cairo_translate(cr, x, top);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, -column * sheet.cellWidth, -row * sheet.cellHeight);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
  }

  void WritePicture(const Block& block) {
    const PictureSheetLayout* sheet = SheetLayout(block.sheet);
    cairo_surface_t* picture = sheet ? Sheet(block.sheet) : nullptr;
    // An unknown sheet leaves picture null, so sheet is read only when it exists. A sheet of 4
    // columns and 3 rows takes cells up to 11.
    if (!picture || block.lastCell >= sheet->columns * sheet->rows) {
      Fail("no picture sheet " + block.sheet + " with cells " + std::to_string(block.firstCell) + "-" +
           std::to_string(block.lastCell));
      return;
    }
    const int cells = block.lastCell - block.firstCell + 1;
    // Gaps keep their 6 points at any scale. Four cells 100 wide have 18 points of gaps, so they
    // fit at (467.276 - 18) / 400 = 1.12.
    const double gap = 6;
    const double rowWidth = cells * sheet->cellWidth + (cells - 1) * gap;
    // Small pictures are shown larger, but no row leaves the type area.
    double scale = std::min(2.0, (kTextWidth - (cells - 1) * gap) / (cells * sheet->cellWidth));
    if (rowWidth * scale > kTextWidth) scale = (kTextWidth - (cells - 1) * gap) / (cells * sheet->cellWidth);
    const double height = sheet->cellHeight * scale;
    SetText(block.detail, "DejaVu Sans Oblique 8.5", true);
    // Picture and caption are reserved together, so no page break falls between them. Painting the
    // cells leaves the layout alone, and the caption set above is still there to draw afterwards.
    Reserve(height + LayoutHeight() + 12);
    PlaceDestinations(block);
    const double width = cells * sheet->cellWidth * scale + (cells - 1) * gap;
    double x = kLeft + (kTextWidth - width) / 2;
    for (int cell = block.firstCell; cell <= block.lastCell; ++cell) {
      PaintCell(picture, *sheet, cell, x, y, scale);
      x += sheet->cellWidth * scale + gap;
    }
    y += height + 4;
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
    cairo_move_to(cr, kLeft, y);
    pango_cairo_show_layout(cr, layout);
    pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
    y += LayoutHeight() + 10;
  }

  // The game's toolbar in two columns: each button's picture, its tool tip
  // and the status-bar prompt, straight from the program's own tables.
  void WriteToolbar(const Block& block) {
    const std::string sheetName = "Resources/Toolbar30";
    const PictureSheetLayout* sheet = SheetLayout(sheetName);
    cairo_surface_t* picture = sheet ? Sheet(sheetName) : nullptr;
    if (!picture) {
      Fail("no picture sheet " + sheetName);
      return;
    }
    PlaceDestinations(block);
    const double columnWidth = kTextWidth / 2, rowHeight = 34;
    int cell = 0, column = 0;
    std::set<int> shown;
    for (int command : StandardToolbarCommands()) {
      // A 0 has no picture, but a repeated command does, so it uses up a cell even though it is
      // shown once. For 5, 0, 7, 5, 9 the commands take cells 0, 1, 2 and 3, and 9 is painted from
      // cell 3.
      if (command == 0) continue;
      const int thisCell = cell++;
      if (!shown.insert(command).second) continue;
      if (column == 0) Reserve(rowHeight);
      const double x = kLeft + column * columnWidth;
      PaintCell(picture, *sheet, thisCell, x, y, 1);
      SetText("*" + Escaped(ResourceToolTip(command)) + "*\n" + Escaped(ResourcePrompt(command)), "DejaVu Sans 7.5", true,
              columnWidth - 40);
      cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
      cairo_move_to(cr, x + 36, y);
      pango_cairo_show_layout(cr, layout);
      column = 1 - column;
      if (column == 0) y += rowHeight;
    }
    // An odd number of buttons leaves a half-filled row that still has to be stepped over.
    if (column == 1) y += rowHeight;
    y += 6;
  }

  // The game's menu bar: a heading per menu, a line per item with its key
  // and the prompt the status bar shows for it.
  void WriteMenus(const Block& block) {
    PlaceDestinations(block);
    std::vector<std::string> path;
    bool headingDue = false;  // a submenu heading waits for the submenu's first item
    for (const MenuRow& row : MainMenuRows()) {
      if (row.kind == MenuRowKind::Popup) {
        path.push_back(WithoutAccelerator(row.text));
        headingDue = true;
      } else if (row.kind == MenuRowKind::End && !path.empty()) {
        path.pop_back();
        // Items after a submenu belong to its parent again. For menu M with item A, submenu S
        // holding B, then item C, the headings are M, M › S and M once more; if no item follows,
        // none is written.
        headingDue = true;
      } else if (row.kind == MenuRowKind::Item) {
        if (headingDue) {
          Block heading;
          heading.kind = BlockKind::Heading3;
          heading.text = Join(path);
          WriteHeading(heading);
          headingDue = false;
        }
        std::string text = row.text;
        const size_t tab = text.find('\t');
        if (tab != std::string::npos) text = text.substr(0, tab) + "   (" + text.substr(tab + 1) + ")";
        Block item;
        item.kind = BlockKind::Definition;
        item.text = Escaped(text);
        item.detail = Escaped(ResourcePrompt(row.id));
        if (item.detail.empty()) item.detail = "—";
        WriteDefinition(item);
      }
    }
  }

  // Every optional rule with the help text its check box shows.
  void WriteRules(const Block& block) {
    PlaceDestinations(block);
    for (const GameOptions::OptionalRule& rule : GameOptions::OptionalRules()) {
      Block item;
      item.kind = BlockKind::Definition;
      item.text = Escaped(rule.name) + (rule.onByDefault ? "   (on unless changed)" : "");
      item.detail = Escaped(RuleHelpText(rule.helpStringId));
      WriteDefinition(item);
    }
  }

  static std::string WithoutAccelerator(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
  }

  static std::string Join(const std::vector<std::string>& path) {
    std::string joined;
    for (const std::string& part : path) joined += (joined.empty() ? "" : " › ") + part;
    return joined;
  }

  // Program texts shown as they stand: the markup's own marks are escaped.
  static std::string Escaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
      // For example, a*b becomes a\*b. The backslash is escaped too, or it would act on the mark
      // after it. The four marks are ASCII, so no byte inside a longer UTF-8 character matches.
      if (c == '*' || c == '`' || c == '[' || c == '\\') escaped += '\\';
      escaped += c;
    }
    return escaped;
  }

  // Records the problem and lets drawing go on, so one run can report several.
  void Fail(const std::string& message) { errors.push_back(source.title + ": " + message); }

  const ManualSource& source;
  const std::filesystem::path home;
  std::vector<std::string>& errors;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  PangoLayout* layout = nullptr;
  std::map<std::string, cairo_surface_t*> sheets;
  std::set<std::string> destinations;
  double y = kTop;
  int pageNumber = 1;
  bool pageHasContent = false;
  int chapterOutline = CAIRO_PDF_OUTLINE_ROOT;
  std::vector<std::string> chapters;  // the titles of the "#" headings, in order
  size_t chapterCount = 0;            // chapters written so far
};

}  // namespace

bool WriteManual(const ManualSource& source, const std::filesystem::path& home, const std::filesystem::path& target,
                 std::vector<std::string>& errors) {
  // The list may already hold errors from earlier work; only ones added here make this manual
  // fail.
  const size_t errorsBefore = errors.size();
  // A name of this run's own: two builds may write the same folder at once.
  const std::filesystem::path temporary = target.string() + ".tmp-" + std::to_string(getpid());
  std::vector<std::string> problems;
  {
    // The braces end the Writer, and with it its hold on the file, before the rename.
    Writer writer(source, home, temporary, problems);
    writer.Run();
  }
  errors.insert(errors.end(), problems.begin(), problems.end());
  std::error_code error;
  // The target is replaced only by a finished file, so a failed run leaves the old manual in
  // place. The temporary lies in the same folder, since a rename cannot cross file systems.
  if (errors.size() == errorsBefore) std::filesystem::rename(temporary, target, error);
  if (errors.size() != errorsBefore || error) {
    // remove overwrites error, so the next test goes by the count: if it is still unchanged, the
    // rename was what failed.
    std::filesystem::remove(temporary, error);
    if (errors.size() == errorsBefore) errors.push_back("cannot write " + target.string());
    return false;
  }
  return true;
}
