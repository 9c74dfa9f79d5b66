#pragma once
// Where device-independent bitmaps meet the window library's images: a DIB
// made from a bitmap (8 bits and less through a palette), and the colours
// and alpha of a DIB as an image to draw.

#include <wx/bitmap.h>
#include <wx/image.h>

#include "xmfc/DibCanvas.h"

// The bitmap's pixels as a DIB. With a palette: the bit count of its entry
// count, the table from the palette and every pixel the index of its colour
// (the nearest entry when none is equal). Without: 32 bits when the bitmap
// has alpha, else 24. A size that overflows gives a DIB without header.
DibCanvas DibFromBitmap(const wxBitmap& bitmap, const DibPalette* palette);
DibCanvas DibFromImage(const wxImage& image, const DibPalette* palette);

// The DIB's colours, top row first; a 32-bit DIB brings its alpha. A table
// of palette indices is resolved through the palette (black without one).
wxImage ImageFromDib(const DibCanvas& dib, const DibPalette* palette);

// The colour of a pixel counted from the top-left, as red | green << 8 |
// blue << 16; 0 outside the image.
ColorRef DibPixelColor(const DibCanvas& dib, int x, int y, const DibPalette* palette);
