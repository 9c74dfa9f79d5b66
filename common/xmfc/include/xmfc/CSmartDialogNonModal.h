#pragma once
// The modeless form of the remembered dialog. Its owner shows and hides it
// with ShowWindow only; any other attempt to show it while the owner last
// hid it is ignored, so moving, sizing or restoring windows never makes a
// hidden pane appear. Keys pressed with Alt while it has the focus go
// through the owning frame's accelerator table, so the owner's shortcuts
// keep working.

#include "xmfc/CSmartDialog.h"

// The classic show commands the owner passes.
inline constexpr int kShowHide = 0;
inline constexpr int kShowNormal = 5;

class CSmartDialogNonModal : public CSmartDialog {
 public:
  CSmartDialogNonModal(float vertical, float horizontal, int placementFlags);

  // Shows the window for the plain show command and hides it for any other;
  // only the plain show marks the dialog visible.
  void ShowWindow(int command);
  bool IsMarkedVisible() const { return visible; }

  // Refused while the owner has the dialog hidden.
  bool Show(bool show = true) override;

  // Offers an Alt key press to the owning frame's accelerator table; true
  // when the table turned it into a command, which the frame then ran.
  bool TranslateAltKey(const wxKeyEvent& event);

 private:
  void OnCharHook(wxKeyEvent& event);
  void OnShown(wxShowEvent& event);

  bool visible = false;
  // Set while ShowWindow itself changes the window.
  bool showing = false;
};
