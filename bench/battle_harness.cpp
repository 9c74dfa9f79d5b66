// The computer opponent playing both sides of a generated large battle
// (300 x 200 hexes, 40 brigades of 8 units a side) headless for whole
// turns, as the window's A/I menu would call it from its timer. Reports the
// time of each step (movement, fire, melee: p50, p95, longest), of each
// phase, of each side's turn and of each whole turn; the map rebuilds and
// the planning on their own; the path searches and those that ran out of
// their time budget; the peak memory. Then plays the battle twice more with
// the path budget pinned through the clock seam and says whether the two
// battle texts agree.
//
// Goals: a whole computer side turn under 1 s, no single step over 100 ms.
//
//   battle_harness [--smoke] [--turns N] [--seed S] [--planner] [--dump FILE]
//   battle_harness --matches [--planner]
//
// --planner hands both sides to the computer's own planner (its planning
// step before each phase) in place of the stepper's hand orders.
// --dump writes the pinned run's battle text to FILE, so two builds can be
// compared: a change that only makes the computer faster leaves it alone.
// --matches plays the bundled battles instead, the computer on one side
// against a side that does nothing, over a spread of seeds, and prints the
// victory level and the objectives the computer's side holds at the end.
//
// --smoke plays the small battle for two turns (CTest runs it): it fails
// when a pass does not end, an invariant breaks or the two runs differ.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../tests/src/Scenario/ComputerMatch.h"

namespace {

using Work = ComputerMatch::Work;

struct Times {
  std::vector<double> values;
  void Add(double ms) { values.push_back(ms); }
  double Percentile(double p) const {
    if (values.empty()) return 0;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t at = std::min(
        sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())));
    return sorted[at];
  }
  double Max() const {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
  }
  double Sum() const {
    double sum = 0;
    for (double v : values) sum += v;
    return sum;
  }
};

const char* PhaseName(int phase) {
  switch (phase) {
    case MovementPhase:
      return "movement";
    case DefensiveFirePhase:
      return "defensive fire";
    case OffensiveFirePhase:
      return "offensive fire";
    default:
      return "melee";
  }
}

const char* StepName(int phase) {
  return phase == MovementPhase ? "movement" : phase == MeleePhase ? "melee" : "fire";
}

void Print(const char* what, const Times& t) {
  std::printf("  %-34s n=%-6zu p50 %9.3f ms  p95 %9.3f ms  max %9.3f ms  total %10.1f ms\n", what,
              t.values.size(), t.Percentile(0.50), t.Percentile(0.95), t.Max(), t.Sum());
}

struct Figures {
  std::map<std::string, Times> steps;   // by step kind
  std::map<std::string, Times> phases;  // by phase kind: planning, steps, phase start
  Times sideTurns;                      // one side's phases of one turn
  Times wholeTurns;
  Times maps;
  Times planning;
  Times planningCalls;  // each PlanQueuedOrders call on its own
  Times phaseStarts;
  double longestStep = 0;
  std::string longestStepWhere;
};

struct Options {
  bool smoke = false;
  bool matches = false;
  bool planned = false;
  int turns = 2;
  uint32_t seed = 1634;
  const char* dump = nullptr;
};

// Plays the timed run; answers false when a pass did not end or an
// invariant broke.
bool TimedRun(const Options& options, const BattleSize& size, Figures& figures, long& searches,
              long& outOfBudget, long& moverSearches, long& moverNotFound, std::string& played) {
  ComputerMatch match(size, options.seed);
  LiveBudgetClock clock;
  ScopedClock live(clock);
  if (!match.Start()) {
    std::printf("the battle was not generated\n");
    return false;
  }
  if (options.planned) match.UsePlanner();
  match.stepper->planningCallTimed = [&](double ms) { figures.planningCalls.Add(ms); };
  match.measureMaps = true;
  double phaseTotal = 0;
  int phaseNumber = 0;
  match.observer = [&](Work work, int phase, double ms) {
    switch (work) {
      case Work::Step:
        figures.steps[StepName(phase)].Add(ms);
        if (ms > figures.longestStep) {
          figures.longestStep = ms;
          figures.longestStepWhere =
              std::string(PhaseName(phase)) + " phase " + std::to_string(phaseNumber);
        }
        break;
      case Work::Maps:
        figures.maps.Add(ms);
        break;
      case Work::Planning:
        figures.planning.Add(ms);
        phaseTotal += ms;
        break;
      case Work::Pass:
        phaseTotal += ms;
        break;
      case Work::PhaseStart:
        figures.phaseStarts.Add(ms);
        break;
    }
  };
  const int firstTurn = match.battle.game->turn;
  double sideTurn[2] = {0, 0};
  double wholeTurn = 0;
  int turn = firstTurn;
  bool going = true;
  while (going && match.battle.game->turn < firstTurn + options.turns) {
    const int side = match.battle.game->side;
    const int phase = match.battle.game->phase;
    phaseTotal = 0;
    going = match.PlayPhase();
    ++phaseNumber;
    figures.phases[PhaseName(phase)].Add(phaseTotal);
    sideTurn[side] += phaseTotal;
    wholeTurn += phaseTotal;
    if (!going || match.battle.game->turn != turn) {
      figures.sideTurns.Add(sideTurn[0]);
      figures.sideTurns.Add(sideTurn[1]);
      figures.wholeTurns.Add(wholeTurn);
      sideTurn[0] = sideTurn[1] = wholeTurn = 0;
      turn = match.battle.game->turn;
    }
  }
  searches = match.battle.game->searchesRun;
  outOfBudget = match.battle.game->searchesOutOfBudget;
  moverSearches = match.battle.game->pathSearches;
  moverNotFound = match.battle.game->pathsNotFound;
  played = match.battle.FullText();
  if (!match.battle.problems.empty())
    std::printf("invariants broken:\n%s", match.battle.problems.c_str());
  if (!match.everyPassEnded) std::printf("a pass did not end\n");
  return match.everyPassEnded && match.battle.problems.empty();
}

std::string PinnedRun(const Options& options, const BattleSize& size) {
  ComputerMatch match(size, options.seed);
  if (!match.Start()) return "";
  if (options.planned) match.UsePlanner();
  match.PlayUntilTurn(match.battle.game->turn + options.turns);
  return match.battle.FullText();
}

long PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The processor time the program used so far: against the wall time of a run
// it shows how much a busy host stretched the figures.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0) options.smoke = true;
    if (std::strcmp(argv[i], "--matches") == 0) options.matches = true;
    if (std::strcmp(argv[i], "--planner") == 0) options.planned = true;
    if (std::strcmp(argv[i], "--turns") == 0 && i + 1 < argc)
      options.turns = std::max(1, std::atoi(argv[++i]));
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
      options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc) options.dump = argv[++i];
  }
  return options;
}

// The computer against a side that does nothing, on each bundled battle.
int PlayMatches(bool planned) {
  const std::pair<const char*, const char*> battles[] = {
      {"MorrowKeep.scn", kGameProgramCode},
      {"CorvenneWalls.scn", "scv"},
  };
  std::printf("orders: %s\n", planned ? "the computer's planner" : "the stepper's hand orders");
  std::printf(
      "| battle | seed | computer side | victory level | score | objectives held at the end | "
      "sound |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  bool sound = true;
  for (const auto& [name, title] : battles) {
    for (int side = 0; side < 2; ++side) {
      for (uint32_t seed = 1; seed <= 5; ++seed) {
        ComputerMatch match(BattleSize::Small(), seed, Forces::kRulePhaseNames, title);
        if (!match.StartScenario(HeadlessBattle::BundledScenarioText(name))) return 1;
        match.computerPlays = {side == 0, side == 1};
        if (planned) match.UsePlanner();
        const bool ended = match.PlayToEnd();
        const Control& game = *match.battle.game;
        int total = 0;
        const int held = match.ObjectivesHeld(side, total);
        const bool ok = ended && match.everyPassEnded && match.battle.problems.empty();
        sound = sound && ok;
        std::printf("| %s | %u | %d (%s) | %d (%s) | %d | %d of %d | %s |\n", name, seed, side,
                    SideName(side).c_str(), game.VictoryLevel(), game.VictoryText().c_str(),
                    game.VictoryScore(), held, total, ok ? "yes" : "NO");
      }
    }
  }
  return sound ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  if (options.matches) return PlayMatches(options.planned);
  const BattleSize size = options.smoke ? BattleSize::Small() : BattleSize::Large();
  std::printf(
      "battle %d x %d hexes, %d brigades of %d units a side, %d objectives; %d turn(s), seed %u\n",
      size.columns, size.rows, size.brigadesPerSide, BattleGenerator::kUnitsPerBrigade,
      size.objectives, options.turns, options.seed);

  Figures figures;
  long searches = 0, outOfBudget = 0, moverSearches = 0, moverNotFound = 0;
  std::string played;
  const auto start = std::chrono::steady_clock::now();
  const bool sound =
      TimedRun(options, size, figures, searches, outOfBudget, moverSearches, moverNotFound, played);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("steps (each call, its execution and reaction fire included):\n");
  for (const auto& [name, times] : figures.steps) Print(name.c_str(), times);
  std::printf("  longest step: %.3f ms in the %s\n", figures.longestStep,
              figures.longestStepWhere.c_str());
  std::printf("phases (planning and every step of the pass):\n");
  for (const auto& [name, times] : figures.phases) Print(name.c_str(), times);
  std::printf("turns:\n");
  Print("one computer side's turn", figures.sideTurns);
  Print("whole turn (both sides)", figures.wholeTurns);
  std::printf("separately:\n");
  Print("map rebuild", figures.maps);
  Print(options.planned ? "planning step (all its calls)" : "hand orders, maps, phase start",
        figures.planning);
  Print(options.planned ? "phase start (with the planner's maps)" : "rule layers' phase start",
        figures.phaseStarts);
  if (options.planned) Print("one PlanQueuedOrders call", figures.planningCalls);
  std::printf("path searches: %ld, out of time budget: %ld (movers: %ld, found nothing: %ld)\n",
              searches, outOfBudget, moverSearches, moverNotFound);
  std::printf("timed run: %.1f s wall, %.1f s processor time; peak memory %ld MB\n", seconds,
              CpuSeconds(), PeakMemoryKb() / 1024);
  const bool sideGoal = figures.sideTurns.Max() < 1000;
  const bool stepGoal = figures.longestStep < 100;
  std::printf("goals: side turn under 1 s: %s; no step over 100 ms: %s\n",
              sideGoal ? "met" : "MISSED", stepGoal ? "met" : "MISSED");

  const std::string first = PinnedRun(options, size);
  const std::string second = PinnedRun(options, size);
  const bool deterministic = !first.empty() && first == second;
  std::printf("determinism (budget pinned, two runs, %zu bytes of battle text): %s\n", first.size(),
              deterministic ? "held" : "BROKEN");
  // The timed run's budget runs on real time: where no search ran out of it,
  // it plays the battle the pinned runs play.
  std::printf("the timed run played the same battle: %s\n", played == first ? "yes" : "no");
  if (options.dump) {
    if (FILE* out = std::fopen(options.dump, "wb")) {
      std::fwrite(first.data(), 1, first.size(), out);
      std::fclose(out);
    }
  }
  if (!options.smoke) return 0;
  return sound && deterministic ? 0 : 1;
}
