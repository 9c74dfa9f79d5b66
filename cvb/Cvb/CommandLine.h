#pragma once
// The game's command line and its hand-back to the launcher at exit. The
// leading arguments that begin with "-" are groups of switch letters ("-hL2"
// asks for the network host and log level 2); the other arguments, joined
// by single blanks, name the file. At exit a game the launcher started gives
// the launcher back the battle's result, as an argument vector: a file name
// with blanks or shell characters stays one argument.

#include <string>
#include <vector>

#include "addons/CharString.h"

struct CommandLine {
  CharString scenario;     // the file named after the switches
  int mode = 0;            // 1 network host, 2 caller, 3 e-mail, 5 hot-seat, 6 nothing to start ("-l")
  bool openSaved = false;  // "-o": the file is a saved battle
  bool campaign = false;   // "-k": one battle of a campaign
  int campaignSide = 0;    // the number after "-k"
  bool launched = false;   // the launcher started the game
  bool gettingStarted = false;  // "-s": open the getting-started manual
  int logLevel = -1;       // "-L" and a digit; -1 when not given
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The launcher's arguments at exit; empty when the launcher did not start
// the game. A campaign battle with a result (or an exchange state) hands
// back [launcher, -k, result, state, file], anything else [launcher].
std::vector<std::string> HandBackArguments(const CommandLine& line, const std::string& launcher, int battleResult,
                                           int exchangeState);

// Starts the launcher with the arguments (nothing when they are empty). The
// launcher is not part of this game: one that cannot be started is noted as
// an info line in the engine log, not as an error.
void StartLauncher(const std::vector<std::string>& arguments);

// The launcher "cvlaunch" beside the program when it is there, else the name
// alone, looked up in the PATH.
std::string LauncherProgram(const std::string& programFolder);
