#pragma once
// The Settings menu: the editor's boolean settings, the 2D unit symbols,
// the initial view, the place of the hex information pane, the path read-out
// of the map view and Clear Settings.

#include "ApplWindow.h"

namespace cvedit {

class OptionsMenu : public ApplWindow {
 public:
  explicit OptionsMenu(std::unique_ptr<Control> scenario = nullptr);

  // Runs a Settings command as the menu does.
  void RunSettingsCommand(int id);
  // Whether the command's item shows its check mark.
  bool IsSettingChecked(int id) const;
  // 1350 is offered only while the column-of-march rule is in force.
  bool IsSettingEnabled(int id) const;

 private:
  void OnSettingsCommand(wxCommandEvent& event);
  void OnUpdateSettings(wxUpdateUIEvent& event);

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
