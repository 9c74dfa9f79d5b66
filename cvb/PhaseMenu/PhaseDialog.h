#pragma once
// The phase box: a small picture that announces each new phase, the tile of
// the side to move and the phase out of a sheet of tiles, with the turn and
// the last turn written on it. A left click, a key or its timer ends it with
// OK; a right click switches its closing by itself after a second on or off
// (on closes it at once). The same box serves every phase, so that choice
// stays for the battle.

#include <wx/bitmap.h>
#include <wx/font.h>

#include <memory>

class Control;
class wxWindow;

// The window name of the box while it shows.
inline constexpr char kPhaseBoxName[] = "PhaseBox";

class PhaseDialog {
 public:
  static constexpr int kTileWidth = 266;
  static constexpr int kTileHeight = 137;
  static constexpr int kCloseTimer = 2;
  static constexpr int kCloseMilliseconds = 1000;

  explicit PhaseDialog(const Control& game);
  ~PhaseDialog();

  // Shows the box modally: wxID_OK, or another id when it was dismissed.
  int ShowModal(wxWindow* parent);
  // Closes a box still open with OK.
  void CloseIfOpen();
  bool IsOpen() const { return window != nullptr; }

  // The tile column for the phase and the optional rules, and the tile row
  // for the side to move and that column.
  static int TileColumn(int phase, uint32_t optionalRules);
  static int TileRow(int side, int column);
  // The box's picture: its tile for the battle as it stands over the sheet
  // (when there is one) and the two turn numbers.
  wxBitmap Render() const;
  bool HasPicture() const { return picture.IsOk(); }

  bool autoClose = false;

 private:
  class Window;
  friend class Window;

  const Control& game;
  wxBitmap picture;
  wxFont font;
  Window* window = nullptr;
};
