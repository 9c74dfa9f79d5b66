/*
 * Draws a toolbar from one bitmap strip whose top row holds normal buttons and whose bottom row
 * holds pressed ones. SetButtons derives the button size from the strip, and PlaceButtons then
 * turns widths and wrap marks into positions and the window's size. Mouse events find a button by
 * those positions and send its command to the parent on release. Enabled states are asked from the
 * parent during interface updates. Separators share the button list, marked by a negative image
 * index.
 */
#include "xmfc/XCDrawnToolBar.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

// Matched by index with the three colours passed to MapColours.
constexpr wxSystemColour kMappedTo[3] = {wxSYS_COLOUR_BTNFACE, wxSYS_COLOUR_BTNHIGHLIGHT, wxSYS_COLOUR_BTNSHADOW};

wxBitmap MapColours(const wxBitmap& strip, const std::array<wxColour, 3>& from) {
  wxImage image = strip.ConvertToImage();
  for (size_t i = 0; i < from.size(); ++i) {
    wxColour to = wxSystemSettings::GetColour(kMappedTo[i]);
    image.Replace(from[i].Red(), from[i].Green(), from[i].Blue(), to.Red(), to.Green(), to.Blue());
  }
  return wxBitmap(image);
}

wxBitmap GreyedTopRow(const wxBitmap& strip) {
  if (!strip.IsOk()) return strip;
  // Half the height is the row of normal buttons; a disabled button has no pressed look.
  const wxImage top = strip.ConvertToImage().GetSubImage(wxRect(0, 0, strip.GetWidth(), strip.GetHeight() / 2));
  return wxBitmap(top.ConvertToGreyscale().ConvertToDisabled());
}

}  // namespace

void DrawToolButtonEdge(wxDC& dc, const wxRect& r, bool pressed) {
  const wxColour light(kButtonLight, kButtonLight, kButtonLight);
  const wxColour dark(kButtonDark, kButtonDark, kButtonDark);
  dc.SetPen(wxPen(pressed ? dark : light));
  dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop());
  dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
  dc.SetPen(wxPen(pressed ? light : dark));
  dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
  // DrawLine leaves out its end point, so the line runs one pixel past the left edge to include
  // the corner. The second pair of lines also takes over the corners it shares with the first.
  dc.DrawLine(r.GetRight(), r.GetBottom(), r.GetLeft() - 1, r.GetBottom());
}

wxBitmap ButtonStripFromPictures(const wxImage& pictures, int pictureSize, int buttonWidth, int buttonHeight) {
  const int count = pictureSize > 0 && pictures.IsOk() ? pictures.GetWidth() / pictureSize : 0;
  // At least one button's width is kept, since a bitmap cannot be zero pixels wide when there are
  // no pictures.
  wxBitmap strip(std::max(count, 1) * buttonWidth, buttonHeight * 2, 24);
  wxMemoryDC dc(strip);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < count; ++i) {
      const wxRect button(i * buttonWidth, row * buttonHeight, buttonWidth, buttonHeight);
      DrawToolButtonEdge(dc, button, row == 1);
      const wxBitmap picture(pictures.GetSubImage(wxRect(i * pictureSize, 0, pictureSize, pictureSize)));
      // The picture is centred and moves one pixel right and down in the pressed row: a picture of
      // 16 in a button of 24 starts at 4, or at 5 when pressed.
      dc.DrawBitmap(picture, button.x + (buttonWidth - pictureSize) / 2 + row,
                    button.y + (buttonHeight - pictureSize) / 2 + row, true);
    }
  }
  // The bitmap must leave the context before it is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return strip;
}

std::vector<bool> ToolBarWrapMarks(const std::vector<ToolBarSlot>& slots, int width) {
  std::vector<bool> marks(slots.size(), false);
  int rowStart = 0;   // first slot of the current row
  int right = 0;      // right edge of the last slot placed on the row
  int lastSeparator = -1;
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    const ToolBarSlot& slot = slots[i];
    // A row breaks at its latest separator once a button and half its width more would reach the
    // limit; without a separator on the row it runs on. Take width 100 and slots 24, 24, separator
    // 8, 24, 24. The fourth slot gives 56 + 24 + 12 = 92 and stays. The fifth gives 80 + 24 + 12 =
    // 116, so the separator is marked.
    if (!slot.separator && lastSeparator >= rowStart && right + slot.width + slot.width / 2 >= width) {
      marks[lastSeparator] = true;
      rowStart = lastSeparator + 1;
      right = 0;
      // Slots already placed after that separator move to the new row, so their widths are counted
      // again. In the example the new row starts with 24 before the fifth slot is added.
      for (int k = rowStart; k < i; ++k) right += slots[k].width;
    }
    if (slot.separator) lastSeparator = i;
    right += slot.width;
  }
  return marks;
}

wxBEGIN_EVENT_TABLE(XCDrawnToolBar, wxWindow)
  EVT_PAINT(XCDrawnToolBar::OnPaint)
  EVT_LEFT_DOWN(XCDrawnToolBar::OnLeftDown)
  EVT_LEFT_UP(XCDrawnToolBar::OnLeftUp)
  EVT_MOTION(XCDrawnToolBar::OnMotion)
  EVT_LEAVE_WINDOW(XCDrawnToolBar::OnLeave)
wxEND_EVENT_TABLE()

XCDrawnToolBar::XCDrawnToolBar(const wxBitmap& image, std::optional<std::array<wxColour, 3>> colourMap)
    : strip(colourMap ? MapColours(image, *colourMap) : image), greyedStrip(GreyedTopRow(strip)) {
  if (strip.IsOk()) context.SelectObject(strip);
}

XCDrawnToolBar::~XCDrawnToolBar() { context.SelectFirstBitmap(); }

bool XCDrawnToolBar::Create(wxWindow* parent, wxWindowID id) {
  if (!wxWindow::Create(parent, id)) return false;
  // Required by the buffered paint context, and it keeps the system from erasing the background
  // first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  return true;
}

// An id of 0 stands for a separator and uses no picture. The others take pictures in order, so a
// strip of 96 by 48 with four such ids gives buttons of 24 by 24. When there is no picture to use,
// the list stays empty and the result is false.
bool XCDrawnToolBar::SetButtons(const unsigned* ids, int count) {
  buttons.clear();
  int images = 0;
  for (int i = 0; i < count; ++i)
    if (ids[i] != 0) ++images;
  if (images == 0 || !strip.IsOk()) return false;
  buttonWidth = strip.GetWidth() / images;
  buttonHeight = strip.GetHeight() / 2;
  int image = 0;
  for (int i = 0; i < count; ++i) {
    bool separator = ids[i] == 0;
    Button button;
    button.id = ids[i];
    button.imageIndex = separator ? -1 : image++;
    buttons.push_back(button);
  }
  PlaceButtons();
  return true;
}

int XCDrawnToolBar::WrapToWidth(int width) {
  std::vector<ToolBarSlot> slots;
  for (const Button& b : buttons) slots.push_back({b.imageIndex < 0 ? separatorWidth : buttonWidth, b.imageIndex < 0});
  std::vector<bool> marks = ToolBarWrapMarks(slots, width);
  for (size_t i = 0; i < buttons.size(); ++i) buttons[i].wrap = marks[i];
  return PlaceButtons();
}

int XCDrawnToolBar::SetWrapMarks(const std::vector<bool>& marks) {
  // Buttons beyond the end of the marks do not wrap.
  for (size_t i = 0; i < buttons.size(); ++i) buttons[i].wrap = i < marks.size() && marks[i];
  return PlaceButtons();
}

void XCDrawnToolBar::SetSeparatorWidth(int width) {
  separatorWidth = width;
  PlaceButtons();
}

void XCDrawnToolBar::ReplaceButtonId(unsigned from, unsigned to) {
  for (Button& b : buttons) {
    // Checked and enabled states, help and picture stay with the button; only the command changes.
    if (b.id == from && b.imageIndex >= 0) b.id = to;
  }
}

int XCDrawnToolBar::RowCount() const {
  int rows = 1;
  for (size_t i = 0; i + 1 < buttons.size(); ++i) rows += buttons[i].wrap;
  return rows;
}

int XCDrawnToolBar::PlaceButtons() {
  int left = 0, top = 0, widest = 0;
  for (Button& b : buttons) {
    // The position is stored before the wrap is handled, so a marked slot ends its own row and the
    // next one starts at the left below it.
    b.left = left;
    b.top = top;
    left += b.imageIndex < 0 ? separatorWidth : buttonWidth;
    widest = std::max(widest, left);
    if (b.wrap) {
      left = 0;
      top += buttonHeight;
    }
  }
  int rows = top / buttonHeight + 1;
  SetMinSize(wxSize(widest, top + buttonHeight));
  SetSize(wxSize(widest, top + buttonHeight));
  Refresh(false);
  return rows;
}

void XCDrawnToolBar::SetButtonHelp(unsigned id, const wxString& toolTip, const wxString& prompt) {
  for (Button& b : buttons) {
    if (b.id != id || b.imageIndex < 0) continue;
    b.toolTip = toolTip;
    b.prompt = prompt;
  }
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

// Repaints only on a real change, because UpdateButtons calls this repeatedly with states that are
// mostly the same.
void XCDrawnToolBar::SetButtonEnabled(unsigned id, bool enabled) {
  bool changed = false;
  for (Button& b : buttons) {
    if (b.id != id || b.imageIndex < 0 || b.enabled == enabled) continue;
    b.enabled = enabled;
    changed = true;
  }
  if (changed) Refresh(false);
}

bool XCDrawnToolBar::IsButtonEnabled(unsigned id) const {
  const Button* b = Find(id);
  return b && b->enabled;
}

void XCDrawnToolBar::UpdateButtons() {
  wxWindow* parent = GetParent();
  if (!parent) return;
  unsigned asked = 0;
  // Only neighbours with the same id are skipped, so the buttons of one command need to stand side
  // by side to be asked once.
  for (const Button& b : buttons) {
    // A command with several buttons (a wide label) is asked once.
    if (b.imageIndex < 0 || b.id == asked) continue;
    asked = b.id;
    wxUpdateUIEvent update(static_cast<int>(b.id));
    update.SetEventObject(this);
    // A handler that did not set an enabled state leaves the button as it is.
    if (parent->GetEventHandler()->ProcessEvent(update) && update.GetSetEnabled())
      SetButtonEnabled(b.id, update.GetEnabled());
  }
}

// The buttons are not windows of their own, so wx would not ask for their states; the bar does it
// along with its own update.
void XCDrawnToolBar::UpdateWindowUI(long flags) {
  wxWindow::UpdateWindowUI(flags);
  UpdateButtons();
}

bool XCDrawnToolBar::IsButtonChecked(unsigned id) const {
  const Button* b = Find(id);
  return b && b->checked;
}

wxRect XCDrawnToolBar::ButtonRect(unsigned id) const {
  const Button* b = Find(id);
  return b ? wxRect(b->left, b->top, buttonWidth, buttonHeight) : wxRect();
}

wxPoint XCDrawnToolBar::ButtonImageCell(unsigned id) const {
  const Button* b = Find(id);
  if (!b) return wxPoint(-1, -1);
  // The row here follows the same rule as in Render: 1 for a checked button or one being pressed.
  return wxPoint(b->imageIndex, b->checked || pressed == id ? 1 : 0);
}

const XCDrawnToolBar::Button* XCDrawnToolBar::ButtonAt(const wxPoint& point) const {
  // Separators are passed over, so a point on one finds no button.
  for (const Button& b : buttons)
    if (b.imageIndex >= 0 && wxRect(b.left, b.top, buttonWidth, buttonHeight).Contains(point)) return &b;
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
    // Each button's own picture: a bar may give one command several buttons
    // (a wide label drawn across them).
    if (!b.enabled && greyedStrip.IsOk()) {
      dc.DrawBitmap(greyedStrip.GetSubBitmap(wxRect(buttonWidth * b.imageIndex, 0, buttonWidth, buttonHeight)), b.left,
                    b.top);
      continue;
    }
    const int row = b.checked || pressed == b.id ? 1 : 0;
    dc.Blit(b.left, b.top, buttonWidth, buttonHeight, &context.Dc(), buttonWidth * b.imageIndex, buttonHeight * row);
  }
}

void XCDrawnToolBar::OnLeftDown(wxMouseEvent& event) {
  const Button* b = ButtonAt(event.GetPosition());
  if (b && b->enabled) {
    // The id is kept, not the button, so all buttons of one command show as pressed together.
    pressed = b->id;
    Refresh(false);
  }
}

void XCDrawnToolBar::OnLeftUp(wxMouseEvent& event) {
  if (!pressed) return;
  // Copied first, because the reset below clears the stored value that decides which command to
  // send.
  unsigned id = *pressed;
  pressed.reset();
  // The command may open a dialog: the tip and prompt of the button go first.
  hovered.reset();
  GiveHelp(nullptr);
  Refresh(false);
  const Button* b = ButtonAt(event.GetPosition());
  // Letting go elsewhere cancels the click. Another button with the same id still counts, so a
  // wide label works across its whole width.
  if (!b || b->id != id) return;
  wxCommandEvent command(wxEVT_MENU, static_cast<int>(id));
  command.SetEventObject(this);
  if (wxWindow* parent = GetParent()) parent->GetEventHandler()->ProcessEvent(command);
}

void XCDrawnToolBar::OnMotion(wxMouseEvent& event) {
  event.Skip();
  const Button* b = ButtonAt(event.GetPosition());
  std::optional<unsigned> now = b ? std::optional<unsigned>(b->id) : std::nullopt;
  // Moving within one command returns early, so the tip is not set again with each mouse movement.
  if (now == hovered) return;
  hovered = now;
  GiveHelp(b);
}

void XCDrawnToolBar::OnLeave(wxMouseEvent& event) {
  event.Skip();
  // Cleared so that coming back to the same button gives its help again.
  hovered.reset();
  GiveHelp(nullptr);
}

// The tip goes on the bar itself; the prompt to the frame's status bar, as
// a menu item's help text does.
void XCDrawnToolBar::GiveHelp(const Button* button) {
  if (button && !button->toolTip.empty()) SetToolTip(button->toolTip);
  else UnsetToolTip();
  auto* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame);
  // The tip is already set by now; a bar outside a frame just has no prompt.
  if (!frame) return;
  bool show = button && !button->prompt.empty();
  // With show false the frame takes its earlier status text back.
  frame->DoGiveHelp(show ? button->prompt : wxString(), show);
}
