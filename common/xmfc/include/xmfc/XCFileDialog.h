#pragma once
// The standard open and save dialogs, started in a data folder below the
// current (home) folder. They never change the current folder: every data
// path of the program is relative to it.

#include <wx/filedlg.h>

#include <cstdint>
#include <string>

// The dialog's initial file text: <cwd>/<folder>/<name part of the file
// name>, or <cwd>/*.<extension> when there is no file name. Without a folder
// it is BuildInitialPath.
std::string InitialFilePath(const std::string& folder, const std::string& fileName,
                            const std::string& defaultExtension);
// <cwd>/<file name>, or <cwd>/*.<extension> for an empty file name.
std::string BuildInitialPath(const std::string& fileName, const std::string& defaultExtension);

// A filter written as "desc|pattern|" (pairs, trailing bar) in wx's form.
wxString WxWildcard(const std::string& filter);
// The wx style of the classic dialog flags, for opening or saving.
long WxFileDialogStyle(uint32_t flags, bool save);

class XCFileDialog {
 public:
  // 1 when the user chose a file, 2 when the dialog was cancelled.
  int DoModal();
  // The chosen full path and its name part.
  std::string GetPathName() const { return pathName; }
  std::string GetFileName() const;

 protected:
  XCFileDialog(bool save, const std::string& folder, const std::string& defaultExtension,
               const std::string& fileName, uint32_t flags, const std::string& filter, wxWindow* owner);

 private:
  wxFileDialog dialog;
  bool save;
  std::string defaultExtension;
  std::string pathName;
};

class XCFileOpenDialog : public XCFileDialog {
 public:
  XCFileOpenDialog(const std::string& folder, const std::string& defaultExtension, const std::string& fileName,
                   uint32_t flags, const std::string& filter, wxWindow* owner)
      : XCFileDialog(false, folder, defaultExtension, fileName, flags, filter, owner) {}
};

class XCFileSaveDialog : public XCFileDialog {
 public:
  XCFileSaveDialog(const std::string& folder, const std::string& defaultExtension, const std::string& fileName,
                   uint32_t flags, const std::string& filter, wxWindow* owner)
      : XCFileDialog(true, folder, defaultExtension, fileName, flags, filter, owner) {}
};
