#pragma once
// The map view layer that draws the battle of the game object on top of the
// terrain. So far it holds the picture selection and the cell geometry of the
// unit sheets, and the zoom change that keeps a hex in the middle.

#include "view/MapCopy.h"

class Control;

class ForcesDraw : public MapCopy {
 public:
  // The picture kinds of SelectImage beside the 3D sheet numbers.
  static constexpr int kKindSymbols = -1;
  static constexpr int kKindLeaders = 7;
  static constexpr int kKindAnonymous = 8;
  static constexpr int kKindUnits = 9;
  static constexpr int kKindStyleC = 11;
  // Cells of every unit sheet are numbered row by row, 12 to a row.
  static constexpr int kCellsPerRow = 12;

  // The game object is read, never owned.
  ForcesDraw(const Map* map, Control* game);
  ~ForcesDraw() override;

  // The sheet to take a picture of a kind from at the current zoom type; null
  // when it is missing. In 3D, kinds 0-6 are the unit sheets a-g and 7-13 the
  // base sheets a-g.
  const XCSheet* SelectImage(int kind) const;
  // Unit pictures are copied at this size: 64 at 2D 200 % and 3D 100 %, else 32.
  int UnitCellSize() const;
  // The top left of cell i of a sheet whose cells are pitch pixels square.
  static XCPoint UnitCellOrigin(int cell, int pitch);
  // The pitch of the symbol, counter and marker cells at the current zoom type.
  int MapCellPitch() const;

  // Changes the zoom type keeping the cursor hex (or, with keepCentre, the hex
  // in the middle of the view) in the middle. A type outside the five is
  // taken as 2D 100 %.
  void SetZoom(int type, bool keepCentre);

 protected:
  Control* game = nullptr;
};
