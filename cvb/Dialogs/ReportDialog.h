#pragma once
// A small text dialog for reports: the results of fire, melee and movement,
// the computer opponent's actions and the Command Report. It may close
// itself after a display time ("auto-advance"); OK then reads "Stop" and
// stops the countdown instead of closing. A modeless report shows itself
// when its text is set.

#include <wx/timer.h>

#include <string>

#include "xmfc/CSmartDialog.h"

inline constexpr char kReportOKTemplate[] = "ReportOKDialog";
inline constexpr char kReportOKCancelTemplate[] = "ReportOKCancelDialog";
inline constexpr char kCommandTemplate[] = "CommandDialog";

// The longest report text kept; a longer one is cut there.
inline constexpr size_t kReportTextLimit = 10240;

// The report text as the edit control shows it: each line feed becomes CR
// LF, a line feed that ends the text is dropped, and the copy stops before
// the limit without splitting a CR LF pair.
std::string ReportText(const std::string& text, size_t limit = kReportTextLimit);

// Adds the three report templates once.
void RegisterReportTemplates();

class ReportDialog : public CSmartDialog {
 public:
  static constexpr int kEditId = 101;
  static constexpr int kAdvanceTimer = 1;

  ReportDialog(const std::string& templateName, wxWindow* parent, bool modal);
  // The window is created later from a template by the caller.
  explicit ReportDialog(bool modal);
  ~ReportDialog() override;

  void SetReport(const std::string& text, const std::string& title);
  bool OnInitDialog() override;
  void OnOK() override;

  const std::string& Text() const { return text; }
  bool IsAutoAdvancing() const { return autoAdvance; }

  bool autoAdvance = false;
  int displayTime = 1500;  // ms

 private:
  void OnTimer(wxTimerEvent& event);
  void PutTextIntoEdit();

  std::string title;
  bool modal;
  std::string text;
  wxTimer timer;
};
