/*
 * Reads uncompressed bitmap files of 1, 4, 8, 24 or 32 bits into one memory block and gives out
 * their pixels as colours. Read checks the headers, works out all sizes with overflow-checked
 * helpers, compares them with what the stream still holds, and only then allocates and reads. The
 * object changes only after the last byte has arrived. PixelColour then finds a pixel in the
 * block, going through PaletteColour for indexed depths, and ToRgb collects a rectangle of such
 * pixels.
 */
#include "xmfc/DibImage.h"

#include "addons/RegularFile.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <limits>
#include <optional>

namespace {

constexpr uint16_t kSignature = 0x4D42;  // "BM"

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool ReadExactly(std::istream& in, uint8_t* into, uint64_t count) {
  in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
  // A short read counts as failure, even if some bytes arrived.
  return static_cast<uint64_t>(in.gcount()) == count;
}

bool SkipExactly(std::istream& in, uint64_t count) {
  if (count == 0) return true;
  in.ignore(static_cast<std::streamsize>(count));
  return static_cast<uint64_t>(in.gcount()) == count;
}

// Bytes left in the stream after the read position, when the stream can tell.
std::optional<uint64_t> RemainingBytes(std::istream& in) {
  std::streampos here = in.tellg();
  if (here < 0) return std::nullopt;
  in.seekg(0, std::ios::end);
  std::streampos end = in.tellg();
  // The read position is put back, since the caller goes on reading from there.
  in.seekg(here);
  if (end < 0 || !in) {
    // A failed seek leaves error flags that would make later reads fail, so they are cleared
    // before reporting an unknown length.
    in.clear();
    return std::nullopt;
  }
  return static_cast<uint64_t>(end - here);
}

// Field offsets inside the 40-byte information header.
enum InfoField : size_t {
  kHeaderSize = 0,
  kWidth = 4,
  kHeight = 8,
  kPlanes = 12,
  kBitCount = 14,
  kCompression = 16,
  kColorsUsed = 32,
};

}  // namespace

bool DibRowBytes(int32_t width, int bitCount, uint32_t& rowBytes) {
  if (width <= 0 || bitCount <= 0) return false;
  // Rows are padded to whole 32-bit units. Five pixels of 24 bits are 120 bits; (120 + 31) / 32 is
  // 4 units, so 16 bytes. The 64-bit product cannot overflow for these inputs.
  uint64_t bytes = ((static_cast<uint64_t>(width) * static_cast<uint64_t>(bitCount) + 31) / 32) * 4;
  return NarrowToUInt32(bytes, rowBytes);
}

bool DibImageBytes(uint32_t rowBytes, int32_t height, uint64_t& imageBytes) {
  if (height == 0) return false;
  // |INT32_MIN| does not fit 32 bits, so take the magnitude in 64.
  uint64_t rows = height < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(height))
                             : static_cast<uint64_t>(height);
  if (rowBytes != 0 && rows > std::numeric_limits<uint64_t>::max() / rowBytes) return false;
  imageBytes = rows * rowBytes;
  return true;
}

bool AddUInt64Checked(uint64_t a, uint64_t b, uint64_t& sum) {
  // Tests by subtraction, because the sum itself would already have wrapped around.
  if (a > std::numeric_limits<uint64_t>::max() - b) return false;
  sum = a + b;
  return true;
}

bool NarrowToUInt32(uint64_t value, uint32_t& narrow) {
  if (value > std::numeric_limits<uint32_t>::max()) return false;
  narrow = static_cast<uint32_t>(value);
  return true;
}

// A file that cannot be read or parsed leaves the image empty; callers find out through IsLoaded.
DibImage::DibImage(const std::string& path) {
  std::string contents;
  if (ReadRegularFile(path, contents) != FileReadResult::Read) return;
  std::istringstream in(std::move(contents));
  Read(in);
}

// True colour depths have no palette and give 0, while -1 marks a depth that is not supported.
int DibImage::PaletteSize(int bitCount) {
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    case 24:
    case 32: return 0;
    default: return -1;
  }
}

bool DibImage::Read(std::istream& in) {
  uint8_t fileHeader[kFileHeaderBytes];
  if (!ReadExactly(in, fileHeader, sizeof fileHeader) || ReadU16(fileHeader) != kSignature) return false;
  uint32_t pixelOffset = ReadU32(fileHeader + 10);
  // Distance from the end of the file header to the pixels. An offset of zero is taken to mean
  // that they follow the palette directly.
  int64_t gap = pixelOffset != 0 ? static_cast<int64_t>(pixelOffset) - kFileHeaderBytes : 0;

  uint8_t info[kInfoHeaderBytes];
  if (!ReadExactly(in, info, sizeof info)) return false;
  uint32_t infoSize = ReadU32(info + kHeaderSize);
  // A smaller header would put the palette inside the fixed fields.
  if (infoSize < kInfoHeaderBytes) return false;
  if (ReadU16(info + kPlanes) != 1 || ReadU32(info + kCompression) != 0) return false;

  int bits = ReadU16(info + kBitCount);
  int paletteSize = PaletteSize(bits);
  if (paletteSize < 0) return false;
  uint32_t colours = ReadU32(info + kColorsUsed);
  // Zero stands for a full palette, and a count too large for the depth is cut to it. For 24 and
  // 32 bits the result is always 0.
  if (colours > static_cast<uint32_t>(paletteSize) || colours == 0) colours = static_cast<uint32_t>(paletteSize);

  int32_t newWidth = static_cast<int32_t>(ReadU32(info + kWidth));
  int32_t newHeight = static_cast<int32_t>(ReadU32(info + kHeight));
  uint32_t newRowBytes = 0;
  uint64_t pixelBytes = 0;
  if (!DibRowBytes(newWidth, bits, newRowBytes) || !DibImageBytes(newRowBytes, newHeight, pixelBytes)) return false;

  uint64_t paletteBytes = static_cast<uint64_t>(colours) * 4;
  uint64_t headerAndPalette = 0;
  uint64_t total = 0;
  uint32_t blockBytes = 0;
  if (!AddUInt64Checked(infoSize, paletteBytes, headerAndPalette) ||
      !AddUInt64Checked(headerAndPalette, pixelBytes, total) || !NarrowToUInt32(total, blockBytes)) {
    return false;
  }

  // Everything still to read must be in the file before memory is taken.
  uint64_t surplusHeader = infoSize - kInfoHeaderBytes;
  // Skips what lies between palette and pixels. A 24-bit file with an unused table of 16 colours
  // has offset 118, so gap 104; minus the 40 header bytes, 64 are skipped. A gap that is too small
  // skips nothing.
  uint64_t skipBeforePixels =
      gap > static_cast<int64_t>(headerAndPalette) ? static_cast<uint64_t>(gap) - headerAndPalette : 0;
  std::optional<uint64_t> remaining = RemainingBytes(in);
  if (!remaining) return false;
  uint64_t needed = surplusHeader + paletteBytes + skipBeforePixels;
  // The first test keeps the subtraction in the second from wrapping below zero.
  if (*remaining < needed || *remaining - needed < pixelBytes) return false;

  std::vector<uint8_t> newBlock(blockBytes, 0);
  // The header is kept as it was in the file, so its colour count may differ from colorsUsed,
  // which holds the corrected one. Surplus header bytes stay zero in the block, but their space is
  // kept so that infoSize still locates the palette.
  std::memcpy(newBlock.data(), info, sizeof info);
  if (!SkipExactly(in, surplusHeader)) return false;
  if (!ReadExactly(in, newBlock.data() + infoSize, paletteBytes)) return false;
  if (!SkipExactly(in, skipBeforePixels)) return false;
  if (!ReadExactly(in, newBlock.data() + headerAndPalette, pixelBytes)) return false;

  block = std::move(newBlock);
  pixelsOffset = static_cast<size_t>(headerAndPalette);
  headerBytes = infoSize;
  rowBytes = newRowBytes;
  colorsUsed = static_cast<int32_t>(colours);
  width = newWidth;
  height = newHeight;
  colorUse = 0;
  return true;
}

int DibImage::BitCount() const { return block.empty() ? 0 : ReadU16(block.data() + kBitCount); }

uint32_t DibImage::PaletteColour(int index) const {
  // A pixel may name an entry past a shortened palette; it shows black.
  if (index < 0 || index >= colorsUsed) return 0;
  const uint8_t* entry = block.data() + headerBytes + static_cast<size_t>(index) * 4;
  // Built as 0x00RRGGBB from an entry stored blue first.
  return (static_cast<uint32_t>(entry[2]) << 16) | (static_cast<uint32_t>(entry[1]) << 8) | entry[0];
}

// Takes y from the top of the picture whichever way the rows are stored. A point outside, or an
// empty image, gives black.
uint32_t DibImage::PixelColour(int x, int y) const {
  if (block.empty() || x < 0 || x >= width || y < 0 || y >= RowCount()) return 0;
  int storedRow = height > 0 ? RowCount() - 1 - y : y;
  const uint8_t* row = Pixels() + static_cast<size_t>(storedRow) * rowBytes;
  switch (BitCount()) {
    // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
    case 1: return PaletteColour((row[x / 8] >> (7 - x % 8)) & 1);
    case 4: return PaletteColour((row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF);
    case 8: return PaletteColour(row[x]);
    case 24:
    case 32: {
      const uint8_t* p = row + static_cast<size_t>(x) * (BitCount() / 8);
      return (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
    }
    default: return 0;
  }
}

// Returns three bytes per pixel, red first, rows from the top and without padding. The width and
// height are cut to the image and handed back, so the caller must use the changed values; both
// become 0 when there is nothing to return.
std::vector<uint8_t> DibImage::ToRgb(int x, int y, int& w, int& h) const {
  std::vector<uint8_t> rgb;
  if (block.empty() || x < 0 || y < 0 || x >= width || y >= RowCount() || w <= 0 || h <= 0) {
    w = h = 0;
    return rgb;
  }
  // The start point is known to be inside, so at least one column and one row remain. Asking for
  // 50 columns at x = 90 of a 100 wide image gives 10.
  w = std::min(w, width - x);
  h = std::min(h, RowCount() - y);
  rgb.reserve(static_cast<size_t>(w) * h * 3);
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column) {
      uint32_t colour = PixelColour(column, row);
      rgb.push_back(static_cast<uint8_t>(colour >> 16));
      rgb.push_back(static_cast<uint8_t>(colour >> 8));
      rgb.push_back(static_cast<uint8_t>(colour));
    }
  }
  return rgb;
}
