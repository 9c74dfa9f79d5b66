#pragma once
// The hex information panel beside the map: the terrain box of the hex under
// the map's cursor and one box per unit and leader of its stack, paged by two
// arrows when they do not fit. It owns the unit selection (row n = stack
// position n) and calls the window after every change of it. Everything is
// drawn into a back buffer of screen size, then copied to the window.
//
// The work is split by topic: HexInfo.cpp (window, layout, paging, mouse and
// selection), HexInfoBoxes.cpp (unit, leader and unknown boxes),
// HexInfoTerrain.cpp (the terrain box and the hexside diagram).

#include <wx/window.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Base/HexCoor.h"
#include "addons/Callback.h"
#include "view/HexInfoSelection.h"
#include "view/HexInfoText.h"
#include "xmfc/SheetFile.h"
#include "xmfc/XCSurface.h"

class Control;
class Draw;
class MapUnit;
struct TerrainLines;

// Where the window docks the panel.
enum HexInfoPosition : int { HexInfoLeft = 0, HexInfoRight = 1, HexInfoTop = 2, HexInfoBottom = 3, HexInfoUndocked = 4 };

class HexInfo : public wxWindow {
 public:
  // The docked panel's width (left, right) or height (top, bottom).
  static constexpr int kDockedWidth = 196;
  static constexpr int kDockedHeight = 133;
  static constexpr int kBoxHeight = 129;
  // Unit commands read at most this many selected rows.
  static constexpr int kMaxSelectedRows = 128;

  // The panel's pictures of the "Info" folder.
  enum Picture : int {
    TerrainH, TerrainV, BlankboxH, BlankboxV, Unitbox, Leaderbox, Unitname, SideAArmy, SideBArmy, Unknown,
    Units, Leaders, Anon,
    ShiftUpU, ShiftUpD, ShiftUpX, ShiftDownU, ShiftDownD, ShiftDownX,
    ShiftLeftU, ShiftLeftD, ShiftLeftX, ShiftRightU, ShiftRightD, ShiftRightX,
    PictureCount
  };

  // Game object and map view are read, never owned.
  HexInfo(Control* game, Draw* view);
  ~HexInfo() override;
  // Creates the window, the back buffer, the symbol sheet (published for the
  // unit lists) and the pictures.
  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY);

  // --- The shown hex and the selection ---
  // Shows the hex with the given stack rows selected (0-based); the window is
  // told of the selection unless the hex's units may not be shown.
  void SelectHex(int column, int row, const int* rows, int count);
  void SetHex(int column, int row);
  void SelectUnit(int row);
  void DeselectAll();
  // Selects every row (column-of-march followers only while everything is
  // shown), or deselects all when any row is selected.
  void ToggleSelectAll();
  // Takes ownership; called after every change of the selection.
  void SetSelectionCallback(std::unique_ptr<Callbackk> callback) { selectionCallback = std::move(callback); }
  const HexInfoSelection& StackList() const { return stackList; }
  HexCoor Hex() const { return hex; }

  // --- Layout and drawing ---
  using wxWindow::SetPosition;
  void SetPosition(int newPosition);
  int Position() const { return position; }
  // Redraws the whole panel into the back buffer and onto the window.
  void Repaint();
  int DetailMode() const { return detailMode; }
  int FirstBox() const { return firstBox; }
  bool MoreBoxes() const { return moreBoxes; }
  bool ArrowsShown() const { return arrowsShown; }
  const XCSurface* BackBuffer() const { return backBuffer.get(); }
  const XCSheet* Image(Picture picture) const { return images[picture].get(); }
  int UnitBoxWidth() const { return unitBoxWidth; }
  int LeaderBoxWidth() const { return leaderBoxWidth; }

  // --- Mouse actions (the event handlers call these; tests too) ---
  void LeftDown(int x, int y, bool shift);
  void LeftUp(int x, int y);
  void RightDown(bool shift);
  void RightUp();
  // The stack row under a point of the client area; -1 for none.
  int RowAt(int x, int y, bool shift) const;
  // Where the paging arrows stand after the last repaint.
  XCRect BackArrowRect() const;
  XCRect ForwardArrowRect() const;

  // --- What the last repaint wrote, for checks ---
  bool recordTexts = false;
  const std::vector<PanelText>& RecordedTexts() const { return recordedTexts; }

 private:
  bool IsHorizontal() const { return position == HexInfoTop || position == HexInfoBottom; }
  void RefillStackList(const int* rows, int count);
  void CallSelectionCallback();
  bool IsColumnFollower(int row) const;
  const MapUnit* UnitAtRow(int row) const;
  // The size a unit takes in the panel.
  int BoxWidth(const MapUnit& unit) const;

  // --- Repaint steps ---
  void DrawBackground();
  void DrawTerrainPicture();
  void DrawStackBoxes();
  void DrawArrows();
  bool InBoxArea(int x, int y) const;
  void PaintWindow();

  // --- Drawing primitives ---
  void Cell(Picture picture, int sx, int sy, int w, int h, int x, int y);
  void Text(const PanelText& text);
  void Text(std::string text, const XCRect& rect, XCColour colour, PanelFont font,
            PanelTextStyle style = PanelTextStyle::Shadow, Align align = Align::Left);
  int SheetWidthOf(Picture picture) const { return Image(picture) ? Image(picture)->Width() : 0; }
  int SheetHeightOf(Picture picture) const { return Image(picture) ? Image(picture)->Height() : 0; }
  const XCFont& Font(PanelFont font) const { return *fonts[static_cast<size_t>(font)]; }

  // --- Boxes (HexInfoBoxes.cpp) ---
  bool IsUnderFog(const MapUnit& unit) const;
  bool IsHidden(const MapUnit& unit) const;
  void DrawBoxFrame(const MapUnit& unit, bool selected, bool leader);
  void DrawNamePlate(const MapUnit& unit, int x, int y);
  void DrawUnitSymbol(const MapUnit& unit, int x, int y);
  void DrawBoxNames(const MapUnit& unit, int x, int y);
  void DrawUnitBox(const MapUnit& unit, bool selected);
  void DrawUnitStatistics(const MapUnit& unit, int x, int y);
  void DrawStrengthLines(const MapUnit& unit, int x, int y);
  void DrawQualityLine(const MapUnit& unit, int x, int y);
  void DrawPhaseLine(const MapUnit& unit, int x, int y);
  void DrawFatigueLine(const MapUnit& unit, int x, int y);
  void DrawTypeLines(const MapUnit& unit, int x, int y);
  void DrawFormationWord(const MapUnit& unit, int x, int y);
  void DrawStatusWords(const MapUnit& unit, int x, int y);
  void DrawLeaderBox(const MapUnit& unit, bool selected);
  void DrawPortrait(const MapUnit& unit, int x, int y);
  void DrawCommandLetter(const MapUnit& unit, int x, int y);
  void DrawDetailBackground(int x, int y);
  void DrawDetailNames(const MapUnit& unit, int x, int y);
  void DrawDetailUnitBox(const MapUnit& unit, bool selected);
  void DrawDetailLeaderBox(const MapUnit& unit, bool selected);
  void DrawUnknownBox();
  // The statistics line at the line offset in its 18-px rectangle.
  void StatisticsLine(const std::string& text, int x, int y, XCColour colour);

  // --- Terrain box (HexInfoTerrain.cpp) ---
  void DrawTerrainText(const XCRect& area);
  // The strength of the hex's fort element, exactly or as a bar.
  void AddFortLines(TerrainLines& lines);
  void DrawHexsideDiagram(const XCRect& area);

  Control* game;
  Draw* view;
  HexCoor hex{0, 0};
  int position = HexInfoLeft;
  std::unique_ptr<XCSurface> backBuffer;
  std::shared_ptr<XCSheet> symbolSheet;
  std::array<SheetFile, PictureCount> images;
  std::unique_ptr<Callbackk> selectionCallback;
  int detailMode = 0;
  std::array<std::unique_ptr<XCFont>, kPanelFontCount> fonts;
  HexInfoSelection stackList;
  int unitBoxWidth = 0;
  int unitBoxHeight = kBoxHeight;
  int leaderBoxWidth = 0;
  int leaderBoxHeight = kBoxHeight;
  int firstBox = 0;
  bool moreBoxes = false;
  bool arrowsShown = false;
  bool backPressed = false;
  bool forwardPressed = false;
  int xCursor = 0;
  int yCursor = 0;
  int lineOffset = 0;
  std::vector<PanelText> recordedTexts;

  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnRightUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  wxDECLARE_EVENT_TABLE();
};
