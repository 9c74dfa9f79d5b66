#include "xmfc/XCIconList.h"

#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>

#include "xmfc/DrawHelpers.h"

namespace {

// Room above and below the text of an item.
constexpr int kTextMargin = 6;

}  // namespace

// The desktop's dialog font at its own size: the classic 11-pixel font was
// too small to read on today's screens.
XCIconList::XCIconList() : font(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)) {}

int XCIconList::ItemHeight() const {
  wxBitmap probe(1, 1);
  wxMemoryDC memory(probe);
  memory.SetFont(font);
  return std::max(kItemHeight, memory.GetCharHeight() + kTextMargin);
}

bool XCIconList::ReplaceControl(wxWindow* dialog, int controlId) {
  wxWindow* placeholder = dialog ? dialog->FindWindow(controlId) : nullptr;
  if (!placeholder) return false;
  wxRect place = placeholder->GetRect();
  // The placeholder stays, hidden and without its id: a native list that is
  // destroyed while the dialog is built may still get a queued event.
  placeholder->Hide();
  placeholder->SetId(wxID_ANY);
  return Create(dialog, controlId, place.GetPosition(), place.GetSize(), wxBORDER_SUNKEN);
}

int XCIconList::Append(const wxString& text, void* data) {
  items.push_back({text, data});
  SetItemCount(items.size());
  return static_cast<int>(items.size()) - 1;
}

void XCIconList::ClearItems() {
  items.clear();
  SetItemCount(0);
}

wxString XCIconList::GetString(size_t index) const { return index < items.size() ? items[index].text : wxString(); }

void* XCIconList::GetItemData(size_t index) const { return index < items.size() ? items[index].data : nullptr; }

void XCIconList::DrawIcon(wxDC&, size_t, wxRect&) const {}

void XCIconList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t index) const {
  bool focused = HasFocus() && IsCurrent(index);
  PaintItem(dc, rect, index, focused, IsSelected(index));
}

// The item is composed in a bitmap so the focus dots and the inversion can
// work on its pixels, which a cairo-backed window cannot invert.
void XCIconList::PaintItem(wxDC& dc, const wxRect& rect, size_t index, bool focused, bool selected) const {
  if (rect.IsEmpty()) return;
  wxColour background = GetBackgroundColour().IsOk() ? GetBackgroundColour() : *wxWHITE;
  wxBitmap canvas(rect.width, rect.height, 24);
  wxRect rest(0, 0, rect.width, rect.height);
  {
    wxMemoryDC memory(canvas);
    memory.SetBackground(wxBrush(background));
    memory.Clear();
    memory.SetFont(font);
    DrawIcon(memory, index, rest);
    memory.SetPen(*wxTRANSPARENT_PEN);
    memory.SetBrush(wxBrush(background));
    memory.DrawRectangle(rest);
    memory.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    memory.SetTextForeground(GetForegroundColour().IsOk() ? GetForegroundColour() : *wxBLACK);
    memory.SetClippingRegion(rest);
    memory.DrawLabel(GetString(index), rest, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  }
  if (selected) {
    // The desktop's selection colours, as in every other list.
    wxMemoryDC memory(canvas);
    memory.SetPen(*wxTRANSPARENT_PEN);
    memory.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    memory.DrawRectangle(rest);
    memory.SetFont(font);
    memory.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    memory.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    memory.SetClippingRegion(rest);
    memory.DrawLabel(GetString(index), rest, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  }
  if (focused) {
    wxImage image = canvas.ConvertToImage();
    InvertDottedFrame(image, rest);
    canvas = wxBitmap(image);
  }
  dc.DrawBitmap(canvas, rect.GetPosition());
}
