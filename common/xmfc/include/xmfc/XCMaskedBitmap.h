#pragma once
// A transparent bitmap that carries its own mask: the colour pixels and one
// mask bit per pixel (set: transparent). Where XCBitmap always takes its
// mask from a key colour, this one is also made from an alpha channel, a
// separate mask image or a scaled source. Transparent pixels are black once
// the mask is built, and drawing shows only the opaque ones.

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include "xmfc/DibCanvas.h"
#include "xmfc/XCRect.h"

// Stretch modes as the drawing calls name them.
enum StretchMode : int {
  kStretchAndScans = 1,       // a pixel stays opaque when any pixel it stands for is
  kStretchOrScans = 2,        // a pixel turns transparent when any pixel it stands for is
  kStretchDeleteScans = 3,    // nearest pixel
  kStretchHalftone = 4,       // smoothed colours
};

class XCMaskedBitmap {
 public:
  // A black bitmap of the size, opaque everywhere; key colour white.
  XCMaskedBitmap(int width, int height);

  // Pixels of a 32-bit DIB with alpha below 128 are transparent and black;
  // key colour black.
  static std::unique_ptr<XCMaskedBitmap> FromAlpha(const DibCanvas& dib);
  // Colours from one DIB, the mask from the other (white: transparent); key
  // colour from pixel (0, 0), and transparent pixels are made black unless
  // that key is black already.
  static std::unique_ptr<XCMaskedBitmap> FromColorAndMask(const DibCanvas& color, const DibCanvas& mask,
                                                          const DibPalette* palette);
  // Transparent where the DIB has the key colour.
  static std::unique_ptr<XCMaskedBitmap> FromKeyColor(const DibCanvas& dib, ColorRef key,
                                                      const DibPalette* palette);
  // The key colour taken from pixel (0, 0).
  static std::unique_ptr<XCMaskedBitmap> FromDib(const DibCanvas& dib, const DibPalette* palette);
  // numerator x size / denominator (integer division) in each direction.
  static std::unique_ptr<XCMaskedBitmap> Scaled(const XCMaskedBitmap& source, int numerator, int denominator,
                                                int stretchMode);

  // The source stretched into this bitmap at its present size.
  void StretchFrom(const XCMaskedBitmap& source, int stretchMode);
  // New colours from the DIB; the key colour from pixel (0, 0) and the mask again.
  void SetFromDib(const DibCanvas& dib, const DibPalette* palette);
  // The source's colours and mask with its top-left corner at (x, y).
  void CopyFrom(const XCMaskedBitmap& source, int x, int y);

  // The colours alone, with no transparency.
  void DrawColor(wxDC& destination, const XCRect& destinationRect, int sourceX, int sourceY) const;
  // Only the opaque pixels.
  void DrawTransparent(wxDC& destination, const XCRect& destinationRect, int sourceX, int sourceY) const;

  bool IsOpaqueAt(int x, int y) const;
  ColorRef KeyColor() const { return keyColor; }
  int Width() const { return colors.GetWidth(); }
  int Height() const { return colors.GetHeight(); }
  const wxImage& Colors() const { return colors; }

 private:
  XCMaskedBitmap() = default;
  // Sets the mask from the key colour and blackens what it hides.
  void BuildMask(ColorRef key);
  void BlackenTransparent();
  uint8_t& TransparentAt(int x, int y) { return transparent[static_cast<size_t>(y) * Width() + x]; }
  uint8_t TransparentAt(int x, int y) const { return transparent[static_cast<size_t>(y) * Width() + x]; }
  // Copies a part of `image` onto the destination.
  static void Draw(wxDC& destination, const wxImage& image, const XCRect& destinationRect, int sourceX,
                   int sourceY);

  wxImage colors;
  std::vector<uint8_t> transparent;  // 1 where the mask hides the pixel
  ColorRef keyColor = MakeColorRef(255, 255, 255);
};
