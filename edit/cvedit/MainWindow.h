#pragma once
// The top of the scenario editor's frame chain: the Help menu and the extras
// of window creation (the program's icons).

#include "FileMenu.h"

namespace cvedit {

class MainWindow : public FileMenu {
 public:
  explicit MainWindow(const std::string& commandLineScenario, std::unique_ptr<Control> scenario = nullptr);

  int OnCreate() override;

 private:
  void OnHelp(wxCommandEvent& event);
  void OnEraseBackground(wxEraseEvent&) {}

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
