/*
 * Draws cells, shapes and text into an off-screen cairo image, partly by writing its 32-bit pixels
 * directly and partly through cairo and pango. Pictures are first turned into sheets of
 * premultiplied pixels with a list of runs for each row, so that copying can skip clear stretches
 * and blend only where needed. Cells, shapes and text are moved by the origin and cut to the top
 * of the clip stack, a rectangle with polygon holes given in surface coordinates. Because both
 * ways of drawing share one block of memory, cairo work is bracketed by BeginCairo and EndCairo,
 * which keep the two in step.
 */
#include "xmfc/XCSurface.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "xmfc/ImageLoader.h"

namespace {

// The alpha byte of a pixel; CopyRun tests it to tell a keyed pixel that is drawn from a clear
// one.
constexpr uint32_t kOpaque = 0xFF000000u;
// Room set aside for nested clips, not a limit: deeper nesting makes the vector grow.
constexpr int kClipStackReserve = 16;

// Windows faces and the Liberation faces drawn for them.
struct FaceAlias {
  const char* face;
  const char* drawnWith;
};
constexpr FaceAlias kFaceAliases[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

// The comparison is exact, including case; a face not in the table is passed on unchanged.
std::string DrawnFace(const std::string& face) {
  for (const FaceAlias& alias : kFaceAliases)
    if (face == alias.face) return alias.drawnWith;
  return face;
}

// The first pixel centre at or right of x (pixels are filled by their centres).
int FirstCentreFrom(double x) { return static_cast<int>(std::ceil(x - 0.5)); }

// Visits the points of a line, both ends included, as Bresenham steps them.
template <typename Point>
void ForEachLinePoint(int x0, int y0, int x1, int y1, Point point) {
  // dy is kept negative so that one error term can serve both axes and every slope.
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    point(x0, y0);
    if (x0 == x1 && y0 == y1) break;
    // Both tests use the error from before either step, so a diagonal move can change x and y
    // together.
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x0 += stepX;
    if (twice <= dx) error += dx, y0 += stepY;
  }
}

// Calls run(y, left, right) for the pixels a pen of the width covers along a
// line: level lines row by row, others as the pen's square at each point.
template <typename Run>
void LineRuns(XCPoint from, XCPoint to, int penWidth, Run run) {
  // An even width puts the extra pixel above and to the left: width 3 covers -1 to 1, width 2
  // covers -1 to 0.
  const int offset = -(penWidth / 2);
  if (from.y == to.y) {
    for (int dy = offset; dy < offset + penWidth; ++dy) {
      // The right bound is not included. A line from x 2 to 5 with width 3 gives 1 to 7, that is
      // columns 1 to 6, the same reach as a pen square at each end.
      run(from.y + dy, std::min(from.x, to.x) + offset, std::max(from.x, to.x) + offset + penWidth);
    }
    return;
  }
  // Squares of neighbouring points overlap, so run may get the same pixel several times and must
  // tolerate that.
  ForEachLinePoint(from.x, from.y, to.x, to.y, [&](int x, int y) {
    for (int dy = offset; dy < offset + penWidth; ++dy) run(y + dy, x + offset, x + offset + penWidth);
  });
}

// Premultiplied source over a destination pixel: red and blue are scaled
// together in one word, green in another, each divided by 255 with rounding.
// No branches, so that the copy loops vectorise; alpha 255 gives the source
// and alpha 0 (all channels 0) the destination exactly.
inline uint32_t Blend(uint32_t source, uint32_t destination) {
  const uint32_t keep = 255 - (source >> 24);
  // Each product plus 128 is at most 65153 and fits its 16 bits, so blue cannot carry into red.
  uint32_t redBlue = (destination & 0xFF00FFu) * keep + 0x800080u;
  // Adding the high byte before the shift turns a division by 256 into one by 255. For channel 200
  // and keep 127: 25400 + 128 = 25528, plus 99 is 25627, shifted gives 100, and 25400 / 255 is
  // 99.6.
  redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  uint32_t green = (destination & 0x00FF00u) * keep + 0x008000u;
  green = ((green + ((green >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
  // A premultiplied channel is at most alpha, so the sums stay below 256.
  return (source & 0xFFFFFFu) + redBlue + green;
}

// Red sits in bits 16 to 23 and blue in the lowest byte, the layout of the pixel words, so a
// colour can also be stored in them directly.
void SetCairoColour(cairo_t* context, XCColour colour) {
  cairo_set_source_rgb(context, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                       (colour & 0xFF) / 255.0);
}

// Made at first use and kept until the program ends, so fonts can be measured before any surface
// exists.
PangoContext* MeasuringContext() {
  static PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  return context;
}

}  // namespace

// --- XCSheet ---

XCSheet::XCSheet(const wxImage& image, SheetKind kind)
    : width(image.IsOk() ? image.GetWidth() : 0), height(image.IsOk() ? image.GetHeight() : 0), kind(kind) {
  pixels.resize(static_cast<size_t>(width) * height);
  // A failed or empty image leaves a sheet without pixels and must stop here, before its first
  // pixel is read as the key.
  if (pixels.empty()) return;
  const unsigned char* rgb = image.GetData();
  const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
  // The key is the top left pixel unless the image names a mask colour of its own.
  unsigned char keyRed = rgb[0], keyGreen = rgb[1], keyBlue = rgb[2];
  const bool masked = image.HasMask();
  if (masked) {
    keyRed = image.GetMaskRed();
    keyGreen = image.GetMaskGreen();
    keyBlue = image.GetMaskBlue();
  }
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t red = rgb[3 * i], green = rgb[3 * i + 1], blue = rgb[3 * i + 2];
    const bool isKey = red == keyRed && green == keyGreen && blue == keyBlue;
    uint32_t a = 255;
    if (kind == SheetKind::Keyed && isKey) a = 0;
    // An alpha channel takes precedence over a mask colour; with neither, the pixel is opaque.
    if (kind == SheetKind::Alpha) a = alpha ? alpha[i] : (masked && isKey ? 0 : 255);
    // Colours are stored already multiplied by alpha, as Blend needs: red 200 at alpha 128 becomes
    // 100. A clear pixel thus becomes 0 in all channels.
    pixels[i] = (a << 24) | ((red * a / 255) << 16) | ((green * a / 255) << 8) | (blue * a / 255);
  }
  FindRuns();
}

void XCSheet::FindRuns() {
  // Entry y is the index of the first run of row y; the extra last entry closes the final row.
  rowRuns.assign(static_cast<size_t>(height) + 1, 0);
  auto kindOf = [](uint32_t pixel) {
    const uint32_t a = pixel >> 24;
    return a == 0 ? RunKind::Clear : a == 255 ? RunKind::Opaque : RunKind::Mixed;
  };
  for (int y = 0; y < height; ++y) {
    rowRuns[static_cast<size_t>(y)] = static_cast<uint32_t>(runs.size());
    const uint32_t* row = Row(y);
    for (int x = 0; x < width;) {
      // An opaque sheet gets one run per row without looking at its pixels.
      const RunKind runKind = kind == SheetKind::Opaque ? RunKind::Opaque : kindOf(row[x]);
      int end = x + 1;
      while (end < width && (kind == SheetKind::Opaque || kindOf(row[end]) == runKind)) ++end;
      // Only the end is stored, since a run begins where the one before it ended. Two clear, two
      // opaque and one mixed pixel give the ends 2, 4 and 5.
      runs.push_back({end, runKind});
      x = end;
    }
  }
  rowRuns[static_cast<size_t>(height)] = static_cast<uint32_t>(runs.size());
}

// Decodes the file anew at every call, unlike SheetFile, which shares sheets still held. Null
// means that no file was found or that it could not be read.
std::shared_ptr<XCSheet> XCSheet::Load(const std::string& name, SheetKind kind) {
  const std::string path = ResolveImagePath(name);
  if (path.empty()) return nullptr;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP)) wxImage::AddHandler(new wxBMPHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage image;
  if (!image.LoadFile(wxString::FromUTF8(path))) return nullptr;
  return std::make_shared<XCSheet>(image, kind);
}

// --- XCFont ---

XCFont::XCFont(const std::string& face, int cellHeight, bool bold, bool italic) : cellHeight(cellHeight) {
  // Owned by this object and freed in the destructor.
  description = pango_font_description_new();
  pango_font_description_set_family(description, DrawnFace(face).c_str());
  pango_font_description_set_weight(description, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // The largest pixel size whose ascent and descent fit the cell.
  pixelSize = 1;
  // Ascent plus descent often exceeds the nominal size, so the search starts at the cell height
  // and goes down; the first fit is the largest. A size whose font cannot be loaded is passed
  // over, and 1 remains if nothing fits.
  for (int size = std::max(cellHeight, 1); size >= 1; --size) {
    // An absolute size is in pixels times PANGO_SCALE, so the screen resolution has no influence.
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    PangoFont* font = pango_context_load_font(MeasuringContext(), description);
    if (!font) continue;
    PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
    // Rounded up, so a fraction of a pixel over the cell height already counts as too tall.
    const int cell = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics) +
                                       pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
    g_object_unref(font);
    if (cell <= cellHeight) {
      pixelSize = size;
      break;
    }
  }
  pango_font_description_set_absolute_size(description, pixelSize * PANGO_SCALE);
}

XCFont::~XCFont() { pango_font_description_free(description); }

// --- XCRegion ---

bool XCRegion::Subtract(const XCPoint* points, int count) {
  // A refused hole leaves the region as it was: the table is full, or the points enclose no area.
  if (holeCount == kMaxHoles || count < 3) return false;
  Hole& hole = holes[holeCount++];
  // Points past the limit are left out, and the outline then closes from the last one kept to the
  // first.
  hole.count = std::min(count, kMaxHolePoints);
  std::copy(points, points + hole.count, hole.points.begin());
  return true;
}

XCRegion XCRegion::Intersected(const XCRegion& other) const {
  // Rectangles that do not meet give left >= right or top >= bottom, which the span code takes as
  // nothing to draw.
  XCRegion both(XCRect{std::max(rect.left, other.rect.left), std::max(rect.top, other.rect.top),
                       std::min(rect.right, other.rect.right), std::min(rect.bottom, other.rect.bottom)});
  // Holes of both regions stay cut out, this region's first, up to kMaxHoles in total.
  for (const XCRegion* region : {this, &other}) {
    for (int i = 0; i < region->holeCount; ++i) {
      both.Subtract(region->holes[i].points.data(), region->holes[i].count);
    }
  }
  return both;
}

XCRegion XCRegion::Moved(int dx, int dy) const {
  XCRegion moved = *this;
  moved.rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
  for (int i = 0; i < holeCount; ++i) {
    for (int p = 0; p < holes[i].count; ++p) {
      moved.holes[i].points[p].x += dx;
      moved.holes[i].points[p].y += dy;
    }
  }
  return moved;
}

// Gives one span per row, from the leftmost to the rightmost crossing, so a dent in a concave hole
// counts as part of the hole.
void XCRegion::HoleSpan(const Hole& hole, int y, int& left, int& right) {
  const double centre = y + 0.5;
  double low = 1e9, high = -1e9;
  for (int i = 0; i < hole.count; ++i) {
    const XCPoint& a = hole.points[i];
    const XCPoint& b = hole.points[(i + 1) % hole.count];
    // Corners are whole numbers and the centre ends in .5, so no corner lies on it. Level edges
    // are skipped here, which also keeps the division below from being by zero.
    if ((a.y <= centre) == (b.y <= centre)) continue;
    // The edge from (10, 0) to (20, 10) is met by row 4 at height 4.5, which gives x = 14.5.
    const double x = a.x + (centre - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
    low = std::min(low, x);
    high = std::max(high, x);
  }
  if (low > high) {
    left = right = 0;
    return;
  }
  // The span is half open: crossings at 2.5 and 6.2 give 2 and 6, so columns 2 to 5 are taken out.
  left = FirstCentreFrom(low);
  right = FirstCentreFrom(high);
}

// Uses the same hole spans as ForEachSpan, so a point test agrees with what direct drawing leaves
// visible.
bool XCRegion::Contains(int x, int y) const {
  if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom) return false;
  for (int i = 0; i < holeCount; ++i) {
    int left = 0, right = 0;
    HoleSpan(holes[i], y, left, right);
    if (x >= left && x < right) return false;
  }
  return true;
}

// --- XCSurface ---

XCSurface::XCSurface(int width, int height) {
  clips.reserve(kClipStackReserve);
  Allocate(width, height);
}

XCSurface::~XCSurface() { Release(); }

void XCSurface::Allocate(int newWidth, int newHeight) {
  // At least one pixel each way, so that cairo gets a picture with memory behind it.
  width = std::max(newWidth, 1);
  height = std::max(newHeight, 1);
  surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  context = cairo_create(surface);
  layout = pango_cairo_create_layout(context);
  // Valid only until Release. In this format the top byte of a pixel is unused, so direct writes
  // need not look after it.
  pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  // Counted in pixels, not bytes; it may be larger than the width, so rows must be stepped by it.
  stride = cairo_image_surface_get_stride(surface) / 4;
  // cairo hands the picture over cleared; its pages stay unmapped until drawn
  // on, so a screen-sized buffer costs only the part a window uses.
}

// Clears the pointers afterwards, so calling it again does nothing.
void XCSurface::Release() {
  if (layout) g_object_unref(layout);
  if (context) cairo_destroy(context);
  if (surface) cairo_surface_destroy(surface);
  layout = nullptr;
  context = nullptr;
  surface = nullptr;
  pixels = nullptr;
}

// Never shrinks either side: a 100 by 50 surface asked for 80 by 60 becomes 100 by 60. Growing
// discards the picture, so it has to be drawn again; clips and origin stay.
void XCSurface::Grow(int newWidth, int newHeight) {
  if (newWidth <= width && newHeight <= height) return;
  const int grownWidth = std::max(newWidth, width), grownHeight = std::max(newHeight, height);
  Release();
  Allocate(grownWidth, grownHeight);
}

void XCSurface::PushClip(const XCRegion& region) {
  // Each entry is already cut by the one below, so drawing needs to look only at the top one.
  clips.push_back(clips.empty() ? region : region.Intersected(clips.back()));
}

void XCSurface::PopClip() {
  if (!clips.empty()) clips.pop_back();
}

XCRegion XCSurface::CurrentClip() const {
  return clips.empty() ? XCRegion(XCRect{0, 0, width, height}) : clips.back();
}

// Calls span for the visible pieces of [left, right) in row y, cutting to the surface first and
// then to the clip. The coordinates must already include the origin.
template <typename Span>
void XCSurface::ForEachSpan(int y, int left, int right, Span span) const {
  if (y < 0 || y >= height) return;
  left = std::max(left, 0);
  right = std::min(right, width);
  if (clips.empty()) {
    if (left < right) span(y, left, right);
    return;
  }
  const XCRegion& clip = clips.back();
  if (y < clip.rect.top || y >= clip.rect.bottom) return;
  left = std::max(left, clip.rect.left);
  right = std::min(right, clip.rect.right);
  if (left >= right) return;
  if (clip.holeCount == 0) {
    span(y, left, right);
    return;
  }
  // The holes' runs of this row, left to right, taken out of [left, right).
  std::array<std::pair<int, int>, XCRegion::kMaxHoles> cut;
  int cuts = 0;
  for (int i = 0; i < clip.holeCount; ++i) {
    int holeLeft = 0, holeRight = 0;
    XCRegion::HoleSpan(clip.holes[i], y, holeLeft, holeRight);
    if (holeLeft < holeRight) cut[cuts++] = {holeLeft, holeRight};
  }
  // Sorting lets one pass from left to right handle overlapping holes. For [0, 20) with holes [3,
  // 6) and [5, 9), it emits 0 to 3, moves x to 6 and then 9, and ends with 9 to 20.
  std::sort(cut.begin(), cut.begin() + cuts);
  int x = left;
  for (int i = 0; i < cuts && x < right; ++i) {
    if (cut[i].first > x) span(y, x, std::min(cut[i].first, right));
    x = std::max(x, cut[i].second);
  }
  if (x < right) span(y, x, right);
}

void XCSurface::FillRect(const XCRect& rect, XCColour colour) {
  const int left = rect.left + originX, right = rect.right + originX;
  // Rows are limited to the surface beforehand, so a very tall rectangle costs no empty turns of
  // the loop.
  const int top = std::max(rect.top + originY, 0), bottom = std::min(rect.bottom + originY, height);
  for (int y = top; y < bottom; ++y) {
    ForEachSpan(y, left, right, [&](int row, int from, int to) { std::fill(Row(row) + from, Row(row) + to, colour); });
  }
}

namespace {

// The widest cell that can be drawn at twice its size.
constexpr int kMaxDoubledWidth = 2048;

// Copies n pixels of a sheet row onto the picture by the sheet's kind.
void CopyRun(SheetKind kind, uint32_t* destination, const uint32_t* source, int n) {
  switch (kind) {
    case SheetKind::Opaque:
      std::memcpy(destination, source, static_cast<size_t>(n) * 4);
      return;
    case SheetKind::Keyed:
      // Alpha is either 0 or 255 in a keyed sheet, so testing for any alpha bit is enough.
      for (int i = 0; i < n; ++i) destination[i] = (source[i] & kOpaque) ? source[i] : destination[i];
      return;
    case SheetKind::Alpha:
      for (int i = 0; i < n; ++i) destination[i] = Blend(source[i], destination[i]);
      return;
  }
}

// Cuts a cell to its sheet, moving its place along; false when nothing is left.
bool CutToSheet(const XCSheet& sheet, int& sx, int& sy, int& w, int& h, int& x, int& y, int scale) {
  // x must move before sx is set to 0. With sx = -2, w = 10 and scale 2, the width becomes 8 and x
  // moves right by 4.
  if (sx < 0) w += sx, x -= sx * scale, sx = 0;
  if (sy < 0) h += sy, y -= sy * scale, sy = 0;
  w = std::min(w, sheet.Width() - sx);
  h = std::min(h, sheet.Height() - sy);
  return w > 0 && h > 0;
}

}  // namespace

// Hands copySpan one visible piece of a row at a time, with positions relative to the block, so
// the callers need no clipping of their own.
template <typename CopySpan>
void XCSurface::CopyRows(int left, int top, int w, int h, CopySpan copySpan) {
  // copySpan(destination, row of the block, first column of the block, n).
  if (clips.empty() || clips.back().holeCount == 0) {
    // A plain rectangle: cut the cell to it once.
    const XCRect bounds = CurrentClip().Rect();
    const int from = std::max({left, bounds.left, 0}), to = std::min({left + w, bounds.right, width});
    const int first = std::max({top, bounds.top, 0}), last = std::min({top + h, bounds.bottom, height});
    for (int y = first; y < last && from < to; ++y) copySpan(Row(y) + from, y - top, from - left, to - from);
    return;
  }
  for (int row = 0; row < h; ++row) {
    if (top + row < 0 || top + row >= height) continue;
    ForEachSpan(top + row, left, left + w,
                [&](int y, int from, int to) { copySpan(Row(y) + from, row, from - left, to - from); });
  }
}

namespace {

// Copies n pixels of sheet row sy from column sx, run by run: clear runs are
// skipped, opaque ones moved whole, only mixed ones blended.
void CopySheetPixels(const XCSheet& sheet, int sy, int sx, uint32_t* destination, int n) {
  if (sheet.Kind() == SheetKind::Opaque) {
    std::memcpy(destination, sheet.Row(sy) + sx, static_cast<size_t>(n) * 4);
    return;
  }
  // Finds the first run that ends beyond sx, which is the one containing it: with ends 2, 4 and 5,
  // column 2 belongs to the run ending at 4. The columns asked for must lie within the sheet, as
  // CutToSheet ensures.
  const XCSheet::Run* run = std::upper_bound(sheet.RowRunsBegin(sy), sheet.RowRunsEnd(sy), sx,
                                             [](int x, const XCSheet::Run& r) { return x < r.end; });
  const uint32_t* source = sheet.Row(sy);
  const int end = sx + n;
  for (int x = sx; x < end; ++run) {
    const int to = std::min(run->end, end);
    uint32_t* out = destination + (x - sx);
    if (run->kind == XCSheet::RunKind::Opaque) {
      // Runs are short: a plain loop beats a call to memcpy.
      if (to - x >= 32) std::memcpy(out, source + x, static_cast<size_t>(to - x) * 4);
      else for (int i = x; i < to; ++i) *out++ = source[i];
    } else if (run->kind == XCSheet::RunKind::Mixed) {
      for (int i = x; i < to; ++i, ++out) *out = Blend(source[i], *out);
    }
    // Clear runs reach this line without having touched the destination.
    x = to;
  }
}

}  // namespace

void XCSurface::CopyCell(const XCSheet& sheet, int sx, int sy, int w, int h, int x, int y) {
  // The cut adjusts all six values in place, so the row and column used below count from the part
  // that is left.
  if (!CutToSheet(sheet, sx, sy, w, h, x, y, 1)) return;
  CopyRows(x + originX, y + originY, w, h, [&](uint32_t* destination, int row, int column, int n) {
    CopySheetPixels(sheet, sy + row, sx + column, destination, n);
  });
}

void XCSurface::CopyCellDoubled(const XCSheet& sheet, int sx, int sy, int w, int h, int x, int y) {
  if (!CutToSheet(sheet, sx, sy, w, h, x, y, 2)) return;
  // Keeps the doubled row within its buffer; source columns past 1024 are not drawn.
  w = std::min(w, kMaxDoubledWidth / 2);
  // Each sheet row is widened once into this row and copied twice.
  std::array<uint32_t, kMaxDoubledWidth> doubled;
  int widened = -1;
  CopyRows(x + originX, y + originY, 2 * w, 2 * h, [&](uint32_t* destination, int row, int column, int n) {
    // Target rows 2k and 2k + 1 share sheet row k, and several pieces of one row reuse it too. The
    // start value -1 matches no row, so the first call fills the buffer.
    if (row / 2 != widened) {
      widened = row / 2;
      const uint32_t* source = sheet.Row(sy + widened) + sx;
      for (int i = 0; i < w; ++i) doubled[2 * i] = doubled[2 * i + 1] = source[i];
    }
    // The sheet's runs count undoubled columns and do not fit this row, so pixels are handled one
    // by one according to the kind.
    CopyRun(sheet.Kind(), destination, doubled.data() + column, n);
  });
}

void XCSurface::Line(XCPoint fromPoint, XCPoint toPoint, XCColour colour, int penWidth) {
  penWidth = std::clamp(penWidth, 1, kMaxPenWidth);
  const XCPoint from{fromPoint.x + originX, fromPoint.y + originY};
  const XCPoint to{toPoint.x + originX, toPoint.y + originY};
  // Level lines make whole runs, and holes need the span code; other lines take the shorter way
  // below.
  if (from.y == to.y || (!clips.empty() && clips.back().holeCount > 0)) {
    LineRuns(from, to, penWidth, [&](int y, int left, int right) {
      ForEachSpan(y, left, right,
                  [&](int row, int first, int last) { std::fill(Row(row) + first, Row(row) + last, colour); });
    });
    return;
  }
  // In a plain rectangle the pen's square is set directly.
  const XCRect clip = CurrentClip().Rect();
  const XCRect bounds{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, width),
                      std::min(clip.bottom, height)};
  const int offset = -(penWidth / 2);
  ForEachLinePoint(from.x, from.y, to.x, to.y, [&](int x, int y) {
    const int left = std::max(x + offset, bounds.left), right = std::min(x + offset + penWidth, bounds.right);
    const int top = std::max(y + offset, bounds.top), bottom = std::min(y + offset + penWidth, bounds.bottom);
    for (int row = top; row < bottom; ++row)
      for (int column = left; column < right; ++column) Row(row)[column] = colour;
  });
}

// The outline is not closed. Neighbouring segments both draw their common point, which is harmless
// with a solid colour.
void XCSurface::Polyline(const XCPoint* points, int count, XCColour colour, int penWidth) {
  for (int i = 0; i + 1 < count; ++i) Line(points[i], points[i + 1], colour, penWidth);
}

namespace {

// Calls run(y, left, right) for each run of pixels of the polygon, row by row.
template <typename Run>
void PolygonRuns(const XCPoint* points, int count, Run run) {
  if (count < 3) return;
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) top = std::min(top, points[i].y), bottom = std::max(bottom, points[i].y);
  constexpr int kMaxCrossings = 32;
  std::array<double, kMaxCrossings> crossings;
  // The bottom row is left out, as are right edges, so polygons with a common edge neither overlap
  // nor leave a gap. A square from (0, 0) to (4, 3) fills rows 0 to 2 and columns 0 to 3.
  for (int y = top; y < bottom; ++y) {
    const double centre = y + 0.5;
    int found = 0;
    // Once 32 crossings are found, the remaining edges are ignored for this row.
    for (int i = 0; i < count && found < kMaxCrossings; ++i) {
      const XCPoint& a = points[i];
      const XCPoint& b = points[(i + 1) % count];
      if ((a.y <= centre) == (b.y <= centre)) continue;
      crossings[found++] = a.x + (centre - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
    }
    std::sort(crossings.begin(), crossings.begin() + found);
    // Sorted crossings are taken in pairs, from entering to leaving, so areas enclosed twice stay
    // empty.
    for (int i = 0; i + 1 < found; i += 2) {
      const int left = FirstCentreFrom(crossings[i]), right = FirstCentreFrom(crossings[i + 1]);
      if (left < right) run(y, left, right);
    }
  }
}

}  // namespace

// The runs are worked out once, relative to the shape's own zero point, and FillShape can then
// place them anywhere.
XCShape::XCShape(const XCPoint* points, int count) {
  PolygonRuns(points, count, [&](int y, int left, int right) { runs.push_back({y, left, right}); });
}

// Runs of neighbouring points may overlap, so the shape suits solid colours only.
XCShape XCShape::Polyline(const XCPoint* points, int count, int penWidth) {
  XCShape shape;
  penWidth = std::clamp(penWidth, 1, XCSurface::kMaxPenWidth);
  for (int i = 0; i + 1 < count; ++i) {
    LineRuns(points[i], points[i + 1], penWidth,
             [&](int y, int left, int right) { shape.runs.push_back({y, left, right}); });
  }
  return shape;
}

void XCSurface::FillPolygon(const XCPoint* points, int count, XCColour colour) {
  PolygonRuns(points, count, [&](int y, int left, int right) {
    // The origin is added after the runs are found; a shift by whole pixels does not change which
    // centres lie inside.
    ForEachSpan(y + originY, left + originX, right + originX,
                [&](int row, int from, int to) { std::fill(Row(row) + from, Row(row) + to, colour); });
  });
}

void XCSurface::FillShape(const XCShape& shape, int x, int y, XCColour colour) {
  x += originX;
  y += originY;
  if (clips.empty() || clips.back().holeCount == 0) {
    // A plain rectangle: each run is cut to it directly. Outlines are mostly
    // runs of a pixel or two, so the per-run work must stay small.
    const XCRect clip = CurrentClip().Rect();
    // The clip is limited to the surface here, because the loop below writes to memory without
    // further checks.
    const int left = std::max(clip.left, 0), right = std::min(clip.right, width);
    const int top = std::max(clip.top, 0), bottom = std::min(clip.bottom, height);
    for (const XCShape::Run& run : shape.Runs()) {
      const int row = y + run.dy;
      if (row < top || row >= bottom) continue;
      uint32_t* pixel = Row(row);
      const int to = std::min(x + run.right, right);
      for (int column = std::max(x + run.left, left); column < to; ++column) pixel[column] = colour;
    }
    return;
  }
  for (const XCShape::Run& run : shape.Runs()) {
    ForEachSpan(y + run.dy, x + run.left, x + run.right,
                [&](int row, int from, int to) { std::fill(Row(row) + from, Row(row) + to, colour); });
  }
}

void XCSurface::BeginCairo() {
  // Pixels may have been written directly since cairo last looked, so it must drop anything it
  // remembers of them.
  cairo_surface_mark_dirty(surface);
  cairo_save(context);
  cairo_reset_clip(context);
  const XCRegion clip = CurrentClip();
  const XCRect& r = clip.rect;
  // Negative sizes become 0, since cairo would otherwise take a reversed rectangle as a real area.
  cairo_rectangle(context, r.left, r.top, std::max(r.Width(), 0), std::max(r.Height(), 0));
  cairo_clip(context);
  // A hole is cut out by clipping to everything outside it.
  cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
  for (int i = 0; i < clip.holeCount; ++i) {
    // With the even-odd rule the hole lies inside two outlines and counts as outside, while the
    // rest of the rectangle lies inside one. Each clip narrows the one before, so the holes add
    // up.
    cairo_rectangle(context, r.left, r.top, std::max(r.Width(), 0), std::max(r.Height(), 0));
    const XCRegion::Hole& hole = clip.holes[i];
    cairo_move_to(context, hole.points[0].x, hole.points[0].y);
    for (int p = 1; p < hole.count; ++p) cairo_line_to(context, hole.points[p].x, hole.points[p].y);
    cairo_close_path(context);
    cairo_clip(context);
  }
  cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
  // Only after the clip is set, because clips are in surface coordinates and must not move with
  // the origin.
  cairo_translate(context, originX, originY);
  cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
}

// Drops the clip, shift and colour set since BeginCairo. The flush completes cairo's drawing in
// memory before pixels are read or written directly again.
void XCSurface::EndCairo() {
  cairo_restore(context);
  cairo_surface_flush(surface);
}

namespace {

// Fills and strokes the current path as asked.
void FinishShape(cairo_t* context, bool fill, XCColour fillColour, int penWidth, XCColour penColour) {
  if (fill) {
    SetCairoColour(context, fillColour);
    // A plain fill consumes the path, so it is preserved when a pen still has to follow it.
    if (penWidth > 0) cairo_fill_preserve(context);
    else cairo_fill(context);
  }
  if (penWidth > 0) {
    SetCairoColour(context, penColour);
    cairo_set_line_width(context, std::clamp(penWidth, 1, XCSurface::kMaxPenWidth));
    cairo_stroke(context);
  }
  // cairo's save and restore do not cover the path, so a leftover would join the next shape.
  cairo_new_path(context);
}

}  // namespace

void XCSurface::Ellipse(const XCRect& rect, bool fill, XCColour fillColour, int penWidth, XCColour penColour) {
  // An empty rectangle would give a scale of 0, which puts the cairo context into a lasting error
  // state.
  if (rect.IsEmpty()) return;
  BeginCairo();
  cairo_save(context);
  cairo_translate(context, (rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
  cairo_scale(context, rect.Width() / 2.0, rect.Height() / 2.0);
  cairo_arc(context, 0, 0, 1, 0, 2 * M_PI);
  // The scale is undone before the stroke; otherwise the pen would be stretched along with the
  // circle. The finished path keeps its place.
  cairo_restore(context);
  FinishShape(context, fill, fillColour, penWidth, penColour);
  EndCairo();
}

void XCSurface::RoundedRect(const XCRect& rect, int radius, bool fill, XCColour fillColour, int penWidth,
                            XCColour penColour) {
  if (rect.IsEmpty()) return;
  BeginCairo();
  // Limited to half the shorter side, so that opposite corners do not run past each other.
  const double r = std::min({double(radius), rect.Width() / 2.0, rect.Height() / 2.0});
  // Half a pixel inwards puts the outline on pixel centres: a rectangle from 10 to 20 is traced
  // from 10.5 to 19.5.
  const double left = rect.left + 0.5, top = rect.top + 0.5, right = rect.right - 0.5, bottom = rect.bottom - 0.5;
  cairo_new_sub_path(context);
  // The arcs run clockwise from the top right, and cairo joins each to the next with a straight
  // side.
  cairo_arc(context, right - r, top + r, r, -M_PI / 2, 0);
  cairo_arc(context, right - r, bottom - r, r, 0, M_PI / 2);
  cairo_arc(context, left + r, bottom - r, r, M_PI / 2, M_PI);
  cairo_arc(context, left + r, top + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(context);
  FinishShape(context, fill, fillColour, penWidth, penColour);
  EndCairo();
}

void XCSurface::Text(const XCFont& font, const std::string& text, int x, int y, XCColour colour) {
  BeginCairo();
  // The layout must take up the shift just set in the context before it is shown.
  pango_cairo_update_layout(context, layout);
  pango_layout_set_font_description(layout, font.Description());
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  SetCairoColour(context, colour);
  // This point is the top left corner of the text, not its baseline.
  cairo_move_to(context, x, y);
  pango_cairo_show_layout(context, layout);
  EndCairo();
}

// Sets font and text on the layout that Text also uses, which is why each user sets both again.
// The size is the logical one, with line height and spaces, not the extent of the ink.
XCPoint XCSurface::MeasureText(const XCFont& font, const std::string& text) {
  pango_layout_set_font_description(layout, font.Description());
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  return {logical.width, logical.height};
}

// The distance from the top of the text to the baseline of its first line, so texts in different
// fonts can be lined up by subtracting it from a common y.
int XCSurface::TextBaseline(const XCFont& font, const std::string& text) {
  pango_layout_set_font_description(layout, font.Description());
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  return PANGO_PIXELS(pango_layout_get_baseline(layout));
}

// Moves the top left w by h part of the surface, regardless of origin and clip. The strip it
// uncovers keeps its old pixels, so the caller has to draw it again.
void XCSurface::ShiftArea(int w, int h, int dx, int dy) {
  w = std::min(w, width);
  h = std::min(h, height);
  // These bounds are the target. With w = 100, dx = 30 fills 30 to 100 from 0 to 70, and dx = -30
  // fills 0 to 70 from 30 to 100.
  const int left = std::max(dx, 0), right = std::min(w + dx, w);
  const int top = std::max(dy, 0), bottom = std::min(h + dy, h);
  if (left >= right || top >= bottom) return;
  const size_t bytes = static_cast<size_t>(right - left) * 4;
  // Rows in the order that never reads a row already overwritten.
  if (dy > 0) {
    // Moving down starts at the bottom. For a purely sideways move, source and target overlap
    // within a row, so memmove is needed.
    for (int y = bottom - 1; y >= top; --y) std::memmove(Row(y) + left, Row(y - dy) + left - dx, bytes);
  } else {
    for (int y = top; y < bottom; ++y) std::memmove(Row(y) + left, Row(y - dy) + left - dx, bytes);
  }
}

wxImage XCSurface::ToImage(const XCRect& rect) const {
  // The right bound is held at left or beyond, so a rectangle outside the surface ends up empty,
  // not reversed; the image still gets at least one pixel each way.
  const int left = std::clamp(rect.left, 0, width), right = std::clamp(rect.right, left, width);
  const int top = std::clamp(rect.top, 0, height), bottom = std::clamp(rect.bottom, top, height);
  wxImage image(std::max(right - left, 1), std::max(bottom - top, 1), false);
  if (!image.IsOk()) throw std::bad_alloc();
  for (int y = top; y < bottom; ++y) {
    unsigned char* rgb = image.GetData() + static_cast<size_t>(y - top) * image.GetWidth() * 3;
    const uint32_t* row = Row(y);
    for (int x = left; x < right; ++x, rgb += 3) {
      rgb[0] = static_cast<unsigned char>(row[x] >> 16);
      rgb[1] = static_cast<unsigned char>(row[x] >> 8);
      rgb[2] = static_cast<unsigned char>(row[x]);
    }
  }
  return image;
}

// Copies directly, ignoring origin and clips on both sides. Excess at the right and bottom is cut
// off, but a negative position on either surface cancels the whole copy.
void XCSurface::CopyFrom(const XCSurface& source, const XCRect& rect, int x, int y) {
  const int w = std::min({rect.Width(), source.width - rect.left, width - x});
  const int h = std::min({rect.Height(), source.height - rect.top, height - y});
  if (w <= 0 || h <= 0 || rect.left < 0 || rect.top < 0 || x < 0 || y < 0) return;
  for (int row = 0; row < h; ++row) {
    std::memcpy(Row(y + row) + x, source.Row(rect.top + row) + rect.left, static_cast<size_t>(w) * 4);
  }
}

void XCSurface::PaintTo(cairo_t* target, const XCRect& rect) const {
  if (rect.IsEmpty()) return;
  // As in BeginCairo, direct writes have to be announced before cairo reads the surface.
  cairo_surface_mark_dirty(surface);
  cairo_save(target);
  // Replaces the target's pixels instead of blending. The surface lies at the target's (0, 0), so
  // rect names the same place in both.
  cairo_set_operator(target, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(target, surface, 0, 0);
  cairo_rectangle(target, rect.left, rect.top, rect.Width(), rect.Height());
  cairo_fill(target);
  cairo_restore(target);
}
