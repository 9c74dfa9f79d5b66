#include "cvb/ModemMenu/ModemMenu.h"

#include <utility>

#include "Ai/Control/Control.h"
#include "Units/OrderOfBattle/Item.h"
#include "addons/UiServices.h"
#include "cvb/Appl/MapStatus.h"

namespace {

constexpr uint32_t kRuleAutoDefensiveFire = 0x200000;
constexpr int kDefensiveFirePhase = 1;
constexpr int kAutomaticMode = 2;

}  // namespace

wxBEGIN_EVENT_TABLE(ModemMenu, OptionsMenu)
  EVT_CHAR_HOOK(ModemMenu::OnCharHookEvent)
wxEND_EVENT_TABLE()

// --- Modes ---

bool ModemMenu::IsSinglePlayer() const { return playMode == kPlayNormal || playMode == kPlayRecordBattle; }
bool ModemMenu::IsNetworkMode() const { return playMode == kPlayNetworkHost || playMode == kPlayNetworkCaller; }
bool ModemMenu::SendsFullState() const {
  return playMode == kPlayNetworkHost || playMode == kPlayByEmail || playMode == kPlayRecordBattle ||
         playMode == kPlayHotSeat;
}
bool ModemMenu::IsPbemOrHotSeat() const { return playMode == kPlayByEmail || playMode == kPlayHotSeat; }

bool ModemMenu::IsReplaying() {
  const bool replaying = replayInput.is_open();
  Game()->replay = replaying ? 1 : 0;
  return replaying;
}

bool ModemMenu::IsEncryptedPbem() const {
  return playMode == kPlayByEmail && (Options().encrypt.Get() || encryptedGame) && !campaignBattle;
}

bool ModemMenu::IsSaveDisabled() const { return IsEncryptedPbem() && (Options().noSave.Get() || noSaveGame); }

bool ModemMenu::IsAutoDefensiveFire() {
  const Control& game = *Game();
  if (playMode != kPlayByEmail || game.phase != kDefensiveFirePhase) return false;
  const bool wanted = (game.optionalRules & kRuleAutoDefensiveFire) != 0 || game.GetAIMode(game.side) == kAutomaticMode;
  return wanted && !IsLocalControl() && !IsReplaying();
}

bool ModemMenu::IsLocalCommander() {
  // The first player of a side commands it; only a network session has players.
  if (!IsLocalControl()) return false;
  if (!IsNetworkMode()) return true;
  return players[localSide].first != nullptr;
}

bool ModemMenu::IsLocalControl() {
  bool local = true;
  if (IsReplaying()) {
    local = false;
  } else if (playMode == kPlayNetworkHost || playMode == kPlayNetworkCaller || playMode == kPlayHotSeat) {
    local = localSide == Game()->side;
  } else if (playMode == kPlayByEmail) {
    local = localSide == Game()->side && !battleEnded;
  }
  Game()->localControl = local ? 1 : 0;
  return local;
}

// --- Players and ownership ---

Item* ModemMenu::FindAssignedOrg(const Player& player, const Item* item) {
  Item* innermost = nullptr;
  for (auto* node = player.organisations.first; node; node = node->next) {
    Item* organisation = node->value;
    if (!organisation || !organisation->Contains(item)) continue;
    if (!innermost || innermost->Contains(organisation)) innermost = organisation;
  }
  return innermost;
}

// Without a network session every unit is the local player's; the owner
// test by assigned organisations comes with network play.
bool ModemMenu::OwnsUnits(const int*, int, int, int) { return true; }
bool ModemMenu::OwnsAnyUnitInHex(int, int) { return true; }

// Only a network session assigns organisations to players, so in the other
// modes there is nothing under a player's own command to highlight.
void ModemMenu::HighlightCommandedUnits() {}

void ModemMenu::SetLocalSide(int side) {
  if (side == localSide) return;
  localSide = side;
  // Each computer keeps its own side's players first.
  if (IsNetworkMode()) std::swap(players[0], players[1]);
}

void ModemMenu::SetModified(bool flag) {
  if (playMode == kPlayNetworkCaller) return;
  SetDirty(flag);
}

// --- Mode commands and the exchange of games ---

bool ModemMenu::RefuseModeCommand() {
  if (campaignBattle) {
    ShowStatusError(kTextCampaignRefusal);
    return true;
  }
  if (IsReplaying()) {
    ShowStatusError(kTextReplayRefusal);
    return true;
  }
  return false;
}

// The network and hot-seat sessions come with multiplayer play; until then
// the commands refuse as they must and otherwise stay in normal play.
void ModemMenu::OnDirectPlayHost() { RefuseModeCommand(); }
void ModemMenu::OnDirectPlayCaller() { RefuseModeCommand(); }
void ModemMenu::OnHotSeat() { RefuseModeCommand(); }
bool ModemMenu::StartPbem() { return false; }

void ModemMenu::RestartExchange() { battleEnded = false; }

bool ModemMenu::LeaveSpecialMode() {
  if (playMode == kPlayRecordBattle) {
    playMode = kPlayNormal;
    return true;
  }
  if (!CanClose()) return false;
  if (playMode != kPlayNormal) {
    playMode = kPlayNormal;
    ResetViews();
  }
  return true;
}

bool ModemMenu::CanClose() {
  if (playMode == kPlayNetworkCaller) return true;
  if (IsSaveDisabled()) {
    if (IsDirty() && GetUi().MessageBox("OK to exit without saving?", "PBEM File No Save", MB_OKCANCEL) != IDOK)
      return false;
    return true;
  }
  if (IsReplaying()) return true;
  return OptionsMenu::CanClose();
}

// The exchange files and the enciphered save belong to e-mail and network
// play; normal play never reads or writes them.
bool ModemMenu::ReadExchangeBattle(std::istream&) { return false; }
bool ModemMenu::WriteExchangeBattle(std::ostream&) { return false; }
bool ModemMenu::ReadEncryptedBattle(std::istream&) { return false; }
bool ModemMenu::WriteEncryptedBattle(std::ostream&) { return false; }
bool ModemMenu::StartReplay(const std::string&, bool) { return false; }

void ModemMenu::RestartTurnTimer() {
  // The multi-player turn timer runs only in network play.
  if (!StatusBar()) return;
  if (playMode == kPlayNormal)
    StatusBar()->SetControlIcon(0);
  else
    StatusBar()->SetControlIcon(IsLocalControl() ? 1 : 4);
}

void ModemMenu::OnReplayCommand(int command) {
  struct ReplaySpeed {
    int command, move, fire, melee;
  };
  static constexpr ReplaySpeed kSpeeds[] = {
      {1609, 25, 200, 500}, {1610, 50, 400, 1000}, {1611, 300, 600, 1500}, {1612, 600, 800, 2000}};
  if (command == 1613) replayPaused = !replayPaused;
  for (const ReplaySpeed& speed : kSpeeds) {
    if (speed.command != command) continue;
    moveDelay = speed.move;
    fireDelay = speed.fire;
    meleeDelay = speed.melee;
  }
  UpdateStatusText();
}

// --- Frame hooks ---

bool ModemMenu::AdvancePhase(bool) {
  const int side = Game()->side;
  if (side == 0 || side == 1)
    for (auto* node = players[side].first; node; node = node->next) node->value.flags &= ~Player::kDone;
  return true;
}

bool ModemMenu::OnGameLoaded() {
  RestartTurnTimer();
  return OptionsMenu::OnGameLoaded();
}

CharString ModemMenu::GetStatusText() {
  std::string text = Game()->GetStatusText().c_str();
  if (battleEnded && playMode == kPlayByEmail) {
    text += " (Completed)";
  } else if (!IsReplaying()) {
    if (!IsSinglePlayer()) text += localSide == Game()->side ? " (Local Control)" : " (Remote Control)";
  } else if (replayPaused) {
    text += " (Replay: Paused)";
  } else {
    switch (moveDelay) {
      case 25: text += " (Replay: Top Speed)"; break;
      case 50: text += " (Replay: Fast Speed)"; break;
      case 300: text += " (Replay: Medium Speed)"; break;
      case 600: text += " (Replay: Slow Speed)"; break;
      default: break;
    }
  }
  return CharString(text.c_str());
}

void ModemMenu::OnTimer(int id) {
  // The replay and turn timers (5 and 6) come with replays and network play.
  OptionsMenu::OnTimer(id);
}

void ModemMenu::OnKeyDown(int keyCode, bool autoRepeat) {
  if (keyCode == WXK_ESCAPE && !autoRepeat && IsReplaying()) replayInput.close();
}

void ModemMenu::OnCharHookEvent(wxKeyEvent& event) {
  // GTK leaves the repeat flag of a key hook event unset: the layers take
  // each press as a first one (stopping what already stopped does nothing).
  OnKeyDown(event.GetKeyCode(), false);
  // The frame's own key handling still follows.
  event.Skip();
}

// --- Senders: in normal play both sides are here and nothing is sent ---

void ModemMenu::SendBattleState() {}
void ModemMenu::SendPhaseAdvance() {}
void ModemMenu::SendPlayerDone() {}
void ModemMenu::SendWeather() {}
void ModemMenu::SendArrivals(const List<Placement>&) {}
void ModemMenu::SendWithdrawals(const List<int32_t>&) {}
void ModemMenu::SendReleases(const List<int32_t>&) {}
void ModemMenu::SendArrivalPlaced(int, HexCoor) {}
void ModemMenu::SendPhaseReport(const std::string&) {}
void ModemMenu::SendFire(int, HexCoor, HexCoor) {}
void ModemMenu::SendHexUpdate(HexCoor) {}
void ModemMenu::SendReport(const std::string&, HexCoor) {}
void ModemMenu::SendMelee(HexCoor) {}
void ModemMenu::SendMove(HexCoor, HexCoor) {}
void ModemMenu::SendObjectiveValue(HexCoor) {}
void ModemMenu::SendHexState(HexCoor) {}
void ModemMenu::SendHexList(const List<HexCoor>&) {}
void ModemMenu::SendStackChange(HexCoor) {}
void ModemMenu::SendLossLists() {}
