/*
 * Draws with the memory contexts, keyed bitmaps and drawing helpers into small bitmaps, then reads
 * single pixels back. Most drawing sits in an inner block, because the context must release the
 * target bitmap before it is converted to an image. Checked pixels are chosen in pairs, the last
 * one inside an edge and the first one outside. The remaining tests cover the read-only check,
 * pens and fonts, and bitmap files saved by wxWidgets.
 */
#include <sys/stat.h>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "BmpBuilder.h"
#include "GuiTest.h"
#include "PixelTools.h"
#include "xmfc/DrawHelpers.h"
#include "xmfc/XCBitmap.h"
#include "xmfc/XCMemoryDC.h"

namespace {

constexpr uint32_t kGreen = 0x00FF00, kMagenta = 0xFF00FF, kRed = 0xFF0000, kBlue = 0x0000FF;

TEST(MemoryDC, SecondContextReusesTheFirst) {
  REQUIRE_DISPLAY();
  // The pool outlives a test, so it is emptied first to make the counts below certain.
  ClearMemoryDCPool();
  const wxMemoryDC* first = nullptr;
  {
    XCMemoryDC a;
    // Kept only to compare addresses; the pool owns the context once the block ends.
    first = a.Handle();
  }
  EXPECT_EQ(MemoryDCPoolSize(), 1u);
  XCMemoryDC b;
  EXPECT_EQ(b.Handle(), first);
  // The second context was taken out of the pool, not copied from it, so none is left.
  EXPECT_EQ(MemoryDCPoolSize(), 0u);
}

TEST(MemoryDC, BackingSavesAndRestoresARectangle) {
  REQUIRE_DISPLAY();
  wxBitmap target = Filled(20, 20, kBlue);
  {
    XCMemoryDC dc;
    dc.SelectObject(target);
    // The 8 x 8 store just fits the rectangle from 4 to 12 that is saved below.
    XCBackingDC backing(dc, 8, 8);
    EXPECT_FALSE(backing.HoldsData());
    backing.Save(dc, {4, 4, 12, 12});
    dc->SetBrush(*wxRED_BRUSH);
    dc->SetPen(*wxTRANSPARENT_PEN);
    // Paints the whole target, so blue found afterwards can only come from the restored rectangle.
    dc->DrawRectangle(0, 0, 20, 20);
    backing.Restore(dc);
    // Restoring does not use up the saved content.
    EXPECT_TRUE(backing.HoldsData());
  }
  wxImage image = target.ConvertToImage();
  EXPECT_EQ(RgbAt(image, 4, 4), kBlue);
  // Right and bottom are exclusive: 11 is the last restored pixel and 12 already shows the red.
  EXPECT_EQ(RgbAt(image, 11, 11), kBlue);
  EXPECT_EQ(RgbAt(image, 12, 12), kRed);
  EXPECT_EQ(RgbAt(image, 3, 4), kRed);
}

// A 4 x 4 sprite: key colour in the first column, red elsewhere.
wxBitmap Sprite(uint32_t key) {
  wxImage image(4, 4, false);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      uint32_t c = x == 0 ? key : kRed;
      image.SetRGB(x, y, c >> 16, (c >> 8) & 0xFF, c & 0xFF);
    }
  return wxBitmap(image);
}

TEST(XCBitmap, KeyColouredPixelsLeaveTheDestination) {
  REQUIRE_DISPLAY();
  // Black is tried too, since a key of zero must count as a colour and not as a missing key.
  for (uint32_t key : {kMagenta, 0x000000u}) {
    SCOPED_TRACE(key);
    wxBitmap target = Filled(10, 10, kGreen);
    XCBitmap sprite(Sprite(key));
    // No key is passed to the constructor; the bitmap takes it from its own pixels, here the first
    // column.
    EXPECT_EQ(sprite.KeyColour(), wxColour(key >> 16, (key >> 8) & 0xFF, key & 0xFF));
    {
      XCMemoryDC dc;
      dc.SelectObject(target);
      // Sprite column 0 lands on target column 2, so that column must stay green while 3 to 5 turn
      // red.
      sprite.DrawTransparent(dc, {2, 2, 6, 6}, 0, 0);
    }
    wxImage image = target.ConvertToImage();
    EXPECT_EQ(RgbAt(image, 2, 3), kGreen);  // key column
    EXPECT_EQ(RgbAt(image, 3, 3), kRed);
    EXPECT_EQ(RgbAt(image, 5, 5), kRed);
    EXPECT_EQ(RgbAt(image, 6, 6), kGreen);  // outside
    wxImage own = sprite.Bitmap().ConvertToImage();
    EXPECT_TRUE(own.IsTransparent(0, 0));
    EXPECT_EQ(RgbAt(own, 1, 0), kRed);
  }
}

TEST(DrawHelpers, AlphaBlendMixesBySourceAlphaAndConstant) {
  REQUIRE_DISPLAY();
  wxImage half(2, 2, false);
  half.SetRGB(wxRect(0, 0, 2, 2), 255, 0, 0);
  // The image has no alpha data until this call, so GetAlpha would give nothing to fill.
  half.InitAlpha();
  for (int i = 0; i < 4; ++i) half.GetAlpha()[i] = 128;
  wxBitmap source(half);
  struct Case { uint8_t constant; int expectedRed; };
  // The two alphas multiply: 128 * 255 / 255 keeps 128 of red, and 128 * 127 / 255 gives about 64.
  // Blue keeps the rest, 127 or 191, and the tolerance of 3 allows for rounding.
  for (Case c : {Case{255, 128}, Case{127, 64}}) {
    wxBitmap target = Filled(4, 4, kBlue);
    {
      XCMemoryDC dc;
      dc.SelectObject(target);
      AlphaBlendRect(dc, {1, 1, 3, 3}, source, 0, 0, c.constant);
    }
    uint32_t mixed = RgbAt(target, 1, 1);
    EXPECT_NEAR(int(mixed >> 16), c.expectedRed, 3) << int(c.constant);
    EXPECT_NEAR(int(mixed & 0xFF), 255 - c.expectedRed, 3) << int(c.constant);
    EXPECT_EQ(RgbAt(target, 0, 0), kBlue);
  }
}

TEST(DrawHelpers, FillBorderStripIncludesBothCorners) {
  REQUIRE_DISPLAY();
  wxBitmap target = Filled(20, 20, kBlue);
  {
    XCMemoryDC dc;
    dc.SelectObject(target);
    dc->SetBrush(*wxGREEN_BRUSH);
    // Both corners belong to the strip: equal corners fill one pixel, and 0, 15 to 4, 16 fills 5 x
    // 2.
    FillBorderStrip(dc, *wxRED_BRUSH, 10, 10, 10, 10);
    FillBorderStrip(dc, *wxRED_BRUSH, 0, 15, 4, 16);
    // The helper paints with its own brush and must put the caller's back.
    EXPECT_EQ(dc->GetBrush().GetColour(), *wxGREEN);
  }
  wxImage image = target.ConvertToImage();
  EXPECT_EQ(RgbAt(image, 10, 10), kRed);
  for (auto [x, y] : {std::pair{9, 10}, {11, 10}, {10, 9}, {10, 11}}) EXPECT_EQ(RgbAt(image, x, y), kBlue);
  EXPECT_EQ(RgbAt(image, 4, 16), kRed);
  EXPECT_EQ(RgbAt(image, 5, 16), kBlue);
  EXPECT_EQ(RgbAt(image, 4, 17), kBlue);
}

TEST(DrawHelpers, DrawAndStretchBitmapFile) {
  REQUIRE_DISPLAY();
  BmpBuilder b;
  b.width = 2;
  b.height = 2;
  // Top row first: red, green, then blue, magenta.
  b.pixels = {kRed, kGreen, kBlue, kMagenta};
  std::istringstream in(b.Build());
  DibImage dib;
  ASSERT_TRUE(dib.Read(in));
  wxBitmap target = Filled(10, 10, 0);
  {
    XCMemoryDC dc;
    dc.SelectObject(target);
    DrawDib(dc, {0, 0, 2, 2}, 0, 0, dib);
    // Doubles the picture, so each source pixel covers 2 x 2: target 5, 5 is still the red one, 6,
    // 4 the green and 7, 7 the magenta.
    StretchDib(dc, {4, 4, 8, 8}, {0, 0, 2, 2}, dib);
  }
  wxImage image = target.ConvertToImage();
  EXPECT_EQ(RgbAt(image, 0, 0), kRed);
  EXPECT_EQ(RgbAt(image, 1, 1), kMagenta);
  EXPECT_EQ(RgbAt(image, 2, 2), 0u);
  EXPECT_EQ(RgbAt(image, 5, 5), kRed);
  EXPECT_EQ(RgbAt(image, 6, 4), kGreen);
  EXPECT_EQ(RgbAt(image, 7, 7), kMagenta);
}

TEST(DrawHelpers, IsReadOnlyByWriteBits) {
  std::string path = testing::TempDir() + "readonly_probe.txt";
  std::ofstream(path) << "x";
  ::chmod(path.c_str(), 0644);
  EXPECT_FALSE(IsReadOnly(path));
  ::chmod(path.c_str(), 0444);
  EXPECT_TRUE(IsReadOnly(path));
  std::remove(path.c_str());
  // A file that does not exist counts as read-only, so callers cannot take true as proof that it
  // is there.
  EXPECT_TRUE(IsReadOnly(path));
}

TEST(DrawHelpers, PensAndFontsFromClassicValues) {
  REQUIRE_DISPLAY();
  // The caller owns the pen. Its colour has red in the lowest byte: 0x00332211 is red 0x11, green
  // 0x22, blue 0x33.
  std::unique_ptr<wxPen> pen(NewPen(5, 2, 0x00332211));
  EXPECT_EQ(pen->GetStyle(), wxPENSTYLE_TRANSPARENT);
  EXPECT_EQ(pen->GetColour(), wxColour(0x11, 0x22, 0x33));
  std::unique_ptr<wxFont> font(NewFont("", -12, 0, 0, 0, 700, 0x31, true, false, true, 0, 0, 0, 0));
  EXPECT_TRUE(font->IsOk());
  EXPECT_EQ(font->GetFamily(), wxFONTFAMILY_TELETYPE);
  EXPECT_EQ(font->GetNumericWeight(), 700);
  EXPECT_EQ(font->GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_TRUE(font->GetStrikethrough());
}

TEST(DibImage, ReadsTheBitmapFilesWxWrites) {
  REQUIRE_DISPLAY();
  wxImage picture(5, 3, false);
  // Red follows x, green follows y and blue is fixed, so swapped rows or channels would show; the
  // largest values, 200 and 160, fit a byte.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) picture.SetRGB(x, y, x * 50, y * 80, 200);
  std::string path = testing::TempDir() + "wx_written.bmp";
  ASSERT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_BMP));
  DibImage dib(path);
  ASSERT_TRUE(dib.IsLoaded());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dib.PixelColour(x, y), RgbAt(picture, x, y));
  std::remove(path.c_str());
}

}  // namespace
