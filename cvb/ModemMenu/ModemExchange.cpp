// Handing a battle over: the exchange file of play by e-mail and hot-seat
// play (the battle and the action log of the sender's turn, optionally
// enciphered under side keys), and the network game's ".btx" save scrambled
// with the session key. Both are read whole and checked before anything of
// the game changes.

#include <iterator>
#include <sstream>
#include <string>

#include "Ai/Control/Control.h"
#include "addons/Paths.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/PlayModeDialogs.h"
#include "cvb/ModemMenu/ModemMenu.h"
#include "cvb/PlayModes/BtxFile.h"
#include "cvb/PlayModes/ExchangeFile.h"
#include "cvb/PlayModes/PlayFileLimits.h"
#include "view/Draw.h"

namespace {

constexpr char kPbemCaption[] = "PBEM Message";
constexpr char kTextWrongSideKey[] = "The %s encryption key is wrong";

std::string WithSideName(const char* format, int side) {
  std::string text = format;
  text.replace(text.find("%s"), 2, SideName(side).c_str());
  return text;
}

}  // namespace

// --- E-mail and hot-seat ---

bool ModemMenu::StartExchange(int mode) {
  core.SetActionLog(nullptr);
  exchangeLog.str("");
  exchangeLog.clear();
  playMode = mode;
  localSide = 0;
  core.state.onHostSide = false;
  core.SetActionLog(&exchangeLog);
  ResetViews();
  UpdateControlIndicator();
  return true;
}

void ModemMenu::ResetPbemState() {
  sideKeys = {};
  pbemCompleted = false;
  if (!IsPbemOrHotSeat()) return;
  exchangeLog.str("");
  exchangeLog.clear();
  core.SetActionLog(&exchangeLog);
}

std::optional<std::string> ModemMenu::AskSideKey(int side) {
  if (askSideKey) return askSideKey(side);
  KeyDialog dialog(this, side);
  if (dialog.DoModal() != IDOK) return std::nullopt;
  return dialog.Key();
}

bool ModemMenu::WriteExchangeBattle(std::ostream& out) {
  ExchangeFile file;
  if (IsEncryptedPbem()) {
    file.kind = IsSaveDisabled() ? ExchangeKind::EncipheredNoSave : ExchangeKind::Enciphered;
    if (sideKeys[localSide].empty()) sideKeys[localSide] = AskSideKey(localSide).value_or("");
    file.sideKeys = sideKeys;
  }
  const bool keepsTurn = IsLocalControl() || IsAutoDefensiveFire();
  file.status = WriterStatus(keepsTurn, localSide, core.state.ownBid, core.state.opponentBid);
  std::ostringstream battle;
  if (!Game()->WriteBattle(battle)) return false;
  file.battleText = battle.str();
  file.actionLog = exchangeLog.str();
  std::string error;
  const bool written = WriteExchangeFile(out, file, error) && out.good();
  if (!written && !error.empty()) ShowStatusError(error);

  if (pbemCompleted && playMode == kPlayByEmail && localSide != Game()->side) {
    GetUi().MessageBox("End of Play-by-Email game", kPbemCaption, MB_OK);
  } else if (written && playMode == kPlayByEmail && !keepsTurn) {
    // The turn is over: nothing more goes into this turn's log.
    core.SetActionLog(nullptr);
    // A campaign battle's file goes back through the launcher, which is told at exit.
    if (campaignBattle)
      exchangeState = kExchangeFileWritten;
    else
      GetUi().MessageBox("Battle file is ready to be E-Mailed to your opponent", kPbemCaption, MB_OK);
  }
  return written;
}

bool ModemMenu::ReadExchangeBattle(std::istream& in) {
  ExchangeRead read;
  std::string error;
  // A file that does not read changes nothing: the battle on the map stays.
  if (!ReadExchangeFile(in, read, error)) return false;
  // So does a key prompt called off: the player keeps the battle on screen.
  if (!ConfirmSideKey(read.file)) {
    readWithdrawn = true;
    return false;
  }

  ResetPbemState();
  const ExchangeFile& file = read.file;
  encryptedGame = file.IsEnciphered();
  noSaveGame = file.kind == ExchangeKind::EncipheredNoSave;
  sideKeys = file.sideKeys;
  core.state.opponentBid = file.status.opponentBid;
  core.state.ownBid = file.status.ownBid;
  localSide = file.status.side;
  SeedRandomFromExchange(read);
  pendingBattleText = file.battleText;

  if (playMode == kPlayHotSeat) {
    if (beep && MapView() && MapView()->beepOnError) beep();
    GetUi().MessageBox(WithSideName("Ready for %s player", localSide), "Hot-Seat Play", MB_OK);
  }
  if (file.status.replay == 0) return LoadPbemBattle(false, false);

  const int answer = GetUi().MessageBox(WithSideName("Do you want to see the %s battle replay?", 1 - localSide),
                                        "Replay Message", MB_YESNOCANCEL);
  if (answer == IDYES) {
    StartLogReplay(file.actionLog);  // the battle opens when the replay ends
  } else if (answer == IDNO || playMode == kPlayHotSeat) {
    LoadPbemBattle(true, true);
  } else if (campaignBattle) {
    campaignBattle = false;
    Close();
  }
  return true;
}

bool ModemMenu::ConfirmSideKey(const ExchangeFile& file) {
  const int side = file.status.side;
  if (!NeedsSideKey(file, side)) return true;
  // A mistyped key is said and asked again; only Cancel gives up.
  for (;;) {
    const std::optional<std::string> typed = AskSideKey(side);
    if (!typed) return false;
    if (SideKeyMatches(file, side, *typed)) return true;
    GetUi().MessageBox(WithSideName(kTextWrongSideKey, side), kPbemCaption, MB_OK | MB_ICONWARNING);
  }
}

bool ModemMenu::LoadPbemBattle(bool fresh, bool refresh) {
  if (core.state.opponentBid != kNoBid)
    GetUi().MessageBox("Your opponent has placed a PBEM termination bid", kPbemCaption, MB_OK | MB_ICONWARNING);
  std::istringstream battle(pendingBattleText);
  if (!Game()->ReadBattle(battle, true)) return false;

  if (!fresh) {
    // The same player goes on with its own turn and its log.
    core.SetActionLog(&exchangeLog);
    OnGameLoaded();
    return true;
  }
  exchangeLog.str("");
  exchangeLog.clear();
  core.SetActionLog(&exchangeLog);
  // The player taking over sees through its own fog.
  Control& game = *Game();
  const bool fog0 = game.HasFogOfWar(0), fog1 = game.HasFogOfWar(1);
  game.SetFogOfWar(0, fog1);
  game.SetFogOfWar(1, fog0);
  pbemCompleted = false;
  SendBattleState();
  if (refresh)
    OnGameLoaded();
  else if (MapView())
    MapView()->Redraw();
  StartPhase();
  if (playMode == kPlayByEmail && localSide != Game()->side) pbemCompleted = true;
  UpdateStatusText();
  return true;
}

// --- The network save ---

bool ModemMenu::WriteEncryptedBattle(std::ostream& out) {
  std::ostringstream battle;
  if (!Game()->WriteBattle(battle)) return false;
  return WriteNetworkSave(out, localSide, battle.str(), core.state.sessionKey.c_str());
}

bool ModemMenu::ReadEncryptedBattle(std::istream& in) {
  std::string text;
  if (!ReadAllCapped(in, text, kMaxCommandBytes)) return false;
  const std::string key = core.state.sessionKey.c_str();
  NetworkSave save;
  std::string error;
  std::istringstream trial(text);
  if (!ReadNetworkSave(trial, key, save, error)) return false;

  XorWithSessionKey(text.data(), text.size(), key);
  std::istringstream battle(text.substr(text.find('\n') + 1));
  if (!Game()->ReadBattle(battle, true)) return false;
  // The side is the saving computer's own, taken as it stands.
  if (save.side != localSide) {
    localSide = save.side;
    core.SwapPlayerLists();
  }
  return true;
}
