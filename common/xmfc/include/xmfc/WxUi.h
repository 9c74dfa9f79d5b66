#pragma once
// The GUI's message boxes: a real wxMessageDialog behind the program's UI
// seam, so every box of the program (MessageBoxX, log lines with a box) goes
// through one place that tests can script.

#include "addons/UiServices.h"

class WxUiServices : public UiServices {
 public:
  // Shows a modal box owned by the active window and answers IDOK, IDCANCEL,
  // IDYES or IDNO.
  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
};

// Installs one program-wide WxUiServices as the services in force, and
// brings dialogs to the front (BringDialogsToFront).
void InstallWxUi();

// From now on every modal dialog of the program raises itself once it is
// shown, above the frame it is transient for.
void BringDialogsToFront();

// Sends wx's own log lines and failed assertions to standard error: a wx box
// shown at idle would wait for a click that a headless run never gives.
void RouteWxDiagnosticsToStderr();
