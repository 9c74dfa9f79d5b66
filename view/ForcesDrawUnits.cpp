// The unit stacks of the 2D zoom types: lower counters offset toward the top
// right, the top unit's counter with its symbol or picture, and its marks.

#include <algorithm>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Changes/UnitKinds.h"
#include "view/ForcesDraw.h"

namespace {

// The counter backgrounds: 12 + 4 n for nation n, + 1 and + 2 highlighted,
// + 3 for a hex of unknown units.
constexpr int kFirstCounterCell = 12;
// For nation 2 the plain counter is cell 12 + 4 * 2 = 20, the highlighted ones are 21 and 22, and
// the one for unknown units is 23.
constexpr int kCountersPerNation = 4;
constexpr int kUnknownCounter = 3;
constexpr int kUnitsHiddenCell = 0;
// Lower counters: at most four, each this far up and right of the one below.
constexpr int kMaxDepth = 4;
// Pixels between the counters of a stack, indexed by zoom types 0 to 2; the step doubles with the
// zoom as the row height does.
constexpr int kDepthStep[3] = {1, 2, 4};
// A unit seen from this close is identified even under fog of war.
constexpr int kIdentifyRange = 3;
// A leader's symbol in a company-level battle lies six cells on.
constexpr int kCompanyLeaderOffset = 6;
constexpr int kLeaderRankOther = 5;

// Formation pictures over the unit pictures: 2D 100 % by facing (the siege
// title has its own run), + 6 in travel mode; 2D 200 % by formation.
constexpr int kFormation100 = 336;
constexpr int kFormation100Siege = 528;
// A run of six facings comes first and the travel mode run follows it directly, so this offset
// equals the number of hex sides.
constexpr int kFormationTravel = 6;
constexpr int kFormation200Line = 156;
constexpr int kFormation200Travel = 162;
constexpr int kFormation200Block = 174;
constexpr int kFormation200Extended = 144;
constexpr int kFormation200Shortened = 150;
constexpr int kRoutedCell = 92;
constexpr int kSkirmisherCell = 91;
constexpr int kCiviliansCell = 89;

// Units whose kind a unit picture cannot tell (a title's pictures are by
// class): wagons, ships, civilians and sappers show their symbols instead.
bool KindNeedsItsSymbol(const Item& item) {
  const int kind = item.Kind();
  return kind == kSupplyKind || kind == kShipKind || kind == kShallowShipKind || item.IsCivilians() || item.IsSapper();
}
constexpr int kColumnOfMarchMark = 142;
constexpr int kDismountedMark = 95;

using unit_kinds::IsLeader;

// Commanders rank by the level they command, other leaders after them.
int LeaderRank(const MapUnit& unit) {
  // A smaller rank wins in TopUnit. The rank of a commander is the kind of his organisation, down
  // to brigade; one without an organisation or with a lower one ranks with the other leaders.
  if (!unit.IsCommandLeader()) return kLeaderRankOther;
  const Item* organisation = unit.Organisation();
  return organisation && organisation->Kind() <= kBrigade ? organisation->Kind() : kLeaderRankOther;
}

XCPoint Moved(XCPoint point, int dx, int dy) { return {point.x + dx, point.y + dy}; }

// Unit and leader pictures stand for the symbols in these zoom types.
bool IsGraphicalPictureZoom(int style, int zoomType) {
  return style == SymbolsGraphical && (zoomType == kZoom2D100 || zoomType == kZoom2D200);
}

}  // namespace

void ForcesDraw::DrawUnits(XCSurface& surface, int firstColumn, int firstRow, int columnCount, int rowCount) {
  // The 3D types stand their units up in the layer above.
  if (!game || Is3D()) return;
  // Two passes over the same hexes: counters of a stack are shifted and can reach past their
  // place, so the furniture of the whole area has to be down before the first unit is drawn. In
  // one pass a neighbour's furniture could cover them.
  for (int pass = 0; pass < 2; ++pass) {
    for (int column = firstColumn; column < firstColumn + columnCount; ++column) {
      for (int row = firstRow; row < firstRow + rowCount; ++row) {
        if (!HasSomethingToDraw(column, row)) continue;
        if (pass == 0) {
          DrawHexFurniture(surface, column, row);
        } else {
          DrawHexUnits(surface, column, row);
          DrawHexMarkers(surface, column, row);
        }
      }
    }
  }
}

// Chooses between three pictures of a hex: one neutral cell when units are switched off, the full
// stack when the game reports units there, and a counter of the unknown kind when it reports just
// unknown ones.
void ForcesDraw::DrawHexUnits(XCSurface& surface, int column, int row) {
  const bool visible = game->HasUnits(column, row);
  if (!unitsShown) {
    if (visible || game->HasUnknownUnits(column, row)) {
      DrawSheetCell(surface, kKindSymbols, kUnitsHiddenCell, MapCellPitch(), CounterSquare(column, row));
    }
    return;
  }
  if (visible) {
    const int side = game->GetHexSide(column, row, false);
    // Under fog of war the stack is still drawn, but its top unit counts as identified only if the
    // visibility test passes at kIdentifyRange.
    const bool identified = !game->HasFogOfWar(side) || game->IsVisibleToSide(column, row, side, kIdentifyRange);
    DrawStack(surface, column, row, identified);
  } else if (game->HasUnknownUnits(column, row)) {
    const auto* first = game->UnitsAt(column, row).first;
    // The counter still takes the nation of the first unit in the hex; an empty list or a unit
    // without an item falls back to nation 0.
    const int nation = first && first->value.item ? first->value.item->nation : 0;
    DrawSheetCell(surface, kKindSymbols, kFirstCounterCell + kCountersPerNation * nation + kUnknownCounter,
                  MapCellPitch(), CounterSquare(column, row));
  }
}

// Finds the best leader and the first non-leader in one walk, then lets leadersOnTop decide
// between them. If the preferred sort is absent the other is returned, so null means an empty hex
// or no game.
const MapUnit* ForcesDraw::TopUnit(int column, int row) const {
  if (!game) return nullptr;
  const MapUnit* leader = nullptr;
  const MapUnit* other = nullptr;
  for (const auto* node = game->UnitsAt(column, row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (IsLeader(unit)) {
      // The strict comparison keeps the earlier leader in the list when two have the same rank.
      if (!leader || LeaderRank(unit) < LeaderRank(*leader)) leader = &unit;
    } else if (!other) {
      other = &unit;
    }
  }
  if (leadersOnTop) return leader ? leader : other;
  return other ? other : leader;
}

// Draws the backgrounds from the bottom up, moving square after each, then puts the symbol or
// picture of TopUnit on the last position. DrawUnitOnTop adds no background of its own and relies
// on the one left here, while DrawLeaderOnTop draws his again.
void ForcesDraw::DrawStack(XCSurface& surface, int column, int row, bool identified) {
  const MapUnit* top = TopUnit(column, row);
  if (!top) return;
  const int depth = std::min(game->CountNonLeaders(column, row), kMaxDepth);
  const int step = kDepthStep[std::clamp(zoomType, 0, 2)];
  // The start is shifted down and left so that the stack spreads around the hex centre. Four
  // counters with step 2 start at (-3, +3) and end at (+3, -3); a single counter is not shifted.
  XCPoint square = Moved(CounterSquare(column, row), 1 - depth, depth - 1);
  // From the bottom of the list up: the lowest four non-leaders lie under the top.
  const MapUnit* lowestLeader = nullptr;
  int drawn = 0;
  const auto& stack = game->UnitsAt(column, row);
  // The prev links form a ring, so first->prev is the last unit. The walk has to stop at first by
  // hand, since prev does not become null there.
  for (const auto* node = stack.first ? stack.first->prev : nullptr; node; node = node == stack.first ? nullptr : node->prev) {
    if (IsLeader(node->value)) {
      if (!lowestLeader) lowestLeader = &node->value;
      continue;
    }
    // Continues rather than breaks: leaders further up the list must still be found for
    // lowestLeader.
    if (drawn == kMaxDepth) continue;
    DrawCounterBackground(surface, node->value, column, row, square);
    square = Moved(square, step, -step);
    ++drawn;
  }
  // A leader on top of fewer than four counters gets a place of his own above them. With four
  // already drawn he shares the position of the fourth, which keeps the stack within kMaxDepth.
  if (drawn < kMaxDepth && IsLeader(*top) && lowestLeader) {
    DrawCounterBackground(surface, *lowestLeader, column, row, square);
    square = Moved(square, step, -step);
  }
  // Takes back the last move, since square already points one step beyond the last counter drawn.
  // Because a top unit exists, at least one background was drawn, even in a hex with nothing but
  // leaders.
  square = Moved(square, -step, step);
  if (IsLeader(*top)) DrawLeaderOnTop(surface, column, row, *top, square);
  else DrawUnitOnTop(surface, column, row, *top, square, identified);
  const int size = UnitCellSize();
  DrawDivisionBar(surface, *top, XCRect{square.x, square.y, square.x + size, square.y + size}, false);
}

void ForcesDraw::DrawLeaderOnTop(XCSurface& surface, int column, int row, const MapUnit& unit, XCPoint square) {
  // A leader tells his rank only while his side plays openly or the enemy is on him.
  const int side = NationSide(game->GetTopUnitNation(column, row));
  // This replaces the identified value that DrawStack received, which applies to other units; for
  // a leader the enemy zone of control counts instead of the range.
  const bool identified = !game->HasFogOfWar(side) || game->IsInEnemyZoc(column, row, side);
  DrawCounterBackground(surface, unit, column, row, square);
  if (IsGraphicalPictureZoom(unitSymbols, zoomType)) {
    DrawPicture(surface, column, row, unit, square, identified);
    DrawCounterMarks(surface, unit, square, identified);
  } else {
    DrawSymbol(surface, unit, square, identified);
  }
}

void ForcesDraw::DrawUnitOnTop(XCSurface& surface, int column, int row, const MapUnit& unit, XCPoint square,
                               bool identified) {
  if (IsGraphicalPictureZoom(unitSymbols, zoomType)) {
    DrawPicture(surface, column, row, unit, square, identified);
    DrawFormation(surface, unit, square);
  } else {
    DrawSymbol(surface, unit, square, identified);
  }
  // At the 50 % zoom the marks are left out; a leader's marks are handled in DrawLeaderOnTop.
  if (zoomType != kZoom2D50) DrawCounterMarks(surface, unit, square, identified);
}

void ForcesDraw::DrawCounterBackground(XCSurface& surface, const MapUnit& unit, int column, int row, XCPoint square) {
  int highlight = HighlightOf(unit, column, row);
  // Swaps the two highlight colours, 1 becoming 2 and 2 becoming 1. Zero must be left out, or a
  // plain counter would turn into 3, the counter for unknown units.
  if (alternativeHighlightColour && highlight != 0) highlight = 3 - highlight;
  const int nation = unit.item ? unit.item->nation : 0;
  DrawSheetCell(surface, kKindSymbols, kFirstCounterCell + kCountersPerNation * nation + highlight, MapCellPitch(),
                square);
}

void ForcesDraw::DrawSymbol(XCSurface& surface, const MapUnit& unit, XCPoint square, bool identified) {
  int cell = SymbolCell(unit, identified, false, zoomType);
  // The offset applies on top of the cell SymbolCell chose, for leaders at scale 1 outside the
  // special titles.
  if (!IsSpecialTitle() && IsLeader(unit) && game->scale == 1) cell += kCompanyLeaderOffset;
  DrawSheetCell(surface, kKindSymbols, cell, MapCellPitch(), square);
}

// Handles three cases: units whose kind needs a symbol go to DrawSymbol, other units are copied
// from the unit sheet, and leaders come from a portrait or an anonymous sheet. A negative picture
// number counts as picture 0.
void ForcesDraw::DrawPicture(XCSurface& surface, int column, int row, const MapUnit& unit, XCPoint square,
                             bool identified) {
  const int picture = unit.item ? std::max(unit.item->picture, 0) : 0;
  const int size = UnitCellSize();
  if (!IsLeader(unit) && unit.item && KindNeedsItsSymbol(*unit.item)) {
    DrawSymbol(surface, unit, square, identified);
    return;
  }
  if (!IsLeader(unit)) {
    const XCSheet* sheet = SelectImage(kKindUnits);
    if (!sheet) return;
    // The unit sheet has its own number of pictures per row, so the cell is worked out here
    // instead of in DrawSheetCell: the remainder gives the column, the quotient the row.
    surface.CopyCell(*sheet, size * (picture % kUnitPicturesPerRow), size * (picture / kUnitPicturesPerRow), size,
                     size, square.x, square.y);
    return;
  }
  const int nation = std::max(game->GetTopUnitNation(column, row), 0);
  if (identified && !unit.Has(UnitFlags::PlaceholderLeader)) {
    DrawSheetCell(surface, kKindLeaders, picture, size, square);
  } else if (identified) {
    // Each nation has a row of anonymous leaders. Column 0 is kept for the unidentified one below,
    // and placeholders share columns 1 to 11: picture 13 gives 13 % 11 + 1 = 3.
    DrawSheetCell(surface, kKindAnonymous, kCellsPerRow * nation + picture % 11 + 1, size, square);
  } else {
    DrawSheetCell(surface, kKindAnonymous, kCellsPerRow * nation, size, square);
  }
}

void ForcesDraw::DrawFormation(XCSurface& surface, const MapUnit& unit, XCPoint square) {
  const int facing = unit.facing.BitIndex();
  const bool travel = unit.IsInTravelMode();
  int cell = 0;
  // The first matching branch wins, so the order is the priority: a unit in travel mode that is
  // also in block shows the travel picture. The 100 % zoom tells just facing and travel mode
  // apart.
  if (zoomType == kZoom2D100) {
    // Facing 2 in travel mode outside the siege title gives 336 + 2 + 6 = 344.
    cell = (TitleType() == 1 ? kFormation100Siege : kFormation100) + facing + (travel ? kFormationTravel : 0);
  } else if (unit.IsShip() || travel) {
    cell = kFormation200Travel + facing;
  } else if (unit.Has2(UnitFlags2::MinorOperations)) {
    cell = kFormation200Line + facing;
  } else if (unit.Has(UnitFlags::InBlock)) {
    cell = kFormation200Block + facing;
  } else if (unit.Has(UnitFlags::ExtendedLine) || unit.Has2(UnitFlags2::OpenOrder)) {
    cell = kFormation200Extended + facing;
  } else if (game->IsLineShortened(unit)) {
    cell = kFormation200Shortened + facing;
  } else {
    cell = kFormation200Line + facing;
  }
  // These states replace the formation chosen above, at both zooms and without a facing. Routed
  // goes before skirmisher, and skirmisher before civilians.
  if (unit.Has(UnitFlags::Routed)) cell = kRoutedCell;
  else if (unit.Has(UnitFlags::SkirmisherPart)) cell = kSkirmisherCell;
  else if (unit.item && unit.item->IsCivilians()) cell = kCiviliansCell;
  DrawSheetCell(surface, kKindSymbols, cell, MapCellPitch(), square);
}

void ForcesDraw::DrawCounterMarks(XCSurface& surface, const MapUnit& unit, XCPoint square, bool identified) {
  if (unit.Has2(UnitFlags2::ColumnOfMarch)) {
    DrawSheetCell(surface, kKindStyleC, kColumnOfMarchMark, MapCellPitch(), square);
  } else if (unit.Has2(UnitFlags2::OpenOrder) && unitSymbols != SymbolsBlock) {
    DrawSheetCell(surface, kKindStyleC, kDismountedMark, MapCellPitch(), square);
  }
  // A leader's picture does not tell his rank, so his symbol is laid over it, after the other
  // marks.
  if (!IsSpecialTitle() && unitSymbols == SymbolsGraphical && IsLeader(unit)) DrawSymbol(surface, unit, square, identified);
}

// A missing sheet or a negative cell draws nothing, so callers pass cell numbers on unchecked. The
// pitch is the spacing of cells on the sheet, while the area copied is one UnitCellSize square and
// may differ from it.
void ForcesDraw::DrawSheetCell(XCSurface& surface, int kind, int cell, int pitch, XCPoint square) {
  const XCSheet* sheet = SelectImage(kind);
  if (!sheet || cell < 0) return;
  const XCPoint origin = UnitCellOrigin(cell, pitch);
  const int size = UnitCellSize();
  surface.CopyCell(*sheet, origin.x, origin.y, size, size, square.x, square.y);
}

// Top left corner of a counter centred on the hex, before the shifts that DrawStack makes for the
// stack.
XCPoint ForcesDraw::CounterSquare(int column, int row) const {
  const int size = UnitCellSize();
  return {HexCenterX(column) - size / 2, HexCenterY(column, row) - size / 2};
}
