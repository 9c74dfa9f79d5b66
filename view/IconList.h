#pragma once
// The owner-drawn list in which the game's dialogs list units: each row of
// 14 pixels shows the unit's map symbol, a disorder mark when the unit is
// disordered (leaders never get one), and the row's text; rows the list
// marks as unavailable are written in grey italics. A row without a unit
// stays blank. The lists of the dialogs derive from it and answer its
// questions for their own rows.
//
// The symbols come from the program-wide sheet "2DSymbols50a" that the map
// views and the hex panel publish; the list shares it from its construction
// on, so the sheet stays while the list may draw from it.

#include <wx/vlbox.h>

#include <memory>
#include <string>
#include <vector>

#include "xmfc/XCSurface.h"

class MapUnit;

class IconList : public wxVListBox {
 public:
  static constexpr int kRowHeight = 14;
  static constexpr int kSymbolSize = 32;
  // The disorder mark of the symbol sheet.
  static constexpr int kDisorderMarkX = 96;
  static constexpr int kDisorderMarkY = 352;
  // Where the text starts right of the row's left edge.
  static constexpr int kTextOffset = 27;
  static constexpr int kDisorderedTextOffset = 45;

  IconList();
  ~IconList() override;
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxBORDER_SUNKEN);

  // --- Rows: one stored text each, in the order added ---
  int AddRow(const std::string& text);
  void ClearRows();
  size_t RowCount() const { return rows.size(); }
  std::string RowText(size_t row) const { return row < rows.size() ? rows[row] : std::string(); }

  // --- What the lists answer for their rows ---
  virtual XCColour GreyColour() const { return greyColour; }
  virtual const XCFont& GreyFont() const { return *greyFont; }
  // The unit a row shows; none here.
  virtual const MapUnit* UnitForRow(size_t /*row*/) const { return nullptr; }
  // Whether a row is unavailable (grey); none here.
  virtual bool IsRowGreyed(size_t /*row*/) const { return false; }

  // --- Painting ---
  // Draws a row's symbol, mark and text into the rectangle of the surface
  // (over the list's background); the text area it used, empty for a blank row.
  XCRect DrawRow(XCSurface& surface, const XCRect& rect, size_t row) const;
  // Paints a row onto a device context as the list does, the text area
  // framed when focused and inverted when selected.
  void PaintRow(wxDC& dc, const wxRect& rect, size_t row, bool focused, bool selected) const;
  const XCSheet* SymbolSheet() const { return symbolSheet.get(); }
  XCColour BackgroundColour() const { return backgroundColour; }

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const override;
  void OnDrawBackground(wxDC&, const wxRect&, size_t) const override {}
  wxCoord OnMeasureItem(size_t) const override { return kRowHeight; }
  // Every text of a row is drawn here.
  virtual void DrawRowText(XCSurface& surface, const XCFont& font, const std::string& text, int x, int y,
                           XCColour colour) const;

 private:
  std::unique_ptr<XCFont> textFont;
  std::shared_ptr<const XCSheet> symbolSheet;
  XCColour greyColour;
  std::unique_ptr<XCFont> greyFont;
  XCColour textColour;
  XCColour backgroundColour;
  std::vector<std::string> rows;
};
