/*
 * Lets the step loop work the real frame: each call is passed to the menu window, its map view or
 * one of its dialogs. ActionPacing writes speed and pause both to its own copy and to the action
 * dialog, and reads the dialog first whenever there is one. FrameStepWindow keeps nothing but the
 * reference to the menu, so all display state lives in the frame, the map view and the game. Calls
 * written with a class name, such as menu.ModemMenu::SendMove, pick that layer's own method and
 * pass over an override in a layer above it.
 */
#include "cvb/AIMenu/FrameStepWindow.h"

#include "Ai/Control/Control.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/AIAction.h"
#include "cvb/Dialogs/AISettingsDialogs.h"
#include "cvb/Dialogs/LeaderDialog.h"
#include "cvb/Dialogs/OrderDialog.h"
#include "view/Draw.h"
#include "xmfc/CommandIds.h"

// --- Pacing ------------------------------------------------------------------

int ActionPacing::Interval() const { return menu.actionDialog ? menu.actionDialog->Interval() : interval; }
bool ActionPacing::Paused() const { return menu.actionDialog ? menu.actionDialog->Paused() : paused; }

// The copy is written even while the dialog exists, so the last speed set through here still holds
// once the dialog has gone.
void ActionPacing::SetInterval(int ms) {
  interval = ms;
  if (menu.actionDialog) menu.actionDialog->SetInterval(ms);
}

// dialogMode concerns the dialog alone; without one it is dropped and just the speed is kept.
void ActionPacing::SetSpeed(int ms, bool dialogMode) {
  interval = ms;
  if (menu.actionDialog) menu.actionDialog->SetSpeed(ms, dialogMode);
}

void ActionPacing::SetPaused(bool pause) {
  paused = pause;
  if (menu.actionDialog) menu.actionDialog->SetPaused(pause);
}

void ActionPacing::ShowAndToggleRun() {
  if (menu.actionDialog) menu.actionDialog->ShowAndToggleRun();
}

// Unlike speed and pause, the running flag has no copy here: without a dialog the call has no
// effect and nothing is remembered for later.
void ActionPacing::SetRunning(bool running) {
  if (menu.actionDialog) menu.actionDialog->SetRunning(running);
}

void ActionPacing::ShowAction(const std::string& text) {
  if (menu.actionDialog) menu.actionDialog->ShowAction(text);
}

// Not through SetPaused: unpausing the dialog starts its step clock, and a
// step with nothing to play would hand the battle to the computer.
void ActionPacing::Reset() {
  interval = 1000;
  paused = false;
  if (menu.actionDialog) menu.actionDialog->ResetSpeed();
}

// --- Play modes --------------------------------------------------------------

bool FrameStepWindow::IsSinglePlayer() const { return menu.IsSinglePlayer(); }
bool FrameStepWindow::IsAutoDefensiveFire() const { return menu.IsAutoDefensiveFire(); }
bool FrameStepWindow::IsReplaying() const { return menu.IsReplaying(); }
bool FrameStepWindow::IsLocalControl() const { return menu.IsLocalControl(); }
int FrameStepWindow::LocalSide() const { return menu.LocalSide(); }
// The characters are copied into the returned string before the temporary text they belong to is
// destroyed.
std::string FrameStepWindow::ModesStatusText() const { return menu.ModemMenu::GetStatusText().c_str(); }
void FrameStepWindow::ReplayCommand(int command) { menu.OnReplayCommand(command); }

// --- Messages and modal questions --------------------------------------------

void FrameStepWindow::ShowStatusError(const std::string& text) { menu.ShowStatusError(text); }
void FrameStepWindow::RefreshStatus() { menu.UpdateStatusText(); }

bool FrameStepWindow::AskActivate() {
  return GetUi().MessageBox("OK to activate AI?", "Ask Before Activating AI", MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

bool FrameStepWindow::ChooseLeaders(int side, List<Item*>& leaders) {
  LeaderDialog dialog(&menu, side, *menu.Game());
  const int result = dialog.DoModal();
  // The list is taken over on Cancel too, so the caller has to test the result before it uses the
  // leaders.
  leaders = dialog.chosen;
  return result == IDOK;
}

// The value passed in is the dialog's starting value, and it stays as it was unless the player
// answers OK.
bool FrameStepWindow::AskAdvantage(int& value) {
  AdvantageDialog dialog(&menu);
  dialog.advantage = value;
  if (dialog.DoModal() != IDOK) return false;
  value = dialog.advantage;
  return true;
}

// Both ranges change together on OK; on Cancel neither does.
bool FrameStepWindow::AskAutoFireRanges(int& infantry, int& artillery) {
  ADFDialog dialog(&menu);
  dialog.infantry = infantry;
  dialog.artillery = artillery;
  if (dialog.DoModal() != IDOK) return false;
  infantry = dialog.infantry;
  artillery = dialog.artillery;
  return true;
}

void FrameStepWindow::ShowOrders(const AIOrder& order, const List<AIOrder>& subOrders) {
  if (menu.orderDialog) menu.orderDialog->ShowOrders(order, subOrders);
}

// The order dialog's OK continues through the menu's path, as a command.
void FrameStepWindow::PostContinue() {
  // Queued, not handled on the spot, so the dialog's click handler can finish before the loop goes
  // on. The queue takes ownership of the event and deletes it, so it must be a new heap object for
  // each call.
  wxQueueEvent(&menu, new wxCommandEvent(wxEVT_MENU, WxCommandId(kCmdContinueAI)));
}

// --- The frame's timer 1 -----------------------------------------------------

void FrameStepWindow::ArmFrameTimer(int ms) { menu.ArmStepTimer(ms); }
void FrameStepWindow::KillFrameTimer() { menu.KillStepTimer(); }

// --- Frame state -------------------------------------------------------------

void FrameStepWindow::SetModified() { menu.SetModified(true); }
void FrameStepWindow::ShowWaitCursor() { menu.ShowWaitCursor(); }
void FrameStepWindow::RestoreCursor() { menu.RestoreCursor(); }

void FrameStepWindow::AfterModeChange() {
  menu.MapView()->Redraw();
  menu.UpdateCursorHex();
}

void FrameStepWindow::PrepareActivation() {
  menu.MapView()->ClearOverlay();
  menu.MapView()->ClearHighlight();
  menu.ClearLastEvent();
}

void FrameStepWindow::ClearLastEvent() { menu.ClearLastEvent(); }

// An order the player was shown stays on the map only while he answers.
void FrameStepWindow::RedrawShownOrder() {
  // An order counts as shown when its organisation is set; a default AIOrder has none and so
  // replaces it. Without a shown order the map view is left alone.
  if (menu.MapView()->ShownOrder().organisation) menu.MapView()->ShowAIOrder(AIOrder());
}

// Paints the areas already marked for repainting now, without waiting for the event loop to get to
// them.
void FrameStepWindow::UpdateWindow() { menu.Update(); }

void FrameStepWindow::SetReportContext() {
  AIAction* dialog = menu.actionDialog;
  // The cast gives both branches one pointer type. Without a dialog the frame itself is the
  // report's owner and the running flag is false; the interval comes from the pacing object, so it
  // is known in both cases.
  menu.ApplWindow::SetReportContext(dialog ? static_cast<wxWindow*>(dialog) : &menu, dialog && dialog->Running(),
                                    menu.pacing->Interval());
}

void FrameStepWindow::RestoreReportContext() { menu.ApplWindow::RestoreReportContext(); }

// --- One action's display ----------------------------------------------------

void FrameStepWindow::BeginAction() {
  menu.ClearUndoMarks();
  menu.ClearPreparedMelee();
  menu.HideDialogs();
  menu.MapView()->ShowMapMessage("", -1, -1, false);
}

void FrameStepWindow::JumpToHex(HexCoor hex) { menu.ApplWindow::JumpToHex(hex.column, hex.row, false); }

// The hex stays unnamed because the map view's call takes none.
void FrameStepWindow::DrawFireArea(HexCoor) { menu.MapView()->DrawFireArea(); }

void FrameStepWindow::AnimateFire(HexCoor firingHex, int position, HexCoor targetHex) {
  menu.ApplWindow::AnimateFire(firingHex.column, firingHex.row, position, targetHex.column, targetHex.row);
}

void FrameStepWindow::EndFireDisplay(HexCoor firingHex, HexCoor targetHex) {
  menu.ApplWindow::EndFireDisplay(firingHex.column, firingHex.row, targetHex.column, targetHex.row);
}

void FrameStepWindow::HideMeleeMarker() { menu.MapView()->SetShowMeleeMarker(false); }

void FrameStepWindow::ShowMeleeAction(HexCoor meleeHex, bool withEffect) {
  // Repainted before the effect, which then plays over the current picture; without the effect
  // this is the whole display.
  menu.RepaintHexAndNeighbours(meleeHex.column, meleeHex.row);
  if (withEffect) menu.PlayMeleeEffect(meleeHex.column, meleeHex.row);
}

void FrameStepWindow::ShowMeleeResult(HexCoor meleeHex) {
  menu.ApplWindow::ShowMeleeResult(meleeHex.column, meleeHex.row);
}

void FrameStepWindow::ShowMapMessage(const std::string& text, HexCoor hex) {
  menu.MapView()->ShowMapMessage(text, hex.column, hex.row, false);
}

void FrameStepWindow::RepaintMoved(HexCoor hex) {
  menu.RepaintHex(hex.column, hex.row);
  menu.RepaintAround(hex.column, hex.row, false);
}

void FrameStepWindow::PlayMoveSoundAt(HexCoor hex) { menu.ApplWindow::PlayMoveSoundAt(hex.column, hex.row); }

// The firing hex goes in as -1, -1, the same value StopDisplay writes for no hex.
bool FrameStepWindow::TryTripFire(HexCoor targetHex) { return menu.TryTripFire(HexCoor{-1, -1}, targetHex, true); }
void FrameStepWindow::ShowTripFire() { menu.ShowTripFire(true, false); }

// The fire line goes and a melee being prepared is dropped.
void FrameStepWindow::StopDisplay() {
  Control& game = *menu.Game();
  // Both ends are copied before the game's fields are emptied, because the view needs the old
  // hexes to know where to draw while the game must already hold no line. With a line from 3,4 to
  // 5,6 the fields become -1,-1, then the stretch between those two hexes is drawn anew and 5,6 is
  // repainted by itself.
  const HexCoor from = game.fireFromHex, at = game.fireAtHex;
  game.fireFromHex = {-1, -1};
  game.fireAtHex = {-1, -1};
  menu.MapView()->DrawBetweenHexes(from.column, from.row, at.column, at.row);
  // With no line set the target is -1, -1 and there is no hex to repaint.
  if (at.IsValid()) menu.RepaintHex(at.column, at.row);
  menu.ClearPreparedMelee();
}

// --- Sending -----------------------------------------------------------------

void FrameStepWindow::SendMove(HexCoor from, HexCoor to) { menu.ModemMenu::SendMove(from, to); }
void FrameStepWindow::SendObjectiveValue(HexCoor hex) { menu.ModemMenu::SendObjectiveValue(hex); }
void FrameStepWindow::SendHexState(HexCoor hex) { menu.ModemMenu::SendHexState(hex); }
void FrameStepWindow::SendStackChange(HexCoor hex) { menu.ModemMenu::SendStackChange(hex); }
void FrameStepWindow::SendHexUpdate(HexCoor hex) { menu.ModemMenu::SendHexUpdate(hex); }
// The position comes first here but between the two hexes in AnimateFire. The hexes share a type,
// so the compiler won't notice if they are swapped.
void FrameStepWindow::SendFire(int position, HexCoor firingHex, HexCoor targetHex) {
  menu.ModemMenu::SendFire(position, firingHex, targetHex);
}
void FrameStepWindow::SendMelee(HexCoor hex) { menu.ModemMenu::SendMelee(hex); }
void FrameStepWindow::SendReport(const std::string& text, HexCoor hex) { menu.ModemMenu::SendReport(text, hex); }
void FrameStepWindow::SendLossLists() { menu.ModemMenu::SendLossLists(); }

void FrameStepWindow::AdvancePhase() { menu.AdvancePhase(true); }
