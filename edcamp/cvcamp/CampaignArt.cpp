/*
 * Paints the editor's tree images, toolbar buttons and program icons in code, so no picture files
 * are loaded. Tables pair a shape with its fill and line colours, and ShapePainter scales that
 * shape from a 0..100 square into a pixel box. The three public functions share one course:
 * WhiteBitmap prepares a white bitmap selected into a memory DC, the shapes are drawn through that
 * DC, and the bitmap is released from it before use. An entry's place in its table is its image
 * number in the strip, so reordering a table changes which picture the callers get.
 */
#include "CampaignArt.h"

#include <wx/dcmemory.h>

#include <array>
#include <vector>

#include "xmfc/XCDrawnToolBar.h"

namespace {

// These two stand before the tables because the tables copy them at program start, and objects in
// one source file are initialized in the order they are written.
const wxColour kInk(40, 40, 40);
const wxColour kPaper(250, 250, 240);  // not white: white is the transparent colour

// Tree images in image-number order.
const std::array<ArtEntry, kTreeImageCount> kTreeArt{{
    {ArtShape::Flag, wxColour(200, 40, 40), kInk},         // root
    {ArtShape::Shield, wxColour(50, 90, 200), kInk},       // Side A choices
    {ArtShape::Shield, wxColour(200, 60, 50), kInk},       // Side B choices
    {ArtShape::Grid, wxColour(230, 200, 90), kInk},        // outcomes and their rows
    {ArtShape::Diamond, wxColour(60, 160, 80), kInk},      // branch situation
    {ArtShape::Disc, wxColour(140, 60, 160), kInk},        // terminal situation
    {ArtShape::Arrow, wxColour(60, 130, 200), kInk},       // choice
    {ArtShape::Swords, wxColour(120, 120, 130), kInk},     // outcome
    {ArtShape::Chevron, wxColour(220, 140, 40), kInk},     // result
    {ArtShape::Loop, wxColour(210, 50, 50), wxColour(210, 50, 50)},  // loop marker
}};

// Toolbar images in button order (New, Open, Save, Add, Edit, Delete, Raise,
// Lower, Goto Situation, View Branching, Help).
const std::array<ArtEntry, kToolImageCount> kToolArt{{
    {ArtShape::Page, kPaper, kInk},
    {ArtShape::Folder, wxColour(230, 190, 70), kInk},
    {ArtShape::Disk, wxColour(60, 90, 170), kInk},
    {ArtShape::Plus, wxColour(50, 150, 60), kInk},
    {ArtShape::Pencil, wxColour(230, 170, 50), kInk},
    {ArtShape::Cross, wxColour(200, 40, 40), kInk},
    {ArtShape::UpArrow, wxColour(60, 130, 200), kInk},
    {ArtShape::DownArrow, wxColour(60, 130, 200), kInk},
    {ArtShape::Arrow, wxColour(220, 140, 40), kInk},
    {ArtShape::Tree, wxColour(60, 160, 80), kInk},
    {ArtShape::Question, wxColour(50, 90, 200), kInk},
}};

const ArtEntry kIconArt{ArtShape::Flag, wxColour(200, 40, 40), kInk};

// Draws a shape into the box, in coordinates of a 0..100 square.
class ShapePainter {
 public:
  // Keeps a reference to the DC, which must outlive the painter, and its own copy of the box.
  ShapePainter(wxDC& dc, const wxRect& box) : dc(dc), box(box) {}

  void Draw(const ArtEntry& art) {
    // Pen and brush are set afresh for each drawing, so a shape below may change them without
    // affecting the next one.
    dc.SetPen(wxPen(art.line));
    dc.SetBrush(wxBrush(art.fill));
    switch (art.shape) {
      case ArtShape::Flag:
        Poly({{20, 5}, {28, 5}, {28, 95}, {20, 95}});
        Poly({{28, 8}, {90, 25}, {28, 55}});
        break;
      case ArtShape::Shield: Poly({{15, 5}, {85, 5}, {85, 50}, {50, 95}, {15, 50}}); break;
      case ArtShape::Grid:
        Poly({{8, 8}, {92, 8}, {92, 92}, {8, 92}});
        Line(50, 8, 50, 92);
        Line(8, 50, 92, 50);
        break;
      case ArtShape::Diamond: Poly({{50, 3}, {95, 50}, {50, 97}, {5, 50}}); break;
      case ArtShape::Disc: dc.DrawEllipse(X(12), Y(5), W(76), H(90)); break;
      case ArtShape::Arrow: Poly({{5, 35}, {55, 35}, {55, 10}, {95, 50}, {55, 90}, {55, 65}, {5, 65}}); break;
      case ArtShape::Swords:
        // Each blade is a wide stroke in the line colour with a narrower one in the fill colour on
        // top, which leaves an outline: in a box 50 wide, 6 and 3 pixels. The minimum of 1 matters
        // in small boxes, where W(6) comes to 0 below a width of 17.
        dc.SetPen(wxPen(art.line, std::max(1, W(12))));
        Line(12, 12, 88, 88);
        Line(88, 12, 12, 88);
        dc.SetPen(wxPen(art.fill, std::max(1, W(6))));
        Line(12, 12, 88, 88);
        Line(88, 12, 12, 88);
        break;
      case ArtShape::Chevron: Poly({{20, 8}, {45, 8}, {85, 50}, {45, 92}, {20, 92}, {60, 50}}); break;
      case ArtShape::Loop:
        dc.SetPen(wxPen(art.line, std::max(2, W(14))));
        // DrawArc fills its wedge with the current brush, so the brush is transparent for the
        // ring. The thin pen and the fill return for the arrowhead.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawArc(X(80), Y(35), X(50), Y(8), X(50), Y(50));
        dc.SetPen(wxPen(art.line));
        dc.SetBrush(wxBrush(art.fill));
        Poly({{62, 30}, {98, 30}, {80, 60}});
        break;
      case ArtShape::Page:
        Poly({{18, 5}, {65, 5}, {85, 25}, {85, 95}, {18, 95}});
        Line(65, 5, 65, 25);
        Line(65, 25, 85, 25);
        break;
      case ArtShape::Folder:
        Poly({{5, 20}, {40, 20}, {48, 30}, {95, 30}, {95, 85}, {5, 85}});
        break;
      case ArtShape::Disk:
        Poly({{10, 10}, {85, 10}, {92, 18}, {92, 92}, {10, 92}});
        // The two panels are painted over the body and so must come after it.
        dc.SetBrush(wxBrush(kPaper));
        Poly({{25, 10}, {75, 10}, {75, 40}, {25, 40}});
        Poly({{22, 58}, {80, 58}, {80, 92}, {22, 92}});
        break;
      case ArtShape::Plus: Poly({{40, 8}, {60, 8}, {60, 40}, {92, 40}, {92, 60}, {60, 60}, {60, 92}, {40, 92},
                                 {40, 60}, {8, 60}, {8, 40}, {40, 40}}); break;
      case ArtShape::Pencil:
        Poly({{70, 8}, {92, 30}, {35, 87}, {13, 65}});
        Poly({{13, 65}, {35, 87}, {6, 94}});
        break;
      case ArtShape::Cross: Poly({{20, 8}, {50, 38}, {80, 8}, {92, 20}, {62, 50}, {92, 80}, {80, 92}, {50, 62},
                                  {20, 92}, {8, 80}, {38, 50}, {8, 20}}); break;
      case ArtShape::UpArrow: Poly({{50, 5}, {92, 50}, {65, 50}, {65, 95}, {35, 95}, {35, 50}, {8, 50}}); break;
      case ArtShape::DownArrow: Poly({{50, 95}, {92, 50}, {65, 50}, {65, 5}, {35, 5}, {35, 50}, {8, 50}}); break;
      case ArtShape::Tree:
        Line(20, 20, 20, 80);
        Line(20, 50, 70, 50);
        Line(20, 80, 70, 80);
        // The boxes are drawn last to cover the ends of the connecting lines.
        Poly({{5, 5}, {35, 5}, {35, 30}, {5, 30}});
        Poly({{62, 40}, {92, 40}, {92, 60}, {62, 60}});
        Poly({{62, 70}, {92, 70}, {92, 92}, {62, 92}});
        break;
      case ArtShape::Question: {
        dc.DrawEllipse(X(5), Y(5), W(90), H(90));
        // The size is given in pixels and follows the box, so a box 20 high gets a 14-pixel
        // letter; width 0 leaves the letter's width to the font. The label is centred in the box
        // itself and bypasses X and Y.
        wxFont font(wxFontInfo(wxSize(0, H(70))).Bold());
        dc.SetFont(font);
        dc.SetTextForeground(kPaper);
        dc.DrawLabel("?", box, wxALIGN_CENTER);
        break;
      }
    }
  }

 private:
  // Positions scale by width - 1 so that 100 falls on the box's last pixel: with x 10 and width
  // 16, X(100) is 10 + 15 = 25. W and H measure lengths and use the full size. Both round down.
  int X(int x) const { return box.x + x * (box.width - 1) / 100; }
  int Y(int y) const { return box.y + y * (box.height - 1) / 100; }
  int W(int w) const { return w * box.width / 100; }
  int H(int h) const { return h * box.height / 100; }
  void Line(int x1, int y1, int x2, int y2) { dc.DrawLine(X(x1), Y(y1), X(x2), Y(y2)); }
  // Takes corners in 0..100 coordinates; DrawPolygon joins the last to the first, so the start is
  // not repeated.
  void Poly(std::initializer_list<wxPoint> points) {
    std::vector<wxPoint> scaled;
    for (const wxPoint& p : points) scaled.emplace_back(X(p.x), Y(p.y));
    dc.DrawPolygon(static_cast<int>(scaled.size()), scaled.data());
  }

  wxDC& dc;
  wxRect box;
};

// The bitmap is still selected into the caller's DC on return. wxBitmap copies share their pixels,
// so what the caller draws through the DC appears in the returned bitmap. The caller must select
// wxNullBitmap before handing the bitmap on.
wxBitmap WhiteBitmap(int width, int height, wxMemoryDC& dc) {
  wxBitmap bitmap(width, height, 24);
  dc.SelectObject(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  return bitmap;
}

}  // namespace

wxBitmap TreeImageStrip() {
  wxMemoryDC dc;
  wxBitmap strip = WhiteBitmap(kTreeImageWidth * kTreeImageCount, kTreeImageHeight, dc);
  for (int i = 0; i < kTreeImageCount; ++i) {
    // The box leaves one pixel free on both sides, so neighbouring images do not touch.
    // BranchingImage in BranchingPaths.h picks from this same order: 0 the flag, 4 the diamond, 5
    // the disc and 9 the loop.
    ShapePainter(dc, wxRect(i * kTreeImageWidth + 1, 0, kTreeImageWidth - 2, kTreeImageHeight)).Draw(kTreeArt[i]);
  }
  dc.SelectObject(wxNullBitmap);
  return strip;
}

// Two rows with the same pictures, the upper for buttons at rest and the lower for pressed ones; a
// button's column is its index in kToolArt.
wxBitmap ToolButtonStrip() {
  wxMemoryDC dc;
  wxBitmap strip = WhiteBitmap(kToolButtonWidth * kToolImageCount, kToolButtonHeight * 2, dc);
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < kToolImageCount; ++i) {
      wxRect button(i * kToolButtonWidth, row * kToolButtonHeight, kToolButtonWidth, kToolButtonHeight);
      // The edge goes first, so that the picture lies on top of it.
      DrawToolButtonEdge(dc, button, row == 1);
      int shift = row == 1 ? 1 : 0;  // a pressed button's picture sinks a pixel
      wxRect image(button.x + (kToolButtonWidth - kToolImageSize) / 2 + shift,
                   button.y + (kToolButtonHeight - kToolImageSize) / 2 + shift, kToolImageSize, kToolImageSize);
      // Deflate takes a pixel off each side, so the shape is drawn two pixels smaller than
      // kToolImageSize in both directions.
      ShapePainter(dc, image.Deflate(1)).Draw(kToolArt[i]);
    }
  }
  dc.SelectObject(wxNullBitmap);
  return strip;
}

wxIconBundle ProgramIcons() {
  wxIconBundle icons;
  for (int size : {16, 32}) {
    wxMemoryDC dc;
    wxBitmap bitmap = WhiteBitmap(size, size, dc);
    ShapePainter(dc, wxRect(0, 0, size, size)).Draw(kIconArt);
    // The bitmap has to leave the DC before the mask is made from it and the icon is copied.
    dc.SelectObject(wxNullBitmap);
    // White pixels become transparent. Neither of the flag's colours is white, so the mask removes
    // the background and keeps the shape. The bitmap takes ownership of the mask, so it is not
    // deleted here.
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    icons.AddIcon(icon);
  }
  return icons;
}
