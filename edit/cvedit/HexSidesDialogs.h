#pragma once
// The "Breastworks Dialog" and the "Archer Stakes Dialog": a check box for
// each of the six hexsides of the hex.

#include "Base/DirectionSet.h"
#include "HexDialogBase.h"

namespace cvedit {

class HexSidesDialog : public HexDialogBase {
 public:
  // Box 101 + k stands for the side of bit k, clockwise from Up.
  static constexpr int kFirstSideId = 101;

  HexSidesDialog(const char* templateName, wxWindow* owner, DirectionSet sides);

  DirectionSet sides;

 protected:
  void FillControls() override;
  void ReadControls() override;
};

class BreastworksDialog : public HexSidesDialog {
 public:
  BreastworksDialog(wxWindow* owner, DirectionSet sides);
};

class StakesDialog : public HexSidesDialog {
 public:
  StakesDialog(wxWindow* owner, DirectionSet sides);
};

}  // namespace cvedit
