/*
 * Shows one side's players as rows drawn by hand, each with a mark from a shared picture, a name
 * and a colour for its state. The rows vector is the source of everything drawn, and each change
 * to its length is passed on through SetItemCount before the list is repainted. A row's position
 * carries meaning: it picks the mark and the bold font, so a removal changes the look of the rows
 * after it. Rows are not sorted here; the caller's order stands.
 */
#include "cvb/Dialogs/PlayerList.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/log.h>

#include "addons/Paths.h"
#include "view/ArtLayoutUnits.h"

namespace {

constexpr int kFontHeight = 14;
const wxColour kDoneColour(255, 0, 0);
const wxColour kTextColour(0, 0, 0);

wxFont ListFont(wxFontWeight weight) {
  // The size is in pixels, and a width of 0 leaves the character width to the font.
  return wxFont(wxFontInfo(wxSize(0, kFontHeight)).FaceName("Liberation Sans").Weight(weight));
}

}  // namespace

std::unique_ptr<XCBitmap> LoadPlayerMarks() {
  // Loading a PNG needs its handler, which is added only if none is registered yet. wxImage takes
  // ownership of it.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const auto path = LocateGameFile(std::string("Resources/") + kPlayersBitmap + ".png");
  if (!path) return nullptr;
  wxLogNull quiet;  // a picture that does not read leaves the rows without marks
  wxImage picture;
  if (!picture.LoadFile(wxString::FromUTF8(*path), wxBITMAP_TYPE_PNG)) return nullptr;
  return std::make_unique<XCBitmap>(wxBitmap(picture));
}

PlayerList::PlayerList(int side)
    : side(side), normalFont(ListFont(wxFONTWEIGHT_NORMAL)), boldFont(ListFont(wxFONTWEIGHT_BOLD)),
      marks(LoadPlayerMarks()) {}

PlayerList::~PlayerList() = default;

bool PlayerList::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size) {
  return wxVListBox::Create(parent, id, position, size, wxBORDER_SUNKEN);
}

void PlayerList::SetEntries(const std::vector<PlayerEntry>& players) {
  rows.clear();
  for (const PlayerEntry& player : players) rows.push_back({player.name, player.flags});
  // The count alone would not show new names or flags when the number of rows stays the same, so a
  // full repaint follows.
  SetItemCount(rows.size());
  RefreshAll();
}

int PlayerList::AddEntry(const std::string& name, uint32_t flags) {
  rows.push_back({name, flags});
  // The count must include the new row before SetSelection can accept its index.
  SetItemCount(rows.size());
  const int index = static_cast<int>(rows.size()) - 1;
  SetSelection(index);
  RefreshAll();
  return index;
}

void PlayerList::RemoveEntry(size_t index) {
  if (index >= rows.size()) return;
  // Read before the count shrinks, because SetItemCount moves a selection that would lie past the
  // new end. With row 3 selected, removing row 1 selects row 2, the same player.
  const int selected = GetSelection();
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
  SetItemCount(rows.size());
  // The selection stays on its player, or goes with a removed one.
  if (selected == static_cast<int>(index)) SetSelection(wxNOT_FOUND);
  else if (selected > static_cast<int>(index)) SetSelection(selected - 1);
  RefreshAll();
}

void PlayerList::SetFlags(size_t index, uint32_t flags) {
  if (index >= rows.size()) return;
  rows[index].flags = flags;
  RefreshRow(index);
}

void PlayerList::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t) const {
  // Rows keep the list's ground when chosen; the focus rectangle marks the choice.
  dc.SetBrush(wxBrush(GetBackgroundColour()));
  // Without a pen, no outline is drawn around the row.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
}

void PlayerList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t index) const {
  // A row also counts as selected while it is the current one and the list has the focus.
  DrawEntry(dc, rect, index, IsSelected(index) || (HasFocus() && IsCurrent(index)));
}

void PlayerList::DrawEntry(wxDC& dc, const wxRect& rect, size_t index, bool selected) const {
  if (index >= rows.size()) return;
  const Row& row = rows[index];
  // Rows past the last mark, or all rows when the picture did not load, are drawn without one.
  // Their text keeps the same offset, so names stay aligned.
  if (marks && static_cast<int>(index) < kPlayerMarks) {
    const int top = rect.y + (rect.height - kPlayerMarkHeight) / 2;
    // The mark is centred in the row's height. Row 0 takes the picture's second cell and row 1 the
    // third, so the first cell is not used here.
    marks->DrawTransparent(dc, {rect.x, top, rect.x + kPlayerMarkWidth, top + kPlayerMarkHeight},
                           static_cast<int>(index + 1) * kPlayerMarkWidth, 0);
  }
  // The first player of a side is its Commander.
  dc.SetFont(index == 0 ? boldFont : normalFont);
  dc.SetTextForeground((row.flags & PlayerEntry::kDone) ? kDoneColour : kTextColour);
  dc.SetTextBackground(GetBackgroundColour());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxString text = wxString::FromUTF8(row.name);
  const wxRect textRect(rect.x + kTextOffset, rect.y, rect.width - kTextOffset, rect.height);
  // Cuts a long name at the row's right edge. The clipping must end before the focus rectangle,
  // which covers the whole row including the mark.
  dc.SetClippingRegion(textRect);
  dc.DrawLabel(text, textRect, wxALIGN_LEFT | wxALIGN_CENTRE_VERTICAL);
  dc.DestroyClippingRegion();
  if (selected) {
    dc.SetPen(wxPen(kTextColour, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
  }
}
