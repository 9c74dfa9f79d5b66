#include "xmfc/XCDrawnToolBar.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/settings.h>

namespace {

constexpr wxSystemColour kMappedTo[3] = {wxSYS_COLOUR_BTNFACE, wxSYS_COLOUR_BTNHIGHLIGHT, wxSYS_COLOUR_BTNSHADOW};

wxBitmap MapColours(const wxBitmap& strip, const std::array<wxColour, 3>& from) {
  wxImage image = strip.ConvertToImage();
  for (size_t i = 0; i < from.size(); ++i) {
    wxColour to = wxSystemSettings::GetColour(kMappedTo[i]);
    image.Replace(from[i].Red(), from[i].Green(), from[i].Blue(), to.Red(), to.Green(), to.Blue());
  }
  return wxBitmap(image);
}

}  // namespace

wxBEGIN_EVENT_TABLE(XCDrawnToolBar, wxWindow)
  EVT_PAINT(XCDrawnToolBar::OnPaint)
  EVT_LEFT_DOWN(XCDrawnToolBar::OnLeftDown)
  EVT_LEFT_UP(XCDrawnToolBar::OnLeftUp)
wxEND_EVENT_TABLE()

XCDrawnToolBar::XCDrawnToolBar(const wxBitmap& image, std::optional<std::array<wxColour, 3>> colourMap)
    : strip(colourMap ? MapColours(image, *colourMap) : image) {
  if (strip.IsOk()) context.SelectObject(strip);
}

XCDrawnToolBar::~XCDrawnToolBar() { context.SelectFirstBitmap(); }

bool XCDrawnToolBar::Create(wxWindow* parent, wxWindowID id) {
  if (!wxWindow::Create(parent, id)) return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  return true;
}

bool XCDrawnToolBar::SetButtons(const unsigned* ids, int count) {
  buttons.clear();
  int images = 0;
  for (int i = 0; i < count; ++i)
    if (ids[i] != 0) ++images;
  if (images == 0 || !strip.IsOk()) return false;
  buttonWidth = strip.GetWidth() / images;
  buttonHeight = strip.GetHeight() / 2;
  int left = 0, image = 0;
  for (int i = 0; i < count; ++i) {
    bool separator = ids[i] == 0;
    buttons.push_back({ids[i], separator ? -1 : image++, left, false});
    left += separator ? kSeparatorWidth : buttonWidth;
  }
  SetMinSize(wxSize(left, buttonHeight));
  SetSize(wxSize(left, buttonHeight));
  Refresh(false);
  return true;
}

const XCDrawnToolBar::Button* XCDrawnToolBar::Find(unsigned id) const {
  for (const Button& b : buttons)
    if (b.id == id && b.imageIndex >= 0) return &b;
  return nullptr;
}

void XCDrawnToolBar::SetButtonChecked(unsigned id, bool checked) {
  for (Button& b : buttons)
    if (b.id == id && b.imageIndex >= 0) b.checked = checked;
  Refresh(false);
}

bool XCDrawnToolBar::IsButtonChecked(unsigned id) const {
  const Button* b = Find(id);
  return b && b->checked;
}

wxRect XCDrawnToolBar::ButtonRect(unsigned id) const {
  const Button* b = Find(id);
  return b ? wxRect(b->left, 0, buttonWidth, buttonHeight) : wxRect();
}

wxPoint XCDrawnToolBar::ButtonImageCell(unsigned id) const {
  const Button* b = Find(id);
  if (!b) return wxPoint(-1, -1);
  return wxPoint(b->imageIndex, b->checked || pressed == id ? 1 : 0);
}

const XCDrawnToolBar::Button* XCDrawnToolBar::ButtonAt(const wxPoint& point) const {
  for (const Button& b : buttons)
    if (b.imageIndex >= 0 && wxRect(b.left, 0, buttonWidth, buttonHeight).Contains(point)) return &b;
  return nullptr;
}

void XCDrawnToolBar::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Render(dc);
}

void XCDrawnToolBar::Render(wxDC& dc) {
  dc.SetBackground(wxBrush(fill ? fillColour : GetBackgroundColour()));
  dc.Clear();
  for (const Button& b : buttons) {
    if (b.imageIndex < 0) continue;
    wxPoint cell = ButtonImageCell(b.id);
    dc.Blit(b.left, 0, buttonWidth, buttonHeight, &context.Dc(), buttonWidth * cell.x, buttonHeight * cell.y);
  }
}

void XCDrawnToolBar::OnLeftDown(wxMouseEvent& event) {
  if (const Button* b = ButtonAt(event.GetPosition())) {
    pressed = b->id;
    Refresh(false);
  }
}

void XCDrawnToolBar::OnLeftUp(wxMouseEvent& event) {
  if (!pressed) return;
  unsigned id = *pressed;
  pressed.reset();
  Refresh(false);
  const Button* b = ButtonAt(event.GetPosition());
  if (!b || b->id != id) return;
  wxCommandEvent command(wxEVT_MENU, static_cast<int>(id));
  command.SetEventObject(this);
  if (wxWindow* parent = GetParent()) parent->GetEventHandler()->ProcessEvent(command);
}
