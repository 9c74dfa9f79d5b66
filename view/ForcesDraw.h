#pragma once
// The map view layer that draws the battle of the game object on top of the
// terrain: the unit stacks with their counters, symbols and pictures, in two
// passes over the hexes of a repaint (hex furniture first, then units and
// markers). It holds the unit display settings, picks the sheet and cell of
// every unit picture, and scrolls and zooms keeping a hex in view. The 3D
// zoom types draw their units in the layer above.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/Date.h"
#include "Units/Records/AIScripts.h"
#include "view/UnitHighlight.h"
#include "view/MapCopy.h"

class Control;
class MapUnit;

class ForcesDraw : public MapCopy {
 public:
  // The picture kinds of SelectImage beside the 3D sheet numbers.
  static constexpr int kKindSymbols = -1;
  static constexpr int kKindLeaders = 7;
  static constexpr int kKindAnonymous = 8;
  static constexpr int kKindUnits = 9;
  static constexpr int kKindStyleC = 11;
  // Cells of every unit sheet are numbered row by row, 12 to a row; the unit
  // pictures have 10 to a row.
  static constexpr int kCellsPerRow = 12;
  static constexpr int kUnitPicturesPerRow = 10;

  // The game object is read, never owned.
  ForcesDraw(const Map* map, Control* game);
  ~ForcesDraw() override;

  // --- View operations ---
  // Terrain, then the units of the hexes the rectangle touches.
  void DrawMap(XCSurface& surface, const XCRect& mapRect) override;
  // Furniture, units and markers of a block of hexes.
  virtual void DrawUnits(XCSurface& surface, int firstColumn, int firstRow, int columnCount, int rowCount);
  // The battle's season.
  int GetSeason() override;
  // Highlight and script overlay back to none, the battle's map name, then
  // the view's own reset.
  void ResetView() override;

  // --- Pictures ---
  // The sheet to take a picture of a kind from at the current zoom type; null
  // when it is missing. In 3D, kinds 0-6 are the unit sheets a-g and 7-13 the
  // base sheets a-g.
  const XCSheet* SelectImage(int kind) const;
  // Unit pictures are copied at this size: 64 at 2D 200 % and 3D 100 %, else 32.
  int UnitCellSize() const;
  // The top left of cell i of a sheet whose cells are pitch pixels square.
  static XCPoint UnitCellOrigin(int cell, int pitch);
  // The pitch of the symbol, counter and marker cells at the current zoom type.
  int MapCellPitch() const;
  // The symbol sheet cell of a unit in the view's symbol style.
  int SymbolCell(const MapUnit& unit, bool identified, bool forList, int zoom) const;
  // The unit drawn on top of a hex's stack.
  const MapUnit* TopUnit(int column, int row) const;

  // --- Highlights ---
  // Mode 0-17 on, or off when it is the current one; redraws.
  void ToggleHighlight(int mode);
  // Mode 10 for the organisation (off for none) and a unit of it; redraws
  // unless both are the ones shown.
  void HighlightOrganization(const Item* organisation, const Item* item);
  // Mode off without redrawing.
  void ClearHighlight();
  // Mode 15: the enemy hexes the unit at the origin can fire on.
  void ShowFireRange(int range, int column, int row, DirectionSet facing);
  void ClearFireRange();
  // Mode 16 over copies of the two lists of organisations.
  void ShowCommandedUnits(const List<Item*>& own, const List<Item*>& others);
  // When a phase starts: redraws only when what is shown may have changed.
  void RedrawForNewPhase();
  // The highlight of a unit of the hex (0, 1 or 2); mode 15 asks line of
  // sight once per hex per redraw.
  int HighlightOf(const MapUnit& unit, int column, int row) const;
  static XCColour DivisionColour(const Item* organisation);
  // The division bar of a unit over its counter rectangle; `frame` outlines it.
  void DrawDivisionBar(XCSurface& surface, const MapUnit& unit, const XCRect& counter, bool frame);
  HighlightState CurrentHighlight() const;

  // --- Script overlay ---
  // One order of the shown script, ready to draw.
  struct ScriptMarker {
    ScriptOrder order;
    HexCoor from{-1, -1};  // where the arrow starts
    Date until;            // when a later order takes over
    int number = 0;        // 1-based place in the script
  };
  // The markers of the shown script (none when no script is shown).
  void BuildScriptOverlay();
  // The scenario editor's controls of the overlay. ShowScript shows script
  // `index` (-1 none) with no order selected and no highlight.
  void ShowScript(int index);
  // Marks the order of that number; highlights the item's organisation (the
  // item too when it is a leader or unit); no item: no highlight.
  void HighlightScriptOrder(int number, const Item* item);
  // Playback through the markers' dates: the earliest date before 1850, the
  // latest after the default date, one step forward or back (true when the
  // time moved), or back to the default date (every marker shown).
  void PlaybackToStart();
  void PlaybackToEnd();
  bool PlaybackForward();
  bool PlaybackBack();
  void PlaybackStop();
  void ToggleShowObjectives() { ToggleObjectives(); }
  // The arrows of the shown script, over everything else.
  void DrawScriptOverlay(XCSurface& surface);
  // The arrow colours of sides 0 and 1.
  static constexpr XCColour kSideArrowColours[2] = {XCRgb(0, 0, 255), XCRgb(255, 0, 0)};
  // An arrow of the colour from one hex centre to another, broader
  // for larger organisations; nothing without an organisation or a hex.
  void DrawScriptArrow(XCSurface& surface, XCColour colour, const Item* organisation, HexCoor from, HexCoor to);
  // Whether a marker passes the highlight, date and fog filters.
  bool IsMarkerShown(const ScriptMarker& marker) const;
  std::vector<ScriptMarker> scriptMarkers;

  // --- Hex markers ---
  // The objective label box of a hex (map pixels).
  XCRect LabelBoxOf(int column, int row) const;
  // The picture of a fort structure (0-4) at the zoom type; null outside siege titles.
  const XCSheet* FortImage(int structure) const;

  // --- Scrolling and zoom ---
  // Scrolls so that the hex is centred, or (without centre) lies within the
  // middle half of the view; step by step when "Smooth Scroll" is on.
  void ScrollToHex(int column, int row, bool centre);
  // Changes the zoom type keeping the cursor hex (or, with keepCentre, the hex
  // in the middle of the view) in the middle. A type outside the five is
  // taken as 2D 100 %.
  void SetZoom(int type, bool keepCentre);

  // Waits the milliseconds by the program's clock, letting only paints
  // through: the view keeps repainting, clicks and keys wait until after.
  static void BusyWait(int milliseconds);

  // --- Settings, each redrawing the view ---
  void ToggleUnitsShown();
  void ToggleAIOrders();
  void ToggleObjectives();
  void SetShowBases(bool on);  // redraws in 3D only
  void SetShowFlags(bool on);  // redraws in 3D only
  void SetDivisionColors(bool on);
  void SetCarnage(bool on);
  void SetLeadersOnTop(bool on);
  void SetShowSupplySources(bool on);
  void SetAltHighlight(bool on);
  void SetAltOutline(bool on);

  bool unitsShown = true;         // "Units Off" clears it
  bool unitBases = true;          // "Unit Bases"
  bool leaderFlags = true;        // "Leader Flags"
  bool divisionColours = false;   // "Division Colors"
  bool carnage = true;            // "3D Carnage"
  int fireRange = 0;              // of the fire range highlight
  bool leadersOnTop = false;      // "Leaders On Top"
  bool aiOrdersShown = false;     // "AI Orders"
  bool supplySourcesShown = true;  // "Supply Sources"
  int shownScript = -1;           // the AI script whose overlay is shown; -1 none
  int selectedMarker = 0;         // of the script overlay; 0 none
  Date overlayDate;
  bool alternateOverlayColour = false;
  DirectionSet fireRangeFacing{DirectionSet::Up};
  HexCoor fireRangeOrigin{-1, -1};
  List<Item*> ownOrganisations;    // of mode 16
  List<Item*> otherOrganisations;  // of mode 16

 protected:
  // Whether a hex has anything for either pass.
  bool HasSomethingToDraw(int column, int row) const;
  void DrawHexFurniture(XCSurface& surface, int column, int row);
  void DrawHexUnits(XCSurface& surface, int column, int row);
  void DrawHexMarkers(XCSurface& surface, int column, int row);
  void DrawFortStructures(XCSurface& surface, int column, int row);
  void DrawBridge(XCSurface& surface, int column, int row);
  void DrawObjective(XCSurface& surface, int column, int row);
  // The label box under an objective whose picture lies at the square.
  XCRect ObjectiveLabelBox(XCPoint square) const;
  void DrawObjectiveLabel(XCSurface& surface, const XCRect& box, const std::string& text);
  const XCFont& ObjectiveFont(bool large);
  void DrawCombatModifierOverlay(XCSurface& surface, const HexRange& range);
  void DrawUnitStrengthOverlay(XCSurface& surface, const HexRange& range);
  // The "Map Unit Strength" text of a hex, as its enemy may read it.
  std::string HexStrengthLabel(int column, int row) const;
  // The stack of a hex with visible units.
  void DrawStack(XCSurface& surface, int column, int row, bool identified);
  void DrawLeaderOnTop(XCSurface& surface, int column, int row, const MapUnit& unit, XCPoint square);
  void DrawUnitOnTop(XCSurface& surface, int column, int row, const MapUnit& unit, XCPoint square,
                     bool identified);
  void DrawCounterBackground(XCSurface& surface, const MapUnit& unit, int column, int row, XCPoint square);
  void DrawSymbol(XCSurface& surface, const MapUnit& unit, XCPoint square, bool identified);
  void DrawPicture(XCSurface& surface, int column, int row, const MapUnit& unit, XCPoint square, bool identified);
  void DrawFormation(XCSurface& surface, const MapUnit& unit, XCPoint square);
  void DrawCounterMarks(XCSurface& surface, const MapUnit& unit, XCPoint square, bool identified);
  // Cell `cell` of the kind's sheet, cells of `pitch`, copied at the unit
  // cell size onto the square's top left.
  void DrawSheetCell(XCSurface& surface, int kind, int cell, int pitch, XCPoint square);
  // The top left of the S x S square centred on the hex.
  XCPoint CounterSquare(int column, int row) const;
  void ForgetFireRangeHexes() const;

 private:
  // Mode 15 by hex for the redraw under way: -1 not asked, else 0 or 1.
  mutable std::vector<int8_t> fireRangeHexes;
  std::array<std::unique_ptr<XCFont>, 2> objectiveFonts;  // normal 10, bold 12
};
