#pragma once
// The five fort structure dialogs of the Hexes menu: the shape of the wall,
// gate or tower in the hex, its strength, which side is the inside of the
// fort and a strength held from one dialog to the next. Each works on a copy
// of the hex's FortRecord; the command stores it after OK.

#include <cstdint>

#include "FortShapes.h"
#include "HexDialogBase.h"

namespace cvedit {

// The strength the fort dialogs hold for each other while the editor runs.
struct HeldFortStrength {
  bool hold = false;
  int32_t strength = 0;
};
HeldFortStrength& TheHeldFortStrength();

class FortDialog : public HexDialogBase {
 public:
  static constexpr int kNoShapeId = 1099;   // the direction group's hidden button
  static constexpr int kNoInsideChosenId = 1098;  // the inside group's hidden button
  static constexpr int kPictureSize = 40;
  static constexpr int kStrengthDigits = 10;

  FortDialog(const FortShapeTable& table, wxWindow* owner, const FortRecord& record);

  // The row of the first checked shape, in table order; -1 for none.
  int CheckedRow() const;
  // The checked inside button; 0 for none.
  int CheckedInside() const;
  // After OK: the hold box's choice becomes the fort dialogs' held strength.
  void KeepHeldStrength() const;

  const FortShapeTable& table;
  FortRecord record;

 protected:
  void FillControls() override;
  void ReadControls() override;
  std::string CheckControls() override;

 private:
  void ShowInsideButtons();
  void AddPictures();

  int32_t openingStrength = 0;
  bool holdChosen = false;
  int32_t heldStrengthChosen = 0;
  bool picturesAdded = false;
};

class FortWallDialog : public FortDialog {
 public:
  FortWallDialog(wxWindow* owner, const FortRecord& record)
      : FortDialog(FortShapesOf(FortKind::Wall), owner, record) {}
};
class FortWall2Dialog : public FortDialog {
 public:
  FortWall2Dialog(wxWindow* owner, const FortRecord& record)
      : FortDialog(FortShapesOf(FortKind::Wall2), owner, record) {}
};
class FortGateDialog : public FortDialog {
 public:
  FortGateDialog(wxWindow* owner, const FortRecord& record)
      : FortDialog(FortShapesOf(FortKind::Gate), owner, record) {}
};
class FortTowerDialog : public FortDialog {
 public:
  FortTowerDialog(wxWindow* owner, const FortRecord& record)
      : FortDialog(FortShapesOf(FortKind::Tower), owner, record) {}
};
class FortTower2Dialog : public FortDialog {
 public:
  FortTower2Dialog(wxWindow* owner, const FortRecord& record)
      : FortDialog(FortShapesOf(FortKind::Tower2), owner, record) {}
};

}  // namespace cvedit
