#pragma once
// The modal "Label Dialog": the text, size, justification and type of the
// label that the next click in label mode adds. Its label lasts between runs:
// every close (OK and Cancel alike) rebuilds it from the controls, so a
// cancelled edit is offered again, and a pick-up sets it from the label
// picked up.

#include <string>

#include "Base/Map/MapLabel.h"
#include "xmfc/CSmartDialog.h"

class wxSpinButton;
class wxSpinEvent;

class LabelDialog : public CSmartDialog {
 public:
  static constexpr int kIdText = 101;
  static constexpr int kIdSize = 110;
  static constexpr int kIdSizeSpin = 111;
  static constexpr int kIdLeft = 103, kIdCenter = 104, kIdRight = 105;
  static constexpr int kIdPlain = 107, kIdWater = 108, kIdTrees = 109;
  static constexpr int kIdHelp = 9;
  static constexpr int kTextLimit = 79;
  static constexpr int kMaxSize = 3;

  explicit LabelDialog(wxWindow* owner);

  // Runs the dialog: 1 (OK) or 2 (Cancel). The label is rebuilt either way.
  int Run();
  bool OnInitDialog() override;

  MapLabel label;

  // The size a size field gives: its leading whole number among the first
  // nine characters, 0 without one, held to 0..3.
  static int SizeFromText(const std::string& text);
  // Rebuilds the label from the controls, keeping its position.
  void ReadControls();

 private:
  void OnSpin(wxSpinEvent& event);
  void OnHelp(wxCommandEvent& event);
  void CheckRadio(int id);
  bool IsChecked(int id) const;

  wxSpinButton* spin = nullptr;
};

// Registers the dialog's template.
void RegisterLabelDialogTemplate();
