/*
 * Runs a modal dialog round a fixed sequence that derived classes fill in. Run opens it,
 * OnInitDialog calls FillControls, OnOK asks CheckControls whether it may close, and Run calls
 * ReadControls once the dialog has ended. The helpers find controls by template id and do nothing,
 * or return an empty result, when the id names no control of the right kind.
 */
#include "HexDialogBase.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cctype>
#include <limits>

#include "Base/Title.h"
#include "addons/Manuals.h"
#include "addons/UiServices.h"
#include "xmfc/DialogPlacement.h"

namespace cvedit {

// Text after the digits is ignored: " -7x" gives -7, while "+ 5" gives nothing because a digit
// must follow the sign directly. With a limit of 4, "12345" reads as 1234.
std::optional<int32_t> ScanNumber(const std::string& text, std::size_t limit) {
  const std::string field = text.substr(0, limit);
  std::size_t at = 0;
  while (at < field.size() && std::isspace(static_cast<unsigned char>(field[at]))) ++at;
  bool negative = false;
  if (at < field.size() && (field[at] == '-' || field[at] == '+')) negative = field[at++] == '-';
  if (at >= field.size() || !std::isdigit(static_cast<unsigned char>(field[at]))) return std::nullopt;
  int64_t value = 0;
  // One above the largest 32-bit value, so that a negative number can still reach -2147483648.
  // Holding the sum here at each digit keeps the 64-bit value from overflowing however long the
  // field is.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; at < field.size() && std::isdigit(static_cast<unsigned char>(field[at])); ++at) {
    value = std::min(value * 10 + (field[at] - '0'), kLimit);
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The topic is kept as a pointer, so the string must outlive the dialog.
HexDialogBase::HexDialogBase(const std::string& templateName, wxWindow* owner, const char* helpTopic)
    : CSmartDialog(templateName, owner, 0.5f, 0.5f, 0), helpTopic(helpTopic) {
  Bind(wxEVT_BUTTON, &HexDialogBase::OnHelp, this, WxIdOf(kHelpId));
}

int HexDialogBase::Run() {
  accepted = false;
  const int result = DoModal();
  // Runs after Cancel too, so a derived dialog's members may have changed; callers must go by the
  // return value before they store anything.
  ReadControls();
  return result == 1 ? 1 : 2;
}

bool HexDialogBase::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  FillControls();
  CentreOnParent();
  return true;
}

void HexDialogBase::OnOK() {
  const std::string refusal = CheckControls();
  if (!refusal.empty()) {
    GetUi().MessageBox(refusal, kRefusalCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  accepted = true;
  CSmartDialog::OnOK();
}

void HexDialogBase::CheckRadio(int id) {
  if (auto* radio = dynamic_cast<wxRadioButton*>(GetDlgItem(id))) radio->SetValue(true);
}

// Tries a radio button first, then a check box.
bool HexDialogBase::IsChecked(int id) const {
  if (auto* radio = dynamic_cast<wxRadioButton*>(GetDlgItem(id))) return radio->GetValue();
  if (auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(id))) return box->GetValue();
  return false;
}

void HexDialogBase::SetChecked(int id, bool on) {
  if (auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(id))) box->SetValue(on);
}

std::string HexDialogBase::Text(int id) const {
  if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(id))) return edit->GetValue().utf8_string();
  return {};
}

void HexDialogBase::SetText(int id, const std::string& text) {
  if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(id))) edit->ChangeValue(wxString::FromUTF8(text));
}

void HexDialogBase::HideNoneButton(int id) {
  if (wxWindow* button = GetDlgItem(id)) button->Hide();
}

void HexDialogBase::ShowControl(int id, bool shown) {
  if (wxWindow* control = GetDlgItem(id)) {
    control->Show(shown);
    control->Enable(shown);
  }
}

void HexDialogBase::OnHelp(wxCommandEvent&) {
  OpenManualAt(InstalledTitleTypeInfo().editorManual, helpTopic);
}

}  // namespace cvedit
