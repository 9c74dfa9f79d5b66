// How long the game takes from its start to its first dialog (the A/I
// Selection Dialog of the bundled battle) against a bare wxWidgets frame,
// built in the same tree, that shows itself and paints once; and the memory
// the game holds at that moment. Both run as real programs on the display
// the benchmark runs on; each iteration times the floor and then the game.
// The intro's cover stays off: it is shown for a fixed time by design.

#include <benchmark/benchmark.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUpAfter = std::chrono::seconds(60);
constexpr auto kPollEvery = std::chrono::milliseconds(2);

// A settings folder of the benchmark's own: no intro, music or sound.
std::string SettingsHome() {
  static const std::string home = [] {
    const fs::path folder = fs::temp_directory_path() / ("vmk-start-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder / "ZEL LLC");
    std::ofstream(folder / "ZEL LLC" / "vmk") << "[Options]\nintro=0\nmusic=0\nback=0\nsound=0\nstarted=0\n";
    return folder.string();
  }();
  return home;
}

bool IsShownWindowNamed(Display* display, Window window, const std::string& name) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
  XTextProperty property;
  if (!XGetWMName(display, window, &property) || !property.value) return false;
  const bool same = std::string(reinterpret_cast<char*>(property.value), property.nitems) == name;
  XFree(property.value);
  return same;
}

bool HasShownWindow(Display* display, Window parent, const std::string& name, int depth = 0) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return false;
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i) {
    found = IsShownWindowNamed(display, children[i], name) ||
            (depth < 2 && HasShownWindow(display, children[i], name, depth + 1));
  }
  if (children) XFree(children);
  return found;
}

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      long kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
  }
  return 0;
}

struct StartResult {
  double seconds = 0;
  double residentMegabytes = 0;
};

// Starts the program in the folder and waits for a shown window of the name.
std::optional<StartResult> TimeStart(Display* display, const std::string& program, const std::string& argument,
                                     const std::string& folder, const std::string& windowName) {
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::setenv("XDG_CONFIG_HOME", SettingsHome().c_str(), 1);
    if (argument.empty()) {
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    } else {
      ::execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
    }
    ::_exit(127);
  }
  std::optional<StartResult> result;
  while (Clock::now() - start < kGiveUpAfter) {
    if (HasShownWindow(display, DefaultRootWindow(display), windowName)) {
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      result = StartResult{seconds, ResidentKilobytes(pid) / 1024.0};
      break;
    }
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return std::nullopt;
    std::this_thread::sleep_for(kPollEvery);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return result;
}

void GameStartToFirstDialog(benchmark::State& state) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return state.SkipWithError("no display");
  double floorSeconds = 0, gameSeconds = 0, floorMegabytes = 0, gameMegabytes = 0;
  for (auto _ : state) {
    const auto floor = TimeStart(display, VMK_BARE_FRAME_PATH, "", fs::temp_directory_path().string(), "Bare Frame");
    const auto game = TimeStart(display, VMK_GAME_PATH, "Scenarios/MorrowKeep.scn", VMK_HOME_DIR,
                                "A/I Selection Dialog");
    if (!floor || !game) {
      state.SkipWithError("a program ended or showed no window");
      break;
    }
    state.SetIterationTime(game->seconds);
    floorSeconds += floor->seconds;
    gameSeconds += game->seconds;
    floorMegabytes += floor->residentMegabytes;
    gameMegabytes += game->residentMegabytes;
  }
  XCloseDisplay(display);
  const double runs = static_cast<double>(state.iterations());
  if (runs == 0 || floorSeconds == 0) return;
  state.counters["floor_ms"] = 1000 * floorSeconds / runs;
  state.counters["game_ms"] = 1000 * gameSeconds / runs;
  state.counters["ratio"] = gameSeconds / floorSeconds;
  state.counters["floor_rss_MB"] = floorMegabytes / runs;
  state.counters["game_rss_MB"] = gameMegabytes / runs;
}
BENCHMARK(GameStartToFirstDialog)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
