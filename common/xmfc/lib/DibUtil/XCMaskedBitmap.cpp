/*
 * Holds a picture as RGB colours plus a mask with one byte per pixel, where 1 means transparent.
 * The mask comes from an alpha channel, a second picture or a key colour, and the colours are
 * loaded first because the mask takes its size from them. Scaling and copying carry colours and
 * mask over as two separate things. For drawing, the mask becomes an alpha channel on a temporary
 * copy, and one shared routine cuts the requested part to the image.
 */
#include "xmfc/XCMaskedBitmap.h"

#include <algorithm>

#include "xmfc/DibBitmaps.h"

namespace {

// The lowest alpha that counts as opaque: the mask has no partial values, so 127 turns transparent
// and 128 stays.
constexpr uint8_t kOpaqueAlpha = 128;

ColorRef ColorAt(const wxImage& image, int x, int y) {
  return MakeColorRef(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The mask of a scaled pixel: nearest source pixel, or all the pixels it
// stands for combined by the stretch mode.
uint8_t ScaledMask(const XCMaskedBitmap& source, int x0, int x1, int y0, int y1, int stretchMode) {
  // Any other mode samples a single source pixel, and a position outside the source counts as
  // transparent.
  if (stretchMode != kStretchAndScans && stretchMode != kStretchOrScans) {
    return source.IsOpaqueAt(x0, y0) ? 0 : 1;
  }
  // The lower bound y0 + 1 keeps at least one source pixel when enlarging: from 2 to 4 rows,
  // target row 0 has y0 = 0 and y1 = 0, which would otherwise be an empty range.
  for (int y = y0; y < std::max(y1, y0 + 1); ++y) {
    for (int x = x0; x < std::max(x1, x0 + 1); ++x) {
      const bool opaque = source.IsOpaqueAt(x, y);
      // In mask bits a single 0 settles the AND and a single 1 settles the OR, so the scan stops
      // at the first one; the last return is the result when none was found.
      if (stretchMode == kStretchAndScans && opaque) return 0;
      if (stretchMode == kStretchOrScans && !opaque) return 1;
    }
  }
  return stretchMode == kStretchAndScans ? 1 : 0;
}

}  // namespace

// Starts black and fully opaque; negative sizes become 0.
XCMaskedBitmap::XCMaskedBitmap(int width, int height)
    : colors(std::max(width, 0), std::max(height, 0), true),
      transparent(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), 0) {}

std::unique_ptr<XCMaskedBitmap> XCMaskedBitmap::FromAlpha(const DibCanvas& dib) {
  if (!dib.HasHeader() || dib.BitCount() != 32) return nullptr;
  std::unique_ptr<XCMaskedBitmap> bitmap(new XCMaskedBitmap());
  const wxImage withAlpha = ImageFromDib(dib, nullptr);
  // A separate copy loses its alpha while withAlpha keeps it for the mask below.
  bitmap->colors = withAlpha.Copy();
  bitmap->colors.ClearAlpha();
  bitmap->transparent.assign(static_cast<size_t>(bitmap->Width()) * bitmap->Height(), 0);
  for (int y = 0; y < bitmap->Height(); ++y) {
    for (int x = 0; x < bitmap->Width(); ++x) {
      bitmap->TransparentAt(x, y) = withAlpha.GetAlpha(x, y) < kOpaqueAlpha ? 1 : 0;
    }
  }
  bitmap->BlackenTransparent();
  // No key colour was used here, so black is recorded, the colour the transparent pixels now have.
  bitmap->keyColor = MakeColorRef(0, 0, 0);
  return bitmap;
}

std::unique_ptr<XCMaskedBitmap> XCMaskedBitmap::FromColorAndMask(const DibCanvas& color, const DibCanvas& mask,
                                                                 const DibPalette* palette) {
  if (!color.HasHeader() || !mask.HasHeader()) return nullptr;
  std::unique_ptr<XCMaskedBitmap> bitmap(new XCMaskedBitmap());
  bitmap->colors = ImageFromDib(color, palette);
  if (bitmap->colors.HasAlpha()) bitmap->colors.ClearAlpha();
  bitmap->transparent.assign(static_cast<size_t>(bitmap->Width()) * bitmap->Height(), 0);
  for (int y = 0; y < bitmap->Height(); ++y) {
    for (int x = 0; x < bitmap->Width(); ++x) {
      // White in the mask picture marks a transparent pixel; the top byte of the colour is ignored
      // in the comparison.
      bitmap->TransparentAt(x, y) = (DibPixelColor(mask, x, y, nullptr) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
    }
  }
  // The corner colour is read before blackening, which could change it. When it is already black,
  // colours under the mask stay as loaded.
  bitmap->keyColor = bitmap->Width() > 0 && bitmap->Height() > 0 ? ColorAt(bitmap->colors, 0, 0) : 0;
  if (bitmap->keyColor != 0) bitmap->BlackenTransparent();
  return bitmap;
}

std::unique_ptr<XCMaskedBitmap> XCMaskedBitmap::FromKeyColor(const DibCanvas& dib, ColorRef key,
                                                             const DibPalette* palette) {
  if (!dib.HasHeader()) return nullptr;
  std::unique_ptr<XCMaskedBitmap> bitmap(new XCMaskedBitmap());
  bitmap->colors = ImageFromDib(dib, palette);
  // Transparency comes from the key alone, so an alpha channel is dropped; wx expects ClearAlpha
  // to be called only on an image that has one.
  if (bitmap->colors.HasAlpha()) bitmap->colors.ClearAlpha();
  bitmap->BuildMask(key);
  return bitmap;
}

// The top left pixel gives the key, so pixels of exactly that colour turn transparent wherever
// they lie, not only around the edge.
std::unique_ptr<XCMaskedBitmap> XCMaskedBitmap::FromDib(const DibCanvas& dib, const DibPalette* palette) {
  return FromKeyColor(dib, DibPixelColor(dib, 0, 0, palette), palette);
}

std::unique_ptr<XCMaskedBitmap> XCMaskedBitmap::Scaled(const XCMaskedBitmap& source, int numerator,
                                                       int denominator, int stretchMode) {
  if (denominator <= 0 || numerator < 0) return nullptr;
  // Multiplied in 64 bits before dividing, and rounded down: 3/2 of a width of 5 gives 7.
  const long long width = static_cast<long long>(numerator) * source.Width() / denominator;
  const long long height = static_cast<long long>(numerator) * source.Height() / denominator;
  if (width > INT32_MAX || height > INT32_MAX) return nullptr;
  auto bitmap = std::make_unique<XCMaskedBitmap>(static_cast<int>(width), static_cast<int>(height));
  bitmap->StretchFrom(source, stretchMode);
  bitmap->keyColor = source.keyColor;
  return bitmap;
}

// Replaces colours and mask but keeps the size; with an empty source or target nothing changes.
void XCMaskedBitmap::StretchFrom(const XCMaskedBitmap& source, int stretchMode) {
  if (Width() == 0 || Height() == 0 || source.Width() == 0 || source.Height() == 0) return;
  // The mask-combining modes would blacken or whiten colours: colours are smoothed instead.
  const int colorMode = stretchMode == kStretchAndScans || stretchMode == kStretchOrScans ? kStretchHalftone
                                                                                            : stretchMode;
  colors = source.colors.Scale(Width(), Height(),
                               colorMode == kStretchHalftone ? wxIMAGE_QUALITY_HIGH : wxIMAGE_QUALITY_NORMAL);
  for (int y = 0; y < Height(); ++y) {
    // Neighbouring ranges meet without gap or overlap: 5 source rows over 2 target rows give 0 to
    // 2 and 2 to 5, the end not included.
    const int y0 = static_cast<int>(static_cast<long long>(y) * source.Height() / Height());
    const int y1 = static_cast<int>(static_cast<long long>(y + 1) * source.Height() / Height());
    for (int x = 0; x < Width(); ++x) {
      const int x0 = static_cast<int>(static_cast<long long>(x) * source.Width() / Width());
      const int x1 = static_cast<int>(static_cast<long long>(x + 1) * source.Width() / Width());
      TransparentAt(x, y) = ScaledMask(source, x0, x1, y0, y1, stretchMode);
    }
  }
}

// Takes over the size of the new picture too; a DIB without a header leaves the old picture in
// place.
void XCMaskedBitmap::SetFromDib(const DibCanvas& dib, const DibPalette* palette) {
  if (!dib.HasHeader()) return;
  colors = ImageFromDib(dib, palette);
  if (colors.HasAlpha()) colors.ClearAlpha();
  BuildMask(DibPixelColor(dib, 0, 0, palette));
}

// The mask is copied along with the colours, so a transparent source pixel makes the target
// transparent instead of letting it show through. Pixels that fall outside the target are skipped.
void XCMaskedBitmap::CopyFrom(const XCMaskedBitmap& source, int x, int y) {
  for (int sy = 0; sy < source.Height(); ++sy) {
    for (int sx = 0; sx < source.Width(); ++sx) {
      const int tx = x + sx, ty = y + sy;
      if (tx < 0 || ty < 0 || tx >= Width() || ty >= Height()) continue;
      colors.SetRGB(tx, ty, source.colors.GetRed(sx, sy), source.colors.GetGreen(sx, sy),
                    source.colors.GetBlue(sx, sy));
      TransparentAt(tx, ty) = source.TransparentAt(sx, sy);
    }
  }
}

// Expects colors to be set already. The match is exact, and it runs before the blackening, which
// destroys the key colour in the picture.
void XCMaskedBitmap::BuildMask(ColorRef key) {
  keyColor = key;
  transparent.assign(static_cast<size_t>(Width()) * Height(), 0);
  for (int y = 0; y < Height(); ++y) {
    for (int x = 0; x < Width(); ++x) TransparentAt(x, y) = ColorAt(colors, x, y) == key ? 1 : 0;
  }
  BlackenTransparent();
}

void XCMaskedBitmap::BlackenTransparent() {
  for (int y = 0; y < Height(); ++y) {
    for (int x = 0; x < Width(); ++x) {
      if (TransparentAt(x, y)) colors.SetRGB(x, y, 0, 0, 0);
    }
  }
}

bool XCMaskedBitmap::IsOpaqueAt(int x, int y) const {
  return x >= 0 && y >= 0 && x < Width() && y < Height() && !TransparentAt(x, y);
}

// Ignores the mask, so blackened pixels are drawn as black.
void XCMaskedBitmap::DrawColor(wxDC& destination, const XCRect& destinationRect, int sourceX, int sourceY) const {
  Draw(destination, colors, destinationRect, sourceX, sourceY);
}

void XCMaskedBitmap::DrawTransparent(wxDC& destination, const XCRect& destinationRect, int sourceX,
                                     int sourceY) const {
  wxImage shown = colors.Copy();
  shown.InitAlpha();
  for (int y = 0; y < Height(); ++y) {
    for (int x = 0; x < Width(); ++x) shown.SetAlpha(x, y, TransparentAt(x, y) ? 0 : 255);
  }
  Draw(destination, shown, destinationRect, sourceX, sourceY);
}

void XCMaskedBitmap::Draw(wxDC& destination, const wxImage& image, const XCRect& destinationRect, int sourceX,
                          int sourceY) {
  // Cutting first keeps GetSubImage within the image. The destination moves by the amount cut off:
  // with sourceX = -3, part.x is 0 and drawing starts 3 pixels further right.
  const wxRect part = wxRect(sourceX, sourceY, destinationRect.Width(), destinationRect.Height())
                          .Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
  if (part.IsEmpty()) return;
  destination.DrawBitmap(wxBitmap(image.GetSubImage(part)), destinationRect.left + (part.x - sourceX),
                         destinationRect.top + (part.y - sourceY), true);
}
