/*
 * Draws a bitmap with one colour left out, taken from its top left pixel. The constructor builds
 * the mask and selects the bitmap into a context, which DrawTransparent then copies from.
 */
#include "xmfc/XCBitmap.h"

#include <wx/image.h>

XCBitmap::XCBitmap(const wxBitmap& bitmap) : colour(bitmap) {
  if (!colour.IsOk()) return;
  wxImage image = colour.ConvertToImage();
  keyColour = wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
  // A mask and an alpha channel do not mix; the key colour decides here.
  if (colour.HasAlpha()) {
    image.ClearAlpha();
    colour = wxBitmap(image);
  }
  colour.SetMask(new wxMask(colour, keyColour));
  colourContext.SelectObject(colour);
}

void XCBitmap::DrawTransparent(wxDC& destination, const XCRect& destinationRect, int sourceX, int sourceY) {
  if (!colour.IsOk()) return;
  // The last argument applies the mask during the copy.
  destination.Blit(destinationRect.left, destinationRect.top, destinationRect.Width(), destinationRect.Height(),
                   &colourContext.Dc(), sourceX, sourceY, wxCOPY, true);
}
