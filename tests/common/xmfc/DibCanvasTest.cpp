/*
 * Exercises an in-memory bitmap: its creation, colour table, palette indices, file output, 8-bit
 * pixel edits and blits to a buffer. Numbered makes images whose pixel values tell their own
 * stored row and column, and Pixels flattens them, so an expected list shows where each byte came
 * from. Written streams return through ReadBack for the same comparison. Rows are addressed in
 * stored order, bottom line first, while the blits count from the top of the image.
 */
#include "xmfc/DibCanvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "xmfc/DibImage.h"

namespace {

// An 8-bit image whose pixel at stored row y, column x is y * 16 + x.
DibCanvas Numbered(int width, int height, int colors = 256) {
  DibCanvas dib;
  EXPECT_TRUE(dib.CreateBlank(width, height, colors));
  // Row 1, column 2 gets 0x12. Values are unique only up to 16 columns and 16 rows, and one byte
  // per pixel needs a colour count that gives 8 bits.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) dib.Row(y)[x] = static_cast<uint8_t>(y * 16 + x);
  return dib;
}

// Copies Width bytes of a row, not RowBytes, so padding stays out of comparisons; this fits 8-bit
// images only.
std::vector<uint8_t> Pixels(const DibCanvas& dib) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < dib.Height(); ++y) pixels.insert(pixels.end(), dib.Row(y), dib.Row(y) + dib.Width());
  return pixels;
}

DibCanvas ReadBack(const std::string& bytes) {
  DibCanvas read;
  std::istringstream in(bytes, std::ios::binary);
  EXPECT_TRUE(read.FromStream(in));
  return read;
}

TEST(DibCanvas, BitCountForColors) {
  // The smallest depth that holds the count wins: 3 colours no longer fit 1 bit and take 4, 17
  // take 8. Zero and anything above 256 mean 24 bits without a table.
  const std::vector<std::pair<int, int>> cases = {{0, 24}, {2, 1}, {3, 4}, {16, 4}, {17, 8}, {256, 8}, {257, 24}};
  for (auto [colors, bits] : cases) EXPECT_EQ(DibBitCountForColors(colors), bits) << colors;
}

TEST(DibCanvas, BlankImagesAndRefusedSizes) {
  DibCanvas dib;
  ASSERT_TRUE(dib.CreateBlank(5, 3, 200));
  EXPECT_EQ(dib.BitCount(), 8);
  // Asking for 200 colours still gives the full table of an 8-bit image, and 5 pixels a row are
  // padded to 8 bytes.
  EXPECT_EQ(dib.Colors(), 256);
  EXPECT_EQ(dib.RowBytes(), 8u);
  EXPECT_EQ(dib.GetColor(255), 0u);

  // The large sizes fail on arithmetic: INT32_MAX pixels of 3 bytes overflow a 32-bit row size,
  // while a row of 1 << 30 pixels fits but 16 of them do not fit 32 bits.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 3}, {5, -3}, {INT32_MAX, INT32_MAX}, {1 << 30, 16}}) {
    // Starts with an image, so the missing header afterwards shows that a refused creation also
    // drops the old content.
    DibCanvas refused = Numbered(2, 2);
    EXPECT_FALSE(refused.CreateBlank(w, h, 0)) << w << "x" << h;
    EXPECT_FALSE(refused.HasHeader());
  }
}

TEST(DibCanvas, ColorTableEntriesOutsideTheTableAreIgnored) {
  DibCanvas dib;
  ASSERT_TRUE(dib.CreateBlank(1, 1, 16));
  dib.SetColor(3, 0x00102030);
  // With 16 colours the last entry is 15, so 16 is the first one outside.
  dib.SetColor(16, 0x00FFFFFF);
  dib.SetColor(-1, 0x00FFFFFF);
  EXPECT_EQ(dib.GetColor(3), 0x00102030u);
  EXPECT_EQ(dib.GetColor(-1), 0u);
  EXPECT_EQ(dib.GetColor(16), 0u);
}

TEST(DibCanvas, PaletteIndicesRoundTripToThePalettesColours) {
  const DibPalette palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
  DibCanvas dib;
  ASSERT_TRUE(dib.CreateBlank(2, 2, 4));
  // Blue sits at palette entry 2, red at 0 and the grey at 3; (1, 2, 3) is not in the palette at
  // all.
  dib.CopyPaletteToColorTable({{0, 0, 255}, {255, 0, 0}, {1, 2, 3}, {9, 9, 9}});
  ASSERT_TRUE(dib.ToPaletteIndices(palette));
  EXPECT_FALSE(dib.ToPaletteIndices(palette)) << "holds indices already";
  EXPECT_EQ(dib.ColorUse(), DibCanvas::kPaletteIndices);
  // Packed 16-bit indices: 2, 0, then its own number 2, then 3.
  EXPECT_EQ(dib.GetColor(0), 0x00000002u);
  // One 32-bit read spans two indices with the earlier in the low half: 2 and then 3 read as
  // 0x00030002.
  EXPECT_EQ(dib.GetColor(1), 0x00030002u);
  // The way back is not lossless: (1, 2, 3) went out as index 2 and returns as blue.
  ASSERT_TRUE(dib.FromPaletteIndices(palette));
  EXPECT_FALSE(dib.FromPaletteIndices(palette));
  EXPECT_EQ(dib.GetColor(0), 0x000000FFu);
  EXPECT_EQ(dib.GetColor(1), 0x00FF0000u);
  EXPECT_EQ(dib.GetColor(2), 0x000000FFu) << "an unmatched colour becomes the entry of its own number";
  EXPECT_EQ(dib.GetColor(3), 0x00090909u);
}

TEST(DibCanvas, CopyColorTableMovesThePixelsBehindAShorterTable) {
  DibCanvas source;
  ASSERT_TRUE(source.CreateBlank(1, 1, 2));
  source.SetColor(1, 0x00ABCDEF);
  DibCanvas dib = Numbered(3, 2);
  // Taken before the table shrinks from 256 entries to 2; the pixels follow the table, so they
  // must move with its end.
  const std::vector<uint8_t> before = Pixels(dib);
  ASSERT_TRUE(dib.CopyColorTable(source));
  EXPECT_EQ(dib.Colors(), 2);
  EXPECT_EQ(dib.GetColor(1), 0x00ABCDEFu);
  EXPECT_EQ(Pixels(dib), before);
  EXPECT_FALSE(source.CopyColorTable(dib) && source.Colors() == 256) << "a smaller table cannot take a larger one";
}

TEST(DibCanvas, WrittenFileReadsBackAsTheSameImage) {
  DibCanvas dib = Numbered(5, 3);
  dib.SetColor(7, 0x00112233);
  std::ostringstream out(std::ios::binary);
  ASSERT_TRUE(dib.Write(out));
  const std::string bytes = out.str();
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  // File header, info header, colour table and three rows of 5 pixels padded to 8 bytes: 1102
  // bytes in all.
  EXPECT_EQ(bytes.size(), 14u + 40 + 256 * 4 + 8 * 3);
  const DibCanvas read = ReadBack(bytes);
  EXPECT_EQ(Pixels(read), Pixels(dib));
  EXPECT_EQ(read.GetColor(7), 0x00112233u);

  std::ostringstream none;
  EXPECT_FALSE(DibCanvas().Write(none));
}

TEST(DibCanvas, WriteRectTakesStoredRowsAndPadsThem) {
  const DibCanvas dib = Numbered(6, 4);
  std::ostringstream out(std::ios::binary);
  // Right and bottom are exclusive, so this takes columns 1 to 3 of stored rows 1 and 2.
  ASSERT_TRUE(dib.WriteRect({1, 1, 4, 3}, out));
  const DibCanvas read = ReadBack(out.str());
  EXPECT_EQ(read.Width(), 3);
  EXPECT_EQ(read.Height(), 2);
  EXPECT_EQ(Pixels(read), (std::vector<uint8_t>{0x11, 0x12, 0x13, 0x21, 0x22, 0x23}));

  // A rectangle that is not wholly inside is refused, not clipped: too far right, left of zero,
  // too many rows, and one of no width.
  for (const XCRect& outside : {XCRect{4, 0, 7, 2}, XCRect{-1, 0, 2, 2}, XCRect{0, 2, 2, 5}, XCRect{2, 2, 2, 3}}) {
    std::ostringstream refused;
    EXPECT_FALSE(dib.WriteRect(outside, refused));
  }
  DibCanvas wide;
  ASSERT_TRUE(wide.CreateBlank(4, 4, 0));
  std::ostringstream notEightBit;
  EXPECT_FALSE(wide.WriteRect({0, 0, 2, 2}, notEightBit));
}

TEST(DibCanvas, SaveReplacesTheFileWhole) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("dibcanvas_" + std::to_string(::getpid()) + ".bmp");
  const DibCanvas dib = Numbered(4, 4);
  ASSERT_TRUE(dib.Save(path.string()));
  // Saves a smaller image over the first; a width of 2 afterwards shows that the old file was
  // replaced, and no temporary file may remain beside it.
  ASSERT_TRUE(dib.SaveRect({0, 0, 2, 2}, path.string()));
  DibImage read(path.string());
  EXPECT_EQ(read.Width(), 2);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
  std::filesystem::remove(path);
  EXPECT_FALSE(dib.Save("/no/such/folder/x.bmp"));
}

TEST(DibCanvas, PixelEditsOfEightBitImages) {
  {
    DibCanvas dib = Numbered(4, 3);
    DibCanvas source = Numbered(4, 3);
    for (int y = 0; y < 3; ++y) std::fill(source.Row(y), source.Row(y) + 4, uint8_t(0xEE));
    // The target reaches to 6, 5 but the image ends at 4, 3, so only columns 2 and 3 of rows 1 and
    // 2 change.
    dib.CopyRect(source, {2, 1, 6, 5}, 0, 0);
    EXPECT_EQ(Pixels(dib), (std::vector<uint8_t>{0x00, 0x01, 0x02, 0x03, 0x10, 0x11, 0xEE, 0xEE, 0x20, 0x21, 0xEE,
                                                 0xEE}))
        << "clipped to this image";
  }
  {
    DibCanvas dib = Numbered(3, 1);
    dib.MirrorRows();
    EXPECT_EQ(Pixels(dib), (std::vector<uint8_t>{0x02, 0x01, 0x00}));
  }
  {
    DibCanvas dib = Numbered(4, 2);
    // Pixels move right by one and the vacated column keeps its old value, which is why 0x00 and
    // 0x10 appear twice.
    dib.Shift(1, 0);
    EXPECT_EQ(Pixels(dib), (std::vector<uint8_t>{0x00, 0x00, 0x01, 0x02, 0x10, 0x10, 0x11, 0x12}));
    // Stored row 0 takes row 1, and row 1 keeps its own pixels, so both end up alike.
    dib.Shift(0, -1);
    EXPECT_EQ(Pixels(dib), (std::vector<uint8_t>{0x10, 0x10, 0x11, 0x12, 0x10, 0x10, 0x11, 0x12}));
    const std::vector<uint8_t> before = Pixels(dib);
    dib.Shift(4, 0);
    dib.Shift(-4, 0);
    dib.Shift(0, 2);
    EXPECT_EQ(Pixels(dib), before) << "a shift by the full size does nothing";
  }
}

TEST(DibCanvas, ReplaceAndRemapColors) {
  DibCanvas dib = Numbered(3, 2, 256);
  dib.SetColor(0x01, 0x00FF0000);  // red, stored blue-green-red
  dib.SetColor(0x11, 0x00FF0000);
  dib.SetColor(0x02, 0x000000FF);  // blue
  // Two entries are red, but without the last flag only the first is changed; the later call with
  // true finds the one left.
  EXPECT_EQ(dib.ReplaceColor(MakeColorRef(255, 0, 0), MakeColorRef(0, 255, 0), false), 1);
  EXPECT_EQ(dib.GetColor(0x01), 0x0000FF00u);
  EXPECT_EQ(dib.GetColor(0x11), 0x00FF0000u);
  EXPECT_EQ(dib.ReplaceColor(MakeColorRef(255, 0, 0), MakeColorRef(0, 255, 0), true), 1);

  // Green's last entry is 0x11; blue's is 0x02.
  ASSERT_TRUE(dib.RemapColorIndex(MakeColorRef(0, 255, 0), MakeColorRef(0, 0, 255), {0, 0, 3, 2}));
  // Pixel 0x01 is green too, yet it stays: only pixels holding the one entry found for the colour
  // are changed.
  EXPECT_EQ(Pixels(dib), (std::vector<uint8_t>{0x00, 0x01, 0x02, 0x10, 0x02, 0x12}));
  EXPECT_FALSE(dib.RemapColorIndex(MakeColorRef(1, 2, 3), MakeColorRef(0, 0, 255), {0, 0, 3, 2}));
}

TEST(DibCanvas, BlitsClipToTheImageAndSkipTheKey) {
  const DibCanvas dib = Numbered(3, 2);  // rows padded to 4 bytes
  // 0xAA occurs nowhere in the image, so it marks the bytes a blit left alone.
  std::vector<uint8_t> buffer(6 * 3, 0xAA);
  DibBlitToBuffer(buffer.data(), 6, dib, {1, 0, 6, 3}, 1, 0);
  // From the top image row (stored row 1), column 1, as far as the padded row.
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 6),
            (std::vector<uint8_t>{0xAA, 0x11, 0x12, 0x00, 0xAA, 0xAA}));
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 6, buffer.begin() + 12),
            (std::vector<uint8_t>{0xAA, 0x01, 0x02, 0x00, 0xAA, 0xAA}));
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 12, buffer.end()), std::vector<uint8_t>(6, 0xAA))
      << "past the image's height";

  std::vector<uint8_t> keyed(3, 0xAA);
  DibBlitToBufferKeyed(keyed.data(), 3, dib, {0, 0, 3, 1}, 0, 1, 0x01);
  EXPECT_EQ(keyed, (std::vector<uint8_t>{0x00, 0xAA, 0x02}));
}

}  // namespace
