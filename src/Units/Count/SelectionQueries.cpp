// Sums, counts and tests over the selected units of a hex. Positions that
// name no unit select nothing; none of these changes anything.

#include <algorithm>

#include "Units/Count/Count.h"
#include "Units/Count/CountSupport.h"
#include "Units/Count/StackSums.h"

using namespace unit_kinds;
using namespace stack_sums;

// Each selected unit counts either here or in SelectionWallCounterValue and adds 0 to the other,
// so the two sums together cover the whole selection.
int Count::SelectionCounterValue(const UnitSelection& selection) const {
  return SumUnits(ResolveSelection(selection),
                  [this](const MapUnit& unit) { return IsOnWall(unit) ? 0 : CounterValue(unit); });
}

int Count::SelectionWallCounterValue(const UnitSelection& selection) const {
  return SumUnits(ResolveSelection(selection),
                  [this](const MapUnit& unit) { return IsOnWall(unit) ? CounterValue(unit) : 0; });
}

// The same split by wall as the counter values, but over weighted strength.
int Count::SelectionStackingPoints(const UnitSelection& selection) const {
  return SumUnits(ResolveSelection(selection), [this](const MapUnit& unit) {
    return IsOnWall(unit) ? 0 : WeightedStrength(unit);
  });
}

int Count::SelectionWallStackingPoints(const UnitSelection& selection) const {
  return SumUnits(ResolveSelection(selection), [this](const MapUnit& unit) {
    return IsOnWall(unit) ? WeightedStrength(unit) : 0;
  });
}

// Takes the raw strength, unweighted, and makes no difference between wall and ground. Units that
// are not combat units add 0.
int Count::SelectionStrength(const UnitSelection& selection) const {
  return SumUnits(ResolveSelection(selection),
                  [](const MapUnit& unit) { return IsCombat(unit) ? unit.strength : 0; });
}

int Count::CountNonLeaders(const UnitSelection& selection) const {
  return CountUnits(ResolveSelection(selection),
                    [](const MapUnit& unit) { return unit.item && !IsLeader(unit); });
}

int Count::CountSelectedShips(const UnitSelection& selection) const {
  return CountUnits(ResolveSelection(selection), IsShip);
}

// The ship tests ask about the hex first: with no units there, no count
// makes the selection a fleet.
bool Count::AreSelectedNormalShips(const UnitSelection& selection) const {
  // This looks at the whole hex, not at the selection. The test below only searches for a unit
  // that fails, and in an empty hex there is none to find.
  if (!HexUnits(selection.column, selection.row).first) return false;
  return !AnyUnit(ResolveSelection(selection),
                  [](const MapUnit& unit) { return KindOf(unit) != kShipKind; });
}

bool Count::AreSelectedShallowShips(const UnitSelection& selection) const {
  if (!HexUnits(selection.column, selection.row).first) return false;
  return !AnyUnit(ResolveSelection(selection),
                  [](const MapUnit& unit) { return !IsShallowShip(unit); });
}

// One selected unit that is no ship makes this false, so ships selected together with other units
// do not pass.
bool Count::AreSelectedShips(const UnitSelection& selection) const {
  if (!HexUnits(selection.column, selection.row).first) return false;
  return !AnyUnit(ResolveSelection(selection), [](const MapUnit& unit) { return !IsShip(unit); });
}

// Leaders and line units may be mixed freely, but one unit of another sort makes this false.
// Unlike the ship tests, it does not ask about the hex first.
bool Count::AreSelectedLeadersOrLine(const UnitSelection& selection) const {
  return EveryUnit(ResolveSelection(selection), [](const MapUnit& unit) {
    return IsLeader(unit) || IsLineUnit(unit, true);
  });
}

// True when the selection takes at least one line unit and another stays in the hex. Of two line
// units, selecting one gives true and selecting both gives false. Selecting only a leader also
// gives false, whatever stays.
bool Count::LeavesLineUnitBehind(const UnitSelection& selection) const {
  const StackNodes selected = ResolveSelection(selection);
  const auto isLine = [](const MapUnit& unit) { return IsLineUnit(unit, true); };
  if (!AnyUnit(selected, isLine)) return false;
  for (const auto* node = HexUnits(selection.column, selection.row).first; node;
       node = node->next) {
    // Nodes are compared by address, not by content, so two units with equal values are still told
    // apart. This needs the selection to point into the same stack that is walked here.
    const bool isSelected = std::find(selected.begin(), selected.end(), node) != selected.end();
    if (!isSelected && isLine(node->value)) return true;
  }
  return false;
}

// The first selected unit belonging to `side` decides, so selection order matters when nations are
// mixed. The result is -1 when no selected unit is of that side.
int Count::SelectionNation(const UnitSelection& selection) const {
  for (const auto* node : ResolveSelection(selection)) {
    if (count_support::SideOf(node->value) == side) return node->value.item->nation;
  }
  return -1;
}

// The title type is asked first, so under other titles the selection is not even resolved. The
// siege queries below follow the same order.
bool Count::SelectionHasLetterNWeapon(const UnitSelection& selection) const {
  return IsSiegeTitleType() && AnyUnit(ResolveSelection(selection), IsLetterNWeapon);
}

bool Count::SelectionHasLetterVWeapon(const UnitSelection& selection) const {
  return IsSiegeTitleType() && AnyUnit(ResolveSelection(selection), IsLetterVWeapon);
}

bool Count::SelectionHasLadderReady(const UnitSelection& selection) const {
  return IsSiegeTitleType() &&
         AnyUnit(ResolveSelection(selection),
                 [](const MapUnit& unit) { return unit.Has2(UnitFlags2::LadderReady); });
}

bool Count::SelectionHasSapper(const UnitSelection& selection) const {
  return IsSiegeTitleType() &&
         AnyUnit(ResolveSelection(selection),
                 [](const MapUnit& unit) { return unit.item && unit.item->IsSapper(); });
}

bool Count::SelectionHasSiegeTower(const UnitSelection& selection) const {
  return IsSiegeTitleType() && AnyUnit(ResolveSelection(selection), IsWeaponLetterPUnit);
}

bool Count::SelectionHasMannedSiegeTower(const UnitSelection& selection) const {
  // Both conditions must hold for the same unit: an occupied mark on one unit and an empty tower
  // beside it do not add up to a manned tower.
  return IsSiegeTitleType() && AnyUnit(ResolveSelection(selection), [](const MapUnit& unit) {
           return IsWeaponLetterPUnit(unit) && unit.Has2(UnitFlags2::SiegeTowerOccupied);
         });
}
