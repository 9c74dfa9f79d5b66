/*
 * A status bar that keeps the full status line and the control state, and derives from them what
 * is drawn. Each new line or size change builds the shortened forms again and shows the first that
 * fits beside the control picture. That picture is cut from a sheet of 32-pixel cells loaded once
 * in Create, and painted in a small child window laid over the right end of pane 0. Create must
 * succeed before the other display calls have panes to work on.
 */
#include "cvb/Appl/MapStatus.h"

#include <wx/dcclient.h>
#include <wx/image.h>

#include <algorithm>

#include "addons/Paths.h"
#include "xmfc/CommandIds.h"

namespace {

constexpr int kCell = 32;
constexpr int kCellsPerRow = 12;
// The pane's own margins around its text.
constexpr int kPaneMargin = 12;

struct Shortening {
  const char* from;
  const char* to;
};

// Words made shorter: first those of the weather and the visibility, later
// (after the weather's figures are left out) those of the date and phase.
const std::vector<Shortening> kShorterWeather = {
    {" (Move Cost: ", " (Move "},   {" Art. Fire: ", " Art. "}, {" Non Art. Fire: ", " Fire "},
    {" Attack Mod: ", " Melee "},   {", No Charges allowed)", ", No Charges)"},
    {" (Visibility: ", " (Vis. "}, {" hexes)", ")"},           {" hex)", ")"}};
const std::vector<Shortening> kShorterDate = {
    {"January ", "Jan "},    {"February ", "Feb "}, {"March ", "Mar "},     {"April ", "Apr "},
    {"August ", "Aug "},     {"September ", "Sep "}, {"October ", "Oct "}, {"November ", "Nov "},
    {"December ", "Dec "},   {" Phase,", ","},      {" A/I Control", " A/I"}};

// Searching resumes behind the inserted text, so a replacement that contains its own search text
// is not replaced again. The search text must not be empty, or the loop would not advance.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The weather's figures left out: "Rain (Move 150%, ..., No Charges)" keeps
// only "Rain (No Charges)".
std::string WithoutWeatherFigures(std::string text) {
  // Matches the wording left by kShorterWeather, so that list has to be applied first. The leading
  // space belongs to the match: "Rain (Move 150%)" becomes "Rain", with no blank left behind.
  const std::size_t open = text.find(" (Move ");
  if (open == std::string::npos) return text;
  const std::size_t close = text.find(')', open);
  if (close == std::string::npos) return text;
  const std::string noCharges = ", No Charges";
  // The length test keeps the comparison from reaching back before the opening bracket when the
  // bracketed text is short.
  const bool withNoCharges =
      close >= open + noCharges.size() && text.compare(close - noCharges.size(), noCharges.size(), noCharges) == 0;
  text.replace(open, close + 1 - open, withNoCharges ? " (No Charges)" : "");
  return text;
}

std::string Shortened(std::string text, const std::vector<Shortening>& shortenings) {
  for (const Shortening& shortening : shortenings) ReplaceAll(text, shortening.from, shortening.to);
  return text;
}

}  // namespace

std::vector<std::string> StatusLineForms(const std::string& line) {
  std::vector<std::string> forms{line};
  // A step that changes nothing adds no form, so a line without any listed words yields just
  // itself. The list starts with the line, which keeps back() valid.
  const auto add = [&forms](const std::string& form) {
    if (form != forms.back()) forms.push_back(form);
  };
  add(Shortened(line, kShorterWeather));
  add(WithoutWeatherFigures(forms.back()));
  add(Shortened(forms.back(), kShorterDate));
  return forms;
}

bool MapStatus::Create(wxWindow* parent) {
  if (!wxStatusBar::Create(parent, WxCommandId(kStatusBarId), wxSTB_DEFAULT_STYLE)) return false;
  // Pane 1 is 50 pixels, or as wide as the largest coordinates need in
  // this font, so the hex is never cut off.
  const int hexWidth = std::max(50, GetTextExtent("(999, 999)").x + 12);
  const int widths[2] = {-1, hexWidth};
  SetFieldsCount(2, widths);
  // Without a readable sheet the bar still works: symbols stays invalid and SetControlIcon keeps
  // the indicator hidden.
  if (auto path = LocateGameFile("Map/2DSymbols50a.png")) {
    wxImage sheet;
    if (sheet.LoadFile(wxString::FromUTF8(*path), wxBITMAP_TYPE_PNG)) symbols = wxBitmap(sheet);
  }
  // A child of the bar, so wx destroys it together with the bar.
  indicator = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(kCell, kCell));
  indicator->Bind(wxEVT_PAINT, &MapStatus::OnPaint, this);
  indicator->Hide();
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // The indicator is resized first, because the room for the text depends on its width.
    PlaceIndicator();
    FitLineText();
    event.Skip();
  });
  return true;
}

// The cells do not follow the order of the states: 3 takes cell 141 and 4 takes 140.
int MapStatus::ControlIconCell(int state) {
  switch (state) {
    case 1: return 138;
    case 2: return 139;
    case 3: return 141;
    case 4: return 140;
    default: return -1;
  }
}

void MapStatus::SetLineText(const std::string& line) {
  fullLine = line;
  FitLineText();
}

void MapStatus::FitLineText() {
  wxRect pane;
  if (!GetFieldRect(0, pane)) return;
  int room = pane.width - kPaneMargin;
  if (indicator && indicator->IsShown()) room -= indicator->GetSize().x;
  const std::vector<std::string> forms = StatusLineForms(fullLine);
  // If even the shortest form is too wide it is shown anyway and the pane cuts it.
  std::string shown = forms.back();
  for (const std::string& form : forms) {
    if (GetTextExtent(wxString::FromUTF8(form)).x <= room) {
      shown = form;
      break;
    }
  }
  SetStatusText(wxString::FromUTF8(shown), 0);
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
  // A square no larger than a cell, centred in the pane's height: a pane 22 pixels high gives 22 x
  // 22, one 40 high gives 32 x 32 set 4 pixels down.
  const int size = std::min(kCell, pane.height);
  indicator->SetSize(pane.GetRight() - size, pane.y + (pane.height - size) / 2, size, size);
}

wxBitmap MapStatus::ControlPicture() const {
  const int cell = ControlIconCell(controlState);
  if (cell < 0 || !symbols.IsOk() || !indicator) return {};
  // Cells count from 0 along rows of twelve: cell 138 is column 6 of row 11, so its corner lies at
  // (192, 352).
  const wxRect source((cell % kCellsPerRow) * kCell, (cell / kCellsPerRow) * kCell, kCell, kCell);
  // A sheet too small to hold the whole cell gives no picture, since GetSubBitmap needs a
  // rectangle inside the bitmap.
  if (source.GetRight() >= symbols.GetWidth() || source.GetBottom() >= symbols.GetHeight()) return {};
  const wxBitmap picture = symbols.GetSubBitmap(source);
  const wxSize place = indicator->GetSize();
  if (place.x <= 0 || place.y <= 0 || place == wxSize(kCell, kCell)) return picture;
  // A bar lower than the picture shows the whole lamp scaled down, not its
  // top-left corner.
  return wxBitmap(picture.ConvertToImage().Scale(place.x, place.y, wxIMAGE_QUALITY_HIGH));
}

void MapStatus::OnPaint(wxPaintEvent&) {
  // The paint DC is created even when there is nothing to draw, as a paint handler must do, and on
  // the indicator that received the event, not on the bar.
  wxPaintDC dc(indicator);
  const wxBitmap picture = ControlPicture();
  if (picture.IsOk()) dc.DrawBitmap(picture, 0, 0, true);
}
