/*
 * Keeps a report's title and text and shows them in a read-only edit control. SetReport stores
 * both; a modal report, or one without a window yet, shows them when OnInitDialog runs, an open
 * modeless one at once. With autoAdvance set before the dialog opens, OnInitDialog also starts a
 * one-shot timer, which closes the report unless the OK button stops it first.
 */
#include "cvb/Dialogs/ReportDialog.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include <strings.h>

#include "xmfc/DialogPlacement.h"
#include "xmfc/DialogTemplate.h"

// The limit counts the characters written, CR included, and may be reached exactly. "ab\ncd" with
// limit 4 gives "ab" and CR LF; with limit 3 the pair would make 4, so only "ab" is left.
std::string ReportText(const std::string& text, size_t limit) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      if (i + 1 == text.size()) break;  // no empty last line
      if (out.size() + 2 > limit) break;
      out += "\r\n";
    } else {
      if (out.size() + 1 > limit) break;
      out += text[i];
    }
  }
  return out;
}

void RegisterReportTemplates() {
  const std::vector<ControlTemplate> edit = {{ReportDialog::kEditId, ControlKind::MultiLineEdit, "", 8, 8, 324, 150}};
  DialogTemplate ok{kReportOKTemplate, "Report Dialog", 340, 200, kDialogCaption | kDialogResizable, edit};
  ok.controls.push_back({1, ControlKind::DefaultButton, "OK", 135, 166, 70, 26});
  // The phase report's "*****" headings stay on one line each.
  DialogTemplate command{kCommandTemplate, "Report Dialog", 560, 320, kDialogCaption | kDialogResizable,
                         {{ReportDialog::kEditId, ControlKind::MultiLineEdit, "", 8, 8, 544, 270}}};
  command.controls.push_back({1, ControlKind::DefaultButton, "OK", 245, 286, 70, 26});
  DialogTemplate okCancel = ok;
  okCancel.name = kReportOKCancelTemplate;
  // Moves OK from 135 to 90 to make room for Cancel at 180. This relies on OK being the last
  // control when the template is copied.
  okCancel.controls.back().x = 90;
  okCancel.controls.push_back({2, ControlKind::Button, "Cancel", 180, 166, 70, 26});
  RegisterDialogTemplates({ok, command, okCancel});
}

ReportDialog::ReportDialog(const std::string& templateName, wxWindow* parent, bool modal)
    : CSmartDialog(templateName, parent, modal ? 0.5f : 0.75f, modal ? 0.5f : 0.25f, kRememberPosition | kRememberSize),
      modal(modal),
      timer(this, kAdvanceTimer) {
  RegisterReportTemplates();
  Bind(wxEVT_TIMER, &ReportDialog::OnTimer, this, kAdvanceTimer);
}

ReportDialog::ReportDialog(bool modal)
    : CSmartDialog(modal ? 0.5f : 0.75f, modal ? 0.5f : 0.25f, kRememberPosition | kRememberSize),
      modal(modal),
      timer(this, kAdvanceTimer) {
  RegisterReportTemplates();
  Bind(wxEVT_TIMER, &ReportDialog::OnTimer, this, kAdvanceTimer);
}

ReportDialog::~ReportDialog() { timer.Stop(); }

void ReportDialog::SetReport(const std::string& newText, const std::string& newTitle) {
  title = newTitle;
  text = ReportText(newText);
  // OnInitDialog does the rest for a window that is still to come.
  if (modal || !GetHandle()) return;
  PutTextIntoEdit();
  if (!title.empty()) SetTitle(wxString::FromUTF8(title));
  Show();
}

void ReportDialog::PutTextIntoEdit() {
  if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(kEditId))) {
    edit->SetEditable(false);
    // GTK's control breaks lines at a line feed and would show the CR.
    wxString shown = wxString::FromUTF8(text);
    shown.Replace("\r\n", "\n");
    // ChangeValue sends no text event, which SetValue would.
    edit->ChangeValue(shown);
  }
}

bool ReportDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  if (!title.empty()) SetTitle(wxString::FromUTF8(title));
  PutTextIntoEdit();
  if (autoAdvance) {
    timer.StartOnce(displayTime);
    if (wxWindow* ok = GetDlgItem(1)) ok->SetLabel("Stop");
  }
  // Control 2, Cancel, is in this template alone, so the other layout leaves it out.
  if (strcasecmp(Name().c_str(), kReportOKCancelTemplate) == 0)
    AddLayoutItems({{kEditId, 9, 3}, {1, 10, 0}, {2, 6, 0}}, 0);
  else
    AddLayoutItems({{kEditId, 9, 3}, {1, 2, 0}}, 0);
  return true;
}

void ReportDialog::OnOK() {
  if (autoAdvance) {
    // The first press stops the countdown; the report stays to be read.
    timer.Stop();
    autoAdvance = false;
    if (wxWindow* ok = GetDlgItem(1)) ok->SetLabel("OK");
    return;
  }
  CSmartDialog::OnOK();
}

// Time has run out: the report closes as by OK, past the branch of OnOK that only stops the
// countdown.
void ReportDialog::OnTimer(wxTimerEvent&) {
  autoAdvance = false;
  CSmartDialog::OnOK();
}
