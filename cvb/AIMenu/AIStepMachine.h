#pragma once
// The computer opponent's turn in the window as a loop of visible steps: the
// step state, the pass and their transitions, the A/I menu's refusals and
// the status line's suffixes. It holds no window: the battle, the frame and
// the action dialog's pacing are reached through the three small interfaces
// below, so the loop runs the same against the real frame and against fakes.
//
// A step plans one action of the current pass (a move, a fire or a melee),
// shows it, and on the next step carries it out; when no pass has an action
// left the step after that advances the phase. Every path that ends a step
// arms at most one clock (the frame's timer 1 or the action dialog's), so
// steps never overlap and each returns to the event loop.

#include <cstdint>
#include <string>
#include <vector>

#include "Ai/AI/AIOrder.h"
#include "addons/List.h"
#include "cvb/AIMenu/AIStepPacing.h"

class Item;

// Rule bits of the optional-rule word that the loop reads.
inline constexpr uint32_t kRuleManualDefensiveFire = 0x10;  // separate phases
inline constexpr uint32_t kRuleAutoDefensiveFire = 0x200000;
inline constexpr uint32_t kRuleOptionalMelee = 0x800000;

// The A/I menu's command ids.
enum AIMenuCommand : int {
  kCmdSideAManual = 900,  // 900-903 side A, 904-907 side B
  kCmdSetAdvantage = 908,
  kCmdAdjustAutoDefensiveFire = 909,
  kCmdActivateAI = 910,
  kCmdContinueAI = 911,
  kCmdSpeedTop = 1609,
  kCmdSpeedFast = 1610,
  kCmdSpeedMedium = 1611,
  kCmdSpeedSlow = 1612,
  kCmdPause = 1613,
};

// What the loop asks of the battle and of the computer opponent.
class AIStepGame {
 public:
  virtual ~AIStepGame() = default;

  virtual int SideToMove() const = 0;
  virtual int PhaseNow() const = 0;
  virtual uint32_t RuleWord() const = 0;
  virtual int AIMode(int side) const = 0;  // 0 manual, 1 Command Control, 2 automatic
  virtual bool HasFogOfWar(int side) const = 0;
  virtual bool OnMapResults() const = 0;
  virtual bool AIInControl() const = 0;
  virtual void SetAIInControl(bool on) = 0;

  // A/I modes of a side.
  virtual void SetManual(int side) = 0;
  virtual void SetCommandControl(int side, const List<Item*>& leaders) = 0;
  virtual void SetAutomatic(int side) = 0;
  virtual void SetAutomaticWithFog(int side) = 0;
  virtual int Advantage() const = 0;
  virtual void SetAdvantage(int value) = 0;
  virtual void AutoFireRanges(int side, int& infantry, int& artillery) const = 0;
  virtual void SetAutoFireRanges(int side, int infantry, int artillery) = 0;

  // The computer opponent's planning and its three kinds of action.
  virtual void PrimeForActivation() = 0;  // hex targets cleared, maps rebuilt, orders primed
  virtual bool PlanQueuedOrders(AIOrder& order, List<AIOrder>& subOrders) = 0;
  virtual void PlaceOrders(const AIOrder& order, const List<AIOrder>& subOrders) = 0;
  virtual std::string MoveStep(std::vector<HexCoor>& path) = 0;
  virtual std::string FireStep(HexCoor& firingHex, HexCoor& targetHex, int& firingPosition,
                               bool firstPass) = 0;
  // Carries out the fire planned from the firing hex at the target hex
  // (both as the plan gave them; the result may move them).
  virtual std::string ExecuteFire(HexCoor& firingHex, HexCoor& targetHex,
                                  std::string& extraText) = 0;
  virtual std::string MeleeStep(HexCoor& meleeHex) = 0;
  // Carries out the melee planned at the hex.
  virtual std::string ExecuteMelee(HexCoor& meleeHex) = 0;
  // The units of the hex that may move after fire step back from the enemy;
  // "" when they did not move.
  virtual std::string MoveAfterFire(HexCoor firingHex, std::vector<HexCoor>& path) = 0;
  // The hexes the last move step or step back changed beside its path.
  virtual std::vector<HexCoor> ChangedBesidePath() const { return {}; }

  virtual bool IsHexMarkedFiredOn(HexCoor hex) const = 0;
  virtual bool IsVisibleToSideToMove(HexCoor hex) const = 0;
  virtual void ClearUndo() = 0;
  virtual bool HasTripFire() const = 0;
  // The on-map neighbours of the hex, in direction order, that carry the
  // transient mark of a unit that just moved.
  virtual std::vector<HexCoor> MarkedNeighbours(HexCoor hex) const = 0;
};

// What the loop asks of the frame: play modes, messages, the order dialog,
// the frame's timer 1, and the display and sending of each action.
class AIStepWindow {
 public:
  virtual ~AIStepWindow() = default;

  // Play modes.
  virtual bool IsSinglePlayer() const = 0;
  virtual bool IsAutoDefensiveFire() const = 0;
  virtual bool IsReplaying() const = 0;
  virtual bool IsLocalControl() const = 0;
  virtual int LocalSide() const = 0;
  // The battle's status line with the play mode's suffix.
  virtual std::string ModesStatusText() const = 0;
  virtual void ReplayCommand(int command) = 0;  // speed keys and pause while replaying

  // Messages and modal questions.
  virtual void ShowStatusError(const std::string& text) = 0;
  virtual void RefreshStatus() = 0;
  virtual bool AskActivate() = 0;  // "OK to activate AI?"
  virtual bool ChooseLeaders(int side, List<Item*>& leaders) = 0;
  virtual bool AskAdvantage(int& value) = 0;
  virtual bool AskAutoFireRanges(int& infantry, int& artillery) = 0;
  virtual void ShowOrders(const AIOrder& order, const List<AIOrder>& subOrders) = 0;
  virtual void PostContinue() = 0;  // command 911 through the menu's path

  // The frame's timer 1; armed at 0 ms it still fires from the event loop.
  virtual void ArmFrameTimer(int ms) = 0;
  virtual void KillFrameTimer() = 0;

  virtual void SetModified() = 0;
  virtual void ShowWaitCursor() = 0;
  virtual void RestoreCursor() = 0;
  virtual void AfterModeChange() = 0;     // map redrawn, cursor hex refreshed
  virtual void PrepareActivation() = 0;   // overlay and highlight off, last event cleared
  virtual void ClearLastEvent() = 0;
  virtual void RedrawShownOrder() = 0;
  virtual void UpdateWindow() = 0;
  virtual void SetReportContext() = 0;
  virtual void RestoreReportContext() = 0;

  // One action's display and sending.
  virtual void BeginAction() = 0;  // undo marks, prepared melee, dialogs, map message cleared
  virtual void JumpToHex(HexCoor hex) = 0;
  virtual void DrawFireArea(HexCoor firingHex) = 0;
  virtual void AnimateFire(HexCoor firingHex, int position, HexCoor targetHex) = 0;
  virtual void EndFireDisplay(HexCoor firingHex, HexCoor targetHex) = 0;
  virtual void HideMeleeMarker() = 0;
  virtual void ShowMeleeAction(HexCoor meleeHex, bool withEffect) = 0;
  virtual void ShowMeleeResult(HexCoor meleeHex) = 0;
  virtual void ShowMapMessage(const std::string& text, HexCoor hex) = 0;
  virtual void RepaintMoved(HexCoor hex) = 0;
  virtual void PlayMoveSoundAt(HexCoor hex) = 0;
  virtual bool TryTripFire(HexCoor targetHex) = 0;  // shown as a fire report when found
  virtual void ShowTripFire() = 0;
  virtual void StopDisplay() = 0;  // fire line and prepared melee cleared

  // Sending to the other players.
  virtual void SendMove(HexCoor from, HexCoor to) = 0;
  virtual void SendObjectiveValue(HexCoor hex) = 0;
  virtual void SendHexState(HexCoor hex) = 0;
  virtual void SendHexUpdate(HexCoor hex) = 0;
  virtual void SendStackChange(HexCoor) {}
  virtual void SendFire(int position, HexCoor firingHex, HexCoor targetHex) = 0;
  virtual void SendMelee(HexCoor hex) = 0;
  virtual void SendReport(const std::string& text, HexCoor hex) = 0;
  // The casualty list and the nation values after a fire was carried out.
  virtual void SendLossLists() {}

  // The phase ends (the frame saves, sends and starts the next one).
  virtual void AdvancePhase() = 0;
};

class AIStepMachine {
 public:
  enum StepState { kPlan = 0, kExecute = 1, kFinished = 2 };
  enum Pass { kMovePass = 0, kFirePass = 1, kMeleePass = 2, kAutoFirePass = 3, kFirstFirePass = 4 };

  AIStepMachine(AIStepGame& game, AIStepWindow& window, AIStepPacing& pacing);

  // Menu commands.
  void OnModeCommand(int command);  // 900-907
  void OnSetAdvantage();
  void OnAdjustAutoDefensiveFire();
  void OnActivateAI();
  void OnContinueAI();
  void OnSpeed(int command);  // 1609-1612
  void OnPause();
  void OnEscape();

  // The loop.
  void StartProcessing();
  void StartIfComputerSide();
  void OnStep();  // the frame's timer 1 and the action dialog's Step
  void OnOrderAccepted(const AIOrder& order, const List<AIOrder>& subOrders);
  void StopProcessing();    // the action dialog's Cancel
  void CancelProcessing();  // Esc

  std::string StatusText() const;

  int stepState = kPlan;
  int pass = kMovePass;
  bool active = false;
  HexCoor currentHex{-1, -1};  // the firing or melee hex of the last action
  HexCoor shownHex{-1, -1};    // the target or melee hex of the action shown

  static inline const char* const kTextSpecialModes = "A/I cannot be changed when using special modes";
  static inline const char* const kTextAlreadyActive = "A/I is already active";
  static inline const char* const kTextAdvantageRefused =
      "Advantage value cannot be changed during Special modes";
  static inline const char* const kTextNoAutoFireRule = "Auto Defensive Fire Optional Rule not set";
  static inline const char* const kTextRemoteControl =
      "Cannot set Auto Defensive Fire while under Remote Control";
  static inline const char* const kTextCompleted = "A/I processing completed";

 private:
  bool PhaseBased() const { return (game.RuleWord() & kRuleManualDefensiveFire) != 0; }
  bool SideToMoveIsManual() const { return game.AIMode(game.SideToMove()) == 0; }
  bool MayChangeMode(int command) const;
  void SetFirstPass();
  bool NextPass();
  void NextAction();
  void ExecuteAction();
  std::string MovementAction();
  std::string FireAction(bool firstPass, HexCoor& targetHex, int& position);
  void ShowMoves(std::vector<HexCoor>& path, const std::vector<HexCoor>& besidePath);
  void ShowActionText(const std::string& text, bool onMap, HexCoor hex);
  void ArmUnlessPaused();

  AIStepGame& game;
  AIStepWindow& window;
  AIStepPacing& pacing;
};
