/*
 * Keeps one text per row and paints rows on request. wxVListBox calls OnDrawItem, which passes the
 * focus and selection state to PaintRow; that composes the row off screen through DrawRow and
 * copies the finished bitmap to the device context. Derived lists steer the result through the
 * virtual questions for unit, greying and grey font or colour, which are asked anew at each
 * painting. The system colours, by contrast, are read once at construction.
 */
#include "view/IconList.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "Base/ItemKind.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Forces/MapUnit.h"
#include "view/ForcesDraw.h"
#include "view/SymbolSheet.h"
#include "view/UnitSymbols.h"
#include "xmfc/DrawHelpers.h"

namespace {

constexpr int kFontCellHeight = 14;

XCColour SystemColour(wxSystemColour which) {
  const wxColour colour = wxSystemSettings::GetColour(which);
  return XCRgb(colour.Red(), colour.Green(), colour.Blue());
}

using unit_kinds::IsLeader;

}  // namespace

IconList::IconList()
    : textFont(std::make_unique<XCFont>("MS Sans Serif", kFontCellHeight, true)),
      symbolSheet(PublishedSymbolSheet()),
      greyColour(SystemColour(wxSYS_COLOUR_GRAYTEXT)),
      greyFont(std::make_unique<XCFont>("Arial", kFontCellHeight, true, true)),
      textColour(SystemColour(wxSYS_COLOUR_LISTBOXTEXT)),
      backgroundColour(SystemColour(wxSYS_COLOUR_LISTBOX)) {}

IconList::~IconList() = default;

bool IconList::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style) {
  if (!wxVListBox::Create(parent, id, position, size, style)) return false;
  // XCColour holds red in bits 16 to 23, green in 8 to 15 and blue in the lowest eight, so it is
  // unpacked for wxColour here.
  SetBackgroundColour(wxColour(backgroundColour >> 16, (backgroundColour >> 8) & 0xFF, backgroundColour & 0xFF));
  return true;
}

int IconList::AddRow(const std::string& text) {
  rows.push_back(text);
  // The base class draws by its own item count, so each change of rows must be followed by
  // SetItemCount.
  SetItemCount(rows.size());
  return static_cast<int>(rows.size()) - 1;
}

void IconList::ClearRows() {
  rows.clear();
  SetItemCount(0);
}

XCRect IconList::DrawRow(XCSurface& surface, const XCRect& rect, size_t row) const {
  const MapUnit* unit = UnitForRow(row);
  if (!unit) return {};
  const int left = rect.left, top = rect.top, height = rect.Height();
  // The symbol is taller than a row: with a height of 14 this gives top - 9, and the clip below
  // leaves only the middle 14 pixels of the 32 visible.
  const int symbolTop = top + (height - kSymbolSize) / 2;
  surface.PushClip(XCRegion(rect));
  int textLeft = left + kTextOffset;
  if (symbolSheet) {
    const int cell = UnitSymbolCell(*unit, true, true, kZoom2D50, SymbolsGraphical);
    const XCPoint origin = ForcesDraw::UnitCellOrigin(cell, kSymbolSize);
    surface.CopyCell(*symbolSheet, origin.x, origin.y, kSymbolSize, kSymbolSize, left - 5, symbolTop);
  }
  if (unit->Has(UnitFlags::Disordered) && !IsLeader(*unit)) {
    if (symbolSheet) {
      surface.CopyCell(*symbolSheet, kDisorderMarkX, kDisorderMarkY, kSymbolSize, kSymbolSize, left + 20,
                       symbolTop - 1);
    }
    textLeft = left + kDisorderedTextOffset;
  }
  const XCRect textArea{textLeft, top, rect.right, rect.bottom};
  // Filled after the symbols, so it trims what reaches into the text area. The unit symbol ends
  // exactly at left + 27, but the disorder mark runs to left + 52 and loses its last 7 pixels to
  // text starting at 45.
  surface.FillRect(textArea, backgroundColour);
  const bool greyed = IsRowGreyed(row);
  const XCFont& font = greyed ? GreyFont() : *textFont;
  const std::string text = RowText(row);
  const int textHeight = surface.MeasureText(font, text).y;
  surface.PushClip(XCRegion(textArea));
  DrawRowText(surface, font, text, textLeft, top + (height - textHeight) / 2, greyed ? GreyColour() : textColour);
  surface.PopClip();
  surface.PopClip();
  return textArea;
}

void IconList::DrawRowText(XCSurface& surface, const XCFont& font, const std::string& text, int x, int y,
                           XCColour colour) const {
  surface.Text(font, text, x, y, colour);
}

// The row is composed on a surface of its own, so the focus dots and the
// inversion can work on its pixels.
void IconList::PaintRow(wxDC& dc, const wxRect& rect, size_t row, bool focused, bool selected) const {
  if (rect.IsEmpty()) return;
  XCSurface surface(rect.width, rect.height);
  // OnDrawBackground does nothing, so this fill is what clears a row, including one without a
  // unit.
  surface.FillRect({0, 0, rect.width, rect.height}, backgroundColour);
  const XCRect textArea = DrawRow(surface, {0, 0, rect.width, rect.height}, row);
  wxImage image = surface.ToImage({0, 0, rect.width, rect.height});
  // A blank row returns an empty area and so shows neither focus nor selection. For other rows the
  // symbol left of the text area keeps its colours.
  if (!textArea.IsEmpty()) {
    const wxRect area(textArea.left, textArea.top, textArea.Width(), textArea.Height());
    if (focused) InvertDottedFrame(image, area);
    if (selected) InvertImageRect(image, area);
  }
  dc.DrawBitmap(wxBitmap(image), rect.GetPosition());
}

void IconList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const {
  PaintRow(dc, rect, row, HasFocus() && IsCurrent(row), IsSelected(row));
}
