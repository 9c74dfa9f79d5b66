/*
 * Runs the computer's turn logic against fake hosts, with no window, clock or event loop. A
 * StepRig joins one machine to a fake game, pacing and window, which the tests set up and which
 * leave their calls in a shared log. Queues and flags have to be set before OnActivateAI, because
 * activation already plans and shows the first action; after that each OnStep called by hand takes
 * the place of a clock tick. The tests then compare the texts shown, the log and the machine's own
 * state.
 */
#include "cvb/AIMenu/AIStepMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "FakeStepHosts.h"

namespace {

// Held as a std::string so that comparisons with the shown texts go by content. It is the last
// text of a finished sequence, so the loops and expected lists below end with it.
const std::string kDone = AIStepMachine::kTextCompleted;

// With one action of each kind waiting, the texts shown tell which passes ran, and an action still
// in its queue proves that its pass was left out.
void QueueOneOfEach(FakeStepGame& game) {
  game.firstFires = {"first fire"};
  game.moves = {"move"};
  game.fires = {"fire"};
  game.melees = {"melee"};
}

// Which actions a side's turn shows in the action dialog, by scheme and phase.
struct PassCase {
  const char* name;
  // Rule bits; 0 gives turn-based play, where one activation runs through all four passes. With
  // kRuleManualDefensiveFire the phase picks a single pass.
  uint32_t rules;
  int phase;
  // Set for side 0, the side whose turn is played. It changes the result text from "fire result
  // (details)" to "fire result".
  bool fog;
  // The full list in order: planned actions, their results and the completion text. A move has no
  // result text of its own, so "move" is followed directly by the next action or by completion.
  std::vector<std::string> shown;
};

// For phase 1 under manual defensive fire, activation shows "fire", the first step its result and
// the second the completion text. A third step is then needed to advance the phase.
TEST(AIStepMachine, ActivatedSideRunsThePassesOfItsSchemeThenAdvancesOnTheNextStep) {
  const std::vector<PassCase> cases = {
      {"turn-based: first fire, movement, fire, melee", 0, 0, false,
       {"first fire", "fire result (details)", "move", "fire", "fire result (details)", "melee",
        "melee result", kDone}},
      {"optional melee resolution in phase 3: melee only", kRuleOptionalMelee, 3, false,
       {"melee", "melee result", kDone}},
      {"phase-based movement", kRuleManualDefensiveFire, 0, false, {"move", kDone}},
      {"phase-based defensive fire plans fire only", kRuleManualDefensiveFire, 1, false,
       {"fire", "fire result (details)", kDone}},
      {"phase-based offensive fire", kRuleManualDefensiveFire, 2, false,
       {"fire", "fire result (details)", kDone}},
      {"phase-based melee", kRuleManualDefensiveFire, 3, false, {"melee", "melee result", kDone}},
      {"fog of war keeps the fire's details back", kRuleManualDefensiveFire, 1, true,
       {"fire", "fire result", kDone}},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    StepRig rig;
    QueueOneOfEach(rig.game);
    rig.game.rules = c.rules;
    rig.game.phase = c.phase;
    rig.game.fog[0] = c.fog;

    rig.machine.OnActivateAI();
    EXPECT_TRUE(rig.Logged("ask activate"));
    EXPECT_TRUE(rig.Logged("prime"));
    EXPECT_TRUE(rig.machine.active);
    // The empty check guards back(), and the bound of 20 ends the loop if the completion text
    // never comes; the comparison of the lists then fails instead of the test hanging.
    for (int i = 0; i < 20 && (rig.pacing.shown.empty() || rig.pacing.shown.back() != kDone); ++i) {
      rig.machine.OnStep();
      // Also checked on the step that shows the completion text: control is kept until the phase
      // has been advanced.
      EXPECT_TRUE(rig.game.aiInControl);
    }
    EXPECT_EQ(rig.pacing.shown, c.shown);
    EXPECT_FALSE(rig.Logged("advance")) << "the finished sequence waits for one more step";
    // The two flags fall at different times: active goes with the completion text, aiInControl one
    // step later with the advance.
    EXPECT_FALSE(rig.machine.active);

    rig.machine.OnStep();
    // Counted rather than looked up, so that advancing twice, which would skip a phase, fails as
    // well.
    EXPECT_EQ(std::count(rig.log.begin(), rig.log.end(), "advance"), 1);
    EXPECT_FALSE(rig.game.aiInControl);
  }
}

// The fire goes to the other players when it is planned; its losses only
// exist once it was carried out, and follow then.
TEST(AIStepMachine, ACarriedOutFireSendsItsLosses) {
  StepRig rig;
  rig.game.rules = kRuleManualDefensiveFire;
  rig.game.phase = 2;
  rig.game.fires = {"fire"};
  rig.machine.OnActivateAI();
  EXPECT_TRUE(rig.Logged("show: fire")) << "the fire is planned";
  // Checked between planning and carrying out, since after the next step the log could not tell
  // which of the two had sent the losses.
  EXPECT_FALSE(rig.Logged("send losses"));
  rig.machine.OnStep();
  EXPECT_TRUE(rig.Logged("send losses"));
}

// The flag on the window, not the side's mode, starts this run, so active stays false and the pass
// alone marks it as automatic fire.
TEST(AIStepMachine, AutomaticDefensiveFirePlansFireOnlyAndAdvancesOnlyWhileItHolds) {
  for (const bool stillHolds : {true, false}) {
    SCOPED_TRACE(stillHolds ? "still holds at the end" : "ended meanwhile");
    StepRig rig;
    QueueOneOfEach(rig.game);
    rig.window.autoDefensiveFire = true;

    rig.machine.OnActivateAI();
    EXPECT_FALSE(rig.Logged("ask activate")) << "no question for a manual side's own fire";
    EXPECT_FALSE(rig.machine.active);
    EXPECT_EQ(rig.machine.pass, AIStepMachine::kAutoFirePass);
    rig.machine.OnStep();
    rig.machine.OnStep();
    EXPECT_EQ(rig.pacing.shown, (std::vector<std::string>{"fire", "fire result (details)", kDone}));

    // Changed after the completion text and before the closing step, because that step is where
    // the flag decides about the advance. The pass returns to movement in both cases.
    rig.window.autoDefensiveFire = stillHolds;
    rig.machine.OnStep();
    EXPECT_EQ(rig.Logged("advance"), stillHolds);
    EXPECT_EQ(rig.machine.pass, AIStepMachine::kMovePass);
    EXPECT_EQ(rig.game.moves.size(), 1u) << "no movement planned";
  }
}

// The advance can activate the machine again before it returns. The pass therefore has to be reset
// before the advance is called; a reset afterwards would overwrite the pass the new activation has
// just set.
TEST(AIStepMachine, AutomaticDefensiveFireStartedByTheNextPhaseKeepsItsPass) {
  StepRig rig;
  rig.game.fires = {"fire"};
  rig.window.autoDefensiveFire = true;
  rig.machine.OnActivateAI();
  rig.machine.OnStep();
  rig.machine.OnStep();
  // The next phase's start activates automatic defensive fire again.
  rig.window.onAdvance = [&] {
    rig.window.onAdvance = nullptr;
    rig.game.fires = {"next phase's fire"};
    rig.machine.OnActivateAI();
  };
  rig.machine.OnStep();
  EXPECT_EQ(rig.machine.pass, AIStepMachine::kAutoFirePass);
  EXPECT_EQ(rig.pacing.shown.back(), "next phase's fire");
}

TEST(AIStepMachine, EscapeInTheMarkerPassStopsAndReturnsToMovement) {
  StepRig rig;
  rig.game.fires = {"fire"};
  rig.window.autoDefensiveFire = true;
  rig.pacing.running = true;
  rig.machine.OnActivateAI();
  // Escape acts only under computer control, as the next test shows, so control is set by hand
  // here to be sure there is something to stop.
  rig.game.aiInControl = true;

  rig.machine.OnEscape();
  EXPECT_EQ(rig.machine.pass, AIStepMachine::kMovePass);
  EXPECT_TRUE(rig.Logged("kill timer"));
  EXPECT_TRUE(rig.Logged("stop display"));
  EXPECT_FALSE(rig.game.aiInControl);
  EXPECT_FALSE(rig.pacing.running);
}

TEST(AIStepMachine, EscapeWithoutComputerControlDoesNothing) {
  StepRig rig;
  rig.machine.OnEscape();
  // An empty log rules out any logged host call, not just the timer and display calls of the test
  // above.
  EXPECT_TRUE(rig.log.empty());
  EXPECT_EQ(rig.window.statusRefreshes, 0);
}

TEST(AIStepMachine, SpeedAndPauseKeysWithoutComputerControlChangeNothing) {
  StepRig rig;
  for (int command : {kCmdSpeedTop, kCmdSpeedFast, kCmdSpeedSlow}) rig.machine.OnSpeed(command);
  rig.machine.OnPause();
  // 1000 is the interval the rig starts with, so an accepted speed key would show here.
  EXPECT_EQ(rig.pacing.interval, 1000);
  EXPECT_FALSE(rig.pacing.running);
  EXPECT_TRUE(rig.log.empty());
  EXPECT_EQ(rig.window.statusRefreshes, 0);
}

// Mode 2 is enough for the key to be taken, even though nothing has been activated. Top speed
// arrives as interval 0, while a replay is handed the command id itself.
TEST(AIStepMachine, SpeedKeysReachTheDialogTheMapOrTheReplay) {
  struct Case {
    const char* name;
    int aiMode;
    bool onMap;
    bool replaying;
    std::string logged;
  };
  const Case cases[] = {
      {"results in the dialog", 2, false, false, "speed 0 dialog"},
      {"results on the map", 2, true, false, "speed 0 map"},
      {"a replay takes the key", 0, false, true, "replay 1609"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepRig rig;
    rig.game.mode[0] = c.aiMode;
    rig.game.onMap = c.onMap;
    rig.window.replaying = c.replaying;
    rig.machine.OnSpeed(kCmdSpeedTop);
    EXPECT_TRUE(rig.Logged(c.logged));
  }
}

TEST(AIStepMachine, PauseOnTheMapStopsTheClockAndKeepsTheStep) {
  StepRig rig;
  rig.game.onMap = true;
  rig.game.firstFires = {"first fire"};
  rig.machine.OnActivateAI();
  EXPECT_TRUE(rig.Logged("timer 1000"));
  EXPECT_TRUE(rig.pacing.shown.empty()) << "on-map results leave the dialog shut";
  rig.machine.OnPause();
  EXPECT_TRUE(rig.pacing.paused);
  EXPECT_FALSE(rig.game.aiInControl);

  // Activation has already logged "timer 1000"; without clearing, the check below that no clock is
  // armed would find that old entry.
  rig.log.clear();
  rig.machine.OnStep();
  EXPECT_TRUE(rig.Logged("map: fire result")) << "the shown fire is carried out";
  EXPECT_FALSE(rig.Logged("timer 1000")) << "paused: no clock armed";
  EXPECT_EQ(rig.machine.stepState, AIStepMachine::kPlan);
}

// The speed shows when the machine is active, automatic fire is on or the side's mode is 2, but
// the first two also add the control text. "(Paused)" needs results on the map: the two paused
// rows differ only in onMap. An interval without a name, such as 750, adds no speed text.
TEST(AIStepMachine, StatusSuffixesBySpeedAndPause) {
  struct Case {
    int aiMode;
    bool active;
    bool autoFire;
    bool onMap;
    bool paused;
    int interval;
    std::string expected;
  };
  const Case cases[] = {
      {0, false, false, false, false, 0, "Turn 1"},
      {0, true, false, false, false, 0, "Turn 1 (A/I Control) (Speed: Top)"},
      {0, false, true, false, false, 500, "Turn 1 (A/I Control) (Speed: Fast)"},
      {2, false, false, false, false, 1000, "Turn 1 (Speed: Medium)"},
      {2, false, false, true, true, 2000, "Turn 1 (Paused) (Speed: Slow)"},
      {2, false, false, false, true, 2000, "Turn 1 (Speed: Slow)"},
      {2, false, false, false, false, 750, "Turn 1"},
  };
  for (const Case& c : cases) {
    StepRig rig;
    rig.game.mode[0] = c.aiMode;
    rig.machine.active = c.active;
    rig.window.autoDefensiveFire = c.autoFire;
    rig.game.onMap = c.onMap;
    rig.pacing.paused = c.paused;
    rig.pacing.interval = c.interval;
    EXPECT_EQ(rig.machine.StatusText(), c.expected);
  }
  StepRig replay;
  replay.window.replaying = true;
  EXPECT_EQ(replay.machine.StatusText(), "Replay");
}

TEST(AIStepMachine, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(StepRig&)> setUp;
    std::function<void(AIStepMachine&)> command;
    std::string error;
  };
  const std::string specialModes = AIStepMachine::kTextSpecialModes;
  // Leaves the local side at its default, side A, so 906 is refused as the other side's mode. 903
  // and 907 are refused even for the side they belong to.
  auto network = [](StepRig& rig) { rig.window.singlePlayer = false; };
  const Case cases[] = {
      {"903 for the local side", network, [](AIStepMachine& m) { m.OnModeCommand(903); }, specialModes},
      {"907 for the local side", [](StepRig& rig) { rig.window.singlePlayer = false; rig.window.localSide = 1; },
       [](AIStepMachine& m) { m.OnModeCommand(907); }, specialModes},
      {"906 for the other side", network, [](AIStepMachine& m) { m.OnModeCommand(906); }, specialModes},
      {"910 in a special mode", network, [](AIStepMachine& m) { m.OnActivateAI(); }, specialModes},
      {"910 while active", [](StepRig& rig) { rig.game.aiInControl = true; },
       [](AIStepMachine& m) { m.OnActivateAI(); }, AIStepMachine::kTextAlreadyActive},
      {"908 in a special mode", network, [](AIStepMachine& m) { m.OnSetAdvantage(); },
       AIStepMachine::kTextAdvantageRefused},
      {"909 without the rule", [](StepRig& rig) { rig.game.rules = kRuleManualDefensiveFire; },
       [](AIStepMachine& m) { m.OnAdjustAutoDefensiveFire(); }, AIStepMachine::kTextNoAutoFireRule},
      {"909 under remote control", [](StepRig& rig) { rig.window.localControl = false; },
       [](AIStepMachine& m) { m.OnAdjustAutoDefensiveFire(); }, AIStepMachine::kTextRemoteControl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepRig rig;
    QueueOneOfEach(rig.game);
    c.setUp(rig);
    c.command(rig.machine);
    // Compares the whole list, so a second message for the same refusal fails too.
    EXPECT_EQ(rig.window.errors, std::vector<std::string>{c.error});
    EXPECT_EQ(rig.window.modified, 0);
    EXPECT_EQ(rig.game.advantage, 0);
    EXPECT_EQ(rig.game.ranges, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(rig.game.mode[0] + rig.game.mode[1], 0);
    EXPECT_FALSE(rig.Logged("plan orders"));
  }
}

TEST(AIStepMachine, DecliningActivationChangesNothing) {
  StepRig rig;
  QueueOneOfEach(rig.game);
  rig.window.answerActivate = false;
  rig.machine.OnActivateAI();
  // The question is the sole entry: no "prime" follows it, so declining comes before any
  // preparation.
  EXPECT_EQ(rig.log, std::vector<std::string>{"ask activate"});
  EXPECT_FALSE(rig.machine.active);
  EXPECT_EQ(rig.machine.pass, AIStepMachine::kMovePass);
}

// Outside single play the local side may still choose 902, unlike 903 in the refusals above. Side
// A is to move, so its new mode starts planning within the command itself.
TEST(AIStepMachine, ModeCommandsAllowedForTheLocalSideStartTheSideToMove) {
  StepRig rig;
  rig.window.singlePlayer = false;
  rig.machine.OnModeCommand(902);
  EXPECT_TRUE(rig.window.errors.empty());
  EXPECT_EQ(rig.game.mode[0], 2);
  EXPECT_TRUE(rig.Logged("plan orders")) << "the side to move starts at once";

  StepRig leaders;
  leaders.machine.OnModeCommand(905);  // the dialog closed with no choice
  EXPECT_TRUE(leaders.Logged("command control 0"));
  EXPECT_FALSE(leaders.Logged("plan orders")) << "side B is not to move";
  EXPECT_EQ(leaders.window.modified, 1);
}

TEST(AIStepMachine, SettingsDialogsStoreTheirAnswers) {
  StepRig rig;
  rig.machine.OnSetAdvantage();
  rig.machine.OnAdjustAutoDefensiveFire();
  // The expected answers differ from the starting values, advantage 0 and ranges {1, 1}, so a
  // dialog whose answer was dropped would be noticed.
  EXPECT_EQ(rig.game.advantage, 40);
  EXPECT_EQ(rig.game.ranges, (std::array<int, 2>{2, 0}));
  EXPECT_EQ(rig.window.modified, 2);
}

TEST(AIStepMachine, AnOrderForThePlayerWaitsForTheOrderDialog) {
  StepRig rig;
  rig.game.moves = {"move"};
  rig.game.ordersToAsk = 1;
  rig.machine.OnActivateAI();
  EXPECT_TRUE(rig.Logged("order dialog"));
  EXPECT_TRUE(rig.pacing.shown.empty());

  rig.machine.OnOrderAccepted(AIOrder(), List<AIOrder>());
  EXPECT_TRUE(rig.Logged("place orders"));
  EXPECT_TRUE(rig.Logged("post 911"));
  EXPECT_TRUE(rig.pacing.shown.empty()) << "play goes on from the posted command";
  // The rig merely logs the posted 911, so the test makes the call that the posted command would
  // lead to.
  rig.machine.OnContinueAI();
  EXPECT_EQ(rig.pacing.shown, std::vector<std::string>{"move"});
}

// The move runs from 1,1 to 1,2. Each end is repainted if the side can see it, and one hidden end
// is enough to clear the undo. With 1,2 hidden, just "repaint 1,1" is logged and the undo goes.
TEST(AIStepMachine, MovesHideTheEndsTheSideCannotSee) {
  struct Case {
    std::vector<HexCoor> hidden;
    std::vector<std::string> repaints;
    bool undoCleared;
  };
  const Case cases[] = {
      {{}, {"repaint 1,1", "repaint 1,2"}, false},
      {{{1, 2}}, {"repaint 1,1"}, true},
      {{{1, 1}}, {"repaint 1,2"}, true},
      {{{1, 1}, {1, 2}}, {}, true},
  };
  for (const Case& c : cases) {
    StepRig rig;
    rig.game.rules = kRuleManualDefensiveFire;
    rig.game.moves = {"move"};
    rig.game.hiddenHexes = c.hidden;
    rig.machine.OnActivateAI();
    std::vector<std::string> repaints;
    for (const auto& line : rig.log) {
      // rfind from position 0 tests for a prefix, which leaves the other log entries out of the
      // exact comparison.
      if (line.rfind("repaint", 0) == 0) repaints.push_back(line);
    }
    EXPECT_EQ(repaints, c.repaints);
    EXPECT_EQ(rig.Logged("clear undo"), c.undoCleared);
  }
}

// A formation taken beside the path (a battery limbered at another hex)
// reaches the other players as a stack change, also when the path's ends
// stay hidden.
TEST(AIStepMachine, HexesAMoveChangedBesideItsPathAreSentAndRepainted) {
  for (const bool pathHidden : {false, true}) {
    StepRig rig;
    rig.game.rules = kRuleManualDefensiveFire;
    rig.game.moves = {"move"};
    rig.game.besidePath = {{4, 4}, {6, 1}};
    if (pathHidden) rig.game.hiddenHexes = {{1, 1}, {1, 2}};
    rig.machine.OnActivateAI();
    // Looked up one by one, because a visible path adds its own repaints to the log.
    for (const char* line : {"send stack 4,4", "send stack 6,1", "repaint 4,4", "repaint 6,1"}) {
      EXPECT_TRUE(rig.Logged(line)) << line << (pathHidden ? " (path hidden)" : "");
    }
  }
}

TEST(AIStepMachine, MoveAfterFireJoinsTheFireReportInTurnBasedPlay) {
  StepRig rig;
  rig.game.firstFires = {"first fire"};
  rig.game.moveAfterFire = "withdrew";
  rig.machine.OnActivateAI();
  rig.machine.OnStep();
  // The withdrawal is joined to the fire's text by a line break, in one entry, so it takes no step
  // of its own.
  EXPECT_EQ(rig.pacing.shown.back(), "fire result (details)\nwithdrew");
}

}  // namespace
