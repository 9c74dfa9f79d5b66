// Loading and saving a large generated battle: a 250 x 150 map, 1,200 units
// on it and 60 objectives. The map, the order of battle and the weapon
// tables are written to a scratch home folder once; each load reads the
// scenario text into a fresh game object (data files included), each save
// writes it back. Beside the load run what no load can go below (reading the
// same files and splitting them into words) and the load's peak memory
// against the bytes of its files, counted by the allocator of this program.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Ai/Control/Control.h"
#include "Base/Map/MapFile.h"
#include "Base/Title.h"
#include "LargeGeneratedBattle.h"
#include "Units/Forces/BattleFile.h"
#include "addons/Startup.h"

// Every allocation of this program is counted, so a load's peak is known.
namespace {

std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> peakBytes{0};

void* CountedAllocation(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  const int64_t live = liveBytes += static_cast<int64_t>(malloc_usable_size(block));
  int64_t peak = peakBytes.load();
  while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
  }
  return block;
}

void CountedRelease(void* block) noexcept {
  if (!block) return;
  liveBytes -= static_cast<int64_t>(malloc_usable_size(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void operator delete(void* block) noexcept { CountedRelease(block); }
void operator delete[](void* block) noexcept { CountedRelease(block); }
void operator delete(void* block, std::size_t) noexcept { CountedRelease(block); }
void operator delete[](void* block, std::size_t) noexcept { CountedRelease(block); }

namespace {

namespace fs = std::filesystem;

void Prepare() {
  _GameHomeDirectory = ScratchHome();
  InstallTitle(TitleIndexOf(kGameProgramCode));
}

std::unique_ptr<Control> LoadLarge(const std::string& text) {
  std::istringstream in(text);
  return ReadBattle<Control>(in, false);
}

// Units on the map and objectives, to see that the battle is as large as meant.
std::pair<int, int> CountUnitsAndObjectives(const Control& game) {
  int units = 0;
  int objectives = 0;
  for (int column = 0; column < game.columns; ++column) {
    for (int row = 0; row < game.rows; ++row) {
      units += game.UnitsAt(column, row).Count();
      objectives += game.objectives.At(column, row).owner != -1 ? 1 : 0;
    }
  }
  return {units, objectives};
}

void LoadLargeBattle(benchmark::State& state) {
  Prepare();
  const std::string text = LargeScenario();
  std::unique_ptr<Control> first = LoadLarge(text);
  if (!first) return state.SkipWithError("the generated battle does not load");
  const auto [units, objectives] = CountUnitsAndObjectives(*first);
  state.counters["units"] = units;
  state.counters["objectives"] = objectives;
  for (auto _ : state) benchmark::DoNotOptimize(LoadLarge(text));
}
BENCHMARK(LoadLargeBattle)->Unit(benchmark::kMillisecond);

// The data files a load of the generated battle reads, beside its text.
std::vector<std::string> LargeBattleFiles() {
  const fs::path home(ScratchHome());
  return {(home / "Maps" / "Large.map").string(), (home / "OOBs" / "Large.oob").string(),
          (home / "Data" / "Weapons.dat").string(), (home / "Data" / "Loads.dat").string()};
}

int64_t LargeBattleFileBytes(const std::string& text) {
  int64_t bytes = static_cast<int64_t>(text.size());
  for (const std::string& path : LargeBattleFiles()) bytes += static_cast<int64_t>(fs::file_size(path));
  return bytes;
}

// The floor of a load: the scenario text and every data file read and split
// into words the way the readers split them; the number of words.
int64_t ReadAndSplit(const std::string& text, const std::vector<std::string>& files) {
  int64_t words = 0;
  auto split = [&words](std::istream& in) {
    std::string word;
    while (in >> word) ++words;
  };
  std::istringstream scenario(text);
  split(scenario);
  for (const std::string& path : files) {
    std::ifstream in(path, std::ios::binary);
    split(in);
  }
  return words;
}

void ReadAndSplitLargeBattle(benchmark::State& state) {
  Prepare();
  const std::string text = LargeScenario();
  const std::vector<std::string> files = LargeBattleFiles();
  for (auto _ : state) benchmark::DoNotOptimize(ReadAndSplit(text, files));
  state.counters["file_bytes"] = static_cast<double>(LargeBattleFileBytes(text));
}
BENCHMARK(ReadAndSplitLargeBattle)->Unit(benchmark::kMillisecond);

// The load against its floor, both timed in each iteration.
void LoadLargeBattleAgainstReadAndSplit(benchmark::State& state) {
  Prepare();
  const std::string text = LargeScenario();
  const std::vector<std::string> files = LargeBattleFiles();
  using Clock = std::chrono::steady_clock;
  double loadSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(LoadLarge(text));
    const Clock::time_point loaded = Clock::now();
    benchmark::DoNotOptimize(ReadAndSplit(text, files));
    loadSeconds += std::chrono::duration<double>(loaded - start).count();
    floorSeconds += std::chrono::duration<double>(Clock::now() - loaded).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["load_ms"] = 1000 * loadSeconds / runs;
  state.counters["floor_ms"] = 1000 * floorSeconds / runs;
  state.counters["ratio"] = loadSeconds / floorSeconds;
}
BENCHMARK(LoadLargeBattleAgainstReadAndSplit)->Unit(benchmark::kMillisecond);

// The most memory a load holds at once, against the bytes of the files it reads.
void LargeBattlePeakMemory(benchmark::State& state) {
  Prepare();
  const std::string text = LargeScenario();
  int64_t peak = 0;
  for (auto _ : state) {
    const int64_t before = liveBytes.load();
    peakBytes = before;
    benchmark::DoNotOptimize(LoadLarge(text));
    peak = peakBytes.load() - before;
  }
  const int64_t fileBytes = LargeBattleFileBytes(text);
  state.counters["file_bytes"] = static_cast<double>(fileBytes);
  state.counters["peak_bytes"] = static_cast<double>(peak);
  state.counters["peak_per_file_byte"] = static_cast<double>(peak) / static_cast<double>(fileBytes);
}
BENCHMARK(LargeBattlePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

void SaveLargeBattleToText(benchmark::State& state) {
  Prepare();
  std::unique_ptr<Control> game = LoadLarge(LargeScenario());
  if (!game) return state.SkipWithError("the generated battle does not load");
  for (auto _ : state) {
    std::ostringstream out;
    game->WriteScenario(out);
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(SaveLargeBattleToText)->Unit(benchmark::kMillisecond);

void SaveLargeBattleToFile(benchmark::State& state) {
  Prepare();
  std::unique_ptr<Control> game = LoadLarge(LargeScenario());
  if (!game) return state.SkipWithError("the generated battle does not load");
  const std::string path = (fs::path(ScratchHome()) / "Large.btl").string();
  CharString error;
  for (auto _ : state) benchmark::DoNotOptimize(SaveBattle(path, *game, error));
}
BENCHMARK(SaveLargeBattleToFile)->Unit(benchmark::kMillisecond);

}  // namespace
