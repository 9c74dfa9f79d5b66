#include "xmfc/XCFileDialog.h"

#include <filesystem>

#include "xmfc/XCData.h"

namespace fs = std::filesystem;

namespace {

std::string CurrentFolder() {
  std::error_code error;
  fs::path current = fs::current_path(error);
  return error ? std::string(".") : current.string();
}

// Names written on the older platform may still carry its separator.
std::string NamePart(const std::string& fileName) {
  size_t slash = fileName.find_last_of("/\\");
  return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

struct FlagMapping {
  uint32_t classic;
  long wx;
};

constexpr FlagMapping kOpenFlags[] = {
    {kOfnFileMustExist, wxFD_FILE_MUST_EXIST},
    {kOfnAllowMultiSelect, wxFD_MULTIPLE},
};
constexpr FlagMapping kSaveFlags[] = {
    {kOfnOverwritePrompt, wxFD_OVERWRITE_PROMPT},
};

// Where the dialog starts: the folder of the initial text and, unless the
// text is only a pattern, its name.
void SplitInitial(const std::string& initial, wxString& folder, wxString& name) {
  fs::path path(initial);
  folder = wxString::FromUTF8(path.parent_path().string());
  std::string file = path.filename().string();
  name = file.rfind("*.", 0) == 0 ? wxString() : wxString::FromUTF8(file);
}

}  // namespace

std::string BuildInitialPath(const std::string& fileName, const std::string& defaultExtension) {
  if (fileName.empty()) return CurrentFolder() + "/*." + defaultExtension;
  return CurrentFolder() + "/" + fileName;
}

std::string InitialFilePath(const std::string& folder, const std::string& fileName,
                            const std::string& defaultExtension) {
  if (folder.empty()) return BuildInitialPath(fileName, defaultExtension);
  if (fileName.empty()) return CurrentFolder() + "/*." + defaultExtension;
  return CurrentFolder() + "/" + folder + "/" + NamePart(fileName);
}

wxString WxWildcard(const std::string& filter) {
  std::string text = filter;
  while (!text.empty() && text.back() == '|') text.pop_back();
  return wxString::FromUTF8(text);
}

long WxFileDialogStyle(uint32_t flags, bool save) {
  long style = save ? wxFD_SAVE : wxFD_OPEN;
  const FlagMapping* first = save ? std::begin(kSaveFlags) : std::begin(kOpenFlags);
  const FlagMapping* last = save ? std::end(kSaveFlags) : std::end(kOpenFlags);
  for (const FlagMapping* m = first; m != last; ++m)
    if (flags & m->classic) style |= m->wx;
  return style;
}

XCFileDialog::XCFileDialog(bool save, const std::string& folder, const std::string& defaultExtension,
                           const std::string& fileName, uint32_t flags, const std::string& filter, wxWindow* owner)
    : dialog(owner, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString, WxWildcard(filter),
             WxFileDialogStyle(flags, save)),
      save(save),
      defaultExtension(defaultExtension) {
  wxString startFolder, startName;
  SplitInitial(InitialFilePath(folder, fileName, defaultExtension), startFolder, startName);
  dialog.SetDirectory(startFolder);
  if (!startName.empty()) dialog.SetFilename(startName);
}

int XCFileDialog::DoModal() {
  if (dialog.ShowModal() != wxID_OK) return 2;
  pathName = dialog.GetPath().utf8_string();
  // GTK's chooser answers only once it has been shown; a path set on the
  // dialog while it was scripted (a modal hook) stands in the base.
  if (pathName.empty()) pathName = dialog.wxFileDialogBase::GetPath().utf8_string();
  // A name typed without extension gets the default one, as the classic
  // save dialog did.
  if (save && !defaultExtension.empty() && !pathName.empty() && fs::path(pathName).extension().empty())
    pathName += "." + defaultExtension;
  return pathName.empty() ? 2 : 1;
}

std::string XCFileDialog::GetFileName() const { return NamePart(pathName); }
