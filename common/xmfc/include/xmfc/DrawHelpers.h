#pragma once
// One-call drawing helpers over wx: block transfers with rectangles given by
// their corners, bitmap files drawn or stretched, alpha blending, fonts and
// pens made on the heap, bitmap sizes, a waiting cursor, a message pump that
// only repaints, and a read-only test.

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <cstdint>
#include <string>

#include "xmfc/DibImage.h"
#include "xmfc/XCRect.h"

// One block transfer of the rectangle's size. Without a source the rectangle
// is filled with the destination's brush under the raster operation.
void BitBltRect(wxDC& destination, const XCRect& rect, wxDC* source, int sourceX, int sourceY,
                wxRasterOperationMode operation = wxCOPY);

// Sets the picture's pixels into the rectangle from the source origin.
void DrawDib(wxDC& destination, const XCRect& rect, int sourceX, int sourceY, const DibImage& image);

// Stretches the source rectangle of the picture onto the destination one.
void StretchDib(wxDC& destination, const XCRect& destinationRect, const XCRect& sourceRect,
                const DibImage& image, wxRasterOperationMode operation = wxCOPY);

// Fills the rectangle with both corners inclusive with the brush (the map
// view's background brush), leaving the context's own brush and pen as they
// were.
void FillBorderStrip(wxDC& dc, const wxBrush& brush, int left, int top, int right, int bottom);

// Blends the rectangle's size of the source bitmap onto the destination: by
// the source's own alpha when it has one, scaled by the constant alpha
// (255 = the source's alpha alone).
void AlphaBlendRect(wxDC& destination, const XCRect& rect, const wxBitmap& source, int sourceX, int sourceY,
                    uint8_t constantAlpha = 255);

// A font with the classic attributes. Height in pixels (negative: character
// height, positive: cell height); weight 100..900; pitch and family packed
// as the low and high nibble. Escapement, orientation, character set and the
// precision and quality hints have no wx counterpart and are ignored.
wxFont* NewFont(const std::string& face, int height, int width, int escapement, int orientation, int weight,
                int pitchAndFamily, bool italic, bool underline, bool strikeOut, int charSet,
                int outputPrecision, int clipPrecision, int quality);

// Classic pen styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
// 5 none, 6 inside frame (drawn solid). The colour is 0x00BBGGRR.
wxPen* NewPen(int style, int width, uint32_t colourRef);

// The colour of a 0x00BBGGRR value.
wxColour ColourFromRef(uint32_t colourRef);

// Inverts every pixel of the rectangle (both corners inclusive), as a
// selected list row is shown.
void InvertImageRect(wxImage& image, const wxRect& rect);
// A dotted frame whose dots invert what lies under them, as the classic
// focus rectangle does.
void InvertDottedFrame(wxImage& image, const wxRect& rect);

// Bitmap size in pixels; 0 for a bitmap that is not valid.
int GetBitmapWidth(const wxBitmap& bitmap);
int GetBitmapHeight(const wxBitmap& bitmap);

// True when no one may write the path (no write bit in its mode), and for a
// path that cannot be examined at all.
bool IsReadOnly(const std::string& path);

// Lets the windows repaint during long work. Only paints and other window
// upkeep are handled; mouse and key input and timer ticks wait until the
// work is done, so nothing can start a second command in the middle of the
// first.
void PumpMessages();

// Shows the waiting cursor while it lives.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  // Puts the previous cursor back early; later calls do nothing.
  void Restore();

 private:
  bool showing = false;
};
