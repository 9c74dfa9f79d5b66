#include "cvb/Dialogs/CommDialog.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "cvb/Dialogs/PlayModeTemplates.h"

CommDialog::CommDialog(std::string playerName, SendLine send)
    : CSmartDialogNonModal(0.75f, 0.75f, 0),
      playerName(std::move(playerName)),
      send(std::move(send)),
      flashTimer(this, kFlashTimer) {
  RegisterPlayModeTemplates();
  Bind(wxEVT_TIMER, &CommDialog::OnFlashTimer, this, kFlashTimer);
}

CommDialog::~CommDialog() {
  flashTimer.Stop();
#ifdef __WXGTK__
  // GTK takes the flash back by a timeout of its own, which the window does
  // not cancel when it goes: a window that goes within seconds of a flash
  // would be reached after its end. Asking once more with the lasting kind
  // of flash cancels that timeout and sets none.
  if (m_urgency_hint >= 0) RequestUserAttention(wxUSER_ATTENTION_ERROR);
#endif
}

bool CommDialog::Create(wxWindow* parent) {
  if (!CSmartDialogNonModal::Create(kCommDialogTemplate, parent)) return false;
  SetName("CommDialog");
  return true;
}

bool CommDialog::OnInitDialog() {
  CSmartDialogNonModal::OnInitDialog();
  if (auto* input = dynamic_cast<wxTextCtrl*>(GetDlgItem(kInputField))) input->SetMaxLength(kMaxTyped);
  if (auto* shown = dynamic_cast<wxTextCtrl*>(GetDlgItem(kHistoryField))) shown->SetEditable(false);
  ShowHistory();
  PlaceAtThreeQuarters(this, GetParent());
  return true;
}

std::string CommDialog::ComposeLine(const std::string& name, const std::string& typed, bool sideOnly) {
  const std::string text = wxString::FromUTF8(typed).Left(kMaxTyped).utf8_string();
  return sideOnly ? "(" + name + "): " + text : name + ": " + text;
}

std::string CommDialog::AppendToHistory(const std::string& history, const std::string& text) {
  wxString joined = wxString::FromUTF8(history);
  if (!joined.empty()) joined += "\n";
  joined += wxString::FromUTF8(text);
  // Counted in characters, so a cut never splits one.
  if (joined.length() > kMaxHistory) joined = joined.Right(kMaxHistory);
  return joined.utf8_string();
}

void CommDialog::OnOK() {
  auto* input = dynamic_cast<wxTextCtrl*>(GetDlgItem(kInputField));
  if (!input) return;
  const std::string typed = input->GetValue().utf8_string();
  if (typed.empty()) return;
  auto* sideOnlyBox = dynamic_cast<wxCheckBox*>(GetDlgItem(kSideOnlyBox));
  const bool sideOnly = sideOnlyBox && sideOnlyBox->GetValue();
  const std::string line = ComposeLine(playerName, typed, sideOnly);
  input->Clear();
  history = AppendToHistory(history, line);
  ShowHistory();
  if (send) send(line, sideOnly);
}

void CommDialog::OnCancel() {
  flashTimer.Stop();
  ShowWindow(kShowHide);
}

void CommDialog::AppendMessage(const std::string& text) {
  history = AppendToHistory(history, text);
  // A line that comes before the window is made waits in the history.
  if (!GetHandle()) return;
  ShowWindow(kShowNormal);
  ShowHistory();
  Flash();
  flashTimer.StartOnce(kFlashMilliseconds);
}

void CommDialog::ShowHistory() {
  auto* shown = dynamic_cast<wxTextCtrl*>(GetDlgItem(kHistoryField));
  if (!shown) return;
  shown->ChangeValue(wxString::FromUTF8(history));
  shown->ShowPosition(shown->GetLastPosition());
}

void CommDialog::Flash() { RequestUserAttention(); }

void CommDialog::OnFlashTimer(wxTimerEvent&) {
  flashTimer.Stop();
  Flash();
}
