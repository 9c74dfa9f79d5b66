#pragma once
// The File and Scenario menus and the document hooks: a scenario file is the
// game's scenario text followed by the editor's description; opening one
// runs the scenario checks. Also the first-show action (the command-line
// scenario, or File Open when the settings ask for it), the list of
// order-of-battle ids and the order of battle written back to its file.

#include <string>

#include "DisplayMenu.h"
#include "addons/AtomicFile.h"
#include "Scenario/Scenario/ScenarioDescription.h"

namespace cvedit {

class FileMenu : public DisplayMenu {
 public:
  FileMenu(const std::string& commandLineScenario, std::unique_ptr<Control> scenario = nullptr);

  // --- The document hooks ---
  void NewDocument() override;
  bool ReadDocument(std::istream& in, const CharString& path) override;
  bool WriteDocument(std::ostream& out) override;
  void GetOpenFileData(XCData& data) override;
  void GetSaveFileData(XCData& data) override;
  bool OnFirstShow() override;

  // Opens the scenario named on the command line (relative to the home
  // folder) as File Open reads a file, but leaves it modified and without a
  // file path, so that a save asks for a name.
  bool OpenScenarioFile(const std::string& path);

  // --- Commands ---
  void OnWriteOrgIds();
  // Writes the order-of-battle id list to the file through a temporary one.
  SaveResult WriteOrgIds(const std::string& path) const;
  void OnWriteOrderOfBattle();
  void OnShowFileNames();
  // The Header and Description dialogs; OK applies what they hold.
  void OnHeader();
  void OnDescription();
  // Asks, then every unit of the scenario back to full strength.
  void OnRestoreUnits();
  void OnCheckLeaders();
  void OnCheckAI();
  void OnConditions(int season);

  ScenarioDescription& Description() { return description; }
  const std::string& CommandLineScenario() const { return commandLineScenario; }

 private:
  // Reads the scenario and its description into the frame; false (and the
  // scenario, description and views as they were) when the text fails.
  bool ReadScenario(std::istream& in, const char* failureCaption, const char* failureText);
  void ShowCheckReports();
  // One file dialog of New: the name chosen in the folder, or nothing when
  // the dialog was cancelled or the file lies elsewhere (refused).
  bool ChooseDataFile(const char* folder, const char* extension, const char* filter, const char* what,
                      CharString& name);
  // Back to an empty battle, with nothing left that points into the order
  // of battle.
  void ForgetScenario();
  // The state of a new editor: no map, order of battle or data file names.
  void ClearToEmptyScenario();
  void OnCommand(wxCommandEvent& event);
  void OnUpdateConditions(wxUpdateUIEvent& event);

  std::string commandLineScenario;
  ScenarioDescription description;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
