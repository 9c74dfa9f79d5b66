/*
 * Settles a unit's formation flags in steps where a later step overrides an earlier one.
 */
#include "Units/Records/UnitPlacement.h"

bool PrepareScenarioUnit(MapUnit& unit, bool columnOfMarchActive) {
  if (!unit.item) return false;
  if (unit.Has(UnitFlags::SkirmisherPart)) unit.flags |= UnitFlags::TravelFormation;
  // A supply unit ends up with either the column-of-march mark or the travel formation, not both.
  if (unit.item->Kind() == kSupplyKind) {
    if (unit.Has2(UnitFlags2::ColumnOfMarch)) {
      unit.flags &= ~uint32_t{UnitFlags::TravelFormation};
    } else if (columnOfMarchActive) {
      unit.flags &= ~uint32_t{UnitFlags::TravelFormation};
      unit.flags2 |= UnitFlags2::ColumnOfMarch;
    } else {
      unit.flags |= UnitFlags::TravelFormation;
    }
  }
  // Comes last so that it also clears a travel formation set above.
  const bool leaderOnWall = unit.item->Kind() == kLeaderKind && unit.Has2(UnitFlags2::OnWall);
  if (leaderOnWall || unit.IsShip()) unit.flags &= ~uint32_t{UnitFlags::TravelFormation};
  return true;
}
