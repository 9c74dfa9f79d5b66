#pragma once
// The submap editor's map view: the whole master map, with the hexes outside
// the submap shaded and, on the jump miniature, a green frame round the
// submap. Mouse presses become callbacks of the frame, which decides by its
// edit mode what a click changes.

#include <memory>

#include "addons/Callback.h"
#include "view/JumpMap.h"

class MapEdit : public JumpMap {
 public:
  // The submap rectangle: first column and row, width and height in hexes.
  struct SubmapRect {
    int column = 0;
    int row = 0;
    int width = 0;
    int height = 0;
  };

  static constexpr XCColour kFrameColour = XCRgb(0, 255, 0);
  static constexpr int kFramePen = 3;

  explicit MapEdit(const Map* map);
  ~MapEdit() override;

  // Stores the rectangle (a new one drops the terrain cache, which holds the
  // shading); the caller redraws.
  void SetSubmapRect(int column, int row, int width, int height);
  const SubmapRect& Rect() const { return rect; }
  // The given map point becomes the click point, the last one the previous.
  void SetClickPoint(MapPoint point);
  MapPoint ClickPoint() const { return click; }
  MapPoint PreviousClickPoint() const { return previousClick; }

  // Scrolls so that the hex under a map point is centred and makes it the
  // cursor hex; the click point becomes its centre. Gives the hex.
  HexCoor JumpToPoint(MapPoint point);
  // Changes the zoom type keeping the hex under the click point in the middle.
  void SetZoom(int type);
  // The hex under the click point.
  HexCoor ClickedHex() const { return PointToHex(click.x, click.y); }

  // Shades the hexes outside the submap, with the terrain (the cache keeps it).
  void DrawTerrainMarks(XCSurface& surface, const HexRange& range) override;
  void DrawMapImage(XCSurface& surface, int w, int h) override;

  // Whether a hex lies outside the submap.
  bool IsOutsideSubmap(int column, int row) const;

  // The frame's callbacks (owned): left, right, Ctrl+left, Shift+left and
  // Shift+right press. The submap editor sets the first two.
  std::unique_ptr<Callbackk> onLeftClick, onRightClick, onCtrlLeftClick, onShiftLeftClick, onShiftRightClick;

  // What a press does once its point is known; the mouse handlers call these.
  void LeftButtonDown(MapPoint point, bool ctrl, bool shift);
  void RightButtonDown(MapPoint point, bool shift);

 private:
  void OnLeftDown(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  MapPoint MapPointOf(const wxMouseEvent& event) const;

  MapPoint click;
  MapPoint previousClick;
  SubmapRect rect;

  wxDECLARE_EVENT_TABLE();
};
