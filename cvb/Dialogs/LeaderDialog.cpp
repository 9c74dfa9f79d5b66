/*
 * Offers one side's leaders in a multiple-choice list and gathers the selected ones into chosen.
 * OnInitDialog fills the list from the order of battle, then MarkAbsent greys the leaders that the
 * game holds neither on its map nor in its reinforcement lists. DoModal runs the box and lets
 * ReadBack turn selected rows into items. The list's unit records run parallel to its text rows,
 * so one row number must fit both.
 */
#include "cvb/Dialogs/LeaderDialog.h"

#include "Ai/Control/Control.h"
#include "Base/Nations.h"
#include "addons/Manuals.h"
#include "xmfc/DialogTemplate.h"

namespace {

// Set on a row's own unit record to choose how its icon looks.
constexpr uint32_t kMountedLook = static_cast<uint32_t>(UnitFlags::TravelFormation);
// Kinds get smaller as organisations get larger: below this value the leader is drawn mounted,
// from it upwards on foot.
constexpr int kBrigadeLevel = 4;

void RegisterLeaderTemplate() {
  RegisterDialogTemplates({{kLeaderDialogTemplate,
                            "Leader Selection Dialog",
                            360,
                            330,
                            kDialogCaption,
                            {
                                {-1, ControlKind::Label, "Select leaders for manual A/I:", 10, 10, 340, 20},
                                {1, ControlKind::DefaultButton, "OK", 95, 294, 70, 26},
                                {LeaderDialog::kHelpId, ControlKind::Button, "Help", 195, 294, 70, 26},
                            }}});
}

// How deep the organisation lies: 0 for a top organisation.
int DepthOf(const Item* organisation) {
  int depth = 0;
  // Counts the steps up to the top: an organisation with two others above it gives 2, a null one
  // 0.
  for (const Item* up = organisation ? organisation->parent : nullptr; up; up = up->parent) ++depth;
  return depth;
}

}  // namespace

void LeaderList::AddLeader(Item* leader) {
  MapUnit unit(leader);
  const Item* organisation = unit.Organisation();
  // A leader without an organisation falls to the second branch and is drawn on foot.
  if (organisation && organisation->Kind() < kBrigadeLevel) unit.flags |= kMountedLook;
  else unit.flags &= ~kMountedLook;
  // One record goes in for each AddRow below, which keeps row numbers and vector indexes equal.
  units.push_back(unit);

  const Item* parent = leader->parent;
  // Two spaces a level: a leader whose parent lies at depth 2 is indented by four.
  std::string text(2 * static_cast<size_t>(DepthOf(parent)), ' ');
  text += unit.Name().c_str();
  if (parent && parent != leader) text += std::string(", ") + parent->name.c_str();
  AddRow(text);
}

void LeaderList::MarkAbsent(Control& game) {
  // Each row starts as absent, and the three searches below then clear the mark for what they
  // find, so a repeated call starts afresh.
  for (MapUnit& unit : units) unit.flags |= kAbsentMark;
  auto present = [this](const Item* item) {
    for (MapUnit& unit : units) {
      if (unit.item == item) unit.flags &= ~kAbsentMark;
    }
  };
  for (int column = 0; column < game.columns; ++column) {
    for (int row = 0; row < game.rows; ++row) {
      for (auto* node = game.UnitsAt(column, row).first; node; node = node->next) present(node->value.item);
    }
  }
  auto& arrived = game.GetReinforcementList(game.side);
  for (auto* group = arrived.first; group; group = group->next) {
    for (auto* node = group->value.units.first; node; node = node->next) present(node->value.item);
  }
  // These entries are not filtered by side; an item that has no row changes nothing.
  for (auto* entry = game.reinforcements.first; entry; entry = entry->next) {
    for (auto* node = entry->value.group.units.first; node; node = node->next) present(node->value.item);
  }
  Refresh();
}

void LeaderList::Clear() {
  // Records and rows go together, or later row numbers would point at the wrong leader.
  units.clear();
  ClearRows();
}

const MapUnit* LeaderList::UnitForRow(size_t row) const { return row < units.size() ? &units[row] : nullptr; }

bool LeaderList::IsRowGreyed(size_t row) const { return row < units.size() && (units[row].flags & kAbsentMark); }

Item* LeaderList::LeaderOfRow(size_t row) const { return row < units.size() ? units[row].item : nullptr; }

LeaderDialog::LeaderDialog(wxWindow* parent, int side, Control& game)
    : CSmartDialog(kLeaderDialogTemplate, parent, 0.5f, 0.5f, 0), side(side), game(game) {
  RegisterLeaderTemplate();
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt("user.pdf", "CV_D_Ldr_Sel"); }, WxIdOf(kHelpId));
}

bool LeaderDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  // The list window is made once; a later run of the dialog finds it here and just refills it.
  if (!list) {
    list = new LeaderList;
    list->Create(this, WxIdOf(kListId), wxPoint(10, 36), wxSize(340, 248), wxBORDER_SUNKEN | wxLB_MULTIPLE);
  }
  list->Clear();
  ::List<Item*> leaves;
  game.orderOfBattle.CollectUnits(leaves);
  for (auto* node = leaves.first; node; node = node->next) {
    Item* item = node->value;
    if (item->Kind() == kLeaderKind && NationSide(item->nation) == side) list->AddLeader(item);
  }
  // Comes after the filling, since it marks the rows that exist at the time of the call.
  list->MarkAbsent(game);
  return true;
}

int LeaderDialog::DoModal() {
  const int result = CSmartDialog::DoModal();
  // Runs whatever the result, so chosen may hold leaders after a Cancel too; the caller tells the
  // two apart by the returned value.
  ReadBack();
  return result;
}

void LeaderDialog::ReadBack() {
  // Emptied first so that a second run does not add to the choice of the first.
  chosen.Clear();
  if (!list) return;
  for (size_t row = 0; row < list->RowCount(); ++row) {
    if (list->IsSelected(row)) chosen.Append(list->LeaderOfRow(row));
  }
}
