#pragma once
// The modal "File Selection Dialog": the player picks a play mode, a new
// scenario or a saved battle, and the file, with a preview of its title,
// number of turns, designer and description read straight from the file.
// Scenarios come from "Scenarios", saved battles of the chosen mode from
// "Saves", which is watched while saved battles are listed so that a file
// copied there shows up within a second. The listing and the preview are
// plain functions, so they are tested without a window.

#include <wx/fswatcher.h>
#include <wx/timer.h>

#include <ctime>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "xmfc/CSmartDialog.h"

inline constexpr char kFileSelDialogTemplate[] = "FileSelDialog";

// One listed file: its name and last-write time.
struct ListedFile {
  std::string name;
  std::time_t written = 0;
};

// The plain files of the folder whose names end in the extension (".scn",
// any case), sorted by name without regard to case, or newest first; equal
// keys keep the order the folder gave. A missing folder lists nothing.
std::vector<ListedFile> ListFolderFiles(const std::string& folder, const std::string& extension, bool newestFirst);

// The extension a play mode's battles are saved with: ".btl", ".btx",
// ".bte", ".btt"; ".scn" for any other mode.
const char* SavedBattleExtension(int playMode);

// What the preview shows of a file.
struct FilePreview {
  std::string title, turns, designer, description;
  bool encrypted = false;
};

// Reads the preview from a file's text. `scenario`: the file is a scenario
// (designer and description follow its scripts); `exchange`: a play-by-e-mail
// or hot-seat battle, whose first line tells whether it is encrypted;
// `network`: a network battle, whose text shows nothing. Lines are read at
// most 1,024 characters at a time, and the read stops at the end of the
// file whatever the counts in it claim.
FilePreview ReadFilePreview(std::istream& in, bool scenario, bool exchange, bool network);

// A name the list shows as a saved battle: it contains ".bt" and not ".sc".
bool IsSavedBattleName(const std::string& name);

class FileSelDialog : public CSmartDialog {
 public:
  static constexpr int kDeleteButton = 113, kFolderButton = 115, kHelpButton = 9;
  static constexpr int kNewButton = 101, kByNameButton = 102, kByDateButton = 103;
  static constexpr int kFirstModeButton = 104, kLastModeButton = 108;
  static constexpr int kFileList = 109, kTitleField = 110, kTurnsField = 114;
  static constexpr int kDesignerField = 111, kDescriptionField = 112;
  static constexpr int kWatchTimer = 1, kWatchMilliseconds = 1000;

  FileSelDialog(const std::string& templateName, wxWindow* parent);
  ~FileSelDialog() override;

  bool OnInitDialog() override;

  // The results the caller reads after OK.
  bool IsNewGame() const { return newGame; }
  int PlayMode() const { return playMode; }
  const std::string& SelectedFile() const { return selectedFile; }

  void OnStatusChanged();
  void OnModeChanged();
  void OnDelete();
  void OnOpenFolder();
  void ShowPreview();
  // The list anew from the folder of the status and mode chosen.
  void Refill();
  // Timer 1: a change in "Saves" refills the list of saved battles.
  void OnWatchTimer();

 private:
  bool IsChecked(int id) const;
  void EnableControl(int id, bool enable);
  void SetField(int id, const std::string& text);
  void StartWatch();
  void OnControlEvent(wxCommandEvent& event);
  void OnFolderChanged(wxFileSystemWatcherEvent& event);

  bool newGame = true;
  int playMode = 0;
  std::string selectedFile;
  std::unique_ptr<wxFileSystemWatcher> watcher;
  bool folderChanged = false;
  wxTimer watchTimer;
};
