// vmk_driver: the game vmk, as the player starts it, run by a script instead
// of a person. For the multi-process tests only; the shipped program carries
// none of this.
//
//   vmk_driver --script=FILE|- [--name=NAME] [the game's own arguments]
//
// The script (a file, or standard input for "-") answers the game's dialogs,
// gives menu commands, clicks hexes, chats and waits for the game to reach a
// state (see ScriptRunner). "signal" and "wait sync" meet other drivers
// through files in $VMK_DRIVER_SYNC (default: the current folder). The exit
// code is 0 when the script ran to its end, 1 when it failed.

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ScriptRunner.h"
#include "addons/SettingsStore.h"
#include "cvb/Cvb/Application.h"
#include "cvb/MainWindow/MainWindow.h"

namespace {

// The game under a script: the runner's answers stand before the window is
// made, since its start-up already asks (the A/I Selection dialog).
class DriverApplication : public Application {
 public:
  DriverApplication(CommandLine line, std::string programFolder, std::string name, std::vector<ScriptLine> lines,
                    std::string syncFolder)
      : Application(std::move(line), std::move(programFolder)),
        name(std::move(name)),
        lines(std::move(lines)),
        syncFolder(std::move(syncFolder)) {}

  bool OnInit() override {
    // Nothing that plays, shows or waits by itself, and no save asked at
    // every phase end.
    for (const char* off : {"intro", "music", "back", "started", "sound", "save"})
      GetSettings().SetInt("Options", off, 0);
    runner = std::make_unique<ScriptRunner>(name, std::move(lines), syncFolder, [this](int code) { Finish(code); });
    if (!Application::OnInit()) return false;
    auto* window = dynamic_cast<MainWindow*>(GetTopWindow());
    if (!window) return false;
    runner->Start(window);
    return true;
  }

  int OnRun() override {
    const int code = Application::OnRun();
    return exitCode != 0 ? exitCode : code;
  }

  void Finish(int code) {
    exitCode = code;
    // Nothing left to save or ask: the window goes as when its player
    // closes it, and the program ends with its last window.
    if (auto* window = dynamic_cast<MainWindow*>(GetTopWindow())) {
      window->SetDirty(false);
      window->Destroy();
    } else {
      ExitMainLoop();
    }
  }

 private:
  std::string name;
  std::vector<ScriptLine> lines;
  std::string syncFolder;
  std::unique_ptr<ScriptRunner> runner;
  int exitCode = 0;
};

// A crash leaves its stack in the log, for the test that ran it.
void PrintStackAndDie(int signal) {
  void* frames[64];
  const int count = backtrace(frames, 64);
  backtrace_symbols_fd(frames, count, STDERR_FILENO);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

std::string Environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

}  // namespace

// GTK and GLib keep caches for the life of the process that LeakSanitizer
// reports as leaks (as in the window tests' own main).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
  for (int fatal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) ::signal(fatal, PrintStackAndDie);
  std::string scriptPath, name = "vmk";
  std::vector<char*> gameArguments{argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--script=", 0) == 0)
      scriptPath = argument.substr(9);
    else if (argument.rfind("--name=", 0) == 0)
      name = argument.substr(7);
    else
      gameArguments.push_back(argv[i]);
  }
  if (scriptPath.empty()) {
    std::cerr << "usage: vmk_driver --script=FILE|- [--name=NAME] [game arguments]\n";
    return 2;
  }
  std::vector<ScriptLine> lines;
  std::string error;
  std::ifstream file;
  if (scriptPath != "-") file.open(scriptPath);
  std::istream& in = scriptPath == "-" ? std::cin : file;
  if (!in || !ReadScript(in, Environment, lines, error)) {
    std::cerr << "[" << name << "] " << scriptPath << ": " << (error.empty() ? "cannot read" : error) << "\n";
    return 2;
  }
  const std::string syncSetting = Environment("VMK_DRIVER_SYNC");
  const std::string sync = syncSetting.empty() ? std::string(".") : syncSetting;

  gameArguments.push_back(nullptr);
  int gameArgc = static_cast<int>(gameArguments.size()) - 1;
  return RunGame(gameArgc, gameArguments.data(), [&](const CommandLine& line, const std::string& folder) -> wxApp* {
    return new DriverApplication(line, folder, name, std::move(lines), sync);
  });
}
