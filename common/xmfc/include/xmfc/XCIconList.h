#pragma once
// A list box that draws its own items: an optional icon (drawn by a
// subclass through DrawIcon), then the item's text on one line, vertically
// centred, with the focus rectangle and the inverted selection over the part
// right of the icon in the desktop's selection colours. Items are as high as
// the desktop's dialog font needs (12 pixels at least) and keep the order they
// were added in.

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/vlbox.h>

#include <string>
#include <vector>

class XCIconList : public wxVListBox {
 public:
  static constexpr int kItemHeight = 12;

  XCIconList();
  // Creates the window in place of the dialog control with that id (same
  // place, size and id), which is hidden; false when there is none.
  bool ReplaceControl(wxWindow* dialog, int controlId);

  // Adds an item at the end; its index.
  int Append(const wxString& text, void* data);
  void ClearItems();
  wxString GetString(size_t index) const;
  void* GetItemData(size_t index) const;

  // Paints one item into the rectangle of the device context as the list
  // paints it (the tests paint items into bitmaps this way).
  void PaintItem(wxDC& dc, const wxRect& rect, size_t index, bool focused, bool selected) const;

  const wxFont& ItemFont() const { return font; }
  // The height of every item: the font's line with a margin.
  int ItemHeight() const;

 protected:
  // Draws the item's icon and moves the rectangle's left edge past it; the
  // base draws nothing.
  virtual void DrawIcon(wxDC& dc, size_t index, wxRect& rect) const;

  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t index) const override;
  void OnDrawBackground(wxDC&, const wxRect&, size_t) const override {}
  wxCoord OnMeasureItem(size_t) const override { return ItemHeight(); }

 private:
  struct Item {
    wxString text;
    void* data;
  };

  wxFont font;
  std::vector<Item> items;
};
