// Reports: a message on the map when on-map results are on, otherwise the
// report dialog, with the owner, auto-advance and display time that the
// report sequence in progress has set.

#include "Ai/Control/Control.h"
#include "addons/Paths.h"
#include "cvb/Appl/ApplWindow.h"
#include "cvb/Dialogs/ReportDialog.h"
#include "view/Draw.h"

void ApplWindow::ShowReport(const std::string& text, const std::string& title, int column, int row) {
  if (Options().onMap.Get()) {
    mapView->ShowMapMessage(text, column, row, false);
    return;
  }
  if (reportDisplayTime == 0) return;
  ReportDialog dialog(kReportOKTemplate, reportOwner, true);
  dialog.autoAdvance = reportAutoAdvance;
  dialog.displayTime = reportDisplayTime;
  dialog.SetReport(text, title);
  dialog.DoModal();
  Update();
}

void ApplWindow::SetReportDelay(int milliseconds) {
  savedReportDisplayTime = reportDisplayTime;
  reportDisplayTime = milliseconds;
}

void ApplWindow::RestoreReportDelay() { reportDisplayTime = savedReportDisplayTime; }

void ApplWindow::SetReportContext(wxWindow* owner, bool autoAdvance, int milliseconds) {
  savedReportOwner = reportOwner;
  savedReportAutoAdvance = reportAutoAdvance;
  reportOwner = owner;
  // A report sequence never switches auto-advance off.
  reportAutoAdvance = autoAdvance || reportAutoAdvance;
  SetReportDelay(milliseconds);
}

void ApplWindow::RestoreReportContext() {
  reportOwner = savedReportOwner;
  reportAutoAdvance = savedReportAutoAdvance;
  RestoreReportDelay();
}

void ApplWindow::ShowCommandReport(const std::string& text, int side) {
  if (continuousModeOn || continuousMode != 0 || commandReportOpen) return;
  const std::string title = std::string(SideName(side != 0 ? 1 : 0).c_str()) + " Command Report";
  commandReportOpen = true;
  ReportDialog dialog(kCommandTemplate, this, true);
  dialog.SetReport(text, title);
  dialog.DoModal();
  commandReportOpen = false;
}
