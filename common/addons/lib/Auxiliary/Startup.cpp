/*
 * Brings a program up to the point where it can log: names, home directory, log file paths, log
 * level. StartupServices runs the steps in order, and each relies on state left by the one before:
 * the log paths are built from _GameHomeDirectory, and rotation and probing ask the logging module
 * for those paths. It fails only when no log file can be opened. Helpers that work on the command
 * line read the words without the program's own name.
 */
#include "addons/Startup.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "addons/Logging.h"

namespace fs = std::filesystem;

std::string _GameHomeDirectory;

namespace {

constexpr const char* kStartupFunction = "StartupServices";

// A static inside the function is built on first use, so the name can be read even while other
// globals are being initialised.
std::string& CompanyNameStorage() {
  static std::string name = kCompanyName;
  return name;
}

// The file destinations in the order a start-up probes them.
constexpr LogDestination kFileDestinations[] = {
    LogDestination::ErrorLog, LogDestination::EngineLog, LogDestination::AiLog,
    LogDestination::PathLog, LogDestination::FourthLog};

struct LogFileNames {
  const char* errorLog;
  const char* engineLog;
  const char* aiLog;  // "" when the program keeps none
  const char* pathLog;
};

LogFileNames NamesOf(LogFileSet set) {
  switch (set) {
    case LogFileSet::ScenarioEditor:
      return {"error.log", "edit.log", "", "path.log"};
    case LogFileSet::Game:
    default:
      return {"error.log", "engine.log", "ai.log", "path.log"};
  }
}

// An empty name must give an empty path, the sign for "no such log"; joining it would yield the
// folder itself.
std::string LogPath(const fs::path& folder, const char* name) {
  return *name ? (folder / name).string() : std::string();
}

// A file that is missing or cannot be removed is no reason to stop a start-up.
void RemoveQuietly(const std::string& path) {
  if (path.empty()) return;
  std::error_code ignored;
  fs::remove(path, ignored);
}

// Digits only: no sign, no blanks, and an empty text is not a number.
bool IsNumber(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

void StartupLine(const char* format, ...) VMK_PRINTF_FORMAT(1, 2);

// Hands its variable arguments on to logit as a va_list, so format and arguments must agree as for
// printf.
void StartupLine(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  logit(LogDestination::EngineLog, false, LogKind::Info, 1, __FILE__, __LINE__, kStartupFunction,
        format, arguments);
  va_end(arguments);
}

void WriteStartupLines(const StartupSettings& settings, const std::string& title) {
  StartupLine("%s %s startup", ProgramFileName().c_str(), settings.versionText.c_str());
  StartupLine("_Game is %s", title.c_str());
  StartupLine("_GameHomeDirectory is %s", _GameHomeDirectory.c_str());
  StartupLine("_loglevel is %d, _ai_loglevel is %d", _loglevel, _ai_loglevel);
  if (!settings.arguments.empty()) {
    StartupLine("command line parameters: %s", JoinArguments(settings.arguments).c_str());
  }
  if (!settings.scenario.empty()) StartupLine("_scenario is %s", settings.scenario.c_str());
}

// The link in /proc names the real executable, however the program was called; the fallback serves
// where it cannot be read.
std::string RunningProgramPath(const char* fallbackPath) {
  std::error_code error;
  fs::path own = fs::read_symlink("/proc/self/exe", error);
  if (!error) return own.string();
  return fallbackPath ? fallbackPath : "";
}

}  // namespace

// Words are joined by single spaces without quoting, so a word that holds a space can no longer be
// told from two.
std::string JoinArguments(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    line += argument;
  }
  return line;
}

void SetCompanyName(const std::string& name) { CompanyNameStorage() = name; }

const std::string& GetCompanyName() { return CompanyNameStorage(); }

// On failure the old _GameHomeDirectory is left untouched.
bool RecordHomeDirectory() {
  std::error_code error;
  fs::path current = fs::current_path(error);
  if (error) return false;
  _GameHomeDirectory = current.string();
  return true;
}

void RecordProgramName(const char* fallbackPath) {
  InitProgramNames(RunningProgramPath(fallbackPath).c_str());
}

// Needs _GameHomeDirectory to be set: with an empty one the log folder is relative to the current
// directory.
void SetupLogFiles(LogFileSet set) {
  fs::path folder = fs::path(_GameHomeDirectory) / kLogFolder;
  std::error_code ignored;  // an uncreatable folder shows when the files are probed
  fs::create_directories(folder, ignored);

  LogFileNames names = NamesOf(set);
  SetLogFilePath(LogDestination::ErrorLog, LogPath(folder, names.errorLog));
  SetLogFilePath(LogDestination::EngineLog, LogPath(folder, names.engineLog));
  SetLogFilePath(LogDestination::AiLog, LogPath(folder, names.aiLog));
  SetLogFilePath(LogDestination::PathLog, LogPath(folder, names.pathLog));
  // An empty path switches this destination off for the probe in CanLogSomewhere.
  SetLogFilePath(LogDestination::FourthLog, "");
}

// Deletes the engine and path logs and keeps one older AI log as ai.bak.log; the error log goes on
// growing. SetupLogFiles must have run, or the paths are not those of this start.
void RotateGameLogs() {
  RemoveQuietly(GetLogFilePath(LogDestination::EngineLog));
  RemoveQuietly(GetLogFilePath(LogDestination::PathLog));

  std::string aiLog = GetLogFilePath(LogDestination::AiLog);
  std::error_code error;
  // Leaving here also keeps the previous backup when there is no new log to take its place.
  if (aiLog.empty() || !fs::exists(aiLog, error)) return;
  std::string backup = (fs::path(aiLog).parent_path() / "ai.bak.log").string();
  RemoveQuietly(backup);
  fs::rename(aiLog, backup, error);
}

bool CanLogSomewhere() {
  for (LogDestination destination : kFileDestinations) {
    std::string path = GetLogFilePath(destination);
    if (path.empty()) continue;
    // Append mode creates a missing file but never cuts an existing one, so probing loses nothing.
    if (std::FILE* file = std::fopen(path.c_str(), "a")) {
      std::fclose(file);
      return true;
    }
  }
  return false;
}

// Reads switches up to the first word that is not one. In "-k 5 -L3 a.scn" the 5 is skipped as the
// number of k, L3 sets level 3, and a.scn ends the scan. Only one digit counts: "-L12" sets level
// 1.
void ApplyLogLevelSwitches(const std::vector<std::string>& arguments) {
  bool numberMayFollow = false;  // "-k" takes a number as the next word
  for (const std::string& argument : arguments) {
    if (numberMayFollow && IsNumber(argument)) {
      numberMayFollow = false;
      continue;
    }
    // A lone "-" ends the scan too.
    if (argument.size() < 2 || argument[0] != '-') return;
    numberMayFollow = false;
    for (std::size_t i = 1; i < argument.size(); ++i) {
      char letter = argument[i];
      // Only a k at the end of its word can have its number in the next one.
      if (letter == 'k') numberMayFollow = i + 1 == argument.size();
      if (letter != 'L') continue;
      // The character after L is taken even when it is not a digit.
      if (++i < argument.size() && std::isdigit(static_cast<unsigned char>(argument[i]))) {
        SetLogLevel(argument[i] - '0');
      }
    }
  }
}

StartupSettings StartupSettingsFromMain(int argc, char** argv) {
  StartupSettings settings;
  settings.programPath = RunningProgramPath(argc > 0 ? argv[0] : nullptr);
  for (int i = 1; i < argc; ++i) settings.arguments.emplace_back(argv[i]);
  return settings;
}

// The order matters: the home directory comes before the log paths, and rotation before the probe,
// which may create files again.
bool StartupServices(const StartupSettings& settings) {
  InitProgramNames(settings.programPath.c_str());
  SetCompanyName(kCompanyName);
  std::string title = settings.detectTitle ? settings.detectTitle() : std::string();
  RecordHomeDirectory();

  SetupLogFiles(settings.logFiles);
  // The scenario editor keeps its old logs; only the game starts afresh.
  if (settings.logFiles == LogFileSet::Game) RotateGameLogs();
  if (!CanLogSomewhere()) {
    std::fprintf(stderr, "in %s(): no log file can be written in %s/%s\n", kStartupFunction,
                 _GameHomeDirectory.c_str(), kLogFolder);
    return false;
  }

  if (settings.logFiles == LogFileSet::Game) WriteStartupLines(settings, title);
  // The reset comes before the switches so that a -L on the command line has the last word.
  _loglevel = 1;
  ApplyLogLevelSwitches(settings.arguments);
  return true;
}

// Rejoins a file name that the shell split at its blanks: "my" and "map.scn" give "my map.scn".
// Leading spaces are cut; nothing but spaces gives an empty string.
CharString CommandLineFile(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    line += argument;
  }
  std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? CharString() : CharString(line.substr(first));
}
