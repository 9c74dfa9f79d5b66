#pragma once
// The game's frame: the top of the chain of menu layers. It adds the Help
// menu, the log-level keys (Ctrl+Alt+0 to 9), the parameter-data and volume
// dialogs, the program's icon, and the five handlers that turn mouse actions
// on the map into unit commands: cursor moved, double click, right click,
// right click with Alt or Shift, and a drag released on another hex.

#include <string>

#include "cvb/FileMenu/FileMenu.h"

class ParameterDialog;
class VolumeDialog;

// The text of the About box.
std::string AboutText(int titleType);

class MainWindow : public FileMenu {
 public:
  static constexpr char kCaption[] = "Vellmark";

  MainWindow(const CharString& startFile, int requestedMode, bool openBattle, bool campaignBattle, int campaignSide,
             const GameFactory& factory = DefaultGameFactory);
  ~MainWindow() override;

  int OnCreate() override;
  void HideMainDialogs() override;

  // --- The map's mouse actions ---
  void OnCursorHexChanged();
  void OnHexDoubleClick();
  void OnHexRightClick();
  void OnHexModifiedRightClick();
  void OnHexDragReleased();

  // --- Help menu, volume and log keys (1401-1417, 1111) ---
  // Runs the command; false for an id that is none of them.
  bool RunHelpCommand(int id);

  ParameterDialog* Parameters() const { return parameterDialog; }
  VolumeDialog* Volume() const { return volumeDialog; }

 private:
  void InstallMapCallbacks();
  // A right click, drag or modified click in move mode: the attack when the
  // click is one, otherwise the move of the selection.
  void AttackOrMove();
  void OnHelpCommand(wxCommandEvent& event);
  void OnEraseBackground(wxEraseEvent&) {}
  void OnActivateApp(wxActivateEvent& event);

  ParameterDialog* parameterDialog = nullptr;
  VolumeDialog* volumeDialog = nullptr;

  wxDECLARE_EVENT_TABLE();
};
