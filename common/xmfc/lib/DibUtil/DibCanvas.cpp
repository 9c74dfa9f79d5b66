/*
 * Keeps an editable bitmap in one memory block: information header, then colour table, then pixel
 * rows. Allocate builds that block and sets the matching size fields, and the creating functions
 * and the copy from a DibImage go through it. Editing then works in place, either on the table
 * (recolouring, switching between colours and palette indices) or on the pixels (copying,
 * mirroring, shifting). Row numbers in the member functions are storage rows, whereas the blit
 * functions at the end count from the top of the picture. Writing puts a file header before the
 * block.
 */
#include "xmfc/DibCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "addons/AtomicFile.h"

namespace {

// Field offsets inside the 40-byte information header.
constexpr size_t kSizeField = 0;
constexpr size_t kWidthField = 4;
constexpr size_t kHeightField = 8;
constexpr size_t kPlanesField = 12;
constexpr size_t kBitCountField = 14;
constexpr size_t kImageSizeField = 20;
constexpr size_t kColorsUsedField = 32;

// Stores the low byte first whatever the machine's byte order, as the bitmap format requires, and
// needs no alignment of p.
void PutU16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutU32(uint8_t* p, uint32_t v) {
  PutU16(p, v & 0xFFFF);
  PutU16(p + 2, v >> 16);
}
uint32_t GetU32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// Negating in 64 bits keeps the lowest 32-bit height valid: -2147483648 gives 2147483648 rows.
uint32_t RowCount(int32_t height) { return height < 0 ? uint32_t(-int64_t{height}) : uint32_t(height); }

// Table entries are stored blue, green, red, while a ColorRef has red in its low byte, hence the
// crossed indices. The fourth byte is not compared.
bool SameRgb(const uint8_t* entry, ColorRef color) {
  return entry[2] == (color & 0xFF) && entry[1] == ((color >> 8) & 0xFF) && entry[0] == ((color >> 16) & 0xFF);
}

void PutRgb(uint8_t* entry, ColorRef color) {
  entry[0] = static_cast<uint8_t>(color >> 16);
  entry[1] = static_cast<uint8_t>(color >> 8);
  entry[2] = static_cast<uint8_t>(color);
  entry[3] = 0;
}

void WriteFileHeader(std::ostream& out, uint32_t pixelOffset, uint32_t imageBytes) {
  // The bytes not set below stay zero, including the reserved ones between the file size and the
  // pixel offset.
  uint8_t header[DibImage::kFileHeaderBytes] = {'B', 'M'};
  PutU32(header + 2, pixelOffset + imageBytes);
  PutU32(header + 10, pixelOffset);
  out.write(reinterpret_cast<const char*>(header), sizeof header);
}

// A rectangle clipped to 0..width and 0..height; empty when nothing is left.
XCRect ClipTo(XCRect rect, int width, int height) {
  // A rectangle wholly outside comes back with right below left or bottom below top, so callers
  // must test for that or loop in a way that tolerates it.
  rect.left = std::max(rect.left, 0);
  rect.top = std::max(rect.top, 0);
  rect.right = std::min(rect.right, width);
  rect.bottom = std::min(rect.bottom, height);
  return rect;
}

}  // namespace

// Picks the smallest depth that can index this many colours: 2 gives 1 bit, 3 gives 4 bits, 17
// gives 8 bits. Zero, negative or more than 256 means true colour without a table.
int DibBitCountForColors(int colors) {
  if (colors <= 0) return 24;
  if (colors <= 2) return 1;
  if (colors <= 16) return 4;
  if (colors <= 256) return 8;
  return 24;
}

// An image that is not loaded, or a failed allocation, leaves the canvas without a header.
DibCanvas::DibCanvas(const DibImage& image) {
  if (!image.IsLoaded()) return;
  if (!Allocate(image.Width(), image.Height(), image.BitCount(), image.ColorsUsed())) return;
  const std::vector<uint8_t>& source = image.Block();
  // The source header may be longer than the 40 bytes used here. Its own size field locates the
  // colour table, and the extra header bytes are left behind.
  const uint32_t sourceHeader = GetU32(source.data() + kSizeField);
  std::memcpy(TableEntry(0), source.data() + sourceHeader, static_cast<size_t>(colors) * 4);
  std::memcpy(Bits(), image.Pixels(), block.size() - BitsOffset());
}

// Builds the new canvas aside and moves it in only when complete, so a bad stream leaves the
// present picture untouched.
bool DibCanvas::FromStream(std::istream& in) {
  DibImage image;
  if (!image.Read(in)) return false;
  DibCanvas read(image);
  if (!read.HasHeader()) return false;
  *this = std::move(read);
  return true;
}

// The table always gets the full size for the depth: asking for 20 colours gives 8 bits and 256
// entries. On failure the old picture is dropped, unlike in Allocate, which leaves it alone.
// Negative heights are refused, so a canvas made here stores its bottom row first.
bool DibCanvas::CreateBlank(int32_t newWidth, int32_t newHeight, int newColors) {
  const int newBitCount = DibBitCountForColors(newColors);
  if (newHeight < 0 || !Allocate(newWidth, newHeight, newBitCount, DibImage::PaletteSize(newBitCount))) {
    Clear();
    return false;
  }
  return true;
}

bool DibCanvas::CreateTrueColor(int32_t newWidth, int32_t newHeight, int newBitCount) {
  if (newHeight < 0 || (newBitCount != 24 && newBitCount != 32) || !Allocate(newWidth, newHeight, newBitCount, 0)) {
    Clear();
    return false;
  }
  return true;
}

bool DibCanvas::Allocate(int32_t newWidth, int32_t newHeight, int newBitCount, int newColors) {
  uint32_t newRowBytes = 0;
  uint64_t imageBytes = 0;
  uint64_t total = 0;
  uint32_t imageBytes32 = 0;
  // All sizes are checked before memory is taken, and the whole block must fit 32 bits because the
  // file header stores sizes in that width. DibRowBytes refuses widths of zero or less, and
  // DibImageBytes refuses a zero height.
  if (newColors < 0 || !DibRowBytes(newWidth, newBitCount, newRowBytes) ||
      !DibImageBytes(newRowBytes, newHeight, imageBytes) || !NarrowToUInt32(imageBytes, imageBytes32) ||
      !AddUInt64Checked(kHeaderBytes + uint64_t(newColors) * 4, imageBytes, total) ||
      total > std::numeric_limits<uint32_t>::max()) {
    return false;
  }
  // Zero filling makes every pixel index 0 or black, every table entry black, and leaves the
  // compression field at zero, which means uncompressed.
  std::vector<uint8_t> newBlock(static_cast<size_t>(total), 0);
  uint8_t* header = newBlock.data();
  PutU32(header + kSizeField, kHeaderBytes);
  PutU32(header + kWidthField, static_cast<uint32_t>(newWidth));
  PutU32(header + kHeightField, static_cast<uint32_t>(newHeight));
  PutU16(header + kPlanesField, 1);
  PutU16(header + kBitCountField, static_cast<uint32_t>(newBitCount));
  PutU32(header + kImageSizeField, imageBytes32);
  PutU32(header + kColorsUsedField, static_cast<uint32_t>(newColors));
  // Nothing can be refused from here on, so the block and the fields that describe it change
  // together.
  block = std::move(newBlock);
  width = newWidth;
  height = newHeight;
  bitCount = newBitCount;
  colors = newColors;
  rowBytes = newRowBytes;
  colorUse = kRgbColors;
  return true;
}

void DibCanvas::Clear() { *this = DibCanvas(); }

// Returns the raw table value, blue in the low byte. While the table holds palette indices, one
// value carries two of them. An index outside the table gives 0.
uint32_t DibCanvas::GetColor(int index) const {
  if (index < 0 || index >= colors) return 0;
  return GetU32(TableEntry(index));
}

void DibCanvas::SetColor(int index, uint32_t value) {
  if (index < 0 || index >= colors) return;
  PutU32(TableEntry(index), value);
}

void DibCanvas::CopyPaletteToColorTable(const DibPalette& palette) {
  // Only entries present on both sides are copied; a shorter palette leaves the rest of the table
  // as it was.
  const int count = std::min(static_cast<int>(palette.size()), colors);
  for (int i = 0; i < count; ++i) {
    PutRgb(TableEntry(i), MakeColorRef(palette[i].red, palette[i].green, palette[i].blue));
  }
}

// Replaces each table colour with the number of the first equal palette entry. A colour the
// palette lacks gets its own table position instead. The pixels are untouched, and a second call
// is refused because the table no longer holds colours.
bool DibCanvas::ToPaletteIndices(const DibPalette& palette) {
  if (colorUse == kPaletteIndices) return false;
  std::vector<uint16_t> indices(static_cast<size_t>(colors));
  for (int i = 0; i < colors; ++i) {
    const uint8_t* entry = TableEntry(i);
    const DibPaletteEntry wanted{entry[2], entry[1], entry[0]};
    const auto found = std::find(palette.begin(), palette.end(), wanted);
    indices[i] = static_cast<uint16_t>(found == palette.end() ? i : found - palette.begin());
  }
  // Indices are packed at 2 bytes each from the start of the table.
  for (int i = 0; i < colors; ++i) PutU16(TableEntry(0) + static_cast<size_t>(i) * 2, indices[i]);
  colorUse = kPaletteIndices;
  return true;
}

bool DibCanvas::FromPaletteIndices(const DibPalette& palette) {
  if (colorUse != kPaletteIndices) return false;
  // All indices are read out before any colour is written. Writing entry 0 fills bytes 0 to 3,
  // which would overwrite index 1 in bytes 2 and 3.
  std::vector<uint16_t> indices(static_cast<size_t>(colors));
  for (int i = 0; i < colors; ++i) {
    const uint8_t* packed = TableEntry(0) + static_cast<size_t>(i) * 2;
    indices[i] = static_cast<uint16_t>(packed[0] | (packed[1] << 8));
  }
  for (int i = 0; i < colors; ++i) {
    // An index past the palette counts as entry 0; an empty palette gives black.
    const size_t index = indices[i] < palette.size() ? indices[i] : 0;
    const DibPaletteEntry entry = index < palette.size() ? palette[index] : DibPaletteEntry{};
    PutRgb(TableEntry(i), MakeColorRef(entry.red, entry.green, entry.blue));
  }
  colorUse = kRgbColors;
  return true;
}

// Refuses a table longer than the present one. The colour use comes along with the bytes, since
// these may be palette indices rather than colours.
bool DibCanvas::CopyColorTable(const DibCanvas& source) {
  if (!HasHeader() || source.colors > colors) return false;
  // The table sits between header and pixels: a shorter one moves the pixels.
  const std::vector<uint8_t> bits(block.begin() + static_cast<long>(BitsOffset()), block.end());
  block.resize(kHeaderBytes);
  block.insert(block.end(), source.block.begin() + kHeaderBytes,
               source.block.begin() + static_cast<long>(source.BitsOffset()));
  block.insert(block.end(), bits.begin(), bits.end());
  colors = source.colors;
  colorUse = source.colorUse;
  // The header's count must follow the new table length, because a reader uses it to find where
  // the table ends.
  PutU32(block.data() + kColorsUsedField, static_cast<uint32_t>(colors));
  return true;
}

bool DibCanvas::Write(std::ostream& out) const {
  if (!HasHeader()) return false;
  // Counts from the start of the file: with 256 colours this is 14 + 40 + 1024 = 1078.
  const uint32_t pixelOffset = DibImage::kFileHeaderBytes + static_cast<uint32_t>(BitsOffset());
  WriteFileHeader(out, pixelOffset, static_cast<uint32_t>(block.size() - BitsOffset()));
  out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
  return static_cast<bool>(out);
}

bool DibCanvas::Save(const std::string& path) const {
  return HasHeader() && SaveThroughTemporary(path, [this](std::ostream& out) { return Write(out); }) ==
                             SaveResult::Saved;
}

// Writes a part of an 8-bit picture as a bitmap of its own, with the full colour table. The
// rectangle must lie wholly inside; it is refused rather than clipped. Its rows are storage rows.
bool DibCanvas::WriteRect(const XCRect& rect, std::ostream& out) const {
  if (!HasHeader() || bitCount != 8 || rect.IsEmpty() || rect.left < 0 || rect.top < 0 ||
      rect.right > width || rect.bottom > static_cast<int>(RowCount(height))) {
    return false;
  }
  uint32_t outRowBytes = 0;
  DibRowBytes(rect.Width(), 8, outRowBytes);
  const uint32_t imageBytes = outRowBytes * static_cast<uint32_t>(rect.Height());
  const uint32_t pixelOffset = DibImage::kFileHeaderBytes + static_cast<uint32_t>(BitsOffset());
  WriteFileHeader(out, pixelOffset, imageBytes);

  // Works on a copy of the header and table, so the canvas keeps its own size while the file gets
  // the rectangle's.
  std::vector<uint8_t> header(block.begin(), block.begin() + static_cast<long>(BitsOffset()));
  PutU32(header.data() + kWidthField, static_cast<uint32_t>(rect.Width()));
  PutU32(header.data() + kHeightField, static_cast<uint32_t>(rect.Height()));
  PutU32(header.data() + kImageSizeField, imageBytes);
  out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));

  // Rows are padded to four bytes: a width of 5 gives 8. Each pass overwrites only the first 5, so
  // the padding stays zero.
  std::vector<uint8_t> row(outRowBytes, 0);
  for (int y = rect.top; y < rect.bottom; ++y) {
    std::memcpy(row.data(), Row(y) + rect.left, static_cast<size_t>(rect.Width()));
    out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
  }
  return static_cast<bool>(out);
}

bool DibCanvas::SaveRect(const XCRect& rect, const std::string& path) const {
  return HasHeader() && SaveThroughTemporary(path, [&](std::ostream& out) { return WriteRect(rect, out); }) ==
                             SaveResult::Saved;
}

// Copies pixels between canvases of equal depth and table length; otherwise nothing happens. The
// tables are not compared, so indexed pixels take on this canvas's colours.
void DibCanvas::CopyRect(const DibCanvas& source, const XCRect& rect, int fromX, int fromY) {
  if (!HasHeader() || !source.HasHeader() || source.colors != colors || source.bitCount != bitCount) return;
  XCRect into = ClipTo(rect, width, static_cast<int>(RowCount(height)));
  // Keep the source's part inside the source as well.
  const int sourceLeft = fromX + (into.left - rect.left);
  const int sourceTop = fromY + (into.top - rect.top);
  if (sourceLeft < 0 || sourceTop < 0) return;
  // Limits the width to what the source has left: from column 90 of a 100 wide source into column
  // 20, right becomes at most 30.
  into.right = std::min(into.right, into.left + source.width - sourceLeft);
  into.bottom = std::min(into.bottom, into.top + static_cast<int>(RowCount(source.height)) - sourceTop);
  if (into.IsEmpty()) return;
  const int pixel = BytesPerPixel();
  for (int y = 0; y < into.Height(); ++y) {
    std::memcpy(Row(into.top + y) + static_cast<size_t>(into.left) * pixel,
                source.Row(sourceTop + y) + static_cast<size_t>(sourceLeft) * pixel,
                static_cast<size_t>(into.Width()) * pixel);
  }
}

void DibCanvas::MirrorRows() {
  if (!HasHeader()) return;
  const int pixel = BytesPerPixel();
  for (uint32_t y = 0; y < RowCount(height); ++y) {
    uint8_t* row = Row(static_cast<int32_t>(y));
    // Swaps whole pixels from both ends inwards, so the bytes inside a pixel keep their order. The
    // middle pixel of an odd width stays put, as does the row padding.
    for (int left = 0, right = width - 1; left < right; ++left, --right) {
      std::swap_ranges(row + left * pixel, row + (left + 1) * pixel, row + right * pixel);
    }
  }
}

// Changes table entries, not pixels, so every pixel using a replaced entry changes colour. Without
// all, only the first match is replaced. Returns the number of entries changed.
int DibCanvas::ReplaceColor(ColorRef oldColor, ColorRef newColor, bool all) {
  int replaced = 0;
  for (int i = 0; i < colors; ++i) {
    if (!SameRgb(TableEntry(i), oldColor)) continue;
    PutRgb(TableEntry(i), newColor);
    ++replaced;
    if (!all) break;
  }
  return replaced;
}

// Searches from the end, so among duplicate colours the highest index is returned.
int DibCanvas::LastIndexOf(ColorRef color) const {
  for (int i = colors - 1; i >= 0; --i) {
    if (SameRgb(TableEntry(i), color)) return i;
  }
  return -1;
}

// Moves pixels from one index to another inside the rectangle and leaves the table alone. The
// result says whether both colours are in the table, not whether a pixel changed.
bool DibCanvas::RemapColorIndex(ColorRef fromColor, ColorRef toColor, const XCRect& rect) {
  const int from = LastIndexOf(fromColor);
  const int to = LastIndexOf(toColor);
  if (from < 0 || to < 0) return false;
  if (bitCount != 8) return true;
  const XCRect area = ClipTo(rect, width, static_cast<int>(RowCount(height)));
  for (int y = area.top; y < area.bottom; ++y) {
    uint8_t* row = Row(y);
    // The max guards against a rectangle right of the picture: clipped to left 50 and right 40,
    // the range becomes empty instead of reversed.
    std::replace(row + area.left, row + std::max(area.left, area.right), static_cast<uint8_t>(from),
                 static_cast<uint8_t>(to));
  }
  return true;
}

// Moves the picture within its own bounds. Vacated columns and rows keep their old pixels, and a
// distance of the full size or more moves nothing in that direction. Positive dy goes towards
// higher storage rows.
void DibCanvas::Shift(int dx, int dy) {
  if (!HasHeader() || bitCount != 8) return;
  const int rows = static_cast<int>(RowCount(height));
  if (dx != 0 && std::abs(dx) < width) {
    const size_t moved = static_cast<size_t>(width - std::abs(dx));
    for (int y = 0; y < rows; ++y) {
      uint8_t* row = Row(y);
      // Source and target overlap, so memmove is needed. With width 10 and dx = 2, 8 bytes move
      // and columns 0 and 1 keep their values.
      if (dx > 0) std::memmove(row + dx, row, moved);
      else std::memmove(row, row - dx, moved);
    }
  }
  if (dy != 0 && std::abs(dy) < rows) {
    const size_t moved = static_cast<size_t>(rows - std::abs(dy)) * rowBytes;
    if (dy > 0) std::memmove(Row(dy), Row(0), moved);
    else std::memmove(Row(0), Row(-dy), moved);
  }
}

namespace {

// Walks the rows shared by both blits and leaves the treatment of each row to copyRow. The
// rectangle is not clipped to the buffer, whose size is unknown here, so the caller must keep it
// inside.
template <typename CopyRow>
void BlitRows(uint8_t* buffer, int stride, const DibCanvas& dib, const XCRect& rect, int fromX, int fromY,
              CopyRow copyRow) {
  if (!buffer || !dib.HasHeader() || dib.BitCount() != 8 || rect.IsEmpty() || fromX < 0 || fromY < 0) return;
  const int rows = static_cast<int>(RowCount(dib.Height()));
  const int count = std::min(rect.Width(), static_cast<int>(dib.RowBytes()) - fromX);
  for (int y = 0; y < rect.Height() && fromY + y < rows && count > 0; ++y) {
    const int imageRow = fromY + y;
    // The buffer is filled from the top down, so a picture stored bottom row first is read
    // backwards: with 10 rows, image row 2 is stored row 7.
    const int stored = dib.Height() > 0 ? rows - 1 - imageRow : imageRow;
    copyRow(buffer + static_cast<ptrdiff_t>(rect.top + y) * stride + rect.left, dib.Row(stored) + fromX,
            static_cast<size_t>(count));
  }
}

}  // namespace

void DibBlitToBuffer(uint8_t* buffer, int stride, const DibCanvas& dib, const XCRect& rect, int fromX, int fromY) {
  BlitRows(buffer, stride, dib, rect, fromX, fromY,
           [](uint8_t* into, const uint8_t* from, size_t count) { std::memcpy(into, from, count); });
}

void DibBlitToBufferKeyed(uint8_t* buffer, int stride, const DibCanvas& dib, const XCRect& rect, int fromX,
                          int fromY, uint8_t key) {
  BlitRows(buffer, stride, dib, rect, fromX, fromY, [key](uint8_t* into, const uint8_t* from, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      // Pixels equal to the key are skipped, which lets the buffer's present content show through.
      if (from[i] != key) into[i] = from[i];
    }
  });
}
