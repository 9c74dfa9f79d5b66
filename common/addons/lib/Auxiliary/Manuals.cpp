#include "addons/Manuals.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "addons/Logging.h"
#include "addons/MessageBoxX.h"
#include "addons/Paths.h"
#include "addons/Registry.h"
#include "addons/UiServices.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr char kInstallSection[] = "Install";
constexpr char kMissingPdfText[] = "The pdf file could not be found: ";
constexpr char kMissingPdfCaption[] = "Missing PDF";

// Starts the program in a session of its own so that it outlives the game's
// terminal, and reaps it from a detached thread so that nobody waits for it
// and no zombie is left.
class SpawnLauncher : public ProgramLauncher {
 public:
  bool Launch(const std::vector<std::string>& arguments) override {
    if (arguments.empty()) return false;
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    int error = posix_spawnp(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
      LOG_MESSAGE_IN("ProgramLauncher::Launch", LogDestination::EngineLog, false, LogKind::Warning, 0,
                     "%s could not be started: %s", argv[0], std::strerror(error));
      return false;
    }
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
  }
};

SpawnLauncher spawnLauncher;
ProgramLauncher* currentLauncher = &spawnLauncher;

bool IsExecutableFile(const fs::path& path) {
  return IsRegularFile(path.string()) && access(path.c_str(), X_OK) == 0;
}

// The manual's path as the viewer must see it: absolute, because the viewer
// does not share the game's idea of the home folder. Nothing (after the
// "Missing PDF" box) when the file is not there.
std::optional<std::string> LocateManual(const std::string& pdfName) {
  std::optional<std::string> located = LocateGameFile(GameFile(kManualsFolder, pdfName));
  if (!located) {
    MessageBoxX(kMissingPdfText + pdfName, kMissingPdfCaption, MB_OK | MB_ICONERROR);
    return std::nullopt;
  }
  std::error_code error;
  fs::path absolute = fs::absolute(*located, error);
  return error ? *located : absolute.string();
}

}  // namespace

ProgramLauncher& GetLauncher() { return *currentLauncher; }

void SetLauncher(ProgramLauncher* launcher) { currentLauncher = launcher ? launcher : &spawnLauncher; }

bool IsProgramInstalled(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return IsExecutableFile(program);
  const char* searchPath = std::getenv("PATH");
  std::string_view folders = searchPath ? searchPath : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    // An empty entry of PATH means the current directory.
    if (IsExecutableFile(fs::path(folder.empty() ? "." : std::string(folder)) / program)) return true;
    if (colon == std::string_view::npos) return false;
    folders.remove_prefix(colon + 1);
  }
}

void OpenManual(const std::string& pdfName) {
  std::optional<std::string> path = LocateManual(pdfName);
  if (!path) return;
  // A viewer that cannot be started is not worth a message: the game goes on.
  GetLauncher().Launch({kDesktopOpener, *path});
}

void OpenManualAt(const std::string& pdfName, const char* destination) {
  if (destination == nullptr || *destination == '\0') {
    OpenManual(pdfName);
    return;
  }
  std::optional<std::string> path = LocateManual(pdfName);
  if (!path) return;
  std::string viewer = ReadRegistryString(kInstallSection, kPdfViewerSetting, kDefaultPdfViewer);
  if (IsProgramInstalled(viewer))
    GetLauncher().Launch({viewer, std::string("--named-dest=") + destination, *path});
  else
    GetLauncher().Launch({kDesktopOpener, *path});
}
