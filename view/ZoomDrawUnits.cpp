// The 3D units of a hex: each unit's base at its display position, then its
// figure, ladder and flag, in an order that paints back to front; then the
// flag of the hex's senior commander.

#include <algorithm>
#include <utility>
#include <array>

#include "Ai/Control/Control.h"
#include "Base/Nations.h"
#include "Base/Title.h"
#include "view/ZoomDraw.h"

namespace {

// Figure and base sizes at 3D 100 % (halved at 3D 50 %) and cells per row,
// by sheet kind 0-6.
struct SpriteSize {
  // The figure and base sizes of one row are looked up separately: FigureKind picks the row for
  // the figure, BaseKind the row for the base, and one unit may use two rows.
  int figureWidth, figureHeight, figuresPerRow, baseWidth, baseHeight;
};
// All sizes are even, so halving them for 3D 50 % leaves no remainder and the cell origins on the
// sheets stay exact.
constexpr SpriteSize kSprites[7] = {
    {76, 66, 6, 76, 40},  {100, 102, 12, 170, 90}, {90, 80, 18, 96, 48}, {160, 114, 6, 98, 48},
    {34, 50, 6, 96, 48},  {100, 98, 12, 26, 14},   {166, 170, 6, 140, 52},
};
constexpr int kBasesPerRow = 6;
constexpr int kLadderCell = 408;
// These are the cells for nation 0; each further nation lies 24 cells on.
constexpr int kFlagCell = 25, kGuardFlag = 27, kCavalryFlag = 26;
constexpr int kLeaderFlag = 432, kLeaderFlagHighlighted = 444;

// Order of the positions, and whether the leaders come first there.
constexpr struct {
  int position;
  // A leader painted first is covered by the unit of the same position where they overlap.
  bool leadersFirst;
} kPositionOrder[6] = {{0, false}, {5, false}, {1, false}, {4, true}, {2, true}, {3, true}};

enum class Sort { Leader, Wagon, Ship, Infantry, Cavalry, Artillery, Other };

// The base, its offset and the figure all go by this one classification. Leaders, supply and ships
// are settled by kind before the unit class is looked at; a unit without an item becomes Other.
Sort SortOf(const MapUnit& unit) {
  const Item* item = unit.item;
  if (!item) return Sort::Other;
  switch (item->Kind()) {
    case kLeaderKind: return Sort::Leader;
    case kSupplyKind: return Sort::Wagon;
    case kShipKind:
    case kShallowShipKind: return Sort::Ship;
    default: break;
  }
  switch (item->UnitClass()) {
    case kInfantry: return Sort::Infantry;
    case kCavalry: return Sort::Cavalry;
    case kArtillery:
    case kHorseArtillery: return Sort::Artillery;
    default: return Sort::Other;
  }
}

// The result indexes kSprites and, with kBaseKindOffset added, selects the base sheet. The order
// of the infantry tests matters: a routed skirmisher keeps base 5, and a routed unit in travel
// mode gets 0, not 4.
int BaseKind(const MapUnit& unit) {
  const bool travel = unit.IsInTravelMode();
  switch (SortOf(unit)) {
    case Sort::Leader: return 0;
    case Sort::Wagon: return 1;
    case Sort::Ship: return 6;
    case Sort::Infantry:
      if (unit.Has(UnitFlags::SkirmisherPart)) return 5;
      if (unit.Has(UnitFlags::Routed)) return 0;
      if (travel) return 4;
      return unit.Has(UnitFlags::InBlock) ? 3 : 2;
    case Sort::Cavalry: return travel ? 0 : 2;
    case Sort::Artillery: return travel ? 1 : 0;
    default: return 0;
  }
}

bool FacesSideways(const MapUnit& unit) {
  return unit.facing.value == DirectionSet::UpRight || unit.facing.value == DirectionSet::DownLeft;
}

// How far a base is moved left (x) and up (y) at 3D 100 %.
XCPoint BaseOffset(const MapUnit& unit) {
  const bool travel = unit.IsInTravelMode();
  const Sort sort = SortOf(unit);
  // DrawBase3D subtracts the offset, so the negative values move the base right and down, under
  // the figure's feet: y = -18 puts it 18 pixels lower at 100 % and 9 at 50 %.
  int x = 0;
  // Travelling artillery must be caught before the next branch, which would give it -6 for both
  // facings.
  if (sort == Sort::Artillery && travel) {
    if (unit.facing.value == DirectionSet::UpRight) x = -4;
    if (unit.facing.value == DirectionSet::DownLeft) x = 4;
  } else if ((sort == Sort::Artillery || sort == Sort::Cavalry || sort == Sort::Leader) && FacesSideways(unit)) {
    x = -6;
  } else if (sort == Sort::Ship && FacesSideways(unit)) {
    x = 6;
  }
  int y = 0;
  switch (sort) {
    case Sort::Infantry:
      // A block in travel mode takes -18 like other formed infantry, matching BaseKind, where
      // travel also goes before the block.
      y = unit.Has(UnitFlags::SkirmisherPart) ? -20 : unit.Has(UnitFlags::InBlock) && !travel ? -12 : -18;
      break;
    case Sort::Cavalry: y = -28; break;
    case Sort::Artillery: y = travel ? -22 : -20; break;
    case Sort::Wagon: y = -22; break;
    case Sort::Ship: y = FacesSideways(unit) ? -24 : -20; break;
    case Sort::Leader: y = -24; break;
    default: break;
  }
  return {x, y};
}

// Being afloat overrides the unit's own sort. Routed and uncrewed units are not told apart here;
// FigureCell finds their row on the sheet.
int FigureKind(const MapUnit& unit, bool afloat) {
  const bool travel = unit.IsInTravelMode();
  if (afloat) return 6;
  switch (SortOf(unit)) {
    case Sort::Ship: return 6;
    case Sort::Leader: return 5;
    case Sort::Infantry: return unit.Has(UnitFlags::SkirmisherPart) ? 4 : 2;
    case Sort::Cavalry: return travel ? 1 : 2;
    case Sort::Artillery: return travel ? (IsSpecialTitle() ? 0 : 3) : 0;
    case Sort::Wagon: return 3;
    default: return 0;
  }
}

// The units of a hex by position: the unit group and the leader group.
struct HexSlots {
  // A null pointer marks an empty position; its index is then meaningless.
  std::array<const MapUnit*, 6> units{};
  std::array<const MapUnit*, 6> leaders{};
  // The place in the hex's whole stack, which is what IsSelected expects, not the display
  // position.
  std::array<int, 6> unitIndex{}, leaderIndex{};
};

// The first unit in stack order keeps a position and later ones there are not drawn. The index
// advances for skipped units too, so it stays the true stack position.
HexSlots SlotsOf(const Control& game, int column, int row) {
  HexSlots slots;
  int index = 0;
  for (const auto* node = game.UnitsAt(column, row).first; node; node = node->next, ++index) {
    const MapUnit& unit = node->value;
    const Sort sort = SortOf(unit);
    int position = unit.position.BitIndex();
    // Set before the range check, so a ship is shown whatever its own position is.
    if (sort == Sort::Ship) position = 0;
    if (position < 0 || position > 5) continue;
    if (sort == Sort::Leader) {
      // Set after the range check, so a leader without a usable position is left out even on a
      // wall.
      if (unit.Has2(UnitFlags2::OnWall)) position = 3;
      if (!slots.leaders[position]) slots.leaders[position] = &unit, slots.leaderIndex[position] = index;
    } else if (!slots.units[position]) {
      slots.units[position] = &unit, slots.unitIndex[position] = index;
    }
  }
  return slots;
}

}  // namespace

void ZoomDraw::DrawHexUnits3D(XCSurface& surface, int column, int row) {
  const bool visible = game->HasUnits(column, row);
  if (!visible) {
    if (unitsShown && game->HasUnknownUnits(column, row)) {
      // A negative nation counts as 0 to keep the cell on the sheet; nation 2 gives cell 76.
      const int nation = std::max(game->GetTopUnitNation(column, row), 0);
      DrawSheetCell(surface, kKindSymbols, 24 * nation + 28, UnitCellSize(), CounterSquare(column, row));
    }
    return;
  }
  const HexSlots slots = SlotsOf(*game, column, row);
  const bool large = zoomType == kZoom3D100;
  const auto unitPoints = InnerHexagon(column, row);
  const auto leaderPoints = InnerHexagonRotated(column, row);
  // Units on the front of the hex hide behind a higher hex in front.
  bool frontOccupied = false;
  // Positions 2, 3 and 4 are the front of the hex. Breastworks on the front hexsides count as
  // well, even with nobody standing there.
  for (int position : {2, 3, 4}) frontOccupied |= slots.units[position] || slots.leaders[position];
  const DirectionSet works = game->breastworks.At(column, row);
  frontOccupied |= works.IsValid() && works.Has(DirectionSet::DownRight | DirectionSet::Down | DirectionSet::DownLeft);
  bool higherFront = false;
  for (uint32_t side : {DirectionSet::Down, DirectionSet::DownRight, DirectionSet::DownLeft}) {
    HexCoor next;
    // A side without a neighbour is passed over, and a hex of equal level hides nothing.
    if (game->Neighbour(DirectionSet(side), column, row, next) &&
        game->ElevationLevel(next.column, next.row) > game->ElevationLevel(column, row)) {
      higherFront = true;
    }
  }
  const bool clipped = frontOccupied && higherFront;
  // The clip must be taken off again at the end; a return added in between would leave it on for
  // whatever is painted next.
  if (clipped) PushHexClip(surface, column, row);

  // Bases and figures are painted in two full passes over the same order. Drawing each unit
  // complete would let the base of a later unit cover the figure of an earlier one.
  auto forEach = [&](auto draw) {
    for (const auto& step : kPositionOrder) {
      const int p = step.position;
      const MapUnit* first = step.leadersFirst ? slots.leaders[p] : slots.units[p];
      const MapUnit* second = step.leadersFirst ? slots.units[p] : slots.leaders[p];
      const int firstIndex = step.leadersFirst ? slots.leaderIndex[p] : slots.unitIndex[p];
      const int secondIndex = step.leadersFirst ? slots.unitIndex[p] : slots.leaderIndex[p];
      const MapPoint firstPoint = step.leadersFirst ? leaderPoints[p] : unitPoints[p];
      const MapPoint secondPoint = step.leadersFirst ? unitPoints[p] : leaderPoints[p];
      if (first) draw(*first, firstIndex, firstPoint);
      if (second) draw(*second, secondIndex, secondPoint);
    }
  };
  forEach([&](const MapUnit& unit, int index, MapPoint point) { DrawBase3D(surface, column, row, unit, index, point, large); });
  // With units hidden the bases pass still runs, as DrawBase3D decides by itself what remains to
  // be seen.
  if (unitsShown) {
    forEach([&](const MapUnit& unit, int, MapPoint point) { DrawFigure3D(surface, column, row, unit, point, large); });
    DrawLeaderFlag3D(surface, column, row, large);
  }
  if (clipped) PopClip(surface);
}

// The result is already in pixels of the current zoom, with negative y for up. Base, figure,
// ladder and flag all add it, so they rise together.
XCPoint ZoomDraw::WallLift(int column, int row, const MapUnit& unit, bool large) const {
  if (!unit.Has2(UnitFlags2::OnWall)) return {0, 0};
  const bool walls = std::as_const(game->fortWalls).At(column, row).sides.IsValid() || std::as_const(game->fortWalls2).At(column, row).sides.IsValid();
  int dy = walls ? (large ? 36 : 18) : (large ? 44 : 22);
  int dx = 0;
  const FortRecord& second = std::as_const(game->fortWalls2).At(column, row);
  if (second.sides.IsValid() && unit.item && unit.item->IsArtillery()) {
    // The sides are compared as a whole: a record with a further side besides this one gives no
    // sideways shift.
    if (second.sides.value == DirectionSet::DownLeft) dx = large ? -10 : -5;
    if (second.sides.value == DirectionSet::Up) dx = large ? 10 : 5;
  }
  return {dx, -dy};
}

void ZoomDraw::DrawBase3D(XCSurface& surface, int column, int row, const MapUnit& unit, int index, MapPoint point,
                          bool large) {
  const int kind = BaseKind(unit);
  const int scale = large ? 1 : 2;
  const int w = kSprites[kind].baseWidth / scale, h = kSprites[kind].baseHeight / scale;
  int highlight = HighlightOf(unit, column, row);
  // Swaps highlights 1 and 2; 0 stays no highlight.
  if (alternativeHighlightColour && highlight != 0) highlight = 3 - highlight;
  const int selected = IsSelected(index, column, row) ? 1 : 0;
  // Opposite facings share a base picture: 1 and 4 both give 1. No facing counts as 0.
  const int f = std::max(unit.facing.BitIndex(), 0) % 3;
  const int nation = unit.item ? unit.item->nation : 0;
  // The cells before the second highlight colour: one row of 6, then 24 for each pair of nations,
  // an odd count being rounded up. Five nations give 24 * 3 + 6 = 78.
  const int secondRows = 24 * ((NationCount() + 1) / 2) + 6;
  int cell = 0;
  if (unitsShown && unitBases) {
    // Nation 3, facing 4 and selected gives 6 + 1 + 3 + 24 + 6 = 40. Highlight 1 makes it 52,
    // which is column 4 of row 8; highlight 2 adds secondRows to that.
    cell = 6 + f + 3 * (nation % 2) + 24 * (nation / 2) + 6 * selected;
    if (highlight != 0) cell += 12;
    if (highlight == 2) cell += secondRows;
  } else {
    // With units hidden, a base without highlight takes the colour that highlight 1 has after the
    // swap above. From here on highlight is never 0 in that case.
    if (!unitsShown && highlight == 0) highlight = alternativeHighlightColour ? 2 : 1;
    cell = highlight == 0 ? f + 3 : highlight == 1 ? f : secondRows + f;
  }
  const XCPoint offset = BaseOffset(unit);
  const XCPoint lift = WallLift(column, row, unit, large);
  // The offset is for 100 % and is divided here; the lift is already scaled and must not be halved
  // again. Marching infantry at 50 % on point (200, 100) has a 48 by 24 base at left 176, top 100
  // - 12 + 9 = 97.
  const int left = point.x - w / 2 - offset.x / scale + lift.x;
  const int top = point.y - h / 2 - offset.y / scale + lift.y;
  const XCRect rect{left, top, left + w, top + h};
  // The bar takes the place of the base picture, whether or not bases are switched on.
  if (divisionColours) {
    DrawDivisionBar(surface, unit, rect, highlight != 0);
    return;
  }
  // A highlighted unit shows its base even with bases off. With units hidden only unitBases
  // counts, because highlight was forced above.
  const bool drawn = unitsShown ? (unitBases || highlight != 0) : unitBases;
  const XCSheet* sheet = SelectImage(kBaseKindOffset + kind);
  if (!drawn || !sheet) return;
  surface.CopyCell(*sheet, w * (cell % kBasesPerRow), h * (cell / kBasesPerRow), w, h, left, top);
}

// The cell only makes sense on the sheet FigureKind picks for the same unit, since the steps of 6,
// 12 and 18 follow that sheet's figuresPerRow. Change both together.
int ZoomDraw::FigureCell(const MapUnit& unit, bool afloat) const {
  const int f = std::max(unit.facing.BitIndex(), 0);
  const int n = unit.item ? unit.item->nation : 0;
  const int icon = unit.item ? unit.item->Icon() : 0;
  const bool travel = unit.IsInTravelMode();
  if (afloat) return f + 6 * (n + nationRowG);
  switch (SortOf(unit)) {
    case Sort::Ship: return f + 6 * icon;
    // A row of 12 for each nation, travelling figures first: nation 2, not travelling, facing 3
    // gives 3 + 24 + 6 = 33, column 9 of row 2.
    case Sort::Leader: return f + 12 * n + (travel ? 0 : 6);
    case Sort::Wagon: return f;
    case Sort::Infantry:
      if (unit.Has(UnitFlags::Routed)) {
        // Routed infantry is pictured by nation, not by icon, in rows that start where
        // MeasureSheetRows found them, so the sheets must be measured before drawing.
        return unit.Has(UnitFlags::SkirmisherPart) ? f + 6 * (n + nationRowE) : f + 18 * (n + nationRowC);
      }
      if (unit.Has(UnitFlags::SkirmisherPart)) return f + 6 * icon;
      if (travel) return f + 18 * icon + 6;
      // One fixed picture for each icon, whatever the facing; icon 1 gives 32. A unit in travel
      // mode has already returned.
      if (TitleVariant() == 1 && unit.miningDirection.IsValid()) return 18 * icon + 14;
      // A row of 18 holds six facings each of the ordinary, travel and block figures: icon 2 in
      // block, facing 4, gives 4 + 36 + 12 = 52, column 16 of row 2.
      return unit.Has(UnitFlags::InBlock) ? f + 18 * icon + 12 : f + 18 * icon;
    case Sort::Cavalry:
      if (unit.Has(UnitFlags::Routed)) return f + 6 * n + 12 * routedCavalryRow;
      return travel ? f + 6 * icon : f + 18 * icon;
    case Sort::Artillery:
      if (unit.Has(UnitFlags::Uncrewed)) return f + 6 * uncrewedRow;
      // At six cells a row, travel means one row further down. On sheet 3 this leaves row 0 to the
      // wagons.
      return f + 6 * icon + (travel ? 6 : 0);
    default: return f;
  }
}

void ZoomDraw::DrawFigure3D(XCSurface& surface, int column, int row, const MapUnit& unit, MapPoint point, bool large) {
  const Sort sort = SortOf(unit);
  // Ships are excluded because they have their own pictures by icon; other units need the flag and
  // open water without a ford or a carrying bridge.
  const bool afloat = game->IsWater(column, row) && !game->IsFord(column, row) && !game->BridgeCarries(column, row, 0) &&
                      sort != Sort::Ship && unit.Has(UnitFlags::Afloat);
  const int kind = FigureKind(unit, afloat);
  const int scale = large ? 1 : 2;
  const bool variant = TitleVariant() == 1;
  int fw = kSprites[kind].figureWidth, fh = kSprites[kind].figureHeight;
  // These sizes are for 100 %, so they must be set before the division by scale.
  if (variant && kind == 0) fw = 110, fh = 130;
  if (variant && kind == 1) fh = 100;
  fw /= scale;
  fh /= scale;
  const XCPoint lift = WallLift(column, row, unit, large);
  int x = point.x - fw / 2 + lift.x, y = point.y - fh / 2 + lift.y;
  if (variant && sort == Sort::Cavalry && !unit.IsInTravelMode()) x += large ? 4 : 2, y += large ? 10 : 5;
  if (sort == Sort::Ship) y -= large ? 30 : 15;
  // Without the sheet only the figure is missing; ladder and flag are still drawn.
  if (const XCSheet* sheet = SelectImage(kind)) {
    const int cell = FigureCell(unit, afloat);
    const int perRow = kSprites[kind].figuresPerRow;
    surface.CopyCell(*sheet, fw * (cell % perRow), fh * (cell / perRow), fw, fh, x, y);
  }
  const int s = UnitCellSize();
  const int up = large ? 10 : 5;
  if (unit.Has2(UnitFlags2::LadderReady) && !afloat) {
    DrawSheetCell(surface, kKindSymbols, kLadderCell + std::max(unit.facing.BitIndex(), 0), s,
                  {point.x - s / 2 + lift.x, point.y - s / 2 - up + lift.y});
  }
  const bool carriesFlag = leaderFlags && unit.item && unit.item->IsFighting() && !unit.item->IsArtillery() &&
                           !unit.Has(UnitFlags::Routed | UnitFlags::SkirmisherPart | UnitFlags::DetachedSquadron);
  if (!carriesFlag) return;
  const int n = unit.item->nation;
  // Cavalry is tested before the guard, so guard cavalry carries the cavalry flag: nation 1 gives
  // 24 + 26 = 50.
  const int cell = 24 * n + (sort == Sort::Cavalry ? kCavalryFlag : unit.item->IsGuard() ? kGuardFlag : kFlagCell);
  XCPoint shift{0, 0};
  if (sort == Sort::Infantry && unit.IsInTravelMode()) {
    // The colour party marches beside the column.
    constexpr XCPoint kSmall[6] = {{7, -7}, {10, 0}, {7, 5}, {-7, 5}, {-10, 0}, {-7, -7}};
    constexpr XCPoint kLarge[6] = {{15, -15}, {20, 0}, {15, 10}, {-15, 10}, {-20, 0}, {-15, -15}};
    const int facing = unit.facing.BitIndex();
    // The small shifts are not exact halves of the large ones, hence two tables. A facing outside
    // 0-5 leaves the flag unshifted.
    if (facing >= 0 && facing < 6) shift = large ? kLarge[facing] : kSmall[facing];
  }
  DrawSheetCell(surface, kKindSymbols, cell, s,
                {point.x - s / 2 + shift.x + lift.x, point.y - s / 2 - up + shift.y + lift.y});
}

void ZoomDraw::DrawLeaderFlag3D(XCSurface& surface, int column, int row, bool large) {
  if (!leaderFlags) return;
  const MapUnit* senior = nullptr;
  // Lower kinds are senior. A leader without an organisation also gets 99 and so is never chosen;
  // among equals the first in the stack wins.
  int seniorKind = 99;
  for (const auto* node = game->UnitsAt(column, row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!unit.IsCommandLeader()) continue;
    const Item* organisation = unit.Organisation();
    const int kind = organisation ? organisation->Kind() : 99;
    if (kind < seniorKind) senior = &unit, seniorKind = kind;
  }
  if (!senior || game->HasFogOfWar(NationSide(senior->item->nation))) return;
  // Kinds 1 to 4 have their own flag; others take the first cell of the group.
  const int k = seniorKind >= 1 && seniorKind <= 4 ? seniorKind : 0;
  // A highlighted leader of kind 3 at scale 1 gives 444 + 3 + 6 = 453.
  const int cell = (HighlightOf(*senior, column, row) != 0 ? kLeaderFlagHighlighted : kLeaderFlag) + k +
                   (game->scale == 1 ? 6 : 0);
  const int shift = large ? 10 : 7;
  // The flag hangs from the hex's counter square, not from the leader's own position, so it stays
  // put wherever the leader stands.
  const XCPoint square = CounterSquare(column, row);
  DrawSheetCell(surface, kKindSymbols, cell, UnitCellSize(), {square.x - shift, square.y - shift});
}
