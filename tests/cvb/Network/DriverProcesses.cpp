/*
 * Runs several copies of the driver program at once as child processes and gathers what they leave
 * behind. Start gives a process its own copied home and config folder under one temporary root,
 * while the sync and out folders and the port are shared by the whole group. WaitAll then polls,
 * reaping children, carrying out the kills asked for through KillOn and filling in exit codes.
 * Logs and outputs are plain files under the root, so they have to be read before the destructor
 * removes it.
 */
#include "DriverProcesses.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened reads as an empty string, not as an error.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A loopback port nobody listens on now, for the host.
int FreePort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  // Binding to port 0 makes the kernel pick a free port, and getsockname reads back which one. If
  // either call fails, the result stays 0.
  if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(probe);
  return port;
}

// The game's home folder as the build left it, without the logs and saves of
// earlier runs.
void CopyHome(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    // Names are compared at the top level only; a folder called "Logs" deeper down is still
    // copied.
    const std::string name = entry.path().filename().string();
    // The game's own program beside its data is replaced by the driver below.
    if (name == "Logs" || name == "Saves" || name == "vmk") continue;
    fs::copy(entry.path(), to / name, fs::copy_options::recursive);
  }
  fs::create_directories(to / "Saves");
  // The game knows its title by the program beside its data.
  fs::create_symlink(VMK_DRIVER, to / "vmk");
}

}  // namespace

// The process id and the clock count together keep the roots of parallel test runs, and of several
// objects in one run, apart.
DriverProcesses::DriverProcesses()
    : root(fs::temp_directory_path() / ("vmk-drivers-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))),
      port(FreePort()) {
  fs::create_directories(root / "sync");
  fs::create_directories(root / "out");
}

DriverProcesses::~DriverProcesses() {
  // The children must be gone before the root is removed, or they could still be writing into it.
  KillAll();
  std::error_code ignored;
  if (!std::getenv("VMK_KEEP_DRIVER_RUNS")) fs::remove_all(root, ignored);
}

void DriverProcesses::Start(const std::string& name, const std::string& script,
                            const std::vector<std::string>& gameArguments,
                            const std::map<std::string, std::string>& variables) {
  const fs::path seat = root / name;
  // A name can be started once per object: a second Start with it throws here, because the link in
  // its home already exists.
  CopyHome(VMK_HOME_DIR, seat / "home");
  fs::create_directories(seat / "config");
  Process& process = processes[name];
  process.log = root / (name + ".log");

  // Later assignments win: inherited variables first, then the ones set here, then the caller's,
  // so a test can replace even PORT.
  std::map<std::string, std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string line = *entry;
    const size_t equals = line.find('=');
    if (equals != std::string::npos) environment[line.substr(0, equals)] = line.substr(equals + 1);
  }
  environment["XDG_CONFIG_HOME"] = (seat / "config").string();
  environment["SDL_AUDIODRIVER"] = "dummy";
  environment["VMK_DRIVER_SYNC"] = (root / "sync").string();
  environment["SYNC"] = (root / "sync").string();
  environment["OUT"] = (root / "out").string();
  environment["PORT"] = std::to_string(port);
  for (const auto& [key, value] : variables) environment[key] = value;

  std::vector<std::string> arguments{VMK_DRIVER, "--script=" + script, "--name=" + name};
  arguments.insert(arguments.end(), gameArguments.begin(), gameArguments.end());
  std::vector<std::string> pairs;
  for (const auto& [key, value] : environment) pairs.push_back(key + "=" + value);
  // These pointers reach into the strings of arguments and pairs, so neither vector may change
  // before execve. They are built before the fork because the child must not allocate.
  std::vector<char*> argv, envp;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  for (std::string& pair : pairs) envp.push_back(pair.data());
  envp.push_back(nullptr);
  const std::string home = (seat / "home").string();
  const int logFile = ::open(process.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    if (::chdir(home.c_str()) != 0) ::_exit(126);
    ::dup2(logFile, 1);
    ::dup2(logFile, 2);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(logFile);
  process.pid = pid;
  process.running = pid > 0;
  // A failed fork counts as a failed script, so WaitAll ends the rest.
  if (pid < 0) process.exitCode = -1;
}

void DriverProcesses::KillOn(const std::string& signal, const std::string& name) { killOn.push_back({signal, name}); }

// True means that the processes ended before the deadline, even if one failed and the others were
// killed for it; the exit codes tell which.
bool DriverProcesses::WaitAll(std::chrono::seconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    bool anyRunning = false;
    for (auto& [name, process] : processes) {
      if (!process.running) continue;
      int status = 0;
      if (::waitpid(process.pid, &status, WNOHANG) == process.pid) {
        process.running = false;
        // Death by a signal is stored as its negative number, so SIGKILL gives -9.
        process.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
      } else {
        anyRunning = true;
      }
    }
    for (auto it = killOn.begin(); it != killOn.end();) {
      auto victim = processes.find(it->second);
      // An order stays queued until its victim has been started and the signal file exists, then
      // is carried out once.
      if (victim == processes.end() || !fs::exists(root / "sync" / it->first)) {
        ++it;
        continue;
      }
      if (victim->second.running) ::kill(victim->second.pid, SIGKILL);
      it = killOn.erase(it);
    }
    if (!anyRunning) return true;
    // One script failed: the others would only wait for it until their deadlines.
    for (const auto& [name, process] : processes) {
      // A SIGKILL death is not taken as a failure, since KillOn causes it on purpose and the
      // others must play on.
      if (process.running || process.exitCode == 0 || process.exitCode == -SIGKILL) continue;
      KillAll();
      return true;
    }
    if (std::chrono::steady_clock::now() >= end) {
      KillAll();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void DriverProcesses::KillAll() {
  for (auto& [name, process] : processes) {
    if (!process.running) continue;
    ::kill(process.pid, SIGKILL);
    int status = 0;
    ::waitpid(process.pid, &status, 0);
    process.running = false;
    process.exitCode = -SIGKILL;
  }
}

std::string DriverProcesses::Log(const std::string& name) const { return FileText(processes.at(name).log); }

std::string DriverProcesses::Logs() const {
  std::ostringstream all;
  for (const auto& [name, process] : processes)
    all << "--- " << name << " (exit " << process.exitCode << ")\n" << FileText(process.log);
  return all.str();
}

std::string DriverProcesses::Output(const std::string& file) const { return FileText(root / "out" / file); }
