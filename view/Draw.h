#pragma once
// The main map view: the one view of the chain that the game window creates.
// On top of what the lower layers draw it shows what only the running game
// has: the hex overlays of the View menu (every hex outside the overlay is
// shaded), night shading, the combat marks (the prepared melee, the hex that
// blocked the last sight line, the last fire and its line), the movement
// trail and the computer's orders as arrows. It also turns a chosen hex and
// its selected stack positions into the cursor hex.
//
// The window computes the overlays' data and hands in copies; the view
// decides hex by hex what is drawn.

#include <cstdint>
#include <vector>

#include "Ai/AI/AIOrder.h"
#include "Units/MinPath/MinPath.h"
#include "view/AnimateDraw.h"

class Draw : public AnimateDraw {
 public:
  // The overlay modes, one at a time (3 is never used).
  enum OverlayMode : int {
    kOverlayNone = 0,
    kOverlayVisibleHexes = 1,
    kOverlayCommandRange = 2,
    kOverlayReachableHexes = 4,
    kOverlayFireRange = 5,
  };
  // Symbol cells of the combat marks.
  static constexpr int kMeleeMarkCell = 1;
  static constexpr int kFireTargetCell = 1;
  static constexpr int kSightBlockCell2D = 10;
  static constexpr int kSightBlockCell3D = 2;
  static constexpr XCColour kFireLineColour = XCRgb(255, 0, 0);
  static constexpr int kLinePenWidth = 2;
  // The optional rule "Strict Line of Sight".
  static constexpr uint32_t kRuleStrictLineOfSight = 0x4000000;

  // The game object is read, never owned.
  Draw(const Map* map, Control* game);
  explicit Draw(Control* game);
  ~Draw() override;

  // --- Overlays ---
  // The View commands: the mode on, or off when it is the one shown. Modes 0
  // and 1 redraw at once; 2, 4 and 5 drop their data and wait for it.
  void ToggleOverlay(int mode);
  // Off, without redrawing.
  void ClearOverlay() { overlayMode = kOverlayNone; }
  int OverlayMode() const { return overlayMode; }
  // A leader and the hex he stands on: one source of the command range.
  struct CommandRangeSource {
    MapUnit leader;
    HexCoor hex;
  };
  // The data of the three overlays, copied; each redraws. The command range
  // of one leader (none for an invalid hex), or of several at once: a hex is
  // inside when any of them reaches it.
  void ShowCommandRange(const MapUnit& leader, int column, int row);
  void ShowCommandRanges(const std::vector<CommandRangeSource>& sources);
  void ShowFireRange(const List<HexCoor>& hexes);
  // The fire range highlight of the lower layer keeps its name too.
  using ForcesDraw::ShowFireRange;
  void ShowReachableHexes(const List<ReachableHex>& hexes);
  // Whether the hex belongs to the overlay shown (and is left unshaded).
  bool IsInOverlay(int column, int row);

  // --- The computer's orders ---
  // The order chosen in the order dialog: it alone is shown and its
  // organisation highlighted; a blank order switches the display off.
  void ShowAIOrder(const AIOrder& order);
  const AIOrder& ShownOrder() const { return shownOrder; }

  // --- Cursor and selection ---
  // The hex becomes the cursor hex with the given stack positions (0-based)
  // selected.
  void SelectHex(int column, int row, const int* rows, int count);
  void SetCursorHex(int column, int row) override;

  // --- Marks and repaints ---
  void SetShowMeleeMarker(bool on) { showMeleeMark = on; }
  bool ShowsMeleeMarker() const { return showMeleeMark; }
  // Repaints what a line from the first hex to the second covers.
  void DrawBetweenHexes(int column1, int row1, int column2, int row2);
  // The same for the last fire: its line and marks appear.
  void DrawFireArea();
  void RedrawIf2D();
  // Where a line from a hex starts and where one ends (map pixels).
  XCPoint LineStart(int column, int row) const;
  XCPoint LineEnd(int column, int row) const;
  // The map rectangle DrawBetweenHexes repaints; empty when it paints nothing.
  XCRect BetweenHexesRect(int column1, int row1, int column2, int row2) const;

  // --- Drawing ---
  void DrawMap(XCSurface& surface, const XCRect& mapRect) override;
  void DrawUnits(XCSurface& surface, int firstColumn, int firstRow, int columnCount, int rowCount) override;
  bool ShadesHexAtNight(int column, int row) override;
  // The overlay's shade of the hexes with nothing drawn over their terrain:
  // it changes as seldom as the overlay, so the terrain cache keeps it.
  void DrawTerrainMarks(XCSurface& surface, const HexRange& range) override;

  // How many line-of-sight questions "Visible Hexes" has asked the game.
  int SightQuestions() const { return sightQuestions; }

 protected:
  // The fallback answer of a hex that the overlay does not decide.
  bool OverlayFallback() const { return !NeedsNightShading(); }
  bool IsVisibleFromCursor(int column, int row);
  // The line-of-sight answer from the cursor hex, kept until the battle or
  // the cursor changes.
  bool CursorSees(int column, int row);
  void DrawCombatMarks(XCSurface& surface);
  void DrawSymbolCell(XCSurface& surface, int cell, int column, int row);
  void DrawTrail(XCSurface& surface);
  void DrawOrders(XCSurface& surface);
  bool IsOrderShown(const AIOrder& order) const;
  virtual void DrawOrder(XCSurface& surface, const AIOrder& order);
  // The shade of the hexes outside the overlay: those with `furnished`
  // (something drawn over the terrain) or the others.
  void DrawOverlayShade(XCSurface& surface, const HexRange& range, bool furnished);
  bool ShadesOverlay() const { return overlayMode != kOverlayNone && !NeedsNightShading(); }
  // Drops the terrain cache when the shade it keeps would differ.
  void FollowOverlayChanges();

 private:
  // What the kept sight answers depend on beside the cursor hex.
  struct SightKey {
    HexCoor cursor;
    uint64_t battleChanges = 0;
    int side = 0, phase = 0, turn = 0, day = 0, hour = 0, minute = 0;
    bool operator==(const SightKey&) const = default;
  };
  SightKey CurrentSightKey() const;
  // What the shade kept with the terrain depends on.
  struct ShadeKey {
    int mode = kOverlayNone;
    int dataVersion = 0;
    SightKey sight;  // Visible Hexes only
    bool shaded = false;
    bool objectives = false;
    bool supplySources = false;
    bool operator==(const ShadeKey&) const = default;
  };
  ShadeKey CurrentShadeKey() const;

  bool showMeleeMark = true;
  AIOrder shownOrder;
  int overlayMode = kOverlayNone;
  std::vector<CommandRangeSource> commandRanges;
  List<ReachableHex> reachableHexes;
  List<HexCoor> fireRangeHexes;
  // The kept sight answers by hex: -1 not asked, else 0 or 1.
  std::vector<int8_t> sightAnswers;
  SightKey sightKey;
  int sightQuestions = 0;
  // Counts the changes of the overlays' data.
  int overlayDataVersion = 0;
  ShadeKey shadeKey;
};
