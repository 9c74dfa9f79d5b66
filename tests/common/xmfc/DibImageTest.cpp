/*
 * Feeds bitmap files built in memory to the reader and checks what it accepts, refuses and shows.
 * Pattern fills a BmpBuilder, a test bends its fields, Build turns it into bytes and ReadFrom
 * passes them on; Expected then looks up the colour a pixel must show. The tests cover the
 * accepted depths in both row orders, palettes of unusual length, damaged files and the size
 * arithmetic behind the refusals.
 */
#include "xmfc/DibImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "BmpBuilder.h"

namespace {

bool ReadFrom(DibImage& image, const std::string& bytes) {
  std::istringstream in(bytes, std::ios::binary);
  return image.Read(in);
}

// A picture whose every pixel differs from its neighbours.
BmpBuilder Pattern(int bits, int32_t height) {
  BmpBuilder b;
  b.bits = uint16_t(bits);
  b.width = 13;  // odd, so 1-, 4- and 24-bit rows need padding
  b.height = height;
  // Zero for depths without a palette, in which case the pixels below hold colours instead of
  // palette indices.
  int paletteSize = DibImage::PaletteSize(bits);
  // Steps each channel differently, so entries are distinct: entry 0 is 0x102030 and entry 1 is
  // 0x112335.
  for (int i = 0; i < paletteSize; ++i) b.palette.push_back(uint32_t(i * 0x010305 + 0x102030) & 0xFFFFFF);
  // A negative height means rows stored from the top down; the number of rows is its absolute
  // value.
  int rows = height < 0 ? -height : height;
  // With two colours, x * 7 + y * 3 modulo 2 makes a chessboard, so a shift by one pixel shows
  // even at 1 bit.
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < b.width; ++x)
      b.pixels.push_back(paletteSize ? uint32_t(x * 7 + y * 3) % paletteSize : uint32_t(x * 0x010203 + y * 0x300000));
  return b;
}

// Takes y in the order of b.pixels whatever the sign of the height, so both row orders must give
// the same picture. The mask drops the top byte, which is no part of the colour.
uint32_t Expected(const BmpBuilder& b, int x, int y) {
  uint32_t v = b.pixels[size_t(y) * b.width + x];
  return b.palette.empty() ? v & 0xFFFFFF : b.palette[v];
}

TEST(DibImage, ReadsEveryBitDepthBothRowOrders) {
  for (int bits : {1, 4, 8, 24, 32}) {
    for (int32_t height : {5, -5}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, height " << height);
      BmpBuilder b = Pattern(bits, height);
      DibImage image;
      ASSERT_TRUE(ReadFrom(image, b.Build()));
      EXPECT_EQ(image.Width(), 13);
      // The sign is kept, so callers who want a row count must take the absolute value.
      EXPECT_EQ(image.Height(), height);
      EXPECT_EQ(image.BitCount(), bits);
      EXPECT_EQ(image.ColorsUsed(), DibImage::PaletteSize(bits));
      EXPECT_EQ(image.RowBytes() % 4, 0u);
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 13; ++x) ASSERT_EQ(image.PixelColour(x, y), Expected(b, x, y)) << x << "," << y;
    }
  }
}

TEST(DibImage, PaletteSizeFollowsColoursUsed) {
  struct Case { uint32_t colorsUsed; int32_t expected; };
  // Zero means the full table for the depth, and larger claims are cut to 256; 0xFFFFFFFF would be
  // -1 if taken as signed and must be cut as well.
  for (Case c : {Case{0, 256}, Case{300, 256}, Case{16, 16}, Case{0xFFFFFFFFu, 256}}) {
    BmpBuilder b = Pattern(8, 2);
    b.colorsUsed = c.colorsUsed;
    // Gives the file just as many entries as the reader is to take from it.
    b.palette.resize(size_t(c.expected));
    DibImage image;
    ASSERT_TRUE(ReadFrom(image, b.Build())) << c.colorsUsed;
    EXPECT_EQ(image.ColorsUsed(), c.expected) << c.colorsUsed;
  }
}

TEST(DibImage, PixelBeyondShortPaletteShowsBlack) {
  BmpBuilder b = Pattern(8, 1);
  b.colorsUsed = 2;
  b.palette.resize(2);
  // Index 200 lies far past the two entries and must give black instead of a read outside the
  // table.
  b.pixels.assign(size_t(b.width), 200);
  DibImage image;
  ASSERT_TRUE(ReadFrom(image, b.Build()));
  EXPECT_EQ(image.PixelColour(0, 0), 0u);
}

TEST(DibImage, TwentyFourBitRowsArePaddedAndHaveNoPalette) {
  BmpBuilder b = Pattern(24, 2);
  DibImage image;
  ASSERT_TRUE(ReadFrom(image, b.Build()));
  EXPECT_EQ(image.ColorsUsed(), 0);
  EXPECT_EQ(image.RowBytes(), 40u);  // 13 x 3 = 39 bytes, padded to 40
  // A 40-byte header and two rows of 40 bytes make 120, with no room taken by a palette.
  EXPECT_EQ(image.Block().size(), 40u + 2 * 40u);
}

TEST(DibImage, SkipsSurplusHeaderAndGapBeforePixels) {
  BmpBuilder b = Pattern(8, 3);
  b.headerSize = 124;
  b.gapBytes = 10;
  // The pixels start at 1172: 14 + 124 + 1024 + 10. Reading right after a 40-byte header would
  // take header bytes as palette.
  b.pixelOffset = 14 + 124 + 256 * 4 + 10;
  DibImage image;
  ASSERT_TRUE(ReadFrom(image, b.Build()));
  for (int x = 0; x < 13; ++x) EXPECT_EQ(image.PixelColour(x, 2), Expected(b, x, 2));
}

TEST(DibImage, RefusesBadFilesAndKeepsWhatItHad) {
  // A case can spoil a file in two ways: bend changes the fields before Build, edit changes the
  // finished bytes.
  struct Case {
    const char* name;
    void (*bend)(BmpBuilder&);
    std::string (*edit)(std::string);
  };
  auto keep = [](std::string s) { return s; };
  // Impossible sizes come without pixels, so only the header claims them. The lowest height has no
  // positive counterpart in 32 bits. The palette case keeps 54 bytes of headers and 100 of the
  // 1024 palette bytes, and 30 bytes end inside the info header.
  const Case cases[] = {
      {"signature", [](BmpBuilder&) {}, [](std::string s) { s[1] = 'A'; return s; }},
      {"compressed", [](BmpBuilder& b) { b.compression = 1; }, keep},
      {"two planes", [](BmpBuilder& b) { b.planes = 2; }, keep},
      {"16 bits", [](BmpBuilder& b) { b.bits = 16; }, keep},
      {"zero bits", [](BmpBuilder& b) { b.bits = 0; }, keep},
      {"zero width", [](BmpBuilder& b) { b.width = 0; b.pixels.clear(); }, keep},
      {"negative width", [](BmpBuilder& b) { b.width = -4; b.pixels.clear(); }, keep},
      {"zero height", [](BmpBuilder& b) { b.height = 0; b.pixels.clear(); }, keep},
      {"row size beyond 32 bits", [](BmpBuilder& b) { b.width = 0x7FFFFFFF; b.bits = 32; b.pixels.clear(); }, keep},
      {"rows beyond the file", [](BmpBuilder& b) { b.height = 0x7FFFFFFF; b.pixels.clear(); }, keep},
      {"lowest height", [](BmpBuilder& b) { b.height = INT32_MIN; b.pixels.clear(); }, keep},
      {"header below 40", [](BmpBuilder& b) { b.headerSize = 12; }, keep},
      {"header beyond the file", [](BmpBuilder& b) { b.headerSize = 0xFFFFFF00u; }, keep},
      {"ends inside the pixels", [](BmpBuilder&) {}, [](std::string s) { s.pop_back(); return s; }},
      {"ends inside the palette", [](BmpBuilder& b) { b.bits = 8; b.palette.resize(256); b.pixels.clear(); },
       [](std::string s) { s.resize(54 + 100); return s; }},
      {"ends inside the header", [](BmpBuilder&) {}, [](std::string s) { s.resize(30); return s; }},
      {"gap beyond the file", [](BmpBuilder& b) { b.pixelOffset = 0x7FFFFFF0; }, keep},
  };
  BmpBuilder good = Pattern(24, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DibImage image;
    // Loads a good picture first, because a failed read must leave the earlier one untouched.
    ASSERT_TRUE(ReadFrom(image, good.Build()));
    BmpBuilder bad = Pattern(24, 2);
    c.bend(bad);
    EXPECT_FALSE(ReadFrom(image, c.edit(bad.Build())));
    EXPECT_EQ(image.Width(), 13);
    EXPECT_EQ(image.PixelColour(3, 1), Expected(good, 3, 1));
  }
}

TEST(DibImage, SizeArithmeticRefusesOverflow) {
  uint32_t row = 0;
  EXPECT_FALSE(DibRowBytes(0x7FFFFFFF, 32, row));
  ASSERT_TRUE(DibRowBytes(0x7FFFFFFF, 1, row));
  // 0x7FFFFFFF one-bit pixels round up to 2^31 bits, which is 2^28 bytes; at 32 bits per pixel the
  // size no longer fits.
  EXPECT_EQ(row, 0x10000000u);
  uint64_t bytes = 0;
  EXPECT_FALSE(DibImageBytes(4, 0, bytes));
  // The lowest height counts as 2^31 rows, and the product still fits 64 bits.
  ASSERT_TRUE(DibImageBytes(0xFFFFFFFFu, INT32_MIN, bytes));
  EXPECT_EQ(bytes, 0xFFFFFFFFull * 0x80000000ull);
  uint64_t sum = 0;
  EXPECT_FALSE(AddUInt64Checked(UINT64_MAX, 1, sum));
  uint32_t narrow = 0;
  // 2^32 is the first value that 32 bits cannot hold.
  EXPECT_FALSE(NarrowToUInt32(0x100000000ull, narrow));
}

TEST(DibImage, ReadsFromPathAndIgnoresMissingFile) {
  std::string path = testing::TempDir() + "dib_path_test.bmp";
  BmpBuilder b = Pattern(4, 3);
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // image opens the path.
  std::ofstream(path, std::ios::binary) << b.Build();
  DibImage image(path);
  EXPECT_TRUE(image.IsLoaded());
  EXPECT_EQ(image.PixelColour(5, 1), Expected(b, 5, 1));
  std::remove(path.c_str());
  // The constructor reports a missing file only through IsLoaded.
  DibImage missing(path);
  EXPECT_FALSE(missing.IsLoaded());
}

}  // namespace
