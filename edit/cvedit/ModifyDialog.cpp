/*
 * Lets the user edit a script's name and chance, held as the dialog's own copies. OnInitDialog
 * shows them and OnOK writes them back, after which the caller reads Name and Chance. A refused or
 * cancelled entry leaves both as they were.
 */
#include "ModifyDialog.h"

#include <wx/textctrl.h>

#include "Base/Title.h"
#include "DateControls.h"
#include "addons/Manuals.h"
#include "addons/UiServices.h"

namespace cvedit {

namespace {

// This limits what can be typed into the field. The stored name has its own limit, kNameLength,
// applied in OnOK and counted in bytes of UTF-8.
constexpr int kNameCharacters = 30;
constexpr int kChanceCharacters = 3;

DialogTemplate ModifyTemplate() {
  using K = ControlKind;
  using M = ModifyDialog;
  return {kModifyDialogTemplate,
          "Modify Dialog",
          330,
          130,
          kDialogCaption,
          {
              {401, K::Label, "Name:", 10, 14, 60, 20},
              {M::kName, K::Edit, "", 75, 10, 245, 26},
              {402, K::Label, "Chance:", 10, 50, 60, 20},
              {M::kChance, K::Edit, "", 75, 46, 60, 26},
              {1, K::DefaultButton, "OK", 10, 92, 90, 28},
              {2, K::Button, "Cancel", 120, 92, 90, 28},
              {M::kHelp, K::Button, "Help", 230, 92, 90, 28},
          }};
}

wxTextCtrl* Field(wxWindow* dialog, int id) { return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(WxIdOf(id))); }

}  // namespace

ModifyDialog::ModifyDialog(wxWindow* parent, const std::string& name, int32_t chance)
    : CSmartDialog(kModifyDialogTemplate, parent, 0.5f, 0.5f, 0), name(name), chance(chance) {
  RegisterDialogTemplates({ModifyTemplate()});
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt(InstalledTitleTypeInfo().editorManual, "Script-Dlg"); },
      WxIdOf(kHelp));
}

bool ModifyDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  if (wxTextCtrl* field = Field(this, kName)) {
    field->SetMaxLength(kNameCharacters);
    field->ChangeValue(wxString::FromUTF8(name));
  }
  if (wxTextCtrl* field = Field(this, kChance)) {
    // Three characters hold "100" but also "999" or "-5", so OnOK still has to check the range.
    field->SetMaxLength(kChanceCharacters);
    field->ChangeValue(std::to_string(chance));
  }
  return true;
}

void ModifyDialog::OnOK() {
  const wxTextCtrl* chanceField = Field(this, kChance);
  const std::optional<int32_t> typed = FieldNumber(chanceField ? chanceField->GetValue().utf8_string() : "");
  // The test comes before anything is stored, so name and chance change together or not at all. 0
  // and 100 pass, -1 and 101 do not.
  if (!typed || *typed < 0 || *typed > 100) {
    GetUi().MessageBox("The chance must be a number from 0 to 100.", "Modify Dialog", MB_OK | MB_ICONWARNING);
    return;
  }
  chance = *typed;
  if (const wxTextCtrl* nameField = Field(this, kName)) {
    name = nameField->GetValue().utf8_string().substr(0, kNameLength);
    // A script's name is one line of the scenario text.
    for (char& c : name) {
      // One character replaces one, so "A\r\nB" becomes A and B with two spaces between them, and
      // the length limit still holds.
      if (c == '\n' || c == '\r') c = ' ';
    }
  }
  EndDialog(wxID_OK);
}

}  // namespace cvedit
