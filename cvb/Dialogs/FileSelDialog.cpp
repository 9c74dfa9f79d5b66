/*
 * Lists scenarios or saved battles, previews the selected one, and keeps status, play mode and
 * file name for the caller. Control events meet in one handler, which updates newGame or playMode
 * and then refills the list; a refill ends in ShowPreview, which sets selectedFile. Folder
 * notifications only raise a flag that the timer later turns into a refill. The parsing helpers at
 * the top share one bounded line reader, so a preview ends quietly wherever the file does.
 */
#include "cvb/Dialogs/FileSelDialog.h"

#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <strings.h>

#include "addons/Manuals.h"
#include "addons/Paths.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kLineLimit = 1024;
// Indexed by a mode button's id less kFirstModeButton. The last button, index 4, gives mode 5, so
// no button yields mode 4.
constexpr int kModeOfButton[] = {0, 1, 2, 3, 5};  // "Normal" ... "Two-Player Hot-Seat"
constexpr int kNetworkCaller = 2;
constexpr int kNetworkHost = 1;
constexpr char kCaption[] = "File Selection Dialog";

// A file whose time can't be read counts as 0, which puts it behind files with later times when
// the newest come first.
std::time_t LastWriteTime(const fs::directory_entry& entry) {
  std::error_code error;
  const auto written = entry.last_write_time(error);
  if (error) return 0;
  // The file clock's epoch is its own: measured from now on both clocks.
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      written - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
  return std::chrono::system_clock::to_time_t(system);
}

// The length test comes first: without it, a name shorter than the extension would make the
// pointer start before the text.
bool EndsWithNoCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && strcasecmp(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

// One line of at most kLineLimit characters; the rest of a longer line is
// the next read. False at the end of the file.
bool ReadLimitedLine(std::istream& in, std::string& line) {
  // Carriage returns are dropped and don't count towards the limit. An empty line still returns
  // true, since its newline was read; only a read that meets the end at once returns false. After
  // a line of exactly 1,024 characters its newline is still waiting, so the next read gives an
  // empty line.
  line.clear();
  int c;
  bool any = false;
  while (line.size() < kLineLimit && (c = in.get()) != EOF) {
    any = true;
    if (c == '\n') break;
    if (c != '\r') line.push_back(static_cast<char>(c));
  }
  return any;
}

// Reads a number at the start of the line, after blanks and an optional sign: " 12 abc" gives 12.
// Without digits, found is false and the result 0; a number too large for int also gives 0, but
// with found true.
int LeadingInteger(const std::string& line, bool& found) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  size_t end = i;
  if (end < line.size() && (line[end] == '-' || line[end] == '+')) ++end;
  const size_t digits = end;
  while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
  found = end > digits;
  if (!found) return 0;
  try {
    return std::stoi(line.substr(i, end - i));
  } catch (const std::out_of_range&) {
    return 0;
  }
}

// The designer and description after a scenario's header lines.
void ReadScenarioNotes(std::istream& in, int version, FilePreview& preview) {
  std::string line;
  // The count of lines to pass over depends on the version read earlier: version 13 skips 9,
  // version 14 skips 11.
  const int skipped = version < 14 ? 9 : 11;
  for (int i = 0; i < skipped; ++i)
    if (!ReadLimitedLine(in, line)) return;
  // Passes over a block of any length, up to and including the first line that starts with '0'.
  // The stream test after it leaves when the file ended during the search.
  while (ReadLimitedLine(in, line))
    if (!line.empty() && line[0] == '0') break;
  if (!in) return;
  if (!ReadLimitedLine(in, line)) return;
  bool found = false;
  const int scripts = LeadingInteger(line, found);
  // Each script is a count line followed by that many lines, so counts of 2, 3 and 1 pass over 1 +
  // 3 + 1 + 1 lines after the first. A missing or negative count skips nothing, and a huge one
  // ends with the file.
  for (int script = 0; script < scripts && in; ++script) {
    if (!ReadLimitedLine(in, line)) return;
    const int entries = LeadingInteger(line, found);
    for (int entry = 0; entry < entries; ++entry)
      if (!ReadLimitedLine(in, line)) return;
  }
  if (!ReadLimitedLine(in, line)) return;
  preview.designer = line;
  // All remaining lines become one text joined by single spaces; line breaks come only from
  // ExpandLineBreaks.
  std::string joined;
  while (ReadLimitedLine(in, line)) {
    if (!joined.empty()) joined += ' ';
    joined += line;
  }
  preview.description = ExpandLineBreaks(joined);
}

}  // namespace

std::vector<ListedFile> ListFolderFiles(const std::string& folder, const std::string& extension, bool newestFirst) {
  std::vector<ListedFile> files;
  std::error_code error;
  const auto where = LocateGameFile(folder);
  if (!where) return files;
  // The error-code forms keep a folder problem from throwing. An entry whose type can't be read is
  // passed over, and the increment then sets the code afresh, so that entry doesn't end the
  // listing.
  for (fs::directory_iterator it(*where, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string name = it->path().filename().string();
    if (!EndsWithNoCase(name, extension)) continue;
    files.push_back({name, LastWriteTime(*it)});
  }
  if (newestFirst)
    std::stable_sort(files.begin(), files.end(),
                     [](const ListedFile& a, const ListedFile& b) { return a.written > b.written; });
  else
    std::stable_sort(files.begin(), files.end(), [](const ListedFile& a, const ListedFile& b) {
      return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
    });
  return files;
}

const char* SavedBattleExtension(int playMode) {
  switch (playMode) {
    case 0: return ".btl";
    case 1: return ".btx";
    case 3: return ".bte";
    case 5: return ".btt";
    // The network caller's mode 2 also lands here, but Refill lists nothing for that mode.
    default: return ".scn";
  }
}

bool IsSavedBattleName(const std::string& name) {
  return name.find(".bt") != std::string::npos && name.find(".sc") == std::string::npos;
}

FilePreview ReadFilePreview(std::istream& in, bool scenario, bool exchange, bool network) {
  FilePreview preview;
  std::string line;
  // An exchange battle has two extra lines in front. The first is compared whole with the two
  // headers; the second is dropped, and if it is absent the next read ends the preview.
  if (exchange) {
    if (!ReadLimitedLine(in, line)) return preview;
    preview.encrypted = line == "----- PEMX Header -----" || line == "----- PEMY Header -----";
    ReadLimitedLine(in, line);
  }
  // The version stays 1 when the line has no leading number, so such a scenario is read with the
  // shorter header.
  int version = 1;
  if (!ReadLimitedLine(in, line)) return preview;
  bool found = false;
  const int read = LeadingInteger(line, found);
  if (found) version = read;
  if (!ReadLimitedLine(in, line)) return preview;
  if (!network) preview.title = preview.encrypted ? "*** Encrypted ***" : line;
  if (!ReadLimitedLine(in, line)) return preview;
  if (network) return preview;
  if (!preview.encrypted) {
    // The turns are what follows the last space: "3 24" shows "24", and a line without a space is
    // shown whole.
    const size_t blank = line.find_last_of(' ');
    preview.turns = blank == std::string::npos ? line : line.substr(blank + 1);
  }
  if (scenario) ReadScenarioNotes(in, version, preview);
  return preview;
}

// --- The dialog ---

namespace {

// RadioButtonFirst opens a new radio group, so the status buttons and the mode buttons each keep
// their own choice.
DialogTemplate FileSelTemplate() {
  using K = ControlKind;
  DialogTemplate made{kFileSelDialogTemplate, kCaption, 620, 440, kDialogCaption, {}};
  auto& c = made.controls;
  c.push_back({-1, K::GroupBox, "Status", 12, 8, 190, 112});
  c.push_back({FileSelDialog::kNewButton, K::RadioButtonFirst, "New", 24, 30, 170, 24});
  c.push_back({FileSelDialog::kByNameButton, K::RadioButton, "Old (by Name)", 24, 58, 170, 24});
  c.push_back({FileSelDialog::kByDateButton, K::RadioButton, "Old (by Date)", 24, 86, 170, 24});
  c.push_back({-1, K::GroupBox, "Mode", 12, 128, 190, 168});
  const char* const modes[] = {"Normal", "Direct-Play Host", "Direct-Play Caller", "Play-By-E-Mail",
                               "Two-Player Hot-Seat"};
  // Buttons take consecutive ids from kFirstModeButton and stand 28 units apart, from 150 down to
  // 262. Their order must match kModeOfButton.
  for (int i = 0; i < 5; ++i)
    c.push_back({FileSelDialog::kFirstModeButton + i, i == 0 ? K::RadioButtonFirst : K::RadioButton, modes[i], 24,
                 150 + i * 28, 170, 24});
  c.push_back({-1, K::Label, "Files", 216, 8, 180, 18});
  c.push_back({FileSelDialog::kFileList, K::ListBox, "", 216, 28, 392, 160});
  c.push_back({-1, K::Label, "Title", 216, 196, 60, 20});
  c.push_back({FileSelDialog::kTitleField, K::Edit, "", 280, 194, 220, 26});
  c.push_back({-1, K::Label, "Turns", 508, 196, 44, 20});
  c.push_back({FileSelDialog::kTurnsField, K::Edit, "", 556, 194, 52, 26});
  c.push_back({-1, K::Label, "Designer", 216, 230, 60, 20});
  c.push_back({FileSelDialog::kDesignerField, K::Edit, "", 280, 228, 328, 26});
  c.push_back({-1, K::Label, "Description", 216, 262, 90, 20});
  c.push_back({FileSelDialog::kDescriptionField, K::MultiLineEdit, "", 216, 282, 392, 108});
  c.push_back({1, K::DefaultButton, "OK", 12, 400, 96, 28});
  c.push_back({2, K::Button, "Cancel", 116, 400, 96, 28});
  c.push_back({FileSelDialog::kDeleteButton, K::Button, "Delete", 220, 400, 96, 28});
  c.push_back({FileSelDialog::kFolderButton, K::Button, "PBEM Folder...", 324, 400, 130, 28});
  c.push_back({FileSelDialog::kHelpButton, K::Button, "Help", 512, 400, 96, 28});
  return made;
}

}  // namespace

FileSelDialog::FileSelDialog(const std::string& templateName, wxWindow* parent)
    : CSmartDialog(templateName, parent, 0.5f, 0.5f, 0), watchTimer(this, kWatchTimer) {
  // The static's initializer runs once, with the first dialog built; later dialogs find the
  // template already registered.
  static const bool registered = [] {
    RegisterDialogTemplates({FileSelTemplate()});
    return true;
  }();
  (void)registered;
  // Bound without an id, so the radio buttons of both groups arrive here and OnControlEvent tells
  // them apart.
  Bind(wxEVT_RADIOBUTTON, &FileSelDialog::OnControlEvent, this);
  Bind(wxEVT_BUTTON, &FileSelDialog::OnControlEvent, this, WxIdOf(kDeleteButton));
  Bind(wxEVT_BUTTON, &FileSelDialog::OnControlEvent, this, WxIdOf(kFolderButton));
  Bind(wxEVT_BUTTON, &FileSelDialog::OnControlEvent, this, WxIdOf(kHelpButton));
  Bind(wxEVT_LISTBOX, &FileSelDialog::OnControlEvent, this, WxIdOf(kFileList));
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnWatchTimer(); }, kWatchTimer);
}

// Timer and watcher both deliver events to this dialog, so they are ended before its window goes.
FileSelDialog::~FileSelDialog() {
  watchTimer.Stop();
  watcher.reset();
}

bool FileSelDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  // Setting a radio button in code raises no event. The two chosen here therefore have to agree
  // with the initial newGame and playMode, which Refill reads next.
  if (auto* radio = dynamic_cast<wxRadioButton*>(GetDlgItem(kNewButton))) radio->SetValue(true);
  if (auto* radio = dynamic_cast<wxRadioButton*>(GetDlgItem(kFirstModeButton))) radio->SetValue(true);
  EnableControl(kDesignerField, true);
  EnableControl(kDescriptionField, true);
  Refill();
  CentreOnParent();
  StartWatch();
  return true;
}

bool FileSelDialog::IsChecked(int id) const {
  auto* radio = dynamic_cast<wxRadioButton*>(GetDlgItem(id));
  return radio && radio->GetValue();
}

void FileSelDialog::EnableControl(int id, bool enable) {
  if (wxWindow* control = GetDlgItem(id)) control->Enable(enable);
}

void FileSelDialog::SetField(int id, const std::string& text) {
  if (auto* field = dynamic_cast<wxTextCtrl*>(GetDlgItem(id))) field->ChangeValue(wxString::FromUTF8(text));
}

// Selects the first file whatever was selected before. Selecting in code raises no list event, so
// the preview is called directly, and it also clears the fields when the list is empty.
void FileSelDialog::Refill() {
  auto* list = dynamic_cast<wxListBox*>(GetDlgItem(kFileList));
  if (!list) return;
  list->Clear();
  EnableControl(kDeleteButton, !newGame);
  const bool byDate = IsChecked(kByDateButton);
  const std::string folder = newGame ? kScenariosFolder : kSavesFolder;
  const std::string extension = newGame ? ".scn" : SavedBattleExtension(playMode);
  // The network caller receives the battle from the host.
  if (playMode != kNetworkCaller) {
    // Scenarios are sorted by name even if the date button is checked; the date order applies to
    // saved battles.
    for (const ListedFile& file : ListFolderFiles(folder, extension, byDate && !newGame))
      list->Append(wxString::FromUTF8(file.name));
    if (list->GetCount() > 0) list->SetSelection(0);
  }
  ShowPreview();
}

void FileSelDialog::OnStatusChanged() {
  newGame = IsChecked(kNewButton);
  EnableControl(kDesignerField, newGame);
  EnableControl(kDescriptionField, newGame);
  Refill();
  if (newGame)
    watchTimer.Stop();
  else
    watchTimer.Start(kWatchMilliseconds);
}

void FileSelDialog::OnModeChanged() {
  // The old mode is kept because leaving the caller's mode has to fill the list again.
  const int oldMode = playMode;
  for (int i = 0; i <= kLastModeButton - kFirstModeButton; ++i)
    if (IsChecked(kFirstModeButton + i)) playMode = kModeOfButton[i];
  for (int id = kNewButton; id <= kByDateButton; ++id) EnableControl(id, playMode != kNetworkCaller);
  // Scenarios are the same in the other modes, so with "New" chosen a change from mode 0 to 3
  // keeps the list and its selection. Saved battles differ by extension and need a refill.
  if (!newGame || oldMode == kNetworkCaller || playMode == kNetworkCaller) Refill();
}

void FileSelDialog::OnDelete() {
  auto* list = dynamic_cast<wxListBox*>(GetDlgItem(kFileList));
  if (!list || newGame) return;
  const int row = list->GetSelection();
  if (row == wxNOT_FOUND) return;
  // The name is copied before the question, so the answer applies to the file selected when it was
  // asked.
  const std::string name = list->GetString(static_cast<unsigned>(row)).utf8_string();
  if (GetUi().MessageBox("OK to delete selected file?", kCaption, MB_OKCANCEL) != IDOK) return;
  // Only a plain name of a file in "Saves" is ever removed.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return;
  if (const auto path = LocateGameFile(GameFile(kSavesFolder, name)); path && IsRegularFile(*path)) {
    std::error_code error;
    fs::remove(*path, error);
  }
  // Runs even if the removal failed, so the list shows what the folder really holds.
  Refill();
}

void FileSelDialog::OnOpenFolder() {
  // When the folder can't be located, the path under the game's home directory is passed instead.
  const std::string saves = LocateGameFile(kSavesFolder).value_or(_GameHomeDirectory + "/" + kSavesFolder);
  GetLauncher().Launch({kDesktopOpener, saves});
}

void FileSelDialog::ShowPreview() {
  // Everything is cleared first, so an early return leaves no text of the previous file. The name
  // is set before the file is opened and stays set if opening fails.
  selectedFile.clear();
  for (int id : {kTitleField, kTurnsField, kDesignerField, kDescriptionField}) SetField(id, "");
  auto* list = dynamic_cast<wxListBox*>(GetDlgItem(kFileList));
  if (!list || list->GetSelection() == wxNOT_FOUND) return;
  selectedFile = list->GetString(static_cast<unsigned>(list->GetSelection())).utf8_string();
  const bool savedBattle = IsSavedBattleName(selectedFile);
  const auto path = LocateGameFile(GameFile(savedBattle ? kSavesFolder : kScenariosFolder, selectedFile));
  if (!path) return;
  std::ifstream in(*path);
  if (!in) return;
  // These flags describe saved battles only; a scenario is read as plain text in every mode.
  const bool exchange = (playMode == 3 || playMode == 5) && !newGame;
  const bool network = playMode == kNetworkHost && !newGame;
  const FilePreview preview = ReadFilePreview(in, newGame, exchange, network);
  SetField(kTitleField, preview.title);
  SetField(kTurnsField, preview.turns);
  SetField(kDesignerField, preview.designer);
  SetField(kDescriptionField, preview.description);
}

void FileSelDialog::StartWatch() {
  const auto saves = LocateGameFile(kSavesFolder);
  if (!saves) return;
  watcher = std::make_unique<wxFileSystemWatcher>();
  watcher->SetOwner(this);
  Bind(wxEVT_FSWATCHER, &FileSelDialog::OnFolderChanged, this);
  // If the folder can't be watched, the watcher is dropped and the timer isn't started here.
  if (!watcher->Add(wxFileName::DirName(wxString::FromUTF8(*saves)),
                    wxFSW_EVENT_CREATE | wxFSW_EVENT_DELETE | wxFSW_EVENT_RENAME | wxFSW_EVENT_MODIFY)) {
    watcher.reset();
    return;
  }
  watchTimer.Start(kWatchMilliseconds);
}

// Copying one file can raise several events; the flag folds them into one refill at the next tick.
void FileSelDialog::OnFolderChanged(wxFileSystemWatcherEvent& event) {
  if (event.IsError()) return;
  folderChanged = true;
}

void FileSelDialog::OnWatchTimer() {
  // While scenarios are listed the flag is left standing, so a change seen then is still acted on
  // once saved battles are shown.
  if (newGame || !folderChanged) return;
  folderChanged = false;
  Refill();
}

void FileSelDialog::OnControlEvent(wxCommandEvent& event) {
  // The handlers compare template ids, so the window's id is translated back first.
  const int id = TemplateIdOf(event.GetId());
  if (id >= kNewButton && id <= kByDateButton)
    OnStatusChanged();
  else if (id >= kFirstModeButton && id <= kLastModeButton)
    OnModeChanged();
  else if (id == kDeleteButton)
    OnDelete();
  else if (id == kFolderButton)
    OnOpenFolder();
  else if (id == kHelpButton)
    OpenManualAt("user.pdf", "CV_D_FileSel");
  else if (id == kFileList)
    ShowPreview();
}
