/*
 * Turns the editor's command line into a launcher flag and a scenario, finds which title is
 * installed, and starts the launcher again at exit. The flag from ParseCommandLine is what
 * HandBackToLauncher takes as its condition. Both file searches start from the folder of the
 * running program.
 */
#include "StartUp.h"

#include <filesystem>
#include <system_error>

#include "Base/Title.h"
#include "addons/Logging.h"
#include "addons/Manuals.h"
#include "addons/Startup.h"

namespace fs = std::filesystem;

namespace cvedit {

namespace {

fs::path ProgramFolder() {
  std::error_code error;
  // The error overload does not throw; when the link cannot be read, the folder comes back empty.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : program.parent_path();
}

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

CommandLine ParseCommandLine(const std::string& text) {
  CommandLine line;
  std::size_t at = 0;
  auto skipBlanks = [&] {
    while (at < text.size() && text[at] == ' ') ++at;
  };
  skipBlanks();
  // "-L3 -f my battle.scn" sets the flag at the second word and leaves "my battle.scn", inner
  // blank included.
  while (at < text.size() && text[at] == '-') {
    for (; at < text.size() && text[at] != ' '; ++at) {
      if (text[at] == 'f') line.launcher = true;
    }
    skipBlanks();
  }
  // Without a line break the count is huge and substr stops at the end of the text.
  line.scenario = text.substr(at, text.find('\n', at) - at);
  if (!line.scenario.empty() && line.scenario.back() == '\r') line.scenario.pop_back();
  if (!line.scenario.empty()) line.launcher = true;
  return line;
}

std::string InstalledProgramCode() {
  std::vector<fs::path> folders = {ProgramFolder(), fs::current_path()};
  if (!_GameHomeDirectory.empty()) folders.emplace_back(_GameHomeDirectory);
  // Titles are the outer loop, so an earlier title in any folder wins over a later one beside the
  // editor.
  for (const TitleRow& row : TitleTable()) {
    for (const fs::path& folder : folders) {
      // An empty folder would turn the code into a path relative to the current folder.
      if (folder.empty()) continue;
      if (IsFile(folder / row.code) || IsFile(folder / (std::string(row.code) + ".exe"))) return row.code;
    }
  }
  return {};
}

std::string LauncherCommand() {
  const fs::path beside = ProgramFolder() / kLauncherProgram;
  return IsFile(beside) ? beside.string() : std::string(kLauncherProgram);
}

void HandBackToLauncher(bool launcherFlag) {
  if (!launcherFlag) return;
  if (!GetLauncher().Launch({LauncherCommand()})) {
    LOG_MESSAGE_IN("HandBackToLauncher", LogDestination::EngineLog, false, LogKind::Warning, 0,
                   "The launcher %s could not be started", LauncherCommand().c_str());
  }
}

}  // namespace cvedit
