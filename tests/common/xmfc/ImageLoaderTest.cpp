/*
 * Checks how image files become device-independent bitmaps and masked bitmaps. The fixture writes
 * small PNG and BMP files to a scratch folder, and the loader finds a file by name, decodes it and
 * picks transparency from alpha or from the first pixel's colour. The engine log goes to the same
 * folder so that tests can look for the loader's warnings. The XCMaskedBitmap tests at the end
 * build their canvases in memory and cover masks, scaling, copying and drawing without any file.
 */
#include "xmfc/ImageLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <wx/imagpng.h>
#include <wx/dcmemory.h>
#include <wx/palette.h>

#include "BmpBuilder.h"
#include "GuiTest.h"
#include "PixelTools.h"
#include "addons/Logging.h"
#include "xmfc/DibBitmaps.h"

namespace {

namespace fs = std::filesystem;

// The colour the tests put in the first pixel when it should serve as the transparent key.
constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);

// Gives each test a scratch folder and an engine log of its own; both are removed afterwards.
class ImageLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler list is shared by the whole process, so the handler is added once; wx then owns
    // and deletes it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    // The process id keeps test programs running at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("imageloader_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    logPath = (folder / "engine.log").string();
    SetLogFilePath(LogDestination::EngineLog, logPath);
  }
  void TearDown() override {
    // Logging is detached first, so that nothing writes to a file in the folder being removed.
    ClearLogFilePaths();
    fs::remove_all(folder);
  }

  std::string PathOf(const std::string& name) const { return (folder / name).string(); }

  // A 3 x 2 RGBA picture: first pixel magenta, the rest grey, alpha as given.
  void WriteRgbaPng(const std::string& name, std::vector<uint8_t> alpha) const {
    wxImage image(3, 2);
    image.SetRGB(wxRect(0, 0, 3, 2), 128, 128, 128);
    image.SetRGB(0, 0, 255, 0, 255);
    // The last pixel is magenta too, so a test can tell whether the key colour applies beyond the
    // first pixel.
    image.SetRGB(2, 1, 255, 0, 255);
    image.InitAlpha();
    // Alpha runs row by row and must hold six values: index 1 is pixel (1, 0) and index 3 is pixel
    // (0, 1).
    for (int i = 0; i < 6; ++i) image.SetAlpha(i % 3, i / 3, alpha[i]);
    ASSERT_TRUE(image.SaveFile(PathOf(name), wxBITMAP_TYPE_PNG));
  }

  void WriteBmp(const std::string& name, const BmpBuilder& bmp) const {
    // Binary mode keeps pixel bytes that equal a line end from being translated on some systems.
    std::ofstream(PathOf(name), std::ios::binary) << bmp.Build();
  }

  // Reads the log afresh on each call. A log that was never written gives an empty string, so a
  // search for a warning simply finds nothing.
  std::string LogText() const {
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder;
  std::string logPath;
};

TEST_F(ImageLoader, ResolvesPngBeforeBmpWhateverTheExtension) {
  WriteBmp("both.bmp", BmpBuilder{});
  WriteRgbaPng("both.png", std::vector<uint8_t>(6, 255));
  WriteBmp("only.bmp", BmpBuilder{});
  WriteBmp("odd.tga.bmp", BmpBuilder{});
  struct Case {
    std::string name;
    std::string expected;
  };
  // A .png or .bmp ending is replaced, whatever its case, and PNG is tried first. Another ending
  // is kept as part of the name, so "odd.tga" leads to "odd.tga.bmp".
  const std::vector<Case> cases = {
      {"both.bmp", "both.png"}, {"both.PNG", "both.png"}, {"both", "both.png"},
      {"only.png", "only.bmp"}, {"odd.tga", "odd.tga.bmp"}, {"missing.bmp", ""},
  };
  for (const Case& c : cases) {
    const std::string expected = c.expected.empty() ? "" : PathOf(c.expected);
    EXPECT_EQ(ResolveImagePath(PathOf(c.name)), expected) << c.name;
    EXPECT_EQ(ImageExists(PathOf(c.name)), !c.expected.empty()) << c.name;
  }
  EXPECT_EQ(ResolveImagePath(""), "");
  // Case is ignored and just the last extension counts.
  EXPECT_TRUE(IsBmpPath("a/B.BmP"));
  EXPECT_FALSE(IsBmpPath("a.bmp.png"));
}

TEST_F(ImageLoader, BmpFilesGoThroughOurReaderAndRefusedOnesThroughTheDecoder) {
  BmpBuilder ours;
  ours.bits = 24;
  ours.pixels.assign(12, 0x123456);
  WriteBmp("ours.bmp", ours);
  std::unique_ptr<DibCanvas> dib = LoadDib(PathOf("ours"));
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib->BitCount(), 24);
  // The builder takes pixels as 0xRRGGBB, so 0x123456 has red 0x12, green 0x34 and blue 0x56.
  EXPECT_EQ(DibPixelColor(*dib, 1, 1, nullptr), MakeColorRef(0x12, 0x34, 0x56));

  // 16-bit pixels are not for our reader: wx's decoder gives 24 bits.
  BmpBuilder sixteen;
  sixteen.bits = 16;
  sixteen.width = 2;
  sixteen.height = 2;
  sixteen.pixels.assign(4, 0x001F);  // full blue in 5-5-5
  WriteBmp("sixteen.bmp", sixteen);
  // Starts as true to prove that LoadDib clears it.
  bool outOfMemory = true;
  dib = LoadDib(PathOf("sixteen.bmp"), &outOfMemory);
  EXPECT_FALSE(outOfMemory);
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib->BitCount(), 24);
  // Blue sits in bits 16 to 23 of a ColorRef. Five-bit blue 31 may widen to 248 or 255 depending
  // on the decoder, so the mask compares just its top five bits.
  EXPECT_EQ(DibPixelColor(*dib, 0, 0, nullptr) & 0xF80000, MakeColorRef(0, 0, 248) & 0xF80000);

  // A file that exists but cannot be decoded gives a null pointer, the same as a missing one.
  std::ofstream(PathOf("broken.png")) << "not a picture";
  EXPECT_FALSE(LoadDib(PathOf("broken")));
  EXPECT_FALSE(LoadDib(PathOf("missing")));
}

TEST_F(ImageLoader, EightBitPngKeepsItsColourTable) {
  wxImage image(4, 1);
  const unsigned char red[] = {10, 200, 30, 40}, green[] = {11, 0, 31, 41}, blue[] = {12, 0, 32, 42};
  image.SetPalette(wxPalette(4, red, green, blue));
  // Each pixel uses exactly one palette entry's colour, so pixel x should come back as entry x.
  for (int x = 0; x < 4; ++x) image.SetRGB(x, 0, red[x], green[x], blue[x]);
  image.SetOption(wxIMAGE_OPTION_PNG_FORMAT, wxPNG_TYPE_PALETTE);
  ASSERT_TRUE(image.SaveFile(PathOf("eight.png"), wxBITMAP_TYPE_PNG));

  std::unique_ptr<DibCanvas> dib = LoadDib(PathOf("eight.png"));
  ASSERT_TRUE(dib);
  // Four colours fit in fewer than 8 bits, so a smaller depth is accepted here.
  EXPECT_LE(dib->BitCount(), 8);
  ASSERT_GE(dib->Colors(), 4);
  EXPECT_EQ(DibPixelColor(*dib, 1, 0, nullptr), MakeColorRef(200, 0, 0));
  const std::optional<DibPalette> palette = PaletteFromDibSection(wxImage(PathOf("eight.png")));
  ASSERT_TRUE(palette);
  EXPECT_EQ((*palette)[1], (DibPaletteEntry{200, 0, 0}));
}

// An 8-bit file stays an 8-bit DIB with a full colour table however few
// colours its palette lists, so the 8-bit routines work on it.
TEST_F(ImageLoader, EightBitPngWithAShortPaletteStaysEightBit) {
  for (const int colours : {2, 16, 4}) {
    SCOPED_TRACE(colours);
    std::vector<unsigned char> red(colours), green(colours), blue(colours);
    // Gives every entry a distinct colour; entry 1 is (10, 101, 254), which the last check of the
    // loop looks up.
    for (int i = 0; i < colours; ++i) {
      red[i] = static_cast<unsigned char>(i * 10);
      green[i] = static_cast<unsigned char>(100 + i);
      blue[i] = static_cast<unsigned char>(255 - i);
    }
    wxImage image(colours, 1);
    image.SetPalette(wxPalette(colours, red.data(), green.data(), blue.data()));
    for (int x = 0; x < colours; ++x) image.SetRGB(x, 0, red[x], green[x], blue[x]);
    image.SetOption(wxIMAGE_OPTION_PNG_FORMAT, wxPNG_TYPE_PALETTE);
    image.SetOption(wxIMAGE_OPTION_PNG_BITDEPTH, 8);
    const std::string name = PathOf("short" + std::to_string(colours) + ".png");
    ASSERT_TRUE(image.SaveFile(name, wxBITMAP_TYPE_PNG));

    std::unique_ptr<DibCanvas> dib = LoadDib(name);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->BitCount(), 8);
    // The table has 256 entries even when the file lists 2, so any byte value in a row is a valid
    // index.
    EXPECT_EQ(dib->Colors(), 256);
    EXPECT_EQ(DibPixelColor(*dib, 1, 0, nullptr), MakeColorRef(10, 101, 254));
  }
}

TEST_F(ImageLoader, AlphaCarriesTransparencyAtTheHalfwayMark) {
  // Alpha 128 and above counts as opaque, 127 and below as transparent. In reading order the first
  // four pixels are opaque, transparent, opaque and transparent.
  WriteRgbaPng("alpha.png", {255, 127, 128, 0, 255, 255});
  std::unique_ptr<XCMaskedBitmap> bitmap = XcLoadImage(PathOf("alpha"));
  ASSERT_TRUE(bitmap);
  EXPECT_TRUE(bitmap->IsOpaqueAt(0, 0)) << "the magenta corner is not a key here";
  EXPECT_FALSE(bitmap->IsOpaqueAt(1, 0));
  EXPECT_TRUE(bitmap->IsOpaqueAt(2, 0));
  EXPECT_FALSE(bitmap->IsOpaqueAt(0, 1));
  // With real alpha the mask decides, so the key is black and not the first pixel's magenta.
  EXPECT_EQ(bitmap->KeyColor(), MakeColorRef(0, 0, 0));
  EXPECT_EQ(bitmap->Colors().GetRed(1, 0), 0) << "transparent pixels are black";
  EXPECT_EQ(bitmap->Colors().GetRed(2, 0), 128);
  EXPECT_EQ(LogText().find("uniformly opaque"), std::string::npos);
}

TEST_F(ImageLoader, OpaqueAlphaFallsBackToTheFirstPixelsColourWithAWarning) {
  // wx writes a PNG whose alpha hides nothing without its alpha, so the
  // 32-bit image with opaque alpha comes as a bitmap file.
  BmpBuilder opaque;
  opaque.bits = 32;
  opaque.width = 3;
  opaque.height = 2;
  // Pixels are listed from the top row, so the magenta ones are (0, 0) and (2, 1). Both become
  // transparent, since the key applies to the whole picture.
  opaque.pixels = {0xFF00FF, 0x808080, 0x808080, 0x808080, 0x808080, 0xFF00FF};
  WriteBmp("opaque.bmp", opaque);
  std::unique_ptr<XCMaskedBitmap> bitmap = XcLoadImage(PathOf("opaque.bmp"));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->KeyColor(), kMagenta);
  EXPECT_FALSE(bitmap->IsOpaqueAt(0, 0));
  EXPECT_FALSE(bitmap->IsOpaqueAt(2, 1));
  EXPECT_TRUE(bitmap->IsOpaqueAt(1, 0));
  const std::string log = LogText();
  EXPECT_NE(log.find("WARNING"), std::string::npos) << log;
  EXPECT_NE(log.find("image [" + PathOf("opaque.bmp") + "] is 32bpp but its alpha channel is uniformly opaque"),
            std::string::npos)
      << log;
  EXPECT_FALSE(XcLoadImage(PathOf("missing")));
}

// wx's decoder drops an alpha channel that hides nothing; the loader reads
// the file's colour type and keeps it, so the warning comes for a PNG too.
TEST_F(ImageLoader, OpaqueAlphaInAPngWarnsToo) {
  WriteRgbaPng("opaque.png", {255, 255, 255, 255, 255, 255});
  std::unique_ptr<DibCanvas> dib = LoadDib(PathOf("opaque.png"));
  ASSERT_TRUE(dib);
  // 32 bits shows that the alpha channel survived loading, although it hides nothing.
  EXPECT_EQ(dib->BitCount(), 32);
  EXPECT_TRUE(IsUniformlyOpaque(*dib));

  std::unique_ptr<XCMaskedBitmap> bitmap = XcLoadImage(PathOf("opaque.png"));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->KeyColor(), kMagenta);
  EXPECT_FALSE(bitmap->IsOpaqueAt(0, 0));
  EXPECT_TRUE(bitmap->IsOpaqueAt(1, 0));
  EXPECT_NE(LogText().find("image [" + PathOf("opaque.png") + "] is 32bpp but its alpha channel is uniformly opaque"),
            std::string::npos);
}

TEST_F(ImageLoader, UniformOpacityAndClearingAlpha) {
  DibCanvas dib;
  ASSERT_TRUE(dib.CreateTrueColor(2, 2, 32));
  // A new canvas has zero alpha, which does not count as opaque.
  EXPECT_FALSE(IsUniformlyOpaque(dib));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) dib.Row(y)[x * 4 + 3] = 255;
  EXPECT_TRUE(IsUniformlyOpaque(dib));
  ClearAlpha(dib);
  // Byte 7 is the alpha of the second pixel: 1 * 4 + 3.
  EXPECT_EQ(dib.Row(1)[7], 0);
  DibCanvas eight;
  ASSERT_TRUE(eight.CreateBlank(2, 2, 256));
  // Without an alpha channel, or without any pixels, the answer is false.
  EXPECT_FALSE(IsUniformlyOpaque(eight));
  EXPECT_FALSE(IsUniformlyOpaque(DibCanvas()));
}

TEST_F(ImageLoader, BitmapHandleForPngAndBmp) {
  REQUIRE_DISPLAY();
  WriteRgbaPng("handle.png", std::vector<uint8_t>(6, 255));
  BmpBuilder plain;
  plain.pixels.assign(12, 0x102030);
  WriteBmp("plain.bmp", plain);
  // Names without an extension: the first resolves to a PNG, the second to a BMP.
  for (const char* name : {"handle", "plain"}) {
    wxBitmap bitmap;
    // Starts at 7 so that the check proves the call sets it to 0; the failing call below must do
    // the same.
    int second = 7;
    EXPECT_TRUE(LoadBitmapHandle(PathOf(name), bitmap, second)) << name;
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(bitmap.IsOk());
  }
  wxBitmap none;
  int second = 7;
  EXPECT_FALSE(LoadBitmapHandle(PathOf("missing"), none, second));
  EXPECT_EQ(second, 0);
}

TEST(XCMaskedBitmap, MaskSourcesAndScaling) {
  DibCanvas color;
  ASSERT_TRUE(color.CreateTrueColor(41, 41, 24));
  // Fills the 123 colour bytes of each row, 41 pixels of 3 bytes, and leaves the row's padding
  // alone.
  for (int y = 0; y < 41; ++y) std::fill(color.Row(y), color.Row(y) + 41 * 3, uint8_t(0x40));
  DibCanvas mask;
  // Two colours make a mask of one bit per pixel, with entry 1 set to white just below.
  ASSERT_TRUE(mask.CreateBlank(41, 41, 2));
  mask.SetColor(1, 0x00FFFFFF);
  // Rows are stored bottom up, so row 40 is the top one, and the highest bit of its first byte is
  // the leftmost pixel.
  mask.Row(40)[0] = 0x80;  // top-left pixel white: transparent

  std::unique_ptr<XCMaskedBitmap> bitmap = XCMaskedBitmap::FromColorAndMask(color, mask, nullptr);
  ASSERT_TRUE(bitmap);
  EXPECT_FALSE(bitmap->IsOpaqueAt(0, 0));
  EXPECT_TRUE(bitmap->IsOpaqueAt(1, 0));
  EXPECT_EQ(bitmap->Colors().GetRed(0, 0), 0) << "not a black key: hidden pixels are blackened";

  std::unique_ptr<XCMaskedBitmap> half = XCMaskedBitmap::Scaled(*bitmap, 1, 2, kStretchDeleteScans);
  ASSERT_TRUE(half);
  // 41 * 1 / 2 is 20 in whole numbers; the odd pixel is dropped.
  EXPECT_EQ(half->Width(), 20);
  EXPECT_EQ(half->Height(), 20);
  EXPECT_EQ(half->KeyColor(), bitmap->KeyColor());
  // Deleting scans keeps one source pixel for each result pixel, here the transparent corner.
  EXPECT_FALSE(half->IsOpaqueAt(0, 0));
  EXPECT_TRUE(XCMaskedBitmap::Scaled(*bitmap, 1, 2, kStretchAndScans)->IsOpaqueAt(0, 0))
      << "any opaque pixel keeps the merged pixel opaque";

  XCMaskedBitmap canvas(50, 50);
  // The 41-pixel picture placed at 30 would reach 71, so the copy is cut off at the canvas edge of
  // 50.
  canvas.CopyFrom(*bitmap, 30, 30);
  EXPECT_FALSE(canvas.IsOpaqueAt(30, 30));
  EXPECT_TRUE(canvas.IsOpaqueAt(31, 30));
  // Column 50 is one past the last valid column, 49; outside the canvas nothing is opaque.
  EXPECT_FALSE(canvas.IsOpaqueAt(50, 0));
  // A zero divisor gives a null pointer instead of a division by zero.
  EXPECT_FALSE(XCMaskedBitmap::Scaled(*bitmap, 1, 0, kStretchDeleteScans));
}

TEST(XCMaskedBitmap, KeyColourFromTheFirstPixel) {
  DibCanvas dib;
  ASSERT_TRUE(dib.CreateBlank(2, 1, 256));
  dib.SetColor(5, 0x00FF00FF);
  dib.SetColor(6, 0x00102030);
  // The pixels hold table indices, so the key comes from looking up entry 5, not from the byte
  // itself.
  dib.Row(0)[0] = 5;
  dib.Row(0)[1] = 6;
  std::unique_ptr<XCMaskedBitmap> bitmap = XCMaskedBitmap::FromDib(dib, nullptr);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->KeyColor(), kMagenta);
  EXPECT_FALSE(bitmap->IsOpaqueAt(0, 0));
  EXPECT_TRUE(bitmap->IsOpaqueAt(1, 0));
  dib.Row(0)[0] = 6;
  // Reloading the same object takes the key again from the new first pixel, now 0x102030, and
  // rebuilds the mask from it.
  bitmap->SetFromDib(dib, nullptr);
  EXPECT_FALSE(bitmap->IsOpaqueAt(1, 0)) << "both pixels now have the key colour";
}

TEST(XCMaskedBitmap, DrawsOnlyOpaquePixelsUnlessAskedForTheColours) {
  REQUIRE_DISPLAY();
  DibCanvas dib;
  ASSERT_TRUE(dib.CreateTrueColor(2, 1, 24));
  uint8_t* row = dib.Row(0);
  // Bytes are stored blue, green, red.
  row[0] = 255, row[1] = 0, row[2] = 255;  // magenta: the key
  row[3] = 0, row[4] = 0, row[5] = 200;    // red
  std::unique_ptr<XCMaskedBitmap> bitmap = XCMaskedBitmap::FromDib(dib, nullptr);
  ASSERT_TRUE(bitmap);
  // The two-pixel picture is drawn at column 1 of a green, four-pixel target, so columns 0 and 3
  // must stay green in both modes. DrawTransparent leaves column 1 green as well, while DrawColor
  // paints the stored colour there.
  for (bool transparent : {true, false}) {
    wxBitmap target = Filled(4, 1, 0x00FF00);
    {
      // The inner scope ends the memory DC, which releases the bitmap before its pixels are read
      // back.
      wxMemoryDC dc(target);
      if (transparent) bitmap->DrawTransparent(dc, {1, 0, 3, 1}, 0, 0);
      else bitmap->DrawColor(dc, {1, 0, 3, 1}, 0, 0);
    }
    EXPECT_EQ(RgbAt(target, 0, 0), 0x00FF00u);
    EXPECT_EQ(RgbAt(target, 1, 0), transparent ? 0x00FF00u : 0x000000u) << "the key pixel is black underneath";
    // The red value 200 is 0xC8, and it is drawn in both modes.
    EXPECT_EQ(RgbAt(target, 2, 0), 0xC80000u);
    EXPECT_EQ(RgbAt(target, 3, 0), 0x00FF00u);
  }
}

}  // namespace
