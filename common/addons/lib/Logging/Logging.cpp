/*
 * Builds log lines and appends them to files or standard error, depending on the destination. The
 * usual path composes time stamp, prefix and message into one line, delivers it under a lock and
 * may then show it in a message box; LogText skips the composing and sends its text as it is.
 * Paths and program names sit in one shared state. They should be set before the first message,
 * because a file destination without a path drops its text.
 */
#include "addons/Logging.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "addons/Clock.h"
#include "addons/UiServices.h"

int _loglevel = 0;
int _ai_loglevel = 0;

namespace {

// LogKindName uses the value of a LogKind as index, so the order here must follow the enumeration.
constexpr std::array<const char*, 6> kKindNames = {"DEBUG", "INFO", "NOTICE", "WARNING", "ERROR", "TRACE"};

// Longest text written in one call, line feed included; longer messages are
// cut so a runaway argument cannot flood a log.
constexpr std::size_t kMaxLineBytes = 16384;

// Destinations that have a file, by their value.
constexpr std::size_t kDestinationCount = 7;

struct LogState {
  // One lock for every line: lines of different threads never interleave,
  // and destination 1 puts its line into both files before anyone else.
  std::mutex mutex;
  std::string programFileName;
  std::string programKeyName;
  std::array<std::string, kDestinationCount> paths;
};

// Never destroyed: other threads and exit handlers may still log while
// static objects are being torn down.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

// Guards the use of a destination as an index into the paths. A new file destination needs a case
// here and a value below kDestinationCount.
bool HasFile(LogDestination destination) {
  switch (destination) {
    case LogDestination::ErrorLog:
    case LogDestination::EngineLog:
    case LogDestination::AiLog:
    case LogDestination::FourthLog:
    case LogDestination::PathLog:
      return true;
    default:
      return false;
  }
}

std::string FormatArguments(const char* format, va_list arguments) VMK_PRINTF_FORMAT(1, 0);

std::string FormatArguments(const char* format, va_list arguments) {
  if (!format) return {};
  std::array<char, kMaxLineBytes> buffer;
  va_list copy;
  // vsnprintf uses up the list it is given, so it works on a copy and the caller's list stays
  // usable.
  va_copy(copy, arguments);
  int written = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
  va_end(copy);
  if (written < 0) return {};
  // vsnprintf returns the length the full text would have had. A text of 20000 bytes is cut to
  // 16383, one less than the buffer because of the terminating NUL.
  return std::string(buffer.data(), std::min<std::size_t>(written, buffer.size() - 1));
}

std::string Format(const char* format, ...) VMK_PRINTF_FORMAT(1, 2);

std::string Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = FormatArguments(format, arguments);
  va_end(arguments);
  return text;
}

const char* BaseName(const char* path) {
  if (!path) return "";
  const char* name = path;
  for (const char* p = path; *p; ++p) {
    if (*p == '/' || *p == '\\') name = p + 1;
  }
  return name;
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

bool CarriesSourcePosition(LogKind kind) {
  return kind == LogKind::Debug || kind == LogKind::Error || kind == LogKind::Trace;
}

std::string TimeStamp() {
  LocalTime now = GetClock().Now();
  return Format("%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
}

std::string Prefix(const std::string& program, LogKind kind, int id, const char* sourceFile,
                   int line, const char* function) {
  // Debug, error and trace lines also name file, line and function; the other kinds carry only
  // program, kind and ID.
  if (CarriesSourcePosition(kind)) {
    return Format(" %s: [%s ID %d] (%s, line %d, %s()) ", program.c_str(), LogKindName(kind), id,
                  BaseName(sourceFile), line, OrEmpty(function));
  }
  return Format(" %s: [%s ID %d] ", program.c_str(), LogKindName(kind), id);
}

// Appends to one file; a file that cannot be written is reported once on
// standard error and its destination dropped, so one bad path neither ends
// the program nor floods standard error. Called with the lock held.
void AppendToFile(LogState& state, LogDestination destination, const std::string& text,
                  const char* caller) {
  std::string& path = state.paths[static_cast<std::size_t>(destination)];
  if (path.empty()) return;
  // The file is opened and closed for each text, so nothing stays buffered here between messages
  // and a changed path takes effect with the next one.
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (!file) {
    std::fprintf(stderr, "in %s() (called from %s()): %s file open error\n", "logit",
                 OrEmpty(caller), path.c_str());
    std::fflush(stderr);
    path.clear();
    return;
  }
  std::fwrite(text.data(), 1, text.size(), file);
  // Flushing first brings out errors that buffered writing would hide. Closing is a separate step,
  // so the file is closed even when the write failed.
  bool written = std::fflush(file) == 0 && !std::ferror(file);
  bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::fprintf(stderr, "in %s(): %s file close error\n", "logit", path.c_str());
    std::fflush(stderr);
    path.clear();
  }
}

void Deliver(LogDestination destination, const std::string& text, const char* caller) {
  LogState& state = State();
  // Held until the text is written to its last file. Nothing called from here may log through
  // Deliver, since the mutex cannot be locked twice by one thread.
  std::lock_guard<std::mutex> lock(state.mutex);
  switch (destination) {
    case LogDestination::StandardError:
      std::fwrite(text.data(), 1, text.size(), stderr);
      std::fflush(stderr);
      break;
    case LogDestination::ErrorLog:
      // An error line goes to the engine log too. If both destinations have the same path, the
      // line appears twice in that file.
      AppendToFile(state, LogDestination::ErrorLog, text, caller);
      AppendToFile(state, LogDestination::EngineLog, text, caller);
      break;
    default:
      if (HasFile(destination)) AppendToFile(state, destination, text, caller);
      break;
  }
}

// Builds the whole line: time stamp, prefix, message, line feed.
std::string ComposeLine(LogKind kind, int id, const char* sourceFile, int line,
                        const char* function, const std::string& message) {
  // The name is copied inside a short block, so the lock is free again before the clock is asked
  // and before Deliver takes it.
  std::string program;
  {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    program = state.programFileName;
  }
  std::string text = TimeStamp() + Prefix(program, kind, id, sourceFile, line, function) + message;
  // Room for the line feed and the terminating NUL of a C buffer of that size.
  if (text.size() > kMaxLineBytes - 2) text.resize(kMaxLineBytes - 2);
  text += '\n';
  return text;
}

}  // namespace

const char* LogKindName(LogKind kind) {
  auto index = static_cast<std::size_t>(kind);
  // A value outside the table gives an empty name instead of reading past the array.
  return index < kKindNames.size() ? kKindNames[index] : "";
}

void InitProgramNames(const char* programPath) {
  std::string fileName = BaseName(programPath);
  // Cuts at the last dot: "game.exe" gives "game", "a.b.c" gives "a.b". Without a dot rfind
  // returns npos, and min turns that into the full length.
  std::string keyName = fileName.substr(0, std::min(fileName.rfind('.'), fileName.size()));
  LogState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.programFileName = fileName;
  state.programKeyName = keyName;
}

const std::string& ProgramFileName() { return State().programFileName; }

const std::string& ProgramKeyName() { return State().programKeyName; }

void SetLogFilePath(LogDestination destination, const std::string& path) {
  // Destinations without a file are ignored without a message. Setting an empty path switches a
  // destination off; setting a path again revives one that was dropped after an error.
  if (!HasFile(destination)) return;
  LogState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.paths[static_cast<std::size_t>(destination)] = path;
}

std::string GetLogFilePath(LogDestination destination) {
  // An empty result means that the destination has no file, that no path was set, or that the path
  // was dropped after a failed write.
  if (!HasFile(destination)) return {};
  LogState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.paths[static_cast<std::size_t>(destination)];
}

void ClearLogFilePaths() {
  LogState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  for (std::string& path : state.paths) path.clear();
}

void logit(LogDestination destination, bool showBox, LogKind kind, int id, const char* sourceFile,
           int line, const char* function, const char* format, va_list arguments) {
  std::string text = ComposeLine(kind, id, sourceFile, line, function,
                                 FormatArguments(format, arguments));
  Deliver(destination, text, function);
  // Shown after Deliver has returned, so the line is already written and the lock is free while
  // the user reads the box. Nowhere suppresses the box as well.
  if (showBox && destination != LogDestination::Nowhere) {
    text.pop_back();  // the box shows the line, not its line feed
    GetUi().MessageBox(text, LogKindName(kind), MB_OK);
  }
}

void LogMessage(LogDestination destination, bool showBox, LogKind kind, int id,
                const char* sourceFile, int line, const char* function, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  logit(destination, showBox, kind, id, sourceFile, line, function, format, arguments);
  va_end(arguments);
}

void LogFatal(LogDestination destination, bool showBox, LogKind kind, int id,
              const char* sourceFile, int line, const char* function, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  logit(destination, showBox, kind, id, sourceFile, line, function, format, arguments);
  va_end(arguments);
  // Ends the program whatever the kind is, after the line is written and any box is closed. Exit
  // handlers still run and may log.
  std::exit(1);
}

void LogText(LogDestination destination, const char* caller, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  // No time stamp, prefix or line feed is added; a caller that wants a full line must put the line
  // feed into the format.
  std::string text = FormatArguments(format, arguments);
  va_end(arguments);
  Deliver(destination, text, caller);
}

void SetLogLevel(int level) {
  constexpr const char* kFunction = "SetLogLevel";
  // The entry line follows the old level and the exit line the new one. Going from 0 to 2 logs the
  // change and the exit, but no entry.
  if (_loglevel > 0) {
    LogMessage(LogDestination::EngineLog, false, LogKind::Trace, kLogIdEntering, __FILE__, __LINE__,
               kFunction, "entering %s()", kFunction);
  }
  if (level != _loglevel) {
    // Kept because the message is written after the change and names both levels.
    int oldLevel = _loglevel;
    _loglevel = level;
    LogMessage(LogDestination::EngineLog, false, LogKind::Info, 1, __FILE__, __LINE__, kFunction,
               "in %s(), old log level %d, new log level %d", kFunction, oldLevel, level);
  }
  if (_loglevel > 0) {
    LogMessage(LogDestination::EngineLog, false, LogKind::Trace, kLogIdExiting, __FILE__, __LINE__,
               kFunction, "exiting %s()", kFunction);
  }
}
