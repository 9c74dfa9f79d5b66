#pragma once
// A toolbar that draws its buttons itself from one image strip: the top row
// holds each button's normal image, the bottom row its checked or pressed
// image. A click sends the button's command id to the parent like a menu
// command.

#include <wx/bitmap.h>
#include <wx/window.h>

#include <array>
#include <optional>
#include <vector>

#include "xmfc/XCMemoryDC.h"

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
    unsigned id;
    int imageIndex;  // -1 for a separator
    int left;
    bool checked;
  };

  const Button* Find(unsigned id) const;
  const Button* ButtonAt(const wxPoint& point) const;
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);

  wxBitmap strip;
  int buttonWidth = 1;
  int buttonHeight = 1;
  XCMemoryDC context;
  std::vector<Button> buttons;
  std::optional<unsigned> pressed;

  wxDECLARE_EVENT_TABLE();
};
