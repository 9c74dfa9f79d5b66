#include "addons/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kNameAttempts = 100;

std::string RandomSuffix(std::mt19937_64& random) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string suffix;
  for (int i = 0; i < 6; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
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

}  // namespace

SaveResult SaveThroughTemporary(const std::string& path,
                                const std::function<bool(std::ostream&)>& write) {
  std::string temporary;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) return SaveResult::OpenFailed;
  KeepTargetMode(fd, path);
  std::ostringstream text;
  bool written = write(text) && text;
  // fsync and close report a full disk that the writes did not.
  written = written && WriteAll(fd, text.str());
  written = fsync(fd) == 0 && written;
  written = close(fd) == 0 && written;
  if (!written) {
    unlink(temporary.c_str());
    return SaveResult::WriteFailed;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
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
