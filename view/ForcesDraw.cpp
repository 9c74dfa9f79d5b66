/*
 * Paints the battle over the terrain in a fixed order, picks the sheet that each picture kind
 * comes from, and moves the view. DrawMap turns a map rectangle into a block of hexes, has
 * DrawUnits fill it, then lays the text overlays and the script arrows on top. The zoom type
 * steers most of this: it selects sheets and cell sizes, and values outside the five types are
 * caught before they index a table. The setters store a flag and ask for a redraw, and the drawing
 * code reads those flags while it paints.
 */
#include "view/ForcesDraw.h"

#include <algorithm>

#include "Ai/Control/Control.h"
#include "view/UnitSymbols.h"
#include "addons/Clock.h"
#include "xmfc/DrawHelpers.h"

namespace {

// The symbol, counter and marker cell pitch by zoom type.
constexpr int kMapCellPitch[kZoomTypeCount] = {32, 32, 64, 96, 192};

// Guards the arrays indexed by zoom type: a value outside the table becomes 2D 100 %.
int ValidZoom(int type) { return type >= 0 && type < kZoomTypeCount ? type : kZoom2D100; }

// One scroll step toward the target.
int StepToward(int position, int target) { return position + (target > position ? 1 : -1); }

}  // namespace

ForcesDraw::ForcesDraw(const Map* map, Control* game) : MapCopy(map, game) {}

ForcesDraw::~ForcesDraw() = default;

// --- View operations ---

void ForcesDraw::DrawMap(XCSurface& surface, const XCRect& mapRect) {
  MapDraw::DrawMap(surface, mapRect);
  // The fire range answers hold for one redraw only, so they are dropped before any unit asks for
  // its highlight.
  ForgetFireRangeHexes();
  const HexRange range = VisibleHexRange(mapRect.left, mapRect.top, mapRect.Width(), mapRect.Height());
  // The script overlay goes over everything, not under the units.
  const int script = shownScript;
  // DrawUnits is virtual, so its overrides see no shown script either. The saved index must be
  // back before DrawScriptOverlay runs.
  shownScript = -1;
  DrawUnits(surface, range.firstColumn, range.firstRow, range.columnCount, range.rowCount);
  shownScript = script;
  DrawCombatModifierOverlay(surface, range);
  DrawUnitStrengthOverlay(surface, range);
  DrawScriptOverlay(surface);
}

int ForcesDraw::GetSeason() {
  if (!game) return SeasonNone;
  return game->season >= SeasonNone && game->season <= SeasonArid ? game->season : SeasonNone;
}

void ForcesDraw::ResetView() {
  highlightMode = kNoHighlight;
  highlightOrganisation = nullptr;
  highlightItem = nullptr;
  // Must be cleared before BuildScriptOverlay, which then leaves the marker list empty.
  shownScript = -1;
  BuildScriptOverlay();
  if (game) mapName = game->mapPath;
  CheckNationCellLimit();
  MapDraw::ResetView();
}

// --- Pictures ---

const XCSheet* ForcesDraw::SelectImage(int kind) const {
  const int zoom = ValidZoom(zoomType);
  if (Is3D()) {
    const int z = zoom - kZoom3D50;
    if (kind < 0) return symbols3D[z].get();
    if (kind < k3DSheetCount) return units3D[z][kind].get();
    // In 3D the kind numbers mean sheets, not the named kinds: 9 is kKindUnits in 2D, but here it
    // gives 9 - 7 = 2, the third base sheet.
    if (kind < 2 * k3DSheetCount) return bases3D[z][kind - k3DSheetCount].get();
    return nullptr;
  }
  const int style = unitSymbols >= 0 && unitSymbols < kSymbolStyleCount ? unitSymbols : SymbolsGraphical;
  // The picture sheets are indexed from 2D 100 % upward, so 50 % has no slot there and takes the
  // symbol sheet for any kind.
  if (zoom == kZoom2D50) return symbols2D[style][zoom].get();
  const int pictures = zoom - kZoom2D100;
  switch (kind) {
    case kKindLeaders: return leaderPictures[pictures].get();
    case kKindAnonymous: return anonPictures[pictures].get();
    case kKindUnits: return unitPictures[pictures].get();
    case kKindStyleC: return symbols2D[SymbolsBlock][zoom].get();
    default: return symbols2D[style][zoom].get();
  }
}

int ForcesDraw::UnitCellSize() const { return zoomType == kZoom2D200 || zoomType == kZoom3D100 ? 64 : 32; }

XCPoint ForcesDraw::UnitCellOrigin(int cell, int pitch) {
  // Cell 30 at pitch 32 lies in column 30 % 12 = 6 and row 30 / 12 = 2, so its origin is (192,
  // 64).
  return {pitch * (cell % kCellsPerRow), pitch * (cell / kCellsPerRow)};
}

int ForcesDraw::MapCellPitch() const { return kMapCellPitch[ValidZoom(zoomType)]; }

int ForcesDraw::SymbolCell(const MapUnit& unit, bool identified, bool forList, int zoom) const {
  return UnitSymbolCell(unit, identified, forList, zoom, unitSymbols);
}

// --- Scrolling and zoom ---

void ForcesDraw::ScrollToHex(int column, int row, bool centre) {
  HexCoor target = CentredScrollPosition(column, row);
  if (!centre) {
    const int columns = VisibleColumns(), rows = VisibleRows();
    target = {ColumnPosition(), RowPosition()};
    // With 20 columns shown from column 10, hexes 15 to 25 need no scrolling. Column 12 gives 12 -
    // 5 = 7, and column 27 gives 27 - 15 = 12.
    if (column < target.column + columns / 4) target.column = column - columns / 4;
    else if (column > target.column + columns * 3 / 4) target.column = column - columns * 3 / 4;
    if (row < target.row + rows / 4) target.row = row - rows / 4;
    else if (row > target.row + rows * 3 / 4) target.row = row - rows * 3 / 4;
    // A negative last position is raised to 0, because std::clamp needs an upper bound that is not
    // below the lower one.
    target = {std::clamp(target.column, 0, std::max(LastColumn(), 0)), std::clamp(target.row, 0, std::max(LastRow(), 0))};
  }
  if (!smoothScroll) {
    ScrollTo(target.column, target.row);
    return;
  }
  // Column by column, then row by row, each step on the screen before the next.
  while (ColumnPosition() != target.column) {
    // The loops end only when the position equals the target, so the target has to be one that
    // ScrollTo can reach.
    ScrollTo(StepToward(ColumnPosition(), target.column), RowPosition());
    Update();
  }
  while (RowPosition() != target.row) {
    ScrollTo(ColumnPosition(), StepToward(RowPosition(), target.row));
    Update();
  }
}

void ForcesDraw::SetZoom(int type, bool keepCentre) {
  HexCoor hex = cursorHex;
  if (keepCentre) {
    // Read before the zoom changes, since the visible counts belong to the old zoom type.
    hex = {ColumnPosition() + VisibleColumns() / 2, RowPosition() + VisibleRows() / 2};
  }
  SetZoomType(ValidZoom(type), hex.column, hex.row);
}

// --- Waiting ---

void ForcesDraw::BusyWait(int milliseconds) {
  // Small slices, so paints are served while the time runs; the counter's
  // difference stays right when it wraps around.
  constexpr uint32_t kSlice = 10;
  Clock& clock = GetClock();
  const uint32_t start = clock.Milliseconds();
  // A negative time counts as 0, and then the loop neither pumps messages nor sleeps.
  const uint32_t wait = static_cast<uint32_t>(std::max(milliseconds, 0));
  for (uint32_t elapsed = 0; elapsed < wait; elapsed = clock.Milliseconds() - start) {
    PumpMessages();
    // The last slice is cut to what is left: 25 ms sleeps 10, 10 and 5 when pumping takes no time.
    // The difference cannot underflow, because the loop runs only while elapsed is below wait.
    clock.Sleep(std::min(kSlice, wait - elapsed));
  }
}

// --- Settings ---

void ForcesDraw::ToggleUnitsShown() {
  // The fired-on mark goes with the units; objectives, supply sources and ladders do not depend on
  // this flag.
  unitsShown = !unitsShown;
  Redraw();
}

void ForcesDraw::ToggleAIOrders() {
  aiOrdersShown = !aiOrdersShown;
  Redraw();
}

void ForcesDraw::ToggleObjectives() {
  objectivesShown = !objectivesShown;
  Redraw();
}

void ForcesDraw::SetShowBases(bool on) {
  unitBases = on;
  if (Is3D()) Redraw();
}

void ForcesDraw::SetShowFlags(bool on) {
  leaderFlags = on;
  if (Is3D()) Redraw();
}

void ForcesDraw::SetDivisionColors(bool on) {
  divisionColours = on;
  Redraw();
}

void ForcesDraw::SetCarnage(bool on) {
  carnage = on;
  Redraw();
}

void ForcesDraw::SetLeadersOnTop(bool on) {
  leadersOnTop = on;
  Redraw();
}

void ForcesDraw::SetShowSupplySources(bool on) {
  supplySourcesShown = on;
  Redraw();
}

void ForcesDraw::SetAltHighlight(bool on) {
  alternativeHighlightColour = on;
  Redraw();
}

void ForcesDraw::SetAltOutline(bool on) {
  alternativeOutlineColour = on;
  Redraw();
}
