// The computer with its own planner playing both sides of each bundled
// battle to its end, from the first phase and from a battle saved in the
// ninth turn and reloaded, over a few seeds. No pass may end on the safety
// limit, and no action may be taken over and over in one phase: a unit that
// the computer toggles (a squadron split off and merged back, say) shows the
// same report again and again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "addons/Logging.h"
#include "src/Scenario/ComputerMatch.h"

namespace {

// The most times one report may stand in one phase's moves. A long march
// repeats no report: each names where it ends.
constexpr int kMostRepeatsOfOneAction = 6;
constexpr uint32_t kSeeds = 3;

// The engine log's warnings of passes cut by the safety limit, written
// while the object lives.
class CappedPassLog {
 public:
  CappedPassLog()
      : saved(GetLogFilePath(LogDestination::EngineLog)),
        path((std::filesystem::temp_directory_path() /
              ("whole_battle_" + std::to_string(getpid()) + ".log"))
                 .string()) {
    std::filesystem::remove(path);
    SetLogFilePath(LogDestination::EngineLog, path);
  }
  ~CappedPassLog() {
    SetLogFilePath(LogDestination::EngineLog, saved);
    std::filesystem::remove(path);
  }

  std::string Warnings() const {
    std::ifstream in(path);
    std::string found;
    for (std::string line; std::getline(in, line);) {
      if (line.find("The pass ended after") != std::string::npos) found += line + "\n";
    }
    return found;
  }

 private:
  std::string saved;
  std::string path;
};

// The computer's report shown most often within one phase, and how often.
std::pair<std::string, int> MostRepeatedAction(const std::string& transcript) {
  std::pair<std::string, int> most{"", 0};
  std::map<std::string, int> inPhase;
  std::size_t at = 0;
  while (at < transcript.size()) {
    std::size_t end = transcript.find('\n', at);
    if (end == std::string::npos) end = transcript.size();
    const std::string line = transcript.substr(at, end - at);
    at = end + 1;
    if (line.rfind("== ", 0) == 0) {
      inPhase.clear();
      continue;
    }
    if (line.rfind("ai move:", 0) != 0) continue;
    end = transcript.find('\n', at);
    if (end == std::string::npos) end = transcript.size();
    const std::string report = transcript.substr(at, end - at);
    const int count = ++inPhase[report];
    if (count > most.second) most = {report, count};
  }
  return most;
}

void ExpectAWholeBattle(ComputerMatch& match, const CappedPassLog& log, const std::string& what) {
  EXPECT_TRUE(match.PlayToEnd()) << what;
  EXPECT_NE(match.battle.transcript.find("== End: "), std::string::npos) << what;
  EXPECT_EQ(log.Warnings(), "") << what;
  EXPECT_EQ(match.battle.problems, "") << what;
  const auto [report, repeats] = MostRepeatedAction(match.battle.transcript);
  EXPECT_LE(repeats, kMostRepeatsOfOneAction) << what << ": \"" << report << "\" " << repeats << " times";
}

TEST(WholeBattleSoakTest, TheComputerPlaysEachBundledBattleOnBothSidesWithoutEndlessPasses) {
  const std::pair<const char*, const char*> battles[] = {
      {"MorrowKeep.scn", kGameProgramCode},
      {"CorvenneWalls.scn", "scv"},
  };
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    for (const auto& [name, title] : battles) {
      const std::string what = std::string(name) + " seed " + std::to_string(seed);
      const CappedPassLog log;
      ComputerMatch match(BattleSize::Small(), seed, Forces::kRulePhaseNames, title);
      ASSERT_TRUE(match.StartScenario(HeadlessBattle::BundledScenarioText(name))) << what;
      match.UsePlanner();
      ExpectAWholeBattle(match, log, what);
    }
  }
}

TEST(WholeBattleSoakTest, TheComputerPlaysOnFromABattleSavedInTheNinthTurn) {
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    const std::string what = "MorrowKeep.scn from turn 9, seed " + std::to_string(seed);
    const CappedPassLog log;
    ComputerMatch match(BattleSize::Small(), seed, Forces::kRulePhaseNames, kGameProgramCode);
    ASSERT_TRUE(match.StartScenario(HeadlessBattle::BundledScenarioText("MorrowKeep.scn"))) << what;
    match.UsePlanner();
    match.PlayUntilTurn(9);
    ASSERT_EQ(match.battle.game->turn, 9) << what;
    match.stepper.reset();  // it holds the game object the reload replaces
    ASSERT_TRUE(match.battle.SaveAndReload()) << what;
    match.stepper = std::make_unique<ComputerStepper>(*match.battle.game, match.battle.transcript);
    match.UsePlanner();
    ExpectAWholeBattle(match, log, what);
  }
}

}  // namespace
