#pragma once
// An uncompressed Windows bitmap file (".bmp") held as one block: the
// information header, the palette and the pixel rows, the way the drawing
// helpers hand it to the screen. Pure C++ with no window library, so the
// reader can be fuzzed on its own. Every size is computed with overflow
// checks, and the pixel data must be present in the file before any memory
// is taken for it.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// Checked size arithmetic; each answers false instead of overflowing.
// Bytes in one stored row: ((width x bits + 31) / 32) x 4.
bool DibRowBytes(int32_t width, int bitCount, uint32_t& rowBytes);
// Bytes of all rows: row bytes x |height|; a height of 0 is refused.
bool DibImageBytes(uint32_t rowBytes, int32_t height, uint64_t& imageBytes);
bool AddUInt64Checked(uint64_t a, uint64_t b, uint64_t& sum);
bool NarrowToUInt32(uint64_t value, uint32_t& narrow);

class DibImage {
 public:
  // The fixed part of the information header every bitmap file carries.
  static constexpr uint32_t kInfoHeaderBytes = 40;
  static constexpr uint32_t kFileHeaderBytes = 14;

  DibImage() = default;
  // Reads the file at the path; a missing or refused file leaves no block.
  explicit DibImage(const std::string& path);

  // Reads a bitmap file from the stream. On any failure the object keeps
  // what it held before and the answer is false.
  bool Read(std::istream& in);

  // Palette entries for a bit count: 2, 16, 256, or 0 for 24 and 32 bits;
  // -1 for a bit count this reader does not take.
  static int PaletteSize(int bitCount);

  bool IsLoaded() const { return !block.empty(); }
  int32_t Width() const { return width; }
  // The header's height: positive when rows are stored bottom-up.
  int32_t Height() const { return height; }
  int32_t RowCount() const { return height < 0 ? -height : height; }
  int BitCount() const;
  int32_t ColorsUsed() const { return colorsUsed; }
  uint32_t ColorUse() const { return colorUse; }
  uint32_t RowBytes() const { return rowBytes; }

  // The whole block, its header at the start.
  const std::vector<uint8_t>& Block() const { return block; }
  // The pixel rows inside the block, in file order.
  const uint8_t* Pixels() const { return block.data() + pixelsOffset; }
  // Palette entry i as 0xRRGGBB.
  uint32_t PaletteColour(int index) const;
  // The colour at (x, y) counted from the top-left, as 0xRRGGBB.
  uint32_t PixelColour(int x, int y) const;
  // A part of the picture as top-down RGB triplets, for the drawing helpers;
  // the part is clipped to the picture (width and height come back clipped).
  std::vector<uint8_t> ToRgb(int x, int y, int& w, int& h) const;

 private:
  std::vector<uint8_t> block;
  size_t pixelsOffset = 0;
  uint32_t headerBytes = 0;
  uint32_t rowBytes = 0;
  int32_t colorsUsed = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t colorUse = 0;  // palette entries are colours
};
