/*
 * Gives a frame window its document commands (new, open, save, save as, exit) and the question
 * about unsaved changes. The format itself is left to ReadDocument and WriteDocument, while this
 * code looks after the file name, the binary mode and the dirty flag. Commands that would discard
 * the document ask CanClose first. A save reports its outcome through dirty, which it clears only
 * once the file is written.
 */
#include "xmfc/XCWindow.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "addons/AtomicFile.h"
#include "addons/FileErrorText.h"
#include "addons/Logging.h"
#include "addons/MessageBoxX.h"
#include "addons/Paths.h"
#include "addons/RegularFile.h"
#include "addons/UiServices.h"
#include "xmfc/CountingStreamBuffer.h"
#include "xmfc/XCFileDialog.h"

namespace {

// Writes the entry and exit traces of one frame operation, naming the line
// where the operation starts.
class Traced {
 public:
  // The entry line is written on construction and the exit line on destruction, so an early return
  // is traced as well. The function name is kept as a pointer and must outlive the object, as a
  // string literal does.
  Traced(const char* function, int line) : function(function), line(line) { Write(kLogIdEntering, "entering %s()"); }
  ~Traced() { Write(kLogIdExiting, "exiting %s()"); }
  Traced(const Traced&) = delete;
  Traced& operator=(const Traced&) = delete;

 private:
  void Write(int id, const char* format) const {
    if (_loglevel > 0)
      LogMessage(LogDestination::EngineLog, false, LogKind::Trace, id, __FILE__, line, function, format, function);
  }

  const char* function;
  int line;
};

// Being a macro, it takes __LINE__ from the place of use; a function would record its own line. It
// declares a variable named trace, so a scope can hold it once.
#define TRACED(function) Traced trace(function, __LINE__)

constexpr int kIdNotFound = 100;
constexpr int kIdOpenError = 102;
constexpr int kIdCloseError = 103;
constexpr int kIdWriteError = 108;
constexpr int kIdDataError = 1000;
constexpr int kIdInfo = 1;

constexpr char kOpenErrorCaption[] = "File Open Error";
constexpr char kSaveErrorCaption[] = "File Save Error";

// The technical line goes to the error log; the user reads, in a box, what
// failed and why in plain words.
#define FRAME_ERROR(function, id, plainText, caption, ...)                                                     \
  do {                                                                                                        \
    LogMessage(LogDestination::ErrorLog, false, LogKind::Error, id, __FILE__, __LINE__, function, __VA_ARGS__); \
    MessageBoxX(plainText, caption, MB_OK | MB_ICONERROR);                                                    \
  } while (false)

std::string DataErrorText(const std::string& path, int line) {
  return "Cannot read " + std::filesystem::path(path).filename().string() +
         ": its contents are not as expected at or before line " + std::to_string(line);
}

void LogPauseFlag(const char* function) {
  LOG_DEBUG_IN(function, "in %s(), _pause_auto_scrollX %d", function, _pause_auto_scrollX ? 1 : 0);
}

}  // namespace

wxBEGIN_EVENT_TABLE(XCWindow, wxFrame)
  EVT_CLOSE(XCWindow::OnClose)
wxEND_EVENT_TABLE()

XCWindow::XCWindow(wxWindow* parent, const wxString& title, const CharString& filename)
    : wxFrame(parent, wxID_ANY, title), _filename(filename) {}

// Update paints at once instead of waiting for the event loop, so the area a dialog covered is
// redrawn before any long work that follows.
void XCWindow::Repaint() {
  Refresh();
  Update();
}

bool XCWindow::CanClose() {
  TRACED("XCWindow::CanClose");
  // A folder the program may not write to is no reason to drop changes
  // without asking: the question decides, and Save reports what fails.
  if (!dirty) return true;
  int answer = MessageBoxX("Do you want to save the current file?", "File Has Changed",
                           MB_YESNOCANCEL | MB_ICONQUESTION);
  Repaint();
  if (answer == IDCANCEL) return false;
  if (answer == IDYES) {
    // OnFileSave returns nothing, so dirty tells the outcome: after a failed write or a cancelled
    // Save As it is still set, and the caller must not go on.
    OnFileSave();
    return !dirty;
  }
  dirty = false;
  return true;
}

void XCWindow::OnFileNew() {
  TRACED("XCWindow::OnFileNew");
  if (!CanClose()) return;
  // With the name gone, the next Save asks for one instead of writing over the previous file.
  _filename = "";
  fileName = "";
  directory = "";
  dirty = false;
  NewDocument();
}

void XCWindow::OnFileOpen() {
  TRACED("XCWindow::OnFileOpen");
  LogPauseFlag("XCWindow::OnFileOpen");
  if (CanClose()) {
    XCData data;
    GetOpenFileData(data);
    bool previousBinary = binary;
    // ReadFile looks at binary to decide about line ends, so it is set before reading. The old
    // value returns if the dialog is cancelled or nothing was opened.
    binary = data.binary;
    XCFileOpenDialog dialog(data.Folder(), data.DefaultExtension(), data.FileName(), data.flags, data.Filter(),
                            this);
    Repaint();
    int answer = dialog.DoModal();
    Repaint();
    if (answer == IDOK) {
      CharString previousPath = _filename, previousName = fileName;
      // ReadFile takes its path from _filename, so the new names go in first, with the old ones
      // kept aside.
      _filename = dialog.GetPathName();
      fileName = dialog.GetFileName();
      // An untouched document keeps its own name; a half-read one keeps none,
      // so a later Save cannot write the half over a good file.
      if (ReadFile() == ReadResult::NotOpened) {
        _filename = previousPath;
        fileName = previousName;
        binary = previousBinary;
      }
    } else {
      binary = previousBinary;
    }
  }
  // Reached after a refused close or a cancelled dialog too, so edge scrolling does not stay
  // paused.
  _pause_auto_scrollX = false;
}

void XCWindow::OnFileSave() {
  TRACED("XCWindow::OnFileSave");
  // A document without a name, whether it is new or lost its name to a data error, goes to Save
  // As.
  if (_filename.IsBlank()) {
    OnFileSaveAs();
    return;
  }
  XCData data;
  GetSaveFileData(data);
  binary = data.binary;
  WriteFile();
}

void XCWindow::OnFileSaveAs() {
  TRACED("XCWindow::OnFileSaveAs");
  LogPauseFlag("XCWindow::OnFileSaveAs");
  XCData data;
  GetSaveFileData(data);
  XCFileSaveDialog dialog(data.Folder(), data.DefaultExtension(), data.FileName(), data.flags, data.Filter(), this);
  Repaint();
  int answer = dialog.DoModal();
  Repaint();
  if (answer == IDOK) {
    // Mode and names change only after OK, so a cancelled dialog leaves them as they were.
    binary = data.binary;
    _filename = dialog.GetPathName();
    fileName = dialog.GetFileName();
    WriteFile();
  }
  _pause_auto_scrollX = false;
}

void XCWindow::OnFileExit() {
  TRACED("XCWindow::OnFileExit");
  // The close is queued, so the menu handler has returned before the window can be destroyed.
  CallAfter([this] { Close(); });
}

void XCWindow::OnClose(wxCloseEvent& event) {
  TRACED("XCWindow::OnClose");
  // When the close cannot be refused, the question is not asked, since a cancel could not be
  // honoured.
  if (event.CanVeto() && !CanClose()) {
    event.Veto();
    return;
  }
  Destroy();
}

void XCWindow::SetFileName(const CharString& text) {
  if (std::string(text.c_str()) != _filename.c_str()) _filename = text;
}

void XCWindow::SetDirectory(const CharString& text) {
  if (std::string(text.c_str()) != directory.c_str()) directory = text;
}

void XCWindow::ShowCaptionAndPath(const char* caption) {
  std::string title = caption;
  // A caption "Editor" and the path a.map give "Editor - a.map"; without a path the caption stands
  // alone.
  if (_filename.Length() != 0) title += std::string(" - ") + _filename.c_str();
  SetTitle(wxString::FromUTF8(title));
}

XCWindow::ReadResult XCWindow::ReadFile() {
  static constexpr const char* kFunction = "XCWindow::ReadFile";
  TRACED(kFunction);
  LOG_DEBUG_IN(kFunction, "in %s(), _filename is %s", kFunction, _filename.c_str());
  // The located path is the one read, while the messages and the document keep the name in
  // _filename.
  std::optional<std::string> located = LocateGameFile(_filename.c_str());
  if (!located) {
    FRAME_ERROR(kFunction, kIdNotFound, CannotOpenText(_filename.c_str(), FileReadResult::Missing, 0),
                kOpenErrorCaption, "%s not found", _filename.c_str());
    return ReadResult::NotOpened;
  }
  if (_loglevel > 0)
    LOG_MESSAGE_IN(kFunction, LogDestination::EngineLog, false, LogKind::Info, kIdInfo,
                   "in %s(), opening %s for reading", kFunction, _filename.c_str());
  // Only a regular file: a FIFO chosen in the dialog would block the window.
  std::string contents;
  if (const FileReadResult read = ReadRegularFile(*located, contents); read != FileReadResult::Read) {
    // errno is taken straight after the failed read, before logging or the message box can change
    // it.
    const std::string plain = CannotOpenText(_filename.c_str(), read, errno);
    if (read == FileReadResult::NotRegular || read == FileReadResult::TooLarge) {
      FRAME_ERROR(kFunction, kIdOpenError, plain, kOpenErrorCaption, "%s file open error: it %s", _filename.c_str(),
                  FileReadFailureText(read));
    } else {
      FRAME_ERROR(kFunction, kIdOpenError, plain, kOpenErrorCaption, "%s file open error", _filename.c_str());
    }
    return ReadResult::NotOpened;
  }
  // A document read as text meets one kind of line end, whoever wrote it.
  if (!binary) UnifyLineEnds(contents);
  std::istringstream file(std::move(contents));
  // ReadDocument draws its characters through the counter, so a failure can be placed by line. The
  // string stream owns the buffer beneath and must outlive both.
  CountingStreamBuffer counter(file.rdbuf());
  std::istream in(&counter);
  _read_error_mark = false;
  // Cleared before parsing. If ReadDocument fails with it set, no error box appears and the result
  // is NotOpened, on which OnFileOpen puts the former names back.
  readWithdrawn = false;
  if (ReadDocument(in, _filename)) {
    dirty = false;
    return ReadResult::Read;
  }
  if (readWithdrawn) return ReadResult::NotOpened;
  // A recorded error line wins; 0 stands for none, and then the line reached so far is given. With
  // 12 recorded and 40 reached, the message says 12.
  int line = counter.ErrorLine() != 0 ? counter.ErrorLine() : counter.Line();
  FRAME_ERROR(kFunction, kIdDataError, DataErrorText(_filename.c_str(), line), kOpenErrorCaption,
              "%s file data error, at or before line %d", _filename.c_str(), line);
  _filename = "";
  fileName = "";
  return ReadResult::DataError;
}

bool XCWindow::WriteFile() {
  static constexpr const char* kFunction = "XCWindow::WriteFile";
  TRACED(kFunction);
  if (_loglevel > 0)
    LOG_MESSAGE_IN(kFunction, LogDestination::EngineLog, false, LogKind::Info, kIdInfo,
                   "in %s(), opening %s for writing", kFunction, _filename.c_str());
  // The document goes to a file beside the target and replaces it only when
  // every byte was written, so a failed save leaves the old file whole.
  int systemError = 0;
  const SaveResult result = SaveThroughTemporary(
      _filename.c_str(), [this](std::ostream& out) { return WriteDocument(out); }, &systemError);
  const std::string plain = CannotSaveText(_filename.c_str(), result, systemError);
  switch (result) {
    case SaveResult::Saved:
      break;
    case SaveResult::OpenFailed:
      FRAME_ERROR(kFunction, kIdOpenError, plain, kSaveErrorCaption, "%s file open error", _filename.c_str());
      return false;
    case SaveResult::WriteFailed:
      FRAME_ERROR(kFunction, kIdWriteError, plain, kSaveErrorCaption, "%s file write error", _filename.c_str());
      return false;
    case SaveResult::RenameFailed:
      FRAME_ERROR(kFunction, kIdCloseError, plain, kSaveErrorCaption, "%s file close error", _filename.c_str());
      return false;
  }
  // Failed saves have returned above with dirty untouched, which is what CanClose relies on to
  // keep the document open.
  dirty = false;
  return true;
}
