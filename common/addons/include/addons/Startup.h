#pragma once
// What every program does first, before any window exists and before any
// other code writes a log line: name itself, name the maker, fix the home
// folder, prepare the log files and write the start-up lines, then read the
// log level from the command line. Logging and the settings store rely on
// these values being set before their first use.

#include <functional>
#include <string>
#include <vector>

#include "addons/CharString.h"

// The home folder: the current directory when the program starts (not the
// folder of the program file). Every data path is relative to it.
extern std::string _GameHomeDirectory;

// The maker's name under which the per-user settings are kept.
inline constexpr const char* kCompanyName = "ZEL LLC";
void SetCompanyName(const std::string& name);
const std::string& GetCompanyName();

// Which set of log files a program keeps under "Logs".
enum class LogFileSet {
  Game,            // "error.log", "engine.log", "ai.log", "path.log"
  ScenarioEditor,  // "error.log", "edit.log" as engine log, "path.log"; no AI log
};

inline constexpr const char* kLogFolder = "Logs";

// Takes the current directory as _GameHomeDirectory; false when it cannot be
// read (the home folder is then left as it was).
bool RecordHomeDirectory();

// Records the program names from the running program's own file
// (/proc/self/exe), falling back to `fallbackPath` (usually argv[0]).
void RecordProgramName(const char* fallbackPath);

// Sets the log file paths to <home>/Logs/<name> for the set and creates the
// "Logs" folder when it is missing.
void SetupLogFiles(LogFileSet set);

// The game's fresh start of its logs: deletes the engine and path logs and
// turns an existing "ai.log" into "ai.bak.log", replacing an older one.
// "error.log" is kept and grows across runs.
void RotateGameLogs();

// True when at least one log file can be opened for appending.
bool CanLogSomewhere();

// Applies "-L<digit>" from the leading switch groups of the command line
// ("-hL2" too) through SetLogLevel; other letters are left to the program.
void ApplyLogLevelSwitches(const std::vector<std::string>& arguments);

// The arguments after the program name joined by single blanks.
std::string JoinArguments(const std::vector<std::string>& arguments);

// An editor's command line as the one file name it gives: the arguments
// joined with single blanks, leading blanks skipped, quotes and switches kept.
CharString CommandLineFile(const std::vector<std::string>& arguments);

// Everything the start-up sequence needs to know about the program.
struct StartupSettings {
  std::string programPath;               // argv[0]; /proc/self/exe is preferred
  std::vector<std::string> arguments;    // the command line after the program name
  std::string versionText;               // e.g. "4.06.5"
  LogFileSet logFiles = LogFileSet::Game;
  std::string scenario;                  // file named on the command line, if any
  // Detects the installed title (its table lives with the game state) and
  // returns its name for the "_Game is %s" line. Runs after the maker's name
  // is set and before the home folder is taken. Empty: no title detected.
  std::function<std::string()> detectTitle;
};

// Builds the settings from main's arguments.
StartupSettings StartupSettingsFromMain(int argc, char** argv);

// The game's start-up sequence: program names, maker's name, installed title,
// home folder, log files ("Logs" created, logs rotated), the INFO start-up
// lines, log level 1, then "-L<digit>". Returns false when no log file can be
// written; the program must then end with exit code 1.
bool StartupServices(const StartupSettings& settings);
