#pragma once
// Every diagnostic line of the program goes through here: start-up facts,
// entry and exit traces, debug values, caught errors and the separate
// computer-opponent and path-search logs. A line is written to one fixed
// destination (standard error or one of the files under "Logs") and may also
// be shown in a message box through GetUi().
//
// Each line opens its file, appends, flushes and closes it again, under one
// lock, so lines of different threads never interleave. A file that cannot
// be written is reported once on standard error and then left alone; the
// program goes on.

#include <cstdarg>
#include <string>

#if defined(__GNUC__) || defined(__clang__)
#define VMK_PRINTF_FORMAT(formatIndex, firstArgument) \
  __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define VMK_PRINTF_FORMAT(formatIndex, firstArgument)
#endif

// The kind printed in each line; the values are those of the log files.
enum class LogKind : int {
  Debug = 0,
  Info = 1,
  Notice = 2,
  Warning = 3,
  Error = 4,
  Trace = 5,
};

// Where a line goes. Values outside the table write nothing, but a requested
// message box is still shown (only Nowhere suppresses the box too).
enum class LogDestination : int {
  StandardError = 0,
  ErrorLog = 1,   // the error log, then the same line to the engine log
  EngineLog = 2,
  AiLog = 3,
  FourthLog = 4,  // no program names a file for it
  Nowhere = 5,    // formatted and dropped, no message box
  PathLog = 6,
};

// "DEBUG", "INFO", "NOTICE", "WARNING", "ERROR", "TRACE"; "" for other values.
const char* LogKindName(LogKind kind);

// The program's log level, 0 when loaded, 0..9 in use. Callers test it before
// writing traces (above 0) and debug lines (above 1); the module itself writes
// every line it is given.
extern int _loglevel;
// The computer opponent's own log level; reported in the start-up lines.
extern int _ai_loglevel;

// Takes the running program's path ("/" separates folders): the part after the
// last "/" becomes the program file name (first field of every prefixed line),
// that name up to its last "." the program key name of the settings store.
void InitProgramNames(const char* programPath);
const std::string& ProgramFileName();
const std::string& ProgramKeyName();

// The file of one file destination (ErrorLog, EngineLog, AiLog, FourthLog,
// PathLog); other destinations are ignored. An empty path writes nothing.
// Setting a path also gives a dropped destination a fresh chance.
void SetLogFilePath(LogDestination destination, const std::string& path);
std::string GetLogFilePath(LogDestination destination);
// Forgets every log file path (start of a test, or a program that logs only
// to standard error).
void ClearLogFilePaths();

// Writes one line: time stamp, prefix, the formatted message and a line feed.
// DEBUG, ERROR and TRACE lines carry the source position in their prefix.
void logit(LogDestination destination, bool showBox, LogKind kind, int id,
           const char* sourceFile, int line, const char* function,
           const char* format, va_list arguments) VMK_PRINTF_FORMAT(8, 0);

// The variadic front of logit. Outside text must go through "%s", never as
// the format.
void LogMessage(LogDestination destination, bool showBox, LogKind kind, int id,
                const char* sourceFile, int line, const char* function,
                const char* format, ...) VMK_PRINTF_FORMAT(8, 9);

// Writes the line like LogMessage, then ends the program with exit code 1.
[[noreturn]] void LogFatal(LogDestination destination, bool showBox, LogKind kind, int id,
                           const char* sourceFile, int line, const char* function,
                           const char* format, ...) VMK_PRINTF_FORMAT(8, 9);

// Writes the formatted text as it is: no time stamp, no prefix, no added line
// feed, never a message box. `caller` names the calling function in a failure
// report. The computer opponent and the path search build lines in pieces.
void LogText(LogDestination destination, const char* caller, const char* format, ...)
    VMK_PRINTF_FORMAT(3, 4);

// Sets _loglevel; a change is recorded as an INFO line in the engine log,
// with entry and exit traces while the level is above 0.
void SetLogLevel(int level);

// Message ids of the shared trace lines.
constexpr int kLogIdEntering = 2011;
constexpr int kLogIdExiting = 2012;

// Convenience forms that pass the caller's source file, line and function.
// __func__ is the bare function name; the _IN forms take a qualified name
// such as "Application::InitInstance" for lines that must name the class.
#define LOG_MESSAGE(destination, showBox, kind, id, ...) \
  LogMessage(destination, showBox, kind, id, __FILE__, __LINE__, __func__, __VA_ARGS__)
#define LOG_MESSAGE_IN(function, destination, showBox, kind, id, ...) \
  LogMessage(destination, showBox, kind, id, __FILE__, __LINE__, function, __VA_ARGS__)
#define LOG_FATAL(destination, showBox, kind, id, ...) \
  LogFatal(destination, showBox, kind, id, __FILE__, __LINE__, __func__, __VA_ARGS__)
#define LOG_FATAL_IN(function, destination, showBox, kind, id, ...) \
  LogFatal(destination, showBox, kind, id, __FILE__, __LINE__, function, __VA_ARGS__)
#define LOG_TEXT(destination, ...) LogText(destination, __func__, __VA_ARGS__)

// "entering %s()" / "exiting %s()" traces in the engine log, only while the
// log level is above 0.
#define LOG_ENTERING(function) VMK_LOG_TRACE(function, kLogIdEntering, "entering %s()")
#define LOG_EXITING(function) VMK_LOG_TRACE(function, kLogIdExiting, "exiting %s()")
#define VMK_LOG_TRACE(function, id, format)                                          \
  do {                                                                              \
    if (_loglevel > 0)                                                              \
      LogMessage(LogDestination::EngineLog, false, LogKind::Trace, id, __FILE__,    \
                 __LINE__, function, format, function);                             \
  } while (0)

// A DEBUG line (id 0) in the engine log, only while the log level is above 1.
#define LOG_DEBUG_IN(function, ...)                                                 \
  do {                                                                              \
    if (_loglevel > 1)                                                              \
      LogMessage(LogDestination::EngineLog, false, LogKind::Debug, 0,               \
                 __FILE__, __LINE__, function, __VA_ARGS__);                        \
  } while (0)
