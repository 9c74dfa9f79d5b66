#pragma once
// The frame window of every program: the current document's path and two
// flags, and the document commands New, Open, Save, Save As and Exit in one
// fixed flow. The program's frame derives from it and supplies the hooks:
// how a new document starts, how one is read and written, and what the file
// dialogs offer. Saves are atomic: a temporary file beside the target is
// written, checked and renamed over it.

#include <wx/frame.h>

#include <istream>
#include <ostream>

#include "addons/CharString.h"
#include "xmfc/XCData.h"

class XCWindow : public wxFrame {
 public:
  XCWindow(wxWindow* parent, const wxString& title, const CharString& filename = CharString());

  // Asks whether unsaved changes may be dropped; true when the frame may
  // close or replace its document.
  virtual bool CanClose();
  virtual void OnFileSave();
  virtual void OnFileSaveAs();
  // Starts an empty document.
  virtual void NewDocument() = 0;
  // True when the whole document was read. A reader that meets bad data sets
  // _read_error_mark so the error names that line.
  virtual bool ReadDocument(std::istream& in, const CharString& path) = 0;
  // True when the document was written.
  virtual bool WriteDocument(std::ostream& out) = 0;
  virtual void GetOpenFileData(XCData& data) = 0;
  virtual void GetSaveFileData(XCData& data) = 0;

  void OnFileNew();
  void OnFileOpen();
  // Asks the frame to close; it closes only when CanClose agrees.
  void OnFileExit();

  void SetFileName(const CharString& text);
  void SetDirectory(const CharString& text);
  const CharString& GetFilename() const { return _filename; }
  const CharString& GetDirectory() const { return directory; }
  const CharString& GetShortFileName() const { return fileName; }
  // Titles the frame with the program's caption, then " - " and the
  // document's path when it has one.
  void ShowCaptionAndPath(const char* caption);

  bool IsDirty() const { return dirty; }
  void SetDirty(bool value) { dirty = value; }
  bool IsBinary() const { return binary; }

  // How a read ended: read, not started (the file was missing or would not
  // open, the document is untouched), or failed in the document's data.
  enum class ReadResult { Read, NotOpened, DataError };
  ReadResult ReadFile();
  bool WriteFile();

  // Command handlers for the program's event table.
  void OnFileNewCommand(wxCommandEvent&) { OnFileNew(); }
  void OnFileOpenCommand(wxCommandEvent&) { OnFileOpen(); }
  void OnFileSaveCommand(wxCommandEvent&) { OnFileSave(); }
  void OnFileSaveAsCommand(wxCommandEvent&) { OnFileSaveAs(); }
  void OnFileExitCommand(wxCommandEvent&) { OnFileExit(); }

 protected:
  void OnClose(wxCloseEvent& event);
  void Repaint();

  bool dirty = false;
  bool binary = false;
  // Set by a reader whose read the user called off (a prompt cancelled):
  // the document is untouched, and no error is said.
  bool readWithdrawn = false;
  CharString _filename;
  CharString directory;
  CharString fileName;

 private:
  wxDECLARE_EVENT_TABLE();
};
