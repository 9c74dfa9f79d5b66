#pragma once
// The computer opponent playing both sides of a generated battle (or a
// scenario) headless, phase by phase, through the stepper the window's A/I
// menu stands for: with the stepper's hand orders, or with the computer's
// own planner.
// Each call of a step is timed on the steady clock (never the program's
// clock seam, so timing changes nothing in the battle) and handed to the
// optional observer; after each, the battle's invariants are looked at.
//
// Needs no test framework: the performance harness plays with it too.

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "ComputerStepper.h"
#include "GeneratedBattle.h"
#include "HeadlessBattle.h"

// The battle's clock with the date pinned as the battle pins it, but the
// counter that the path budget reads running on real time. The millisecond
// counter stays pinned: it seeds the random draws made without a seed of
// their own, and those must not follow the time.
class LiveBudgetClock : public FixedClock {
 public:
  LiveBudgetClock() {
    now.year = 2026;
    now.month = 3;
    now.day = 10;
    weekOfYear = 10;
  }
  uint64_t Nanoseconds() const override {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  }
};

class ComputerMatch {
 public:
  // What a timed piece of work was.
  enum class Work { Step, Pass, Planning, Maps, PhaseStart };
  using Observer = std::function<void(Work work, int phase, double milliseconds)>;

  // `titleCode` names the title a scenario is played under.
  ComputerMatch(BattleSize size, uint32_t seed, uint32_t schemeRules = Forces::kRulePhaseNames,
                const char* titleCode = kGameProgramCode)
      : battle(schemeRules, seed, HeadlessBattle::Play::Planned, titleCode),
        size(size),
        seed(seed) {}

  bool Start() {
    if (!battle.Adopt(BattleGenerator(size, seed).Generate())) return false;
    stepper = std::make_unique<ComputerStepper>(*battle.game, battle.transcript);
    return true;
  }

  // Hands the sides the computer plays to its own planner (automatic mode,
  // no fog): orders come from the objectives and are refined by the
  // planning step at each phase, in place of the stepper's hand orders.
  void UsePlanner() {
    planned = true;
    for (int side = 0; side < 2; ++side) {
      if (computerPlays[static_cast<std::size_t>(side)]) battle.game->SetAutomatic(side, false);
    }
  }

  // Plays a scenario instead of a generated battle.
  bool StartScenario(const std::string& scenarioText) {
    if (!battle.Start(scenarioText)) return false;
    stepper = std::make_unique<ComputerStepper>(*battle.game, battle.transcript);
    return true;
  }

  // Plays to the end of the battle, at most `maxPhases` phases; true when it ended.
  bool PlayToEnd(int maxPhases = 1000) {
    for (int n = 0; n < maxPhases; ++n) {
      if (PlayPhase()) continue;
      battle.Finish();
      return true;
    }
    return false;
  }

  // Plays the phase now current for the side to move and starts the next;
  // false when the battle is over.
  bool PlayPhase() {
    Control& game = *battle.game;
    const int phase = game.phase;
    if (!computerPlays[static_cast<std::size_t>(game.side)]) {
      bool going = true;
      Time(Work::PhaseStart, phase, [&] { going = battle.NextPhase(); });
      return going;
    }
    if (measureMaps) Time(Work::Maps, phase, [&] { game.RebuildAIMaps(); });
    Time(Work::Planning, phase, [&] {
      if (planned) {
        stepper->PlanOrders();
      } else {
        stepper->StartPhase(kAttack);
      }
    });
    const auto passStart = std::chrono::steady_clock::now();
    // The invariants are looked at after every step, off the pass's clock.
    std::chrono::steady_clock::duration checking{};
    bool ended = false;
    for (int call = 0; call < kMaxCallsPerPass && !ended; ++call) {
      Time(Work::Step, phase, [&] { ended = stepper->PlayPass(1); });
      const auto checkStart = std::chrono::steady_clock::now();
      battle.CheckAfter("computer step");
      checking += std::chrono::steady_clock::now() - checkStart;
    }
    everyPassEnded = everyPassEnded && ended;
    Report(Work::Pass, phase, std::chrono::steady_clock::now() - passStart - checking);
    bool going = true;
    Time(Work::PhaseStart, phase, [&] { going = battle.NextPhase(); });
    return going;
  }

  // How many of the battle's objectives the side holds now, of `total`.
  int ObjectivesHeld(int side, int& total) const {
    const Control& game = *battle.game;
    int held = 0;
    total = 0;
    for (int c = 0; c < game.columns; ++c) {
      for (int r = 0; r < game.rows; ++r) {
        const Objective& objective = game.objectives.At(c, r);
        if (objective.type == kNoObjectiveType) continue;
        ++total;
        if (objective.owner >= 0 && NationSide(objective.owner) == side) ++held;
      }
    }
    return held;
  }

  // Whether the battle's victory level, as it stands, favours the side.
  bool SideWins(int side) const {
    const Control& game = *battle.game;
    constexpr int kFirstSideWinsFrom = 3;  // minor victory
    constexpr int kOtherSideWinsUpTo = 1;  // minor defeat of the first side
    const int level = game.VictoryLevel();
    return side == game.parameters->Value(IntParameter::FirstSide) ? level >= kFirstSideWinsFrom
                                                                    : level <= kOtherSideWinsUpTo;
  }

  // Plays until the turn is reached or the battle ends.
  void PlayUntilTurn(int turn) {
    while (battle.game->turn < turn && PlayPhase()) {
    }
  }

  HeadlessBattle battle;
  std::unique_ptr<ComputerStepper> stepper;
  Observer observer;
  // Times a rebuild of the computer's maps of its own before each phase.
  bool measureMaps = false;
  bool everyPassEnded = true;
  bool planned = false;
  // The sides the computer plays; the other side does nothing at all.
  std::array<bool, 2> computerPlays{true, true};

 private:
  static constexpr int kMaxCallsPerPass = 100000;

  template <class Work_>
  void Time(Work work, int phase, Work_ run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    Report(work, phase, std::chrono::steady_clock::now() - start);
  }

  void Report(Work work, int phase, std::chrono::steady_clock::duration spent) {
    if (observer) observer(work, phase, std::chrono::duration<double, std::milli>(spent).count());
  }

  const BattleSize size;
  const uint32_t seed;
};
