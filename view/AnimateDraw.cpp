/*
 * Plays the combat effects of the 3D views: it picks a row of an effect sheet and a point on the
 * map, then runs the row's frames over the back buffer. A volley settles its direction first,
 * because both the sheet row and the muzzle offset follow from it. Impacts and melees share the
 * other sheet and need no direction. All three end in Play, which returns only after the last step
 * has been shown and its wait has passed.
 */
#include "view/AnimateDraw.h"

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"

namespace {

// Firing rows come in blocks of six directions: 0-5 for other troops, 6-11 for skirmishers, 12-17
// for artillery.
constexpr int kArtilleryRows = 12, kSkirmisherRows = 6;
constexpr int kArtilleryImpacts = 5, kOtherImpact = 5, kSkirmisherImpact = 6, kMeleeRow = 5;

int Index(DirectionSet direction) { return direction.IsSingle() ? direction.BitIndex() : 6; }

bool IsArtilleryUnit(const MapUnit& unit) { return unit.item && unit.item->IsArtillery(); }

// A block fires toward its target in the four directions it can face.
DirectionSet BlockFiringDirection(DirectionSet towardTarget) {
  // None and combined directions fall to the default, so a block without one clear side toward its
  // target shows no flash.
  switch (towardTarget.value) {
    case DirectionSet::UpRight: return DirectionSet(DirectionSet::Up);
    case DirectionSet::DownRight:
    case DirectionSet::Down: return DirectionSet(DirectionSet::DownRight);
    case DirectionSet::DownLeft: return DirectionSet(DirectionSet::Down);
    case DirectionSet::UpLeft:
    case DirectionSet::Up: return DirectionSet(DirectionSet::UpLeft);
    default: return DirectionSet(DirectionSet::None);
  }
}

}  // namespace

AnimateDraw::AnimateDraw(const Map* map, Control* game) : ZoomDraw(map, game) {}

DirectionSet AnimateDraw::FiringDirection(const MapUnit& unit, int column, int row) const {
  const HexCoor target = game ? game->targetHex : HexCoor{-1, -1};
  const bool hasTarget = game && game->IsOnMap(target.column, target.row);
  DirectionSet primary, towardTarget{DirectionSet::None};
  if (hasTarget) HexDirectionTo(column, row, target.column, target.row, primary, towardTarget);
  if (unit.IsShip()) {
    if (!hasTarget) return DirectionSet(DirectionSet::None);
    if (!Count::IsShallowShip(unit)) return towardTarget;
    // A shallow ship fires along its own axis: ahead when the target lies in the arc of its
    // facing, otherwise astern.
    return IsInArc(column, row, unit.facing, target.column, target.row) ? unit.facing : unit.facing.Opposite();
  }
  // Troops outside a block fire where they face, even when no target is known.
  if (!unit.Has(UnitFlags::InBlock)) return unit.facing;
  return hasTarget ? BlockFiringDirection(towardTarget) : DirectionSet(DirectionSet::None);
}

int AnimateDraw::FiringRow(const MapUnit& unit, DirectionSet direction) {
  // Artillery is asked first, so a gun that also carries the skirmisher flag keeps the artillery
  // rows; direction bit 2 then gives 12 + 2 = 14.
  const int group = IsArtilleryUnit(unit) ? kArtilleryRows : unit.Has(UnitFlags::SkirmisherPart) ? kSkirmisherRows : 0;
  return group + Index(direction);
}

XCPoint AnimateDraw::MuzzleOffset(const MapUnit& unit, DirectionSet direction) const {
  const bool large = zoomType == kZoom3D100;
  const int s = large ? 32 : 16, a = large ? 20 : 10, b = large ? 12 : 6;
  const bool infantry = unit.item && unit.item->UnitClass() == kInfantry;
  // Marching matters only for infantry firing up-right or down-left, where the flash moves out to
  // 2 * s and is not raised.
  const bool marching = unit.IsInTravelMode() && !unit.Has(UnitFlags::SkirmisherPart);
  XCPoint offset{0, 0};
  switch (direction.value) {
    case DirectionSet::Up: offset = {s, infantry ? -a : -3 * a / 2}; break;
    case DirectionSet::UpRight: offset = infantry ? (marching ? XCPoint{2 * s, 0} : XCPoint{s, -b}) : XCPoint{2 * s, -b}; break;
    case DirectionSet::DownRight: offset = {s, b}; break;
    case DirectionSet::Down: offset = {-s, b}; break;
    case DirectionSet::DownLeft:
      offset = infantry ? (marching ? XCPoint{-2 * s, 0} : XCPoint{-s, -b}) : XCPoint{-2 * s, -b};
      break;
    case DirectionSet::UpLeft: offset = {-s, infantry ? -a : -3 * a / 2}; break;
    default: return offset;
  }
  // Guns stand wider: half as far again, but across the hex's slant.
  if (IsArtilleryUnit(unit) && direction.value != DirectionSet::UpRight && direction.value != DirectionSet::DownLeft) {
    // At the large zoom Up goes from 32 to 48, and a negative x grows the same way, from -32 to
    // -48.
    offset.x += offset.x / 2;
  }
  return offset;
}

XCPoint AnimateDraw::AnchorOf(const MapUnit* unit, int column, int row) const {
  // Only a single position bit can index the inner hexagon; a null unit, or one without an item or
  // a single position, gets the hex centre.
  if (unit && unit->item && unit->position.IsSingle()) {
    const MapPoint point = InnerHexagon(column, row)[static_cast<size_t>(unit->position.BitIndex())];
    return {point.x, point.y};
  }
  return {HexCenterX(column), HexCenterY(column, row)};
}

void AnimateDraw::AnimateUnitFire(const MapUnit& unit, int column, int row) {
  if (!Is3D()) {
    // Twenty pauses of 80 ms make a 2D fire last 1.6 seconds.
    BusyWait(k2DFirePauses * kFrameMilliseconds);
    return;
  }
  DrawHex(column, row);
  const XCSheet* sheet = EffectSheet(1);
  const DirectionSet direction = FiringDirection(unit, column, row);
  // Without a direction there is no row to play: the row past the six
  // directions belongs to another kind of troops, or lies off the sheet.
  if (!sheet || !direction.IsSingle()) return;
  const XCPoint anchor = AnchorOf(&unit, column, row);
  const XCPoint offset = MuzzleOffset(unit, direction);
  Play(*sheet, FiringRow(unit, direction), {anchor.x + offset.x, anchor.y + offset.y});
}

void AnimateDraw::AnimateImpact(const MapUnit& unit, int column, int row) {
  const XCSheet* sheet = EffectSheet(0);
  if (!sheet || !Is3D()) return;
  const MapUnit* target = game && game->targetUnitShown.item ? &game->targetUnitShown : nullptr;
  int impact = kOtherImpact;
  if (IsArtilleryUnit(unit)) {
    if (!impactRandom) impactRandom.emplace();
    // Truncation picks the row: a draw of 0.5 gives 2, and staying within rows 0-4 needs draws
    // from 0 up to but not including 1.
    impact = static_cast<int>(kArtilleryImpacts * impactRandom->Draw());
  }
  // Tested last, so here the skirmisher flag overrides an artillery row, the reverse of the order
  // in FiringRow.
  if (unit.Has(UnitFlags::SkirmisherPart)) impact = kSkirmisherImpact;
  Play(*sheet, impact, AnchorOf(target, column, row));
}

void AnimateDraw::AnimateMelee(int column, int row) {
  const XCSheet* sheet = EffectSheet(0);
  if (!sheet || !Is3D()) return;
  Play(*sheet, kMeleeRow, {HexCenterX(column), HexCenterY(column, row)});
}

void AnimateDraw::Play(const XCSheet& sheet, int row, XCPoint anchor) {
  XCSurface* buffer = BackBuffer();
  if (!buffer) return;
  const int size = UnitCellSize();
  // Subtracting the scroll turns map pixels into window pixels: anchor x 500, a 64 pixel cell and
  // a scroll of 100 put the left edge at 368.
  const int x = anchor.x - size / 2 - ScrollPixelX(), y = anchor.y - size / 2 - ScrollPixelY();
  player.Start(*buffer, {x, y, x + size, y + size}, &sheet, {0, size * row}, kFrameCount, -1);
  // Twelve frames, then one more step that puts the background back.
  for (int step = 0; step <= kFrameCount; ++step) {
    player.Step(*buffer);
    ShowNow(player.Covered());
    BusyWait(kFrameMilliseconds);
  }
}

void AnimateDraw::ShowNow(const XCRect& rect) {
  if (rect.IsEmpty()) return;
  // RefreshRect only marks the area for a later paint; Update paints it at once, or frames would
  // be skipped.
  RefreshRect(wxRect(rect.left, rect.top, rect.Width(), rect.Height()), false);
  Update();
}
