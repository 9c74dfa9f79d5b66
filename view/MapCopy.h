#pragma once
// The map view layer that turns mouse actions on the map into cursor moves
// and five callbacks to the owning window (cursor moved, double click, right
// click, right click with Alt, Right Alt or Shift, drag released); it shows
// the range read-out of a Shift click, lets the cursor follow the mouse while
// roaming, and records the path the player drags. It also holds the unit,
// effect and 3D sheets, loaded when the window is created and freed with the
// view. Scenario editing (the view state's all-units flag) differs where
// noted.

#include <array>
#include <memory>
#include <string>

#include "addons/Callback.h"
#include "addons/List.h"
#include "view/JumpMap.h"
#include "view/KeyState.h"
#include "view/SecondPressFilter.h"

class Control;

// The "Unit Symbols" setting: which of the three 2D symbol sheets is drawn.
enum UnitSymbolStyle { SymbolsGraphical = 0, SymbolsNato = 1, SymbolsBlock = 2, kSymbolStyleCount = 3 };

class MapCopy : public JumpMap {
 public:
  static constexpr int k2DZoomCount = 3;
  static constexpr int k3DZoomCount = 2;
  static constexpr int k3DSheetCount = 7;

  // The game object is read and its undo record changed, never owned; it may
  // be null for a view of a bare map.
  MapCopy(const Map* map, Control* game);
  ~MapCopy() override;
  // Creates the window (MapDraw) and loads the unit pictures.
  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY);
  void LoadUnitImages();

  // --- Repaints and jumps ---
  void DrawHexAndNeighbours(int column, int row);
  void DrawHexes(const List<HexCoor>& hexes);
  // Centres the hex at a whole-map point and puts the cursor on it.
  void JumpToPoint(int x, int y);
  // Kind 0 the explosion sheet, 1 the firing sheet, of the zoom's size.
  const XCSheet* EffectSheet(int kind) const;
  // The 3D base sheet with the kind's letter (0-6), of the zoom's size.
  const XCSheet* BaseSheet(int kind) const;

  // --- Map mouse ---
  void SetRoaming() { roaming = true; }
  void ClearRoaming() { roaming = false; }
  bool IsRoaming() const { return roaming; }
  // Lifts the trail marks of the undo record (and the record) off the map;
  // the dragged path stays.
  void ClearDragMarks();
  // The read-out of the editing case: steps and cost of a path search from
  // the cursor hex; the path is marked as a trail.
  int EditingPathSearch(HexCoor to, int& cost);
  // The hex under a client point.
  HexCoor HexAtClientPoint(int x, int y) const;
  // All nine points a fifth of a hex around the point lie in the hex.
  bool IsWellInsideHex(int column, int row, int x, int y) const;
  void ExtendDragPath(HexCoor hex);
  // Tests read the keys from a state of their own.
  void SetKeyState(std::unique_ptr<KeyState> state) { keys = std::move(state); }
  // The modifier keys as the map's mouse actions read them; the window's
  // commands that follow a click read the same.
  const KeyState& Keys() const { return *keys; }

  int unitSymbols = SymbolsGraphical;
  bool beepOnError = true;   // "beep"
  bool smoothScroll = false;  // "smooth"
  bool dragPath = false;      // "drag_path"
  std::array<int, 2> searchValues{1, 1};
  HexCoor rangeHex{-1, -1};   // where the range read-out stands; (-1, -1) for none
  HexCoor lastPathHex{-1, -1};
  // The hexes dragged, the start hex first; the moves follow it when not empty.
  List<HexCoor> draggedPath;

  // The owning window stores its callbacks here; the view raises them with no
  // arguments and deletes them. An absent one is skipped.
  std::unique_ptr<Callbackk> cursorMovedCallback;
  std::unique_ptr<Callbackk> doubleClickCallback;
  std::unique_ptr<Callbackk> rightClickCallback;
  std::unique_ptr<Callbackk> modifiedRightClickCallback;
  std::unique_ptr<Callbackk> dragReleaseCallback;

 protected:
  using Sheet = SheetFile;

  bool IsEditing() const { return showAll; }
  bool HasSelectedUnits() const;
  bool IsMeleePhase() const;
  // Starts a dragged path at the cursor hex when a path may be dragged now.
  void StartDragPath();
  void ShowRangeReadout(HexCoor hex);
  void ClearRangeReadout(bool force);
  void RestartDragPath();
  static void Raise(const std::unique_ptr<Callbackk>& callback);

  void OnLButtonDown(wxMouseEvent& event);
  void OnLButtonUp(wxMouseEvent& event);
  void OnLButtonDblClk(wxMouseEvent& event);
  void OnRButtonDown(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void ReleaseCapture();

  Control* game = nullptr;
  // [style][2D zoom type]: "2DSymbols25a" ... "2DSymbols100c".
  std::array<std::array<Sheet, k2DZoomCount>, kSymbolStyleCount> symbols2D;
  // [0] for 2D 100 %, [1] for 2D 200 %: "Units50", "Leaders50", "Anon50" ...
  std::array<Sheet, 2> unitPictures, leaderPictures, anonPictures;
  // [3D zoom]: "3DSymbols50", "3DSymbols100".
  std::array<Sheet, k3DZoomCount> symbols3D;
  // [3D zoom]: "3DExplosion50", "3DExplosion100" and "3DFiring50", "3DFiring100".
  std::array<Sheet, k3DZoomCount> explosionSheets, firingSheets;
  // [structure][zoom type]: wall, second wall, gate, tower, second tower
  // ("2DWalls50" ... "3DTower2100"); loaded in siege titles only.
  static constexpr int kFortStructureCount = 5;
  std::array<std::array<Sheet, kZoomTypeCount>, kFortStructureCount> fortImages;
  // [3D zoom][letter a-g]: "3DUnits50a" ... and "3DBases50a" ...
  std::array<std::array<Sheet, k3DSheetCount>, k3DZoomCount> units3D, bases3D;

  bool dragArmed = false;
  bool roaming = false;

 private:
  std::unique_ptr<KeyState> keys;
  SecondPressFilter secondPress;

  wxDECLARE_EVENT_TABLE();
};
