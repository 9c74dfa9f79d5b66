#pragma once
// The top of the scenario editor's frame chain: the Help menu and the extras
// of window creation (the program's icons and the game's parameter dialog).

#include "FileMenu.h"

class ParameterDialog;

namespace cvedit {

class MainWindow : public FileMenu {
 public:
  explicit MainWindow(const std::string& commandLineScenario, std::unique_ptr<Control> scenario = nullptr);

  ~MainWindow() override;

  int OnCreate() override;
  void HideMainDialogs() override;
  ParameterDialog* Parameters() const { return parameterDialog; }

 private:
  void OnHelp(wxCommandEvent& event);
  void OnEraseBackground(wxEraseEvent&) {}

  ParameterDialog* parameterDialog = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
