/*
 * Lists the battle's scheduled reinforcements and edits them in place, with no copy to give up at
 * the end. The rows are filled in schedule order at each opening, and the handlers find an entry
 * by its row number plus one, so list and schedule must change together. Deleted and modified tell
 * the owner afterwards what happened; sorting is left to it.
 */
#include "ScheduleDialog.h"

#include <wx/listbox.h>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "ReinforceDialog.h"
#include "ScheduleRows.h"
#include "addons/Manuals.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/UnitListDialog.h"

namespace cvedit {

namespace {

constexpr int32_t kMaxChance = 100;
constexpr char kModifyCaption[] = "Reinforcement Modification Error";

DialogTemplate ScheduleTemplate() {
  using K = ControlKind;
  using S = ScheduleDialog;
  return {kScheduleDialogTemplate,
          "Scheduled Dialog",
          720,
          320,
          kDialogCaption | kDialogResizable,
          {
              {S::kList, K::ListBox, "", 10, 10, 700, 262},
              {1, K::DefaultButton, "OK", 10, 284, 80, 28},
              {S::kModify, K::Button, "Modify", 100, 284, 80, 28},
              {S::kDelete, K::Button, "Delete", 190, 284, 80, 28},
              {S::kHelp, K::Button, "Help", 630, 284, 80, 28},
          }};
}

}  // namespace

ScheduleDialog::ScheduleDialog(wxWindow* parent, std::function<Control&()> game, std::function<void(int)> selected)
    : CSmartDialog(kScheduleDialogTemplate, parent, 0.5f, 0.5f, kRememberPosition | kRememberSize),
      game(std::move(game)),
      selected(std::move(selected)) {
  RegisterDialogTemplates({ScheduleTemplate()});
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt(InstalledTitleTypeInfo().editorManual, "Sch-Dlg"); },
      WxIdOf(kHelp));
  Bind(wxEVT_LISTBOX, &ScheduleDialog::OnSelect, this, WxIdOf(kList));
  Bind(wxEVT_LISTBOX_DCLICK, &ScheduleDialog::OnDoubleClick, this, WxIdOf(kList));
  Bind(wxEVT_BUTTON, &ScheduleDialog::OnDelete, this, WxIdOf(kDelete));
  Bind(wxEVT_BUTTON, &ScheduleDialog::OnModify, this, WxIdOf(kModify));
}

bool ScheduleDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  AddLayoutItems({{kList, 9, 3}, {1, 10, 0}, {kModify, 2, 0}, {kDelete, 2, 0}, {kHelp, 6, 0}}, 0);
  Fill();
  // The dialog is reused, so flags from an earlier run are cleared here; the owner must read them
  // before it opens the dialog again.
  deleted = false;
  modified = false;
  return true;
}

wxListBox* ScheduleDialog::Rows() const { return dynamic_cast<wxListBox*>(FindWindow(WxIdOf(kList))); }

void ScheduleDialog::Fill() {
  wxListBox* list = Rows();
  if (!list) return;
  list->Clear();
  const Control& battle = game();
  for (auto* node = battle.reinforcements.first; node; node = node->next) {
    // The battle passes as the Date that ReinforcementRow compares with, so entries dated before
    // it are starred.
    list->Append(wxString::FromUTF8(ReinforcementRow(node->value, battle)));
  }
}

void ScheduleDialog::OnSelect(wxCommandEvent&) {
  const int row = Rows()->GetSelection();
  // An empty callback is allowed; selecting a row then does nothing more.
  if (row != wxNOT_FOUND && selected) selected(row);
}

void ScheduleDialog::OnDoubleClick(wxCommandEvent&) {
  const auto* entry = game().reinforcements.Get(Rows()->GetSelection() + 1);
  // With no selection the index is -1 and entry 0 is asked for; testing the row here drops
  // whatever came back.
  if (!entry || Rows()->GetSelection() == wxNOT_FOUND) return;
  UnitListDialog units(kUnitListTemplate, this, entry->value.group.units);
  units.DoModal();
}

void ScheduleDialog::OnDelete(wxCommandEvent&) {
  const int row = Rows()->GetSelection();
  auto* entry = row == wxNOT_FOUND ? nullptr : game().reinforcements.Get(row + 1);
  if (!entry) return;
  if (GetUi().MessageBox("OK to delete selected reinforcement?", "Delete Reinforcement", MB_OKCANCEL) != IDOK) {
    return;
  }
  // The entry and its row go together, so later ones move up alike: after row 1 is deleted, the
  // old row 2 is row 1 and its entry, once the third, is the second.
  game().reinforcements.Remove(entry);
  Rows()->Delete(static_cast<unsigned>(row));
  deleted = true;
}

void ScheduleDialog::OnModify(wxCommandEvent&) {
  const int row = Rows()->GetSelection();
  Control& battle = game();
  auto* entry = row == wxNOT_FOUND ? nullptr : battle.reinforcements.Get(row + 1);
  if (!entry) return;
  // This refers to the entry in the schedule itself, whereas the values below are a copy. They are
  // listed in the field order of ReinforcementValues, with the group's value as the protection.
  Forces::ScheduledReinforcement& scheduled = entry->value;
  ReinforcementValues values{scheduled.date, scheduled.chance, scheduled.group.value, scheduled.group.hex,
                             scheduled.entryHexes};
  ReinforceDialog dialog(this, battle, values);
  if (dialog.DoModal() != IDOK || !dialog.ReadControls().empty()) return;
  values = dialog.Values();
  // The dialog accepts a main chance or hex that is merely readable, so range and map are tested
  // here; a refusal leaves the entry wholly unchanged.
  if (values.chance < 0 || values.chance > kMaxChance) {
    GetUi().MessageBox("Reinforcement probability is invalid", kModifyCaption, MB_OK);
    return;
  }
  if (!battle.IsOnMap(values.hex.column, values.hex.row)) {
    GetUi().MessageBox("Reinforcement arrival hex is invalid", kModifyCaption, MB_OK);
    return;
  }
  scheduled.date = values.date;
  scheduled.chance = values.chance;
  scheduled.group.value = values.protection;
  scheduled.group.hex = values.hex;
  scheduled.entryHexes = values.alternates;
  // The row is rewritten where it stands even if the date changed. Moving the entry now would
  // break the match between rows and entries while the dialog is open.
  Rows()->SetString(static_cast<unsigned>(row), wxString::FromUTF8(ReinforcementRow(scheduled, battle)));
  modified = true;
}

}  // namespace cvedit
