#pragma once
// The drawing surface of the map views, the panel and the editors: a 32-bit
// picture in memory on cairo, drawn on with cell copies from preloaded sheets
// (opaque, colour-keyed or with alpha, also stretched x2), fills, 1-3 px pens,
// polygons, ellipses, rounded rectangles and measured text (pango). Drawing
// goes through a viewport origin and a clip stack whose regions are a
// rectangle less some convex polygons; a push intersects with the top. Cell
// copies, fills, lines and polygons are our own loops over the pixels: a map
// makes thousands of them a frame, and none of them allocates. Ellipses,
// rounded rectangles and text go through cairo with the same clip.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xmfc/XCRect.h"

class wxImage;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;

struct XCPoint {
  int x = 0;
  int y = 0;
  bool operator==(const XCPoint&) const = default;
};

// Colours are 0xRRGGBB.
using XCColour = uint32_t;
constexpr XCColour XCRgb(uint8_t red, uint8_t green, uint8_t blue) {
  return (XCColour{red} << 16) | (XCColour{green} << 8) | blue;
}

// How a sheet's cells are copied: every pixel, all but the key colour, or
// blended by their alpha.
enum class SheetKind { Opaque, Keyed, Alpha };

// A picture converted once, when loaded, into the form the copies read:
// premultiplied 0xAARRGGBB (a keyed sheet's key pixels get alpha 0).
class XCSheet {
 public:
  // Keyed sheets take the colour of their first pixel as the key; alpha
  // sheets take the image's alpha (or its mask).
  XCSheet(const wxImage& image, SheetKind kind);
  // The image of the name (PNG before BMP, as the image loader finds it), or null.
  static std::shared_ptr<XCSheet> Load(const std::string& name, SheetKind kind);

  int Width() const { return width; }
  int Height() const { return height; }
  SheetKind Kind() const { return kind; }
  const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }

  // A row's pixels grouped into runs that are all clear, all opaque or mixed,
  // so that copies skip the clear ones and move the opaque ones whole.
  enum class RunKind : uint8_t { Clear, Opaque, Mixed };
  struct Run {
    int end;  // one past the run's last pixel
    RunKind kind;
  };
  const Run* RowRunsBegin(int y) const { return runs.data() + rowRuns[static_cast<size_t>(y)]; }
  const Run* RowRunsEnd(int y) const { return runs.data() + rowRuns[static_cast<size_t>(y) + 1]; }

 private:
  void FindRuns();

  std::vector<uint32_t> pixels;
  std::vector<Run> runs;
  std::vector<uint32_t> rowRuns;  // first run of each row, and the end
  int width = 0;
  int height = 0;
  SheetKind kind;
};

// A font of a face at a cell height (ascent plus descent) in pixels. Windows
// faces are drawn with their metric-compatible Liberation faces.
class XCFont {
 public:
  XCFont(const std::string& face, int cellHeight, bool bold, bool italic = false);
  ~XCFont();
  XCFont(const XCFont&) = delete;
  XCFont& operator=(const XCFont&) = delete;

  // The pixel size whose ascent plus descent makes the cell height.
  int PixelSize() const { return pixelSize; }
  int CellHeight() const { return cellHeight; }
  const PangoFontDescription* Description() const { return description; }

 private:
  PangoFontDescription* description = nullptr;
  int pixelSize = 0;
  int cellHeight = 0;
};

// A polygon turned once into its pixel runs, to be filled at many places:
// the runs of each row relative to the point it is filled at.
class XCShape {
 public:
  struct Run {
    int dy;
    int left;
    int right;
  };
  XCShape() = default;
  // The pixels whose centres lie inside the polygon (even-odd rule).
  XCShape(const XCPoint* points, int count);
  // The pixels that XCSurface::Polyline sets for the points and pen.
  static XCShape Polyline(const XCPoint* points, int count, int penWidth);
  const std::vector<Run>& Runs() const { return runs; }

 private:
  std::vector<Run> runs;
};

// A clip region: a rectangle less up to kMaxHoles convex polygons.
class XCRegion {
 public:
  static constexpr int kMaxHoles = 12;
  static constexpr int kMaxHolePoints = 10;

  XCRegion() = default;
  explicit XCRegion(const XCRect& rect) : rect(rect) {}
  // Cuts a convex polygon out; false when the region holds no more holes.
  bool Subtract(const XCPoint* points, int count);
  // Both regions at once: the common rectangle less the holes of both.
  XCRegion Intersected(const XCRegion& other) const;
  // The region moved by (dx, dy).
  XCRegion Moved(int dx, int dy) const;
  bool Contains(int x, int y) const;

  const XCRect& Rect() const { return rect; }
  int HoleCount() const { return holeCount; }

 private:
  friend class XCSurface;
  struct Hole {
    std::array<XCPoint, kMaxHolePoints> points{};
    int count = 0;
  };
  // The pixels of row y inside the hole: [left, right); empty when left >= right.
  static void HoleSpan(const Hole& hole, int y, int& left, int& right);

  XCRect rect;
  std::array<Hole, kMaxHoles> holes{};
  int holeCount = 0;
};

class XCSurface {
 public:
  static constexpr int kMaxPenWidth = 3;

  XCSurface(int width, int height);
  ~XCSurface();
  XCSurface(const XCSurface&) = delete;
  XCSurface& operator=(const XCSurface&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  // Grows to at least the size (the content is then undefined); never shrinks.
  void Grow(int newWidth, int newHeight);
  // 0xRRGGBB of a pixel of the picture (no origin, no clip).
  XCColour Pixel(int x, int y) const { return Row(y)[x] & 0xFFFFFF; }
  const uint32_t* Row(int y) const { return pixels + static_cast<size_t>(y) * stride; }
  cairo_surface_t* CairoSurface() const { return surface; }

  // --- Viewport and clip ---
  // Logical (0, 0) lands on picture pixel (x, y).
  void SetOrigin(int x, int y) { originX = x, originY = y; }
  XCPoint Origin() const { return {originX, originY}; }
  // Regions are in picture pixels; a push intersects with the top.
  void PushClip(const XCRegion& region);
  void PopClip();
  size_t ClipDepth() const { return clips.size(); }
  // The region in force: the top of the stack, or the whole picture.
  XCRegion CurrentClip() const;

  // --- Drawing (logical coordinates: the origin added, the clip applied) ---
  void FillRect(const XCRect& rect, XCColour colour);
  // Copies a w x h cell of the sheet from (sx, sy) to (x, y), by the sheet's kind.
  void CopyCell(const XCSheet& sheet, int sx, int sy, int w, int h, int x, int y);
  // The same cell at twice its size (each pixel 2 x 2).
  void CopyCellDoubled(const XCSheet& sheet, int sx, int sy, int w, int h, int x, int y);
  // A pen of 1 to 3 pixels; both ends are drawn.
  void Line(XCPoint from, XCPoint to, XCColour colour, int penWidth = 1);
  void Polyline(const XCPoint* points, int count, XCColour colour, int penWidth = 1);
  // Fills the pixels whose centres lie inside (even-odd rule).
  void FillPolygon(const XCPoint* points, int count, XCColour colour);
  // Fills a shape with its origin at (x, y).
  void FillShape(const XCShape& shape, int x, int y, XCColour colour);
  // Through cairo; a negative pen width draws no outline, fill false no inside.
  void Ellipse(const XCRect& rect, bool fill, XCColour fillColour, int penWidth, XCColour penColour);
  void RoundedRect(const XCRect& rect, int radius, bool fill, XCColour fillColour, int penWidth,
                   XCColour penColour);
  // Text with its top left at (x, y).
  void Text(const XCFont& font, const std::string& text, int x, int y, XCColour colour);
  // Width and height of the text's ink box in the font.
  XCPoint MeasureText(const XCFont& font, const std::string& text);
  // Pixels from the top of the text's box to its baseline.
  int TextBaseline(const XCFont& font, const std::string& text);

  // --- Copies between pictures (picture pixels; no origin, no clip) ---
  // Moves the w x h area at (0, 0) by (dx, dy) within the picture (scrolling).
  void ShiftArea(int w, int h, int dx, int dy);
  // Copies a rectangle of another surface to (x, y).
  void CopyFrom(const XCSurface& source, const XCRect& rect, int x, int y);
  // Draws a rectangle of the picture onto a cairo context at the same place.
  void PaintTo(cairo_t* context, const XCRect& rect) const;
  // A rectangle of the picture (within it) as an image without alpha.
  wxImage ToImage(const XCRect& rect) const;

 private:
  uint32_t* Row(int y) { return pixels + static_cast<size_t>(y) * stride; }
  void Allocate(int newWidth, int newHeight);
  void Release();
  // Calls span(y, left, right) for each visible run of picture pixels of the
  // row within [left, right).
  template <typename Span>
  void ForEachSpan(int y, int left, int right, Span span) const;
  // Copies a w x h block by the sheet kind to picture pixel (left, top);
  // sourceRow(row) gives the w source pixels of each row.
  template <typename CopySpan>
  void CopyRows(int left, int top, int w, int h, CopySpan copySpan);
  // Sets cairo's clip and origin to ours before a cairo drawing.
  void BeginCairo();
  void EndCairo();

  int width = 0;
  int height = 0;
  int stride = 0;  // pixels per row
  uint32_t* pixels = nullptr;
  cairo_surface_t* surface = nullptr;
  cairo_t* context = nullptr;
  PangoLayout* layout = nullptr;
  int originX = 0;
  int originY = 0;
  std::vector<XCRegion> clips;
};
