#pragma once
// The modal "Jump Dialog": the whole map in miniature, drawn by the jump
// layer of a map view (any JumpMap: the game's map or an editor's), with the
// part the view shows and its cursor marked. A click picks a point of the
// whole map and ends the dialog with OK; the caller moves its view there.
// The miniature follows the view once a second. An editor's box may carry
// OK and Cancel below the miniature: OK closes it and jumps only where a
// click picked, Cancel (or Esc) closes it and jumps nowhere.

#include <wx/timer.h>

#include <memory>
#include <optional>
#include <string>

#include "view/Geometry.h"
#include "view/JumpMap.h"
#include "xmfc/CSmartDialog.h"
#include "xmfc/XCSurface.h"

inline constexpr char kJumpDialogTemplate[] = "JumpDialog";

class MapCopy;

class JumpDialog : public CSmartDialog {
 public:
  static constexpr int kRenderTimer = 1;
  static constexpr int kRenderMilliseconds = 1000;

  enum class Buttons { None, OkCancel };

  JumpDialog(const std::string& templateName, wxWindow* parent, JumpMap& view, Buttons buttons = Buttons::None);
  ~JumpDialog() override;

  bool OnInitDialog() override;

  // The View command of a map frame: the dialog over the frame and, on OK,
  // the frame repainted at once and the view moved to the picked point.
  // False when the dialog was cancelled.
  static bool JumpView(wxWindow* frame, MapCopy& view);

  // The box's size for a map of so many columns and rows: 800 wide, or 600
  // high for a tall map, and smaller for a small map.
  static wxSize BoxSize(int columns, int rows);
  // The point of a whole map of mapWidth x mapHeight pixels under a client
  // point: the client's corners give the map's corner pixels. Nothing for a
  // client without area.
  static std::optional<MapPoint> MapPointAt(int x, int y, wxSize client, int mapWidth, int mapHeight);
  // The picked point in pixels of the whole map at the view's zoom; (0, 0)
  // until a click.
  MapPoint ClickedPoint() const { return clicked; }
  // Whether a click in the miniature picked a point.
  bool Picked() const { return picked; }
  // The part of the client area the miniature fills: all of it above the
  // buttons, if any.
  wxSize MiniatureSize() const;
  // A click at a client point: the point of the whole map under it, then OK.
  void ClickAt(int x, int y);
  // Draws the miniature at the client size into the dialog's picture.
  void Render();
  const XCSurface* Picture() const { return picture.get(); }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnTimer(wxTimerEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  // The OK and Cancel row at the bottom, laid out by the toolkit; its height.
  int AddButtonRow();

  JumpMap& view;
  Buttons buttons;
  MapPoint clicked;
  bool picked = false;
  wxSizer* buttonRow = nullptr;
  std::unique_ptr<XCSurface> picture;
  bool rendered = false;  // paints copy the picture the timer renders
  wxTimer timer;
};
