/*
 * Shows a message box through the current user interface and returns its answer unchanged. Around
 * the call it logs entry, exit and the auto-scroll pause flag, each only at a high enough log
 * level.
 */
#include "addons/MessageBoxX.h"

#include "addons/Logging.h"
#include "addons/UiServices.h"

bool _pause_auto_scrollX = false;

namespace {
constexpr int kIdEntering = 2021;
constexpr int kIdExiting = 2022;
constexpr int kTraceLevel = 4;
constexpr int kDebugLevel = 1;
constexpr const char* kFunction = "MessageBoxX";

// The comparison is strict: tracing needs level 5 or more, the flag report 2 or more.
void TraceIf(int id, const char* format) {
  if (_loglevel > kTraceLevel)
    LOG_MESSAGE_IN(kFunction, LogDestination::EngineLog, false, LogKind::Trace, id, format, kFunction);
}

void ReportPauseFlag() {
  if (_loglevel > kDebugLevel)
    LOG_MESSAGE_IN(kFunction, LogDestination::EngineLog, false, LogKind::Debug, 0,
                   "in %s(), _pause_auto_scrollX %d", kFunction, _pause_auto_scrollX ? 1 : 0);
}
}  // namespace

int MessageBoxX(const std::string& text, const std::string& caption, unsigned style) {
  TraceIf(kIdEntering, "entering %s()");
  ReportPauseFlag();
  int answer = GetUi().MessageBox(text, caption, style);
  // Reported again because the flag may have changed while the box was open.
  ReportPauseFlag();
  TraceIf(kIdExiting, "exiting %s()");
  return answer;
}
