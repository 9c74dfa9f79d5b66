#include "cvb/ModemMenu/ModemMenu.h"

#include <utility>

#include "Ai/Control/Control.h"
#include "Units/OrderOfBattle/Item.h"
#include "addons/UiServices.h"
#include "cvb/Appl/MapStatus.h"
#include "cvb/Dialogs/MultiDialog.h"
#include "cvb/PeerSession/DirectPlayLink.h"
#include "cvb/PlayModes/SessionLink.h"
#include "xmfc/CommandIds.h"

int ModemMenu::exchangeState = 0;

namespace {

constexpr uint32_t kRuleAutoDefensiveFire = 0x200000;
constexpr int kDefensiveFirePhase = 1;
constexpr int kAutomaticMode = 2;
constexpr char kModemErrorCaption[] = "Modem Error";

}  // namespace

wxBEGIN_EVENT_TABLE(ModemMenu, OptionsMenu)
  EVT_CHAR_HOOK(ModemMenu::OnCharHookEvent)
  EVT_MENU_RANGE(kCmdDirectPlayHost, kCmdScrollToEnemyAction, ModemMenu::OnModesMenuEvent)
  EVT_UPDATE_UI_RANGE(kCmdDirectPlayHost, kCmdScrollToEnemyAction, ModemMenu::OnUpdateModesMenu)
wxEND_EVENT_TABLE()

ModemMenu::~ModemMenu() {
  // The session goes first: no event may reach a layer being taken down.
  if (session) session->Close();
  core.SetLink(nullptr);
  // The Multi-Player window goes with the frame's children, after this layer.
  if (multiDialog) multiDialog->SetCallbacks({});
}


// --- Modes ---

bool ModemMenu::IsReplaying() {
  const bool replaying = replaySource.IsOpen();
  core.replaying = replaying;
  Game()->replay = replaying ? 1 : 0;
  return replaying;
}

bool ModemMenu::IsEncryptedPbem() const { return core.state.IsEncryptedPbem(Options().encrypt.Get(), campaignBattle); }

bool ModemMenu::IsSaveDisabled() const {
  return core.state.IsNoSavePbem(Options().encrypt.Get(), Options().noSave.Get(), campaignBattle);
}

bool ModemMenu::IsAutoDefensiveFire() {
  const Control& game = *Game();
  if (playMode != kPlayByEmail || game.phase != kDefensiveFirePhase) return false;
  const bool wanted = (game.optionalRules & kRuleAutoDefensiveFire) != 0 || game.GetAIMode(game.side) == kAutomaticMode;
  return wanted && !IsLocalControl() && !IsReplaying();
}

bool ModemMenu::IsLocalCommander() {
  IsReplaying();
  return core.IsLocalCommander();
}

bool ModemMenu::IsLocalControl() {
  IsReplaying();
  return core.IsLocalControl();
}

// --- Players and ownership ---

bool ModemMenu::OwnsUnits(const int* positions, int count, int column, int row) {
  return core.OwnsUnits(positions, count, column, row);
}

bool ModemMenu::OwnsAnyUnitInHex(int column, int row) { return core.OwnsAnyUnitInHex(column, row); }

void ModemMenu::SetLocalSide(int side) {
  core.SetLocalSide(side);
  UpdateStatusText();
}

bool ModemMenu::IsHexVisible(int column, int row) { return core.IsHexVisible({column, row}); }

void ModemMenu::SetModified(bool flag) {
  if (playMode == kPlayNetworkCaller) return;
  SetDirty(flag);
}

// --- Mode commands ---

bool ModemMenu::RefuseModesCommand(int command) {
  ModesContext context;
  context.campaignBattle = campaignBattle;
  context.replaying = IsReplaying();
  context.hasSession = session != nullptr;
  context.sideToMove = Game()->side;
  context.hasOpponentBid = core.state.opponentBid >= 0;
  const ModesRefusal refusal = ::RefuseModesCommand(command, core.state, context);
  if (!refusal.Refused()) return false;
  if (refusal.caption.empty())
    ShowStatusError(refusal.text);
  else
    GetUi().MessageBox(refusal.text, refusal.caption, MB_OK);
  return true;
}

// Every row of the Modes menu acts; its refusals come with the command.
bool ModemMenu::IsModesCommandOffered(int command) {
  return command >= kCmdDirectPlayHost && command <= kCmdScrollToEnemyAction;
}

bool ModemMenu::IsModesCommandChecked(int command) const {
  switch (command) {
    case kCmdDirectPlayHost: return playMode == kPlayNetworkHost;
    case kCmdDirectPlayCaller: return playMode == kPlayNetworkCaller;
    case kCmdPlayByEmail: return playMode == kPlayByEmail;
    case kCmdHotSeat: return playMode == kPlayHotSeat;
    case kCmdRecordBattle: return playMode == kPlayRecordBattle;
    case kCmdScrollToEnemyAction: return core.state.scrollToEnemyAction;
    default: return false;
  }
}

void ModemMenu::OnModesCommand(int command) {
  if (RefuseModesCommand(command) || OnNetworkCommand(command)) return;
  switch (command) {
    case kCmdResync: SendBattleState(); break;
    case kCmdScrollToEnemyAction: core.state.scrollToEnemyAction = !core.state.scrollToEnemyAction; break;
    case kCmdPlayByEmail: StartPbem(); break;
    case kCmdHotSeat: OnHotSeat(); break;
    case kCmdRecordBattle:
      if (playMode == kPlayRecordBattle)
        EndSpecialMode();
      else if (PrepareModeChange())
        OpenRecordFile();
      break;
    case kCmdRestartReplay: RestartReplay(); break;
    case kCmdPlaceBid: OnPlaceBid(); break;
    case kCmdRespondToBid: OnRespondToBid(); break;
    case kCmdMultiPlayerTimer: OnMultiPlayerTimer(); break;
    default: break;
  }
}

void ModemMenu::OnUpdateModesMenu(wxUpdateUIEvent& event) {
  const int command = event.GetId();
  event.Enable(IsModesCommandOffered(command));
  // The mode rows and 1014 carry check marks; the others have none to set.
  if (command <= kCmdRecordBattle || command == kCmdScrollToEnemyAction) event.Check(IsModesCommandChecked(command));
}

void ModemMenu::OnHotSeat() {
  if (playMode != kPlayHotSeat && PrepareModeChange()) StartExchange(kPlayHotSeat);
}
bool ModemMenu::StartPbem() { return playMode != kPlayByEmail && PrepareModeChange() && StartExchange(kPlayByEmail); }

void ModemMenu::RestartExchange() { core.state.pbemCompleted = false; }

void ModemMenu::EndSpecialMode() {
  turnTimer6.Stop();
  if (IsNetworkMode() || playMode == kPlayNormal) {
    CloseSession();
    ResetViews();
    return;
  }
  playMode = kPlayNormal;
  core.SetActionLog(nullptr);
  exchangeLog.str("");
  if (recording.IsOpen() && !recording.Finish())
    GetUi().MessageBox(kTextErrorClosingReplay, kModemErrorCaption, MB_OK);
}

void ModemMenu::CloseSession() {
  playMode = kPlayNormal;
  if (session) session->Close();
  core.SetLink(nullptr);
  sessionLink.reset();
  session.reset();
  heldSessionEvents.clear();
  waitingForHostBattle = false;
  // The players were the session's: none are left to list.
  players[0].Clear();
  players[1].Clear();
}

bool ModemMenu::PrepareModeChange() {
  if (IsNetworkMode()) return LeaveNetworkGame();
  const ModeChangeSteps steps = core.state.ModeChangeStepsFor();
  if (steps.askClose && !CanClose()) return false;
  if (steps.endMode) EndSpecialMode();
  if (steps.resetViews) ResetViews();
  return true;
}

bool ModemMenu::CanClose() {
  switch (core.state.CloseRuleFor(IsSaveDisabled(), IsReplaying())) {
    case CloseRule::Always: return true;
    case CloseRule::AskNoSave:
      return !IsDirty() || GetUi().MessageBox("OK to exit without saving?", "PBEM File No Save", MB_OKCANCEL) == IDOK;
    case CloseRule::AskFrame: return OptionsMenu::CanClose();
  }
  return true;
}


void ModemMenu::UpdateControlIndicator() {
  turnTimer6.Stop();
  if (MapStatus* status = StatusBar()) {
    if (playMode == kPlayNormal)
      status->SetControlIcon(0);
    else
      status->SetControlIcon(IsLocalControl() ? 1 : 4);
  }
  ArmTurnTimer();
}

// --- The network session ---

void ModemMenu::AdoptSession(std::unique_ptr<DirectPlayLink> adopted) {
  if (session) session->Close();
  core.SetLink(nullptr);
  session = std::move(adopted);
  sessionLink.reset();
  if (!session) return;
  sessionLink = std::make_unique<SessionLink>(*session);
  core.SetLink(sessionLink.get());
  // The session's thread only asks this thread to look at the queue.
  session->SetWakeup([this] { CallAfter(&ModemMenu::OnSessionEvents); });
}

void ModemMenu::OnSessionEvents() {
  // A box an event opened is still open: what only shows goes on meanwhile.
  if (handlingSessionEvents) return TakeEventsBesideABox();
  handlingSessionEvents = true;
  // A call posted just before the session was closed finds none.
  while (session && sessionLink) {
    std::optional<SessionEvent> event = NextSessionEvent();
    if (!event) break;
    HandleSessionEvent(core, *sessionLink, *event);
  }
  handlingSessionEvents = false;
}

std::optional<SessionEvent> ModemMenu::NextSessionEvent() {
  if (heldSessionEvents.empty()) return session->PopEvent();
  SessionEvent held = std::move(heldSessionEvents.front());
  heldSessionEvents.pop_front();
  return held;
}

// While a box opened by an event waits for its click, chat lines and
// players leaving are shown at once; every other event changes the battle
// or the players under the handler that opened the box, and waits, in
// order, until the box is closed.
void ModemMenu::TakeEventsBesideABox() {
  while (session && sessionLink) {
    std::optional<SessionEvent> event = session->PopEvent();
    if (!event) return;
    const bool chat = event->kind == SessionEventKind::ReceivedText && !event->text.empty() && event->text[0] == 'c';
    if (chat || event->kind == SessionEventKind::PlayerLeft)
      HandleSessionEvent(core, *sessionLink, *event);
    else
      heldSessionEvents.push_back(std::move(*event));
  }
}

// --- Frame hooks ---

bool ModemMenu::AdvancePhase(bool) {
  core.state.ClearDoneMarks(Game()->side);
  return true;
}

bool ModemMenu::OnGameLoaded() {
  battleReread = true;
  core.ResetAssignments();
  UpdateControlIndicator();
  return OptionsMenu::OnGameLoaded();
}

CharString ModemMenu::GetStatusText() {
  if (waitingForHostBattle) return kWaitingForHost;
  std::string text = Game()->GetStatusText().c_str();
  text += core.state.StatusSuffix(Game()->side, IsReplaying());
  return CharString(text.c_str());
}

// A caller whose host is still choosing the battle has none open yet.
CharString ModemMenu::IdleStatusText() { return waitingForHostBattle ? CharString(kWaitingForHost) : CharString(); }

void ModemMenu::OnTimer(int id) {
  if (id == kReplayTimer) return ReplayStep();
  if (id == kTurnTimer) return OnTurnTimer();
  OptionsMenu::OnTimer(id);
}

void ModemMenu::OnKeyDown(int keyCode, bool autoRepeat) {
  if (keyCode == WXK_ESCAPE && !autoRepeat && IsReplaying()) StopReplayByEscape();
}

void ModemMenu::OnCharHookEvent(wxKeyEvent& event) {
  // GTK leaves the repeat flag of a key hook event unset: the layers take
  // each press as a first one (stopping what already stopped does nothing).
  OnKeyDown(event.GetKeyCode(), false);
  // The frame's own key handling still follows.
  event.Skip();
}
