#pragma once
// The "Bridge Dialog" of a Water or Shallow hex: which axis the bridge
// crosses (a bridge spans two opposite sides) and its strength.

#include "HexDialogBase.h"
#include "Units/Records/StructureRecords.h"

namespace cvedit {

class BridgeDialog : public HexDialogBase {
 public:
  static constexpr int kNoneId = 102, kUpId = 103, kUpRightId = 104, kDownRightId = 105;
  static constexpr int kStrengthId = 106;
  static constexpr int kNothingCheckedId = 107;  // the group's hidden button
  static constexpr int kStrengthDigits = 10;

  BridgeDialog(wxWindow* owner, const BridgeRecord& bridge);

  BridgeRecord bridge;

 protected:
  void FillControls() override;
  void ReadControls() override;
  std::string CheckControls() override;

 private:
  uint32_t CheckedSides() const;
};

}  // namespace cvedit
