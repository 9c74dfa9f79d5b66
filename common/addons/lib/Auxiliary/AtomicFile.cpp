#include "addons/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>

namespace {

constexpr int kNameAttempts = 100;
constexpr int kSuffixLength = 6;
// A temporary younger than this may belong to a save that has created it
// but not yet locked it.
constexpr auto kStaleAge = std::chrono::seconds(5);

std::string RandomSuffix(std::mt19937_64& random) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string suffix;
  for (int i = 0; i < kSuffixLength; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
  return suffix;
}

// Creates a new file beside the target. O_EXCL with O_CREAT never follows a
// link and never opens what is there already, so only a file made here is
// written. The mode is that of a fresh file (the umask applies).
int CreateTemporary(const std::string& path, std::string& temporary) {
  std::random_device seed;
  std::mt19937_64 random((static_cast<uint64_t>(seed()) << 32) ^ seed() ^ static_cast<uint64_t>(getpid()));
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary = path + ".tmp-" + RandomSuffix(random);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // The lock tells a later save that this temporary is still being written.
    if (fd >= 0) flock(fd, LOCK_EX | LOCK_NB);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// A file saved over keeps who may read it.
void KeepTargetMode(int fd, const std::string& path) {
  struct stat target {};
  if (stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) fchmod(fd, target.st_mode & 07777);
}

bool IsTemporaryOf(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + kSuffixLength && name.compare(0, prefix.size(), prefix) == 0;
}

// A regular file that no process holds locked and that is old enough.
bool IsAbandoned(const std::filesystem::path& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  bool abandoned = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (abandoned) {
    const auto modified = std::chrono::system_clock::from_time_t(status.st_mtime);
    abandoned = std::chrono::system_clock::now() - modified > kStaleAge;
  }
  close(fd);
  return abandoned;
}

}  // namespace

void RemoveStaleTemporaries(const std::string& path, const std::string& marker) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string prefix = target.filename().string() + marker;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (IsTemporaryOf(entry->path().filename().string(), prefix) && IsAbandoned(entry->path()))
      unlink(entry->path().c_str());
  }
}

SaveResult SaveThroughTemporary(const std::string& path,
                                const std::function<bool(std::ostream&)>& write, int* systemError) {
  int ignored = 0;
  int& error = systemError ? *systemError : ignored;
  error = 0;
  RemoveStaleTemporaries(path);
  std::string temporary;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) {
    error = errno;
    return SaveResult::OpenFailed;
  }
  KeepTargetMode(fd, path);
  std::ostringstream text;
  const bool composed = write(text) && text;
  // fsync and close report a full disk that the writes did not.
  bool written = composed && WriteAll(fd, text.str());
  if (composed && !written) error = errno;
  if (fsync(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    unlink(temporary.c_str());
    return SaveResult::WriteFailed;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    unlink(temporary.c_str());
    return SaveResult::RenameFailed;
  }
  return SaveResult::Saved;
}

const char* SaveFailureText(SaveResult result) {
  switch (result) {
    case SaveResult::Saved:
      return "";
    case SaveResult::OpenFailed:
      return "could not be created";
    case SaveResult::WriteFailed:
      return "could not be written";
    case SaveResult::RenameFailed:
      return "could not replace the old file";
  }
  return "";
}

bool SaveTextFile(const std::string& path, const std::function<bool(std::ostream&)>& write,
                  std::string* error) {
  const SaveResult result = SaveThroughTemporary(path, write);
  if (result == SaveResult::Saved) return true;
  if (error) *error = path + " " + SaveFailureText(result);
  return false;
}
