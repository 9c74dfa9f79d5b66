#pragma once
// The "Set Supply Source Dialog" of a hex: no supply source, or one for
// side A or side B (the buttons carry the title's side names).

#include <cstdint>

#include "HexDialogBase.h"

namespace cvedit {

class SetSourceDialog : public HexDialogBase {
 public:
  static constexpr int kNoSideId = 102, kSideAId = 103, kSideBId = 104;
  static constexpr int kNothingCheckedId = 105;  // the group's hidden button

  // `side`: -1 none, 0 side A, 1 side B.
  SetSourceDialog(wxWindow* owner, int32_t side);

  int32_t side;

 protected:
  void FillControls() override;
  void ReadControls() override;
};

}  // namespace cvedit
