/*
 * Passes the play core's requests on to the frame given at construction, and asks that frame for
 * its game, map view and hex panel at the time of each call, so no pointer to them is kept here. A
 * request that needs a missing map view or panel is dropped quietly. Answers travel the other way:
 * the cursor hex, the choice made in a modal report and a newly typed session key go back to the
 * core.
 */
#include "cvb/ModemMenu/ModemView.h"

#include <sstream>

#include "Ai/Control/Control.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/ReportDialog.h"
#include "cvb/ModemMenu/ModemMenu.h"
#include "view/Draw.h"
#include "view/HexInfo.h"

ModemView::ModemView(ModemMenu& menu) : menu(menu) {}
ModemView::~ModemView() = default;

Control& ModemView::Game() { return *menu.Game(); }

// The map view and the panel hold the frame's game object, so the battle
// that read whole in a fresh object is read again into it (it reads, as
// the same text just did).
void ModemView::ReplaceGame(std::unique_ptr<Control>, const std::string& battleText) {
  // The fresh object is unnamed because only the text is used; it is destroyed with the parameter,
  // while pointers to the frame's own game stay valid.
  std::istringstream in(battleText);
  menu.Game()->ReadBattle(in, false);
  menu.battleReread = true;
  // A highlight of the old battle's organisations must not be drawn again.
  if (Draw* view = menu.MapView()) view->ClearHighlight();
  // The flag falls before the status text is rebuilt, so the rebuild already finds the wait over.
  if (menu.waitingForHostBattle) {
    menu.waitingForHostBattle = false;
    menu.UpdateStatusText();
  }
}

void ModemView::RedrawHex(HexCoor hex) { menu.RefreshHex(hex.column, hex.row); }
void ModemView::JumpToHex(HexCoor hex) { menu.JumpToHex(hex.column, hex.row, true); }

// The jump comes before the effect, so the map has moved to the target when the effect is played.
void ModemView::ShowFire(const MapUnit& unit, HexCoor firingHex, HexCoor targetHex, bool jump) {
  if (Draw* view = menu.MapView()) view->DrawFireArea();
  if (jump) JumpToHex(targetHex);
  menu.ShowFireEffect(unit, firingHex.column, firingHex.row, targetHex.column, targetHex.row);
}

void ModemView::EndFire(HexCoor firingHex, HexCoor targetHex) {
  if (Draw* view = menu.MapView()) view->DrawBetweenHexes(firingHex.column, firingHex.row, targetHex.column, targetHex.row);
}

void ModemView::PlayMeleeEffects(HexCoor hex) { menu.PlayMeleeEffect(hex.column, hex.row); }

void ModemView::ShowMapMessage(HexCoor hex, const std::string& text) {
  if (Draw* view = menu.MapView()) view->ShowMapMessage(text, hex.column, hex.row, false);
}

// A modeless report returns true at once, and later ones replace the text in the same window. Any
// other kind blocks until it is closed, and only IDCANCEL gives false.
bool ModemView::ShowReport(const std::string& text, ReportShow how) {
  if (how == ReportShow::Modeless) {
    if (!reportWindow) {
      reportWindow = new ReportDialog(false);
      reportWindow->Create(kReportOKTemplate, &menu);
    }
    reportWindow->SetReport(text, "Report");
    return true;
  }
  ReportDialog dialog(kReportOKCancelTemplate, &menu, true);
  dialog.SetReport(text, "Report");
  return dialog.DoModal() != IDCANCEL;
}

void ModemView::ShowCommandReport(const std::string& text, int side) { menu.ShowCommandReport(text, side); }

void ModemView::ShowChat(const std::string& text) { menu.ShowChatLine(text); }

void ModemView::ShowStatus(const std::string& text) { menu.SetStatusPaneText(text); }

void ModemView::ShowMessage(const std::string& text, const std::string& caption) {
  GetUi().MessageBox(text, caption, MB_OK);
}

void ModemView::RefreshHexInfo(HexCoor hex) {
  if (HexInfo* panel = menu.Panel()) panel->SetHex(hex.column, hex.row);
}

bool ModemView::IsObjectiveDisplayOn() const { return menu.MapView() && menu.MapView()->objectivesShown; }

// Without a map view the core gets a default-constructed HexCoor, so it has no separate sign that
// the view is missing.
HexCoor ModemView::CursorHex() const { return menu.MapView() ? menu.MapView()->cursorHex : HexCoor(); }

bool ModemView::BattleReplaced() { return menu.OnGameLoaded(); }
// The turn timer's own advance passes true to the same method; one that comes from the session
// passes false.
void ModemView::RemotePhaseAdvance() { menu.AdvancePhase(false); }
void ModemView::SessionKeyArrived() { menu.OnSessionKey(); }

void ModemView::ControlChanged() {
  menu.UpdateControlIndicator();
  menu.UpdateStatusText();
  // The Commander's and the host's buttons follow.
  menu.RefreshPlayerWindows();
}

void ModemView::SetModified() { menu.SetModified(true); }

void ModemView::LocalSideSwitched() {
  if (Draw* view = menu.MapView()) view->Redraw();
  menu.UpdateCursorHex();
  menu.ClearUndoMarks();
  menu.RefreshPlayerWindows();
}

// Only the indicator changes here. The last minute itself is counted where OnTurnTimer started the
// timer again.
void ModemView::TimerWarning() { menu.ShowLastMinute(); }

void ModemView::ReportsStopped() { menu.SetReportDelay(0); }

void ModemView::PlayersChanged() { menu.RefreshPlayerWindows(); }
void ModemView::ShowPlayers() { menu.ShowMultiDialog(); }
std::string ModemView::AskSessionKey() { return menu.AskNewSessionKey(); }
