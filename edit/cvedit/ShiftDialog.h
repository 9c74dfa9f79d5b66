#pragma once
// The "Shift Dialog": by how many columns and rows the whole scenario moves
// across its map.

#include <cstdint>

#include "HexDialogBase.h"

namespace cvedit {

class ShiftDialog : public HexDialogBase {
 public:
  static constexpr int kColumnShiftId = 101, kRowShiftId = 102;
  static constexpr std::size_t kFieldLimit = 80;

  explicit ShiftDialog(wxWindow* owner);

  int32_t columnShift = 0;
  int32_t rowShift = 0;

 protected:
  void FillControls() override;
  void ReadControls() override;
  std::string CheckControls() override;
};

}  // namespace cvedit
