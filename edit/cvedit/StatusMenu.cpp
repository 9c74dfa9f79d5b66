#include "StatusMenu.h"

#include "Ai/Control/Control.h"
#include "EditorHelp.h"
#include "ObjectiveList.h"
#include "view/Draw.h"
#include "xmfc/CommandIds.h"

namespace cvedit {

namespace {

constexpr int kFirstInfoCommand = 701, kLastInfoCommand = 704;

}  // namespace

StatusMenu::StatusMenu(std::unique_ptr<Control> scenario) : ReinfMenu(std::move(scenario)) {
  WireCommands({701, 702, 703, 704});
}

StatusMenu::~StatusMenu() = default;

wxBEGIN_EVENT_TABLE(StatusMenu, ReinfMenu)
  EVT_MENU_RANGE(WxCommandId(kFirstInfoCommand), WxCommandId(kLastInfoCommand), StatusMenu::OnInfoCommand)
wxEND_EVENT_TABLE()

void StatusMenu::OnInfoCommand(wxCommandEvent& event) {
  using Command = void (StatusMenu::*)();
  static constexpr Command kCommands[] = {&StatusMenu::OnStrength, &StatusMenu::OnObjectives,
                                          &StatusMenu::OnSupplySources, &StatusMenu::OnLocations};
  const int index = CommandIdOf(event.GetId()) - kFirstInfoCommand;
  if (index >= 0 && index < static_cast<int>(std::size(kCommands))) (this->*kCommands[index])();
}

void StatusMenu::CreateDialogs() {
  ReinfMenu::CreateDialogs();
  Control& game = *Game();
  objectiveDialog = std::make_unique<ObjectiveDialog>(this, game);
  objectiveDialog->help = EditorHelp("Obj-Dlg");
  objectiveDialog->SetSelectionCallback(
      std::make_unique<ClassCallbackk<StatusMenu>>(this, &StatusMenu::ShowObjectiveHex));
  locationDialog = std::make_unique<LocationDialog>(this, game);
  locationDialog->help = EditorHelp("Loc-Dlg");
  locationDialog->SetSelectionCallback(
      std::make_unique<ClassCallbackk<StatusMenu>>(this, &StatusMenu::ShowLocationHex));
  sourceDialog = std::make_unique<SourceDialog>(this, game);
  sourceDialog->help = EditorHelp("Info-Menu");
  sourceDialog->SetSelectionCallback(std::make_unique<ClassCallbackk<StatusMenu>>(this, &StatusMenu::ShowSourceHex));
}

void StatusMenu::DestroyDialogs() {
  objectiveDialog.reset();
  locationDialog.reset();
  sourceDialog.reset();
  ReinfMenu::DestroyDialogs();
}

void StatusMenu::OnStrength() {
  StrengthDialog dialog(this, *Game());
  dialog.help = EditorHelp("Str-Dlg");
  dialog.DoModal();
}

void StatusMenu::OnObjectives() {
  if (objectiveDialog) objectiveDialog->DoModal();
}

void StatusMenu::OnSupplySources() {
  if (sourceDialog) sourceDialog->DoModal();
}

void StatusMenu::OnLocations() {
  MapView()->SetLabels(true);
  if (locationDialog) locationDialog->DoModal();
  MapView()->SetLabels(false);
}

void StatusMenu::ShowObjectiveHex() {
  const HexCoor hex = objectiveDialog->SelectedHex();
  JumpToHex(hex.column, hex.row, true);
}

void StatusMenu::ShowLocationHex() {
  const HexCoor hex = locationDialog->SelectedHex();
  JumpToHex(hex.column, hex.row, true);
}

void StatusMenu::ShowSourceHex() {
  const HexCoor hex = sourceDialog->SelectedHex();
  JumpToHex(hex.column, hex.row, true);
}

}  // namespace cvedit
