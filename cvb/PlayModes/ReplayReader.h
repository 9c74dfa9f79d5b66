#pragma once
// Replay files ("*.btr") and the action log of an exchange, read back one
// command at a time, and the recording that writes them. Both hold the same
// layout: every command's characters, "|" and a line break; the first is the
// whole battle, 's', the side, a line break and the saved-battle text. Line
// breaks before the "|" belong to the command.

#include <cstddef>
#include <fstream>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "cvb/PlayModes/PlayFileLimits.h"

inline constexpr const char* kTextErrorOpeningReplay = "Error opening replay file";
inline constexpr const char* kTextErrorReadingReplay = "Error reading from replay file";
inline constexpr const char* kTextErrorClosingReplay = "Error closing replay file";

enum class ReplayRead {
  Command,  // `command` holds the next command
  End,      // the end of the replay: the stream ended, or the command was empty
  TooLong,  // a command over the limit: the file is refused
};

// Reads characters up to the next "|" into `command`, then skips the rest of
// that line. A command whose "|" is missing, or not followed by a line
// break, is not played: the replay ends there. A command longer than
// `limit` is not read further.
ReplayRead ReadReplayCommand(std::istream& in, std::string& command, std::size_t limit = kMaxCommandBytes);

// The command with its framing, as a log or a recording stores it.
void AppendLogCommand(std::string& log, std::string_view command);
// The whole-battle command: 's', the side, a line break, the battle text.
std::string BattleStateCommand(int side, std::string_view battleText);

// How opening a replay file ended.
enum class ReplayOpen {
  Opened,
  Missing,     // nothing by that name: "Error opening replay file"
  Unreadable,  // a folder, FIFO or device, too large, a failed read, or no
               // command in it (empty, only line breaks): "Error reading from replay file"
};

// The replay being played: a file, or an exchange's action log in memory.
class ReplaySource {
 public:
  // Reads the whole file (a regular file only, so a FIFO cannot stall the
  // window) with its line ends made LF, whichever system wrote it. Nothing
  // is open unless it answers Opened.
  ReplayOpen OpenFile(const std::string& path);
  void OpenLog(std::string log);
  bool IsOpen() const { return input != nullptr; }
  ReplayRead Next(std::string& command);
  void Close() { input.reset(); }

 private:
  std::unique_ptr<std::istream> input;
};

// A recording: written beside its target under a name of its own and
// renamed over the target when it ends, so a recording that fails or is cut
// short never leaves a half file in the target's place.
class RecordingFile {
 public:
  RecordingFile() = default;
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;
  // An unfinished recording is abandoned.
  ~RecordingFile();

  // Creates the temporary file beside `target`; false when it cannot be.
  bool Open(const std::string& target);
  bool IsOpen() const { return out.is_open(); }
  // Appends the command with its framing.
  void Append(std::string_view command);
  // The stream commands go to, for a writer that streams (the battle).
  std::ostream& Stream() { return out; }
  // Flushes the file to the disk and renames it over the target; false when
  // any of it failed (the temporary file is removed, the target untouched).
  bool Finish();
  // Removes the temporary file and leaves the target as it was.
  void Abandon();
  const std::string& Target() const { return target; }

 private:
  std::ofstream out;
  std::string target;
  std::string temporary;
};
