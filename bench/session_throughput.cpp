// The network session over loopback: the battle state command ('s', the side
// and the whole saved battle) of the large generated battle built with the
// battle writer, carried from a host to a caller and read back into a fresh
// game object; beside it a stream of move-sized commands. Sizes and bytes per
// second are in the counters.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "LargeGeneratedBattle.h"
#include "Units/Forces/BattleFile.h"
#include "addons/Startup.h"
#include "cvb/PeerSession/SessionFrames.h"
#include "cvb/PeerSession/TcpPeerSession.h"

namespace {

std::unique_ptr<Control> LargeGame() {
  _GameHomeDirectory = ScratchHome();
  InstallTitle(TitleIndexOf(kGameProgramCode));
  std::istringstream in(LargeScenario());
  return ReadBattle<Control>(in, false);
}

// The battle state command as the host sends it.
std::string BattleStateCommand(const Control& game) {
  std::ostringstream out;
  out << "s0\n";
  game.WriteBattle(out);
  return out.str();
}

// A host and one caller on loopback.
struct LoopbackPair {
  LoopbackPair() {
    SessionSettings settings;
    settings.hostPort = 0;
    host = std::make_unique<TcpPeerSession>(kGameApplicationGuid, "Bench", settings);
    caller = std::make_unique<TcpPeerSession>(kGameApplicationGuid, "Bench", settings);
    host->SetPlayerName("Host");
    caller->SetPlayerName("Caller");
    ready = host->Host("Bench") &&
            caller->EnumerateHosts("127.0.0.1:" + std::to_string(host->ListenPort())) && caller->Connect();
    while (ready && host->PopEvent()) {
    }
    while (ready && caller->PopEvent()) {
    }
  }
  // Waits (bounded) for `count` texts at the caller; the last one's size.
  std::size_t Receive(int count) {
    std::size_t size = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (count > 0 && std::chrono::steady_clock::now() < deadline) {
      if (auto event = caller->PopEvent()) {
        if (event->kind == SessionEventKind::ReceivedText) {
          size = event->text.size();
          --count;
        }
      } else {
        std::this_thread::yield();
      }
    }
    return count == 0 ? size : 0;
  }
  std::unique_ptr<TcpPeerSession> host;
  std::unique_ptr<TcpPeerSession> caller;
  bool ready = false;
};

void BuildBattleState(benchmark::State& state) {
  std::unique_ptr<Control> game = LargeGame();
  if (!game) return state.SkipWithError("the generated battle does not load");
  std::size_t size = 0;
  for (auto _ : state) size = BattleStateCommand(*game).size();
  state.counters["command_bytes"] = static_cast<double>(size);
  state.counters["frame_cap_bytes"] = static_cast<double>(kFrameCap);
}
BENCHMARK(BuildBattleState)->Unit(benchmark::kMillisecond);

void CarryBattleStateOverLoopback(benchmark::State& state) {
  std::unique_ptr<Control> game = LargeGame();
  if (!game) return state.SkipWithError("the generated battle does not load");
  const std::string command = BattleStateCommand(*game);
  LoopbackPair pair;
  if (!pair.ready) return state.SkipWithError("no loopback session");
  for (auto _ : state) {
    pair.host->Send(0, command);
    if (pair.Receive(1) != command.size()) return state.SkipWithError("the battle state did not arrive whole");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(command.size()));
  state.counters["command_bytes"] = static_cast<double>(command.size());
}
BENCHMARK(CarryBattleStateOverLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();

void ApplyBattleState(benchmark::State& state) {
  std::unique_ptr<Control> game = LargeGame();
  if (!game) return state.SkipWithError("the generated battle does not load");
  const std::string command = BattleStateCommand(*game);
  const std::string battle = command.substr(command.find('\n') + 1);
  for (auto _ : state) {
    std::istringstream in(battle);
    if (!Control::ReadBattleFresh(in, false)) return state.SkipWithError("the battle state does not read back");
  }
}
BENCHMARK(ApplyBattleState)->Unit(benchmark::kMillisecond);

// The battle state read back against the same battle loaded from its file,
// both timed in each iteration: the ratio's floor is the file load.
void ApplyBattleStateAgainstItsFile(benchmark::State& state) {
  std::unique_ptr<Control> game = LargeGame();
  if (!game) return state.SkipWithError("the generated battle does not load");
  const std::string command = BattleStateCommand(*game);
  const std::string battle = command.substr(command.find('\n') + 1);
  const std::string path = ScratchHome() + "/Received.btl";
  CharString error;
  if (!SaveBattle(path, *game, error)) return state.SkipWithError("the battle does not save");
  using Clock = std::chrono::steady_clock;
  double applySeconds = 0, loadSeconds = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    std::istringstream in(battle);
    benchmark::DoNotOptimize(Control::ReadBattleFresh(in, false));
    const Clock::time_point applied = Clock::now();
    benchmark::DoNotOptimize(LoadBattle<Control>(path, false, nullptr, error));
    applySeconds += std::chrono::duration<double>(applied - start).count();
    loadSeconds += std::chrono::duration<double>(Clock::now() - applied).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["apply_ms"] = 1000 * applySeconds / runs;
  state.counters["file_load_ms"] = 1000 * loadSeconds / runs;
  state.counters["ratio"] = applySeconds / loadSeconds;
}
BENCHMARK(ApplyBattleStateAgainstItsFile)->Unit(benchmark::kMillisecond);

// A thousand commands the size of a move step ('x' with two hex states).
void CarryMoveSizedCommands(benchmark::State& state) {
  const std::string command = "x10 12 " + std::string(60, '1') + " 11 12 " + std::string(60, '2');
  constexpr int kCommands = 1000;
  LoopbackPair pair;
  if (!pair.ready) return state.SkipWithError("no loopback session");
  for (auto _ : state) {
    for (int i = 0; i < kCommands; ++i) pair.host->Send(0, command);
    if (pair.Receive(kCommands) != command.size()) return state.SkipWithError("the commands did not arrive");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCommands);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kCommands * static_cast<int64_t>(command.size()));
}
BENCHMARK(CarryMoveSizedCommands)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
