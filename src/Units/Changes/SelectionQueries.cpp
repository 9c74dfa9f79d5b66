// Questions about the selected units of a hex. Each is false for an empty
// selection unless its declaration says otherwise.

#include "Units/Changes/Changes.h"
#include "Units/Changes/UnitKinds.h"

using namespace unit_kinds;

namespace {

// The two kinds are tested differently: infantry has to be marching, while a leader passes in
// whatever formation it is.
bool IsTravellingInfantryOrLeader(const MapUnit& unit) {
  return (IsInfantry(unit) && IsMarching(unit)) || IsLeader(unit);
}

}  // namespace

bool Changes::AreSelectedLeaders(const UnitSelection& selection) const {
  return EveryUnit(Selected(selection), IsLeader);
}

bool Changes::AreSelectedAllArtillery(const UnitSelection& selection) const {
  return EveryUnit(Selected(selection), [](const MapUnit& unit) {
    return IsLeader(unit) || IsSupply(unit) || IsSkirmisherPart(unit) || IsArtillery(unit);
  });
}

bool Changes::AreSelectedCharging(const UnitSelection& selection) const {
  const StackNodes nodes = Selected(selection);
  // The leaders are excused in the second test, so without this first one a selection of leaders
  // alone would count as charging.
  return AnyUnit(nodes, [](const MapUnit& unit) { return !IsLeader(unit); }) &&
         EveryUnit(nodes, [](const MapUnit& unit) {
    return IsLeader(unit) || unit.Has(UnitFlags::Charging);
  });
}

// Units that are not combat units are excused, so a selection without a single combat unit answers
// true. Callers that need a routed or disordered unit to be present must ask for that separately.
bool Changes::AreSelectedRoutedOrDisordered(const UnitSelection& selection) const {
  return EveryUnit(Selected(selection), [](const MapUnit& unit) {
    return !IsCombat(unit) || IsRoutedOrDisordered(unit);
  });
}

// Excuses units that are not combat units, with the same result for a selection that has no
// others.
bool Changes::AreSelectedInExtendedLine(const UnitSelection& selection) const {
  return EveryUnit(Selected(selection), [](const MapUnit& unit) {
    return !IsCombat(unit) || unit.Has(UnitFlags::ExtendedLine);
  });
}

// Tests the travel formation, which is a different state from the column of march asked about in
// the next method. Leaders pass both.
bool Changes::AreSelectedInColumn(const UnitSelection& selection) const {
  return EveryUnit(Selected(selection), [](const MapUnit& unit) {
    return IsLeader(unit) || IsInTravelFormation(unit);
  });
}

bool Changes::AreSelectedInColumnOfMarch(const UnitSelection& selection) const {
  return EveryUnit(Selected(selection), [](const MapUnit& unit) {
    return IsLeader(unit) || IsInColumnOfMarch(unit);
  });
}

bool Changes::AreSelectedInOpenOrder(const UnitSelection& selection) const {
  return EveryUnit(Selected(selection), [](const MapUnit& unit) {
    return IsLeader(unit) || unit.Has2(UnitFlags2::OpenOrder);
  });
}

bool Changes::AreSelectedInTower(const UnitSelection& selection) const {
  const StackNodes nodes = Selected(selection);
  // EveryUnit is false for an empty list, so the empty selection is tested first to make this
  // answer true for it.
  return nodes.empty() ||
         EveryUnit(nodes, [](const MapUnit& unit) { return unit.Has2(UnitFlags2::InSiegeTower); });
}

bool Changes::AreSelectedOnWall(const UnitSelection& selection) const {
  const StackNodes nodes = Selected(selection);
  // An empty selection answers true here as well, whereas AnySelected queries and
  // IsSelectionSplitByWall answer false for it.
  return nodes.empty() || EveryUnit(nodes, IsOnWall);
}

bool Changes::AreSelectedSkirmishers(const UnitSelection& selection) const {
  return EveryUnit(Selected(selection),
                   [](const MapUnit& unit) { return IsLeader(unit) || IsSkirmisherPart(unit); });
}

bool Changes::AreSelectedTravellingInfantryOrLeaders(const UnitSelection& selection) const {
  return EveryUnit(Selected(selection), IsTravellingInfantryOrLeader);
}

bool Changes::AreSelectedTravellingInfantryOrLineLeaders(const UnitSelection& selection) const {
  return EveryUnit(Selected(selection), [](const MapUnit& unit) {
    // Takes back part of what the shared test allows: a leader in travel formation is refused,
    // while marching infantry still passes.
    return IsTravellingInfantryOrLeader(unit) && !(IsLeader(unit) && IsInTravelFormation(unit));
  });
}

bool Changes::AnySelectedArtillery(const UnitSelection& selection) const {
  return AnyUnit(Selected(selection), IsArtillery);
}

bool Changes::AnySelectedMountedCavalry(const UnitSelection& selection) const {
  return AnyUnit(Selected(selection), IsMountedCavalry);
}

bool Changes::AnySelectedSupply(const UnitSelection& selection) const {
  return AnyUnit(Selected(selection), IsSupply);
}

bool Changes::AnySelectedShip(const UnitSelection& selection) const {
  return AnyUnit(Selected(selection), IsShip);
}

bool Changes::AnySelectedInfantryDisordered(const UnitSelection& selection) const {
  // Both tests are made on the same unit, so steady infantry selected with disordered cavalry does
  // not count.
  return AnyUnit(Selected(selection),
                 [](const MapUnit& unit) { return IsInfantry(unit) && IsDisordered(unit); });
}

bool Changes::AnySelectedCarryingLadders(const UnitSelection& selection) const {
  return AnyUnit(Selected(selection),
                 [](const MapUnit& unit) { return unit.Has2(UnitFlags2::LadderReady); });
}

bool Changes::IsSelectionSplitByWall(const UnitSelection& selection) const {
  const StackNodes nodes = Selected(selection);
  // One unit on the wall and one off it are both needed, so a selection of a single unit is never
  // split.
  return AnyUnit(nodes, IsOnWall) &&
         AnyUnit(nodes, [](const MapUnit& unit) { return !IsOnWall(unit); });
}
