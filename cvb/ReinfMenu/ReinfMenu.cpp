/*
 * Runs the four dialogs for reinforcements, arrivals, releases and withdrawals, and ties their
 * rows to the map. The dialogs live as long as the frame keeps them, between CreateDialogs and
 * DestroyDialogs, and call back into this class when a row is picked. Placing an arrival is the
 * one path here that changes the battle: it updates the game, repaints the map, sends the result
 * on and shortens the list of waiting groups.
 */
#include "cvb/ReinfMenu/ReinfMenu.h"

#include "Ai/Control/Control.h"
#include "cvb/Dialogs/ReinfDialogs.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "xmfc/CommandIds.h"

wxBEGIN_EVENT_TABLE(ReinfMenu, AIMenu)
  EVT_MENU(WxCommandId(501), ReinfMenu::OnScheduledCommand)
  EVT_MENU(WxCommandId(502), ReinfMenu::OnArrivedCommand)
  EVT_MENU(WxCommandId(503), ReinfMenu::OnReleasesCommand)
  EVT_MENU(WxCommandId(504), ReinfMenu::OnWithdrawalsCommand)
wxEND_EVENT_TABLE()

ReinfMenu::~ReinfMenu() = default;

// The base layer's dialogs are made first and, in DestroyDialogs, released last. The callbacks
// hold a plain pointer to this frame, so the dialogs must not outlive it.
void ReinfMenu::CreateDialogs() {
  AIMenu::CreateDialogs();
  Control& game = *Game();
  scheduleDialog = std::make_unique<ScheduleDialog>(this, game);
  scheduleDialog->SetHexPickedCallback(PickedHexJump());
  arrivedDialog = std::make_unique<ArrivedDialog>(this, game);
  arrivedDialog->SetSelectionCallback(std::make_unique<ClassCallbackk<ReinfMenu>>(this, &ReinfMenu::PlaceArrival));
  releaseDialog = std::make_unique<ReleaseDialog>(this, game);
  releaseDialog->SetSelectionCallback(std::make_unique<ClassCallbackk<ReinfMenu>>(this, &ReinfMenu::ShowReleasedUnits));
  withdrawDialog = std::make_unique<WithdrawDialog>(this, game);
  withdrawDialog->SetSelectionCallback(
      std::make_unique<ClassCallbackk<ReinfMenu>>(this, &ReinfMenu::ShowWithdrawingUnits));
}

void ReinfMenu::DestroyDialogs() {
  scheduleDialog.reset();
  arrivedDialog.reset();
  releaseDialog.reset();
  withdrawDialog.reset();
  AIMenu::DestroyDialogs();
}

void ReinfMenu::OnScheduled() {
  if (scheduleDialog) scheduleDialog->DoModal();
}

void ReinfMenu::OnArrived() {
  // A double click places a group and keeps the list open; OK places the
  // selected group as the double click does.
  if (arrivedDialog && arrivedDialog->DoModal() == 1) PlaceArrival();
}

void ReinfMenu::OnReleases() {
  if (!IsLocalControl()) {
    ShowStatusError("Cannot show releases while under remote control");
    return;
  }
  // Picking rows leaves an organisation highlighted on the map; a result of 2 takes the highlight
  // off, any other result keeps it.
  if (releaseDialog && releaseDialog->DoModal() == 2) MapView()->HighlightOrganization(nullptr, nullptr);
}

void ReinfMenu::OnWithdrawals() {
  if (!IsLocalControl()) {
    ShowStatusError("Cannot show withdrawals while under remote control");
    return;
  }
  if (withdrawDialog && withdrawDialog->DoModal() == 2) MapView()->HighlightOrganization(nullptr, nullptr);
}

// Refusals, a missing dialog and a dialog closed without OK all answer false.
bool ReinfMenu::OfferArrivals() {
  if (!IsLocalControl()) {
    ShowStatusError("Cannot show arrived units while under remote control");
    return false;
  }
  if (!IsLocalCommander()) {
    ShowStatusError("Only Command can place reinforcements");
    return false;
  }
  if (!arrivedDialog || arrivedDialog->DoModal() != 1) return false;
  PlaceArrival();
  return true;
}

void ReinfMenu::PlaceArrival() {
  if (!arrivedDialog) return;
  const int number = arrivedDialog->SelectedGroup();
  if (number <= 0) return;
  Control& game = *Game();
  List<Control::ArrivedGroup>& groups = game.GetReinforcementList(game.side);
  auto* node = groups.first;
  // Group numbers count from 1, so number 3 takes two steps from the first node. A number past the
  // end leaves node null and nothing is placed.
  for (int i = 1; node && i < number; ++i) node = node->next;
  if (!node) return;
  List<HexCoor> changed;
  const CharString failure = game.PlaceArrivalGroup(node->value, changed);
  // An empty text means success. On failure the group stays in the list and nothing is marked
  // dirty or sent.
  if (*failure.c_str() != 0) {
    ShowStatusError(failure.c_str());
    return;
  }
  const HexCoor hex = node->value.hex;
  SetDirty(true);
  ClearUndoMarks();
  JumpToHex(hex.column, hex.row, true);
  for (auto* touched = changed.first; touched; touched = touched->next)
    RepaintHex(touched->value.column, touched->value.row);
  // Sent with the number the group had in the list before its removal below, after which later
  // groups move up by one.
  SendArrivalPlaced(number, hex);
  SendHexList(changed);
  groups.Remove(node);
  // With nothing left to place, a dialog still open from a double click is closed here.
  if (groups.IsEmpty()) {
    if (arrivedDialog->IsModal()) arrivedDialog->EndModal(wxID_OK);
    UpdateCursorHex();
  }
}

void ReinfMenu::ShowPickedHex(HexCoor hex) { JumpToHexIfMoved(hex.column, hex.row, true); }

std::unique_ptr<Callbackk1<HexCoor>> ReinfMenu::PickedHexJump() {
  return std::make_unique<ClassCallbackk1<ReinfMenu, HexCoor>>(this, &ReinfMenu::ShowPickedHex);
}

// The highlight is set even when the organisation has no valid centre hex; only the jump is left
// out then.
void ReinfMenu::ShowOrganisation(const Item* item) {
  MapView()->HighlightOrganization(item, nullptr);
  const HexCoor centre = Game()->OrgCentreHex(item);
  if (centre.IsValid()) JumpToHexIfMoved(centre.column, centre.row, true);
}

// Meant to run from the release dialog's own callback, so it counts on that dialog existing.
void ReinfMenu::ShowReleasedUnits() { ShowOrganisation(releaseDialog->SelectedItem()); }

void ReinfMenu::ShowWithdrawingUnits() { ShowOrganisation(withdrawDialog->SelectedItem()); }
