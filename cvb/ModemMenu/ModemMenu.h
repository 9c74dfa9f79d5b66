#pragma once
// The play-mode layer of the frame chain: who controls each side and what is
// sent to other players. The layers above ask it whether the local player may
// act, mark the battle as changed through it, and hand every change of the
// battle to its senders.
//
// Normal play (mode 0, both sides at this computer) is what stands here: the
// questions answer as normal play does and every sender does nothing, since
// there is nobody to send to. Network, e-mail, hot-seat and recorded play,
// with their transports, fill in the same operations later.

#include <cstdint>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>

#include "Base/HexCoor.h"
#include "addons/CharString.h"
#include "addons/List.h"
#include "cvb/OptionsMenu/OptionsMenu.h"

class Item;
struct Placement;

// The play modes; every mode but Normal is a "special mode".
enum PlayMode : int32_t {
  kPlayNormal = 0,
  kPlayNetworkHost = 1,
  kPlayNetworkCaller = 2,
  kPlayByEmail = 3,
  kPlayRecordBattle = 4,
  kPlayHotSeat = 5,
};

// A player of a network session and the organisations assigned to him.
struct Player {
  static constexpr uint32_t kDone = 0x1;  // done with the current phase

  uint32_t id = 0;
  CharString name;
  List<Item*> organisations;
  uint32_t flags = 0;
};

class ModemMenu : public OptionsMenu {
 public:
  using OptionsMenu::OptionsMenu;
  using ApplWindow::OnKeyDown;

  // --- Modes ---
  bool IsSinglePlayer() const;
  bool IsNetworkMode() const;
  bool SendsFullState() const;
  bool IsPbemOrHotSeat() const;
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
  static Item* FindAssignedOrg(const Player& player, const Item* item);
  bool OwnsUnits(const int* positions, int count, int column, int row);
  bool OwnsAnyUnitInHex(int column, int row);
  void HighlightCommandedUnits();
  void SetLocalSide(int side);
  int LocalSide() const { return localSide; }

  // The document's modified flag; a network caller's copy is never saved.
  void SetModified(bool flag = true);
  int PlayMode() const { return playMode; }

  // --- Mode commands and the exchange of games ---
  void OnDirectPlayHost();
  void OnDirectPlayCaller();
  void OnHotSeat();
  bool StartPbem();
  void RestartExchange();
  // Before a new selection: false when the player keeps the current game.
  bool LeaveSpecialMode();
  bool CanClose() override;
  bool ReadExchangeBattle(std::istream& in);
  bool WriteExchangeBattle(std::ostream& out);
  bool ReadEncryptedBattle(std::istream& in);
  bool WriteEncryptedBattle(std::ostream& out);
  bool StartReplay(const std::string& path, bool resume);
  // Called after a session key arrived and was stored.
  virtual void OnSessionKey() {}
  void RestartTurnTimer();
  // The speed keys (1609-1612) and pause (1613) while a replay runs.
  void OnReplayCommand(int command);

  // --- Frame hooks ---
  bool AdvancePhase(bool send) override;
  bool OnGameLoaded() override;
  CharString GetStatusText() override;
  void OnTimer(int id) override;
  // The layers' key handling, each layer's own work after the one below it.
  virtual void OnKeyDown(int keyCode, bool autoRepeat);

  // --- Senders (nothing to send in normal play) ---
  void SendBattleState();
  void SendPhaseAdvance();
  void SendPlayerDone();
  void SendWeather();
  void SendArrivals(const List<Placement>& arrivals);
  void SendWithdrawals(const List<int32_t>& withdrawnPositions);
  void SendReleases(const List<int32_t>& releasedPositions);
  void SendArrivalPlaced(int group, HexCoor hex);
  void SendPhaseReport(const std::string& text);
  void SendFire(int position, HexCoor firingHex, HexCoor targetHex);
  void SendHexUpdate(HexCoor hex);
  void SendReport(const std::string& text, HexCoor hex);
  void SendMelee(HexCoor hex);
  void SendMove(HexCoor from, HexCoor to);
  void SendObjectiveValue(HexCoor hex);
  void SendHexState(HexCoor hex);
  void SendHexList(const List<HexCoor>& hexes);
  void SendStackChange(HexCoor hex);
  void SendLossLists();

  static inline const char* const kTextCampaignRefusal = "Special mode cannot be invoked during campaign battle";
  static inline const char* const kTextReplayRefusal = "Special mode cannot be invoked during replay";

  // Fields the window reads.
  int32_t playMode = kPlayNormal;
  int localSide = 0;
  bool waitingForKey = false;
  bool battleEnded = false;
  bool encryptedGame = false;
  bool noSaveGame = false;
  List<Player> players[2];
  // Replay pacing (ms between moves, fires and melees).
  int moveDelay = 300, fireDelay = 600, meleeDelay = 1500;
  bool replayPaused = false;

 private:
  // Refuses a mode command in a campaign battle or during a replay.
  bool RefuseModeCommand();
  void OnCharHookEvent(wxKeyEvent& event);

  std::ifstream replayInput;

  wxDECLARE_EVENT_TABLE();
};
