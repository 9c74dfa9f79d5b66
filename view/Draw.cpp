/*
 * Draws the game's changing layers over the animated map: overlay shading, order arrows, the undo
 * trail and the marks of combat. An overlay is chosen by mode and given its data by the matching
 * Show call; IsInOverlay then tells, hex by hex, what stays bright. A painting pass first compares
 * the state behind the shading with the last one, rebuilds the terrain if it differs, and lets the
 * base class draw before adding marks. Shading falls in two steps, bare hexes with the terrain and
 * furnished ones at the end. Sight answers are cached until cursor, battle, side or clock changes.
 */
#include "view/Draw.h"

#include <algorithm>

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "Base/Nations.h"
#include "Base/Phase.h"

namespace {

// A unit that lets its hex's holder see: not supply, neither routed nor uncrewed.
bool IsLookout(const MapUnit& unit) {
  // The null test must come first, since Kind() is called through the item; a unit without an item
  // is no lookout.
  if (!unit.item || unit.item->Kind() == kSupplyKind) return false;
  return (unit.flags & (UnitFlags::Routed | UnitFlags::Uncrewed)) == 0;
}

}  // namespace

Draw::Draw(const Map* map, Control* game) : AnimateDraw(map, game) {}

// The one Control object serves both as the map and as the game.
Draw::Draw(Control* game) : Draw(game, game) {}

Draw::~Draw() {
  reachableHexes.Clear();
  fireRangeHexes.Clear();
}

// --- Overlays ---

void Draw::ToggleOverlay(int mode) {
  // The version is part of the shade key. Without the step, new data under an unchanged mode would
  // compare equal and the old shading would stay in the terrain.
  ++overlayDataVersion;
  // Asking for the mode already shown switches the overlay off.
  overlayMode = mode == overlayMode ? kOverlayNone : mode;
  switch (overlayMode) {
    case kOverlayNone:
    // These two modes need no data from outside, so they repaint at once. The other three drop
    // their old data here and are repainted by the Show call that brings the new.
    case kOverlayVisibleHexes: Redraw(); break;
    case kOverlayCommandRange: commandRanges.clear(); break;
    case kOverlayReachableHexes: reachableHexes.Clear(); break;
    case kOverlayFireRange: fireRangeHexes.Clear(); break;
    default: break;
  }
}

void Draw::ShowCommandRange(const MapUnit& leader, int column, int row) {
  std::vector<CommandRangeSource> sources;
  // An invalid hex still passes on an empty list, which removes the ranges shown before.
  if (HexCoor(column, row).IsValid()) sources.push_back({leader, {column, row}});
  ShowCommandRanges(sources);
}

void Draw::ShowCommandRanges(const std::vector<CommandRangeSource>& sources) {
  ++overlayDataVersion;
  commandRanges = sources;
  Redraw();
}

void Draw::ShowFireRange(const List<HexCoor>& hexes) {
  ++overlayDataVersion;
  fireRangeHexes = hexes;
  Redraw();
}

void Draw::ShowReachableHexes(const List<ReachableHex>& hexes) {
  ++overlayDataVersion;
  reachableHexes = hexes;
  Redraw();
}

// Tells whether a hex stays bright. An overlay whose data has not arrived, or is empty, answers
// with OverlayFallback() rather than treating every hex as outside.
bool Draw::IsInOverlay(int column, int row) {
  switch (overlayMode) {
    case kOverlayVisibleHexes: return IsVisibleFromCursor(column, row);
    case kOverlayCommandRange: {
      if (commandRanges.empty() || !game) return OverlayFallback();
      // A leader without a radius of his own leaves every hex inside.
      return std::any_of(commandRanges.begin(), commandRanges.end(), [&](const CommandRangeSource& source) {
        const int radius = game->CommandRadius(source.leader, false);
        return radius == 0 || HexDistance(column, row, source.hex.column, source.hex.row) <= radius;
      });
    }
    case kOverlayReachableHexes: {
      if (reachableHexes.IsEmpty()) return OverlayFallback();
      for (const auto* node = reachableHexes.first; node; node = node->next) {
        if (node->value.column == column && node->value.row == row) return true;
      }
      return false;
    }
    case kOverlayFireRange: {
      if (fireRangeHexes.IsEmpty()) return OverlayFallback();
      // The firing hex itself is never inside.
      if (HexCoor(column, row) == cursorHex) return false;
      for (const auto* node = fireRangeHexes.first; node; node = node->next) {
        if (node->value == HexCoor(column, row)) return true;
      }
      return false;
    }
    default: return true;
  }
}

bool Draw::IsVisibleFromCursor(int column, int row) {
  // Sight is worked out only under local control or in a replay. This test also guards CursorSees,
  // which uses game unchecked.
  if (!game || !(game->localControl || game->replay)) return OverlayFallback();
  if ((game->optionalRules & kRuleStrictLineOfSight) == 0) return CursorSees(column, row);
  // Under the strict rule a side under fog sees only from its own hexes.
  const HexCoor c = cursorHex;
  const int mover = game->side, other = OtherSide(mover);
  const int holder = game->GetHexSide(c.column, c.row, game->HexWallCounterValue(c.column, c.row) > 0);
  if (game->HasFogOfWar(mover) && holder != other) return OverlayFallback();
  if (game->HasFogOfWar(other) && holder != mover) return OverlayFallback();
  bool lookout = false;
  // One lookout is enough, so the search stops at the first.
  for (const auto* node = game->UnitsAt(c.column, c.row).first; node && !lookout; node = node->next) {
    lookout = IsLookout(node->value);
  }
  if ((holder >= 0 && game->HasFogOfWar(holder)) || lookout) return CursorSees(column, row);
  return OverlayFallback();
}

// Gathers the state on which cached sight answers depend. Anything else that comes to affect line
// of sight must be added here, or CursorSees will return stale answers.
Draw::SightKey Draw::CurrentSightKey() const {
  SightKey key;
  key.cursor = cursorHex;
  key.battleChanges = game->BattleChanges();
  key.side = game->side;
  key.phase = game->phase;
  key.turn = game->turn;
  // Packs the date into one number that differs for each day. With months 1 to 12, a year covers
  // offsets 33 (32 + 1) to 415 (384 + 31), and the next year starts at 433.
  key.day = game->year * 400 + game->month * 32 + game->day;
  key.hour = game->hour;
  key.minute = game->minute;
  return key;
}

bool Draw::CursorSees(int column, int row) {
  // Both hexes must be on the map before anything else, as the column and row index the cache
  // below.
  if (!game->IsOnMap(column, row) || !game->IsOnMap(cursorHex.column, cursorHex.row)) return false;
  const SightKey key = CurrentSightKey();
  const size_t hexes = static_cast<size_t>(game->columns) * static_cast<size_t>(game->rows);
  // The size is compared as well as the key, so that the first call, or a map of other dimensions,
  // gets a cache that fits.
  if (!(key == sightKey) || sightAnswers.size() != hexes) {
    sightKey = key;
    sightAnswers.assign(hexes, -1);
  }
  // Answers lie column by column: with 20 rows, column 3, row 5 is entry 65. The value is -1 while
  // unasked, then 0 or 1, so each line of sight is computed once per key.
  int8_t& answer = sightAnswers[static_cast<size_t>(column) * static_cast<size_t>(game->rows) + static_cast<size_t>(row)];
  if (answer < 0) {
    ++sightQuestions;
    answer = game->IsInLineOfSight(cursorHex.column, cursorHex.row, column, row) ? 1 : 0;
  }
  return answer == 1;
}

bool Draw::ShadesHexAtNight(int column, int row) {
  // Without an overlay every hex is darkened. That case is tested apart because IsInOverlay
  // answers true for it, which would leave the whole map bright.
  return overlayMode == kOverlayNone || !IsInOverlay(column, row);
}

// --- Orders ---

void Draw::ShowAIOrder(const AIOrder& order) {
  shownOrder = order;
  // An order without an organisation turns the arrows off, and passes null on as the highlight.
  aiOrdersShown = order.organisation != nullptr;
  HighlightOrganization(order.organisation, nullptr);
}

bool Draw::IsOrderShown(const AIOrder& order) const {
  // A destination with either coordinate at -1 is unset and gives no arrow.
  if (order.type == kNoOrder || order.destination.column == -1 || order.destination.row == -1) return false;
  // Unless an organisation is highlighted, every order with a destination is shown.
  if (highlightMode != kHighlightOrganisation || !highlightOrganisation) return true;
  if (!order.organisation) return false;
  // The highlighted organisation's direct subordinates, and a brigade's own order.
  if (order.organisation->parent == highlightOrganisation) return true;
  return order.organisation == highlightOrganisation && highlightOrganisation->Kind() == kBrigade;
}

void Draw::DrawOrder(XCSurface& surface, const AIOrder& order) {
  if (!order.organisation) return;
  const int side = NationSide(order.organisation->nation);
  // Keeps the index into the arrow colours within its two sides.
  if (side != 0 && side != 1) return;
  // The arrow starts at the leader's hex if both its coordinates are set, otherwise at the order's
  // centre.
  const HexCoor from = order.leaderHex.column != -1 && order.leaderHex.row != -1 ? order.leaderHex : order.Centre();
  DrawScriptArrow(surface, kSideArrowColours[side], order.organisation, from, order.destination);
}

void Draw::DrawOrders(XCSurface& surface) {
  if (!aiOrdersShown || !game) return;
  // A single chosen order is drawn alone, without the fog and highlight tests that the lists below
  // go through.
  if (shownOrder.organisation) {
    DrawOrder(surface, shownOrder);
    return;
  }
  for (int side : {0, 1}) {
    if (game->HasFogOfWar(side)) continue;
    for (const auto* node = game->orderLists.Orders(side).first; node; node = node->next) {
      if (IsOrderShown(node->value)) DrawOrder(surface, node->value);
    }
  }
}

// --- Cursor and selection ---

void Draw::SelectHex(int column, int row, const int* rows, int count) {
  // The positions are stored before either branch, so that the repaint already finds them.
  SetSelectedPositions(rows, count);
  if (overlayMode == kOverlayVisibleHexes) {
    // What is visible follows the cursor: everything changes.
    cursorHex = {column, row};
    cursorDrawn = true;
    Redraw();
    return;
  }
  MapDraw::SetCursorHex(column, row);
}

void Draw::SetCursorHex(int column, int row) {
  if (overlayMode != kOverlayVisibleHexes) {
    AnimateDraw::SetCursorHex(column, row);
    return;
  }
  // The cursor alone moves here, so the position list handed on is empty.
  SelectHex(column, row, nullptr, 0);
}

// --- Marks and repaints ---

XCPoint Draw::LineStart(int column, int row) const {
  // In 3D the line starts at the firing unit's anchor, in 2D at the centre of the hex.
  if (!Is3D() || !game) return {HexCenterX(column), HexCenterY(column, row)};
  return AnchorOf(&game->firingUnitShown, column, row);
}

XCPoint Draw::LineEnd(int column, int row) const {
  // With no target unit to anchor on, the line ends at the hex centre in 3D too.
  if (!Is3D() || !game || !game->targetUnitShown.item) return {HexCenterX(column), HexCenterY(column, row)};
  return AnchorOf(&game->targetUnitShown, column, row);
}

XCRect Draw::BetweenHexesRect(int column1, int row1, int column2, int row2) const {
  // An empty rectangle means there is nothing to repaint: an unset hex, twice the same hex, or a
  // start off the map. DrawBetweenHexes relies on this.
  if (column1 == -1 || row1 == -1 || column2 == -1 || row2 == -1) return {};
  if (column1 == column2 && row1 == row2) return {};
  if (!map->IsOnMap(column1, row1)) return {};
  const XCPoint a = LineStart(column1, row1), b = LineEnd(column2, row2);
  // Wide enough for the marks on both hexes as well as the line: half a
  // column leaves the edges of a target mark standing in 2D.
  const int dx = std::max(ColumnSpacing() / 2, UnitCellSize() / 2);
  const int dy = std::max(RowHeight() / 2, UnitCellSize() / 2);
  // Minimum and maximum keep the rectangle upright whichever way the line runs.
  return {std::min(a.x, b.x) - dx, std::min(a.y, b.y) - dy, std::max(a.x, b.x) + dx, std::max(a.y, b.y) + dy};
}

void Draw::DrawBetweenHexes(int column1, int row1, int column2, int row2) {
  const XCRect rect = BetweenHexesRect(column1, row1, column2, row2);
  if (!rect.IsEmpty()) PaintMapRect(rect);
}

void Draw::DrawFireArea() {
  if (!game) return;
  DrawBetweenHexes(game->firingHex.column, game->firingHex.row, game->targetHex.column, game->targetHex.row);
}

void Draw::RedrawIf2D() {
  if (!Is3D()) Redraw();
}

// --- Drawing ---

void Draw::DrawMap(XCSurface& surface, const XCRect& mapRect) {
  // Must precede the base drawing, so that terrain with outdated shading is rebuilt in this same
  // pass.
  FollowOverlayChanges();
  AnimateDraw::DrawMap(surface, mapRect);
  if (!game) return;
  DrawCombatMarks(surface);
  DrawTrail(surface);
  DrawOrders(surface);
  const HexRange range = VisibleHexRange(mapRect.left, mapRect.top, mapRect.Width(), mapRect.Height());
  // Comes last, so that the shade of furnished hexes also covers the units, marks and arrows on
  // them.
  DrawOverlayShade(surface, range, true);
}

void Draw::DrawTerrainMarks(XCSurface& surface, const HexRange& range) {
  AnimateDraw::DrawTerrainMarks(surface, range);
  if (game) DrawOverlayShade(surface, range, false);
}

Draw::ShadeKey Draw::CurrentShadeKey() const {
  ShadeKey key;
  key.shaded = game && ShadesOverlay();
  // Without shading the key keeps its defaults, so cursor moves and new data do not rebuild the
  // terrain.
  if (!key.shaded) return key;
  key.mode = overlayMode;
  key.dataVersion = overlayDataVersion;
  // Sight counts only for the overlay that follows the cursor; under the others a cursor move
  // leaves the terrain as it is.
  if (overlayMode == kOverlayVisibleHexes) key.sight = CurrentSightKey();
  key.objectives = objectivesShown;
  key.supplySources = supplySourcesShown;
  return key;
}

void Draw::FollowOverlayChanges() {
  const ShadeKey key = CurrentShadeKey();
  if (key == shadeKey) return;
  shadeKey = key;
  InvalidateTerrain();
}

void Draw::DrawUnits(XCSurface& surface, int firstColumn, int firstRow, int columnCount, int rowCount) {
  // The 3D unit pass shades each hex after its units; in 2D the ground is
  // shaded and the units stand bright on it.
  if (!Is3D() && NeedsNightShading()) {
    // The range may reach past the map and is clipped: first column -2 with a count of 10 gives
    // columns 0 to 7.
    const int lastColumn = std::min(firstColumn + columnCount, map->columns);
    const int lastRow = std::min(firstRow + rowCount, map->rows);
    for (int column = std::max(firstColumn, 0); column < lastColumn; ++column) {
      for (int row = std::max(firstRow, 0); row < lastRow; ++row) DrawNightShading(surface, column, row);
    }
  }
  AnimateDraw::DrawUnits(surface, firstColumn, firstRow, columnCount, rowCount);
}

void Draw::DrawSymbolCell(XCSurface& surface, int cell, int column, int row) {
  DrawSheetCell(surface, kKindSymbols, cell, UnitCellSize(), CounterSquare(column, row));
}

// Needs a game, which DrawMap has checked. Each mark is skipped when its hex is off the map.
void Draw::DrawCombatMarks(XCSurface& surface) {
  const HexCoor melee = game->defendingHex;
  if (showMeleeMark && map->IsOnMap(melee.column, melee.row)) {
    DrawSymbolCell(surface, kMeleeMarkCell, melee.column, melee.row);
  }
  const HexCoor block = game->blockingHex;
  if (map->IsOnMap(block.column, block.row)) {
    DrawSymbolCell(surface, Is3D() ? kSightBlockCell3D : kSightBlockCell2D, block.column, block.row);
  }
  // The target mark and the fire line belong to 2D only.
  if (Is3D()) return;
  const HexCoor target = game->targetHex, firing = game->firingHex;
  if (!map->IsOnMap(target.column, target.row)) return;
  DrawSymbolCell(surface, kFireTargetCell, target.column, target.row);
  // The target keeps its mark without a line when the firing hex is unset or is the target itself.
  if (!map->IsOnMap(firing.column, firing.row) || firing == target) return;
  surface.Line(LineStart(firing.column, firing.row), LineEnd(target.column, target.row), kFireLineColour,
               kLinePenWidth);
}

void Draw::DrawTrail(XCSurface& surface) {
  List<HexCoor> trail;
  game->ListTrailHexes(trail);
  for (const auto* node = trail.first; node; node = node->next) {
    DrawTrailMark(surface, node->value.column, node->value.row);
  }
}

void Draw::DrawOverlayShade(XCSurface& surface, const HexRange& range, bool furnished) {
  // At night the unit pass leaves the overlay's hexes bright instead.
  if (!ShadesOverlay()) return;
  const int lastColumn = std::min(range.firstColumn + range.columnCount, map->columns);
  const int lastRow = std::min(range.firstRow + range.rowCount, map->rows);
  for (int column = std::max(range.firstColumn, 0); column < lastColumn; ++column) {
    for (int row = std::max(range.firstRow, 0); row < lastRow; ++row) {
      // The two calls, with furnished false and then true, split the hexes between them, so that
      // none is darkened twice. Comparing first also spares the overlay question for hexes of the
      // other pass.
      if (HasSomethingToDraw(column, row) == furnished && !IsInOverlay(column, row)) DrawShadeCell(surface, column, row);
    }
  }
}
