#include "xmfc/ImageLoader.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <new>
#include <sys/stat.h>

#include <wx/imagbmp.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>

#include "addons/Logging.h"
#include "addons/RegularFile.h"
#include "xmfc/DibBitmaps.h"

namespace {

constexpr int kLoaderWarningId = 3;

// The last extension of the name, from its last '.', in lower case.
std::string LowerExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  std::string extension = name.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

bool PathExists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

// wx's decoders, kept quiet: a file that cannot be read gives no image, and
// the loader reports nothing itself.
std::optional<wxImage> DecodeImage(const std::string& path) {
  // A program without a display never ran wx's start-up, which adds these.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP)) wxImage::AddHandler(new wxBMPHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxLogNull quiet;
  // Read through the one reader of regular files, so that a FIFO in the
  // picture's place cannot block the window.
  std::string contents;
  if (ReadRegularFile(path, contents) != FileReadResult::Read) return std::nullopt;
  wxMemoryInputStream stream(contents.data(), contents.size());
  wxImage image;
  if (!image.LoadFile(stream, wxBITMAP_TYPE_ANY)) return std::nullopt;
  return image;
}

// What wx's decoder does not tell: the bit depth and colour type of a PNG
// file's header. wx widens a palette to the entries the file lists and drops
// an alpha channel that hides nothing; the DIB follows the file instead.
struct PngHeader {
  int bitDepth = 0;
  int colourType = 0;
};

constexpr int kPngIndexedColour = 3;
constexpr int kPngGreyWithAlpha = 4;
constexpr int kPngColourWithAlpha = 6;

std::optional<PngHeader> ReadPngHeader(const std::string& path) {
  // The signature, then the IHDR chunk's length, name, width and height.
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  constexpr std::size_t kDepthOffset = 24;
  std::string contents;
  if (ReadRegularFile(path, contents) != FileReadResult::Read || contents.size() < kDepthOffset + 2) {
    return std::nullopt;
  }
  const auto* start = reinterpret_cast<const unsigned char*>(contents.data());
  if (!std::equal(std::begin(kSignature), std::end(kSignature), start)) return std::nullopt;
  if (!std::equal(start + 12, start + 16, "IHDR")) return std::nullopt;
  return PngHeader{start[kDepthOffset], start[kDepthOffset + 1]};
}

// A DIB has no 2-bit form: such a file takes the next depth up.
int DibBitsOfPngDepth(int depth) { return depth <= 1 ? 1 : depth <= 4 ? 4 : 8; }

// The decoded image as the file holds it: an indexed file's colour table has
// 2 to the power of the DIB's bits entries; an alpha channel stays, opaque or not.
void FollowPngHeader(const std::string& path, wxImage& image, std::optional<DibPalette>& palette) {
  const std::optional<PngHeader> header = ReadPngHeader(path);
  if (!header) return;
  if (header->colourType == kPngIndexedColour && palette) {
    palette->resize(std::size_t{1} << DibBitsOfPngDepth(header->bitDepth), DibPaletteEntry{0, 0, 0});
  }
  const bool fileHasAlpha =
      header->colourType == kPngGreyWithAlpha || header->colourType == kPngColourWithAlpha;
  if (fileHasAlpha && !image.HasAlpha()) image.InitAlpha();
}

std::unique_ptr<DibCanvas> ReadOwnBmp(const std::string& path) {
  std::string contents;
  if (ReadRegularFile(path, contents) != FileReadResult::Read) return nullptr;
  std::istringstream in(std::move(contents));
  auto dib = std::make_unique<DibCanvas>();
  if (!dib->FromStream(in)) return nullptr;
  return dib;
}

}  // namespace

std::string ResolveImagePath(const std::string& name) {
  if (name.empty()) return {};
  const std::string extension = LowerExtension(name);
  const std::string base = extension == ".bmp" || extension == ".png" ? name.substr(0, name.size() - 4) : name;
  for (const char* candidate : {".png", ".bmp"}) {
    const std::string path = base + candidate;
    if (PathExists(path)) return path;
  }
  return {};
}

bool IsBmpPath(const std::string& path) { return LowerExtension(path) == ".bmp"; }

bool ImageExists(const std::string& name) { return !ResolveImagePath(name).empty(); }

std::optional<DibPalette> PaletteFromDibSection(const wxImage& image) {
  if (!image.IsOk() || !image.HasPalette()) return std::nullopt;
  const wxPalette& palette = image.GetPalette();
  DibPalette entries(static_cast<size_t>(std::max(palette.GetColoursCount(), 0)));
  for (size_t i = 0; i < entries.size(); ++i) {
    unsigned char red = 0, green = 0, blue = 0;
    palette.GetRGB(static_cast<int>(i), &red, &green, &blue);
    entries[i] = {red, green, blue};
  }
  if (entries.empty()) return std::nullopt;
  return entries;
}

std::unique_ptr<DibCanvas> LoadDib(const std::string& name, bool* outOfMemory) {
  if (outOfMemory) *outOfMemory = false;
  const std::string path = ResolveImagePath(name);
  if (path.empty()) return nullptr;
  if (IsBmpPath(path)) {
    if (auto dib = ReadOwnBmp(path)) return dib;
  }
  try {
    std::optional<wxImage> image = DecodeImage(path);
    if (!image) return nullptr;
    std::optional<DibPalette> palette = PaletteFromDibSection(*image);
    FollowPngHeader(path, *image, palette);
    auto dib = std::make_unique<DibCanvas>(DibFromImage(*image, palette ? &*palette : nullptr));
    if (dib->HasHeader()) return dib;
  } catch (const std::bad_alloc&) {
    if (outOfMemory) *outOfMemory = true;
  }
  return nullptr;
}

bool IsUniformlyOpaque(const DibCanvas& dib) {
  if (!dib.HasHeader() || dib.Colors() != 0 || dib.BitCount() != 32) return false;
  const int rows = dib.Height() < 0 ? -dib.Height() : dib.Height();
  for (int y = 0; y < rows; ++y) {
    const uint8_t* row = dib.Row(y);
    for (int x = 0; x < dib.Width(); ++x) {
      if (row[x * 4 + 3] != 255) return false;
    }
  }
  return true;
}

void ClearAlpha(DibCanvas& dib) {
  if (!dib.HasHeader() || dib.BitCount() != 32) return;
  const int rows = dib.Height() < 0 ? -dib.Height() : dib.Height();
  for (int y = 0; y < rows; ++y) {
    uint8_t* row = dib.Row(y);
    for (int x = 0; x < dib.Width(); ++x) row[x * 4 + 3] = 0;
  }
}

std::unique_ptr<XCMaskedBitmap> XcLoadImage(const std::string& name, const DibPalette* palette) {
  std::unique_ptr<DibCanvas> dib = LoadDib(name);
  if (!dib || !dib->HasHeader()) return nullptr;
  if (dib->Colors() == 0 && dib->BitCount() == 32) {
    if (!IsUniformlyOpaque(*dib)) return XCMaskedBitmap::FromAlpha(*dib);
    LogMessage(LogDestination::EngineLog, false, LogKind::Warning, kLoaderWarningId, __FILE__, __LINE__,
               "XcLoadImage", kOpaqueAlphaWarning, name.c_str());
    ClearAlpha(*dib);
  }
  return XCMaskedBitmap::FromDib(*dib, palette);
}

bool LoadBitmapHandle(const std::string& name, wxBitmap& bitmap, int& second) {
  bitmap = wxBitmap();
  second = 0;
  const std::string path = ResolveImagePath(name);
  if (path.empty()) return false;
  const std::optional<wxImage> image = DecodeImage(path);
  if (!image) return false;
  bitmap = wxBitmap(*image);
  return bitmap.IsOk();
}
