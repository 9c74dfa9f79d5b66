/*
 * Reads and writes logs in which each command ends with `|` and a line break. For reading,
 * `ReplaySource` holds the whole log in memory and `Next` hands out one command at a time until
 * the end. For recording, `Open`, `Append` and `Finish` go in that order: commands collect in a
 * temporary file beside the target, which takes the target's name only when `Finish` succeeds.
 * `Abandon`, also run by the destructor and by a new `Open`, deletes a temporary file that was not
 * finished.
 */
#include "cvb/PlayModes/ReplayReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <vector>

#include "addons/RegularFile.h"

namespace {

constexpr char kCommandEnd = '|';

// Skips up to and including the next line break; false when the stream
// ends first.
bool SkipRestOfLine(std::streambuf& buffer) {
  for (;;) {
    const int c = buffer.sbumpc();
    if (c == std::char_traits<char>::eof()) return false;
    if (c == '\n') return true;
  }
}

// A file's contents reach the disk before the rename makes them the target.
bool SyncFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  // `close` stands first so the descriptor is released even when `fsync` failed.
  return close(fd) == 0 && synced;
}

}  // namespace

// Reading goes straight to the stream buffer, so the stream's state bits must be set here by hand.
// Callers should use `command` only on `Command`, because a log cut off mid-command returns `End`
// with the partial text still in it.
ReplayRead ReadReplayCommand(std::istream& in, std::string& command, std::size_t limit) {
  command.clear();
  std::streambuf* buffer = in.rdbuf();
  if (!in || !buffer) return ReplayRead::End;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit | std::ios::failbit);
      return ReplayRead::End;
    }
    if (c == kCommandEnd) break;
    // Tested before the append, so a command of exactly `limit` bytes passes and one more byte
    // gives `TooLong`.
    if (command.size() >= limit) {
      in.setstate(std::ios::failbit);
      return ReplayRead::TooLong;
    }
    command.push_back(static_cast<char>(c));
  }
  // Anything between the `|` and the line break is skipped. A last `|` with no line break after it
  // counts as the end, not as a command.
  if (!SkipRestOfLine(*buffer)) {
    in.setstate(std::ios::eofbit | std::ios::failbit);
    return ReplayRead::End;
  }
  // An empty command also ends the replay, even if more follow.
  return command.empty() ? ReplayRead::End : ReplayRead::Command;
}

// Only `|` ends a command, so the text may span lines but must not contain that character.
void AppendLogCommand(std::string& log, std::string_view command) {
  log += command;
  log += "|\n";
}

// Side 1 with the text "X" gives "s1", a line break, then "X".
std::string BattleStateCommand(int side, std::string_view battleText) {
  std::string command = "s" + std::to_string(side) + "\n";
  command += battleText;
  return command;
}

ReplayOpen ReplaySource::OpenFile(const std::string& path) {
  // The old log is dropped first, so after a failed open `Next` reports `End`.
  input.reset();
  std::string text;
  const FileReadResult read = ReadRegularFile(path, text);
  if (read == FileReadResult::Missing) return ReplayOpen::Missing;
  if (read != FileReadResult::Read) return ReplayOpen::Unreadable;
  UnifyLineEnds(text);
  if (text.find(kCommandEnd) == std::string::npos) return ReplayOpen::Unreadable;
  OpenLog(std::move(text));
  return ReplayOpen::Opened;
}

void ReplaySource::OpenLog(std::string log) { input = std::make_unique<std::istringstream>(std::move(log)); }

ReplayRead ReplaySource::Next(std::string& command) {
  if (!input) {
    command.clear();
    return ReplayRead::End;
  }
  return ReadReplayCommand(*input, command);
}

RecordingFile::~RecordingFile() { Abandon(); }

bool RecordingFile::Open(const std::string& path) {
  Abandon();
  // `mkostemp` overwrites the X characters in place, so it needs a writable, NUL-ended copy of the
  // name. Keeping the target's directory lets the later rename stay within one file system.
  std::vector<char> name(path.begin(), path.end());
  const std::string suffix = ".tmp-XXXXXX";
  name.insert(name.end(), suffix.begin(), suffix.end());
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // A recording made over an older one keeps who may read it.
  struct stat old {};
  if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);
  close(fd);
  temporary = name.data();
  out.open(temporary, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) {
    std::remove(temporary.c_str());
    temporary.clear();
    return false;
  }
  target = path;
  return true;
}

void RecordingFile::Append(std::string_view command) {
  out.write(command.data(), static_cast<std::streamsize>(command.size()));
  out.write("|\n", 2);
}

bool RecordingFile::Finish() {
  if (!out.is_open()) return false;
  out.flush();
  bool written = static_cast<bool>(out);
  out.close();
  // `close` can still fail while writing out the buffer, so the stream is checked again before the
  // sync and rename.
  written = !out.fail() && written;
  written = written && SyncFile(temporary);
  if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::remove(temporary.c_str());
    temporary.clear();
    return false;
  }
  // With the name cleared, a later `Abandon` has nothing to delete.
  temporary.clear();
  return true;
}

void RecordingFile::Abandon() {
  if (out.is_open()) out.close();
  if (!temporary.empty()) std::remove(temporary.c_str());
  temporary.clear();
}
