/*
 * Routes four consecutive Info commands through one handler and a table of methods. The three list
 * dialogs are built once in CreateDialogs and reused until DestroyDialogs, while the strength
 * dialog is made anew for each use. A hex picked in a list comes back through a callback to
 * ShowPickedHex, which moves the map.
 */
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

// Defined here because the unique_ptr members need the full dialog types to delete them, and the
// header only declares those.
StatusMenu::~StatusMenu() = default;

wxBEGIN_EVENT_TABLE(StatusMenu, ReinfMenu)
  EVT_MENU_RANGE(WxCommandId(kFirstInfoCommand), WxCommandId(kLastInfoCommand), StatusMenu::OnInfoCommand)
wxEND_EVENT_TABLE()

void StatusMenu::OnInfoCommand(wxCommandEvent& event) {
  using Command = void (StatusMenu::*)();
  // The order must follow the command ids: 703 - 701 = 2 picks OnSupplySources. A new command
  // needs an entry here and a wider id range.
  static constexpr Command kCommands[] = {&StatusMenu::OnStrength, &StatusMenu::OnObjectives,
                                          &StatusMenu::OnSupplySources, &StatusMenu::OnLocations};
  const int index = CommandIdOf(event.GetId()) - kFirstInfoCommand;
  if (index >= 0 && index < static_cast<int>(std::size(kCommands))) (this->*kCommands[index])();
}

void StatusMenu::CreateDialogs() {
  // The base layer's dialogs are made first and destroyed last.
  ReinfMenu::CreateDialogs();
  Control& game = *Game();
  auto pickedHexJump = [this] {
    // Each call makes a new callback, as each dialog takes its own. It holds a plain pointer to
    // this window, so the window must outlive its use.
    return std::make_unique<ClassCallbackk1<StatusMenu, HexCoor>>(this, &StatusMenu::ShowPickedHex);
  };
  objectiveDialog = std::make_unique<ObjectiveDialog>(this, game);
  objectiveDialog->help = EditorHelp("Obj-Dlg");
  objectiveDialog->SetHexPickedCallback(pickedHexJump());
  locationDialog = std::make_unique<LocationDialog>(this, game);
  locationDialog->help = EditorHelp("Loc-Dlg");
  locationDialog->SetHexPickedCallback(pickedHexJump());
  sourceDialog = std::make_unique<SourceDialog>(this, game);
  sourceDialog->help = EditorHelp("Info-Menu");
  sourceDialog->SetHexPickedCallback(pickedHexJump());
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
  // The pointer is null before CreateDialogs and after DestroyDialogs; the command then does
  // nothing.
  if (objectiveDialog) objectiveDialog->DoModal();
}

void StatusMenu::OnSupplySources() {
  if (sourceDialog) sourceDialog->DoModal();
}

void StatusMenu::OnLocations() {
  MapView()->SetLabels(true);
  // DoModal returns only when the list closes, which keeps the labels on while rows are picked.
  if (locationDialog) locationDialog->DoModal();
  MapView()->SetLabels(false);
}

void StatusMenu::ShowPickedHex(HexCoor hex) { JumpToHex(hex.column, hex.row, true); }

}  // namespace cvedit
