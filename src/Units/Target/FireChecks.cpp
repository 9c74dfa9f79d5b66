// Whether a unit or a selection may fire at a hex: the checks run in a fixed
// order and the first that fails writes its text, when messages are asked for.
#include <cmath>

#include "Base/HexGeometry.h"
#include "Base/Title.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Target/Target.h"
#include "Units/Target/TargetSupport.h"

using namespace target_support;
using namespace unit_kinds;

void Target::Refuse(const char* text) {
  // With messages off the earlier text stays, so fireRefusalText belongs to the latest check only
  // if that check was asked to report.
  if (reportRefusals) fireRefusalText = text;
}

int Target::HolderSide(const MapUnit& unit, int column, int row) const {
  return GetHexSide(column, row, IsOnWall(unit));
}

bool Target::IsOwnTurn(const MapUnit& unit, int column, int row) const {
  // Follows the holder of the hex, not the unit's nation, so captured guns act in their captor's
  // turn.
  return HolderSide(unit, column, row) == side;
}

bool Target::IsTargetHexEmpty(int column, int row) const {
  return !HasUnits(column, row) && !HasUnknownUnits(column, row);
}

// Tests the command as a whole first (phase, side of the selection, target hex, stacking), then
// each selected unit. One unit that fails refuses the order for all of them.
bool Target::CheckFireCommand(int firingColumn, int firingRow, int targetColumn, int targetRow,
                              const int32_t* positions, int count, bool report) {
  // Stays set after the return, since the helpers below read it through Refuse; CheckFiringUnit,
  // by contrast, puts the flag back.
  reportRefusals = report;
  if (count <= 0 || !positions) {
    Refuse("No units have been selected to fire");
    return false;
  }
  if ((optionalRules & kRuleFirePhasesOnly) && phase != DefensiveFirePhase &&
      phase != OffensiveFirePhase) {
    Refuse("Cannot fire on units except in fire phases");
    return false;
  }
  if ((optionalRules & kRuleNoFireInMelee) && phase == MeleePhase) {
    Refuse("Cannot fire on units in Melee Phase");
    return false;
  }
  // Orders from or to hexes off the map are refused before any grid is
  // read: units off the map belong to no side, and no hex holds nothing.
  if (!IsOnMap(firingColumn, firingRow) ||
      GetSelectionSide(firingColumn, firingRow, positions, count) != side) {
    Refuse("Cannot fire using units from other side");
    return false;
  }
  if (!IsOnMap(targetColumn, targetRow)) {
    Refuse("Target hex is empty");
    return false;
  }
  // An empty target is refused here only when it is in sight. Bridges and intact walls or towers
  // pass, being targets in themselves.
  if (IsInLineOfSight(firingColumn, firingRow, targetColumn, targetRow) &&
      IsTargetHexEmpty(targetColumn, targetRow) && !BridgeCarries(targetColumn, targetRow, 1) &&
      !IsIntactWallOrTower(targetColumn, targetRow)) {
    Refuse("Target hex is empty");
    return false;
  }
  const StackNodes selected = ResolveSelection(firingColumn, firingRow, positions, count);
  // A selection made up wholly of kShipKind units skips the stacking check, and one other unit
  // among them brings it back. Starting from !empty() keeps an empty selection from passing as all
  // ships.
  bool onlyShips = !selected.empty();
  for (const auto* node : selected) onlyShips = onlyShips && KindOf(node->value) == kShipKind;
  if (!onlyShips && !CheckFiringStack(firingColumn, firingRow)) return false;
  int counted = 0;
  for (const auto* node : selected) {
    // Leaders neither fire nor spoil the order, but a selection of leaders alone leaves counted at
    // 0 and is refused below.
    if (IsLeader(node->value)) continue;
    ++counted;
    if (!CheckFiringTarget(node->value, firingColumn, firingRow, targetColumn, targetRow)) {
      return false;
    }
  }
  if (counted == 0) {
    Refuse("No valid firing units have been selected");
    return false;
  }
  return true;
}

bool Target::CheckFiringStack(int column, int row) {
  const int counters = HexCounterValue(column, row);
  const int points = HexStackingPoints(column, row);
  // The points limit binds only from two counters up. If it were 1000, a single counter of 1200
  // points could fire, while two of 600 could not; the counter limit applies either way.
  const bool pointsFit = points <= parameters->Value(IntParameter::MaxStacking) || counters < 2;
  if (pointsFit && counters <= parameters->Value(IntParameter::MaxCounters)) return true;
  Refuse("Cannot fire from over-stacked hex");
  return false;
}

bool Target::CheckFiringTarget(const MapUnit& unit, int firingColumn, int firingRow,
                               int targetColumn, int targetRow) {
  const Weapon* weapon = WeaponOf(unit);
  bool anyRange = false;
  // Looks at all loads of the weapon, while the later MaxRangeHexes test looks at the current load
  // alone. A missing weapon skips the loop and is refused just below.
  for (int i = 0; weapon && i < kLoadsPerWeapon; ++i) {
    const Load* load = weapon->GetLoad(i);
    anyRange = anyRange || (load && load->maxRange > 0);
  }
  if (!anyRange) {
    Refuse("Unit is not capable of firing");
    return false;
  }
  const bool targetEmpty = IsTargetHexEmpty(targetColumn, targetRow);
  // An empty hex can still be fired at, but a bridge or fort only by artillery, and not by items
  // or weapons flagged against empty hexes.
  if (targetEmpty) {
    if (!IsArtillery(unit) && (BridgeCarries(targetColumn, targetRow, 1) ||
                               IsIntactFortStructure(targetColumn, targetRow))) {
      Refuse("Only artillery may fire at bridges or forts");
      return false;
    }
    if (ItemHas(unit, kItemNoEmptyHexFire) || WeaponHas(unit, kWeaponNoEmptyHexFire)) {
      Refuse("Target hex is empty");
      return false;
    }
  }
  const Load* load = CurrentLoad(unit);
  if (MaxRangeHexes(load) == 0) {
    Refuse("Unit is not capable of firing");
    return false;
  }
  if (HasUnits(targetColumn, targetRow) &&
      (ItemHas(unit, kItemNoOccupiedHexFire) || WeaponHas(unit, kWeaponNoOccupiedHexFire))) {
    Refuse("Target hex is not empty");
    return false;
  }
  const int distance = HexDistance(firingColumn, firingRow, targetColumn, targetRow);
  if (distance == 0) {
    Refuse("Cannot fire at own hex");
    return false;
  }
  if (distance > MaxVisibility()) {
    Refuse("Maximum visibility exceeded");
    return false;
  }
  if (!CheckFiringUnit(unit, firingColumn, firingRow, reportRefusals)) return false;
  const bool ship = IsShipUnit(unit);
  // Facing binds ordinary combat units only. Skirmisher parts, units in block and kItemHorseBow
  // items may fire in any direction here, and ships have their own arc test next.
  if (IsCombat(unit) && !IsSkirmisherPart(unit) && !IsInBlock(unit) && !ship &&
      !ItemHas(unit, kItemHorseBow) &&
      !IsInArc(firingColumn, firingRow, unit.facing, targetColumn, targetRow)) {
    Refuse("Firing unit is not facing target");
    return false;
  }
  if (ship && !ShipCanFireAt(KindOf(unit), unit.strength, firingColumn, firingRow, unit.facing,
                             targetColumn, targetRow, columns, rows)) {
    Refuse(KindOf(unit) == kShipKind ? "Firing unit is not broadside to target"
                                     : "Target is not fore or aft of the firing unit");
    return false;
  }
  // Indirect weapons need no sight line, though the visibility limit above still holds for them.
  if (!WeaponHas(unit, kWeaponIndirect) &&
      !LineOfSight(firingColumn, firingRow, targetColumn, targetRow, reportRefusals)) {
    if (reportRefusals) {
      fireRefusalText = losMessage;
    } else {
      // A silent check must not leave a blocking hex behind. When messages are on it is kept, to
      // go with losMessage.
      blockingHex = HexCoor{-1, -1};
    }
    return false;
  }
  // The fire table decides whether the range is good; RangeRefusalText only finds the words for it
  // afterwards.
  if (FireTableValue(unit, distance, false) == 0) {
    if (reportRefusals) {
      // A load index outside the table reads nothing even where the load
      // would reach: the order still needs a text.
      fireRefusalText = RangeRefusalText(load, distance);
      if (fireRefusalText.Length() == 0) fireRefusalText = "Unit is not capable of firing";
    }
    return false;
  }
  if (!IsArtillery(unit) && parameters->WeatherFireMod(weather) == 0) {
    Refuse("Weather prevents firing by non-artillery units");
    return false;
  }
  return true;
}

bool Target::CheckArtilleryCanFire(const MapUnit& unit, int column, int row) {
  const bool ship = IsShipUnit(unit);
  if (unit.IsInTravelMode() && !ship) {
    Refuse("Limbered artillery cannot fire");
    return false;
  }
  // Having moved stops artillery from firing unless it is horse artillery or a ship. The title
  // type changes only the wording below, not the rule.
  if (unit.movementSpent != 0 && !ship && ClassOf(unit) != kHorseArtillery) {
    const int32_t type = TitleType();
    Refuse(type == 2 || type == 3 || type == 4
               ? "Only horse artillery can move and fire in the same turn"
               : "Only light artillery can move and fire in the same turn");
    return false;
  }
  int nation = unit.item->nation;
  // Captured guns use up the captor's ammunition, so the captor's stock is the one tested. Without
  // a capturing nation the unit's own nation stands.
  if (unit.Has(UnitFlags::Uncrewed)) {
    const int capturing = CapturingNation(column, row, unit);
    if (capturing >= 0) nation = capturing;
  }
  // The bounds come first because nation indexes artilleryAmmo.
  if (nation < 0 || nation >= kMaxNations || artilleryAmmo[nation] == 0) {
    Refuse("No artillery ammunition");
    return false;
  }
  return true;
}

bool Target::CheckFiringUnit(const MapUnit& unit, int column, int row, bool report) {
  const uint8_t savedReport = reportRefusals;
  reportRefusals = report;
  // Puts the caller's flag back on each of the many returns below, so a check with other message
  // settings does not disturb the one it runs inside.
  struct Restore {
    uint8_t& flag;
    uint8_t value;
    ~Restore() { flag = value; }
  } restore{reportRefusals, savedReport};

  const Weapon* weapon = WeaponOf(unit);
  // Refused without a text. On the way through CheckFiringTarget a weapon has already been found,
  // or its absence put into words.
  if (!weapon || !IsOnMap(column, row)) return false;
  // Several rules below bind only in the unit's own turn: one that has fired, or is low on
  // ammunition, can still answer fire in the enemy's turn.
  const bool ownTurn = IsOwnTurn(unit, column, row);
  // A retreated unit may fire outside the fire phases as far as this check goes; CheckFireCommand
  // has no such exception, so it does not help a direct order.
  if ((optionalRules & kRuleFirePhasesOnly) && phase != DefensiveFirePhase &&
      phase != OffensiveFirePhase && !unit.Has2(UnitFlags2::Retreated)) {
    Refuse("Cannot fire on units except in fire phases");
    return false;
  }
  if ((optionalRules & kRuleNoFireInMelee) && phase == MeleePhase && ownTurn) {
    Refuse("Cannot fire on units in Melee Phase");
    return false;
  }
  const bool ship = IsShipUnit(unit);
  // Standing in water stops fire unless the season is the frozen one, a bridge or ford is there,
  // or the unit is a ship.
  if (IsWater(column, row) && season != kFrozenSeasonId && !BridgeCarries(column, row, 0) &&
      !IsFord(column, row) && !ship) {
    Refuse("Cannot fire while in water hex");
    return false;
  }
  if (unit.Has(UnitFlags::Uncrewed)) {
    // Guns without crews can fire only for a captor: their nation must belong to the side that
    // does not hold the hex, and a capturing nation must be found.
    if (NationSide(unit.item->nation) == HolderSide(unit, column, row) ||
        CapturingNation(column, row, unit) == -1) {
      Refuse("Uncrewed artillery unit cannot fire");
      return false;
    }
    if (IsMountedCavalryWithGunsOnly(column, row)) {
      Refuse("Mounted cavalry cannot fire captured artillery");
      return false;
    }
  }
  if (DefaultLoadMaxRangeHexes(weapon) == 0) {
    Refuse("Unit is not capable of firing");
    return false;
  }
  if (unit.Has(UnitFlags::LowOnAmmunition) && ownTurn && phase != DefensiveFirePhase) {
    Refuse("Units low on ammo cannot fire during their turn");
    return false;
  }
  if (unit.counter != 0) {
    Refuse("Unit must setup before firing");
    return false;
  }
  if (unit.Has(UnitFlags::OutOfAmmunition)) {
    Refuse("Units with no ammo cannot fire");
    return false;
  }
  if (unit.Has(UnitFlags::HasFired) && ownTurn) {
    Refuse("Cannot fire using unit that has already fired");
    return false;
  }
  if (unit.Has(UnitFlags::HasMeleed)) {
    Refuse("Cannot fire using unit that has meleed");
    return false;
  }
  if (unit.Has(UnitFlags::Routed)) {
    Refuse("Routed units cannot fire");
    return false;
  }
  if (IsArtillery(unit) && !CheckArtilleryCanFire(unit, column, row)) return false;
  if (ClassOf(unit) == kCavalry) {
    // For cavalry, travel mode means mounted, and only weapons with the mounted-fire flag work
    // from the saddle.
    if (unit.IsInTravelMode() && !weapon->HasFlag(kWeaponMountedFire)) {
      Refuse("Unsuitable weapon for mounted fire");
      return false;
    }
    if (unit.Has(UnitFlags::Charging)) {
      Refuse("Charging cavalry cannot fire");
      return false;
    }
  }
  if (IsCombat(unit) && !IsUnitInFront(unit, column, row)) {
    Refuse("No part of unit is in front");
    return false;
  }
  // Such a weapon needs both its own turn and a phase other than defensive fire; failing either
  // one refuses it.
  if (weapon->HasFlag(kWeaponOffensiveOnly) && !(ownTurn && phase != DefensiveFirePhase)) {
    Refuse("Unit cannot fire using defensive fire");
    return false;
  }
  return true;
}

// A quick test without target or text, which changes nothing. It ignores phase, stacking and
// artillery stocks, so CanUnitFireAt may still refuse a unit that passes here. HasFired counts in
// either side's turn, unlike in CheckFiringUnit.
bool Target::CanUnitFire(const MapUnit& unit, int column, int row) const {
  if (!IsCombat(unit) && !IsShipUnit(unit)) return false;
  if (unit.Has(UnitFlags::Routed | UnitFlags::HasFired | UnitFlags::OutOfAmmunition |
               UnitFlags::Charging)) {
    return false;
  }
  if (unit.Has(UnitFlags::Uncrewed)) {
    if (!IsOnMap(column, row) || NationSide(unit.item->nation) == side ||
        CapturingNation(column, row, unit) == -1) {
      return false;
    }
  }
  const Weapon* weapon = WeaponOf(unit);
  if (!weapon || MaxRangeHexes(CurrentLoad(unit)) < 1) return false;
  if (IsArtillery(unit) && unit.IsInTravelMode()) return false;
  if (ClassOf(unit) == kCavalry &&
      (unit.Has(UnitFlags::TravelFormation) || unit.Has2(UnitFlags2::ColumnOfMarch))) {
    return weapon->HasFlag(kWeaponMountedFire);
  }
  return true;
}

bool Target::CanUnitFireAt(const MapUnit& unit, int firingColumn, int firingRow, int targetColumn,
                           int targetRow, bool report) {
  reportRefusals = report;
  if (!IsOnMap(firingColumn, firingRow) || !IsOnMap(targetColumn, targetRow)) return false;
  if (!CheckFiringStack(firingColumn, firingRow)) return false;
  if (!CheckFiringTarget(unit, firingColumn, firingRow, targetColumn, targetRow)) return false;
  // Positions count from 1, so anything lower means the unit is not in the stack of the firing
  // hex.
  int32_t position = StackPositionOf(UnitsAt(firingColumn, firingRow), unit);
  if (position < 1) return false;
  int count = 1;
  DropUnitsNotInFront(&position, count, firingColumn, firingRow);
  // The unit was handed over as a selection of one, and may fire only if its position is still
  // there after the units not in front were dropped.
  return count == 1 && position != 0;
}

CharString Target::FireRefusalText(int firingColumn, int firingRow, int targetColumn,
                                   int targetRow, int32_t* positions, int count) {
  if (!CheckFireCommand(firingColumn, firingRow, targetColumn, targetRow, positions, count, true)) {
    return fireRefusalText;
  }
  // Works on the caller's own array, which is why positions is not const here as it is in
  // CheckFireCommand.
  if (DropUnitsNotInFront(positions, count, firingColumn, firingRow)) {
    fireRefusalText = "No part of unit is in front";
    return fireRefusalText;
  }
  return CharString("");
}

CharString Target::RangeRefusalText(const Load* load, int distance) const {
  const int longest = MaxRangeHexes(load);
  if (longest == 0) return CharString("Unit is not capable of firing");
  auto hexes = [](const char* lead, int n) {
    std::string text = lead + std::to_string(n) + (n == 1 ? " hex" : " hexes");
    return CharString(text.c_str());
  };
  // A longest range of 5 hexes and a target at 7 give "exceeded by 2 hexes".
  if (distance - longest >= 1) return hexes("Range of weapon exceeded by ", distance - longest);
  const double step = scale == 1 ? 40.0 : 100.0;
  // Rounded up, so a hex partly inside the minimum range is too close. A minRange of 150 gives 2
  // hexes at step 100 and 4 at step 40; in the first case a target at distance 1 is "lacking by 1
  // hex".
  const int shortest = static_cast<int>(std::ceil(load->minRange / step));
  if (shortest - distance >= 1) return hexes("Range of weapon lacking by ", shortest - distance);
  return CharString("");
}

bool Target::HasIndirectFireWeapon(const Item* item) {
  const Weapon* weapon = item ? item->GetWeapon() : nullptr;
  return weapon && weapon->HasFlag(kWeaponIndirect);
}

bool Target::IsIndirectFire(const int32_t* positions, int count, int firingColumn, int firingRow,
                            int targetColumn, int targetRow) {
  if (!IsOnMap(firingColumn, firingRow) || !IsOnMap(targetColumn, targetRow)) return false;
  if (IsInLineOfSight(firingColumn, firingRow, targetColumn, targetRow)) return false;
  // One artillery unit in the selection is enough. The weapon's indirect flag is not asked about
  // here, so a true answer does not mean that the shot is allowed.
  for (const auto* node : ResolveSelection(firingColumn, firingRow, positions, count)) {
    if (IsArtillery(node->value)) return true;
  }
  return false;
}

bool Target::IsIndirectFireByUnit(const Item* item, int firingColumn, int firingRow,
                                  int targetColumn, int targetRow) {
  if (!item || !item->IsArtillery()) return false;
  if (!IsOnMap(firingColumn, firingRow) || !IsOnMap(targetColumn, targetRow)) return false;
  return !IsInLineOfSight(firingColumn, firingRow, targetColumn, targetRow);
}
