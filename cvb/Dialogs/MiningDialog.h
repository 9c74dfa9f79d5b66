#pragma once
// The "Direction Dialog" of breastworks, ladders and mining: one radio
// button per hexside, only the allowed ones enabled (the only one checked
// when there is a single choice). The caption names the work. The chosen
// direction is read after DoModal; None when no button was checked.

#include <array>
#include <string>

#include "Base/DirectionSet.h"
#include "addons/Manuals.h"
#include "xmfc/CSmartDialog.h"

class wxRadioButton;

inline constexpr char kMiningDialogTemplate[] = "MiningDialog";

class MiningDialog : public CSmartDialog {
 public:
  static constexpr int kFirstButtonId = 1801;  // 1801 + n stands for direction bit n
  static constexpr int kHelpId = 9;

  MiningDialog(const std::string& templateName, wxWindow* parent, DirectionSet allowed, std::string title,
               HelpTopic help = {"user.pdf", ""});
  bool OnInitDialog() override;
  int DoModal();

  wxRadioButton* Button(int index) const { return buttons[index]; }
  DirectionSet chosen{DirectionSet::None};

 private:
  void ReadBack();

  DirectionSet allowed;
  std::string title;
  std::array<wxRadioButton*, 6> buttons{};
};
