#pragma once
// The play modes' core: it turns each change of the battle into its
// command, sends it to the other players or writes it to the action log,
// and applies the commands that come back. It owns the play-mode state and
// knows no window: what to show (redraws, jumps, effects, map messages,
// reports, chat, status) it reports through `PlayView`; the battle it reaches
// through `PlayBattle`; the network session through `CommandLink`.
//
// A received command is read whole, its sender checked against the sender
// table, its ranges checked, and only then applied; a command that fails any
// of these changes nothing and leaves one line in the engine log.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Base/HexCoor.h"
#include "Units/Forces/TurnRecords.h"
#include "addons/List.h"
#include "cvb/PlayModes/CommandText.h"
#include "cvb/PlayModes/PlayState.h"
#include "cvb/PlayModes/SenderRules.h"

class Control;
class MapUnit;

// The battle the core works on. A received battle is read into a fresh
// game object, which replaces the battle only once it has read whole.
class PlayBattle {
 public:
  virtual ~PlayBattle() = default;
  virtual Control& Game() = 0;
  virtual void ReplaceGame(std::unique_ptr<Control> fresh, const std::string& battleText) = 0;
};

// How a report text is shown.
enum class ReportShow {
  Modal,     // the report dialog, which the player may leave with Cancel
  Modeless,  // the network report window
};

// What the core asks the window to show, and the frame hooks it calls.
// Every operation has a neutral body, so a headless player overrides only
// what it needs.
class PlayView {
 public:
  virtual ~PlayView() = default;

  // --- What to show ---
  virtual void RedrawHex(HexCoor) {}
  virtual void JumpToHex(HexCoor) {}
  // The fire area drawn, the view at the target when `jump`, the fire effects.
  virtual void ShowFire(const MapUnit&, HexCoor /*firingHex*/, HexCoor /*targetHex*/, bool /*jump*/) {}
  // After a fire: the area between the two hexes redrawn.
  virtual void EndFire(HexCoor, HexCoor) {}
  virtual void PlayMeleeEffects(HexCoor) {}
  virtual void ShowMapMessage(HexCoor, const std::string&) {}
  // False when the player asked for no more reports (Cancel).
  virtual bool ShowReport(const std::string&, ReportShow) { return true; }
  virtual void ShowCommandReport(const std::string&, int /*side*/) {}
  virtual void ShowChat(const std::string&) {}
  virtual void ShowStatus(const std::string&) {}
  virtual void ShowMessage(const std::string& /*text*/, const std::string& /*caption*/) {}
  virtual void RefreshHexInfo(HexCoor) {}
  virtual bool IsObjectiveDisplayOn() const { return false; }
  virtual HexCoor CursorHex() const { return {}; }

  // --- Frame hooks ---
  // The battle was replaced; false stops a replay.
  virtual bool BattleReplaced() { return true; }
  // Another player advanced the phase.
  virtual void RemotePhaseAdvance() {}
  virtual void SessionKeyArrived() {}
  // Control, Commander or timer changed: the status bar's indicator.
  virtual void ControlChanged() {}
  virtual void SetModified() {}
  // The player lists or assignments changed (the Multi-Player dialog).
  virtual void PlayersChanged() {}
  // The local player's assignments changed: the players' window comes up.
  virtual void ShowPlayers() {}
  // The local player's side changed under it.
  virtual void LocalSideSwitched() {}
  virtual void TimerWarning() {}
  // The new Commander of a caller's side gives the session key ("" on Cancel).
  virtual std::string AskSessionKey() { return ""; }
  virtual void ReportsStopped() {}
};

// The network session as the core uses it.
class CommandLink {
 public:
  virtual ~CommandLink() = default;
  // To one player, or to all others for 0.
  virtual void Send(const std::string& text, uint32_t to) = 0;
  virtual uint32_t LocalId() const = 0;
  virtual uint32_t HostId() const = 0;
  bool IsHost() const { return LocalId() == HostId(); }
};

// What a dispatched command did, for the replay's pacing.
struct DispatchResult {
  enum Outcome { Applied, Failed, Dropped };
  Outcome outcome = Applied;
  int delay = 0;  // ms before the next replay step
  std::string why;  // of a drop or failure
};

class PlayCore {
 public:
  PlayCore(PlayBattle& battle, PlayView& view);

  PlayState state;
  // Set by the replay player while a replay runs.
  bool replaying = false;

  void SetLink(CommandLink* link) { this->link = link; }
  CommandLink* Link() const { return link; }
  uint32_t LocalId() const { return link ? link->LocalId() : 0; }
  void SetActionLog(std::ostream* log) { actionLog = log; }

  // --- Questions ---
  bool IsLocalControl();
  bool IsLocalCommander();
  bool IsHexVisible(HexCoor hex);
  bool ShouldScrollTo(HexCoor hex);
  bool OwnsUnits(const int* positions, int count, int column, int row);
  bool OwnsAnyUnitInHex(int column, int row);
  void SetLocalSide(int side);

  // --- Transport ---
  void SendCommand(const std::string& text);
  void SendCommandTo(const std::string& text, uint32_t player);
  void WriteCommandToLog(const std::string& text);

  // --- Senders (nothing in normal play) ---
  void SendBattleState();
  void SendBattleStateTo(uint32_t player);
  void SendHexState(HexCoor hex);
  void SendHexUpdate(HexCoor hex);
  void SendStackChange(HexCoor hex);
  void SendMove(HexCoor from, HexCoor to);
  void SendHexList(const List<HexCoor>& hexes);
  void SendFire(int position, HexCoor firingHex, HexCoor targetHex);
  void SendMelee(HexCoor hex);
  void SendReport(const std::string& text, HexCoor hex);
  void SendObjectiveValue(HexCoor hex);
  void SendCasualtiesAndValues();
  void SendPlacements(const List<Placement>& placements);
  void SendArrivalPlaced(int group, HexCoor hex);
  void SendReleases(const List<int32_t>& positions);
  void SendWithdrawals(const List<int32_t>& positions);
  void SendWeather();
  void SendPhaseReport(const std::string& text);
  void SendPhaseAdvance();
  // Network letters.
  void SendChat(bool sideOnly, const std::string& text);
  void SendSessionKey(const std::string& key);
  void SendPlayerDone();
  void SendHello(const std::string& name);
  void SendAddPlayer(const Player& player, int side, uint32_t to);
  void SendAssignment(const Player& player, int side, uint32_t to);
  void SendPromotion(int position, int side);
  void SendSideSwitch(int side, uint32_t id, const std::string& name);
  void SendSideSwap();
  void SendTimer(int minutes);
  void SendTimerWarning();

  // --- Receiving ---
  // Reads, checks and applies one command.
  DispatchResult Dispatch(const std::string& text, const CommandSource& source);

  // --- The network game's players ---
  void StartSession(const std::string& localName);
  void AddPlayer(const std::string& name, int side, uint32_t id);
  void PromoteToCommander(int position, int side);
  void SwapPlayerLists();
  void SwapSides();
  void SetPlayerOrganisations(uint32_t id, int side, const List<Item*>& organisations);
  void SetPlayerDone(uint32_t id, int side);
  // Every player's assignments back to the start: the Commander holds all.
  void ResetAssignments();
  // The session's events.
  void OnPlayerJoined(const std::string& name, uint32_t id);
  void OnPlayerLeft(const std::string& name, uint32_t id);
  void OnHostMigrated();

 private:
  Control& Game() { return battle.Game(); }
  bool Sending() const { return state.playMode != kPlayNormal; }
  void Send(const PlayCommand& command) { SendCommand(FormatCommand(command)); }
  void Modified();

  // The receivers; false when the command cannot be applied (nothing changed).
  bool ApplyCommand(const PlayCommand& command, std::string& why);
  bool ApplyBattle(const PlayCommand& command, std::string& why);
  bool ApplyHexState(const PlayCommand& command);
  bool ApplyMove(const PlayCommand& command);
  bool ApplyFire(const PlayCommand& command);
  bool ApplyMelee(const PlayCommand& command);
  bool ApplyObjectiveValue(const PlayCommand& command);
  bool ApplyListEntry(const PlayCommand& command, std::string& why);
  bool ApplyReport(const PlayCommand& command);
  void ShowReportText(const std::string& text);
  void ApplyChat(const PlayCommand& command);
  bool ApplyPlayerCommand(const PlayCommand& command, std::string& why);
  void ApplySideSwitch(const PlayCommand& command);
  // The local side's units shown, the other side's hidden when the battle has fog.
  void ShowOwnSideOnly(Control& game, bool fogOn);
  DispatchResult Paced(const PlayCommand& command, bool reportOnMap);
  DispatchResult Drop(const PlayCommand& command, DispatchResult::Outcome outcome, const std::string& why);

  PlayBattle& battle;
  PlayView& view;
  CommandLink* link = nullptr;
  std::ostream* actionLog = nullptr;
};
