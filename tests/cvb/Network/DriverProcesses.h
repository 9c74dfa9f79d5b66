#pragma once
// Several copies of the game, each a vmk_driver process with a script, its
// own copy of the home folder and its own settings folder, on one display.
// Every process is bounded: a run that outlasts its deadline is killed, and
// whatever is still running when the object goes is killed too. A process
// can be killed on purpose once another signals for it (a player lost
// mid-game).

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class DriverProcesses {
 public:
  DriverProcesses();
  ~DriverProcesses();

  // Starts a driver named `name` on the script, with the game's arguments;
  // ${SYNC}, ${OUT}, ${PORT} and the given variables are the script's.
  void Start(const std::string& name, const std::string& script, const std::vector<std::string>& gameArguments,
             const std::map<std::string, std::string>& variables = {});
  // Kills the named process as soon as the signal file appears.
  void KillOn(const std::string& signal, const std::string& name);
  // Waits for every process to end; false when the deadline passed. When one
  // fails the others are killed at once. Exit codes are kept; a killed
  // process has -signal.
  bool WaitAll(std::chrono::seconds deadline);
  int ExitCode(const std::string& name) const { return processes.at(name).exitCode; }
  // The process's log (the driver's lines and the game's own output).
  std::string Log(const std::string& name) const;
  std::string Logs() const;
  // A file written by the scripts into ${OUT}.
  std::string Output(const std::string& file) const;
  std::filesystem::path OutFolder() const { return root / "out"; }
  int Port() const { return port; }

 private:
  struct Process {
    pid_t pid = -1;
    int exitCode = 0;
    bool running = false;
    std::filesystem::path log;
  };
  void KillAll();

  std::filesystem::path root;
  int port = 0;
  std::map<std::string, Process> processes;
  std::vector<std::pair<std::string, std::string>> killOn;  // signal, process

};
