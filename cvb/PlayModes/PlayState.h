#pragma once
// The play modes without a window: the mode, the local side, the players of a
// network session and the questions the rest of the game asks about them
// (who controls the side to move, who owns a unit, what the status line
// adds, what a mode change must ask first, why a Modes command is refused).
// The Modes layer of the frame and the tests share these answers.

#include <cstdint>
#include <string>

#include "addons/CharString.h"
#include "addons/List.h"

class Item;
class Forces;

// The play modes; every mode but Normal is a "special mode".
enum PlayMode : int32_t {
  kPlayNormal = 0,
  kPlayNetworkHost = 1,
  kPlayNetworkCaller = 2,
  kPlayByEmail = 3,
  kPlayRecordBattle = 4,
  kPlayHotSeat = 5,
};

// A player of a network session and the organisations assigned to him. The
// first player of a side's list is that side's Commander.
struct Player {
  static constexpr uint32_t kDone = 0x1;  // done with the current phase

  uint32_t id = 0;
  CharString name;
  List<Item*> organisations;
  uint32_t flags = 0;
};

// What a close of the battle asks, by mode.
enum class CloseRule {
  Always,        // a network caller's copy is never saved; a replay is read only
  AskNoSave,     // "OK to exit without saving?" when the battle is modified
  AskFrame,      // the frame's ordinary save question
};

// The steps a new mode needs before it starts (PrepareModeChange).
struct ModeChangeSteps {
  bool askClose = false;    // the close question must agree first
  bool endMode = false;     // the current special mode ends
  bool resetViews = false;  // the views are reset after it
};

// A refused Modes command: the status-bar text, or a message box when a
// caption is given. Empty text: not refused.
struct ModesRefusal {
  std::string text;
  std::string caption;
  bool Refused() const { return !text.empty(); }
};

// What the Modes commands' refusals look at.
struct ModesContext {
  bool campaignBattle = false;
  bool replaying = false;
  bool hasSession = false;
  int sideToMove = 0;
  bool hasOpponentBid = false;
};

// The longest texts a peer may send: a player's name and a session key as
// their dialogs take them, a chat line as the communication dialog composes
// it ("(" name "): " and at most 1,023 typed characters).
inline constexpr std::size_t kMaxPlayerName = 79;
inline constexpr std::size_t kMaxSessionKey = 29;
inline constexpr std::size_t kMaxChatLine = 1 + kMaxPlayerName + 3 + 1023;
// The turn timer's longest setting: one day.
inline constexpr int32_t kMaxTimerMinutes = 1440;

struct PlayState {
  int32_t playMode = kPlayNormal;
  int localSide = 0;
  bool onHostSide = false;
  List<Player> players[2];
  CharString sessionKey;
  int timerMinutes = 0;
  bool scrollToEnemyAction = true;
  // The battle of an e-mail game has ended (also set when any battle ends).
  bool pbemCompleted = false;
  bool pbemFileEncrypted = false;
  bool pbemFileNoSave = false;
  bool waitingForKey = false;
  bool reportsOn = true;
  bool replayNoFog = false;
  int ownBid = -1, opponentBid = -1;
  // Replay pacing (ms between moves, fires and melees).
  int moveDelay = 300, fireDelay = 600, meleeDelay = 1500;
  int pendingDelay = 0;
  bool replayPaused = false;
  bool lastReportOnMap = false;

  // --- Modes ---
  bool IsSinglePlayer() const { return playMode == kPlayNormal || playMode == kPlayRecordBattle; }
  bool IsNetworkMode() const { return playMode == kPlayNetworkHost || playMode == kPlayNetworkCaller; }
  bool SendsFullState() const;
  bool IsPbemOrHotSeat() const { return playMode == kPlayByEmail || playMode == kPlayHotSeat; }
  bool IsEncryptedPbem(bool encryptOption, bool campaignBattle) const;
  bool IsNoSavePbem(bool encryptOption, bool noSaveOption, bool campaignBattle) const;

  // --- Control ---
  // Whether the side to move is played here (false while replaying).
  bool IsLocalControl(int sideToMove, bool replaying) const;
  // The first player of the side is the local player.
  bool IsFirstOfSide(int side, uint32_t localId) const;
  // The status line's suffix after the game's own text.
  std::string StatusSuffix(int sideToMove, bool replaying) const;
  CloseRule CloseRuleFor(bool noSavePbem, bool replaying) const;
  // PrepareModeChange by the current mode.
  ModeChangeSteps ModeChangeStepsFor() const;

  // --- Players and ownership ---
  // The innermost of the player's organisations that contains the item; null when none.
  static Item* FindAssignedOrg(const Player& player, const Item* item);
  // The id of the player of the item's side whose organisation holding it is
  // innermost (the later player on a tie); -1 when nobody holds it.
  int64_t FindOwner(const Item* item) const;
  Player* FindPlayer(int side, uint32_t id);
  // The side whose list holds the id; -1 when neither.
  int SideOfPlayer(uint32_t id) const;
  void RemovePlayer(uint32_t id);
  // The side's organisations: every top-level item of its nations.
  static void AssignAllOrganisations(Player& player, int side, const Forces& game);
  // The first player of the side gets all, the others none.
  void ResetAssignments(int side, const Forces& game);
  void ClearDoneMarks(int side);
};

// The refusal of a Modes command (1001-1014) in the state given.
ModesRefusal RefuseModesCommand(int command, const PlayState& state, const ModesContext& context);
