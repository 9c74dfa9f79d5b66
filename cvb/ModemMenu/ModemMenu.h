#pragma once
// The play-mode layer of the frame chain: who controls each side and what is
// sent to other players. The layers above ask it whether the local player may
// act, mark the battle as changed through it, and hand every change of the
// battle to its senders.
//
// The layer is thin: the play modes' core (cvb/PlayModes) keeps the mode,
// the players and the rules, builds and reads the commands and applies them;
// this layer owns the "Modes" menu, the network session and the streams, and
// shows what the core reports through ModemView.

#include <array>
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Base/HexCoor.h"
#include "addons/CharString.h"
#include "addons/List.h"
#include "cvb/ModemMenu/ModemView.h"
#include "cvb/OptionsMenu/OptionsMenu.h"
#include "cvb/PlayModes/PlayCore.h"
#include "cvb/PlayModes/PlayState.h"
#include "cvb/PlayModes/ReplayReader.h"
#include "cvb/PlayModes/SessionLink.h"

class CommDialog;
struct ExchangeFile;
class Forces;
class Item;
class MultiDialog;
struct Placement;

// The Modes menu's commands.
enum ModesCommand : int {
  kCmdDirectPlayHost = 1001,
  kCmdDirectPlayCaller = 1002,
  kCmdPlayByEmail = 1003,
  kCmdHotSeat = 1004,
  kCmdRecordBattle = 1005,
  kCmdNewEncryptionKey = 1006,
  kCmdResync = 1007,
  kCmdRestartReplay = 1008,
  kCmdPlaceBid = 1009,
  kCmdRespondToBid = 1010,
  kCmdCommDialog = 1011,
  kCmdMultiPlayerTimer = 1012,
  kCmdMultiPlayerDialog = 1013,
  kCmdScrollToEnemyAction = 1014,
};

class ModemMenu : public OptionsMenu {
 public:
  using OptionsMenu::OptionsMenu;
  using ApplWindow::OnKeyDown;
  ~ModemMenu() override;

  // The play modes' core this layer stands on.
  PlayCore& Core() { return core; }

  // --- Modes ---
  bool IsSinglePlayer() const { return core.state.IsSinglePlayer(); }
  bool IsNetworkMode() const { return core.state.IsNetworkMode(); }
  bool SendsFullState() const { return core.state.SendsFullState(); }
  bool IsPbemOrHotSeat() const { return core.state.IsPbemOrHotSeat(); }
  // True while a replay file is being played; copied into the game's replay flag.
  bool IsReplaying();
  bool IsEncryptedPbem() const;
  bool IsSaveDisabled() const;
  bool IsAutoDefensiveFire();
  bool IsLocalCommander();
  // False while replaying; otherwise whether the side to move is played
  // here. The answer is also stored in the game's local-control flag.
  bool IsLocalControl() override;

  // --- Players and ownership ---
  // The innermost of the player's organisations that contains the item; null when none.
  static Item* FindAssignedOrg(const Player& player, const Item* item) {
    return PlayState::FindAssignedOrg(player, item);
  }
  bool OwnsUnits(const int* positions, int count, int column, int row);
  bool OwnsAnyUnitInHex(int column, int row);
  void HighlightCommandedUnits();
  void SetLocalSide(int side);
  int LocalSide() const { return localSide; }
  // Whether the hex shows the side to move's doings to this computer.
  bool IsHexVisible(int column, int row);

  // The document's modified flag; a network caller's copy is never saved.
  void SetModified(bool flag = true);
  int PlayMode() const { return playMode; }

  // --- Mode commands and the exchange of games ---
  void OnDirectPlayHost();
  void OnDirectPlayCaller();
  void OnHotSeat();
  bool StartPbem();
  void RestartExchange();
  // Ends the special mode: the session closed, or the action log.
  void EndSpecialMode();
  // Before a new mode or selection: false when the player keeps the current game.
  bool PrepareModeChange();
  bool LeaveSpecialMode() { return PrepareModeChange(); }
  bool CanClose() override;
  bool ReadExchangeBattle(std::istream& in);
  bool WriteExchangeBattle(std::ostream& out);
  bool ReadEncryptedBattle(std::istream& in);
  bool WriteEncryptedBattle(std::ostream& out);
  bool StartReplay(const std::string& path, bool resume);
  // Called after a session key arrived and was stored.
  virtual void OnSessionKey() {}
  // The status bar's control indicator by mode and control.
  void UpdateControlIndicator();
  void RestartTurnTimer() { UpdateControlIndicator(); }
  // The speed keys (1609-1612) and pause (1613) while a replay runs.
  void OnReplayCommand(int command);
  // A Modes menu command (1001-1014), its refusal first.
  void OnModesCommand(int command);
  // Whether the command is a row of the Modes menu (each one acts).
  static bool IsModesCommandOffered(int command);
  // Whether the command shows a check mark now.
  bool IsModesCommandChecked(int command) const;

  // --- The network session ---
  // The session of a network mode: the core sends through it and its
  // events reach the handlers below, in order, on this thread.
  void AdoptSession(std::unique_ptr<DirectPlayLink> session);
  DirectPlayLink* Session() const { return session.get(); }
  // Takes every queued event of the session and hands it to the core: a
  // text to the dispatcher, a join, a leave, a migration.
  void OnSessionEvents();
  // The events that arrived while a box opened by an event waits for its
  // click: shown now when they only show, held back in order otherwise.
  void TakeEventsBesideABox();
  // How a hosted session listens and keeps its links (tests take any free
  // port); the setting below, when present, names the host's port.
  SessionSettings sessionSettings;
  static constexpr char kNetworkSection[] = "Network";
  static constexpr char kHostPortSetting[] = "Host Port";

  // --- Network play (ModemNetwork.cpp) ---
  // The chat and Multi-Player windows, made at the first session's start;
  // the frame owns them.
  CommDialog* CommWindow() const { return commDialog; }
  MultiDialog* MultiWindow() const { return multiDialog; }
  void ShowCommDialog();
  void ShowMultiDialog();
  // A chat line received: shown in the chat window, with a beep if wanted.
  void ShowChatLine(const std::string& text);
  // The Multi-Player window anew from the player lists: names, done marks,
  // organisation marks, the trees under fog, the host's and the Commander's
  // buttons; the assignment highlight when it is shown.
  void RefreshPlayerWindows();
  // The key a new Commander gives the session; "" on Cancel.
  std::string AskNewSessionKey();

  // --- Frame hooks ---
  bool AdvancePhase(bool send) override;
  bool OnGameLoaded() override;
  CharString GetStatusText() override;
  CharString IdleStatusText() override;
  void OnTimer(int id) override;
  // The layers' key handling, each layer's own work after the one below it.
  virtual void OnKeyDown(int keyCode, bool autoRepeat);

  // --- Senders (nothing to send in normal play) ---
  void SendBattleState() { core.SendBattleState(); }
  void SendPhaseAdvance() { core.SendPhaseAdvance(); }
  void SendPlayerDone() { core.SendPlayerDone(); }
  void SendWeather() { core.SendWeather(); }
  void SendArrivals(const List<Placement>& arrivals) { core.SendPlacements(arrivals); }
  void SendPlacements(const List<Placement>& arrivals) { core.SendPlacements(arrivals); }
  void SendWithdrawals(const List<int32_t>& withdrawnPositions) { core.SendWithdrawals(withdrawnPositions); }
  void SendReleases(const List<int32_t>& releasedPositions) { core.SendReleases(releasedPositions); }
  void SendArrivalPlaced(int group, HexCoor hex) { core.SendArrivalPlaced(group, hex); }
  void SendPhaseReport(const std::string& text) { core.SendPhaseReport(text); }
  void SendFire(int position, HexCoor firingHex, HexCoor targetHex) { core.SendFire(position, firingHex, targetHex); }
  void SendHexUpdate(HexCoor hex) { core.SendHexUpdate(hex); }
  void SendReport(const std::string& text, HexCoor hex) { core.SendReport(text, hex); }
  void SendMelee(HexCoor hex) { core.SendMelee(hex); }
  void SendMove(HexCoor from, HexCoor to) { core.SendMove(from, to); }
  void SendObjectiveValue(HexCoor hex) { core.SendObjectiveValue(hex); }
  void SendHexState(HexCoor hex) { core.SendHexState(hex); }
  void SendHexList(const List<HexCoor>& hexes) { core.SendHexList(hexes); }
  void SendStackChange(HexCoor hex) { core.SendStackChange(hex); }
  void SendLossLists() { core.SendCasualtiesAndValues(); }
  void SendCasualtiesAndValues() { core.SendCasualtiesAndValues(); }

  static inline const char* const kWaitingForHost = "Waiting for the host...";
  bool IsWaitingForHostBattle() const { return waitingForHostBattle; }
  static inline const char* const kTextCampaignRefusal = "Special mode cannot be invoked during campaign battle";
  static inline const char* const kTextReplayRefusal = "Special mode cannot be invoked during replay";

  // --- Recording and replay (ModemReplay.cpp) ---
  // Record Battle: asks for the file, then StartRecording.
  bool OpenRecordFile();
  // Records into `path` from now on (written beside it, renamed over it when the recording ends).
  bool StartRecording(const std::string& path);
  // Playback of an exchange's action log (not in a file).
  void StartLogReplay(std::string log);
  void CloseReplay();
  void ScheduleReplayStep(int delay);
  bool PlayNextReplayCommand();
  // One step of the replay timer.
  void ReplayStep();
  void OnReplayReadError();
  void RestartReplay();
  void ToggleReplayPause();
  // Whether the replay's step timer is waiting now.
  bool IsReplayStepPending() const { return replayStepTimer.IsRunning(); }

  // --- E-mail and hot-seat exchange (ModemExchange.cpp) ---
  // Starts play mode 3 or 5 with an empty action log.
  bool StartExchange(int mode);
  // A new scenario or file: no side keys, no completed game, an empty log.
  void ResetPbemState();
  bool LoadPbemBattle(bool fresh, bool refresh);
  const std::array<std::string, 2>& SideKeys() const { return sideKeys; }
  void SetSideKey(int side, const std::string& key) { sideKeys.at(side) = key; }
  // Asks the player of `side` for its key; nothing on Cancel. Tests put their
  // answer here in place of the key dialog.
  std::function<std::optional<std::string>(int side)> askSideKey;
  // The play-by-e-mail exchange's state, handed back to the launcher at
  // exit: 0 until a play-by-e-mail campaign battle starts (1), 2 once that
  // battle's file has been written for the opponent.
  static int exchangeState;
  static constexpr int kExchangeCampaignBattle = 1, kExchangeFileWritten = 2;

  // --- The multi-player turn timer (ModemTimer.cpp) ---
  // Set Multi-Player Timer: the host sets the minutes of a phase and tells every player.
  void OnMultiPlayerTimer();
  // Timer 6 ran out: the phase's last minute begins, or it is over and the phase advances.
  void OnTurnTimer();
  // The control indicator's last-minute state (a warning came, or timer 6 gave it).
  void ShowLastMinute();
  int TimerMinutes() const { return core.state.timerMinutes; }
  // How many phases the timer has advanced: a question asked meanwhile is
  // answered by the advance already made.
  int TimerAdvances() const { return timerAdvances; }
  bool IsTurnTimerRunning() const { return turnTimer6.IsRunning(); }
  // The wait of timer 6 in ms (meaningful while it runs).
  int TurnTimerInterval() const { return turnTimer6.GetInterval(); }

  // --- Termination bids (ModemBids.cpp) ---
  // Place a bid: the bid dialog; in a campaign battle a level ends the battle at once.
  void OnPlaceBid();
  // Respond to the opponent's bid: Accept ends the battle at the proposed level.
  void OnRespondToBid();
  // The battle ends by the opponent's bid, seen from `side` (the first side):
  // the battle result, the last phase, the save, and in a campaign the window closes.
  void EndGameByBid(int side);

 private:
  // Timer 6 on the local Commander's computer while it has control.
  void ArmTurnTimer();
  friend class ModemView;
  void BeginPlayback(bool withoutFog);
  void EndReplay();
  void StopReplayByEscape();
  void RestoreReplayCursor();
  std::optional<std::string> AskSideKey(int side);
  // Asks the key of the side the file plays on, until it is typed right;
  // false on Cancel. True at once when the file needs no key.
  bool ConfirmSideKey(const ExchangeFile& file);
  // Refuses a Modes command: the status bar, or a box with its caption.
  bool RefuseModesCommand(int command);
  bool OnNetworkCommand(int command);
  void ToggleNetworkMode(int mode);
  // Leaves the session after the save question; false when the player stays.
  bool LeaveNetworkGame();
  // Normal play again: the session closed and its players gone, the battle kept.
  void CloseSession();
  std::unique_ptr<DirectPlayLink> NewSession();
  bool HostSession();
  bool JoinSession();
  bool SetupFailed(std::unique_ptr<DirectPlayLink> failed, const char* text);
  void BeginSession(std::unique_ptr<DirectPlayLink> started, const std::string& name);
  void EnsurePlayerWindows();
  Player* ChosenPlayer(int* position, int* side);
  bool IsLocalSideCommander() const;
  void OnAssign();
  void OnDeassign();
  void Deassign(Item* organisation);
  void OnPromote();
  void OnSwitchSide();
  void OnOrganisationChosen(Item* organisation);
  void OnCharHookEvent(wxKeyEvent& event);
  void OnModesMenuEvent(wxCommandEvent& event) { OnModesCommand(event.GetId()); }
  void OnUpdateModesMenu(wxUpdateUIEvent& event);

  ModemView frameView{*this};
  PlayCore core{frameView, frameView};
  std::unique_ptr<DirectPlayLink> session;
  std::unique_ptr<SessionLink> sessionLink;
  std::ifstream replayInput;
  std::ofstream actionLog;
  ReplaySource replaySource;
  RecordingFile recording;
  wxTimer replayStepTimer{this, kReplayTimer};
  wxTimer turnTimer6{this, kTurnTimer};
  int lastDelay = 0;
  int timerAdvances = 0;
  bool waitCursorShown = false;
  // The exchange's action log, in memory, and a read battle waiting for its turn's replay to end.
  std::ostringstream exchangeLog;
  std::array<std::string, 2> sideKeys;
  std::string pendingBattleText;
  // The network windows (children of the frame) and what they were last shown.
  CommDialog* commDialog = nullptr;
  MultiDialog* multiDialog = nullptr;
  Forces* treesGame = nullptr;
  std::array<bool, 2> treesFog{false, false};
  // Set when a battle was read into the game: the Multi-Player trees are
  // refilled at their next look.
  bool battleReread = false;
  std::array<std::vector<uint32_t>, 2> shownPlayerIds;
  // Set from joining until the host's battle has come.
  bool waitingForHostBattle = false;
  // Set while the session's events are handled: a box shown meanwhile
  // leaves the later events to the loop already running.
  bool handlingSessionEvents = false;
  std::deque<SessionEvent> heldSessionEvents;
  std::optional<SessionEvent> NextSessionEvent();

 public:
  // Fields the window reads, kept by the core. The battle-ended flag of the
  // Turn menu and the completed e-mail game are one field.
  int32_t& playMode = core.state.playMode;
  int& localSide = core.state.localSide;
  bool& waitingForKey = core.state.waitingForKey;
  bool& pbemCompleted = core.state.pbemCompleted;
  bool& battleEnded = core.state.pbemCompleted;
  bool& encryptedGame = core.state.pbemFileEncrypted;
  bool& noSaveGame = core.state.pbemFileNoSave;
  List<Player> (&players)[2] = core.state.players;
  // Replay pacing (ms between moves, fires and melees).
  int& moveDelay = core.state.moveDelay;
  int& fireDelay = core.state.fireDelay;
  int& meleeDelay = core.state.meleeDelay;
  bool& replayPaused = core.state.replayPaused;

  wxDECLARE_EVENT_TABLE();
};
