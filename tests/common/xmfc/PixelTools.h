#pragma once
// Reading pixels back for the drawing tests.

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

#include <cstdint>

// 0xRRGGBB of a pixel.
inline uint32_t RgbAt(const wxImage& image, int x, int y) {
  return (uint32_t(image.GetRed(x, y)) << 16) | (uint32_t(image.GetGreen(x, y)) << 8) | image.GetBlue(x, y);
}

inline uint32_t RgbAt(const wxBitmap& bitmap, int x, int y) { return RgbAt(bitmap.ConvertToImage(), x, y); }

// A bitmap of one colour.
inline wxBitmap Filled(int w, int h, uint32_t rgb) {
  wxImage image(w, h, false);
  image.SetRGB(wxRect(0, 0, w, h), rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
  return wxBitmap(image);
}
