/*
 * Handles the reinforcement, release and withdrawal commands by opening a dialog modally and then
 * changing the battle or setting the dirty mark. New reinforcements and releases are built here
 * from the values a dialog read, while the list dialogs report through flags that something was
 * altered. CreateDialogs must run before the scheduled and release lists can open; without their
 * dialogs those two commands do nothing.
 */
#include "ReinfMenu.h"

#include "ItemDateDialogs.h"
#include "ItemListDialogs.h"
#include "ReinforceDialog.h"
#include "ScheduleDialog.h"
#include "UnitDialog.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/UiServices.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "xmfc/CommandIds.h"

namespace cvedit {

namespace {

constexpr int kScheduled = 601, kAddReinforcement = 602, kAddRelease = 603, kReleases = 604, kWithdrawals = 605;
constexpr int32_t kMaxChance = 100;
constexpr int32_t kDefaultProtection = 5;

}  // namespace

ReinfMenu::ReinfMenu(std::unique_ptr<Control> scenario) : ScriptMenu(std::move(scenario)) {
  WireCommands({kScheduled, kAddReinforcement, kAddRelease, kReleases, kWithdrawals});
}

// The range runs from the first id to the last, so a further command needs an id between them or a
// new end here, besides its place in WireCommands and in the switch.
wxBEGIN_EVENT_TABLE(ReinfMenu, ScriptMenu)
  EVT_MENU_RANGE(WxCommandId(kScheduled), WxCommandId(kWithdrawals), ReinfMenu::OnCommand)
wxEND_EVENT_TABLE()

void ReinfMenu::OnCommand(wxCommandEvent& event) {
  switch (CommandIdOf(event.GetId())) {
    case kScheduled: OnScheduled(); break;
    case kAddReinforcement: OnAddReinforcement(); break;
    case kAddRelease: OnAddRelease(); break;
    case kReleases: OnReleases(); break;
    case kWithdrawals: OnWithdrawals(); break;
    default: event.Skip();
  }
}

void ReinfMenu::CreateDialogs() {
  ScriptMenu::CreateDialogs();
  // The two dialogs are kept between runs, so they get a function that asks for Game() at each
  // call, not a reference to one battle.
  auto game = [this]() -> Control& { return *Game(); };
  scheduleDialog = new ScheduleDialog(this, game, [this](int row) {
    // List rows count from 0 and the schedule's entries from 1: row 0 is entry 1.
    const auto* entry = Game()->reinforcements.Get(row + 1);
    if (entry) JumpToHex(entry->value.group.hex.column, entry->value.group.hex.row, false);
  });
  releaseDialog = new ReleaseDialog(this, game, [this](Item* item) { ShowOrganisation(item); });
}

// The dialogs go before the frame; their windows leave the frame's children.
void ReinfMenu::DestroyDialogs() {
  delete scheduleDialog;
  scheduleDialog = nullptr;
  delete releaseDialog;
  releaseDialog = nullptr;
  ScriptMenu::DestroyDialogs();
}

int ReinfMenu::FirstSide() const {
  return Game()->parameters ? Game()->parameters->Value(IntParameter::FirstSide) : Game()->side;
}

void ReinfMenu::ShowOrganisation(const Item* organisation) {
  MapView()->HighlightOrganization(organisation, nullptr);
  if (!organisation) return;
  const HexCoor centre = Game()->OrgCentreHex(organisation);
  if (Game()->IsOnMap(centre.column, centre.row)) JumpToHex(centre.column, centre.row, false);
}

std::vector<int32_t> ReinfMenu::SelectedPositions() const {
  const HexInfoSelection& list = Panel()->StackList();
  // Count() is the most rows that can be selected; the array is then cut to the number
  // GetSelections returned. Rows are handed on as the list gives them, and OnAddReinforcement adds
  // the one.
  std::vector<int> rows(static_cast<std::size_t>(list.Count()));
  rows.resize(static_cast<std::size_t>(list.GetSelections(rows.data(), list.Count())));
  return std::vector<int32_t>(rows.begin(), rows.end());
}

void ReinfMenu::OnScheduled() {
  if (!scheduleDialog) return;
  scheduleDialog->DoModal();
  // The dialog edits the schedule directly, so its flags are read and not its result. A run that
  // both deleted and modified needs just the first branch, which sorts as well; sorting is needed
  // after Modify because a date may have changed.
  if (scheduleDialog->deleted) {
    Refresh();
    Game()->SortReinforcements(FirstSide());
    Units()->Refresh();
    SetDirty(true);
  } else if (scheduleDialog->modified) {
    Game()->SortReinforcements(FirstSide());
    SetDirty(true);
  }
}

void ReinfMenu::OnAddReinforcement() {
  ClearSightMarker();
  std::vector<int32_t> positions = SelectedPositions();
  for (int32_t& position : positions) ++position;
  if (positions.empty()) {
    ShowStatusError("No units have been selected to make reinforcements");
    return;
  }
  Control& game = *Game();
  const HexCoor hot = MapView()->cursorHex;
  // The battle itself serves as the first value, a Date, so the dialog opens on the battle's date,
  // with the hot spot as the proposed arrival hex.
  ReinforceDialog dialog(this, game, {game, kMaxChance, kDefaultProtection, hot, {}});
  if (dialog.DoModal() != IDOK || !dialog.ReadControls().empty()) return;
  const ReinforcementValues& values = dialog.Values();
  // ReadControls checks the alternates but neither the range of the main chance nor the main hex,
  // so both are tested here, before the map or the schedule is touched.
  if (values.chance < 0 || values.chance > kMaxChance) {
    ShowStatusError("Reinforcement probability is invalid");
    return;
  }
  if (!game.IsOnMap(values.hex.column, values.hex.row)) {
    ShowStatusError("Reinforcement arrival hex is invalid");
    return;
  }
  const int count = static_cast<int>(positions.size());
  Forces::ScheduledReinforcement entry;
  // Units are gathered before they are removed: both calls use the same hex and positions, which
  // describe the stack as it stood when selected.
  entry.group.units = game.GatherReinforcementUnits(hot.column, hot.row, positions.data(), count);
  entry.group.value = values.protection;
  entry.group.hex = values.hex;
  entry.date = values.date;
  entry.chance = values.chance;
  entry.entryHexes = values.alternates;
  game.RemoveSelectedUnits(hot.column, hot.row, positions.data(), count);
  game.InsertReinforcement(entry, FirstSide());
  SetDirty(true);
  RefreshAtCursor();
}

void ReinfMenu::OnAddRelease() {
  Control& game = *Game();
  game.UpdateOrganisationStrengths();
  auto* dialog = new RelAddDialog(this, game, game, [this](Item* item) { ShowOrganisation(item); });
  // OK without an item chosen adds no release.
  if (dialog->DoModal() == IDOK && dialog->ReadControls().empty() && dialog->Values().item) {
    const ScheduledItemValues& values = dialog->Values();
    ReleaseRecord release;
    release.date = values.date;
    release.chance = values.chance;
    release.organisation = values.item;
    release.flags = values.fixesUnits ? ReleaseRecord::kFixInstead : 0;
    game.InsertRelease(release);
    SetDirty(true);
  }
  delete dialog;
  Refresh();
  ShowOrganisation(nullptr);
}

void ReinfMenu::OnReleases() {
  if (!releaseDialog) return;
  // After OK the mark stays on the map; another way of closing clears it. The changed flag counts
  // in both cases.
  if (releaseDialog->DoModal() != IDOK) ShowOrganisation(nullptr);
  if (releaseDialog->changed) SetDirty(true);
}

void ReinfMenu::OnWithdrawals() {
  WithdrawDialog dialog(this, [this]() -> Control& { return *Game(); }, [this](Item* item) { ShowOrganisation(item); });
  if (dialog.DoModal() != IDOK) ShowOrganisation(nullptr);
  if (dialog.changed) SetDirty(true);
}

}  // namespace cvedit
