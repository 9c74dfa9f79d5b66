#pragma once
// Runs a driver script against the game's main window, one command at a
// time from a timer on the window's own thread, so the game's events (the
// network session's included) run between the commands. A wait holds the
// script until its condition is met, up to its deadline; a command that
// fails, a wait that times out or a dialog nobody answered ends the run with
// exit code 1. The commands:
//
//   answer TITLE [ID=TEXT ...] [file=PATH] [press=ok|cancel|yes|no|ID]
//                          the next dialog of that title: controls filled by
//                          template id, a button pressed
//   always TITLE [press=...]  every dialog of that title
//   menu ID                a menu command, as the menu bar sends it
//   select C R [POS ...]   the hex's units chosen (all, or by stack position)
//   rclick C R             a right click on the hex (move, fire or melee)
//   chat [side] TEXT       typed into the chat window and sent
//   multi player SIDE NAME | multi org PATH | multi press ID
//                          the Multi-Player window's list, trees and buttons
//   setting SECTION KEY N  a value of this copy's settings
//   session timeout=MS     how long the next session keeps a silent peer
//   wait COND [within=S]   until the condition holds (default 20 s)
//   expect COND            the condition holds now
//   signal NAME / pump MS / battle PATH / show [C R] / log TEXT / exit
//
// Conditions: players N, side-players SIDE N, phase SIDE PHASE, local-side N,
// mode N, fog F0 F1 (both sides' fog flags), commander 0|1 (first of one's side), control 0|1, owns C R 0|1,
// units C R N, done NAME 0|1, box TEXT (a dialog's "title: message" seen),
// status TEXT, chat TEXT, title TEXT (the window's), sync NAME (another
// driver's signal), same PATH (this battle equals the file's), changed PATH (it differs),
// answered (every one-shot answer taken).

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
