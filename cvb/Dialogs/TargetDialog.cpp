/*
 * Lists the units of a target hex that a fire may be aimed at and turns the selected line into a
 * place among the hex's non-leaders. TargetList::Fill walks the stack and notes in lineUnits which
 * non-leader each row stands for; the row queries go through that table and walk the stack again.
 * Since rows hold places and not pointers, they match their units as long as the stack keeps its
 * order after Fill. TargetDialog builds the list, selects its first row and reads the selection
 * when the modal loop ends.
 */
#include "cvb/Dialogs/TargetDialog.h"

#include "Ai/Control/Control.h"
#include "Base/Nations.h"
#include "Base/Title.h"
#include "Units/Changes/UnitKinds.h"
#include "addons/Manuals.h"
#include "xmfc/DialogPlacement.h"
#include "xmfc/DialogTemplate.h"

namespace {

constexpr char kHotOilLetter = 'V';

void RegisterTargetTemplate() {
  RegisterDialogTemplates({{kTargetDialogTemplate,
                            "Target Dialog",
                            300,
                            240,
                            kDialogCaption | kDialogResizable,
                            {
                                {1, ControlKind::DefaultButton, "OK", 15, 206, 70, 26},
                                {2, ControlKind::Button, "Cancel", 115, 206, 70, 26},
                                {TargetDialog::kHelpId, ControlKind::Button, "Help", 215, 206, 70, 26},
                            }}});
}

// In the siege title a firing unit with hot oil cannot reach into towers.
bool SelectionHasHotOil(const Control& game, HexCoor firing, const std::vector<int32_t>& positions) {
  // Outside the special title, or with the firing hex off the map, the answer is no before a
  // selection is resolved. One unit with the letter is enough for the whole selection.
  if (!IsSpecialTitle() || !game.IsOnMap(firing.column, firing.row)) return false;
  const StackNodes nodes = game.ResolveSelection(firing.column, firing.row, positions.data(),
                                                 static_cast<int>(positions.size()));
  for (const auto* node : nodes)
    if (Forces::HasSiegeWeaponLetter(node->value, kHotOilLetter)) return true;
  return false;
}

}  // namespace

TargetList::TargetList(Control& game, std::vector<int32_t> positions, HexCoor firing, HexCoor target)
    : game(game), positions(std::move(positions)), firing(firing), target(target) {}

void TargetList::Fill() {
  ClearRows();
  lineUnits.clear();
  if (!game.IsOnMap(target.column, target.row)) return;
  const int limit = game.FindUnitFacingTarget(firing.column, firing.row, target.column, target.row);
  const bool skipTowers = SelectionHasHotOil(game, firing, positions);
  // Two counts run side by side: position takes in leaders and towers left out and is held against
  // limit, while nonLeader passes over leaders and becomes the row's place.
  int position = 0, nonLeader = -1;
  for (auto* node = game.UnitsAt(target.column, target.row).first; node; node = node->next) {
    ++position;
    const MapUnit& unit = node->value;
    if (unit_kinds::IsLeader(unit)) continue;
    ++nonLeader;
    if (skipTowers && unit.Has2(UnitFlags2::InSiegeTower)) continue;
    const int side = unit.item ? NationSide(unit.item->nation) : 0;
    // A unit without an item counts as side 0. An unseen unit still gets a row that can be chosen;
    // just its name is withheld.
    const bool seen = !game.HasFogOfWar(side) || game.IsInEnemyZoc(target.column, target.row, side);
    AddRow(seen ? unit.Name().c_str() : "Unknown");
    lineUnits.push_back(nonLeader);
    // A limit of 0 or less leaves the walk to run to the end of the stack.
    if (limit > 0 && position >= limit) break;
  }
}

const MapUnit* TargetList::NonLeader(int index) const {
  if (index < 0 || !game.IsOnMap(target.column, target.row)) return nullptr;
  for (auto* node = game.UnitsAt(target.column, target.row).first; node; node = node->next) {
    if (unit_kinds::IsLeader(node->value)) continue;
    // The index falls by one for each non-leader passed, so 0 gives the first of them; an index
    // past the last yields null.
    if (index-- == 0) return &node->value;
  }
  return nullptr;
}

const MapUnit* TargetList::UnitForRow(size_t row) const {
  return row < lineUnits.size() ? NonLeader(lineUnits[row]) : nullptr;
}

bool TargetList::IsRowGreyed(size_t row) const {
  const MapUnit* unit = UnitForRow(row);
  if (!unit) return false;
  if (unit->Has(UnitFlags::Uncrewed)) return true;
  // Missing crews show under fog too, but a shortage of ammunition is greyed only if the unit's
  // side has no fog of war or the unit has no item.
  const bool shortOfShot = unit->Has(UnitFlags::LowOnAmmunition | UnitFlags::OutOfAmmunition);
  return shortOfShot && !(unit->item && game.HasFogOfWar(NationSide(unit->item->nation)));
}

// With a leader, a tower and infantry in the hex and the tower left out for hot oil, row 0 holds
// place 1, so its entry is 2. A row out of range gives 1.
int TargetList::EntryOfRow(size_t row) const { return row < lineUnits.size() ? lineUnits[row] + 1 : 1; }

TargetDialog::TargetDialog(const std::string& templateName, wxWindow* parent, Control& game,
                           std::vector<int32_t> positions, HexCoor firing, HexCoor target)
    : CSmartDialog(templateName, parent, 0.5f, 0.5f, kRememberPosition | kRememberSize),
      game(game),
      positions(std::move(positions)),
      firing(firing),
      target(target) {
  RegisterTargetTemplate();
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt("user.pdf", "CV_D_Targeting"); }, WxIdOf(kHelpId));
}

bool TargetDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  // The list is made once as a child window, which the dialog then destroys; a later call just
  // fills it again.
  if (!list) {
    list = new TargetList(game, positions, firing, target);
    list->Create(this, WxIdOf(kListId), wxPoint(10, 10), wxSize(280, 186), wxBORDER_SUNKEN);
  }
  list->Fill();
  if (list->RowCount() > 0) list->SetSelection(0);
  AddLayoutItems({{kListId, 9, 3}, {1, 10, 0}, {2, 2, 0}, {kHelpId, 6, 0}}, 0);
  return true;
}

int TargetDialog::DoModal() {
  const int result = CSmartDialog::DoModal();
  // The selection is taken whichever button ended the dialog, so a caller must tell Cancel by the
  // result. With no row selected chosenEntry keeps its value.
  if (list && list->GetSelection() != wxNOT_FOUND) chosenEntry = list->EntryOfRow(list->GetSelection());
  return result;
}
