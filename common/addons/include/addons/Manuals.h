#pragma once
// Opening the PDF manuals of the "Manuals" folder in an outside viewer. With a
// named destination (help topics "CV_...") the viewer of the "Install" setting
// "pdfviewer" (default "evince", which takes --named-dest=) is used when it is
// installed; otherwise the desktop's own handler (xdg-open) opens the file at
// its start. Programs are started from an argument vector, never a shell, and
// are not waited for.

#include <string>
#include <vector>

inline constexpr char kPdfViewerSetting[] = "pdfviewer";
inline constexpr char kDefaultPdfViewer[] = "evince";
inline constexpr char kDesktopOpener[] = "xdg-open";

// Starts outside programs; tests install one that records instead.
class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // Starts arguments[0] (looked up in PATH) with the rest as its arguments,
  // detached; false when it could not be started.
  virtual bool Launch(const std::vector<std::string>& arguments) = 0;
};

// The launcher in force: one that really starts programs unless another was
// installed.
ProgramLauncher& GetLauncher();
// Installs a launcher (not owned); nullptr restores the real one.
void SetLauncher(ProgramLauncher* launcher);

// Records every launch and starts nothing; for tests.
class RecordingLauncher : public ProgramLauncher {
 public:
  std::vector<std::vector<std::string>> launched;
  bool Launch(const std::vector<std::string>& arguments) override {
    launched.push_back(arguments);
    return true;
  }
};

class ScopedLauncher {
 public:
  explicit ScopedLauncher(ProgramLauncher& launcher) { SetLauncher(&launcher); }
  ~ScopedLauncher() { SetLauncher(nullptr); }
  ScopedLauncher(const ScopedLauncher&) = delete;
  ScopedLauncher& operator=(const ScopedLauncher&) = delete;
};

// True when the program can be started: a path to an executable file, or a
// name found as one in PATH.
bool IsProgramInstalled(const std::string& program);

// Opens a manual of the "Manuals" folder at its start; a missing file gives
// the "Missing PDF" box.
void OpenManual(const std::string& pdfName);
// Opens a manual at a named destination; null or "" opens it at its start.
void OpenManualAt(const std::string& pdfName, const char* destination);

// Where a dialog's Help button leads: dialogs the game and an editor share
// take it from their owner.
struct HelpTopic {
  std::string manual;
  std::string topic;
};
inline void OpenManualAt(const HelpTopic& help) { OpenManualAt(help.manual, help.topic.c_str()); }
