#include "cvb/Appl/MapStatus.h"

#include <wx/dcclient.h>
#include <wx/image.h>

#include <algorithm>

#include "addons/Paths.h"
#include "xmfc/CommandIds.h"

namespace {

constexpr int kCell = 32;
constexpr int kCellsPerRow = 12;

}  // namespace

bool MapStatus::Create(wxWindow* parent) {
  if (!wxStatusBar::Create(parent, WxCommandId(kStatusBarId), wxSTB_DEFAULT_STYLE)) return false;
  // Pane 1 is 50 pixels, or as wide as the largest coordinates need in
  // this font, so the hex is never cut off.
  const int hexWidth = std::max(50, GetTextExtent("(999, 999)").x + 12);
  const int widths[2] = {-1, hexWidth};
  SetFieldsCount(2, widths);
  if (auto path = LocateGameFile("Map/2DSymbols50a.png")) {
    wxImage sheet;
    if (sheet.LoadFile(wxString::FromUTF8(*path), wxBITMAP_TYPE_PNG)) symbols = wxBitmap(sheet);
  }
  indicator = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(kCell, kCell));
  indicator->Bind(wxEVT_PAINT, &MapStatus::OnPaint, this);
  indicator->Hide();
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    PlaceIndicator();
    event.Skip();
  });
  return true;
}

int MapStatus::ControlIconCell(int state) {
  switch (state) {
    case 1: return 138;
    case 2: return 139;
    case 3: return 141;
    case 4: return 140;
    default: return -1;
  }
}

void MapStatus::SetHexText(int column, int row) {
  SetStatusText(wxString::Format("(%d, %d)", column, row), 1);
  Update();
}

void MapStatus::SetControlIcon(int state) {
  controlState = state;
  if (indicator) indicator->Show(ControlIconCell(state) >= 0 && symbols.IsOk());
  PlaceIndicator();
  Refresh();
}

void MapStatus::PlaceIndicator() {
  if (!indicator) return;
  wxRect pane;
  if (!GetFieldRect(0, pane)) return;
  const int size = std::min(kCell, pane.height);
  indicator->SetSize(pane.GetRight() - size, pane.y + (pane.height - size) / 2, size, size);
}

wxBitmap MapStatus::ControlPicture() const {
  const int cell = ControlIconCell(controlState);
  if (cell < 0 || !symbols.IsOk() || !indicator) return {};
  const wxRect source((cell % kCellsPerRow) * kCell, (cell / kCellsPerRow) * kCell, kCell, kCell);
  if (source.GetRight() >= symbols.GetWidth() || source.GetBottom() >= symbols.GetHeight()) return {};
  const wxBitmap picture = symbols.GetSubBitmap(source);
  const wxSize place = indicator->GetSize();
  if (place.x <= 0 || place.y <= 0 || place == wxSize(kCell, kCell)) return picture;
  // A bar lower than the picture shows the whole lamp scaled down, not its
  // top-left corner.
  return wxBitmap(picture.ConvertToImage().Scale(place.x, place.y, wxIMAGE_QUALITY_HIGH));
}

void MapStatus::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(indicator);
  const wxBitmap picture = ControlPicture();
  if (picture.IsOk()) dc.DrawBitmap(picture, 0, 0, true);
}
