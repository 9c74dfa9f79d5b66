/*
 * Answers the nine commands of the menu with dialogs and message boxes. One handler takes the
 * whole range of command numbers and picks the method from a table by position. Four list dialogs
 * are kept from CreateDialogs to DestroyDialogs because their rows call back to move the map; the
 * strength, removed units and victory dialogs are built anew for each showing.
 */
#include "cvb/StatusMenu/StatusMenu.h"

#include "Ai/Control/Control.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/ReportListDialogs.h"
#include "cvb/Dialogs/UnitListDialog.h"
#include "cvb/Dialogs/VictoryDialog.h"
#include "view/Draw.h"
#include "xmfc/CommandIds.h"

namespace {

// The range and the order of kCommands belong together: a command added to one needs its place in
// the other.
constexpr int kFirstInfoCommand = 601, kLastInfoCommand = 609;

}  // namespace

// Naming ReinfMenu as the base lets commands not matched here go on to its table.
wxBEGIN_EVENT_TABLE(StatusMenu, ReinfMenu)
  EVT_MENU_RANGE(WxCommandId(kFirstInfoCommand), WxCommandId(kLastInfoCommand), StatusMenu::OnInfoCommand)
wxEND_EVENT_TABLE()

StatusMenu::~StatusMenu() = default;

void StatusMenu::OnInfoCommand(wxCommandEvent& event) {
  using Command = void (StatusMenu::*)();
  static constexpr Command kCommands[] = {
      &StatusMenu::OnStrength,   &StatusMenu::OnObjectives,   &StatusMenu::OnSupplySources,
      &StatusMenu::OnLeaderCasualties, &StatusMenu::OnRemovedUnits, &StatusMenu::OnVictory,
      &StatusMenu::OnLocations,  &StatusMenu::OnNameOfMusic,  &StatusMenu::OnWeatherForecast,
  };
  // Command 603 gives index 2, OnSupplySources. The bounds check keeps an id outside the table
  // from calling through a bad pointer.
  const int index = CommandIdOf(event.GetId()) - kFirstInfoCommand;
  if (index >= 0 && index < static_cast<int>(std::size(kCommands))) (this->*kCommands[index])();
}

// The base call comes first, as each layer adds its dialogs on top of the one below;
// DestroyDialogs goes the other way round.
void StatusMenu::CreateDialogs() {
  ReinfMenu::CreateDialogs();
  Control& game = *Game();
  objectiveDialog = std::make_unique<ObjectiveDialog>(this, game);
  objectiveDialog->SetHexPickedCallback(PickedHexJump());
  casualtyDialog = std::make_unique<CasualtyDialog>(this, game);
  casualtyDialog->SetSelectionCallback(std::make_unique<ClassCallbackk<StatusMenu>>(this, &StatusMenu::ShowCasualty));
  locationDialog = std::make_unique<LocationDialog>(this, game);
  locationDialog->SetHexPickedCallback(PickedHexJump());
  sourceDialog = std::make_unique<SourceDialog>(this, game);
  sourceDialog->SetHexPickedCallback(PickedHexJump());
}

void StatusMenu::DestroyDialogs() {
  objectiveDialog.reset();
  casualtyDialog.reset();
  locationDialog.reset();
  sourceDialog.reset();
  ReinfMenu::DestroyDialogs();
}

void StatusMenu::OnStrength() {
  StrengthDialog dialog(this, *Game());
  dialog.DoModal();
}

void StatusMenu::OnObjectives() {
  if (objectiveDialog) objectiveDialog->DoModal();
}

void StatusMenu::OnSupplySources() {
  if (sourceDialog) sourceDialog->DoModal();
}

void StatusMenu::OnLeaderCasualties() {
  if (casualtyDialog) casualtyDialog->DoModal();
}

void StatusMenu::OnRemovedUnits() {
  UnitListDialog dialog(kUnitListTemplate, this, Game()->removedUnits);
  dialog.DoModal();
}

void StatusMenu::OnVictory() {
  VictoryDialog dialog(this, *Game());
  dialog.DoModal();
}

void StatusMenu::OnLocations() {
  // The labels show while the list is open, then go back to the setting as
  // it was when the command started, whatever happened meanwhile.
  const bool labels = Options().labels.Get();
  // The old setting has been read by now; reading it after this call could pick up the forced
  // value and leave the labels on.
  MapView()->SetLabels(true);
  if (locationDialog) locationDialog->DoModal();
  MapView()->SetLabels(labels);
}

void StatusMenu::OnNameOfMusic() {
  GetUi().MessageBox(MusicNameText(lastMusicTrack.c_str()), "Background Music", MB_OK);
}

void StatusMenu::OnWeatherForecast() {
  GetUi().MessageBox(WeatherForecastText(*Game()), "Weather Forecast", MB_OK);
}

void StatusMenu::ShowCasualty() {
  static const char* const kKindWords[] = {"KILLED", "WOUNDED", "CAPTURED"};
  const HexCoor hex = casualtyDialog->SelectedHex();
  // A row without a valid hex leaves both the map and its message as they were.
  if (!hex.IsValid()) return;
  const int kind = casualtyDialog->SelectedKind();
  // Kind 1 gives "WOUNDED"; a kind outside 0..2 gives an empty text, but the map still moves to
  // the hex.
  const std::string text = kind >= 0 && kind < 3 ? kKindWords[kind] : "";
  JumpToHexIfMoved(hex.column, hex.row, true);
  MapView()->ShowMapMessage(text, hex.column, hex.row, false);
}
