#pragma once
// A device-independent bitmap that can be made, changed and written: the
// 40-byte information header, the colour table and the pixel rows in one
// block, rows bottom-up and padded to 4 bytes. DibImage reads bitmap files;
// this type takes one over and adds blank and bitmap-made images, colour-table
// and palette conversions, writing BMP files and the pixel edits of 8-bit
// images. Pure C++: the window library's bitmaps meet it in DibBitmaps.h.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "xmfc/DibImage.h"
#include "xmfc/XCRect.h"

// A logical palette: the colours an 8-bit (or smaller) image draws with.
struct DibPaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const DibPaletteEntry&) const = default;
};
using DibPalette = std::vector<DibPaletteEntry>;

// Colours as the callers pass them: red in the lowest byte, then green, blue.
using ColorRef = uint32_t;
constexpr ColorRef MakeColorRef(uint8_t red, uint8_t green, uint8_t blue) {
  return ColorRef{red} | (ColorRef{green} << 8) | (ColorRef{blue} << 16);
}

// Bit count for a number of colours: 0 gives 24, 1 or 2 give 1, up to 16
// give 4, up to 256 give 8, more give 24.
int DibBitCountForColors(int colors);

class DibCanvas {
 public:
  static constexpr uint32_t kHeaderBytes = DibImage::kInfoHeaderBytes;
  // The colour table holds colours (blue, green, red, 0) or 16-bit palette
  // indices, one per entry.
  static constexpr uint32_t kRgbColors = 0;
  static constexpr uint32_t kPaletteIndices = 1;

  DibCanvas() = default;
  // Takes over a read bitmap file; an image without pixels gives no header.
  explicit DibCanvas(const DibImage& image);

  // Reads a BMP file; on failure the canvas keeps what it held.
  bool FromStream(std::istream& in);
  // Header for the bit count of the colours, colour table all black, pixels
  // zero for the caller to fill. A size that overflows leaves no header.
  bool CreateBlank(int32_t width, int32_t height, int colors);
  // The same for a true-colour image of 24 or 32 bits (no colour table).
  bool CreateTrueColor(int32_t width, int32_t height, int bitCount);
  void Clear();

  bool HasHeader() const { return !block.empty(); }
  int32_t Width() const { return width; }
  int32_t Height() const { return height; }
  int BitCount() const { return bitCount; }
  int Colors() const { return colors; }
  uint32_t ColorUse() const { return colorUse; }
  uint32_t RowBytes() const { return rowBytes; }
  // Stored row `row` (0 is the bottom row of a bottom-up image).
  uint8_t* Row(int32_t row) { return Bits() + static_cast<size_t>(row) * rowBytes; }
  const uint8_t* Row(int32_t row) const { return Bits() + static_cast<size_t>(row) * rowBytes; }
  uint8_t* Bits() { return block.data() + BitsOffset(); }
  const uint8_t* Bits() const { return block.data() + BitsOffset(); }

  // The table entry as blue | green << 8 | red << 16 | reserved << 24; 0 for
  // an index outside the table.
  uint32_t GetColor(int index) const;
  // An index outside the table is ignored.
  void SetColor(int index, uint32_t value);

  void CopyPaletteToColorTable(const DibPalette& palette);
  // Replaces every colour by the index of the first equal palette colour
  // (its own number when none is equal); false when it holds indices already.
  bool ToPaletteIndices(const DibPalette& palette);
  // Back from indices to the palette's colours; false when it holds colours.
  bool FromPaletteIndices(const DibPalette& palette);
  // Takes the source's mode and entries; false (nothing changed) when this
  // table is smaller than the source's.
  bool CopyColorTable(const DibCanvas& source);

  // A BMP file of the whole image; false without a header or on a failed write.
  bool Write(std::ostream& out) const;
  // Writes beside the target and renames over it.
  bool Save(const std::string& path) const;
  // A BMP file of a rectangle of stored rows of an 8-bit image; false when
  // the image is not 8-bit or the rectangle does not lie inside it.
  bool WriteRect(const XCRect& rect, std::ostream& out) const;
  bool SaveRect(const XCRect& rect, const std::string& path) const;

  // Copies source pixels from `fromX`, `fromY` into the rectangle of this
  // image (stored rows), clipped to both; images with another number of
  // colours are left alone.
  void CopyRect(const DibCanvas& source, const XCRect& rect, int fromX, int fromY);
  // Reverses every row.
  void MirrorRows();
  // Table entries equal to the old colour take the new one; only the first
  // unless `all`. The number replaced.
  int ReplaceColor(ColorRef oldColor, ColorRef newColor, bool all);
  // Pixels of the rectangle (8-bit, stored rows) with the last entry of the
  // first colour get the last entry of the second; false when either colour
  // is not in the table.
  bool RemapColorIndex(ColorRef fromColor, ColorRef toColor, const XCRect& rect);
  // Moves the pixels of an 8-bit image by whole pixels; a shift not smaller
  // than the width (height) does nothing on that axis, and vacated pixels
  // keep their old values.
  void Shift(int dx, int dy);

 private:
  size_t BitsOffset() const { return kHeaderBytes + static_cast<size_t>(colors) * 4; }
  int BytesPerPixel() const { return colors > 0 ? 1 : bitCount / 8; }
  uint8_t* TableEntry(int index) { return block.data() + kHeaderBytes + static_cast<size_t>(index) * 4; }
  const uint8_t* TableEntry(int index) const {
    return block.data() + kHeaderBytes + static_cast<size_t>(index) * 4;
  }
  // The last table entry of the colour, or -1.
  int LastIndexOf(ColorRef color) const;
  // Lays out the header for the size and bit count; false on overflow.
  bool Allocate(int32_t newWidth, int32_t newHeight, int newBitCount, int newColors);

  std::vector<uint8_t> block;
  int32_t width = 0;
  int32_t height = 0;
  int bitCount = 0;
  int colors = 0;
  uint32_t rowBytes = 0;
  uint32_t colorUse = kRgbColors;
};

// Copies an 8-bit image from its pixel at `fromX`, `fromY` (rows counted from
// the top) into the rectangle of a byte buffer whose rows are `stride` bytes
// apart, clipped to the image's padded rows and its height.
void DibBlitToBuffer(uint8_t* buffer, int stride, const DibCanvas& dib, const XCRect& rect, int fromX,
                     int fromY);
// The same, leaving the buffer alone where the image holds the key byte.
void DibBlitToBufferKeyed(uint8_t* buffer, int stride, const DibCanvas& dib, const XCRect& rect, int fromX,
                          int fromY, uint8_t key);
