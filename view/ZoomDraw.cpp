/*
 * Draws the forces of the 3D zooms hex by hex and leaves the 2D zooms to the base class. A first
 * pass covers the clipped rectangle from back to front, and a second redraws hexes that must stand
 * before a fort or bridge. Within a hex the layers run from ground works and carnage over rear
 * pieces, units and front pieces to markers. ResetView must have measured the sheet rows before
 * the fired-on marker is drawn. The miniature overlay is painted separately, from the whole map.
 */
#include "view/ZoomDraw.h"

#include <algorithm>
#include <utility>

#include "Ai/Control/Control.h"
#include "Base/Nations.h"
#include "Base/Title.h"
#include "Units/Melee/MeleeSupport.h"
#include "addons/Random.h"
#include "view/MapText.h"

namespace {

// Cells of the 3D symbol sheet (24 per nation from 24 n), at the unit cell size.
constexpr int kCellsPerNation = 24;
constexpr int kUnknownUnits3D = 28;
constexpr int kSupplySource3D = 19;
constexpr int kCarnageHeavy = 18;     // loss grid 2 marked
constexpr int kCarnageScattered = 15;  // grid 1 marked: 15 + (c + r) mod 3
constexpr int kCarnageLight = 12;     // grid 0 marked: 12 + (c + r) mod 3
constexpr int kBreastwork3D = 456;
constexpr int kStake3D = 462;
constexpr int kLadder3D = 408;
constexpr int kTrailMarks = 2;
// Night shading marks of the terrain sheets.
constexpr int kMarkNight = 3, kMarkDawn = 4, kMarkDusk = 5;

// These sides are drawn before the hex's units and kFrontSides after them, so the units stand
// between the pieces.
constexpr uint32_t kRearSides[3] = {DirectionSet::Up, DirectionSet::UpRight, DirectionSet::UpLeft};
constexpr uint32_t kFrontSides[3] = {DirectionSet::DownRight, DirectionSet::DownLeft, DirectionSet::Down};

// Loss grids 0-2 carry a mark bit beside the losses.
bool LossMarked(const Control& game, int grid, int column, int row) {
  // The bit shares its integer with the losses. A grid that is not allocated counts as unmarked.
  constexpr int32_t kLossMark = 0x4000;
  const auto& losses = game.lossGrids[static_cast<size_t>(grid)];
  return losses.IsAllocated() && (losses.At(column, row) & kLossMark) != 0;
}

int SideIndex(uint32_t side) { return DirectionSet(side).BitIndex(); }

}  // namespace

ZoomDraw::ZoomDraw(const Map* map, Control* game) : ForcesDraw(map, game) {}

// --- Drawing order ---

void ZoomDraw::DrawUnits(XCSurface& surface, int firstColumn, int firstRow, int columnCount, int rowCount) {
  if (!Is3D()) {
    ForcesDraw::DrawUnits(surface, firstColumn, firstRow, columnCount, rowCount);
    return;
  }
  if (!game) return;
  // The ends are computed before the starts are clamped: from column -2 a count of 10 ends at 8,
  // whereas clamping first would give 10.
  const int lastColumn = std::min(firstColumn + columnCount, int(game->columns));
  const int lastRow = std::min(firstRow + rowCount, int(game->rows));
  firstColumn = std::max(firstColumn, 0);
  firstRow = std::max(firstRow, 0);
  // Back to front: the even columns stand half a row lower than the odd ones.
  for (int row = firstRow; row < lastRow; ++row) {
    for (int parity : {1, 0}) {
      for (int column = firstColumn; column < lastColumn; ++column) {
        if (column % 2 != parity) continue;
        if (HasSomethingToDraw(column, row)) DrawHex3D(surface, column, row);
        DrawNightShading(surface, column, row);
      }
    }
  }
  // Units in front of the fort pieces and bridges behind them.
  for (int column = firstColumn; column < lastColumn; ++column) {
    for (int row = firstRow; row < lastRow; ++row) {
      if (!IsRedrawnInFront(column, row)) continue;
      DrawTerrainFeature3D(surface, column, row);
      DrawHexUnits3D(surface, column, row);
      DrawNightShading(surface, column, row);
    }
  }
}

// A hex qualifies when its terrain is none of the three excluded kinds, it holds no fort or bridge
// itself, and the hex above holds one. On the upper map edge there is no such neighbour and the
// answer is false.
bool ZoomDraw::IsRedrawnInFront(int column, int row) const {
  const int terrain = game->Terrain(column, row);
  if (terrain == TerrainBlocked || terrain == TerrainClear || terrain == TerrainShallow) return false;
  if (game->HasAnyFortStructure(column, row) || game->BridgeCarries(column, row, 0)) return false;
  HexCoor up;
  if (!game->Neighbour(DirectionSet(DirectionSet::Up), column, row, up)) return false;
  return game->HasAnyFortStructure(up.column, up.row) || game->bridges.At(up.column, up.row).sides.IsValid();
}

void ZoomDraw::DrawHex3D(XCSurface& surface, int column, int row) {
  if (TitleVariant() == 1) DrawFortStructures(surface, column, row);
  DrawBridge(surface, column, row);
  const bool visible = game->IsHexVisible(column, row);
  if (visible) {
    const int flags = game->hexFlags.At(column, row);
    // Taken from the position, the picture stays the same at each redraw: column 7, row 4 gives 5,
    // so cell 389 for abatis and 401 for a trench.
    const int variant = (column + row) % 6;
    const int size = UnitCellSize();
    const XCPoint square = CounterSquare(column, row);
    if (flags & melee_support::kHexAbatis) DrawSheetCell(surface, kKindSymbols, 384 + variant, size, square);
    if (flags & melee_support::kHexTrench) DrawSheetCell(surface, kKindSymbols, 396 + variant, size, square);
  }
  DrawCarnage(surface, column, row);
  DrawPieces(surface, column, row, false);
  DrawHexUnits3D(surface, column, row);
  DrawPieces(surface, column, row, true);
  DrawFrontMarkers(surface, column, row);
}

void ZoomDraw::DrawPieces(XCSurface& surface, int column, int row, bool front) {
  const int s = UnitCellSize();
  const auto& sides = front ? kFrontSides : kRearSides;
  if (game->IsHexVisible(column, row)) {
    const DirectionSet breastworks = game->breastworks.At(column, row);
    const DirectionSet stakes = game->archerStakes.At(column, row);
    // Breastworks on even one side hide the stakes of the whole hex; the choice is not made side
    // by side.
    const bool works = breastworks.IsValid() && !breastworks.IsEmpty();
    const DirectionSet pieces = works ? breastworks : stakes;
    if (pieces.IsValid()) {
      const auto points = WideInnerHexagon(column, row);
      for (uint32_t side : sides) {
        if (!pieces.Has(side)) continue;
        const int i = SideIndex(side);
        DrawSheetCell(surface, kKindSymbols, (works ? kBreastwork3D : kStake3D) + i, s,
                      {points[i].x - s / 2, points[i].y - s / 2});
      }
    }
  }
  const DirectionSet ladder = game->ladders.At(column, row);
  if (!ladder.IsValid()) return;
  for (uint32_t side : sides) {
    if (!ladder.Has(side)) continue;
    int i = SideIndex(side);
    // A ladder against the wall of the neighbour beside it takes the corner pieces.
    const struct { uint32_t side, across; int piece; } corners[4] = {
        {DirectionSet::UpRight, DirectionSet::DownRight, 6}, {DirectionSet::DownRight, DirectionSet::UpRight, 7},
        {DirectionSet::UpLeft, DirectionSet::DownLeft, 9}, {DirectionSet::DownLeft, DirectionSet::UpLeft, 8}};
    // Each side occurs once in the table, so at most one entry applies. A ladder on UpRight with a
    // fort in the DownRight neighbour becomes piece 6, cell 414. The piece also selects the point,
    // so the hexagon needs points up to index 9.
    for (const auto& corner : corners) {
      HexCoor next;
      if (side == corner.side && game->Neighbour(DirectionSet(corner.across), column, row, next) &&
          game->HasAnyFortStructure(next.column, next.row)) {
        i = corner.piece;
      }
    }
    const auto points = ExtendedHexagon(column, row);
    DrawSheetCell(surface, kKindSymbols, kLadder3D + i, s, {points[i].x - s, points[i].y - s / 2});
  }
}

void ZoomDraw::DrawFrontMarkers(XCSurface& surface, int column, int row) {
  const int s = UnitCellSize();
  const XCPoint square = CounterSquare(column, row);
  if (game->IsHexMarkedFiredOn(column, row)) {
    if (const XCSheet* sheet = SelectImage(2)) {
      const int w = zoomType == kZoom3D100 ? 90 : 45;
      // The cell number is split again into column 12 and row nationRowC: with a row of 2 it is
      // 48, whose source x at full zoom is 90 * 12 = 1080.
      const int cell = nationRowC * 18 + 12;
      const int h = zoomType == kZoom3D100 ? 80 : 40;
      surface.CopyCell(*sheet, w * (cell % 18), h * (cell / 18), w, w, square.x, square.y);
    }
  }
  DrawObjective(surface, column, row);
  if (supplySourcesShown && game->supplySources.At(column, row) != -1) {
    DrawSheetCell(surface, kKindSymbols, kSupplySource3D, s, square);
  }
}

// --- Carnage ---

std::vector<ZoomDraw::CarnagePiece> ZoomDraw::CarnageOf(int column, int row) const {
  // The list is in drawing order, later pictures over earlier ones. It is empty without a game or
  // losses.
  std::vector<CarnagePiece> pieces;
  if (!game || !game->HasLossesAtHex(column, row)) return pieces;
  const int s = UnitCellSize();
  const XCPoint square = CounterSquare(column, row);
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  // Each picture's place comes from a generator of its own, seeded from the
  // hex: the same every time, and the game's chances are left alone.
  auto randomSpot = [&](uint32_t seed) {
    RandomSC local(seed);
    const int x = cx - static_cast<int>(local.Draw() * s);
    const int y = cy - static_cast<int>(local.Draw() * s);
    return XCPoint{x, y};
  };
  const int mod3 = (column + row) % 3;
  if (LossMarked(*game, 2, column, row)) pieces.push_back({kCarnageHeavy, square});
  // The seed runs on from piece to piece, so a spot depends on the pieces before it. Column 4, row
  // 7 starts at 28; with grid 1 marked, mod3 is 2, the seed becomes 34 and the cell 17.
  uint32_t seed = static_cast<uint32_t>(column * row);
  if (LossMarked(*game, 1, column, row)) {
    seed += 3 * mod3;
    pieces.push_back({kCarnageScattered + mod3, randomSpot(seed)});
  }
  for (int nation = 0; nation < NationCount(); ++nation) {
    // Both divisions round up: b counts started groups of 25 and c started groups of 8 of those.
    // Values 1 to 200 give c = 1, 201 to 400 give 2, and larger ones keep the default cell. For
    // nation 1, a value of 30 at column 4, row 7 gives b = 2, c = 1 and cell 24 + 36 + 5 = 65.
    const int b = (game->GetHexGridValue(column, row, nation) + 24) / 25;
    if (b <= 0) continue;
    const int c = (b + 7) / 8;
    int cell = kCellsPerNation * nation + 44;
    if (c == 1) cell = kCellsPerNation * nation + 36 + (column + row) % 6;
    else if (c == 2) cell = kCellsPerNation * nation + 42 + (column + row) % 2;
    seed += static_cast<uint32_t>(nation + b);
    pieces.push_back({cell, randomSpot(seed)});
  }
  if (LossMarked(*game, 0, column, row)) pieces.push_back({kCarnageLight + mod3, square});
  return pieces;
}

void ZoomDraw::DrawCarnage(XCSurface& surface, int column, int row) {
  if (!unitsShown || !carnage) return;
  for (const CarnagePiece& piece : CarnageOf(column, row)) {
    DrawSheetCell(surface, kKindSymbols, piece.cell, UnitCellSize(), piece.at);
  }
}

// --- Selection, shading, trail ---

void ZoomDraw::ResetView() {
  selected.fill(false);
  MeasureSheetRows();
  ForcesDraw::ResetView();
}

void ZoomDraw::MeasureSheetRows() {
  const int zoom = zoomType;
  // The heights passed below are those of the full-size sheets, so the zoom is switched for the
  // measurement. Leaving before the last line would keep the wrong zoom.
  zoomType = kZoom3D100;
  const int nations = NationCount();
  auto rows = [&](int kind, int height) {
    const XCSheet* sheet = SelectImage(kind);
    return sheet ? sheet->Height() / height : 0;
  };
  const int variant = TitleVariant() == 1;
  uncrewedRow = std::max(rows(0, variant ? 130 : 66) - 1, 0);
  // One row is taken off for every two nations, rounded up: with 10 rows and 7 nations, 4 are
  // taken and the result is 6.
  routedCavalryRow = std::max(rows(1, variant ? 100 : 102) - (nations + 1) / 2, 0);
  nationRowC = std::max(rows(2, 80) - nations, 0);
  nationRowE = std::max(rows(4, 50) - nations, 0);
  nationRowG = std::max(rows(6, 170) - nations, 0);
  zoomType = zoom;
}

void ZoomDraw::SetCursorHex(int column, int row) {
  // The flags belong to stack positions of the cursor hex, so they are cleared before another hex
  // takes that role.
  selected.fill(false);
  ForcesDraw::SetCursorHex(column, row);
}

void ZoomDraw::SelectUnits(const int* positions, int count) {
  SetSelectedPositions(positions, count);
  if (Is3D() && unitBases) DrawHex(cursorHex.column, cursorHex.row);
}

void ZoomDraw::SetSelectedPositions(const int* positions, int count) {
  selected.fill(false);
  for (int i = 0; i < count; ++i) {
    // Positions beyond the array are ignored, so a large stack cannot write past it; a count of 0
    // simply clears the selection.
    if (positions[i] >= 0 && positions[i] < kSelectablePositions) selected[positions[i]] = true;
  }
}

bool ZoomDraw::IsSelected(int position, int column, int row) const {
  return column == cursorHex.column && row == cursorHex.row && position >= 0 && position < kSelectablePositions &&
         selected[position];
}

bool ZoomDraw::NeedsNightShading() const {
  if (!nightShading || !game) return false;
  return !game->IsDaylight() || game->IsDawn() || game->IsDusk();
}

void ZoomDraw::DrawNightShading(XCSurface& surface, int column, int row) {
  if (!NeedsNightShading() || !ShadesHexAtNight(column, row)) return;
  const bool dawn = game->IsDawn(), dusk = game->IsDusk();
  DrawMarkCell(surface, column, row, dawn ? kMarkDawn : dusk ? kMarkDusk : kMarkNight);
}

void ZoomDraw::DrawTrailMark(XCSurface& surface, int column, int row) {
  if (!game || !game->IsOnMap(column, row)) return;
  const int t = game->TrailMark(column, row);
  if (t == 0) return;
  DrawSheetCell(surface, kKindSymbols, t + kTrailMarks, UnitCellSize(), CounterSquare(column, row));
}

// --- Miniature ---

void ZoomDraw::DrawMiniatureOverlay(XCSurface& surface, int w, int h) {
  if (!game || game->columns <= 0 || game->rows <= 0) return;
  const int narrow = w / game->columns < 5;
  // The added pixel closes gaps left by the integer division: 650 wide over 100 columns gives
  // cells of 7. Narrow maps get fixed cells of 6 without a frame.
  const int cw = narrow ? 6 : w / game->columns + 1, ch = narrow ? 6 : h / game->rows + 1;
  // Wide integers keep the pixel products from overflowing, and the minimum of 1 prevents division
  // by zero.
  const long long mapW = std::max(MapPixelWidth(), 1), mapH = std::max(MapPixelHeight(), 1);
  auto cellAt = [&](int column, int row) {
    const int x = static_cast<int>(w * static_cast<long long>(HexCenterX(column)) / mapW) - cw / 2;
    const int y = static_cast<int>(h * static_cast<long long>(HexCenterY(column, row)) / mapH) - ch / 2;
    return XCRect{x, y, x + cw, y + ch};
  };
  auto paint = [&](const XCRect& cell, XCColour colour) {
    surface.FillRect(cell, colour);
    if (!narrow) DrawFrame(surface, cell, XCRgb(0, 0, 0));
  };
  HexCoor first{-1, -1}, last{-1, -1};
  for (int column = 0; column < game->columns; ++column) {
    for (int row = 0; row < game->rows; ++row) {
      const int nation = game->GetTopUnitNation(column, row);
      if (nation == -1 || !(game->HasUnits(column, row) || game->HasUnknownUnits(column, row))) continue;
      paint(cellAt(column, row), XCRgb(NationRed(nation), NationGreen(nation), NationBlue(nation)));
      if (highlightMode != kHighlightOrganisation || !highlightOrganisation) continue;
      for (const auto* node = game->UnitsAt(column, row).first; node; node = node->next) {
        if (!highlightOrganisation->Contains(node->value.item)) continue;
        // A negative column means that no unit of the organisation has been met; afterwards first
        // and last are the corners of the rectangle around its hexes. One unit per hex is enough,
        // hence the break.
        if (first.column < 0) first = last = {column, row};
        first = {std::min(first.column, column), std::min(first.row, row)};
        last = {std::max(last.column, column), std::max(last.row, row)};
        break;
      }
    }
  }
  // Objectives come in a second loop so that no unit cell painted later covers them.
  if (objectivesShown) {
    for (int column = 0; column < game->columns; ++column) {
      for (int row = 0; row < game->rows; ++row) {
        const Objective& objective = std::as_const(game->objectives).At(column, row);
        if (objective.owner < 0 || NationSide(objective.owner) < 0) continue;
        if (!game->IsObjectiveVisible(objective, column, row)) continue;
        paint(cellAt(column, row), XCRgb(255, 255, 0));
      }
    }
  }
  if (first.column < 0) return;
  const XCPoint p1 = MiniaturePoint(first.column, first.row, w, h), p2 = MiniaturePoint(last.column, last.row, w, h);
  const int dc = last.column - first.column, dr = last.row - first.row;
  // The margins are in pixels but grow with the span in hexes: a span of 6 gives 2 + 5 = 7, one of
  // 12 gives 4. The extra 5 keeps the ellipse from collapsing when the organisation stands in a
  // single hex.
  const int mx = dc / 3 + (dc < 10 ? 5 : 0), my = dr / 3 + (dr < 10 ? 5 : 0);
  surface.Ellipse({p1.x - mx, p1.y - my, p2.x + mx, p2.y + my}, false, 0, 2, XCRgb(0, 0, 0));
}
