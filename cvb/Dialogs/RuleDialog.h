#pragma once
// The modal "Optional Rules Dialog": one check box per optional rule (box
// 101 + k shows bit 1 << k; there is no box 101). Editable when a new battle
// starts; read-only for the rules of a battle in progress, where every click
// only says so. After the run the caller reads the mask, rebuilt from the
// boxes; it means something only when the run ended with OK.

#include <cstdint>
#include <string>

#include "xmfc/CSmartDialog.h"

inline constexpr char kRuleDialogTemplate[] = "RuleDialog";
inline constexpr char kRulesReadOnlyMessage[] = "Optional rules can only be changed at the beginning of a scenario";

// Adds the dialog's template once.
void RegisterRuleDialogTemplate();

class RuleDialog : public CSmartDialog {
 public:
  static constexpr int kFirstBox = 101;
  static constexpr int kRuleCount = 28;
  static constexpr int kDefaultButton = 1006;
  static constexpr int kHelpButton = 9;
  static constexpr int kNoMeleeEliminationsBox = 119;
  static constexpr int kPartialRetreatsBox = 106;

  RuleDialog(const std::string& templateName, wxWindow* parent, uint32_t ruleMask, bool readOnly);

  bool OnInitDialog() override;
  // Runs the dialog; the mask is rebuilt from the boxes when it closes.
  int DoModal();

  uint32_t RuleMask() const { return ruleMask; }

  // What a click on a box or a button does (the event handlers call these).
  void OnBoxClicked(int boxId);
  void OnDefault();

 private:
  void ShowMask();
  void AddToolTips();
  void RebuildMask();
  void ShowReadOnlyMessage();
  void OnCheckBoxEvent(wxCommandEvent& event);
  void OnButtonEvent(wxCommandEvent& event);

  uint32_t ruleMask;
  bool readOnly;
};
