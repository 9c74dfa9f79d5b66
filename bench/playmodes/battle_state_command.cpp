// The whole-battle command ('s') through the play modes' core: built from
// the game object and read back by the dispatcher into a fresh game object
// that then replaces the battle, for the bundled battle and the large
// generated one. The command's size is in the counters; carrying it over
// loopback is measured with the session (session_throughput).

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "../LargeGeneratedBattle.h"
#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "addons/Startup.h"
#include "cvb/PlayModes/PlayCore.h"

namespace {

class BenchPlayer : public PlayBattle, public PlayView {
 public:
  explicit BenchPlayer(std::unique_ptr<Control> battle) : game(std::move(battle)) {}
  Control& Game() override { return *game; }
  void ReplaceGame(std::unique_ptr<Control> fresh, const std::string&) override { game = std::move(fresh); }
  std::unique_ptr<Control> game;
};

// 0: the bundled battle; 1: the large generated one.
std::unique_ptr<Control> Battle(int which) {
  if (which == 0) {
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    CharString error;
    return LoadBattle<Control>(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", false, nullptr, error);
  }
  _GameHomeDirectory = ScratchHome();
  InstallTitle(TitleIndexOf(kGameProgramCode));
  std::istringstream in(LargeScenario());
  return ReadBattle<Control>(in, false);
}

void BuildBattleCommand(benchmark::State& state) {
  std::unique_ptr<Control> game = Battle(static_cast<int>(state.range(0)));
  if (!game) return state.SkipWithError("the battle does not load");
  std::size_t size = 0;
  for (auto _ : state) size = FormatCommand(BattleCommand(0, *game)).size();
  state.counters["command_bytes"] = static_cast<double>(size);
}
BENCHMARK(BuildBattleCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void DispatchBattleCommand(benchmark::State& state) {
  std::unique_ptr<Control> game = Battle(static_cast<int>(state.range(0)));
  if (!game) return state.SkipWithError("the battle does not load");
  const std::string command = FormatCommand(BattleCommand(0, *game));
  BenchPlayer player(std::move(game));
  PlayCore core(player, player);
  for (auto _ : state) {
    if (core.Dispatch(command, {true, 0, 0}).outcome != DispatchResult::Applied)
      return state.SkipWithError("the battle command is not applied");
  }
  state.counters["command_bytes"] = static_cast<double>(command.size());
}
BENCHMARK(DispatchBattleCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
