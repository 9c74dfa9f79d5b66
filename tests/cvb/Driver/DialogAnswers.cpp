/*
 * Answers modal dialogs in a user's place. wxWidgets calls Enter before it shows a dialog and
 * takes a result other than wxID_NONE as the dialog's own, so nothing appears. Enter notes the
 * dialog, finds a reply by its title and hands it to Answer, which fills the fields, sets the file
 * and then presses the button. One-shot replies go before standing ones, and the phase box's
 * default counts only when neither fits. The lists of seen and unexpected dialogs only grow, so
 * questions about them cover the whole run.
 */
#include "DialogAnswers.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>

#include "cvb/PhaseMenu/PhaseDialog.h"
#include "xmfc/DialogTemplate.h"

namespace {

std::string Utf8(const wxString& text) { return text.utf8_string(); }

// A field's control, whatever its kind, takes the text.
bool FillControl(wxWindow* control, const std::string& text) {
  const wxString value = wxString::FromUTF8(text);
  if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
    // ChangeValue sends no text event, so the dialog's handlers do not run while the fields are
    // filled.
    edit->ChangeValue(value);
  } else if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
    box->SetValue(text == "1");
  } else if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
    radio->SetValue(text == "1");
  } else if (auto* choice = dynamic_cast<wxChoice*>(control)) {
    // False when no entry has exactly this text, which Answer then logs.
    return choice->SetStringSelection(value);
  } else if (auto* list = dynamic_cast<wxListBox*>(control)) {
    return list->SetStringSelection(value);
  } else {
    return false;
  }
  return true;
}

int ButtonId(const std::string& press) {
  if (press == "ok") return wxID_OK;
  if (press == "cancel") return wxID_CANCEL;
  if (press == "yes") return wxID_YES;
  if (press == "no") return wxID_NO;
  // Any other word is read as a button's template number and turned into its wxWidgets id.
  return WxIdOf(std::atoi(press.c_str()));
}

}  // namespace

bool DialogAnswers::Seen(const std::string& text) const {
  return std::any_of(seen.begin(), seen.end(), [&](const std::string& s) { return s.find(text) != std::string::npos; });
}

size_t DialogAnswers::Waiting() const {
  return std::count_if(replies.begin(), replies.end(), [](const DialogReply& r) { return !r.standing; });
}

int DialogAnswers::Enter(wxDialog* dialog) {
  const std::string title = Utf8(dialog->GetTitle());
  std::string shown = title;
  if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) shown += ": " + Utf8(box->GetMessage());
  seen.push_back(shown);
  log("dialog " + shown + " (" + Utf8(dialog->GetName()) + ", " + Utf8(dialog->GetClassInfo()->GetClassName()) + ")");

  auto matches = [&](const DialogReply& r) { return r.title == title; };
  auto once = std::find_if(replies.begin(), replies.end(), [&](const DialogReply& r) { return !r.standing && matches(r); });
  if (once != replies.end()) {
    // Copied first, because erasing destroys the reply that `once` points to.
    const DialogReply reply = *once;
    replies.erase(once);
    return Answer(dialog, reply);
  }
  auto standing = std::find_if(replies.begin(), replies.end(), [&](const DialogReply& r) { return r.standing && matches(r); });
  if (standing != replies.end()) return Answer(dialog, *standing);
  // Known by its window name, not its title. A scripted reply was looked for first and so
  // overrides this.
  if (dialog->GetName() == kPhaseBoxName) return wxID_OK;
  unexpected.push_back(shown);
  log("unexpected dialog " + shown);
  return wxID_CANCEL;
}

int DialogAnswers::Answer(wxDialog* dialog, const DialogReply& reply) {
  for (const auto& [id, text] : reply.fields) {
    wxWindow* control = dialog->FindWindow(WxIdOf(id));
    // A field that cannot be filled is only logged, and the reply still goes on to its button.
    if (!control || !FillControl(control, text)) log("dialog " + reply.title + ": control " + std::to_string(id) + " cannot take \"" + text + "\"");
  }
  if (!reply.file.empty()) {
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) files->SetPath(wxString::FromUTF8(reply.file));
  }
  const int id = ButtonId(reply.press);
  // These four go straight back as the dialog's result, without a button event being sent.
  if (id == wxID_OK || id == wxID_CANCEL || id == wxID_YES || id == wxID_NO) return id;
  // Another button acts first, as a click on it would.
  wxCommandEvent press(wxEVT_BUTTON, id);
  press.SetEventObject(dialog->FindWindow(id));
  dialog->ProcessWindowEvent(press);
  return id;
}
