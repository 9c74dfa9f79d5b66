#pragma once
// The frame layer of the "File" menu and of every way a battle enters or
// leaves the game: the start-up action after the first paint, a new
// scenario with its set-up dialog, opening and saving battles in the file
// kind of the play mode, the File Selection dialog, replays, snapshots, the
// save of a campaign battle on close and the hot-seat hand-over. The battle
// itself is read and written by the game object; a read that fails leaves
// the battle that was there, and then nothing is saved, sent or started.

#include <array>
#include <cstdint>
#include <string>

#include "cvb/DisplayMenu/DisplayMenu.h"

// Where a battle named at start-up or in the File Selection dialog is read
// from: a name under "Scenarios" is looked for under "Saves", a name under
// "Saves" or an absolute path stays as given, any other goes under "Saves".
std::string SavedBattlePath(const std::string& name);

// What a new battle starts with, from the set-up dialog of the situation.
struct ScenarioSetup {
  std::array<int, 2> modes{0, 0};
  std::array<bool, 2> fog{false, false};
  int advantage = 0;
  uint32_t rules = 0;
};

class FileMenu : public DisplayMenu {
 public:
  // The commands of the menu whose refusals FileMenu checks.
  enum class FileCommand { New, Open, Save, Selection, Snapshot };

  FileMenu(const CharString& startFile, int requestedMode, bool openBattle, bool campaignBattle, int campaignSide,
           const GameFactory& factory = DefaultGameFactory);

  // --- Commands (101-107; 108 is the frame's Exit) ---
  void OnNew();
  void OnOpen();
  void OnFileSave() override;
  void OnFileSaveAs() override;
  void OnSelection();
  void OnSnapshot();
  void OnReplay();
  // The text a command is refused with now; empty when it may run.
  std::string RefusalOf(FileCommand command);

  // --- Document hooks ---
  bool CanClose() override;
  void NewDocument() override;
  bool ReadDocument(std::istream& in, const CharString& path) override;
  // Whether the document's text reads whole in the current play mode.
  bool DocumentReadsWhole(const std::string& text) const;
  bool WriteDocument(std::ostream& out) override;
  void GetOpenFileData(XCData& data) override;
  void GetSaveFileData(XCData& data) override;

  // --- Frame hooks ---
  bool OnGameLoaded() override;
  bool AdvancePhase(bool send) override;
  // The first paint: the start-up action follows once the frame is painted.
  bool OnFirstShow() override;
  // Runs the File Selection dialog (when asked for), enters the requested
  // mode and opens or starts the file of the command line. False when a
  // scenario named there could not be started.
  bool RunStartupAction();
  void OnSessionKey() override;

  // --- Starting and opening ---
  // Reads the scenario (a name under "Scenarios") after its set-up dialog;
  // false, changing nothing, when it is missing or cannot be read.
  bool StartScenario(const std::string& name);
  // Opens a saved battle by name (see SavedBattlePath); a missing file is
  // ignored, one that cannot be read is reported and changes nothing.
  // True when the battle was read.
  bool OpenBattleFile(const std::string& name);
  void PaintLoadedMap();
  ScenarioSetup AskScenarioSetup();
  // The File Selection dialog; its choice becomes the start file, the
  // requested mode and the open-battle flag. True on OK.
  bool RunFileSelection();
  void SetDataDirectory(const char* folder) { SetDirectory(folder); }

  // What the command line or the File Selection dialog asked for.
  CharString startFile;
  int requestedMode = 0;
  bool openBattle = false;

 private:
  void EnterRequestedMode();
  // Normalises the start file to a saved battle's path and opens it.
  void OpenStartFile();
  void OnFileCommand(wxCommandEvent& event);

  wxDECLARE_EVENT_TABLE();
};
