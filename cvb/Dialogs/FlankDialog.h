#pragma once
// The "Flank Dialog" of extended line: on which flank of the unit's front
// the line deploys. Left is the hexside just counter-clockwise of the front,
// right the one just clockwise of it (a facing covers its hexside and the
// next one clockwise).

#include <string>

#include "Base/DirectionSet.h"
#include "xmfc/CSmartDialog.h"

inline constexpr char kFlankDialogTemplate[] = "FlankDialog";

class FlankDialog : public CSmartDialog {
 public:
  static constexpr int kLeftId = 101;
  static constexpr int kRightId = 102;

  FlankDialog(const std::string& templateName, wxWindow* parent, DirectionSet facing);

  void OnLeftFlank();
  void OnRightFlank();

  // The facing until a flank is chosen, then the flank's hexside.
  DirectionSet direction;
};
