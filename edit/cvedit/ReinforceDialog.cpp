/*
 * Edits copies of a reinforcement's values and of its alternate arrival hexes in two dialogs that
 * share their parsing and refusal helpers. OnInitDialog fills the controls from the copy,
 * ReadControls brings them back and returns the text of a refusal, and OnOK closes the dialog when
 * that text is empty. The alternates change in the copy as soon as one is added or deleted, the
 * other values when the controls are read. Callers take Values() or Value() after an accepted
 * reading.
 */
#include "ReinforceDialog.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <sstream>

#include "Base/Map/Map.h"
#include "Base/Title.h"
#include "ScheduleRows.h"
#include "addons/Manuals.h"
#include "addons/UiServices.h"

namespace cvedit {

namespace {

constexpr int32_t kMaxChance = 100;
constexpr int kFirstCaption = 401;

DialogTemplate ReinforceTemplate() {
  using K = ControlKind;
  using R = ReinforceDialog;
  // Braced lists are evaluated from left to right, so the captions are numbered in the order
  // written: "Year" gets 401, "Month" 402 and so on to 409. They stay clear of the ids of the
  // controls that are read.
  int caption = kFirstCaption;
  return {kReinforceDialogTemplate,
          "Reinforce Dialog",
          440,
          330,
          kDialogCaption,
          {
              {caption++, K::Label, "Year", 10, 14, 40, 20},
              {R::kYear, K::Edit, "", 50, 10, 60, 26},
              {caption++, K::Label, "Month", 120, 14, 45, 20},
              {R::kMonth, K::DropList, "", 165, 8, 115, 30},
              {caption++, K::Label, "Day", 288, 14, 30, 20},
              {R::kDay, K::DropList, "", 318, 8, 62, 30},
              {caption++, K::Label, "Hour", 10, 52, 40, 20},
              {R::kHour, K::DropList, "", 50, 46, 90, 30},
              {caption++, K::Label, "Minute", 150, 52, 50, 20},
              {R::kMinute, K::DropList, "", 200, 46, 60, 30},
              {caption++, K::Label, "Probability", 10, 90, 80, 20},
              {R::kChance, K::Edit, "", 95, 86, 60, 26},
              {caption++, K::Label, "Protection", 170, 90, 80, 20},
              {R::kProtection, K::Edit, "", 250, 86, 60, 26},
              {caption++, K::Label, "Location", 10, 126, 80, 20},
              {R::kLocation, K::Edit, "", 95, 122, 90, 26},
              {caption++, K::Label, "Alternate arrival hexes", 10, 160, 200, 20},
              {R::kAlternates, K::ListBox, "", 10, 182, 290, 100},
              {R::kAddAlternate, K::Button, "Add Alternate", 310, 182, 120, 28},
              {R::kDeleteAlternate, K::Button, "Del Alternate", 310, 216, 120, 28},
              {1, K::DefaultButton, "OK", 10, 294, 80, 28},
              {2, K::Button, "Cancel", 100, 294, 80, 28},
              {R::kHelp, K::Button, "Help", 350, 294, 80, 28},
          }};
}

DialogTemplate AddAlternateTemplate() {
  using K = ControlKind;
  using A = AddAlternateDialog;
  return {kAddAlternateDialogTemplate,
          "Add Alternate Dialog",
          260,
          120,
          kDialogCaption,
          {
              {kFirstCaption, K::Label, "Location", 10, 14, 80, 20},
              {A::kLocation, K::Edit, "", 95, 10, 90, 26},
              {kFirstCaption + 1, K::Label, "Probability", 10, 50, 80, 20},
              {A::kChance, K::Edit, "", 95, 46, 60, 26},
              {1, K::DefaultButton, "OK", 10, 84, 80, 28},
              {2, K::Button, "Cancel", 100, 84, 80, 28},
          }};
}

std::string Text(const wxWindow* dialog, int id) {
  // A control that is missing or of another kind reads as empty text, which LocationField refuses
  // like a blank field.
  const auto* edit = dynamic_cast<const wxTextCtrl*>(dialog->FindWindow(WxIdOf(id)));
  return edit ? edit->GetValue().utf8_string() : std::string();
}

void SetText(wxWindow* dialog, int id, const std::string& text) {
  // ChangeValue sets the text without sending a text event, so filling the dialog does not look
  // like typing.
  if (auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(WxIdOf(id)))) edit->ChangeValue(text);
}

std::string LocationText(HexCoor hex) { return std::to_string(hex.column) + " " + std::to_string(hex.row); }

// Reads a number field into `value`; a field without a number keeps it and
// names itself in `refused` (the first one only).
void ReadNumber(const wxWindow* dialog, int id, const char* name, int32_t& value, std::string& refused) {
  if (const std::optional<int32_t> number = FieldNumber(Text(dialog, id))) {
    value = *number;
  } else if (refused.empty()) {
    refused = name;
  }
}

}  // namespace

// Alternates are tested in list order and the first bad one decides the message; the sum is tested
// once each has passed. Chances of 60 and 40 make 100 and are accepted, 60 and 41 make 101 and are
// refused. An empty list passes.
std::string AlternatesRefusal(const std::vector<EntryHex>& alternates, const Map& map) {
  int64_t total = 0;
  for (const EntryHex& alternate : alternates) {
    if (!map.IsOnMap(alternate.hex.column, alternate.hex.row)) return "Alternate arrival hex is invalid";
    if (alternate.value < 0 || alternate.value > kMaxChance) return "Alternate arrival probability is invalid";
    total += alternate.value;
  }
  if (total > kMaxChance) return "Alternate arrival probabilities add up to more than 100%";
  return {};
}

// Both numbers must be read for a result: "12 34" gives column 12 and row 34, while "12" alone or
// a number too big for int32_t gives none. Text after the second number is ignored. Whether the
// hex lies on the map is left to the callers.
std::optional<HexCoor> LocationField(const std::string& text) {
  std::istringstream in(text);
  int32_t column = 0, row = 0;
  if (!(in >> column >> row)) return std::nullopt;
  return HexCoor(column, row);
}

std::string FieldRefusal(const std::string& field) {
  return "Invalid value in \"" + field + "\": please correct it.";
}

// The false result is what keeps a dialog open, since OnOK then skips EndDialog.
bool AcceptedOrTold(const wxDialog& dialog, const std::string& refusal) {
  if (refusal.empty()) return true;
  GetUi().MessageBox(refusal, dialog.GetTitle().utf8_string(), MB_OK | MB_ICONWARNING);
  return false;
}

AddAlternateDialog::AddAlternateDialog(wxWindow* parent, const Map& map, std::vector<EntryHex> held)
    : CSmartDialog(kAddAlternateDialogTemplate, parent, 0.5f, 0.5f, 0), map(map), held(std::move(held)) {
  RegisterDialogTemplates({AddAlternateTemplate()});
}

// Both fields are parsed before either is stored, so an unreadable one leaves the value as it was.
// The new alternate is then judged together with those held: 70 held and 40 new make 110 and are
// refused. The value is already written by then, so Value() is meant for use after an empty
// result.
std::string AddAlternateDialog::ReadControls() {
  const std::optional<HexCoor> hex = LocationField(Text(this, kLocation));
  const std::optional<int32_t> chance = FieldNumber(Text(this, kChance));
  if (!hex) return FieldRefusal("Location");
  if (!chance) return FieldRefusal("Probability");
  value.hex = *hex;
  value.value = *chance;
  std::vector<EntryHex> all = held;
  all.push_back(value);
  return AlternatesRefusal(all, map);
}

void AddAlternateDialog::OnOK() {
  if (AcceptedOrTold(*this, ReadControls())) EndDialog(wxID_OK);
}

// The map is kept by reference and must outlive the dialog; the values are copied, so Cancel
// leaves the caller's untouched.
ReinforceDialog::ReinforceDialog(wxWindow* parent, const Map& map, const ReinforcementValues& values)
    : CSmartDialog(kReinforceDialogTemplate, parent, 0.5f, 0.5f, 0), map(map), values(values) {
  RegisterDialogTemplates({ReinforceTemplate()});
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt(InstalledTitleTypeInfo().editorManual, "Reinf-Dlg"); },
      WxIdOf(kHelp));
  Bind(wxEVT_BUTTON, &ReinforceDialog::OnAddAlternate, this, WxIdOf(kAddAlternate));
  Bind(wxEVT_BUTTON, &ReinforceDialog::OnDeleteAlternate, this, WxIdOf(kDeleteAlternate));
}

ReinforceDialog::~ReinforceDialog() = default;

bool ReinforceDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  // The date controls are made after the base class has set up the dialog. ReadControls uses them
  // without a test, so it must not be called before this has run.
  date = std::make_unique<DateControls>(this, DateControlIds{kYear, kMonth, kDay, kHour, kMinute});
  date->Fill(values.date);
  SetText(this, kChance, std::to_string(values.chance));
  SetText(this, kProtection, std::to_string(values.protection));
  SetText(this, kLocation, LocationText(values.hex));
  FillAlternates();
  return true;
}

void ReinforceDialog::FillAlternates() {
  auto* list = dynamic_cast<wxListBox*>(FindWindow(WxIdOf(kAlternates)));
  if (!list) return;
  // The list is rebuilt in the order of the alternates, so a row's index is also its index in the
  // vector; OnDeleteAlternate relies on that.
  list->Clear();
  for (const EntryHex& alternate : values.alternates) list->Append(wxString::FromUTF8(AlternateRow(alternate)));
}

void ReinforceDialog::OnAddAlternate(wxCommandEvent&) {
  // The alternates held so far go along so that their chances count in the new one's check. The
  // addition reaches the copy alone and is lost if this dialog is cancelled.
  AddAlternateDialog add(this, map, values.alternates);
  if (add.DoModal() != IDOK || !add.ReadControls().empty()) return;
  values.alternates.push_back(add.Value());
  FillAlternates();
}

void ReinforceDialog::OnDeleteAlternate(wxCommandEvent&) {
  const auto* list = dynamic_cast<wxListBox*>(FindWindow(WxIdOf(kAlternates)));
  const int selected = list ? list->GetSelection() : wxNOT_FOUND;
  // Covers a missing list, no selection and a row beyond the vector, so that erase gets a valid
  // position.
  if (selected == wxNOT_FOUND || selected >= static_cast<int>(values.alternates.size())) return;
  values.alternates.erase(values.alternates.begin() + selected);
  FillAlternates();
}

std::string ReinforceDialog::ReadControls() {
  // Reading goes on after a refusal, so fields that read are stored even if another fails. The
  // name kept is the first in the order date, probability, protection, location: with the last
  // three blank the message names "Probability".
  std::string refused;
  if (const std::optional<Date> when = date->Read(refused)) values.date = *when;
  ReadNumber(this, kChance, "Probability", values.chance, refused);
  ReadNumber(this, kProtection, "Protection", values.protection, refused);
  if (const std::optional<HexCoor> hex = LocationField(Text(this, kLocation))) {
    values.hex = *hex;
  } else if (refused.empty()) {
    refused = "Location";
  }
  if (!refused.empty()) return FieldRefusal(refused);
  // Reached once every field has read, so a bad field is reported ahead of bad alternates.
  return AlternatesRefusal(values.alternates, map);
}

void ReinforceDialog::OnOK() {
  if (AcceptedOrTold(*this, ReadControls())) EndDialog(wxID_OK);
}

}  // namespace cvedit
