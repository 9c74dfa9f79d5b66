/*
 * Connects the computer player to the game window. Menu commands, Escape, a timer and the action
 * and order dialogs lead to one step machine, which works on the window's game and is paced from
 * here. A step waits either on a one-shot timer or as a queued call, and is disarmed before it
 * runs. Reaction fire is shown, resolved and sent to the other players, shot after shot, until a
 * search finds no more. The dialogs exist only between CreateDialogs and DestroyDialogs, so the
 * order hooks test their pointer first.
 */
#include "cvb/AIMenu/AIMenu.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Ai/Control/Control.h"
#include "cvb/AIMenu/FrameStepWindow.h"
#include "cvb/Dialogs/AIAction.h"
#include "cvb/Dialogs/OrderDialog.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "xmfc/CommandIds.h"
#include "xmfc/DrawHelpers.h"

namespace {

const HexCoor kNoHex{-1, -1};

// Eight commands in a row, four for each side; IsAIModeChecked takes the number apart.
bool IsModeCommand(int id) { return id >= kCmdSideAManual && id <= kCmdSideAManual + 7; }

// The units marked as having fired in reaction, hex by hex, within reach of
// a target: a search for reaction fire that finds none clears the marks
// there, a change that no other message carries to the other players.
class ReactionFireMarks {
 public:
  ReactionFireMarks(const Control& game, HexCoor target) : target(target) {
    // The counts are stored in scan order with no hex beside them, so Changed must walk the same
    // area in the same order to match them by index.
    ForEachHex(game, [this](HexCoor, int marked) { counts.push_back(marked); });
  }

  // The hexes whose marks changed since.
  std::vector<HexCoor> Changed(const Control& game) const {
    std::vector<HexCoor> changed;
    size_t index = 0;
    ForEachHex(game, [&](HexCoor hex, int marked) {
      if (index < counts.size() && counts[index] != marked) changed.push_back(hex);
      ++index;
    });
    return changed;
  }

 private:
  template <typename Visit>
  void ForEachHex(const Control& game, Visit visit) const {
    // For a target off the map nothing is visited, so the list stays empty and Changed reports no
    // hex.
    if (!game.IsOnMap(target.column, target.row)) return;
    const int reach = TripFire::kTripFireReach;
    // The square round the target is cut at the map's edges: if the reach were 3, a target in
    // column 1 of a wide map would scan columns 0 to 4.
    for (int c = std::max(0, target.column - reach); c <= std::min(game.columns - 1, target.column + reach); ++c) {
      for (int r = std::max(0, target.row - reach); r <= std::min(game.rows - 1, target.row + reach); ++r) {
        int marked = 0;
        for (const auto* node = game.UnitsAt(c, r).first; node; node = node->next)
          marked += node->value.Has(UnitFlags::MadeReactionFire) ? 1 : 0;
        visit(HexCoor{c, r}, marked);
      }
    }
  }

  HexCoor target;
  std::vector<int> counts;
};

// Looks for a reaction fire against the target. A search that finds none
// clears the marks near it, and the hexes it changed are sent.
bool FindTripFireSendingMarks(AIMenu& menu, Control& game, HexCoor target) {
  // Counted before the search, because afterwards the old marks can no longer be told.
  const ReactionFireMarks marks(game, target);
  if (game.FindTripFire(target.column, target.row)) return true;
  for (const HexCoor& hex : marks.Changed(game)) menu.SendHexUpdate(hex);
  return false;
}

}  // namespace

wxBEGIN_EVENT_TABLE(AIMenu, ModemMenu)
  EVT_MENU_RANGE(WxCommandId(kCmdSideAManual), WxCommandId(kCmdContinueAI), AIMenu::OnAICommand)
  EVT_MENU_RANGE(WxCommandId(kCmdSpeedTop), WxCommandId(kCmdPause), AIMenu::OnAICommand)
  EVT_UPDATE_UI_RANGE(WxCommandId(kCmdSideAManual), WxCommandId(kCmdSideAManual + 7), AIMenu::OnUpdateAIMode)
wxEND_EVENT_TABLE()

AIMenu::AIMenu(bool campaignBattle, int campaignSide, const GameFactory& factory)
    : ModemMenu(campaignBattle, campaignSide, factory),
      stepGame(*Game()),
      pacing(std::make_unique<ActionPacing>(*this)),
      stepWindow(std::make_unique<FrameStepWindow>(*this)),
      machine(std::make_unique<AIStepMachine>(stepGame, *stepWindow, *pacing)),
      stepTimer(this, kAITimer),
      queuedStep([this] { OnTimer(kAITimer); }) {
  // The computer's moves that run into reaction fire show it at once.
  Game()->fireReport = [this] { OnTripFire(); };
}

AIMenu::~AIMenu() {
  stepTimer.Stop();
  // The callback holds a pointer to this object, so it must not outlast it in the game.
  if (Game()) Game()->fireReport = nullptr;
  RestoreCursor();
}

int AIMenu::OnCreate() {
  const int result = ModemMenu::OnCreate();
  if (result != 0 || !MainMenu() || !MapView()) return result;
  // The items must be checkable before OnUpdateAIMode can tick them; an id the menu lacks is
  // passed over.
  for (int id = kCmdSideAManual; id <= kCmdSideAManual + 7; ++id) {
    if (wxMenuItem* item = MainMenu()->FindItem(WxCommandId(id))) item->SetCheckable(true);
  }
  // While the order dialog awaits an answer, a right click on the map sets
  // the destination of the order it shows; otherwise the map has the click.
  MapView()->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
    const HexCoor hex = MapView()->HexAtClientPoint(event.GetX(), event.GetY());
    if (!OnOrderRightClick(hex.column, hex.row)) event.Skip();
  });
  return result;
}

AIStepMachine& AIMenu::Machine() {
  // Each use of the machine through here first copies the on-map option into the game, so a
  // changed option counts from the next call.
  stepGame.onMapResults = Options().onMap.Get();
  return *machine;
}

// --- Operations the other layers call ----------------------------------------

void AIMenu::StartProcessing() {
  // A counter rather than a flag, so a step entered from inside another does not end the outer
  // one's mark.
  ++stepDepth;
  Machine().StartProcessing();
  --stepDepth;
}
void AIMenu::StartIfComputerSide() { Machine().StartIfComputerSide(); }
void AIMenu::OnActivateAI() { Machine().OnActivateAI(); }

void AIMenu::ResetSpeed() {
  pacing->Reset();
  UpdateStatusText();
}

bool AIMenu::TryTripFire(HexCoor firingHex, HexCoor targetHex, bool reselect) {
  Control& game = *Game();
  // A valid firing hex names the shot directly; otherwise the game searches for one against the
  // target, and marks cleared by a vain search are sent out.
  const bool found = firingHex.IsValid() ? game.SetTripFire(firingHex.column, firingHex.row, targetHex.column, targetHex.row)
                                         : FindTripFireSendingMarks(*this, game, targetHex);
  if (found) ShowTripFire(reselect, false);
  return found;
}

// Each round animates, resolves and reports one shot, then searches for another against the same
// target; the loop ends when none is found. With jump set, the view first moves to the target, for
// callers whose player may be looking elsewhere.
void AIMenu::ShowTripFire(bool reselect, bool jump) {
  Control& game = *Game();
  const bool onMap = Options().onMap.Get();
  // While the computer plays, each report stays long enough to be read.
  const bool computerPlays = game.GetAIMode(game.side) != 0 || machine->pass == AIStepMachine::kAutoFirePass;
  // The target is fixed for all rounds, but the firing hex and position are read afresh in each,
  // before ResolveTripFire settles the shot.
  const HexCoor target = game.tripTargetHex;
  bool first = true;
  while (game.HasTripFire()) {
    // Waits only if a message stands on the map, so that it can be read before the next line wipes
    // it. The first round skips the wait while the computer plays.
    if (!MapView()->mapMessage.Length() == 0 && !(first && computerPlays)) WaitReportTime();
    first = false;
    MapView()->ShowMapMessage("", -1, -1, false);
    const HexCoor firing = game.tripFiringHex;
    const int position = game.tripFiringPosition;
    if (jump) {
      ApplWindow::JumpToHex(target.column, target.row, false);
      SendHexUpdate(target);
    }
    RepaintHex(firing.column, firing.row);
    AnimateFire(firing.column, firing.row, position, target.column, target.row);
    CharString notes;
    const std::string text = game.ResolveTripFire(notes).c_str();
    if (reselect && Panel()) {
      // The rows selected in the stack list, at most kMaxSelection, are selected again on the
      // target hex once the shot is resolved.
      int rows[kMaxSelection];
      const int count = Panel()->StackList().GetSelections(rows, kMaxSelection);
      SelectUnits(target.column, target.row, rows, count);
    }
    EndFireDisplay(firing.column, firing.row, target.column, target.row);
    SendFire(position, firing, target);
    ShowReport(text, "Fire Report", target.column, target.row);
    // The notes travel with the sent report only when on-map results are off; the report shown
    // here goes without them.
    SendReport(onMap ? text : text + notes.c_str(), target);
    ClearUndoMarks();
    PumpRepaints();
    if (!FindTripFireSendingMarks(*this, game, target)) break;
  }
  // No later round waits for the last report, so it gets its reading time here.
  if (computerPlays) WaitReportTime();
}

void AIMenu::OnTripFire() { ShowTripFire(false, true); }

void AIMenu::OnStep() {
  ++stepDepth;
  Machine().OnStep();
  --stepDepth;
}
void AIMenu::StopProcessing() { Machine().StopProcessing(); }
void AIMenu::CancelProcessing() { Machine().CancelProcessing(); }
// The game's spare field is the sign of control: any nonzero value counts.
bool AIMenu::IsAIInControl() const { return Game()->spare != 0; }
bool AIMenu::IsAIActive() const { return machine->active; }

void AIMenu::RunAICommand(int id) {
  if (IsModeCommand(id)) {
    Machine().OnModeCommand(id);
    return;
  }
  // The speeds form a range and are tested under default; other ids are ignored.
  switch (id) {
    case kCmdSetAdvantage: Machine().OnSetAdvantage(); break;
    case kCmdAdjustAutoDefensiveFire: Machine().OnAdjustAutoDefensiveFire(); break;
    case kCmdActivateAI: Machine().OnActivateAI(); break;
    case kCmdContinueAI: Machine().OnContinueAI(); break;
    case kCmdPause: Machine().OnPause(); break;
    default:
      if (id >= kCmdSpeedTop && id <= kCmdSpeedSlow) Machine().OnSpeed(id);
      break;
  }
}

bool AIMenu::IsAIModeChecked(int id) const {
  if (!IsModeCommand(id)) return false;
  // The offset gives side and kind: 6 becomes side 6 / 4 = 1 and kind 6 % 4 = 2, ticked for mode 2
  // without fog of war. Fog only separates kinds 2 and 3, so modes 0 to 2 tick one item per side.
  const int side = (id - kCmdSideAManual) / 4;
  const int kind = (id - kCmdSideAManual) % 4;
  const int mode = Game()->GetAIMode(side);
  const bool fog = Game()->HasFogOfWar(side);
  switch (kind) {
    case 0: return mode == 0;
    case 1: return mode == 1;
    case 2: return mode == 2 && !fog;
    default: return mode == 2 && fog;
  }
}

void AIMenu::OnAICommand(wxCommandEvent& event) { RunAICommand(CommandIdOf(event.GetId())); }
void AIMenu::OnUpdateAIMode(wxUpdateUIEvent& event) { event.Check(IsAIModeChecked(CommandIdOf(event.GetId()))); }

// --- The order dialog --------------------------------------------------------

bool AIMenu::OnOrderRightClick(int column, int row) {
  // While an order is pending, a click off the map is used up as well: it sets no destination but
  // still returns true, so the map does not get it.
  if (!orderDialog || !orderDialog->Pending()) return false;
  if (Game()->IsOnMap(column, row)) orderDialog->SetDestination(column, row);
  return true;
}

// While the player answers, the map shows the order he is looking at.
void AIMenu::OnOrderChanged() {
  // With no answer awaited, an empty order replaces the one last shown on the map.
  if (!orderDialog || !orderDialog->Pending()) {
    Update();
    MapView()->ShowAIOrder(AIOrder());
    return;
  }
  const AIOrder& order = orderDialog->CurrentOrder();
  MapView()->ShowAIOrder(order);
  Control& game = *Game();
  HexCoor leaderHex = kNoHex;
  // Without a summary the leader stays at kNoHex, which lies off the map, so neither the scrolling
  // nor the cursor uses it.
  if (const OrgSummary* summary = game.orderLists.FindOrCreateSummary(order.organisation))
    leaderHex = summary->leaderHex;
  const bool leaderOnMap = game.IsOnMap(leaderHex.column, leaderHex.row);
  if (leaderOnMap) MapView()->ScrollToHex(leaderHex.column, leaderHex.row, false);
  // The cursor goes to the destination if there is one on the map, otherwise to the leader, and
  // with neither it stays where it is.
  if (game.IsOnMap(order.destination.column, order.destination.row))
    SetCursorHex(order.destination.column, order.destination.row);
  else if (leaderOnMap)
    SetCursorHex(leaderHex.column, leaderHex.row);
}

void AIMenu::OnOrderAccepted() {
  if (!orderDialog) return;
  Machine().OnOrderAccepted(orderDialog->MainOrder(), orderDialog->SubOrders());
}

// --- Frame hooks -------------------------------------------------------------

void AIMenu::HideDialogs() {
  ModemMenu::HideDialogs();
  if (orderDialog) orderDialog->Hide();
}

void AIMenu::CreateDialogs() {
  ModemMenu::CreateDialogs();
  actionDialog = new AIAction(this);
  // The dialog starts with the interval kept by the pacing, and DestroyDialogs hands it back, so
  // the speed survives when the dialogs are made anew.
  actionDialog->SetInterval(pacing->Interval());
  actionDialog->onStep = [this] { OnStep(); };
  actionDialog->onStop = [this] { StopProcessing(); };
  orderDialog = new OrderDialog(this, Game());
  orderDialog->onChange = [this] { OnOrderChanged(); };
  orderDialog->onAccept = [this] { OnOrderAccepted(); };
}

void AIMenu::DestroyDialogs() {
  // Disarmed first, so that no waiting step finds the dialogs half deleted.
  KillStepTimer();
  // The pacing keeps the speed for a frame whose dialogs are gone.
  if (actionDialog) pacing->SetInterval(actionDialog->Interval());
  delete actionDialog;
  actionDialog = nullptr;
  delete orderDialog;
  orderDialog = nullptr;
  ModemMenu::DestroyDialogs();
}

CharString AIMenu::GetStatusText() { return CharString(Machine().StatusText().c_str()); }

void AIMenu::OnTimer(int id) {
  ModemMenu::OnTimer(id);
  if (id != kAITimer) return;
  RestoreCursor();
  // Disarmed before the step, not after it, so that a timer the step arms for its successor
  // survives.
  KillStepTimer();
  OnStep();
}

void AIMenu::OnKeyDown(int keyCode, bool autoRepeat) {
  ModemMenu::OnKeyDown(keyCode, autoRepeat);
  if (keyCode == WXK_ESCAPE) Machine().OnEscape();
}

// --- The frame's timer 1 -----------------------------------------------------

// At 0 ms the step is a queued call: it runs when the event loop falls idle,
// after the repaints, clicks and keys waiting there.
void AIMenu::ArmStepTimer(int ms) {
  // Clearing both kinds first leaves at most one step waiting, however often this is called.
  KillStepTimer();
  if (ms > 0)
    stepTimer.StartOnce(ms);
  else
    queuedStep.Arm();
}

void AIMenu::KillStepTimer() {
  stepTimer.Stop();
  queuedStep.Cancel();
}

bool AIMenu::IsStepArmed() const { return queuedStep.Armed() || stepTimer.IsRunning(); }

// --- Cursor and waits --------------------------------------------------------

void AIMenu::ShowWaitCursor() {
  // The flag pairs one begin with one end, since wx counts nested busy cursors; a second call here
  // changes nothing.
  if (waitCursorShown || !wxTheApp) return;
  wxBeginBusyCursor();
  waitCursorShown = true;
}

void AIMenu::RestoreCursor() {
  if (!waitCursorShown) return;
  wxEndBusyCursor();
  waitCursorShown = false;
}

void AIMenu::PumpRepaints() { PumpMessages(); }

// The report display time passes with the wait cursor; only repaints come
// through, so no click, key or timer starts anything inside the step.
void AIMenu::WaitReportTime() {
  if (reportDisplayTime <= 0) return;
  // A wait cursor that was already on belongs to the caller and is left on at the end.
  const bool hadCursor = waitCursorShown;
  ShowWaitCursor();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(reportDisplayTime);
  // The steady clock keeps the wait right if the system time is changed, and the short sleep stops
  // the loop from taking a whole processor.
  while (std::chrono::steady_clock::now() < end) {
    PumpRepaints();
    wxMilliSleep(10);
  }
  if (!hadCursor) RestoreCursor();
}
