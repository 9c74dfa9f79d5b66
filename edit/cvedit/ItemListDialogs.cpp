/*
 * Lists the battle's scheduled events and edits the battle's own lists directly, so closing the
 * dialog undoes nothing. The base class handles selection, deletion and the `changed` flag, while
 * the derived classes supply Fill, ItemAt and RemoveAt for their kind of record. All of them rely
 * on one rule: row n of the list box is record n + 1 of the battle's list. Whatever reorders or
 * removes records must therefore bring the rows into step before a row is looked up again.
 */
#include "ItemListDialogs.h"

#include <wx/listbox.h>

#include <algorithm>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "ItemDateDialogs.h"
#include "ScheduleRows.h"
#include "addons/Manuals.h"
#include "addons/UiServices.h"

namespace cvedit {

namespace {

// The extra buttons share the bottom row with OK, which ends at 90, and Help, which starts at 430.
// They have to fit between the two.
DialogTemplate ListTemplate(const char* name, const char* caption, std::vector<ControlTemplate> buttons) {
  using K = ControlKind;
  std::vector<ControlTemplate> controls = {
      {ItemListDialog::kList, K::ListBox, "", 10, 10, 500, 242},
      {1, K::DefaultButton, "OK", 10, 264, 80, 28},
      {ItemListDialog::kHelp, K::Button, "Help", 430, 264, 80, 28},
  };
  controls.insert(controls.end(), buttons.begin(), buttons.end());
  return {name, caption, 520, 300, kDialogCaption | kDialogResizable, std::move(controls)};
}

// The handler keeps the pointer, not a copy of the text, so `topic` must outlive the dialog. The
// callers pass string literals.
void BindHelp(wxWindow& dialog, const char* topic) {
  dialog.Bind(
      wxEVT_BUTTON, [topic](wxCommandEvent&) { OpenManualAt(InstalledTitleTypeInfo().editorManual, topic); },
      WxIdOf(ItemListDialog::kHelp));
}

}  // namespace

// The layout is only stored here and is applied in OnInitDialog. The list is not filled here
// either, because Fill is pure virtual and cannot be reached from the base constructor.
ItemListDialog::ItemListDialog(const std::string& templateName, wxWindow* parent, std::vector<LayoutEntry> layout,
                               std::function<Control&()> game, std::function<void(Item*)> selected)
    : CSmartDialog(templateName, parent, 0.75f, 0.75f, kRememberPosition | kRememberSize),
      game(std::move(game)),
      selected(std::move(selected)),
      layout(std::move(layout)) {
  Bind(wxEVT_LISTBOX, &ItemListDialog::OnSelect, this, WxIdOf(kList));
  Bind(wxEVT_LISTBOX_DCLICK, &ItemListDialog::OnDoubleClick, this, WxIdOf(kList));
}

bool ItemListDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  AddLayoutItems(layout, 0);
  Fill();
  // Cleared last, so that `changed` reports just what happens after this first fill.
  changed = false;
  return true;
}

// The result is null without a list box of this id. The callers use it untested, so they may run
// only while the dialog has its controls.
wxListBox* ItemListDialog::Rows() const { return dynamic_cast<wxListBox*>(FindWindow(WxIdOf(kList))); }

void ItemListDialog::TellSelection() {
  // The row is read from the list box, not from an event, so OnDelete can call this as well as the
  // selection handler.
  const int row = Rows()->GetSelection();
  if (selected) selected(row == wxNOT_FOUND ? nullptr : ItemAt(row));
}

void ItemListDialog::OnDoubleClick(wxCommandEvent&) {
  // A double click with no row selected leaves the dialog open.
  if (Rows()->GetSelection() != wxNOT_FOUND) EndDialog(wxID_OK);
}

void ItemListDialog::OnDelete(wxCommandEvent&) {
  wxListBox* list = Rows();
  const int row = list->GetSelection();
  if (row == wxNOT_FOUND) return;
  // The record goes first and the row second, both by the same index, which keeps the later rows
  // and records matched.
  RemoveAt(row);
  list->Delete(static_cast<unsigned>(row));
  changed = true;
  // The row below moves up into the place; after the last row, the one above.
  const int rows = static_cast<int>(list->GetCount());
  // With five rows, deleting row 1 selects min(1, 3) = 1, and deleting row 4 selects min(4, 3) =
  // 3. An emptied list gets no selection.
  if (rows > 0) list->SetSelection(std::min(row, rows - 1));
  // SetSelection sends no event in wxWidgets, so the listener has to be told here. After the last
  // event is deleted it hears null.
  TellSelection();
}

ReleaseDialog::ReleaseDialog(wxWindow* parent, std::function<Control&()> game, std::function<void(Item*)> selected)
    : ItemListDialog(kReleaseDialogTemplate, parent, {{kList, 9, 3}, {kDelete, 2, 0}, {1, 10, 0}, {kHelp, 6, 0}},
                     std::move(game), std::move(selected)) {
  RegisterDialogTemplates(
      {ListTemplate(kReleaseDialogTemplate, "Release Dialog", {{kDelete, ControlKind::Button, "Delete", 100, 264, 80, 28}})});
  BindHelp(*this, "Rls-dlg");
  // OnDelete is protected in the base, so its address can be taken here only through the derived
  // class's name.
  Bind(wxEVT_BUTTON, &ReleaseDialog::OnDelete, this, WxIdOf(kDelete));
}

// The rows follow the stored order, with no sorting. Clearing first keeps a second fill from
// doubling them.
void ReleaseDialog::Fill() {
  wxListBox* list = Rows();
  list->Clear();
  const Control& battle = game();
  for (auto* node = battle.releases.first; node; node = node->next) {
    const ReleaseRecord& release = node->value;
    list->Append(wxString::FromUTF8(ScheduledItemRow(release.date, release.chance, release.organisation, battle)));
  }
}

Item* ReleaseDialog::ItemAt(int row) const {
  // Rows count from 0 and list positions from 1, so row 0 is looked up as position 1.
  const auto* node = game().releases.Get(row + 1);
  return node ? node->value.organisation : nullptr;
}

void ReleaseDialog::RemoveAt(int row) {
  // A reference is needed, so that the removal reaches the battle's list and not a copy.
  List<ReleaseRecord>& releases = game().releases;
  releases.Remove(releases.Get(row + 1));
}

WithdrawDialog::WithdrawDialog(wxWindow* parent, std::function<Control&()> game, std::function<void(Item*)> selected)
    : ItemListDialog(kWithdrawDialogTemplate, parent,
                     {{kList, 9, 3}, {kAdd, 2, 0}, {kDelete, 2, 0}, {1, 10, 0}, {kHelp, 6, 0}}, std::move(game),
                     std::move(selected)) {
  // Add takes the id 102, so Delete is 103 here but 102 in the release dialog.
  RegisterDialogTemplates({ListTemplate(kWithdrawDialogTemplate, "Withdrawal Dialog",
                                        {{kAdd, ControlKind::Button, "Add", 100, 264, 80, 28},
                                         {kDelete, ControlKind::Button, "Delete", 190, 264, 80, 28}})});
  BindHelp(*this, "Wthd-Dlg");
  Bind(wxEVT_BUTTON, &WithdrawDialog::OnAdd, this, WxIdOf(kAdd));
  Bind(wxEVT_BUTTON, &WithdrawDialog::OnDelete, this, WxIdOf(kDelete));
}

void WithdrawDialog::Fill() {
  Control& battle = game();
  // Sorting must come before the rows are built. If it came later, row + 1 would lead ItemAt and
  // RemoveAt to the wrong record.
  battle.SortWithdrawals();
  wxListBox* list = Rows();
  list->Clear();
  for (auto* node = battle.withdrawals.first; node; node = node->next) {
    const WithdrawalRecord& withdrawal = node->value;
    list->Append(wxString::FromUTF8(ScheduledItemRow(withdrawal.date, withdrawal.chance, withdrawal.item, battle)));
  }
}

Item* WithdrawDialog::ItemAt(int row) const {
  const auto* node = game().withdrawals.Get(row + 1);
  return node ? node->value.item : nullptr;
}

void WithdrawDialog::RemoveAt(int row) {
  List<WithdrawalRecord>& withdrawals = game().withdrawals;
  withdrawals.Remove(withdrawals.Get(row + 1));
}

void WithdrawDialog::OnAdd(wxCommandEvent&) {
  Control& battle = game();
  // The battle is passed twice, first as the Forces behind the tree and then as the Date the
  // dialog starts with. Selections in the new dialog reach the same listener as those in this
  // list.
  WithAddDialog add(this, battle, battle, selected);
  // A cancelled dialog is not read. ReadControls does not refuse a missing selection, so the item
  // is tested here, and OK without one adds nothing.
  if (add.DoModal() != IDOK || !add.ReadControls().empty() || !add.Values().item) return;
  const ScheduledItemValues& values = add.Values();
  battle.AddWithdrawal(values.date, values.chance, values.item);
  // The whole list is filled again because sorting may place the new withdrawal between existing
  // rows.
  Fill();
  changed = true;
}

}  // namespace cvedit
