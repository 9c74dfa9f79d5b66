/*
 * Replaces the battle, the frame and the action dialog that AIStepMachine works with, so a test
 * can drive the step loop without a real window or timer. StepRig owns the log and passes it to
 * the three fakes by reference, so entries from different hosts stand in the order in which they
 * were made. A test sets the public fields first and then calls the machine; battle queries read
 * those fields, while the move, fire and melee steps empty their queues one text at a time. An
 * empty text tells the caller that the queue for that kind of action has run dry.
 */
#pragma once
// A scripted battle, frame and action dialog for the step loop: the battle
// hands out the queued actions of each kind, the frame and the dialog write
// what they were asked into one log, and the clocks are only recorded (a
// test ticks them by calling OnStep).

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "cvb/AIMenu/AIStepMachine.h"

// The mode of a side is 0 for manual, 1 for command control and 2 for automatic. Fog is a separate
// flag: SetManual, SetCommandControl and SetAutomatic leave it as it was, so fog switched on by
// SetAutomaticWithFog outlasts a later change of mode.
class FakeStepGame : public AIStepGame {
 public:
  explicit FakeStepGame(std::vector<std::string>& log) : log(log) {}

  int SideToMove() const override { return side; }
  int PhaseNow() const override { return phase; }
  uint32_t RuleWord() const override { return rules; }
  int AIMode(int s) const override { return mode[s]; }
  bool HasFogOfWar(int s) const override { return fog[s]; }
  bool OnMapResults() const override { return onMap; }
  bool AIInControl() const override { return aiInControl; }
  void SetAIInControl(bool on) override { aiInControl = on; }

  void SetManual(int s) override { mode[s] = 0; log.push_back("manual"); }
  // The nodes are walked to count them, so the log tells how many leaders were passed but not
  // which: two leaders give "command control 2", an empty list gives "command control 0".
  void SetCommandControl(int s, const List<Item*>& leaders) override {
    mode[s] = 1;
    int count = 0;
    for (auto* node = leaders.first; node; node = node->next) ++count;
    log.push_back("command control " + std::to_string(count));
  }
  void SetAutomatic(int s) override { mode[s] = 2; log.push_back("automatic"); }
  void SetAutomaticWithFog(int s) override {
    mode[s] = 2;
    fog[s] = true;
    log.push_back("automatic fog");
  }
  int Advantage() const override { return advantage; }
  void SetAdvantage(int value) override { advantage = value; }
  // The side is ignored here and in SetAutoFireRanges: both sides share one pair, so ranges set
  // for one side are read back for the other.
  void AutoFireRanges(int, int& infantry, int& artillery) const override {
    infantry = ranges[0];
    artillery = ranges[1];
  }
  void SetAutoFireRanges(int, int infantry, int artillery) override { ranges = {infantry, artillery}; }

  void PrimeForActivation() override { log.push_back("prime"); }
  // Returns true as often as ordersToAsk says and counts it down. With 1, the first call returns
  // true and the second false, yet both leave a "plan orders" entry. The order and the list are
  // not filled in either case.
  bool PlanQueuedOrders(AIOrder&, List<AIOrder>&) override {
    log.push_back("plan orders");
    if (ordersToAsk == 0) return false;
    --ordersToAsk;
    return true;
  }
  void PlaceOrders(const AIOrder&, const List<AIOrder>&) override { log.push_back("place orders"); }
  // With no move queued the caller's path stays untouched. Otherwise each queued text comes with
  // the same movePath, by default from 1,1 to 1,2.
  std::string MoveStep(std::vector<HexCoor>& path) override {
    if (moves.empty()) return "";
    path = movePath;
    return Next(moves);
  }
  std::vector<HexCoor> ChangedBesidePath() const override { return besidePath; }
  // The first pass has a queue of its own, so a test can tell which pass asked for a fire. The
  // hexes and the position are the same for each fire, which lets ExecuteFire recognise them
  // again.
  std::string FireStep(HexCoor& firingHex, HexCoor& targetHex, int& position, bool firstPass) override {
    auto& queue = firstPass ? firstFires : fires;
    if (queue.empty()) return "";
    firingHex = {2, 2};
    targetHex = {3, 2};
    position = 1;
    return Next(queue);
  }
  // The fire and the melee are carried out where they were planned.
  std::string ExecuteFire(HexCoor& firingHex, HexCoor& targetHex, std::string& extra) override {
    // Hexes that got lost or mixed up since FireStep come back as a different text, and extra is
    // then left alone.
    if (firingHex != HexCoor(2, 2) || targetHex != HexCoor(3, 2)) return "fire elsewhere";
    extra = " (details)";
    return "fire result";
  }
  std::string MeleeStep(HexCoor& hex) override {
    if (melees.empty()) return "";
    hex = {4, 4};
    return Next(melees);
  }
  // Expects the hex 4,4 that MeleeStep handed out.
  std::string ExecuteMelee(HexCoor& hex) override { return hex == HexCoor(4, 4) ? "melee result" : "melee elsewhere"; }
  // The path is filled even when moveAfterFire is empty, as it is by default, so the returned text
  // and not the path tells whether there is a move.
  std::string MoveAfterFire(HexCoor, std::vector<HexCoor>& path) override {
    path = {{2, 2}, {1, 2}};
    return moveAfterFire;
  }
  bool IsHexMarkedFiredOn(HexCoor) const override { return false; }
  // Hexes count as visible unless listed in hiddenHexes, which starts out empty.
  bool IsVisibleToSideToMove(HexCoor hex) const override {
    for (const HexCoor& hidden : hiddenHexes) {
      if (hidden.column == hex.column && hidden.row == hex.row) return false;
    }
    return true;
  }
  void ClearUndo() override { log.push_back("clear undo"); }
  bool HasTripFire() const override { return false; }
  std::vector<HexCoor> MarkedNeighbours(HexCoor) const override { return {}; }

  int side = 0;
  int phase = 0;
  uint32_t rules = 0;
  int mode[2] = {0, 0};
  bool fog[2] = {false, false};
  bool onMap = false;
  bool aiInControl = false;
  int advantage = 0;
  std::array<int, 2> ranges{1, 1};
  // Number of PlanQueuedOrders calls that will still return true.
  int ordersToAsk = 0;
  std::deque<std::string> moves, firstFires, fires, melees;
  std::vector<HexCoor> movePath{{1, 1}, {1, 2}};
  std::vector<HexCoor> besidePath;  // what a move step changed off its path
  std::vector<HexCoor> hiddenHexes;
  std::string moveAfterFire;

 private:
  // The text is copied before pop_front destroys it. The queue must not be empty, which the step
  // methods check before they call this.
  static std::string Next(std::deque<std::string>& queue) {
    std::string text = queue.front();
    queue.pop_front();
    return text;
  }
  // Only a reference, so the log has to outlive the fake.
  std::vector<std::string>& log;
};

// SetSpeed logs the interval with its mode, such as "speed 500 map", while SetInterval, SetPaused
// and the run switches change their fields silently and have to be checked there.
class FakePacing : public AIStepPacing {
 public:
  explicit FakePacing(std::vector<std::string>& log) : log(log) {}
  int Interval() const override { return interval; }
  bool Paused() const override { return paused; }
  void SetInterval(int ms) override { interval = ms; }
  void SetSpeed(int ms, bool dialogMode) override {
    interval = ms;
    log.push_back("speed " + std::to_string(ms) + (dialogMode ? " dialog" : " map"));
  }
  void SetPaused(bool on) override { paused = on; }
  void ShowAndToggleRun() override { running = !running; }
  void SetRunning(bool on) override { running = on; }
  // Kept twice: the bare text in shown, to compare the sequence of actions, and with a prefix in
  // the log, to compare its place among the calls to the other hosts.
  void ShowAction(const std::string& text) override {
    shown.push_back(text);
    log.push_back("show: " + text);
  }

  int interval = 1000;
  bool paused = false;
  bool running = false;
  std::vector<std::string> shown;

 private:
  std::vector<std::string>& log;
};

// Questions are answered from the fields or with fixed values. Methods with an empty body leave no
// trace, so a test that needs to see such a call must first make it log or count.
class FakeStepWindow : public AIStepWindow {
 public:
  explicit FakeStepWindow(std::vector<std::string>& log) : log(log) {}

  bool IsSinglePlayer() const override { return singlePlayer; }
  bool IsAutoDefensiveFire() const override { return autoDefensiveFire; }
  bool IsReplaying() const override { return replaying; }
  bool IsLocalControl() const override { return localControl; }
  int LocalSide() const override { return localSide; }
  std::string ModesStatusText() const override { return replaying ? "Replay" : "Turn 1"; }
  void ReplayCommand(int command) override { log.push_back("replay " + std::to_string(command)); }

  void ShowStatusError(const std::string& text) override { errors.push_back(text); }
  void RefreshStatus() override { ++statusRefreshes; }
  bool AskActivate() override {
    log.push_back("ask activate");
    return answerActivate;
  }
  // Returns false and leaves the list of leaders as it was passed.
  bool ChooseLeaders(int, List<Item*>&) override { return false; }
  bool AskAdvantage(int& value) override {
    value = advantageAnswer;
    return true;
  }
  // Answers 2 and 0, which differ from the 1 and 1 that FakeStepGame starts with, so a test can
  // see whether the answer reached the battle.
  bool AskAutoFireRanges(int& infantry, int& artillery) override {
    infantry = 2;
    artillery = 0;
    return true;
  }
  void ShowOrders(const AIOrder&, const List<AIOrder>&) override { log.push_back("order dialog"); }
  // Only the entry is made; nothing calls the machine back later.
  void PostContinue() override { log.push_back("post 911"); }

  void ArmFrameTimer(int ms) override { log.push_back("timer " + std::to_string(ms)); }
  void KillFrameTimer() override { log.push_back("kill timer"); }

  void SetModified() override { ++modified; }
  void ShowWaitCursor() override {}
  void RestoreCursor() override {}
  void AfterModeChange() override {}
  void PrepareActivation() override {}
  void ClearLastEvent() override {}
  void RedrawShownOrder() override {}
  void UpdateWindow() override {}
  void SetReportContext() override {}
  void RestoreReportContext() override {}

  void BeginAction() override {}
  void JumpToHex(HexCoor) override {}
  void DrawFireArea(HexCoor) override {}
  void AnimateFire(HexCoor, int, HexCoor) override {}
  void EndFireDisplay(HexCoor, HexCoor) override {}
  void HideMeleeMarker() override {}
  void ShowMeleeAction(HexCoor, bool) override {}
  void ShowMeleeResult(HexCoor) override {}
  void ShowMapMessage(const std::string& text, HexCoor) override { log.push_back("map: " + text); }
  void RepaintMoved(HexCoor hex) override { log.push_back("repaint " + Hex(hex)); }
  void PlayMoveSoundAt(HexCoor) override {}
  bool TryTripFire(HexCoor) override { return false; }
  void ShowTripFire() override {}
  void StopDisplay() override { log.push_back("stop display"); }

  void SendMove(HexCoor, HexCoor) override {}
  void SendObjectiveValue(HexCoor) override {}
  void SendHexState(HexCoor) override {}
  void SendHexUpdate(HexCoor) override {}
  void SendStackChange(HexCoor hex) override { log.push_back("send stack " + Hex(hex)); }
  void SendFire(int, HexCoor, HexCoor) override {}
  void SendMelee(HexCoor) override {}
  void SendReport(const std::string&, HexCoor) override {}
  void SendLossLists() override { log.push_back("send losses"); }

  // The entry is written before the callback runs, so onAdvance already finds "advance" in the log
  // and what it adds comes after it. The check is needed because calling an empty std::function
  // throws.
  void AdvancePhase() override {
    log.push_back("advance");
    if (onAdvance) onAdvance();
  }

  // Column first, then row: hex 3,2 repainted is logged as "repaint 3,2".
  static std::string Hex(HexCoor hex) { return std::to_string(hex.column) + "," + std::to_string(hex.row); }

  bool singlePlayer = true;
  bool autoDefensiveFire = false;
  bool replaying = false;
  bool localControl = true;
  int localSide = 0;
  bool answerActivate = true;
  int advantageAnswer = 40;
  int modified = 0;
  int statusRefreshes = 0;
  std::vector<std::string> errors;
  std::function<void()> onAdvance;

 private:
  std::vector<std::string>& log;
};

// The three fakes and the machine over them.
struct StepRig {
  // The order of these members matters, since they are built from top to bottom: the log must
  // exist before the fakes that refer to it, and the fakes before the machine that is given them.
  std::vector<std::string> log;
  FakeStepGame game{log};
  FakeStepWindow window{log};
  FakePacing pacing{log};
  AIStepMachine machine{game, window, pacing};

  // Steps until the phase is advanced or the bound is reached; the texts the
  // action dialog showed on the way.
  std::vector<std::string> StepToEnd(int bound = 50) {
    // The log is searched before each step, so an "advance" left from an earlier phase means that
    // no step is taken; clear the log before playing another phase. The texts in shown also pile
    // up over several calls.
    for (int i = 0; i < bound && !Logged("advance"); ++i) machine.OnStep();
    return pacing.shown;
  }
  // Compares whole entries: "speed" does not match "speed 500 map".
  bool Logged(const std::string& entry) const {
    for (const auto& line : log) {
      if (line == entry) return true;
    }
    return false;
  }
};
