/*
 * ArtList scans the map for artillery that the side to move can fire and keeps one entry per row,
 * in the same order as the row texts; ArtDialog wraps it in a modeless window. Refresh rebuilds
 * the list: it clears, fills, marks which units have a target, then restores a selection. Changes
 * of the selection and requests to find a unit go out through two callbacks, whose owner can ask
 * GetSelectedEntry for the unit. The flag listsUnits guards that query, so it gives null while the
 * list is empty or being rebuilt.
 */
#include "cvb/Dialogs/ArtDialog.h"

#include "Ai/Control/Control.h"
#include "Base/Nations.h"
#include "Units/Changes/UnitKinds.h"
#include "addons/Manuals.h"
#include "xmfc/DialogPlacement.h"
#include "xmfc/DialogTemplate.h"

namespace {

constexpr int kSpotted = 1;

void RegisterArtTemplate() {
  RegisterDialogTemplates({{kArtDialogTemplate,
                            "Artillery Dialog",
                            300,
                            240,
                            kDialogCaption | kDialogResizable,
                            {
                                {1, ControlKind::DefaultButton, "OK", 15, 206, 70, 26},
                                {ArtDialog::kFindId, ControlKind::Button, "Find", 115, 206, 70, 26},
                                {ArtDialog::kHelpId, ControlKind::Button, "Help", 215, 206, 70, 26},
                            }}});
}

}  // namespace

ArtList::ArtList(Control& game) : game(game) {}

// Adds to the rows already there, so the caller clears first. The result tells whether at least
// one unit was added.
bool ArtList::Fill() {
  bool any = false;
  for (int column = 0; column < game.columns; ++column) {
    for (int row = 0; row < game.rows; ++row) {
      if (!game.IsHexOfSide(column, row, game.side)) continue;
      int position = 0;
      for (auto* node = game.UnitsAt(column, row).first; node; node = node->next) {
        // The position counts from 1 over every unit in the hex, listed or not, because the unit
        // is later fetched by it: a gun behind two infantry units gets 3.
        ++position;
        const MapUnit& unit = node->value;
        if (!unit_kinds::IsArtillery(unit)) continue;
        const bool ours = NationSide(unit.item->nation) == game.side;
        // A unit of the other side's nation standing in an own hex is listed only when a capturing
        // nation is found for it.
        if (!ours && game.CapturingNation(column, row, unit) == -1) continue;
        if (!game.CheckFiringUnit(unit, column, row, false)) continue;
        AddUnit(position, {column, row});
        any = true;
      }
    }
  }
  return any;
}

// The row text and the entry must be added as a pair, since row n is taken to be entries[n]. A new
// entry has no target until UpdateTargets runs.
void ArtList::AddUnit(int32_t position, HexCoor hex) {
  const auto* node = game.UnitsAt(hex.column, hex.row).Get(position);
  const std::string name = node && node->value.item ? node->value.item->name.c_str() : "";
  AddRow(name + HexAtText(hex.column, hex.row));
  entries.push_back({position, hex.column, hex.row, 0});
}

void ArtList::UpdateTargets() {
  // The marks are cleared first because MarkTargetsAt only ever sets them, and an old target may
  // be gone.
  for (UnitRef& entry : entries) entry.hasTarget = 0;
  for (int column = 0; column < game.columns; ++column) {
    for (int row = 0; row < game.rows; ++row) {
      if (game.IsHexOfEnemy(column, row) && game.GetSpotState(column, row) == kSpotted) MarkTargetsAt({column, row});
    }
  }
  // The fire checks leave no sight mark on the map.
  game.blockingHex = {-1, -1};
  Refresh();
}

void ArtList::MarkTargetsAt(HexCoor hex) {
  for (UnitRef& entry : entries) {
    // One target is enough, so a marked unit is spared the fire check for the remaining hexes.
    if (entry.hasTarget) continue;
    const int32_t position = entry.position;
    if (game.CheckFireCommand(entry.column, entry.row, hex.column, hex.row, &position, 1, false)) entry.hasTarget = 1;
  }
}

void ArtList::RemoveEntry(size_t row) {
  if (row >= entries.size()) return;
  entries.erase(entries.begin() + static_cast<long>(row));
  // The rows are rebuilt from their texts, which have to be gathered before ClearRows drops them.
  // Leaving out the same row in both lists keeps texts and entries in step.
  std::vector<std::string> texts;
  for (size_t n = 0; n < RowCount(); ++n)
    if (n != row) texts.push_back(RowText(n));
  ClearRows();
  for (const std::string& text : texts) AddRow(text);
}

void ArtList::Clear() {
  entries.clear();
  ClearRows();
}

// The unit is looked up on the map at each call, so an entry whose hex or position no longer holds
// one gives null. The pointer is to the map's own unit and should not be kept across changes to
// the map.
const MapUnit* ArtList::UnitForRow(size_t row) const {
  if (row >= entries.size()) return nullptr;
  const UnitRef& entry = entries[row];
  if (!game.IsOnMap(entry.column, entry.row)) return nullptr;
  const auto* node = game.UnitsAt(entry.column, entry.row).Get(entry.position);
  return node ? &node->value : nullptr;
}

bool ArtList::IsRowGreyed(size_t row) const { return row >= entries.size() || !entries[row].hasTarget; }

ArtDialog::ArtDialog(Control& game) : CSmartDialogNonModal(0.75f, 0.75f, kRememberPosition | kRememberSize), game(game) {
  RegisterArtTemplate();
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt("user.pdf", "CV_D_Arty"); }, WxIdOf(kHelpId));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Raise(find); }, WxIdOf(kFindId));
}

ArtDialog::~ArtDialog() {
  listsUnits = false;
  // The frame's callbacks are not called from here: the frame may be going too.
}

// The dialog owns both callbacks, and a new pair replaces the old. Either may be null, as Raise
// tests for it.
void ArtDialog::SetCallbacks(std::unique_ptr<Callbackk> selection, std::unique_ptr<Callbackk> findCallback) {
  selectionChanged = std::move(selection);
  find = std::move(findCallback);
}

void ArtDialog::Raise(const std::unique_ptr<Callbackk>& callback) {
  if (callback) callback->Call();
}

bool ArtDialog::OnInitDialog() {
  CSmartDialogNonModal::OnInitDialog();
  // The list is made only once, even if the dialog is initialised again; as a child window it is
  // deleted with the dialog. It ends at y 196, ten pixels above the buttons.
  if (!list) {
    list = new ArtList(game);
    list->Create(this, WxIdOf(kListId), wxPoint(10, 10), wxSize(280, 186), wxBORDER_SUNKEN);
    list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { SelectionChanged(); });
    list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Raise(find); });
  }
  AddLayoutItems({{kListId, 9, 3}, {1, 10, 0}, {kFindId, 2, 0}, {kHelpId, 6, 0}}, 0);
  return true;
}

void ArtDialog::ClearSelection() {
  if (list) list->SetSelection(wxNOT_FOUND);
  // Setting a selection in code sends no list box event, so the callback has to be raised by hand.
  SelectionChanged();
}

// The dialog is only hidden and can be shown again by Refresh; dropping the selection first lets
// the callback's owner let go of the unit.
void ArtDialog::OnOK() {
  ClearSelection();
  Hide();
}

void ArtDialog::OnCancel() {
  ClearSelection();
  Hide();
}

void ArtDialog::Hide() {
  SavePlacement();
  ShowWindow(kShowHide);
}

bool ArtDialog::Refresh() {
  listsUnits = false;
  // The selection is read before Clear discards it. It is kept by row number, not by unit: row 4
  // stays 4 if six rows remain, but becomes 0 if only three do.
  const int selected = list ? list->GetSelection() : wxNOT_FOUND;
  if (!list) return false;
  list->Clear();
  listsUnits = list->Fill();
  list->UpdateTargets();
  // With nothing to list the window hides and the selection callback is not raised.
  if (!listsUnits) {
    ShowWindow(kShowHide);
    return false;
  }
  ShowWindow(kShowNormal);
  const int row = selected != wxNOT_FOUND && static_cast<size_t>(selected) < list->RowCount() ? selected : 0;
  list->SetSelection(row);
  SelectionChanged();
  return true;
}

void ArtDialog::RemoveSelected() {
  if (!listsUnits || !list || list->GetSelection() == wxNOT_FOUND) return;
  const size_t row = static_cast<size_t>(list->GetSelection());
  list->RemoveEntry(row);
  // The remaining units are checked again, so their greying matches the map as it is now.
  list->UpdateTargets();
  if (list->RowCount() > 0) {
    // The following unit moves up into the freed row and is selected; after the last of three rows
    // (2) is removed, row 1 is taken.
    list->SetSelection(static_cast<int>(row < list->RowCount() ? row : list->RowCount() - 1));
  } else {
    listsUnits = false;
    ShowWindow(kShowHide);
  }
  // This is raised for an emptied list as well; GetSelectedEntry then gives null.
  SelectionChanged();
}

// The pointer leads into the list's own entries, so Refresh or RemoveSelected makes it invalid.
ArtDialog::UnitRef* ArtDialog::GetSelectedEntry() {
  if (!listsUnits || !list) return nullptr;
  const int row = list->GetSelection();
  if (row == wxNOT_FOUND || static_cast<size_t>(row) >= list->Entries().size()) return nullptr;
  return &list->EntryAt(static_cast<size_t>(row));
}

void ArtDialog::SelectionChanged() { Raise(selectionChanged); }
