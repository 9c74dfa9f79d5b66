#pragma once
// The text list of the report and schedule dialogs. Rows keep their tab
// characters as built; each tab moves the text on to the next tab stop.
// Stops are given in dialog units (a quarter of the font's mean character
// width) as the dialog layouts were drawn: with no stops every 32 units,
// with one stop at each multiple of it, with several at those places and
// then on at the spacing of the last one.

#include <wx/vlbox.h>

#include <string>
#include <vector>

class TabbedList : public wxVListBox {
 public:
  static constexpr int kDefaultTabStop = 32;

  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
              long style = wxBORDER_SUNKEN);

  void SetTabStops(std::vector<int> dialogUnits) { tabStops = std::move(dialogUnits); }
  int AddRow(const std::string& text);
  void ClearRows();
  size_t RowCount() const { return rows.size(); }
  std::string RowText(size_t row) const { return row < rows.size() ? rows[row] : std::string(); }
  // The selected row, or -1.
  int SelectedRow() const { return GetSelection() == wxNOT_FOUND ? -1 : GetSelection(); }

  // The pixel offset of the first stop past `x`, for a mean character width.
  int NextStop(int x, int meanCharWidth) const;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const override;
  wxCoord OnMeasureItem(size_t) const override;

 private:
  std::vector<std::string> rows;
  std::vector<int> tabStops;
};
