#pragma once
// Turns an image name into a DIB or a transparent bitmap. A name is looked
// for as a PNG file first and a BMP file second, whatever extension it
// carries: ".bmp" and ".png" are dropped, any other extension is kept and
// the two are appended to it. BMP files go through our own reader; other
// files, and BMP files it refuses, through wx's image decoders. Paths are
// relative to the current folder.

#include <memory>
#include <optional>
#include <string>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "xmfc/DibCanvas.h"
#include "xmfc/XCMaskedBitmap.h"

// The PNG file of the name when it exists, else its BMP file, else "".
std::string ResolveImagePath(const std::string& name);
// The path's last extension is ".bmp", in any case.
bool IsBmpPath(const std::string& path);
bool ImageExists(const std::string& name);

// The image as a DIB, or null when there is none or it cannot be read.
// `outOfMemory`, when given, tells whether decoding ran out of memory.
std::unique_ptr<DibCanvas> LoadDib(const std::string& name, bool* outOfMemory = nullptr);
// The image as a transparent bitmap: a 32-bit image whose alpha carries
// transparency is masked by its alpha (below 128 is transparent); any other
// image by the colour of its first pixel.
std::unique_ptr<XCMaskedBitmap> XcLoadImage(const std::string& name, const DibPalette* palette = nullptr);
// The image as a drawable bitmap; `second` is always set to zero.
bool LoadBitmapHandle(const std::string& name, wxBitmap& bitmap, int& second);

// The colour table of a decoded image of 8 bits or less; nothing for
// true-colour images.
std::optional<DibPalette> PaletteFromDibSection(const wxImage& image);
// A 32-bit DIB without colour table whose every alpha byte is 255.
bool IsUniformlyOpaque(const DibCanvas& dib);
// Sets every alpha byte of a 32-bit DIB to 0.
void ClearAlpha(DibCanvas& dib);

// The warning of a 32-bit image whose alpha hides nothing.
inline constexpr char kOpaqueAlphaWarning[] =
    "image [%s] is 32bpp but its alpha channel is uniformly opaque; falling back to color-key transparency - "
    "asset likely needs its key color baked into alpha";
