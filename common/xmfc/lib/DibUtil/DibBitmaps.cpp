/*
 * Converts between wxWidgets images and DIB canvases, pixel by pixel, and reads single pixel
 * colours out of a canvas. Callers count rows from the top of the picture; StoredRow turns that
 * into the row's place in memory, so both row orders work. Towards a canvas, a palette picks
 * indexed pixels through NearestEntry and SetIndex, and no palette picks true colour. Back to an
 * image, DibPixelColor resolves each pixel to a colour.
 */
#include "xmfc/DibBitmaps.h"

#include <limits>

namespace {

// A positive height means the bottom row is stored first. With 10 rows, y = 0 is then stored row
// 9; with height -10 it is stored row 0.
int StoredRow(const DibCanvas& dib, int y) {
  const int rows = dib.Height() < 0 ? -dib.Height() : dib.Height();
  return dib.Height() > 0 ? rows - 1 - y : y;
}

void SetIndex(DibCanvas& dib, int x, int y, int index) {
  uint8_t* row = dib.Row(StoredRow(dib, y));
  switch (dib.BitCount()) {
    case 1: {
      // The leftmost pixel is the highest bit: x = 10 uses byte 1 with mask 0x20. The other seven
      // pixels in the byte are kept.
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
      row[x / 8] = static_cast<uint8_t>(index ? row[x / 8] | bit : row[x / 8] & ~bit);
      break;
    }
    case 4: {
      const int shift = x % 2 == 0 ? 4 : 0;
      row[x / 2] = static_cast<uint8_t>((row[x / 2] & ~(0xF << shift)) | ((index & 0xF) << shift));
      break;
    }
    default: row[x] = static_cast<uint8_t>(index);
  }
}

int GetIndex(const DibCanvas& dib, int x, int y) {
  const uint8_t* row = dib.Row(StoredRow(dib, y));
  switch (dib.BitCount()) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF;
    default: return row[x];
  }
}

// Compares squared RGB distances. On a tie the lowest index wins, because only a strictly smaller
// distance replaces the best so far.
int NearestEntry(const DibPalette& palette, uint8_t red, uint8_t green, uint8_t blue) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (size_t i = 0; i < palette.size(); ++i) {
    const int dr = palette[i].red - red, dg = palette[i].green - green, db = palette[i].blue - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
      if (distance == 0) break;
    }
  }
  return best;
}

}  // namespace

DibCanvas DibFromBitmap(const wxBitmap& bitmap, const DibPalette* palette) {
  if (!bitmap.IsOk()) return {};
  return DibFromImage(bitmap.ConvertToImage(), palette);
}

DibCanvas DibFromImage(const wxImage& image, const DibPalette* palette) {
  DibCanvas dib;
  if (!image.IsOk()) return dib;
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  // Without a palette the depth follows the image: 32 bits when it has alpha, otherwise 24. This
  // is why the loop may call GetAlpha only for four-byte pixels.
  const bool made = palette ? dib.CreateBlank(width, height, static_cast<int>(palette->size()))
                            : dib.CreateTrueColor(width, height, image.HasAlpha() ? 32 : 24);
  if (!made) return dib;
  if (palette) dib.CopyPaletteToColorTable(*palette);
  const int pixelBytes = dib.BitCount() / 8;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t red = image.GetRed(x, y), green = image.GetGreen(x, y), blue = image.GetBlue(x, y);
      if (palette) {
        SetIndex(dib, x, y, NearestEntry(*palette, red, green, blue));
        continue;
      }
      uint8_t* pixel = dib.Row(StoredRow(dib, y)) + static_cast<size_t>(x) * pixelBytes;
      pixel[0] = blue;
      pixel[1] = green;
      pixel[2] = red;
      if (pixelBytes == 4) pixel[3] = image.GetAlpha(x, y);
    }
  }
  return dib;
}

ColorRef DibPixelColor(const DibCanvas& dib, int x, int y, const DibPalette* palette) {
  const int rows = dib.Height() < 0 ? -dib.Height() : dib.Height();
  if (!dib.HasHeader() || x < 0 || y < 0 || x >= dib.Width() || y >= rows) return 0;
  if (dib.BitCount() >= 24) {
    const uint8_t* pixel = dib.Row(StoredRow(dib, y)) + static_cast<size_t>(x) * (dib.BitCount() / 8);
    return MakeColorRef(pixel[2], pixel[1], pixel[0]);
  }
  const int index = GetIndex(dib, x, y);
  if (dib.ColorUse() == DibCanvas::kPaletteIndices) {
    // The entry names a palette entry instead of holding a colour.
    const uint32_t packed = dib.GetColor(index / 2);
    // Each four-byte table slot holds two 16-bit indices, the even one in the low half. Index 5
    // reads slot 2 and takes its high half.
    const size_t entry = index % 2 == 0 ? (packed & 0xFFFF) : (packed >> 16);
    if (!palette || entry >= palette->size()) return 0;
    return MakeColorRef((*palette)[entry].red, (*palette)[entry].green, (*palette)[entry].blue);
  }
  const uint32_t color = dib.GetColor(index);
  // The table value is 0x00RRGGBB while a ColorRef keeps red in its low byte, so the channels are
  // reordered here.
  return MakeColorRef(static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8),
                      static_cast<uint8_t>(color));
}

wxImage ImageFromDib(const DibCanvas& dib, const DibPalette* palette) {
  const int rows = dib.Height() < 0 ? -dib.Height() : dib.Height();
  if (!dib.HasHeader()) return {};
  wxImage image(dib.Width(), rows, false);
  const bool alpha = dib.BitCount() == 32;
  if (alpha) image.InitAlpha();
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      const ColorRef color = DibPixelColor(dib, x, y, palette);
      image.SetRGB(x, y, color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
      // DibPixelColor drops the fourth byte, so alpha is fetched from the stored pixel directly.
      if (alpha) image.SetAlpha(x, y, dib.Row(StoredRow(dib, y))[x * 4 + 3]);
    }
  }
  return image;
}
