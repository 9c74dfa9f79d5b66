#pragma once
// The frame layer of the "Settings" menu, directly on the frame base: each
// command changes one of the game's options (whose change handler does the
// rest), shows the battle's optional rules read-only, or clears every
// setting. One update handler sets the check marks of the whole menu.

#include "cvb/Appl/ApplWindow.h"

class OptionsMenu : public ApplWindow {
 public:
  using ApplWindow::ApplWindow;

  // The command of a Settings item; false for an id that is none.
  bool RunSettingsCommand(int id);
  // Whether a Settings item shows its check mark now.
  bool IsSettingsItemChecked(int id);

  void OnToggleToolBar();
  void OnOptionalRules();
  void OnClearSettings();

  // The toolbar type "None" returns to; the built-in medium bar at start.
  static int rememberedToolBarType;

 private:
  void OnSettingsCommand(wxCommandEvent& event);
  void OnClearSettingsCommand(wxCommandEvent&) { OnClearSettings(); }
  void OnVolumeCommand(wxCommandEvent&) {}
  void OnUpdateSettings(wxUpdateUIEvent& event);

  wxDECLARE_EVENT_TABLE();
};
