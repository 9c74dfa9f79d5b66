// What stands on a hex besides its units (fort structures, breastworks,
// stakes, bridges, abatis and trenches), the markers over the stack
// (fired-on mark, objectives with their labels, supply sources, ladders) and
// the two text overlays of the hexes: combat modifiers and unit strength.

#include <algorithm>
#include <utility>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Melee/MeleeSupport.h"
#include "Units/Move/MoveSupport.h"
#include "view/FormatText.h"
#include "view/ForcesDraw.h"
#include "view/MapText.h"
#include "view/StrengthLabel.h"

namespace {

// Fort structure and bridge pictures by zoom type.
constexpr int kStructureWidth[kZoomTypeCount] = {16, 32, 64, 68, 136};
// The 2D cells are square, the 3D ones flatter: 68 x 39 and 136 x 78.
constexpr int kStructureHeight[kZoomTypeCount] = {16, 32, 64, 39, 78};
// This constant and the four after it are the first of six consecutive cells, one per hexside, so
// breastworks take 324 to 329 and stakes 330 to 335.
constexpr int kOuterSideMarks = 624;
constexpr int kBreastworks = 324;
constexpr int kBreastworksSpecial = 636;
constexpr int kStakes = 330;
constexpr int kStakesSpecial = 642;
// Abatis and trenches vary with (column + row) mod 6.
constexpr int kAbatisBase[kZoomTypeCount] = {144, 168, 168, 384, 384};
constexpr int kTrenchBase[kZoomTypeCount] = {156, 180, 180, 396, 396};
// Each base above is followed by this many pictures: at 2D 100 % abatis use cells 168 to 173 and
// trenches 180 to 185.
constexpr int kVariants = 6;

constexpr int kFiredOnCell = 11;
constexpr int kObjectiveCell2D = 72;
constexpr int kObjectiveCells3D = 24;
constexpr int kSupplySourceCell = 94;
constexpr int kLadderCell = 630;

constexpr XCColour kBlack = XCRgb(0, 0, 0);
constexpr XCColour kWhite = XCRgb(255, 255, 255);
constexpr XCColour kLabelFill = XCRgb(215, 169, 95);
constexpr XCColour kLabelEdge = XCRgb(235, 185, 103);
constexpr int kLabelCorner = 5;

// 0..5 for the first hexside of a set (Up first, clockwise), -1 for none.
int FirstSide(DirectionSet sides) {
  if (!sides.IsValid()) return -1;
  for (int d = 0; d < 6; ++d) {
    // Bit d stands for hexside d, so a set with bits 2 and 4 gives 2.
    if (sides.Has(1u << d)) return d;
  }
  // Reached when the set counts as valid but holds none of the six hexside bits.
  return -1;
}

// Calls `each` with the number of each hexside in the set, lowest first, and not at all for an
// invalid set.
template <class Each>
void ForEachSide(DirectionSet sides, Each each) {
  if (!sides.IsValid()) return;
  for (int d = 0; d < 6; ++d) {
    if (sides.Has(1u << d)) each(d);
  }
}

}  // namespace

bool ForcesDraw::HasSomethingToDraw(int column, int row) const {
  // Needs a game object, since none of the lookups here test for null. The conditions mirror those
  // of the drawing methods, so a new kind of furniture or marker needs its test here as well, or a
  // hex holding nothing else would be reported as empty.
  if (game->HasUnits(column, row) || game->HasUnknownUnits(column, row)) return true;
  if (supplySourcesShown && game->supplySources.At(column, row) != -1) return true;
  if (game->IsHexMarkedFiredOn(column, row) || FirstSide(game->ladders.At(column, row)) >= 0) return true;
  if (game->bridges.At(column, row).sides.IsValid()) return true;
  // Field works count only on a visible hex, the same condition under which DrawHexFurniture
  // paints them; bridges and fort structures count without it.
  if ((game->hexFlags.At(column, row) != 0 || game->breastworks.At(column, row).value != 0 ||
       game->archerStakes.At(column, row).value != 0) &&
      game->IsHexVisible(column, row)) {
    return true;
  }
  // The sparse grids are asked only when they hold anything at all.
  const ObjectiveGrid& objectives = game->objectives;
  if (objectivesShown && objectives.Count() != 0) {
    const Objective& objective = objectives.At(column, row);
    if (objective.owner != -1 && game->IsObjectiveVisible(objective, column, row)) return true;
  }
  for (const FortStructureGrid* grid : {&game->fortWalls, &game->fortWalls2, &game->fortGates, &game->fortTowers,
                                        &game->fortTowers2}) {
    if (grid->Count() != 0 && grid->At(column, row).sides.IsValid()) return true;
  }
  // Losses matter only to the 3D views, and the carnage setting is not asked here.
  return Is3D() && game->HasLossesAtHex(column, row);
}

// --- Pass 1 ---

void ForcesDraw::DrawHexFurniture(XCSurface& surface, int column, int row) {
  DrawFortStructures(surface, column, row);
  // Decides about breastworks, stakes, abatis and trenches only. Fort structures and the bridge
  // are drawn whether or not the hex is visible.
  const bool visible = game->IsHexVisible(column, row);
  const bool special = IsSpecialTitle();
  const int pitch = MapCellPitch();
  const XCPoint square = CounterSquare(column, row);
  if (zoomType != kZoom2D50 && visible) {
    ForEachSide(game->breastworks.At(column, row), [&](int d) {
      // Breastworks on hexsides 0 and 2 draw cells 324 and 326, or 636 and 638 in a special title.
      DrawSheetCell(surface, kKindStyleC, (special ? kBreastworksSpecial : kBreastworks) + d, pitch, square);
    });
    ForEachSide(game->archerStakes.At(column, row), [&](int d) {
      DrawSheetCell(surface, kKindStyleC, (special ? kStakesSpecial : kStakes) + d, pitch, square);
    });
  }
  DrawBridge(surface, column, row);
  // The return has to come after DrawBridge, because a bridge shows on an unseen hex too.
  if (!visible) return;
  const int flags = game->hexFlags.At(column, row);
  const int zoom = std::clamp(zoomType, 0, kZoomTypeCount - 1);
  // Derived from the position, so a hex keeps its picture from one repaint to the next: hex (7, 4)
  // gives 11 % 6 = 5, which is abatis cell 173 at 2D 100 %.
  const int variant = (column + row) % kVariants;
  const int size = UnitCellSize();
  // These cells are packed at the unit cell size, not at the map cell pitch. The two agree in 2D
  // but differ in 3D, where 3D 50 % has 32 against 96.
  if (flags & melee_support::kHexAbatis) DrawSheetCell(surface, kKindSymbols, kAbatisBase[zoom] + variant, size, square);
  if (flags & melee_support::kHexTrench) DrawSheetCell(surface, kKindSymbols, kTrenchBase[zoom] + variant, size, square);
}

void ForcesDraw::DrawFortStructures(XCSurface& surface, int column, int row) {
  const int zoom = std::clamp(zoomType, 0, kZoomTypeCount - 1);
  const int w = kStructureWidth[zoom], h = kStructureHeight[zoom];
  // The order must match the first index of fortImages. It is also the paint order, so towers come
  // over gates and gates over walls.
  const FortStructureGrid* grids[kFortStructureCount] = {&game->fortWalls, &game->fortWalls2, &game->fortGates,
                                                         &game->fortTowers, &game->fortTowers2};
  for (int structure = 0; structure < kFortStructureCount; ++structure) {
    const FortRecord& fort = grids[structure]->At(column, row);
    const XCSheet* sheet = fortImages[structure][zoom].get();
    // A missing sheet skips the facing marks of that structure as well.
    if (!fort.sides.IsValid() || !sheet) continue;
    // A destroyed structure shows the second row.
    const int pictureRow = fort.strength != 0 ? 0 : 1;
    // The sheet has one column per hexside. At 2D 200 % a destroyed structure on hexside 4 is
    // taken from (256, 64) and centred on the hex.
    surface.CopyCell(*sheet, w * (fort.sides.BitIndex() % 6), h * pictureRow, w, h, HexCenterX(column) - w / 2,
                     HexCenterY(column, row) - h / 2);
    if (showAll && zoomType == kZoom2D200) {
      ForEachSide(fort.facing, [&](int d) {
        DrawSheetCell(surface, kKindSymbols, kOuterSideMarks + d, MapCellPitch(), CounterSquare(column, row));
      });
    }
  }
}

void ForcesDraw::DrawBridge(XCSurface& surface, int column, int row) {
  const BridgeRecord& bridge = game->bridges.At(column, row);
  const XCSheet* sheet = BridgeImage();
  // One picture is drawn per hex, for the first hexside in the set.
  const int side = FirstSide(bridge.sides);
  if (side < 0 || !sheet) return;
  const int zoom = std::clamp(zoomType, 0, kZoomTypeCount - 1);
  int w = kStructureWidth[zoom], h = kStructureHeight[zoom];
  // Without its own 200 % picture the bridge takes the 100 % one.
  if (zoomType == kZoom2D200 && sheet->Height() < 2 * h) w = h = kStructureWidth[kZoom2D100];
  // Opposite hexsides share a column, as the bridge runs along the same axis: sides 1 and 4 both
  // give 1. A strength of 0 picks the second row.
  surface.CopyCell(*sheet, w * (side % 3), h * (bridge.strength != 0 ? 0 : 1), w, h, HexCenterX(column) - w / 2,
                   HexCenterY(column, row) - h / 2);
}

// --- Pass 2 ---

void ForcesDraw::DrawHexMarkers(XCSurface& surface, int column, int row) {
  // Later marks cover earlier ones: the fired-on mark lies lowest, then the objective with its
  // label, the supply source and the ladder.
  const XCPoint square = CounterSquare(column, row);
  const int pitch = MapCellPitch();
  if (unitsShown && game->IsHexMarkedFiredOn(column, row)) {
    DrawSheetCell(surface, kKindSymbols, kFiredOnCell, pitch, square);
  }
  DrawObjective(surface, column, row);
  if (supplySourcesShown && game->supplySources.At(column, row) != -1) {
    DrawSheetCell(surface, kKindSymbols, kSupplySourceCell, pitch, square);
  }
  const int ladder = FirstSide(game->ladders.At(column, row));
  if (zoomType != kZoom2D50 && ladder >= 0) {
    const int s = UnitCellSize();
    // Shifts the ladder from the centre toward its hexside. With s = 32, side 1 moves it by (16,
    // -8) and side 2 by (10, 8); y grows downward.
    const XCPoint offsets[6] = {{0, -s / 2}, {s / 2, -s / 4}, {s / 3, s / 4}, {0, s / 2}, {-s / 3, s / 4}, {-s / 2, -s / 4}};
    DrawSheetCell(surface, kKindStyleC, kLadderCell + ladder, pitch,
                  {square.x + offsets[ladder].x, square.y + offsets[ladder].y});
  }
}

void ForcesDraw::DrawObjective(XCSurface& surface, int column, int row) {
  const Objective& objective = std::as_const(game->objectives).At(column, row);
  // An owner below 0 means that the hex has no objective.
  if (!objectivesShown || objective.owner < 0 || !game->IsObjectiveVisible(objective, column, row)) return;
  const int s = UnitCellSize();
  XCPoint square = CounterSquare(column, row);
  if (Is3D()) {
    // In 3D the picture is raised by half a cell. LabelBoxOf repeats this shift, and the two must
    // stay the same for its box to match the drawn label.
    square.y -= s / 2;
    // The 3D pictures are 24 cells apart, so owner 0 uses cell 24 and owner 1 cell 48; in 2D they
    // are neighbours, 72 and 73.
    DrawSheetCell(surface, kKindSymbols, kObjectiveCells3D * (objective.owner + 1), s, square);
  } else {
    DrawSheetCell(surface, kKindSymbols, objective.owner + kObjectiveCell2D, MapCellPitch(), square);
  }
  if (zoomType == kZoom2D50) return;
  DrawObjectiveLabel(surface, ObjectiveLabelBox(square), game->GetObjectiveLabel(objective));
}

XCRect ForcesDraw::LabelBoxOf(int column, int row) const {
  XCPoint square = CounterSquare(column, row);
  // The box is computed from the position alone, whether or not the hex has an objective.
  if (Is3D()) square.y -= UnitCellSize() / 2;
  return ObjectiveLabelBox(square);
}

const XCSheet* ForcesDraw::FortImage(int structure) const {
  if (structure < 0 || structure >= kFortStructureCount) return nullptr;
  return fortImages[structure][std::clamp(zoomType, 0, kZoomTypeCount - 1)].get();
}

XCRect ForcesDraw::ObjectiveLabelBox(XCPoint square) const {
  const int s = UnitCellSize();
  const int w = s - ScaleToZoom(25), h = s - ScaleToZoom(15);
  // The label is a third of the cell high at 2D 100 % and 3D 50 %, where s is 32 and a quarter
  // would leave only 8 pixels instead of 10.
  const int k = zoomType == kZoom2D100 || zoomType == kZoom3D50 ? s / 3 : s / 4;
  const int top = square.y - h / 2 + s;
  // Either way the box is centred on the square: in 2D it leaves w / 2 free on both sides, in 3D
  // only w / 4, which makes it wider. If s were 32 and w 7, the 2D box would start 3 pixels in and
  // be 25 wide.
  const int left = Is3D() ? square.x + w / 4 : square.x + w / 2;
  const int width = Is3D() ? s - w / 2 : s - w;
  return {left, top, left + width, top + k};
}

void ForcesDraw::DrawObjectiveLabel(XCSurface& surface, const XCRect& box, const std::string& text) {
  const XCFont& font = ObjectiveFont(zoomType == kZoom2D200 || zoomType == kZoom3D100);
  // The filled shape sits one pixel right and down with a black edge. The lighter frame then goes
  // on the box itself, which gives the label a raised look.
  const XCRect shadow{box.left + 1, box.top + 1, box.right + 1, box.bottom + 1};
  surface.RoundedRect(shadow, kLabelCorner, true, kLabelFill, 1, kBlack);
  DrawFrame(surface, box, kLabelEdge);
  const XCPoint size = surface.MeasureText(font, text);
  // Text wider than the box sticks out equally on both sides, since nothing here shortens or clips
  // it.
  surface.Text(font, text, (box.left + box.right - size.x) / 2, (box.top + box.bottom - size.y) / 2 + 1, kBlack);
}

const XCFont& ForcesDraw::ObjectiveFont(bool large) {
  auto& font = objectiveFonts[large ? 1 : 0];
  // Each font is created at its first use and kept as long as the view. Its slot fixes the size
  // and weight, so a zoom change only picks the other slot.
  if (!font) font = std::make_unique<XCFont>(kMapFontFace, large ? 12 : 10, large);
  return *font;
}

// --- Text overlays ---

void ForcesDraw::DrawCombatModifierOverlay(XCSurface& surface, const HexRange& range) {
  if (!showCombatModifiers || !game || !game->parameters) return;
  const bool winter = IsWinterSeason();
  const XCFont& font = OverlayFont();
  for (int column = range.firstColumn; column < range.firstColumn + range.columnCount; ++column) {
    for (int row = range.firstRow; row < range.firstRow + range.rowCount; ++row) {
      // The block of hexes may reach past the map edge, so each hex is checked before its terrain
      // is read.
      if (!game->IsOnMap(column, row)) continue;
      const int modifier = game->parameters->TerrainValue(TerrainTable::CombatModifiers, game->Terrain(column, row));
      // Terrain without a modifier stays blank instead of showing 0%.
      if (modifier == 0) continue;
      // Winter swaps the colours to white text with a black halo.
      DrawHaloText(surface, font, FormatText("%d%%", modifier), HexCenterX(column), HexCenterY(column, row) + 3,
                   Align::Centre, winter ? kWhite : kBlack, winter ? kBlack : kWhite);
    }
  }
}

std::string ForcesDraw::HexStrengthLabel(int column, int row) const {
  constexpr int kIdentifyRange = 3;
  HexStrengthFigures figures;
  const int side = game->GetHexSide(column, row, false);
  // Fog is asked for the side that holds the hex: without it the exact figures are shown, with it
  // the rounded ones.
  figures.fog = game->HasFogOfWar(side);
  if (!figures.fog) {
    figures.troops = game->HexStrengthOfKind(column, row, false);
    figures.guns = game->HexStrengthOfKind(column, row, true);
  } else {
    // Both calls report a flag through this argument, but only the one from the guns goes into the
    // label.
    bool ignored = false;
    figures.troops = game->RoundedHexStrength(column, row, ignored, false);
    figures.guns = game->RoundedHexStrength(column, row, figures.limbered, true);
    // Under fog, units in cover terrain count as hidden unless the hex passes the visibility test
    // made with range 3.
    figures.hiddenInCover =
        game->IsCoverTerrain(column, row) && !game->IsVisibleToSide(column, row, side, kIdentifyRange);
  }
  return UnitStrengthLabel(figures);
}

void ForcesDraw::DrawUnitStrengthOverlay(XCSurface& surface, const HexRange& range) {
  if (!showUnitStrength || !game) return;
  const XCFont& font = OverlayFont();
  for (int column = range.firstColumn; column < range.firstColumn + range.columnCount; ++column) {
    for (int row = range.firstRow; row < range.firstRow + range.rowCount; ++row) {
      if (!game->IsOnMap(column, row) || !game->HasUnits(column, row)) continue;
      const std::string label = HexStrengthLabel(column, row);
      // An empty label must stop here, or the code below would still paint an empty box.
      if (label.empty()) continue;
      const int x = HexCenterX(column), y = HexCenterY(column, row) + 3;
      if (alternativeLabels) {
        DrawHaloText(surface, font, label, x, y, Align::Centre, kWhite, kBlack);
        continue;
      }
      const XCPoint size = surface.MeasureText(font, label);
      // The box is 5 pixels wider than the text on each side and half a text height taller. A 30 x
      // 12 text gives a box from x - 20 to x + 20 and from y - 12 to y + 6.
      const int left = x - size.x / 2 - 5, top = y - size.y;
      DrawBox(surface, {left, top, left + size.x + 10, top + size.y + size.y / 2});
      DrawText(surface, font, label, x, y, Align::Centre, kBlack);
    }
  }
}
