/*
 * Keeps rows of UTF-8 text and paints them in a virtual list box, cutting a row at its tabs and
 * moving the text after a tab on to the next stop. The box asks for rows by index as it paints, so
 * the rows and the item count must change together: OnDrawItem indexes the rows without a check of
 * its own.
 */
#include "cvb/Dialogs/TabbedList.h"

#include <wx/dc.h>
#include <wx/settings.h>

namespace {

constexpr int kTextMargin = 2;

int DialogUnitsToPixels(int units, int meanCharWidth) { return units * meanCharWidth / 4; }

}  // namespace

bool TabbedList::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style) {
  return wxVListBox::Create(parent, id, position, size, style);
}

int TabbedList::AddRow(const std::string& text) {
  rows.push_back(text);
  SetItemCount(rows.size());
  RefreshAll();
  return static_cast<int>(rows.size()) - 1;
}

void TabbedList::ClearRows() {
  rows.clear();
  SetItemCount(0);
  RefreshAll();
}

// Stops 20 and 60 at a mean character width of 8 lie at 40 and 120 pixels. From x = 130 both are
// passed, so the last spacing of 40 units gives steps of 80 from 120, and the result is 200.
int TabbedList::NextStop(int x, int meanCharWidth) const {
  int previous = 0;
  int spacing = kDefaultTabStop;
  for (int stop : tabStops) {
    const int pixels = DialogUnitsToPixels(stop, meanCharWidth);
    if (pixels > x) return pixels;
    spacing = stop - previous > 0 ? stop - previous : kDefaultTabStop;
    previous = stop;
  }
  if (tabStops.size() == 1) spacing = tabStops.front();
  const int step = DialogUnitsToPixels(spacing > 0 ? spacing : kDefaultTabStop, meanCharWidth);
  // A narrow font can round the step down to 0, with which the loop below would never end.
  if (step <= 0) return x + 1;
  int stop = DialogUnitsToPixels(previous, meanCharWidth);
  while (stop <= x) stop += step;
  return stop;
}

void TabbedList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const {
  const std::string& text = rows[row];
  dc.SetFont(GetFont());
  dc.SetTextForeground(IsSelected(row) ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                       : wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT));
  const int meanCharWidth = dc.GetCharWidth();
  int x = 0;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t tab = text.find('\t', start);
    const std::string piece = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    const wxString shown = wxString::FromUTF8(piece);
    dc.DrawText(shown, rect.x + kTextMargin + x, rect.y);
    x += dc.GetTextExtent(shown).x;
    if (tab == std::string::npos) break;
    // Here x is measured from the start of the text, without the margin, so the stops line up from
    // row to row.
    x = NextStop(x, meanCharWidth);
    start = tab + 1;
  }
}

wxCoord TabbedList::OnMeasureItem(size_t) const { return GetCharHeight() + 2; }
