/*
 * Lets the user edit a copy of a hex's objective and, separately, turns the resulting choice into
 * an objective. FillControls shows the copy, ReadControls collects the choice, and
 * ApplyObjectiveChoice parses it. The dialog holds the game as const, so nothing reaches the
 * scenario until the caller applies the choice and stores the result.
 */
#include "SetObjectiveDialog.h"

#include <wx/choice.h>
#include <wx/combobox.h>

#include "Ai/Control/Control.h"
#include "Base/Nations.h"
#include "xmfc/DialogTemplate.h"

namespace cvedit {

namespace {

constexpr char kTemplateName[] = "SetObjDialog";
constexpr int kExitType = 1;
// The index in this table is the type number, and the list's selection is read back as the type,
// so the order must stay as it is.
constexpr const char* kTypeNames[3] = {"Normal", "Exit", "Capture"};

void RegisterObjectiveTemplate() {
  using K = ControlKind;
  // The two drop-down lists are added by the dialog: sorted and not editable.
  RegisterDialogTemplates({{kTemplateName, "Set Objective Dialog", 400, 176, kDialogCaption,
                            {{-1, K::Label, "Nation", 12, 16, 80, 20},
                             {-1, K::Label, "Type", 12, 54, 80, 20},
                             {SetObjectiveDialog::kUnknownId, K::CheckBox, "Unknown", 100, 88, 160, 24},
                             {-1, K::Label, "Value", 12, 126, 80, 20},
                             {SetObjectiveDialog::kValueId, K::Edit, "", 100, 122, 180, 26},
                             {1, K::DefaultButton, "OK", 292, 12, 96, 30},
                             {2, K::Button, "Cancel", 292, 50, 96, 30},
                             {HexDialogBase::kHelpId, K::Button, "Help", 292, 88, 96, 30}}}});
}

// Side values from turn 1; an exit is worth nothing in place.
void SetSideValues(Objective& objective, bool exit) {
  objective.sideValues[0] = exit ? 0 : objective.ValueForSide(1, 0);
  objective.sideValues[1] = exit ? 0 : objective.ValueForSide(1, 1);
}

}  // namespace

// An owner of -1 removes the objective whatever the other fields say.
void ApplyObjectiveChoice(Objective& objective, const ObjectiveChoice& choice, int32_t lastTurn) {
  if (choice.owner == -1) {
    objective.Clear();
    return;
  }
  const std::string openingText = objective.valueText.c_str();
  // Parsing goes into a copy, so a refused text leaves the original intact for the fallback below.
  Objective parsed = objective;
  int32_t type = choice.type;
  // The type is passed as a variable and read again afterwards, so the parser's answer counts, not
  // the type first chosen.
  if (parsed.ParseObjectiveValues(choice.valueText, lastTurn, type)) {
    parsed.owner = choice.owner;
    parsed.valueText = choice.valueText.c_str();
    parsed.type = type;
    parsed.flag = choice.unknown ? 1 : 0;
    SetSideValues(parsed, type == kExitType);
    objective = std::move(parsed);
    return;
  }
  // With no earlier text there is nothing to fall back on.
  if (openingText.empty()) {
    objective.Clear();
    return;
  }
  // The old text stays, read again, with the unknown flag that went with it.
  int32_t reread = choice.type;
  // Parsing the earlier text again rebuilds the values from it. The owner and type still come from
  // the new choice.
  objective.ParseObjectiveValues(openingText, lastTurn, reread);
  objective.owner = choice.owner;
  objective.type = choice.type;
  objective.valueText = openingText.c_str();
  SetSideValues(objective, false);
}

SetObjectiveDialog::SetObjectiveDialog(wxWindow* owner, const Control& game, int column, int row)
    : HexDialogBase(kTemplateName, owner, "Set-Obj-Dlg"), objective(game.objectives.At(column, row)), game(game) {
  RegisterObjectiveTemplate();
  // A hex without an objective gets its tables sized for the scenario's turns before the controls
  // use them.
  if (objective.owner == -1) objective.Allocate(game.lastTurn);
}

wxComboBox* SetObjectiveDialog::Combo(int id) const { return dynamic_cast<wxComboBox*>(GetDlgItem(id)); }

wxChoice* SetObjectiveDialog::Nations() const { return dynamic_cast<wxChoice*>(GetDlgItem(kNationId)); }

void SetObjectiveDialog::AddCombos() {
  // FillControls may run again on the same window, and a second pair of lists must not be created.
  if (Nations()) return;
  // A fixed list: a typed name would match no nation of the scenario.
  new wxChoice(this, WxIdOf(kNationId), wxPoint(100, 12), wxSize(180, -1), 0, nullptr, wxCB_SORT);
  new wxComboBox(this, WxIdOf(kTypeId), "", wxPoint(100, 50), wxSize(180, -1), 0, nullptr,
                 wxCB_DROPDOWN | wxCB_READONLY);
}

void SetObjectiveDialog::FillControls() {
  AddCombos();
  wxChoice* nations = Nations();
  nations->Clear();
  // Each entry carries its nation number as client data, because sorting separates the list
  // position from the number. The -1 is stored the same way, so "-- None --" needs no special
  // case.
  nations->Append(kNoNation, reinterpret_cast<void*>(static_cast<intptr_t>(-1)));
  for (int nation = 0; nation < NationCount(); ++nation) {
    if (game.orderOfBattle.HasNation(nation)) {
      nations->Append(wxString::FromUTF8(NationName(nation)), reinterpret_cast<void*>(static_cast<intptr_t>(nation)));
    }
  }
  ChooseNation(objective.owner);
  wxComboBox* types = Combo(kTypeId);
  types->Clear();
  for (const char* name : kTypeNames) types->Append(name);
  ChooseType(objective.type);
  SetChecked(kUnknownId, objective.flag != 0);
  const std::string text = objective.valueText.c_str();
  // An objective without a text shows the first side's value as a starting point.
  SetText(kValueId, text.empty() ? std::to_string(objective.sideValues[0]) : text);
}

std::vector<std::string> SetObjectiveDialog::NationEntries() const {
  std::vector<std::string> entries;
  if (wxChoice* nations = Nations()) {
    for (unsigned i = 0; i < nations->GetCount(); ++i) entries.push_back(nations->GetString(i).utf8_string());
  }
  return entries;
}

// A nation that is not in the list clears the selection, and ReadControls then keeps the owner the
// objective had.
bool SetObjectiveDialog::ChooseNation(int32_t nation) {
  wxChoice* nations = Nations();
  if (!nations) return false;
  for (unsigned i = 0; i < nations->GetCount(); ++i) {
    if (reinterpret_cast<intptr_t>(nations->GetClientData(i)) == nation) {
      nations->SetSelection(static_cast<int>(i));
      return true;
    }
  }
  nations->SetSelection(wxNOT_FOUND);
  return false;
}

void SetObjectiveDialog::ChooseType(int32_t type) {
  // A type outside 0 to 2 is shown as "Normal": 7 selects entry 0.
  if (wxComboBox* types = Combo(kTypeId)) types->SetSelection(type >= 0 && type < 3 ? type : 0);
}

void SetObjectiveDialog::ReadControls() {
  const wxChoice* nations = Nations();
  const int chosen = nations ? nations->GetSelection() : wxNOT_FOUND;
  // Nothing chosen keeps the nation the objective had.
  choice.owner = chosen == wxNOT_FOUND ? objective.owner
                                       : static_cast<int32_t>(reinterpret_cast<intptr_t>(
                                             nations->GetClientData(static_cast<unsigned>(chosen))));
  const wxComboBox* types = Combo(kTypeId);
  choice.type = types && types->GetSelection() != wxNOT_FOUND ? types->GetSelection() : 0;
  choice.unknown = IsChecked(kUnknownId);
  // Text beyond kValueLimit is dropped before the parser sees it.
  choice.valueText = Text(kValueId).substr(0, kValueLimit);
}

}  // namespace cvedit
