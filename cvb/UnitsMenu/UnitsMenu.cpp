#include "cvb/UnitsMenu/UnitsMenu.h"

#include <algorithm>

#include "Ai/Control/Control.h"
#include "cvb/UnitsMenu/CommandScope.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "xmfc/CommandIds.h"

namespace {

constexpr int kArcherStakesCommand = 319;
constexpr int kColumnOfMarchCommand = 321;

}  // namespace

wxBEGIN_EVENT_TABLE(UnitsMenu, PhaseMenu)
  EVT_MENU_RANGE(301, 321, UnitsMenu::OnCommand)
  EVT_MENU_RANGE(1601, 1608, UnitsMenu::OnCommand)
  EVT_MENU(1614, UnitsMenu::OnCommand)
  EVT_UPDATE_UI(kColumnOfMarchCommand, UnitsMenu::OnUpdateColumnOfMarch)
  EVT_UPDATE_UI(kArcherStakesCommand, UnitsMenu::OnUpdateArcherStakes)
wxEND_EVENT_TABLE()

UnitsMenu::UnitsMenu(bool campaignBattle, int campaignSide, const GameFactory& factory)
    : PhaseMenu(campaignBattle, campaignSide, factory) {
  InstallGameCallbacks();
}

UnitsMenu::~UnitsMenu() {
  // The game object outlives this layer by a little: nothing may call back
  // into it from there.
  if (Control* game = Game()) {
    game->SetHexChangedCallback(nullptr);
    game->SetUnitMovedCallback(nullptr);
  }
}

void UnitsMenu::InstallGameCallbacks() {
  Control* game = Game();
  if (!game) return;
  game->SetHexChangedCallback(std::make_unique<ClassCallbackk1<UnitsMenu, HexCoor>>(this, &UnitsMenu::OnHexChanged));
  game->SetUnitMovedCallback(
      std::make_unique<ClassCallbackk2<UnitsMenu, HexCoor, HexCoor>>(this, &UnitsMenu::OnUnitTransferred));
}

int UnitsMenu::OnCreate() {
  if (PhaseMenu::OnCreate() == -1) return -1;
  if (artDialog) artDialog->Create(kArtDialogTemplate, this);
  return 0;
}

void UnitsMenu::CreateDialogs() {
  PhaseMenu::CreateDialogs();
  artDialog = new ArtDialog(*Game());
  artDialog->SetCallbacks(std::make_unique<ClassCallbackk<UnitsMenu>>(this, &UnitsMenu::OnArtillerySelection),
                          std::make_unique<ClassCallbackk<UnitsMenu>>(this, &UnitsMenu::OnArtilleryFind));
}

void UnitsMenu::DestroyDialogs() {
  if (artDialog) {
    artDialog->listsUnits = false;
    OnArtillerySelection();
    artDialog->SetCallbacks(nullptr, nullptr);
    // A window that was never created is deleted at once; one that was
    // goes the way of every top-level window.
    if (artDialog->GetHandle())
      artDialog->Destroy();
    else
      delete artDialog;
    artDialog = nullptr;
  }
  PhaseMenu::DestroyDialogs();
}

void UnitsMenu::HideDialogs() {
  PhaseMenu::HideDialogs();
  if (artDialog) {
    artDialog->listsUnits = false;
    if (artDialog->GetHandle()) artDialog->ShowWindow(kShowHide);
  }
  MapView()->ClearFireRange();
}

bool UnitsMenu::IsOwnStepHex(HexCoor hex) const {
  return std::find(ownStepHexes.begin(), ownStepHexes.end(), hex) != ownStepHexes.end();
}

// The hexes a command's own steps handle are repainted, sent and checked
// there; a change the rules made elsewhere on the way is checked here. Outside
// the layer's commands (the computer's turn, phase processing) the layers that
// run them check for reaction fire themselves.
void UnitsMenu::OnHexChanged(HexCoor hex) {
  MarkModified();
  RepaintHex(hex.column, hex.row);
  SendStackChangeOf(hex);
  if (commandDepth > 0 && !IsOwnStepHex(hex)) TripFireAt({-1, -1}, hex, true);
}

void UnitsMenu::OnUnitTransferred(HexCoor origin, HexCoor destination) {
  RepaintHex(origin.column, origin.row);
  SendHexUpdateOf(origin);
  if (commandDepth > 0 && !IsOwnStepHex(destination)) TripFireAt({-1, -1}, destination, true);
}

const KeyState& UnitsMenu::Keys() const { return MapView()->Keys(); }

UnitSelection UnitsMenu::ReadSelection() const {
  const HexCoor hex = MapView()->cursorHex;
  return UnitSelection(hex.column, hex.row, SelectedPositions());
}

bool UnitsMenu::BeginUnitCommand(const char* remoteControlText, UnitSelection& selection) {
  if (!IsLocalControl()) {
    ShowStatusError(remoteControlText);
    return false;
  }
  ClearLastEvent();
  selection = ReadSelection();
  if (!OwnsSelection(selection)) {
    ShowStatusError("Units are not under your command");
    return false;
  }
  return true;
}

bool UnitsMenu::Refused(const CharString& text) { return Refused(std::string(text.c_str())); }

bool UnitsMenu::Refused(const std::string& text) {
  if (text.empty()) return false;
  ShowStatusError(text);
  return true;
}

void UnitsMenu::OnCommand(wxCommandEvent& event) {
  if (!RunUnitCommand(CommandIdOf(event.GetId()))) event.Skip();
}

void UnitsMenu::OnUpdateColumnOfMarch(wxUpdateUIEvent& event) { event.Enable(IsColumnOfMarchAllowed()); }

void UnitsMenu::OnUpdateArcherStakes(wxUpdateUIEvent& event) { event.Enable(AreArcherStakesAllowed()); }
