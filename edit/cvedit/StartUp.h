#pragma once
// The scenario editor's start: what its command line asks for, the settings
// name it shares with the installed game, and the hand-back to the launcher
// at exit.

#include <string>
#include <vector>

#include "addons/Startup.h"

namespace cvedit {

inline constexpr char kEditorCaption[] = "Corvane Scenario Editor";
inline constexpr char kLauncherProgram[] = "cvlaunch";

struct CommandLine {
  // The launcher started the editor: an option word with an 'f', or a file.
  bool launcher = false;
  // The scenario to open at the first show; empty for none.
  std::string scenario;
};

// Leading words that begin with '-' are option words: any 'f' among their
// letters sets the launcher flag, every other letter ("-L3" too) is ignored.
// The rest of the line, up to a line break, is the scenario, kept as typed;
// a scenario sets the launcher flag as well.
CommandLine ParseCommandLine(const std::string& text);
// The arguments after the program name joined by single blanks, as every
// program joins them.
using ::JoinArguments;

// The settings name of the installed game: the first program code of the
// title table found beside the editor or in the home folder; "" for none.
std::string InstalledProgramCode();

// The launcher to start at exit: beside the editor when it is there, else by
// name through the PATH.
std::string LauncherCommand();
// Starts the launcher when `launcherFlag` is set; not waited for, and a
// launcher that cannot be started is only logged.
void HandBackToLauncher(bool launcherFlag);

}  // namespace cvedit
