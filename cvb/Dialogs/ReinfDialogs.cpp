/*
 * Fills list dialogs from the game and turns a picked row back into a hex, a group number or an
 * item. The constructors register the templates; Fill then fetches the rows, keeps them and copies
 * their texts into the list. The handlers use the list's row number as an index into the kept
 * rows, so both must be filled together. A handler stores the choice before it calls
 * NotifySelection, so the owner finds it when told.
 */
#include "cvb/Dialogs/ReinfDialogs.h"

#include "Ai/Control/Control.h"
#include "cvb/Dialogs/UnitListDialog.h"
#include "xmfc/DialogTemplate.h"

namespace {

constexpr int kWidth = 520, kHeight = 300;
constexpr int kButtonTop = kHeight - 36;
// The buttons start at 264, so the list is 500 by 244 and ends at 254, ten above them.
const wxRect kListRect(10, 10, kWidth - 20, kButtonTop - 20);

DialogTemplate ListTemplate(const char* name, const char* caption, bool withCancel) {
  DialogTemplate dialog{name, caption, kWidth, kHeight, kDialogCaption | kDialogResizable, {}};
  if (withCancel) {
    dialog.controls.push_back({1, ControlKind::DefaultButton, "OK", 150, kButtonTop, 80, 26});
    dialog.controls.push_back({2, ControlKind::Button, "Cancel", 250, kButtonTop, 80, 26});
  } else {
    dialog.controls.push_back({1, ControlKind::DefaultButton, "OK", 200, kButtonTop, 80, 26});
  }
  dialog.controls.push_back({RowListDialog::kHelpId, ControlKind::Button, "Help", kWidth - 90, kButtonTop, 80, 26});
  return dialog;
}

void RegisterReinfTemplates() {
  RegisterDialogTemplates({ListTemplate(kScheduleTemplate, "Scheduled Dialog", false),
                           ListTemplate(kArrivedTemplate, "Arrived Dialog", true),
                           ListTemplate(kReleaseTemplate, "Release Dialog", true),
                           ListTemplate(kWithdrawTemplate, "Withdrawal Dialog", true)});
}

template <class Row>
void FillList(TabbedList& list, const std::vector<Row>& rows) {
  std::vector<std::string> texts;
  for (const Row& row : rows) texts.push_back(row.text);
  list.SetRows(std::move(texts));
}

}  // namespace

ScheduleDialog::ScheduleDialog(wxWindow* parent, Control& game)
    : RowListDialog(kScheduleTemplate, parent, 0.5f, 0.5f, "CV_D_Scheduled"), game(game) {
  RegisterReinfTemplates();
}

wxRect ScheduleDialog::ListRect() const { return kListRect; }

void ScheduleDialog::Fill() {
  rows = ScheduleRows(game);
  FillList(*list, rows);
}

void ScheduleDialog::OnSelectRow(int, int row) {
  // A number outside the kept rows, -1 included, keeps the former hex and tells nobody.
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  selectedHex = rows[static_cast<size_t>(row)].hex;
  NotifySelection();
}

void ScheduleDialog::OnDoubleClickRow(int, int row) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  // The units come through the pointer kept in the row, which leads into the game's own
  // reinforcement list: the entry must still stand there.
  UnitListDialog units(kUnitListTemplate, this, rows[static_cast<size_t>(row)].entry->group.units);
  units.DoModal();
}

ArrivedDialog::ArrivedDialog(wxWindow* parent, Control& game)
    : RowListDialog(kArrivedTemplate, parent, 0.5f, 0.5f, "CV_D_Arrived"), game(game) {
  RegisterReinfTemplates();
}

wxRect ArrivedDialog::ListRect() const { return kListRect; }

void ArrivedDialog::Fill() {
  rows = ArrivedRows(game);
  FillList(*list, rows);
  // The first group stands selected, so OK alone places it.
  selectedRow = rows.empty() ? -1 : 0;
  if (!rows.empty()) list->SetSelection(0);
}

// The list's live selection comes first; selectedRow serves when there is no list or nothing is
// selected in it. The answer is the row's stored group number, not the row plus one: if group 1
// has no units, row 0 answers 2.
int ArrivedDialog::SelectedGroup() const {
  if (list && list->SelectedRow() >= 0) return rows[static_cast<size_t>(list->SelectedRow())].group;
  if (selectedRow < 0 || selectedRow >= static_cast<int>(rows.size())) return 0;
  return rows[static_cast<size_t>(selectedRow)].group;
}

void ArrivedDialog::OnSelectRow(int, int row) { selectedRow = row; }

void ArrivedDialog::OnDoubleClickRow(int, int row) {
  selectedRow = row;
  // The callback has to run before Fill, which replaces the rows that SelectedGroup reads and
  // moves the selection to the first one.
  NotifySelection();
  Fill();
}

ScheduledItemDialog::ScheduledItemDialog(const char* templateName, wxWindow* parent, Control& game,
                                         const char* helpDestination)
    : RowListDialog(templateName, parent, 0.75f, 0.75f, helpDestination), game(game) {
  RegisterReinfTemplates();
}

wxRect ScheduledItemDialog::ListRect() const { return kListRect; }

void ScheduledItemDialog::OnSelectRow(int, int row) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  selectedItem = rows[static_cast<size_t>(row)].item;
  NotifySelection();
}

ReleaseDialog::ReleaseDialog(wxWindow* parent, Control& game)
    : ScheduledItemDialog(kReleaseTemplate, parent, game, "CV_D_Release") {}

void ReleaseDialog::Fill() {
  rows = ReleaseRows(game);
  FillList(*list, rows);
  // Forgets the item chosen from the former rows, so SelectedItem answers null until a row is
  // picked again.
  selectedItem = nullptr;
}

WithdrawDialog::WithdrawDialog(wxWindow* parent, Control& game)
    : ScheduledItemDialog(kWithdrawTemplate, parent, game, "CV_D_WithDrawl") {}

void WithdrawDialog::Fill() {
  rows = WithdrawalRows(game);
  FillList(*list, rows);
  selectedItem = nullptr;
}
