#pragma once
// A bitmap drawn with one transparent colour: the colour of its top-left
// pixel. The mask is a wxMask built once; drawing copies only the pixels
// that are not of the key colour.

#include <wx/bitmap.h>
#include <wx/colour.h>

#include "xmfc/XCMemoryDC.h"
#include "xmfc/XCRect.h"

class XCBitmap {
 public:
  // Takes the bitmap; reads the key colour from pixel (0, 0) and builds the
  // mask. The colour pixels themselves are left as they are.
  explicit XCBitmap(const wxBitmap& bitmap);
  XCBitmap(const XCBitmap&) = delete;
  XCBitmap& operator=(const XCBitmap&) = delete;

  // Copies the rectangle's size from the source origin, leaving the
  // destination unchanged where the bitmap has the key colour.
  void DrawTransparent(wxDC& destination, const XCRect& destinationRect, int sourceX, int sourceY);

  const wxColour& KeyColour() const { return keyColour; }
  const wxBitmap& Bitmap() const { return colour; }
  int Width() const { return colour.GetWidth(); }
  int Height() const { return colour.GetHeight(); }

 private:
  wxBitmap colour;
  wxColour keyColour;
  XCMemoryDC colourContext;
};
