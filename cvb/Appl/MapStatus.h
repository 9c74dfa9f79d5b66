#pragma once
// The frame's status bar: pane 0 shows the game's status line and refusals,
// pane 1 (50 pixels) the cursor hex. At the right end of pane 0 a small
// picture tells who controls the game in a game between players.

#include <wx/bitmap.h>
#include <wx/statusbr.h>

#include <string>
#include <vector>

inline constexpr int kStatusBarId = 0xE801;

// The status line and ever shorter forms of it, longest first: the weather's
// figures and the visibility in short words, then the weather's figures
// left out, then short month names and phase words. Each form keeps every
// fact the line names that a narrower one has not dropped on purpose.
std::vector<std::string> StatusLineForms(const std::string& line);

class MapStatus : public wxStatusBar {
 public:
  MapStatus() = default;
  bool Create(wxWindow* parent);

  // Pane 0 shows the line, or the longest of its shorter forms that fits
  // the pane whole; it is fitted again when the bar changes size.
  void SetLineText(const std::string& line);
  // Pane 1 shows "(column, row)" at once.
  void SetHexText(int column, int row);
  // 0 none, 1 local control, 2 local with a minute left, 3 remote with a
  // minute left, 4 remote control.
  void SetControlIcon(int state);
  int ControlIcon() const { return controlState; }
  // The cell of "2DSymbols50a" a state shows; -1 for none.
  static int ControlIconCell(int state);
  // The indicator's picture as drawn now, fitted whole to its place in the
  // bar; none when no state shows.
  wxBitmap ControlPicture() const;

 private:
  void OnPaint(wxPaintEvent& event);
  void PlaceIndicator();
  void FitLineText();

  std::string fullLine;
  int controlState = 0;
  wxWindow* indicator = nullptr;
  wxBitmap symbols;
};
