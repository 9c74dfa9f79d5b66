#pragma once
// The base of the scenario editor's frame chain. It owns the scenario (a
// whole game object), the map view, the hex information pane, the status
// bar, the toolbar and the unit dialog; it lays them out, keeps the hot spot,
// the pane and the status bar in step, loads and saves the editor's settings,
// and offers the seven hooks through which the menu layers above take part.
// Its work is split by topic: ApplWindow.cpp (construction, creation, hooks,
// cursor and selection), ApplWindowOptions.cpp, ApplWindowToolBar.cpp,
// ApplWindowOverlays.cpp (the overlays that follow the selection).
//
// The editor's classes bear the game's names; the namespace keeps them apart.

#include <wx/menu.h>
#include <wx/timer.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Ai/Control/Control.h"
#include "EditorOptions.h"
#include "addons/CharString.h"
#include "addons/List.h"
#include "cvb/Appl/MapStatus.h"
#include "Units/MinPath/MinPath.h"
#include "xmfc/XCWindow.h"


class MapUnit;
class Draw;
class HexInfo;
class XCDrawnToolBar;

namespace cvedit {

class UnitDialog;

// The frame's keyboard state, so that tests can hold Ctrl down.
struct ModifierKeys {
  virtual ~ModifierKeys() = default;
  virtual bool IsControlDown() const;
  virtual bool IsRightAltDown() const;
  virtual bool IsAltDown() const;
};

class ApplWindow : public XCWindow {
 public:
  static constexpr int kToolBarId = 0xE800;
  // The map view's cursors for placing and moving.
  static constexpr int kPlaceCursor = 5;
  static constexpr int kMoveCursor = 2;

  // The game object is the one given, or a new empty one.
  explicit ApplWindow(std::unique_ptr<Control> scenario = nullptr);
  ~ApplWindow() override;

  // The window's creation, run by the program once the frame exists and
  // extended by the layers above: windows, settings, status bar, toolbar,
  // pane, menu, dialogs. 0, or -1 when the window failed.
  virtual int OnCreate();

  // --- The hooks of the layers, in their order ---
  virtual void HideDialogs() {}
  virtual void ResetViews();
  virtual void CreateDialogs() {}
  virtual void DestroyDialogs() {}
  virtual CharString GetStatusText();
  virtual bool OnFirstShow() { return true; }
  virtual void HideMainDialogs() {}

  // --- Hot spot, selection, status bar and caption ---
  void ClearSightMarker();
  void UpdateCursorHex();
  void MoveCursorTo(int column, int row);
  void JumpToHex(int column, int row, bool centre);
  void RefreshAtCursor();
  void ShowHexAndSelect(int column, int row, const int* positions, int count);
  void UpdateStatusText();
  // A refusal stands in the status bar for kRefusalMilliseconds, then the
  // scenario's status returns.
  void ShowStatusError(const std::string& text);
  static constexpr int kRefusalMilliseconds = 5000;
  wxTimer& RefusalTimer() { return refusalTimer; }
  // Every change of the scenario (Header, Description, an edit on the map)
  // shows in the status bar at once, and ends a refusal shown there.
  void SetDirty(bool value);
  void UpdateCaption();
  void UpdateSelection();
  // The pane's selected rows (0-based), however many.
  std::vector<int> SelectedRows() const;

  // --- Overlays that follow the selection (ApplWindowOverlays.cpp) ---
  // The command ranges of the selected leaders.
  void HighlightCommandRange();
  // The hexes the selected unit can reach; with nothing selected, the last
  // path the editor's searches laid out for each kind of unit.
  void HighlightReachableHexes();
  // The placing toggle, inverted while Ctrl (without Right Alt) is held.
  bool IsMoveMode() const;
  void TogglePlacing();
  void ToggleFullScreen();
  bool IsFullScreen() const { return fullScreen; }
  // Zoom type 0 to 4 at the hot spot, or with Alt or Right Alt held at the
  // middle of the view. A 3D type without the 3D symbols changes nothing.
  void SelectZoom(int type);
  // The organisation of the pane's first selected unit lights up; none when
  // that unit's side plays with fog of war.
  void HighlightSelectedOrganization();

  // --- Layout and the toolbar ---
  void OnSize(int width, int height);
  void Relayout();
  void RebuildToolBar();
  XCDrawnToolBar* ToolBar() const { return toolBar; }

  // --- Settings (ApplWindowOptions.cpp) ---
  void RegisterOptions();
  void SaveOptions();
  // Settings command 40005: asks, then forgets the dialog places and resets
  // every option (each callback runs).
  void ClearSettings();
  EditorOptionSet& Options() const { return TheEditorOptions(); }

  // --- Commands: layers wire theirs; the rest of the menu stays greyed ---
  void WireCommands(std::initializer_list<int> ids) { wired.insert(ids); }
  bool IsWired(int id) const { return wired.count(id) != 0; }

  // The first paint runs the start-up action once.
  void OnFirstPaint();
  bool Destroy() override;

  Control* Game() const { return game.get(); }
  Draw* MapView() const { return mapView; }
  HexInfo* Panel() const { return hexInfo; }
  MapStatus* StatusBar() const { return statusBar; }
  UnitDialog* Units() const { return unitDialog; }
  wxMenuBar* MainMenu() const { return mainMenu; }
  bool Has3DSymbols() const { return has3DSymbols; }
  void SetKeys(std::unique_ptr<ModifierKeys> source) { keys = std::move(source); }
  const ModifierKeys& Keys() const { return *keys; }
  // The screen width the toolbar is chosen for; tests set their own.
  int screenWidth = 0;
  bool firstPaintPending = true;
  List<ReachableHex> reachableHexes;

 protected:
  void LoadMainMenu();

 private:
  void OnSizeEvent(wxSizeEvent& event);
  void OnKeyDownEvent(wxKeyEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  void OnPlacingCommand(wxCommandEvent&) { TogglePlacing(); }
  void OnUpdatePlacing(wxUpdateUIEvent& event);
  void OnFollowMouseCommand(wxCommandEvent& event);
  void InstallOptionHandlers();
  void InstallViewCallbacks();
  void OnCursorMoved();
  void OnDoubleClick();
  const MapUnit* UnitInStack(HexCoor hex, int row) const;
  bool CreateToolBar();
  void DestroyToolBar();
  void ApplyCursor();

  std::unique_ptr<Control> game;
  Draw* mapView = nullptr;
  HexInfo* hexInfo = nullptr;
  MapStatus* statusBar = nullptr;
  wxWindow* toolBarHost = nullptr;
  XCDrawnToolBar* toolBar = nullptr;
  UnitDialog* unitDialog = nullptr;
  wxMenuBar* mainMenu = nullptr;
  std::unique_ptr<EditorOptionRegistry> optionRegistry;
  // Each option's word as loaded, to save only what changed.
  std::array<int32_t, kEditorOptionCount> loadedWords{};
  std::unique_ptr<ModifierKeys> keys;
  std::set<int> wired;
  bool placing = true;
  bool fullScreen = false;
  bool has3DSymbols = false;
  bool destroyed = false;
  wxTimer refusalTimer{this};

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
