#include "addons/RegularFile.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

FileReadResult ReadAll(int fd, std::size_t maxBytes, std::string& text) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) return FileReadResult::Read;
    if (got < 0) {
      if (errno == EINTR) continue;
      return FileReadResult::Failed;
    }
    // The size was checked at open; a file that grows since is still held to it.
    if (text.size() + static_cast<std::size_t>(got) > maxBytes) return FileReadResult::TooLarge;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, std::string& contents, std::size_t maxBytes) {
  // Non-blocking, so that opening a FIFO returns at once; the descriptor is
  // then checked for what it really is, so nothing can be swapped in between.
  Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd < 0) {
    return errno == ENOENT || errno == ENOTDIR ? FileReadResult::Missing : FileReadResult::Failed;
  }
  struct stat status {};
  if (fstat(file.fd, &status) != 0) return FileReadResult::Failed;
  if (!S_ISREG(status.st_mode)) return FileReadResult::NotRegular;
  if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
    return FileReadResult::TooLarge;
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(status.st_size));
  const FileReadResult result = ReadAll(file.fd, maxBytes, text);
  if (result == FileReadResult::Read) contents = std::move(text);
  return result;
}

const char* FileReadFailureText(FileReadResult result) {
  switch (result) {
    case FileReadResult::Read:
      return "";
    case FileReadResult::Missing:
      return "not found";
    case FileReadResult::NotRegular:
      return "is not a regular file";
    case FileReadResult::TooLarge:
      return "is too large";
    case FileReadResult::Failed:
      return "could not be read";
  }
  return "";
}

void UnifyLineEnds(std::string& text) {
  // Most texts hold no carriage return: they are left as they are, unwritten.
  std::string::size_type to = text.find('\r');
  if (to == std::string::npos) return;
  for (std::string::size_type from = to; from < text.size(); ++from) {
    if (text[from] != '\r') {
      text[to++] = text[from];
      continue;
    }
    text[to++] = '\n';
    if (from + 1 < text.size() && text[from + 1] == '\n') ++from;
  }
  text.resize(to);
}

std::istringstream UnifiedStream(std::istream& in) {
  std::ostringstream whole;
  if (in.peek() != std::char_traits<char>::eof()) whole << in.rdbuf();
  std::string text = whole.str();
  UnifyLineEnds(text);
  return std::istringstream(std::move(text));
}
