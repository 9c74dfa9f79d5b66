/*
 * Runs the computer's turn as a chain of timed or hand-driven steps. StartProcessing picks the
 * first pass and settles the queued orders, then NextAction looks through the passes for an action
 * and shows it. OnStep reads stepState to decide whether to plan again, carry out what was shown
 * or end the phase. Planning leaves its hexes in currentHex and shownHex for the step that
 * executes them, so the two must alternate. The menu handlers change modes, speed and pause around
 * this loop, and an empty action text is its signal that a pass has nothing left.
 */
#include "cvb/AIMenu/AIStepMachine.h"

namespace {

const HexCoor kNoHex{-1, -1};

// Rejects kNoHex and other negative coordinates; the upper edge of the map is not tested.
bool IsValid(HexCoor hex) { return hex.column >= 0 && hex.row >= 0; }

// The speed keys and the action dialog's intervals.
struct SpeedKey {
  int command;
  // Milliseconds. StatusText finds the suffix by comparing this value with the current interval,
  // so two entries must not share one.
  int interval;
  const char* suffix;
};
constexpr SpeedKey kSpeeds[] = {
    {kCmdSpeedTop, 0, " (Speed: Top)"},
    {kCmdSpeedFast, 500, " (Speed: Fast)"},
    {kCmdSpeedMedium, 1000, " (Speed: Medium)"},
    {kCmdSpeedSlow, 2000, " (Speed: Slow)"},
};

}  // namespace

// The three interfaces are held by reference and not owned; they must outlive the machine.
AIStepMachine::AIStepMachine(AIStepGame& game, AIStepWindow& window, AIStepPacing& pacing)
    : game(game), window(window), pacing(pacing) {}

// --- Menu commands -----------------------------------------------------------

// Automatic with fog of war only in single play; the other modes also for
// the side this machine plays in a game of several players.
bool AIStepMachine::MayChangeMode(int command) const {
  // Four commands per side: 906 gives (906 - 900) / 4 = side 1 and 6 % 4 = kind 2, automatic.
  const int side = (command - kCmdSideAManual) / 4;
  const int kind = (command - kCmdSideAManual) % 4;
  if (window.IsSinglePlayer()) return true;
  return kind != 3 && window.LocalSide() == side;
}

void AIStepMachine::OnModeCommand(int command) {
  if (command < kCmdSideAManual || command > kCmdSideAManual + 7) return;
  if (!MayChangeMode(command)) {
    window.ShowStatusError(kTextSpecialModes);
    return;
  }
  const int side = (command - kCmdSideAManual) / 4;
  const int kind = (command - kCmdSideAManual) % 4;
  switch (kind) {
    case 0: game.SetManual(side); break;
    case 1: {
      // However the dialog closed, its choice (perhaps none) is applied.
      List<Item*> leaders;
      window.ChooseLeaders(side, leaders);
      game.SetCommandControl(side, leaders);
      break;
    }
    case 2: game.SetAutomatic(side); break;
    default: game.SetAutomaticWithFog(side); break;
  }
  window.SetModified();
  window.AfterModeChange();
  // Giving a mode to the side that is not to move starts nothing, because StartIfComputerSide
  // looks only at the side to move.
  if (kind != 0) StartIfComputerSide();
}

void AIStepMachine::OnSetAdvantage() {
  int value = game.Advantage();
  if (!window.AskAdvantage(value)) return;
  if (!window.IsSinglePlayer()) {
    window.ShowStatusError(kTextAdvantageRefused);
    return;
  }
  game.SetAdvantage(value);
  window.SetModified();
}

void AIStepMachine::OnAdjustAutoDefensiveFire() {
  const uint32_t rules = game.RuleWord();
  // Refused only with separate phases and no automatic fire rule: 0x10 alone is refused, while
  // 0x200010 and 0 both go on.
  if ((rules & kRuleManualDefensiveFire) && !(rules & kRuleAutoDefensiveFire)) {
    window.ShowStatusError(kTextNoAutoFireRule);
    return;
  }
  if (!window.IsLocalControl()) {
    window.ShowStatusError(kTextRemoteControl);
    return;
  }
  const int side = game.SideToMove();
  int infantry = 1, artillery = 1;
  game.AutoFireRanges(side, infantry, artillery);
  if (!window.AskAutoFireRanges(infantry, artillery)) return;
  game.SetAutoFireRanges(side, infantry, artillery);
  window.SetModified();
}

void AIStepMachine::OnActivateAI() {
  const bool autoFire = window.IsAutoDefensiveFire();
  if (!autoFire && !window.IsSinglePlayer()) {
    window.ShowStatusError(kTextSpecialModes);
    return;
  }
  if (game.AIInControl()) {
    window.ShowStatusError(kTextAlreadyActive);
    return;
  }
  const bool manual = SideToMoveIsManual();
  // Automatic defensive fire for a manual side starts without a question; every other activation
  // needs the player's consent.
  if (!(autoFire && manual) && !window.AskActivate()) return;
  window.PrepareActivation();
  if (manual) {
    // Pass 3 marks the start: it stays only while automatic defensive fire
    // holds, else the first pass follows the phase.
    active = !autoFire;
    if (active) pacing.SetInterval(1000);
    // Must be set before StartProcessing, whose SetFirstPass reads it to decide whether to keep
    // the pass.
    pass = kAutoFirePass;
    game.PrimeForActivation();
  }
  window.RefreshStatus();
  StartProcessing();
}

void AIStepMachine::OnContinueAI() {
  window.ClearLastEvent();
  // Plans the queued orders afresh, so another order that needs the player opens the dialog again
  // before any action is played.
  StartProcessing();
  window.RefreshStatus();
}

void AIStepMachine::OnSpeed(int command) {
  if (window.IsReplaying()) {
    window.ReplayCommand(command);
    return;
  }
  // With a manual side to move, the speed keys count only while the computer is playing for it.
  if (!active && SideToMoveIsManual() && !window.IsAutoDefensiveFire()) return;
  for (const SpeedKey& key : kSpeeds) {
    if (key.command == command) pacing.SetSpeed(key.interval, !game.OnMapResults());
  }
  window.RefreshStatus();
}

void AIStepMachine::OnPause() {
  if (window.IsReplaying()) {
    window.ReplayCommand(kCmdPause);
    return;
  }
  if (!active && SideToMoveIsManual() && !window.IsAutoDefensiveFire()) return;
  if (game.OnMapResults()) {
    const bool pause = !pacing.Paused();
    if (pause) window.RestoreCursor();
    pacing.SetPaused(pause);
  } else {
    pacing.ShowAndToggleRun();
  }
  // Read back after either branch has changed the pacing, so the flag follows the resulting state
  // and not the requested one.
  game.SetAIInControl(!pacing.Paused());
  window.RefreshStatus();
}

// Esc stops whatever the computer plays, automatic defensive fire included:
// at Top speed the action dialog stays hidden and Esc is the only way out.
void AIStepMachine::OnEscape() {
  if (active || !SideToMoveIsManual() || window.IsAutoDefensiveFire()) CancelProcessing();
}

// --- The loop ----------------------------------------------------------------

void AIStepMachine::StartIfComputerSide() {
  if (!SideToMoveIsManual()) StartProcessing();
}

void AIStepMachine::StartProcessing() {
  SetFirstPass();
  window.ShowWaitCursor();
  AIOrder order;
  List<AIOrder> subOrders;
  // True means an order awaits the player. The return below then leaves without arming a clock, so
  // the loop rests until OnOrderAccepted posts the continue command.
  const bool needsPlayer = game.PlanQueuedOrders(order, subOrders);
  window.RestoreCursor();
  if (needsPlayer) {
    // Processing goes on only from the order dialog's OK.
    window.ShowOrders(order, subOrders);
    return;
  }
  window.RedrawShownOrder();
  NextAction();
}

void AIStepMachine::OnOrderAccepted(const AIOrder& order, const List<AIOrder>& subOrders) {
  // The orders must be in place before the continue command, which runs the planning again and has
  // to find them.
  game.PlaceOrders(order, subOrders);
  window.PostContinue();
}

void AIStepMachine::SetFirstPass() {
  // Keeps the marker set by OnActivateAI; without this test the phase would replace it with an
  // ordinary pass.
  if (pass == kAutoFirePass && window.IsAutoDefensiveFire()) return;
  const int phase = game.PhaseNow();
  // Separate phases map 0 to movement, 1 and 2 to fire and 3 to melee; another phase number leaves
  // the pass as it was.
  if (PhaseBased()) {
    if (phase == 0) pass = kMovePass;
    else if (phase == 1 || phase == 2) pass = kFirePass;
    else if (phase == 3) pass = kMeleePass;
    return;
  }
  const bool meleeOnly = (game.RuleWord() & kRuleOptionalMelee) && phase == 3;
  pass = meleeOnly ? kMeleePass : kFirstFirePass;
}

// Turn-based play chains first fire, movement, fire and melee; in
// phase-based play each phase runs its one pass.
bool AIStepMachine::NextPass() {
  if (PhaseBased()) return false;
  // The full chain is 4, 0, 1, 2. Melee and the automatic fire pass end it, so defensive fire
  // never runs on into movement.
  switch (pass) {
    case kFirstFirePass: pass = kMovePass; return true;
    case kMovePass: pass = kFirePass; return true;
    case kFirePass: pass = kMeleePass; return true;
    default: return false;
  }
}

void AIStepMachine::ArmUnlessPaused() {
  if (!pacing.Paused()) window.ArmFrameTimer(pacing.Interval());
}

// On-map results pace themselves by the frame's timer; otherwise the text
// waits in the action dialog for Step or the dialog's own timer.
void AIStepMachine::ShowActionText(const std::string& text, bool onMap, HexCoor hex) {
  if (onMap) {
    window.ShowMapMessage(text, hex);
    ArmUnlessPaused();
    return;
  }
  window.RestoreCursor();
  pacing.ShowAction(text);
}

void AIStepMachine::NextAction() {
  window.BeginAction();
  const bool onMap = game.OnMapResults();
  if (!pacing.Paused()) window.ShowWaitCursor();

  std::string text;
  HexCoor actionHex = kNoHex;
  int position = 0;
  // Tries pass after pass until one yields an action. With no first fire but one move available,
  // pass 4 returns an empty text, NextPass sets 0 and the move ends the search. The pass is kept,
  // so the next call resumes at 0 and not at 4.
  for (;;) {
    actionHex = kNoHex;
    position = 0;
    switch (pass) {
      case kMovePass: text = MovementAction(); break;
      case kFirePass:
      case kAutoFirePass: text = FireAction(false, actionHex, position); break;
      case kFirstFirePass: text = FireAction(true, actionHex, position); break;
      case kMeleePass:
        text = game.MeleeStep(actionHex);
        window.HideMeleeMarker();
        break;
      default: text.clear(); break;
    }
    // NextPass changes the pass, so it may run only when the text is empty; the short-circuit
    // keeps a found action with its own pass.
    if (!text.empty() || !NextPass()) break;
  }

  if (text.empty()) {
    active = false;
    // A clock or the dialog still follows, because the phase is advanced by the next OnStep and
    // not from here.
    stepState = kFinished;
    if (onMap) ArmUnlessPaused();
    else ShowActionText(kTextCompleted, false, kNoHex);
    return;
  }
  shownHex = actionHex;
  if (IsValid(actionHex)) window.JumpToHex(actionHex);
  if (pass == kMeleePass) {
    window.ShowMeleeAction(actionHex, !game.IsHexMarkedFiredOn(actionHex));
    if (!onMap) window.SendReport(text, actionHex);
  } else if (pass != kMovePass) {
    window.AnimateFire(currentHex, position, actionHex);
    window.SendFire(position, currentHex, actionHex);
  }
  stepState = kExecute;
  if (onMap) ArmUnlessPaused();
  else ShowActionText(text, false, kNoHex);
}

std::string AIStepMachine::FireAction(bool firstPass, HexCoor& targetHex, int& position) {
  // Cleared first so that a pass without a firing hex does not leave the previous one behind for
  // drawing or reaction fire.
  currentHex = kNoHex;
  const std::string text = game.FireStep(currentHex, targetHex, position, firstPass);
  if (IsValid(currentHex)) {
    window.DrawFireArea(currentHex);
    window.SendHexState(currentHex);
  }
  return text;
}

std::string AIStepMachine::MovementAction() {
  std::vector<HexCoor> path;
  const std::string text = game.MoveStep(path);
  ShowMoves(path, game.ChangedBesidePath());
  if (!text.empty()) window.SetModified();
  window.SetReportContext();
  // Reaction fire is shown after the move itself has been sent and repainted.
  if (game.HasTripFire()) window.ShowTripFire();
  window.RestoreReportContext();
  return text;
}

// Sends the path and what changed beside it, hides the path's ends from a
// side that may not see them, and repaints it.
void AIStepMachine::ShowMoves(std::vector<HexCoor>& path, const std::vector<HexCoor>& besidePath) {
  for (size_t i = 0; i < path.size(); ++i) {
    // The first hex is sent as a move onto itself: a path (2,3), (2,4) sends (2,3) to (2,3), then
    // (2,3) to (2,4).
    window.SendMove(i == 0 ? path[0] : path[i - 1], path[i]);
    window.SendObjectiveValue(path[i]);
  }
  for (const HexCoor& hex : besidePath) {
    window.SendStackChange(hex);
    window.RepaintMoved(hex);
  }
  if (!path.empty()) {
    const bool firstSeen = game.IsVisibleToSideToMove(path.front());
    const bool lastSeen = game.IsVisibleToSideToMove(path.back());
    // Only the two ends are tested. If one is hidden, the path shrinks to the visible end; if both
    // are, it becomes empty and there is no sound, repaint or jump for it. The sending above has
    // already used the whole path.
    if (!firstSeen || !lastSeen) {
      game.ClearUndo();
      const HexCoor kept = firstSeen ? path.front() : path.back();
      path.clear();
      if (firstSeen || lastSeen) path.push_back(kept);
    }
    // Medium and Slow play the sound; at Fast (500) and Top (0) moves are silent.
    if (!path.empty() && pacing.Interval() >= 1000) window.PlayMoveSoundAt(path.back());
  }
  for (const HexCoor& hex : path) window.RepaintMoved(hex);
  if (!path.empty()) window.JumpToHex(path.back());
}

void AIStepMachine::ExecuteAction() {
  window.SetModified();
  const int side = game.SideToMove();
  const int phase = game.PhaseNow();
  const bool onMap = game.OnMapResults();
  switch (pass) {
    // MovementAction already made, sent and showed the move, so this step goes straight on to
    // planning the next action.
    case kMovePass: NextAction(); return;
    case kMeleePass: {
      HexCoor meleeHex = shownHex;
      const std::string text = game.ExecuteMelee(meleeHex);
      // Kept for the next melee's execute step, which looks for reaction fire around this hex.
      currentHex = meleeHex;
      window.ShowMeleeResult(meleeHex);
      window.SendMelee(meleeHex);
      window.SendReport(text, meleeHex);
      stepState = kPlan;
      ShowActionText(text, onMap, meleeHex);
      return;
    }
    case kFirePass:
    case kAutoFirePass:
    case kFirstFirePass: {
      HexCoor firingHex = currentHex, targetHex = shownHex;
      std::string extra;
      std::string text = game.ExecuteFire(firingHex, targetHex, extra);
      // The result may have moved the firing hex; the next planning step tries reaction fire
      // against this updated one.
      currentHex = firingHex;
      window.EndFireDisplay(firingHex, targetHex);
      window.SendHexUpdate(firingHex);
      window.SendHexUpdate(targetHex);
      // The fire was sent when it was planned: its losses follow now.
      window.SendLossLists();
      if (!onMap && !game.HasFogOfWar(side)) text += extra;
      // Sent before a step back is added to the text, so the report holds the fire result alone.
      window.SendReport(text, targetHex);
      stepState = kPlan;
      // Stepping back belongs to phase 2 with separate phases and to phase 0 otherwise.
      const bool moveAfterFire = PhaseBased() ? phase == 2 : phase == 0;
      if (moveAfterFire && IsValid(firingHex)) {
        std::vector<HexCoor> path;
        const std::string moveText = game.MoveAfterFire(firingHex, path);
        if (!moveText.empty()) {
          ShowMoves(path, game.ChangedBesidePath());
          if (!onMap) text += "\n" + moveText;
        }
      }
      ShowActionText(text, onMap, targetHex);
      return;
    }
    default: return;
  }
}

void AIStepMachine::OnStep() {
  game.SetAIInControl(!pacing.Paused());
  switch (stepState) {
    case kPlan:
      window.SetReportContext();
      // The hex that just fired is now the target. This must precede NextAction, since planning a
      // fire overwrites currentHex.
      if (pass != kMeleePass && IsValid(currentHex)) window.TryTripFire(currentHex);
      window.RestoreReportContext();
      window.UpdateWindow();
      NextAction();
      return;
    case kExecute:
      // Planning a melee sets only shownHex, so currentHex still names the hex of an earlier
      // action, normally the melee before. Units marked as just moved beside it draw fire before
      // the new melee is resolved.
      if (pass == kMeleePass && IsValid(currentHex)) {
        window.SetReportContext();
        for (const HexCoor& hex : game.MarkedNeighbours(currentHex)) window.TryTripFire(hex);
        window.RestoreReportContext();
      }
      ExecuteAction();
      return;
    case kFinished: {
      // Cleared before the phase advances, because OnActivateAI refuses to start while the flag is
      // set and the next phase's start may call it.
      game.SetAIInControl(false);
      window.UpdateWindow();
      // The marker pass is dropped before the phase ends: the next phase's
      // start may activate automatic defensive fire again, and its pass 3
      // must survive this step.
      const bool markerPass = pass == kAutoFirePass;
      if (markerPass) pass = kMovePass;
      // If automatic defensive fire ended before this step, the marker pass finishes without
      // advancing the phase.
      if (!markerPass || window.IsAutoDefensiveFire()) window.AdvancePhase();
      return;
    }
    default: return;
  }
}

// Leaves the pass and the frame's timer alone; CancelProcessing deals with both before calling
// this.
void AIStepMachine::StopProcessing() {
  active = false;
  game.SetAIInControl(false);
  pacing.SetRunning(false);
  window.UpdateWindow();
  window.StopDisplay();
  window.RefreshStatus();
}

void AIStepMachine::CancelProcessing() {
  // A step already armed would otherwise still fire and carry the loop on after the stop.
  window.KillFrameTimer();
  if (pass == kAutoFirePass) pass = kMovePass;
  StopProcessing();
}

std::string AIStepMachine::StatusText() const {
  // The Modes layer's line (the battle's status and the play mode's suffix)
  // is the base; a replay shows it alone.
  std::string text = window.ModesStatusText();
  if (window.IsReplaying()) return text;
  if (SideToMoveIsManual()) {
    if (!active && !window.IsAutoDefensiveFire()) return text;
    text += " (A/I Control)";
  }
  // Shown only with on-map results. An activated manual side paused at 1000 ms reads " (A/I
  // Control) (Paused) (Speed: Medium)" after the base line.
  if (game.OnMapResults() && pacing.Paused()) text += " (Paused)";
  for (const SpeedKey& key : kSpeeds) {
    if (key.interval == pacing.Interval()) text += key.suffix;
  }
  return text;
}
