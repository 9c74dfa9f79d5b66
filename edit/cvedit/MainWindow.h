#pragma once
// The top of the scenario editor's frame chain: the Help menu with the
// parameter data, and the extras of window creation (the program's icons).

#include "FileMenu.h"

class ParameterDialog;

namespace cvedit {

class MainWindow : public FileMenu {
 public:
  explicit MainWindow(const std::string& commandLineScenario, std::unique_ptr<Control> scenario = nullptr);

  int OnCreate() override;
  void HideMainDialogs() override;

  ParameterDialog* Parameters() const { return parameterDialog; }

 private:
  void OnHelp(wxCommandEvent& event);
  void OnEraseBackground(wxEraseEvent&) {}

  ParameterDialog* parameterDialog = nullptr;  // a child window of the frame

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
