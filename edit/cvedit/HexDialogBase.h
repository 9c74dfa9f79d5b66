#pragma once
// The common ground of the Hexes menu's modal dialogs: built on a template,
// centred on their owner, filled when they open and read when they close
// (OK and Cancel alike); the command applies what was read only after OK.
// A dialog may refuse OK with a message box and stay open. GTK cannot show a
// radio group with nothing checked, so each group ends in a hidden button
// that stands for "none".

#include <cstdint>
#include <optional>
#include <string>

#include "xmfc/CSmartDialog.h"

namespace cvedit {

// A "%d" field: blanks, an optional sign and digits among the first `limit`
// characters; nothing when no digit follows. Values beyond 32 bits are held
// at the nearest bound.
std::optional<int32_t> ScanNumber(const std::string& text, std::size_t limit);

class HexDialogBase : public CSmartDialog {
 public:
  static constexpr int kHelpId = 9;
  // The caption of the boxes that refuse an entry.
  static constexpr char kRefusalCaption[] = "Invalid input";

  // `helpTopic` null opens the manual at its start.
  HexDialogBase(const std::string& templateName, wxWindow* owner, const char* helpTopic);

  // Runs the dialog and reads its controls: 1 after OK, else 2.
  int Run();
  bool OnInitDialog() override;
  void OnOK() override;
  // True once OK got past the dialog's checks.
  bool Accepted() const { return accepted; }

  // Control helpers by template id.
  void CheckRadio(int id);
  bool IsChecked(int id) const;
  void SetChecked(int id, bool on);
  std::string Text(int id) const;
  void SetText(int id, const std::string& text);

 protected:
  virtual void FillControls() = 0;
  virtual void ReadControls() = 0;
  // A refusal text keeps the dialog open; empty lets OK through.
  virtual std::string CheckControls() { return {}; }
  // The hidden button of a radio group, checked for "none".
  void HideNoneButton(int id);
  // Shows or hides and enables or disables a control together.
  void ShowControl(int id, bool shown);

 private:
  void OnHelp(wxCommandEvent&);

  const char* helpTopic;
  bool accepted = false;
};

}  // namespace cvedit
