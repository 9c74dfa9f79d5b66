// Zones of control: a formed combat unit holds the hexes across its two
// front sides (all six in block). High ground and gates break the zone, and
// a fort's walls keep those on them apart from those below, except that
// men on the walls of a gate still face an enemy in the fort beside them.

#include "Units/Count/Count.h"
#include "Units/Count/CountSupport.h"

using namespace unit_kinds;

namespace {

// The spotting value of a hex whose enemy units the side knows as unknown.
constexpr int32_t kSpottedUnknown = 2;

}  // namespace

bool Count::ProjectsZoc(const MapUnit& unit, DirectionSet direction) {
  if (!IsCombat(unit)) return false;
  if (unit.Has(UnitFlags::Routed | UnitFlags::Uncrewed | UnitFlags::SkirmisherPart)) return false;
  if (IsArtillery(unit) && unit.IsInTravelMode()) return false;
  return IsInBlock(unit) || unit.facing.IsInFront(direction);
}

namespace {

bool AnyProjects(const List<MapUnit>& stack, DirectionSet direction) {
  return AnyUnit(stack, [direction](const MapUnit& unit) {
    return Count::ProjectsZoc(unit, direction);
  });
}

}  // namespace

// Neither hex has a standing fort structure, or both are standing walls or towers.
bool Count::AreOnSameLevel(int column, int row, int otherColumn, int otherRow) const {
  const bool here = IsIntactFortStructure(column, row);
  const bool there = IsIntactFortStructure(otherColumn, otherRow);
  return (!here && !there) ||
         (IsIntactWallOrTower(column, row) && IsIntactWallOrTower(otherColumn, otherRow));
}

bool Count::IsInEnemyZoc(int column, int row, int forSide) const {
  if (!IsOnMap(column, row)) return false;
  const int enemy = OtherSide(forSide == -1 ? side : forSide);
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor n;
    if (!Neighbour(d, column, row, n) || !IsHeldBy(n.column, n.row, enemy)) continue;
    if (HasHighOrGateSide(column, row, d)) continue;
    const bool gateWallAgainstFort = HasFortGate(column, row) && AreAllOnWall(column, row) &&
                                     IsIntactFortStructure(n.column, n.row);
    if (!AreOnSameLevel(column, row, n.column, n.row) && !gateWallAgainstFort) continue;
    if (AnyProjects(UnitsAt(n.column, n.row), d.Opposite())) return true;
  }
  return false;
}

bool Count::IsInKnownEnemyZoc(int column, int row, int forSide) const {
  if (!IsOnMap(column, row)) return false;
  const int viewer = forSide == -1 ? side : forSide;
  const int enemy = OtherSide(viewer);
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor n;
    if (!Neighbour(d, column, row, n) || !IsHeldBy(n.column, n.row, enemy)) continue;
    if (HasHighOrGateSide(column, row, d)) continue;
    const bool known = HasUnits(n.column, n.row) ||
                       (viewer >= 0 && viewer <= 1 &&
                        spotting[static_cast<std::size_t>(viewer)].At(n.column, n.row) ==
                            kSpottedUnknown);
    if (!known) continue;
    if (!AreOnSameLevel(column, row, n.column, n.row)) continue;
    if (AnyProjects(UnitsAt(n.column, n.row), d.Opposite())) return true;
  }
  return false;
}

bool Count::IsAdjacentToSide(int column, int row, int forSide) const {
  if (!IsOnMap(column, row)) return false;
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor n;
    if (Neighbour(d, column, row, n) && IsHexOfSide(n.column, n.row, forSide)) return true;
  }
  return false;
}
