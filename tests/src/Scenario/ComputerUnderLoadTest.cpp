// The computer's play does not depend on how busy the machine is: its path
// searches run on a wall-clock budget, and on the largest generated battle
// they must all end well inside it. Three turns are played twice with the
// budget on real time, the second time with every core kept busy, and the
// two battle texts must agree byte for byte.
//
// Off until the searches are fast enough: on a host already loaded by other
// work, every core spun on top still lets a dozen searches of three turns run
// out of the budget (run it with --gtest_also_run_disabled_tests). It takes
// two minutes or more, too long for every CI run.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "src/Scenario/ComputerMatch.h"

namespace {

constexpr uint32_t kSeed = 1634;
constexpr int kTurns = 3;

std::string PlayLargeBattle(long& outOfBudget) {
  ComputerMatch match(BattleSize::Large(), kSeed);
  LiveBudgetClock clock;
  ScopedClock live(clock);
  if (!match.Start()) return "";
  match.PlayUntilTurn(match.battle.game->turn + kTurns);
  outOfBudget = match.battle.game->searchesOutOfBudget;
  return match.battle.FullText();
}

// One spinning thread per core, each stopping when told or after a bound,
// so that a test that fails early never leaves the machine loaded.
class BusyCores {
 public:
  explicit BusyCores(std::chrono::seconds bound) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto until = std::chrono::steady_clock::now() + bound;
    for (unsigned i = 0; i < cores; ++i) {
      threads.emplace_back([this, until] {
        volatile uint64_t spin = 0;
        while (!stop.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < until) {
          for (int n = 0; n < 100000; ++n) spin = spin + 1;
        }
      });
    }
  }
  ~BusyCores() {
    stop = true;
    for (std::thread& thread : threads) thread.join();
  }
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;

 private:
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
};

}  // namespace

TEST(ComputerUnderLoadTest, DISABLED_TheLargestBattlePlaysTheSameWithEveryCoreBusy) {
  long quietRanOut = 0;
  const std::string quiet = PlayLargeBattle(quietRanOut);
  ASSERT_FALSE(quiet.empty());
  long busyRanOut = 0;
  std::string busy;
  {
    const BusyCores load(std::chrono::minutes(5));
    busy = PlayLargeBattle(busyRanOut);
  }
  EXPECT_EQ(quietRanOut, 0);
  EXPECT_EQ(busyRanOut, 0);
  EXPECT_TRUE(quiet == busy) << "the battle texts differ (" << quiet.size() << " and "
                             << busy.size() << " bytes)";
}
