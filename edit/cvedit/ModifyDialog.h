#pragma once
// The "Modify Dialog" of the script dialog: a script's name and trigger
// chance. OK refuses a chance without a number or outside 0-100 (a negative
// chance could make the total come out at 100) and stays open.

#include <cstdint>
#include <string>

#include "xmfc/CSmartDialog.h"

namespace cvedit {

inline constexpr char kModifyDialogTemplate[] = "ModifyDialog";

class ModifyDialog : public CSmartDialog {
 public:
  static constexpr int kName = 101, kChance = 102, kHelp = 9;
  static constexpr std::size_t kNameLength = 255;

  ModifyDialog(wxWindow* parent, const std::string& name, int32_t chance);

  bool OnInitDialog() override;
  void OnOK() override;

  const std::string& Name() const { return name; }
  int32_t Chance() const { return chance; }

 private:
  std::string name;
  int32_t chance;
};

}  // namespace cvedit
