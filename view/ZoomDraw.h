#pragma once
// The unit layer of the 3D zoom types: every unit stands up as a figure on a
// base, with flags, fort pieces, breastworks, stakes, ladders and the
// carnage of the fighting, painted back to front. It keeps which units of the
// cursor hex are selected (their bases differ), shades hexes at night, and
// puts the units and objectives on the miniature. The 2D types are drawn by
// the layer below.

#include <array>
#include <vector>

#include "view/ForcesDraw.h"

class ZoomDraw : public ForcesDraw {
 public:
  static constexpr int kSelectablePositions = 8;

  ZoomDraw(const Map* map, Control* game);

  void DrawUnits(XCSurface& surface, int firstColumn, int firstRow, int columnCount, int rowCount) override;
  // Clears the selection and measures the sheet rows, then the layer's reset.
  void ResetView() override;
  // A cursor move clears the selection.
  void SetCursorHex(int column, int row) override;
  void DrawMiniatureOverlay(XCSurface& surface, int w, int h) override;

  // Selects the stack positions (those below 8) of the cursor hex.
  void SelectUnits(const int* positions, int count);
  // The same without repainting: the positions are the new cursor hex's.
  void SetSelectedPositions(const int* positions, int count);
  bool IsSelected(int position, int column, int row) const;
  // "Night shading" is on and it is not full daylight.
  bool NeedsNightShading() const;
  // Darkens a hex at night, dawn and dusk (when "Night shading" is on),
  // unless the view keeps that hex bright.
  void DrawNightShading(XCSurface& surface, int column, int row);
  // Whether night shading darkens the hex; every hex here.
  virtual bool ShadesHexAtNight(int /*column*/, int /*row*/) { return true; }
  // The movement trail mark of a hex, in every zoom type.
  void DrawTrailMark(XCSurface& surface, int column, int row);

  // One carnage picture: a cell of the 3D symbol sheet and its top left.
  struct CarnagePiece {
    int cell;
    XCPoint at;
    bool operator==(const CarnagePiece&) const = default;
  };
  // The carnage of a hex, always the same pictures in the same places; the
  // program's own generator is never touched.
  std::vector<CarnagePiece> CarnageOf(int column, int row) const;

  // Rows of the figure sheets measured at the last reset.
  int uncrewedRow = 0;        // sheet a
  int routedCavalryRow = 0;   // sheet b
  int nationRowC = 0, nationRowE = 0, nationRowG = 0;

 protected:
  virtual void DrawHex3D(XCSurface& surface, int column, int row);
  // Breastworks or stakes, then ladders, on the rear or the front hexsides.
  void DrawPieces(XCSurface& surface, int column, int row, bool front);
  void DrawHexUnits3D(XCSurface& surface, int column, int row);
  void DrawFrontMarkers(XCSurface& surface, int column, int row);
  void DrawCarnage(XCSurface& surface, int column, int row);
  // Whether pass 2 draws the hex again in front of the fort or bridge behind it.
  bool IsRedrawnInFront(int column, int row) const;
  void MeasureSheetRows();
  void DrawBase3D(XCSurface& surface, int column, int row, const MapUnit& unit, int index, MapPoint point, bool large);
  void DrawFigure3D(XCSurface& surface, int column, int row, const MapUnit& unit, MapPoint point, bool large);
  void DrawLeaderFlag3D(XCSurface& surface, int column, int row, bool large);
  // The figure cell of a unit on its sheet.
  int FigureCell(const MapUnit& unit, bool afloat) const;
  // How a unit on a wall stands off its position point.
  XCPoint WallLift(int column, int row, const MapUnit& unit, bool large) const;
  static constexpr int kBaseKindOffset = 7;

 private:
  std::array<bool, kSelectablePositions> selected{};
};
