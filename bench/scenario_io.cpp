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

constexpr int kColumns = 250;
constexpr int kRows = 150;
constexpr int kBrigadesPerSide = 60;
constexpr int kUnitsPerBrigade = 10;  // 1,200 units in all
constexpr int kObjectives = 60;

// Two armies of brigades of foot, one army per side.
std::string LargeOrderOfBattle() {
  std::ostringstream out;
  out << "3\n";
  for (const char* nation : {"Aldermark", "Corvenne"}) {
    out << nation << " A Army of " << nation << "\n\tBegin\n";
    for (int b = 1; b <= kBrigadesPerSide; ++b) {
      out << "\tB Brigade " << b << "\n\t\tBegin\n";
      for (int u = 1; u <= kUnitsPerBrigade; ++u) {
        out << "\t\tU 600 4 N 1 0 1 0 0 8 4 1 Foot " << b << '-' << u << '\n';
      }
      out << "\t\tEnd\n";
    }
    out << "\tEnd\n";
  }
  return out.str();
}

// Units of both sides fill the middle of the map, two to a hex; objectives
// lie along the centre line.
std::string LargeScenario() {
  std::ostringstream out;
  out << "16\nLarge battle\n1634 6 18 6 0 0 0 1 24\n0 0 0 0\n0 0 0 0\n0 -150 -50 50 150\n"
      << "Large.map\nLarge.oob\n\n2 2 2 2 -1 \n0 0 0 0 -1 \n0 0 0 0 0\n40 10 30 0 -1\n"
      << "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n1 1 1 1\n";
  int placed = 0;
  for (int army = 1; army <= 2; ++army) {
    for (int b = 1; b <= kBrigadesPerSide; ++b) {
      for (int u = 1; u <= kUnitsPerBrigade; ++u, ++placed) {
        const int column = 25 + (placed / 2) % 200;
        const int row = 20 + (placed / 400) * 10 + army;
        out << "1 " << army << '.' << b << '.' << u << " 2 1 600 0 0 0 0 0 64 " << column << ' ' << row << '\n';
      }
    }
  }
  for (int i = 0; i < kObjectives; ++i) out << "7 " << 4 * i + 2 << " 75 0 0 10/20 0\n";
  out << "0\n1 0\n0 100 Hold\n";
  return out.str();
}

// The scratch home folder with its data files, made once.
const std::string& ScratchHome() {
  static const std::string home = [] {
    const fs::path folder = fs::temp_directory_path() / "vmk-scenario-bench";
    fs::create_directories(folder / "Maps");
    fs::create_directories(folder / "OOBs");
    fs::create_directories(folder / "Data");
    for (const char* table : {"Weapons.dat", "Loads.dat"}) {
      fs::copy_file(fs::path(VMK_HOME_DIR) / "Data" / table, folder / "Data" / table,
                    fs::copy_options::overwrite_existing);
    }
    SaveMapFile(Map(kColumns, kRows), (folder / "Maps" / "Large.map").string());
    std::ofstream(folder / "OOBs" / "Large.oob") << LargeOrderOfBattle();
    return folder.string();
  }();
  return home;
}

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
// into words the way the readers split them.
void ReadAndSplitLargeBattle(benchmark::State& state) {
  Prepare();
  const std::string text = LargeScenario();
  const std::vector<std::string> files = LargeBattleFiles();
  for (auto _ : state) {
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
    benchmark::DoNotOptimize(words);
  }
  state.counters["file_bytes"] = static_cast<double>(LargeBattleFileBytes(text));
}
BENCHMARK(ReadAndSplitLargeBattle)->Unit(benchmark::kMillisecond);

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
