/*
 * Runs four modal dialogs on one shared base. OnInitDialog fills the fields through SetField,
 * DoModal waits for the close, and then TakeResults copies the fields into the members behind the
 * getters. Until DoModal returns, those getters still give the values set at construction.
 * SetField and FieldText take the same length limit for a field, so what can be typed is also what
 * is read back. Only the timer dialog can refuse OK.
 */
#include "cvb/Dialogs/PlayModeDialogs.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cctype>
#include <climits>

#include "addons/MessageBoxX.h"
#include "addons/Paths.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/PlayModeTemplates.h"

namespace {

// Text that is all blanks leaves first at the end and last at the beginning, so the comparison
// yields an empty string instead of a reversed range. The unsigned char parameter matters because
// isspace is undefined for the negative values that UTF-8 bytes can have as plain char.
std::string Trimmed(const std::string& text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

// The text's leading number as the C library reads it (blanks, a sign,
// digits; none gives 0), held at the ends of a long long.
long long LeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // Takes at most one sign, so "-5" gives -5 while "--5" stops at the second sign and gives 0.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    // Checked before the multiplication: a value up to this bound, times ten plus a digit of 9,
    // still fits, so the next line cannot overflow.
    if (value > (LLONG_MAX - 9) / 10) return negative ? LLONG_MIN : LLONG_MAX;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

// --- The shared part ---

PlayModeDialog::PlayModeDialog(const char* templateName, wxWindow* parent)
    : CSmartDialog(templateName, parent, 0.5f, 0.5f, 0) {
  RegisterPlayModeTemplates();
}

int PlayModeDialog::DoModal() {
  const int result = CSmartDialog::DoModal();
  // The subclass reads its controls here, so they must still exist after the modal loop has ended.
  TakeResults();
  return result;
}

std::string PlayModeDialog::FieldText(int id, size_t maxChars) const {
  auto* field = dynamic_cast<wxTextCtrl*>(GetDlgItem(id));
  // A missing control, or one of another kind, reads as empty text, which each TakeResults then
  // treats like a field left blank.
  if (!field) return {};
  // Cut by characters, never inside one.
  return field->GetValue().Left(maxChars).utf8_string();
}

void PlayModeDialog::SetField(int id, const std::string& text, size_t maxChars) {
  auto* field = dynamic_cast<wxTextCtrl*>(GetDlgItem(id));
  if (!field) return;
  field->SetMaxLength(static_cast<unsigned long>(maxChars));
  // SetMaxLength limits typing but not text set by code, hence the cut here too. ChangeValue,
  // unlike SetValue, sends no text-changed event.
  field->ChangeValue(wxString::FromUTF8(text).Left(maxChars));
}

// --- Player Dialog ---

PlayerDialog::PlayerDialog(wxWindow* parent, PlayerIdentity start)
    : PlayModeDialog(kPlayerDialogTemplate, parent), start(start), identity(std::move(start)) {}

bool PlayerDialog::OnInitDialog() {
  PlayModeDialog::OnInitDialog();
  SetField(kNameField, start.name, kMaxName);
  if (auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(kHostSideBox))) {
    box->SetValue(start.hostSide);
    box->Enable(!start.hostSide);
  }
  return true;
}

void PlayerDialog::TakeResults() {
  // Players without a name are not announced to the others; a blank name
  // keeps the one offered.
  const std::string name = FieldText(kNameField, kMaxName);
  // Trimming only decides whether the name is blank. A name such as " Ann " is stored with its
  // blanks.
  identity.name = Trimmed(name).empty() ? start.name : name;
  auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(kHostSideBox));
  identity.hostSide = box ? box->GetValue() : start.hostSide;
}

// --- IP Address Dialog ---

IPAddressDialog::IPAddressDialog(wxWindow* parent) : PlayModeDialog(kIPAddressDialogTemplate, parent) {}

bool IPAddressDialog::OnInitDialog() {
  PlayModeDialog::OnInitDialog();
  SetField(kAddressField, "", kMaxAddress);
  return true;
}

void IPAddressDialog::TakeResults() { address = Trimmed(FieldText(kAddressField, kMaxAddress)); }

// --- Key Dialog ---

KeyDialog::KeyDialog(wxWindow* parent, int side) : PlayModeDialog(kKeyDialogTemplate, parent), side(side) {}

std::string KeyDialog::PromptFor(int side) {
  // SideName is called for 0 and 1 only.
  if (side != 0 && side != 1) return "Encryption key:";
  return std::string(SideName(side).c_str()) + " encryption key:";
}

bool KeyDialog::OnInitDialog() {
  PlayModeDialog::OnInitDialog();
  if (wxWindow* prompt = GetDlgItem(kPromptLabel)) prompt->SetLabel(wxString::FromUTF8(PromptFor(side)));
  SetField(kKeyField, "", kMaxKey);
  CentreOnParent();
  return true;
}

// The key is taken untrimmed, unlike the address, so blanks around it count as part of it.
void KeyDialog::TakeResults() { key = FieldText(kKeyField, kMaxKey); }

// --- Timer Dialog ---

TimerDialog::TimerDialog(wxWindow* parent, int minutes)
    : PlayModeDialog(kTimerDialogTemplate, parent), minutes(std::clamp(minutes, 0, kMaxMinutes)) {}

std::optional<int> TimerDialog::MinutesOf(const std::string& text) {
  const long long number = LeadingNumber(text);
  // 1440 passes and 1441 does not. Trailing text is ignored, so "90 min" gives 90, and an empty
  // field gives 0.
  if (number < 0 || number > kMaxMinutes) return std::nullopt;
  return static_cast<int>(number);
}

bool TimerDialog::OnInitDialog() {
  PlayModeDialog::OnInitDialog();
  SetField(kMinutesField, std::to_string(minutes), 16);
  return true;
}

void TimerDialog::OnOK() {
  // Returning without the base OnOK keeps the dialog open, with the focus back in the field for
  // another try.
  if (!MinutesOf(FieldText(kMinutesField, 16))) {
    MessageBoxX(kRangeRefusal, "Timer Dialog", MB_OK | MB_ICONWARNING);
    if (wxWindow* field = GetDlgItem(kMinutesField)) field->SetFocus();
    return;
  }
  PlayModeDialog::OnOK();
}

void TimerDialog::TakeResults() {
  const long long number = LeadingNumber(FieldText(kMinutesField, 16));
  // Clamped because Cancel bypasses the check in OnOK: a field left at "2000" gives 1440 and "-5"
  // gives 0.
  minutes = static_cast<int>(std::clamp<long long>(number, 0, kMaxMinutes));
}
