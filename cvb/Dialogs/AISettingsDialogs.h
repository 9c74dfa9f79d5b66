#pragma once
// Two modal dialogs of the A/I menu that edit values of the battle: the
// automatic defensive fire ranges of the side to move ("Auto DF Dialog")
// and the advantage given to one side ("Advantage Dialog"). Each reads its
// controls back when DoModal returns, however it closed; the caller decides
// whether to use the values.

#include "xmfc/CSmartDialog.h"

inline constexpr char kADFTemplate[] = "ADFDialog";
inline constexpr char kAdvantageTemplate[] = "AdvantageDialog";

class ADFDialog : public CSmartDialog {
 public:
  static constexpr int kInfantryMin = 101;  // 101-103 infantry Min, Med, Max
  static constexpr int kArtilleryMin = 104;  // 104-106 artillery Min, Med, Max

  explicit ADFDialog(wxWindow* parent);
  int DoModal();
  bool OnInitDialog() override;

  int infantry = 1;   // 0 Min, 1 Med, 2 Max
  int artillery = 1;

 private:
  void ReadBack();
};

class AdvantageDialog : public CSmartDialog {
 public:
  static constexpr int kSliderId = 101;
  static constexpr int kSideALabel = 102;
  static constexpr int kSideBLabel = 103;

  explicit AdvantageDialog(wxWindow* parent);
  int DoModal();
  bool OnInitDialog() override;

  int advantage = 0;  // +100 all to side A, -100 all to side B
};
