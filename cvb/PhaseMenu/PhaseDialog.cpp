/*
 * Draws the phase box and runs it as a modal window. ShowModal builds the window on its own stack
 * and keeps a pointer to it while the modal loop runs, which is how CloseIfOpen can end the box
 * from outside. The window asks Render for a fresh picture at each paint, so the tile and the turn
 * numbers follow the game as it stands. The sheet of tiles is loaded once, with the PhaseDialog.
 */
#include "cvb/PhaseMenu/PhaseDialog.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/timer.h>

#include "Ai/Control/Control.h"
#include "addons/Paths.h"

namespace {

constexpr uint32_t kRulePhaseNames = 0x10;
constexpr uint32_t kRuleMarkMelee = 0x800000;
// Rows of the sheet by side to move (rows) and tile column.
constexpr int kTileRows[2][6] = {{0, 0, 1, 0, 0, 0}, {1, 1, 0, 1, 1, 0}};
const wxColour kTextColour(255, 204, 0);
constexpr int kTurnX = 44, kLastTurnX = 78, kTurnsY = 115;

wxBitmap LoadSheet() {
  // wxWidgets reads BMP from the start, but PNG needs its handler before the load; the check keeps
  // it from being added twice.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxLogNull quiet;  // a picture that does not load is simply not shown
  for (const char* name : {"Screens/phasebox.png", "Screens/phasebox.bmp"}) {
    if (auto path = LocateGameFile(name)) {
      wxImage image;
      if (image.LoadFile(wxString::FromUTF8(*path))) return wxBitmap(image);
      // A picture that is there but will not load leaves the box without one.
      return wxBitmap();
    }
  }
  return wxBitmap();
}

void DrawCentred(wxDC& dc, const wxString& text, int x, int y) {
  // Text of 16 by 14 pixels centred on 44, 115 starts at 36, 108.
  const wxSize size = dc.GetTextExtent(text);
  dc.DrawText(text, x - size.x / 2, y - size.y / 2);
}

}  // namespace

class PhaseDialog::Window : public wxDialog {
 public:
  Window(PhaseDialog& box, wxWindow* parent) : box(box), timer(this, kCloseTimer) {
    const wxSize screen = wxGetDisplaySize();
    Create(parent, wxID_ANY, "", wxPoint((screen.x - kTileWidth) / 2, (screen.y - kTileHeight) / 2),
           wxSize(kTileWidth, kTileHeight), wxBORDER_NONE, kPhaseBoxName);
    // Without a border the window is its client area. (GTK showed a box
    // sized by SetClientSize before it was shown one pixel wide.)
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &Window::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { EndWith(wxID_OK); });
    // The hook takes keys before normal key handling and does not pass them on. Escape is the one
    // key that gives a result other than OK.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_ESCAPE) {
        EndWith(wxID_CANCEL);
        return;
      }
      EndWith(wxID_OK);
    });
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { ToggleAutoClose(); });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { EndWith(wxID_OK); });
    if (box.autoClose) timer.StartOnce(kCloseMilliseconds);
  }
  ~Window() override { timer.Stop(); }

  // Clicks, keys, the timer and CloseIfOpen all end here. EndModal is valid only inside a modal
  // loop, hence the test.
  void EndWith(int id) {
    timer.Stop();
    if (IsModal()) EndModal(id);
  }

  void ToggleAutoClose() {
    if (box.autoClose) {
      box.autoClose = false;
      timer.Stop();
      return;
    }
    box.autoClose = true;
    EndWith(wxID_OK);
  }

 private:
  void OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.DrawBitmap(box.Render(), 0, 0);
  }

  PhaseDialog& box;
  wxTimer timer;
};

PhaseDialog::PhaseDialog(const Control& game)
    : game(game), picture(LoadSheet()), font(wxFontInfo(wxSize(0, 14)).FaceName("Liberation Sans")) {}

PhaseDialog::~PhaseDialog() { CloseIfOpen(); }

int PhaseDialog::TileColumn(int phase, uint32_t optionalRules) {
  // With kRuleMarkMelee alone, phase 1 takes column 2 while phase 0 stays at 0; kRulePhaseNames
  // shifts phase 0 too. Both together still shift by one.
  const bool shifted = (optionalRules & kRulePhaseNames) || ((optionalRules & kRuleMarkMelee) && phase != 0);
  return phase + (shifted ? 1 : 0);
}

int PhaseDialog::TileRow(int side, int column) {
  if (side < 0 || side > 1 || column < 0 || column > 5) return 0;
  return kTileRows[side][column];
}

wxBitmap PhaseDialog::Render() const {
  wxBitmap canvas(kTileWidth, kTileHeight);
  wxMemoryDC dc(canvas);
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
  if (picture.IsOk()) {
    const int column = TileColumn(game.phase, game.optionalRules);
    const int row = TileRow(game.side, column);
    // Column 2, row 1 starts at 533, 138. GetSubBitmap needs a rectangle within the sheet, so the
    // tile is clipped first.
    const wxRect tile(kTileWidth * column + 1, kTileHeight * row + 1, kTileWidth, kTileHeight);
    const wxRect inside = tile.Intersect(wxRect(0, 0, picture.GetWidth(), picture.GetHeight()));
    if (!inside.IsEmpty()) dc.DrawBitmap(picture.GetSubBitmap(inside), 0, 0);
  }
  dc.SetFont(font);
  dc.SetTextForeground(kTextColour);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  DrawCentred(dc, wxString::Format("%d", game.turn), kTurnX, kTurnsY);
  DrawCentred(dc, wxString::Format("%d", game.lastTurn), kLastTurnX, kTurnsY);
  // The canvas must leave the DC before it is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return canvas;
}

int PhaseDialog::ShowModal(wxWindow* parent) {
  CloseIfOpen();
  Window shown(*this, parent);
  window = &shown;
  const int result = shown.ShowModal();
  window = nullptr;
  return result;
}

// Only ends the modal loop; ShowModal clears the pointer when it gets control back.
void PhaseDialog::CloseIfOpen() {
  if (window) window->EndWith(wxID_OK);
}
