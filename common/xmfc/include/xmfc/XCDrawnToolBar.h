#pragma once
// A toolbar that draws its buttons itself from one image strip: the top row
// holds each button's normal image, the bottom row its checked or pressed
// image. A click sends the button's command id to the parent like a menu
// command. A disabled button shows its normal image greyed and takes no
// click; the bar asks the same update handlers as the menus (the parent's
// update events for each command) whenever the window updates its UI. Buttons may carry a tool tip and a status-bar prompt, and the bar
// may wrap onto further rows at its separators when the frame is narrow.

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/window.h>

#include <array>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "xmfc/XCMemoryDC.h"

// One slot of a toolbar row, for the wrap rule.
struct ToolBarSlot {
  int width;
  bool separator;
};

// Which slots end a row at a width: walking along a row, whenever a button's
// right edge plus half its width reaches the width, the last separator
// before it on that row ends the row (a wrapped separator takes no room).
// One mark per slot; a row without a separator to break at stays long.
std::vector<bool> ToolBarWrapMarks(const std::vector<ToolBarSlot>& slots, int width);

// The colours a button strip is drawn in: white for the face, and the light
// and dark edges; the colour map of the bar turns them into the system's.
inline constexpr unsigned char kButtonLight = 254;
inline constexpr unsigned char kButtonDark = 128;
// The classic raised (or, pressed, sunken) edge of a button.
void DrawToolButtonEdge(wxDC& dc, const wxRect& button, bool pressed);
// A bar's strip from a row of square pictures on white: one button of the
// given size per picture, raised in the top row and pressed (the picture a
// pixel lower and right) in the bottom row.
wxBitmap ButtonStripFromPictures(const wxImage& pictures, int pictureSize, int buttonWidth, int buttonHeight);

class XCDrawnToolBar : public wxWindow {
 public:
  // With a colour map, the three colours are replaced by the system's button
  // face, highlight and shadow colours, in that order.
  explicit XCDrawnToolBar(const wxBitmap& strip, std::optional<std::array<wxColour, 3>> colourMap = std::nullopt);
  ~XCDrawnToolBar() override;
  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY);

  // Sets the buttons (0 is a separator); each button is the strip's width
  // divided by the number of buttons, and half its height. False for a list
  // without buttons.
  bool SetButtons(const unsigned* ids, int count);
  void SetButtonChecked(unsigned id, bool checked);
  void SetButtonEnabled(unsigned id, bool enabled);
  bool IsButtonEnabled(unsigned id) const;
  // Sends an update event for each command to the parent, as a menu does for
  // its rows, and greys or un-greys the buttons by the answers.
  void UpdateButtons();
  void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;
  // The tool tip shown over the button and the prompt the frame's status bar
  // shows while the pointer rests on it.
  void SetButtonHelp(unsigned id, const wxString& toolTip, const wxString& prompt);
  // Lays the buttons out in rows that fit the width (ToolBarWrapMarks) and
  // answers the number of rows; the bar's height follows.
  int WrapToWidth(int width);
  // Row breaks decided by the owner: one mark per entry (the row ends after
  // it); answers the number of rows.
  int SetWrapMarks(const std::vector<bool>& marks);
  bool IsWrapped(size_t index) const { return index < buttons.size() && buttons[index].wrap; }
  // Separators are kSeparatorWidth wide unless the owner says otherwise.
  void SetSeparatorWidth(int width);
  // Gives a button another command, keeping its image.
  void ReplaceButtonId(unsigned from, unsigned to);
  // The rows the buttons take.
  int RowCount() const;
  bool IsButtonChecked(unsigned id) const;

  int ButtonWidth() const { return buttonWidth; }
  int ButtonHeight() const { return buttonHeight; }
  // The button's rectangle on the bar; empty for an unknown id.
  wxRect ButtonRect(unsigned id) const;
  // The image the button shows: its column in the strip and the row (0
  // normal, 1 checked or pressed).
  wxPoint ButtonImageCell(unsigned id) const;

  // Draws the bar as paint shows it.
  void Render(wxDC& dc);

  bool fill = false;
  wxColour fillColour = *wxBLACK;

  static constexpr int kSeparatorWidth = 8;

 private:
  struct Button {
    unsigned id = 0;
    int imageIndex = -1;  // -1 for a separator
    int left = 0;
    bool checked = false;
    bool enabled = true;
    int top = 0;
    bool wrap = false;  // the row ends after this separator
    wxString toolTip;
    wxString prompt;
  };

  const Button* Find(unsigned id) const;
  const Button* ButtonAt(const wxPoint& point) const;
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void GiveHelp(const Button* button);
  // Places every button by the wrap marks; the number of rows.
  int PlaceButtons();

  wxBitmap strip;
  wxBitmap greyedStrip;  // the strip's top row greyed, for disabled buttons
  int separatorWidth = kSeparatorWidth;
  int buttonWidth = 1;
  int buttonHeight = 1;
  XCMemoryDC context;
  std::vector<Button> buttons;
  std::optional<unsigned> pressed;
  std::optional<unsigned> hovered;

  wxDECLARE_EVENT_TABLE();
};
