#pragma once
// Runs a driver script against the game's main window, one command at a
// time from a timer on the window's own thread, so the game's events (the
// network session's included) run between the commands. A wait holds the
// script until its condition is met, up to its deadline; a command that
// fails, a wait that times out or a dialog nobody answered ends the run with
// exit code 1.

#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "DriverScript.h"

class MainWindow;

class ScriptRunner : public wxEvtHandler {
 public:
  // `finish` is called once with the exit code when the script has ended.
  ScriptRunner(std::string name, std::vector<ScriptLine> lines, std::string syncFolder,
               std::function<void(int)> finish);
  ~ScriptRunner() override;

  // Dialog answers stand from the start: the window's start-up may ask.
  DialogAnswers& Answers() { return answers; }
  void Start(MainWindow* window);
  void Log(const std::string& text) const;

 private:
  enum class Outcome { Next, Again, Failed, Exit };
  using Clock = std::chrono::steady_clock;

  void OnTick(wxTimerEvent&);
  void RunCommands();
  bool IsOwnSideCommander() const;
  std::string StatusText() const;
  Outcome Run(const ScriptLine& line);
  Outcome Wait(const std::vector<std::string>& words, bool once);
  // The condition of a wait or expect; `what` describes it for the log.
  bool Holds(const std::vector<std::string>& words, std::string& what);
  bool ReplyFrom(const std::vector<std::string>& words, bool standing);
  void ClickHex(int column, int row, bool right);
  bool Select(const std::vector<std::string>& words);
  bool Chat(const std::vector<std::string>& words);
  bool Multi(const std::vector<std::string>& words);
  bool WriteBattle(const std::string& path);
  std::string BattleText();
  // Side and phase, mode, local side and the players, for the log.
  std::string StateLine();
  std::string HexLine(int column, int row);
  void End(int code);

  std::string name;
  std::vector<ScriptLine> lines;
  std::string syncFolder;
  std::function<void(int)> finish;
  MainWindow* window = nullptr;
  DialogAnswers answers;
  wxTimer tick;
  size_t next = 0;
  bool running = false, ended = false;
  // The deadline of the wait in progress, if any.
  bool waiting = false;
  Clock::time_point deadline;
  std::string error;
};
