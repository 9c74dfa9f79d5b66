/*
 * Lists the stack of one hex as text rows and hands back the numbers of the selected ones.
 * OnInitDialog fills the list from the stack and marks the rows given to the constructor; DoModal
 * then reads the selection into the same vector. The numbers are positions in the stack, so they
 * fit the units only while its order is unchanged.
 */
#include "cvb/Dialogs/SelectionDialog.h"

#include "Ai/Control/Control.h"
#include "Base/ItemKind.h"
#include "Base/Nations.h"
#include "addons/Manuals.h"
#include "xmfc/DialogPlacement.h"
#include "xmfc/DialogTemplate.h"

namespace {

void RegisterSelectionTemplate() {
  RegisterDialogTemplates({{kSelectionDialogTemplate,
                            "Selection Dialog",
                            320,
                            300,
                            kDialogCaption | kDialogResizable,
                            {
                                {1, ControlKind::DefaultButton, "OK", 20, 266, 70, 26},
                                {2, ControlKind::Button, "Cancel", 125, 266, 70, 26},
                                {SelectionDialog::kHelpId, ControlKind::Button, "Help", 230, 266, 70, 26},
                            }}});
}

// Strength and weapon apart, so 120 men with weapon 5 never read as 1205.
std::string StrengthPrefix(const MapUnit& unit, bool fog) {
  // Without fog, 120 men with weapon 5 give "[120/5] "; a unit without a weapon shows its strength
  // alone.
  if (fog) return "[???] ";
  std::string prefix = "[" + std::to_string(unit.strength);
  if (unit.item && unit.item->GetWeapon()) prefix += "/" + std::to_string(unit.item->WeaponId());
  return prefix + "] ";
}

}  // namespace

std::string SelectionLine(const Control& game, HexCoor hex, const MapUnit& unit) {
  const int side = unit.item ? NationSide(unit.item->nation) : 0;
  const bool fog = game.HasFogOfWar(side);
  if (fog && !game.IsInEnemyZoc(hex.column, hex.row, side)) return "Unknown";
  std::string line;
  if (!unit.item || unit.item->Kind() != kLeaderKind) line = StrengthPrefix(unit, fog);
  line += unit.Name().c_str();
  const Item* organisation = unit.Organisation();
  // A unit that is its own organisation would otherwise be named twice.
  if (organisation && organisation != unit.item) line += std::string(", ") + organisation->name.c_str();
  return line;
}

SelectionDialog::SelectionDialog(const std::string& templateName, wxWindow* parent, const Control& game, HexCoor hex,
                                 std::vector<int> rows, HelpTopic help)
    : CSmartDialog(templateName, parent, 0.5f, 0.5f, kRememberPosition | kRememberSize),
      rows(std::move(rows)),
      game(game),
      hex(hex) {
  RegisterSelectionTemplate();
  Bind(wxEVT_BUTTON, [help = std::move(help)](wxCommandEvent&) { OpenManualAt(help); }, WxIdOf(kHelpId));
}

bool SelectionDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  if (!list) {
    list = new UnitList(&game);
    list->Create(this, WxIdOf(kListId), wxPoint(10, 10), wxSize(300, 246), wxBORDER_SUNKEN | wxLB_MULTIPLE);
  }
  list->SetHex(hex);
  list->ClearRows();
  // For a hex off the map no stack is read and the list stays empty.
  if (game.IsOnMap(hex.column, hex.row)) {
    for (auto* node = game.UnitsAt(hex.column, hex.row).first; node; node = node->next)
      list->AddRow(SelectionLine(game, hex, node->value));
  }
  // Row numbers beyond the stack are skipped, so a selection made on a taller stack does no harm.
  for (int row : rows)
    if (row >= 0 && static_cast<size_t>(row) < list->RowCount()) list->Select(row, true);
  AddLayoutItems({{kListId, 9, 3}, {1, 10, 0}, {2, 2, 0}, {kHelpId, 6, 0}}, 0);
  return true;
}

int SelectionDialog::DoModal() {
  const int result = CSmartDialog::DoModal();
  ReadBack();
  return result;
}

// Runs after OK and Cancel alike, so the caller needs DoModal's result to tell them apart. If no
// list was made, the given rows stay.
void SelectionDialog::ReadBack() {
  if (!list) return;
  rows.clear();
  for (size_t row = 0; row < list->RowCount(); ++row)
    if (list->IsSelected(row)) rows.push_back(static_cast<int>(row));
}
