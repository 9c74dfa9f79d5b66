// The formation commands of the Units menu: formation, block, open order,
// extended line, charge, skirmishers and squadrons, column of march. Each is
// a check that refuses with one text in a fixed order and an executor that
// runs the check, the threat check where spotted enemies are near, the cost
// and the change of the Changes layer. A failed threat check is no refusal:
// its disorder and movement loss stay and the change is made.

#include <string>

#include "Base/Title.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Move/Move.h"
#include "Units/Move/MoveSupport.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/UiServices.h"

using namespace unit_kinds;
using namespace move_support;

namespace {

// Units this small cannot form block.
constexpr int kSmallestBlock = 100;
// Organisations of this level and below (divisions, brigades) march as one.
constexpr int kLowestMarchingLevel = 3;

}  // namespace

// --- Shared pieces of the unit commands ---

bool Move::HasFiredAndMayNotMove(const MapUnit& unit) {
  // Firing ends a unit's movement unless its item carries the move-after-firing flag. A unit
  // without an item has no such flag to show, so once it has fired it stays barred.
  return unit.Has(UnitFlags::HasFired) && !(unit.item && unit.item->HasFlag(kMoveAfterFiring));
}

// The map test comes first so that the terrain of a hex off the map is never looked up. Such a hex
// counts as no water, which means callers that care about the map edge must test for it
// themselves.
bool Move::IsUnfrozenWater(int column, int row) const {
  return IsOnMap(column, row) && IsWater(column, row) && season != kFrozenSeason;
}

// Only the first node is read, so the answer for the selection rests on that unit. Callers must
// refuse an empty selection before they ask, because front() on an empty container is undefined.
bool Move::IsOtherSideSelection(const StackNodes& nodes) const {
  return SideOfUnit(nodes.front()->value) != side;
}

// Builds the text only; the decision has already been taken by the caller. With an allowance of 12
// and 9 points spent, a change costing 4 reads "Required: 4; available: 3".
std::string Move::AllowanceExceededText(const MapUnit& unit, int cost) const {
  const int available = parameters->MovementAllowance(unit, false) - unit.movementSpent;
  return "Movement allowance exceeded (Required: " + std::to_string(cost) +
         "; available: " + std::to_string(available) + ")";
}

// The strict form of the allowance test, measured against the item's own allowance. A unit without
// an item has 0 points here and so passes only if nothing is spent and the change is free. The sum
// is taken in 64 bits so that it cannot overflow.
bool Move::PassesItemAllowance(const MapUnit& unit, int cost) {
  const int64_t itemAllowance = unit.item ? unit.item->MovementAllowance() : 0;
  if (itemAllowance >= int64_t{unit.movementSpent} + cost) return true;
  return Refuse(AllowanceExceededText(unit, cost));
}

// The lenient form of the test: a unit that has not moved yet may always make the change, even at
// a cost above its whole allowance. With an allowance of 8 and a cost of 10, it passes at 0 points
// spent and is refused at 1.
bool Move::PassesAllowance(const MapUnit& unit, int cost) {
  if (unit.movementSpent == 0) return true;
  const int64_t allowance = parameters->MovementAllowance(unit, false);
  if (allowance >= int64_t{unit.movementSpent} + cost) return true;
  return Refuse(AllowanceExceededText(unit, cost));
}

// Shared by the executors, which call it after their own check and before the change. It returns
// nothing, so no caller can mistake a failed threat check for a reason to stop.
void Move::ThreatCheckNearEnemy(const UnitSelection& selection, std::string& report) {
  // A distance of 0 means that no spotted enemy stands within the range, and then no threat check
  // is made at all.
  if (NearestSpottedDistance(selection.column, selection.row, OtherSide(side), kNearEnemyRange) ==
      0) {
    return;
  }
  // The hex state is saved only when the threat check reports true; otherwise the hex is left as
  // it was.
  if (FullThreatCheck(selection.column, selection.row, selection, report)) {
    SaveHexState(selection.column, selection.row);
  }
}

// --- Change Formation (306) ---

bool Move::CheckFormation(const UnitSelection& selection) {
  // Tests of the whole selection run first, then those of each unit, and the first one that fails
  // supplies the text. The empty test has to stay ahead of the side test, which reads the first
  // node.
  const StackNodes nodes = ResolveSelection(selection);
  if (nodes.empty()) return Refuse("No units have been selected to change formation");
  if (IsOtherSideSelection(nodes)) {
    return Refuse("Cannot change formation of units from other side");
  }
  if (phase != MovementPhase) {
    return Refuse("Formation changes are only possible in Movement Phase");
  }
  if (IsUnfrozenWater(selection.column, selection.row)) {
    return Refuse("Cannot change formation in water hex");
  }
  // One unfit unit refuses the command for the entire selection, so the executor never changes
  // just a part of it.
  for (const auto* node : nodes) {
    if (!CheckUnitFormation(node->value, selection.column, selection.row)) return false;
  }
  return true;
}

bool Move::CheckUnitFormation(const MapUnit& unit, int column, int row) {
  // The command works both ways, and travel tells which one is meant: a unit in travel formation
  // is about to go into line or unlimber. Tests that include travel therefore block only that
  // direction and leave the way back into column open.
  const bool travel = IsInTravelFormation(unit);
  const bool artillery = IsArtillery(unit);
  if (IsShip(unit)) return Refuse("Ships cannot change formation");
  // Leaders are exempt here, so disorder or rout does not keep a leader from mounting or
  // dismounting.
  if (!IsLeader(unit) && IsRoutedOrDisordered(unit)) {
    return Refuse("Cannot change formation of routed or disordered unit");
  }
  if (travel && unit.item->HasFlag(kNoLine)) {
    return Refuse(artillery ? "Unit cannot unlimber" : "Unit cannot change to line formation");
  }
  if (travel && unit.item->WeaponId() == 0) {
    return Refuse("Unarmed unit cannot change to line formation");
  }
  if (IsInColumnOfMarch(unit)) {
    return Refuse(artillery ? "Artillery cannot unlimber from column of march"
                            : "Unit cannot change to line formation from column of march");
  }
  if (unit.Has2(UnitFlags2::InSiegeTower)) {
    return Refuse("Units in a siege tower cannot change formation");
  }
  if (unit.Has2(UnitFlags2::OnLadder)) return Refuse("Units on a ladder cannot change formation");
  // An intact gate bars units standing in the passage, but not those up on the wall of the same
  // hex, which get the wall tests below instead.
  if (IsIntactFortGate(column, row) && !IsOnWall(unit)) {
    return Refuse("Units in a fort gate hex cannot change formation");
  }
  // On a wall a leader is refused outright. For others the front decides: if any wall or gate side
  // lies in front, the unit faces along the wall and may not deploy into line. An invalid
  // direction set counts the same as an empty one.
  if (IsOnWall(unit)) {
    if (IsLeader(unit)) return Refuse("Leaders on a wall cannot remount");
    const DirectionSet walls = GetFrontWallSides(unit, column, row);
    const DirectionSet gates = GetFrontGateSides(unit, column, row);
    const bool facesAlong =
        (walls.IsValid() && !walls.IsEmpty()) || (gates.IsValid() && !gates.IsEmpty());
    if (travel && facesAlong) return Refuse("Units facing along a wall cannot change to line");
  }
  if (unit.Has(UnitFlags::Uncrewed)) {
    return Refuse("Uncrewed/Captured unit cannot change formation");
  }
  if (IsSupply(unit)) return Refuse("Supply wagons cannot change formation");
  if (unit.item->IsEmplaced()) return Refuse("Emplaced units cannot change formation");
  // Dragoons are the one kind of cavalry that gets past this point, as they can fight dismounted.
  if (IsCavalry(unit) && !unit.item->IsDragoon()) {
    return Refuse("Non-Dragoon cavalry units cannot change formation");
  }
  if (unit.Has(UnitFlags::Charging)) {
    return Refuse("Charging cavalry units cannot change formation");
  }
  if (IsSkirmisherPart(unit)) return Refuse("Skirmishers cannot change formation");
  if (unit.Has(UnitFlags::BuildingBreastworks)) {
    return Refuse("Units making breastworks cannot change formation");
  }
  if (unit.Has2(UnitFlags2::UsingStakes)) {
    return Refuse("Units using archer stakes cannot change formation");
  }
  // Only unlimbering is refused; a battery already in line may still limber up and leave the
  // forest or village.
  if (artillery && travel && IsInsideForestOrVillage(column, row)) {
    return Refuse("Artillery cannot unlimber within forests and villages");
  }
  if (TitleType() == kSiegeTitleType && artillery && IsOnWall(unit)) {
    return Refuse("Siege engines on a Fort Wall cannot move");
  }
  if (HasFiredAndMayNotMove(unit)) return Refuse("Unit that has fired cannot move");
  if (unit.Has(UnitFlags::HasMeleed)) return Refuse("Unit that has meleed cannot move");
  // The allowance is tested last, so its text appears only when nothing else is wrong. A leader
  // who is not in travel formation skips it and may change whatever he has spent.
  if (!IsLeader(unit) || travel) return PassesItemAllowance(unit, FormationChangeCost(unit));
  return true;
}

bool Move::ChangeFormation(UnitSelection& selection, std::string& report) {
  // Nothing may be altered before the check has passed for all units, since there is no step that
  // undoes a change. The threat check, the charge and the change follow in that order, and the hex
  // is announced last, when its new state is complete.
  if (!CheckFormation(selection)) return false;
  ThreatCheckNearEnemy(selection, report);
  ChargeFormationChange(selection);
  Changes::ChangeFormation(selection);
  NotifyHexChanged(selection.column, selection.row);
  return true;
}

CharString Move::CommandChangeFormation(UnitSelection& selection, std::string& report) {
  return RunCommand([&] { return ChangeFormation(selection, report); });
}

// --- Change Block (308) ---

bool Move::CheckBlock(const UnitSelection& selection) {
  const StackNodes nodes = ResolveSelection(selection);
  const int c = selection.column;
  const int r = selection.row;
  if (nodes.empty()) return Refuse("No units have been selected to change block");
  if (phase != MovementPhase) return Refuse("Cannot change block unless in Movement Phase");
  if (IsOtherSideSelection(nodes)) return Refuse("Cannot change block of units from other side");
  // The terrain and water tests do not ask which way the units change, so they hold for leaving
  // block as well as for forming it.
  if (IsRoughTerrain(c, r, false, true)) {
    return Refuse("Units cannot form block in obstructed terrain");
  }
  if (IsUnfrozenWater(c, r)) return Refuse("Cannot change block in water hex");
  for (const auto* node : nodes) {
    const MapUnit& unit = node->value;
    // Leaders have no block of their own to form, so they may stay in the selection without being
    // tested.
    if (IsLeader(unit)) continue;
    if (!unit.item->HasFlag(kCanBlock)) return Refuse("Unit is not capable of block formation");
    // The size limit applies only to forming block. A unit of 99 men is refused and one of 100
    // passes, while a block worn down to 80 men can still be dissolved.
    if (!IsInBlock(unit) && unit.strength < kSmallestBlock) {
      return Refuse("Units smaller than 100 men cannot form block");
    }
    if (IsInColumnOfMarch(unit)) return Refuse("Unit cannot change to block from column of march");
    if (unit.Has(UnitFlags::BuildingBreastworks)) {
      return Refuse("Units making breastworks cannot change block");
    }
    if (unit.Has2(UnitFlags2::UsingStakes)) {
      return Refuse("Units using archer stakes cannot change block");
    }
    // The title changes the wording alone; units of this kind are refused in every title.
    if (unit.item->IsSapper()) {
      return Refuse(TitleType() == kSiegeTitleType ? "Sapper units cannot change block"
                                                   : "Pioneer units cannot change block");
    }
    if (HasFiredAndMayNotMove(unit)) return Refuse("Units that have fired cannot change block");
    if (!IsInfantry(unit)) return Refuse("Only infantry units can form block");
    if (IsSkirmisherPart(unit)) return Refuse("Skirmishers cannot form block");
    if (IsRoutedOrDisordered(unit)) return Refuse("Routed or disordered units cannot form block");
    // The helper has already set its own text with the numbers, so the result is passed on without
    // another Refuse.
    if (!PassesItemAllowance(unit, HalfItemAllowanceCost(unit))) return false;
    if (unit.Has(UnitFlags::HasMeleed)) return Refuse("Unit that has meleed cannot move");
  }
  return true;
}

bool Move::ChangeBlock(UnitSelection& selection, std::string& report) {
  if (!CheckBlock(selection)) return false;
  ThreatCheckNearEnemy(selection, report);
  // Charged to the units out of block before and after: each pays once,
  // whichever way it changes.
  ChargeBlockChange(selection);
  // This has to stay between the two charges, because it changes which units are out of block.
  // With unit one in line and unit two in block, the first charge reaches unit one and the second,
  // after the change, reaches unit two.
  ToggleBlock(selection);
  ChargeBlockChange(selection);
  NotifyHexChanged(selection.column, selection.row);
  return true;
}

CharString Move::CommandChangeBlock(UnitSelection& selection, std::string& report) {
  return RunCommand([&] { return ChangeBlock(selection, report); });
}

// --- Change Open Order (320) ---

bool Move::CheckOpenOrder(const UnitSelection& selection) {
  const StackNodes nodes = ResolveSelection(selection);
  if (nodes.empty()) return Refuse("No units have been selected to change open order");
  if (phase != MovementPhase) return Refuse("Cannot change open order unless in Movement Phase");
  if (IsOtherSideSelection(nodes)) {
    return Refuse("Cannot change open order of units from other side");
  }
  if (IsUnfrozenWater(selection.column, selection.row)) {
    return Refuse("Cannot change open order in water hex");
  }
  for (const auto* node : nodes) {
    const MapUnit& unit = node->value;
    // Horse never takes open order; the refusal names why instead of
    // leaving the last refusal's text standing.
    if (IsCavalry(unit)) return Refuse("Unit is not capable of open order formation");
    // Leaders are passed over from here on, so the item tests below see only fighting units.
    if (IsLeader(unit)) continue;
    if (!unit.item->CanOpenOrder()) return Refuse("Unit is not capable of open order formation");
    // Leaving open order means going back to line, which an item with the no-line flag cannot do.
    // The same unit may still go into open order, as the first half of the condition is then
    // false.
    if (unit.Has2(UnitFlags2::OpenOrder) && unit.item->HasFlag(kNoLine)) {
      return Refuse("Unit cannot change to line formation");
    }
    if (IsInColumnOfMarch(unit)) {
      return Refuse("Unit cannot change to open order from column of march");
    }
    if (IsSkirmisherPart(unit)) return Refuse("Skirmishers cannot change to open order formation");
    if (unit.Has(UnitFlags::BuildingBreastworks)) {
      return Refuse("Units making breastworks cannot change open order");
    }
    if (IsOnWall(unit)) return Refuse("Units on a wall cannot change open order");
    if (unit.Has2(UnitFlags2::InSiegeTower | UnitFlags2::OnLadder)) {
      return Refuse("Units in a siege tower cannot change open order");
    }
    if (unit.Has2(UnitFlags2::UsingStakes)) {
      return Refuse("Units using archer stakes cannot change open order");
    }
    if (IsRoutedOrDisordered(unit)) {
      return Refuse("Routed or disordered units cannot change open order");
    }
    // The allowance is tested ahead of firing and melee, so a unit that has both fired and run out
    // of points is told about the points.
    if (!PassesItemAllowance(unit, FormationChangeCost(unit))) return false;
    if (HasFiredAndMayNotMove(unit)) return Refuse("Unit that has fired cannot move");
    if (unit.Has(UnitFlags::HasMeleed)) return Refuse("Unit that has meleed cannot move");
  }
  return true;
}

bool Move::ChangeOpenOrder(UnitSelection& selection, std::string& report) {
  if (!CheckOpenOrder(selection)) return false;
  ThreatCheckNearEnemy(selection, report);
  ChargeOpenOrder(selection);
  Changes::ChangeOpenOrder(selection);
  NotifyHexChanged(selection.column, selection.row);
  return true;
}

CharString Move::CommandChangeOpenOrder(UnitSelection& selection, std::string& report) {
  return RunCommand([&] { return ChangeOpenOrder(selection, report); });
}

// --- Change Extended Line (309) ---

bool Move::CheckExtendedLine(const UnitSelection& selection) {
  const StackNodes nodes = ResolveSelection(selection);
  if (nodes.empty()) return Refuse("No units have been selected to change extended line");
  // At most one fighting unit may be selected, because a single flank hex is given for the
  // command. Leaders do not count and may be selected along with it.
  if (CountNonLeaders(selection) >= 2) {
    return Refuse("Only one unit can been selected to change extended line at the same time");
  }
  if (phase != MovementPhase) {
    return Refuse("Cannot change extended line of units unless in Movement Phase");
  }
  if (IsOtherSideSelection(nodes)) {
    return Refuse("Cannot change extended line of units from other side");
  }
  if (IsUnfrozenWater(selection.column, selection.row)) {
    return Refuse("Cannot change extended line in water hex");
  }
  for (const auto* node : nodes) {
    if (IsLeader(node->value)) continue;
    if (!CheckExtendedLineUnit(node, selection.column, selection.row)) return false;
  }
  return true;
}

// Serves both directions. A unit not yet extended needs only the tests on itself, while an
// extended one is being combined again, so its other part must be found and must pass similar
// tests too.
bool Move::CheckExtendedLineUnit(const StackNode* node, int column, int row) {
  const MapUnit& unit = node->value;
  if (!IsInfantry(unit) && !IsArtillery(unit)) {
    return Refuse("Only infantry and artillery can form extended line");
  }
  if (HasFiredAndMayNotMove(unit)) return Refuse("Unit that has fired cannot move");
  if (unit.Has(UnitFlags::HasMeleed)) return Refuse("Unit that has meleed cannot move");
  if (IsRoutedOrDisordered(unit)) {
    return Refuse("Cannot change extended line of routed or disordered unit");
  }
  if (unit.Has(UnitFlags::Fixed)) return Refuse("Fixed units cannot go into extended line");
  if (IsSkirmisherPart(unit)) return Refuse("Skirmishers cannot go into extended line");
  if (IsInfantry(unit) && IsInTravelFormation(unit)) {
    return Refuse("Infantry in column cannot go into extended line");
  }
  if (IsInColumnOfMarch(unit)) {
    return Refuse("Infantry in column of march cannot go into extended line");
  }
  if (unit.item->IsEmplaced()) return Refuse("Emplaced units cannot go into extended line");
  if (IsInBlock(unit)) return Refuse("Units in block cannot go into extended line");
  const bool extended = unit.Has(UnitFlags::ExtendedLine);
  // Only a unit with men to spare beyond its present line may extend. One that is already extended
  // skips this test, or losses taken while extended could keep it from combining.
  if (!extended && !IsLineShortened(unit)) {
    return Refuse("Unit does not have enough men to go into extended line");
  }
  if (unit.Has(UnitFlags::BuildingBreastworks)) {
    return Refuse("Units making breastworks cannot change extended line");
  }
  if (unit.Has2(UnitFlags2::UsingStakes)) {
    return Refuse("Units using archer stakes cannot change extended line");
  }
  // The lenient allowance test is used here, so a unit that has not moved this turn can extend or
  // combine whatever the cost.
  if (!PassesAllowance(unit, ExtendedLineCost(unit))) return false;
  // Going into extended line is settled at this point; the rest concerns combining the two parts.
  if (!extended) return true;

  HexCoor otherHex;
  // The search also fills otherHex, which is needed below to find the side between the parts. The
  // other part may stand in the same hex or in a neighbouring one.
  const StackNode* other = FindUnitNear(node, column, row, otherHex);
  if (!other) return Refuse("Other part of extended line is not in same or adjacent hex");
  const MapUnit& part = other->value;
  if (HasFiredAndMayNotMove(part)) return Refuse("Unit that has fired cannot move");
  if (part.Has(UnitFlags::HasMeleed)) return Refuse("Unit that has meleed cannot move");
  if (IsRoutedOrDisordered(part)) {
    return Refuse("Cannot change extended line of routed or disordered unit");
  }
  if (IsInBlock(part)) return Refuse("Units in block cannot go into extended line");
  const int partCost = ExtendedLineCost(part);
  // The same rule as PassesAllowance, written out because the text must name the other part: a
  // part that has not moved passes at any cost. With an allowance of 8, 5 points spent and a cost
  // of 4, the sum of 9 refuses it.
  if (part.movementSpent != 0 && int64_t{parameters->MovementAllowance(part, false)} <
                                     int64_t{part.movementSpent} + partCost) {
    return Refuse("Movement allowance of other part exceeded");
  }
  const DirectionSet between =
      DirectionSet::FromAdjacent(column, row, otherHex.column, otherHex.row);
  // A barrier matters only if the parts stand in neighbouring hexes, where one direction joins
  // them. Parts in the same hex have no hexside between them, so the test is skipped.
  if (between.IsSingle() && HasBarrierSide(column, row, between, season)) {
    return Refuse("Cannot combine extended line across obstructed hexside");
  }
  return true;
}

bool Move::CheckExtendedLineFlank(const UnitSelection& selection, int flankColumn, int flankRow) {
  // The map test must come first, because the side, terrain and stacking lookups below all read
  // the flank hex.
  if (!IsOnMap(flankColumn, flankRow)) return Refuse("Cannot move off map");
  const int c = selection.column;
  const int r = selection.row;
  // Only a hex held by the other side is refused; an empty hex or one with friendly units goes on
  // to the stacking tests.
  if (GetHexSide(flankColumn, flankRow, false) == OtherSide(side)) {
    return Refuse("Cannot form extended line into enemy units");
  }
  if (IsUnfrozenWater(flankColumn, flankRow)) return Refuse("Cannot extend line into a water hex");
  const DirectionSet toFlank = DirectionSet::FromAdjacent(c, r, flankColumn, flankRow);
  if (toFlank.IsSingle() && HasBarrierSide(c, r, toFlank, season)) {
    return Refuse("Cannot form extended line across obstructed hexside");
  }
  // Both hexes must lie in an enemy zone of control for a refusal, so a unit may extend into such
  // a zone or out of one. The optional rule for weak zones lifts the restriction.
  if (IsInEnemyZoc(c, r) && IsInEnemyZoc(flankColumn, flankRow) &&
      (optionalRules & kRuleWeakZoneOfControl) == 0) {
    return Refuse("Cannot extend unit from enemy ZOC to enemy ZOC");
  }
  int64_t points = 0;
  int64_t counters = 0;
  for (const auto* node : ResolveSelection(selection)) {
    const MapUnit& unit = node->value;
    if (IsLeader(unit) || unit.Has(UnitFlags::ExtendedLine)) continue;
    // Half the strength moves to the flank hex, but the new part counts there as a full counter.
    // With a weighted strength of 601, 300 points are added: a flank hex holding 700 under a limit
    // of 1000 then comes to exactly 1000 and is accepted, since only a sum above the limit is
    // refused.
    points += WeightedStrength(unit) / 2;
    counters += CounterValue(unit);
  }
  if (parameters->Value(IntParameter::MaxStacking) <
      points + HexStackingPoints(flankColumn, flankRow)) {
    return Refuse("Change exceeds maximum stacking limitation in flank hex");
  }
  if (parameters->Value(IntParameter::MaxCounters) <
      counters + HexCounterValue(flankColumn, flankRow)) {
    return Refuse("Change exceeds maximum counter limitation in flank hex");
  }
  return true;
}

bool Move::ChangeExtendedLine(UnitSelection& selection, HexCoor flank, std::string& report) {
  // A valid flank hex means the unit is to extend there, and its tests run first, so a bad flank
  // is reported ahead of any fault in the unit. Without a valid flank they are skipped. An empty
  // selection does no harm here, as the flank tests merely loop over the nodes.
  if (flank.IsValid() && !CheckExtendedLineFlank(selection, flank.column, flank.row)) return false;
  if (!CheckExtendedLine(selection)) return false;
  ThreatCheckNearEnemy(selection, report);
  ChargeExtendedLine(selection);
  // Taken before the change, which may alter the selection, so that the notification still goes to
  // the hex the unit started from.
  const HexCoor origin(selection.column, selection.row);
  Changes::ChangeExtendedLine(selection, flank.column, flank.row);
  NotifyHexChanged(origin.column, origin.row);
  if (flank.IsValid() && IsOnMap(flank.column, flank.row)) {
    NotifyHexChanged(flank.column, flank.row);
  }
  return true;
}

CharString Move::CommandChangeExtendedLine(const UnitSelection& selection) {
  // Runs the check alone and changes nothing. The change itself goes through
  // CommandApplyExtendedLine, which takes the flank hex and repeats the check.
  return RunCommand([&] { return CheckExtendedLine(selection); });
}

CharString Move::CommandApplyExtendedLine(UnitSelection& selection, HexCoor flank,
                                          std::string& report) {
  return RunCommand([&] { return ChangeExtendedLine(selection, flank, report); });
}

// --- Change to Charging (310) ---

bool Move::CheckCharge(const UnitSelection& selection) {
  const StackNodes nodes = ResolveSelection(selection);
  const int c = selection.column;
  const int r = selection.row;
  if (nodes.empty()) return Refuse("No units have been selected to charge");
  if (phase != MovementPhase) return Refuse("Cannot charge unless in Movement Phase");
  if (IsOtherSideSelection(nodes)) return Refuse("Cannot charge with units from other side");
  if (IsRoughTerrain(c, r, false, true)) return Refuse("Units cannot charge in obstructed terrain");
  if (IsUnfrozenWater(c, r)) return Refuse("Cannot charge in water hex");
  // The weather is judged for the whole map rather than for the hex, so this refusal holds for all
  // cavalry alike.
  if (parameters->WeatherHasFlag(1, weather)) {
    return Refuse("Cannot perform cavalry charges in this weather");
  }
  for (const auto* node : nodes) {
    const MapUnit& unit = node->value;
    if (IsLeader(unit)) continue;
    if (!IsCavalry(unit)) return Refuse("Only cavalry units can charge");
    if (IsInColumnOfMarch(unit)) return Refuse("Cavalry cannot charge in column of march");
    // Cavalry that has dismounted or deployed must first return to travel formation, but that
    // change may cost movement, and the test on spent points below then bars the charge for the
    // turn.
    if (!IsInTravelFormation(unit)) {
      return Refuse("Cavalry must be mounted and in column to charge");
    }
    if (IsRoutedOrDisordered(unit)) return Refuse("Routed or disordered units cannot charge");
    if (unit.movementSpent != 0) return Refuse("Units can only charge before moving that turn");
  }
  return true;
}

bool Move::ChangeToCharging(UnitSelection& selection, std::string& report) {
  // The check demands that no movement has been spent, so it must run before the threat check,
  // which can take movement away. Points lost there no longer stop the charge.
  if (!CheckCharge(selection)) return false;
  ThreatCheckNearEnemy(selection, report);
  SetCharging(selection);
  NotifyHexChanged(selection.column, selection.row);
  return true;
}

CharString Move::CommandChangeToCharging(UnitSelection& selection, std::string& report) {
  return RunCommand([&] { return ChangeToCharging(selection, report); });
}

// --- Change Skirmish/Squadron (307) ---

bool Move::CheckSkirmishChange(const UnitSelection& selection) {
  const StackNodes nodes = ResolveSelection(selection);
  const int c = selection.column;
  const int r = selection.row;
  if (nodes.empty()) return Refuse("No units have been selected to change skirmishers/squadron");
  if (phase != MovementPhase) {
    return Refuse("Cannot change skirmishers/squadron unless in Movement Phase");
  }
  if (IsOtherSideSelection(nodes)) {
    return Refuse("Cannot change skirmishers/squadron of units from other side");
  }
  const int squadronShare = parameters->Value(IntParameter::SquadronFraction);
  const int minimum = MinimumPartStrength();
  // The net number of counters the command adds to the hex: each part that rejoins takes one away
  // and each part sent out adds one. Leaders change nothing.
  int64_t added = 0;
  for (const auto* node : nodes) {
    const MapUnit& unit = node->value;
    // This test comes ahead of the cavalry and infantry ones, so that a squadron or skirmisher
    // part is treated as rejoining its parent and not as a unit sending out a part of its own.
    if (IsDetachedPart(unit)) {
      if (!FindUnitOfItem(unit.item, c, r)) {
        return Refuse("Parent unit of skirmishers/squadron is not in hex");
      }
      if (IsRoutedOrDisordered(unit)) {
        return Refuse("Disrupted or routed units cannot change skirmishers/squadron");
      }
      if (HasFiredAndMayNotMove(unit)) {
        return Refuse("Skirmishers which have fired cannot join parent in same turn");
      }
      --added;
    } else if (IsCavalry(unit)) {
      if (IsRoutedOrDisordered(unit)) {
        return Refuse("Disrupted or routed units cannot change skirmishers/squadron");
      }
      if (unit.Has(UnitFlags::Fixed)) {
        return Refuse("Fixed units cannot change skirmishers/squadron");
      }
      if (IsInColumnOfMarch(unit)) {
        return Refuse("Cavalry in column of march cannot deploy squadrons");
      }
      // The share is taken from the item's strength, not from the men now present, and raised to
      // the minimum for a part; a fraction of 0 is read as 1 to avoid dividing by zero. With an
      // item strength of 400, a fraction of 4 and a minimum of 25, the part is 100 men, so a unit
      // of 120 is refused because only 20 would remain, while 125 is enough.
      const int part = std::max(unit.item->Strength() / std::max(squadronShare, 1), minimum);
      if (int64_t{unit.strength} - part < minimum) {
        return Refuse("Unit strength is too low to deploy squadrons");
      }
      ++added;
    } else if (IsInfantry(unit)) {
      if (!CheckSkirmisherChange(unit)) return false;
      ++added;
    } else if (!IsLeader(unit)) {
      return Refuse("Invalid unit selected for changing skirmishers/squadron");
    }
  }
  // Tested once after the loop, since rejoining parts make room for new ones. Two infantry units
  // in a hex worth 7 under a limit of 8 give 9 and are refused; with one part rejoining as well
  // the sum is 8 and passes. If nothing is added on balance, even an overfull hex is no obstacle.
  if (added > 0 && parameters->Value(IntParameter::MaxCounters) < added + HexCounterValue(c, r)) {
    return Refuse("Maximum counter limits exceeded in hex");
  }
  return true;
}

bool Move::CheckSkirmisherChange(const MapUnit& unit) {
  const Item& item = *unit.item;
  if (item.IsSapper()) {
    return Refuse(TitleType() == kSiegeTitleType ? "Sapper units cannot form skirmishers"
                                                 : "Pioneer units cannot form skirmishers");
  }
  if (unit.Has(UnitFlags::BuildingBreastworks)) {
    return Refuse("Units making breastworks cannot send out skirmishers");
  }
  if (unit.Has2(UnitFlags2::UsingStakes)) {
    return Refuse("Units using archer stakes cannot send out skirmishers");
  }
  if (IsInColumnOfMarch(unit)) {
    return Refuse("Infantry in column of march cannot send out skirmishers");
  }
  if (unit.Has(UnitFlags::Fixed)) return Refuse("Fixed units cannot change skirmishers/squadron");
  // Light and guard units have two privileges below: they may send out further skirmishers while
  // some are already out, and they are spared the minimum size for an infantry skirmisher share.
  const bool lightOrGuard = item.IsLight() || item.IsGuard();
  if (unit.Has(UnitFlags::SkirmishersOut) && !lightOrGuard) {
    return Refuse("Only light and guard units can send out multiple skirmisher units");
  }
  if (IsRoutedOrDisordered(unit)) {
    return Refuse("Disrupted or routed units cannot change skirmishers/squadron");
  }
  if (item.IsIrregular()) return Refuse("Restricted units cannot form skirmishers");
  const int share = std::max(parameters->Value(IntParameter::SkirmisherFraction), 1);
  const int minimum = MinimumPartStrength();
  const int part = std::max(item.Strength() / share, minimum);
  // The plain share is compared here, before it is raised to the minimum for a part. An item
  // strength of 500 with a fraction of 10 gives 50, so a required minimum of 60 refuses line
  // infantry but not light infantry.
  const bool partTooSmall =
      !lightOrGuard &&
      item.Strength() / share < parameters->Value(IntParameter::SkirmisherMinimumInfantry);
  // Apart from the share, the parent must keep at least the minimum strength after the part has
  // left. With a part of 50 and a minimum of 25, it needs 75 men.
  if (partTooSmall || int64_t{unit.strength} - part < minimum) {
    return Refuse("Unit strength is too low to deploy skirmishers");
  }
  if (HasFiredAndMayNotMove(unit)) return Refuse("Unit that has fired cannot move");
  if (unit.Has(UnitFlags::HasMeleed)) return Refuse("Unit that has meleed cannot move");
  return true;
}

bool Move::ChangeSkirmish(UnitSelection& selection) {
  if (!CheckSkirmishChange(selection)) return false;
  // The hex state is saved before counters are added to or taken from the stack. This command has
  // no threat check and no charge step.
  SaveHexState(selection.column, selection.row);
  Changes::ChangeSkirmish(selection, parameters->Value(IntParameter::SkirmisherFraction),
                          parameters->Value(IntParameter::SquadronFraction));
  NotifyHexChanged(selection.column, selection.row);
  return true;
}

CharString Move::CommandChangeSkirmish(UnitSelection& selection) {
  return RunCommand([&] { return ChangeSkirmish(selection); });
}

// --- Change Column of March (321) ---

bool Move::CheckColumnOfMarch(const UnitSelection& selection) {
  const StackNodes nodes = ResolveSelection(selection);
  if (nodes.empty()) return Refuse("No units have been selected to change column of march");
  if (IsOtherSideSelection(nodes)) {
    return Refuse("Cannot change column of march of units from other side");
  }
  if (phase != MovementPhase) {
    return Refuse("Column of march changes are only possible in Movement Phase");
  }
  if (IsUnfrozenWater(selection.column, selection.row)) {
    return Refuse("Cannot change column of march in water hex");
  }
  for (const auto* node : nodes) {
    // The unit tests are a method of their own because MarchOrganisationInHex applies them to
    // units that were never selected.
    if (!CheckColumnOfMarchUnit(node->value)) return false;
  }
  return true;
}

bool Move::CheckColumnOfMarchUnit(const MapUnit& unit) {
  // Leaders pass at once, ahead of the tests on formation, allowance and firing, so a leader never
  // blocks the march of the units with him.
  if (IsLeader(unit)) return true;
  if (IsShip(unit)) return Refuse("Ships cannot change column of march");
  if (IsRoutedOrDisordered(unit)) {
    return Refuse("Cannot change column of march of routed or disordered unit");
  }
  if (unit.Has2(UnitFlags2::InSiegeTower)) {
    return Refuse("Units in a siege tower cannot change column of march");
  }
  if (unit.Has2(UnitFlags2::OnLadder)) {
    return Refuse("Units on a ladder cannot change column of march");
  }
  if (IsOnWall(unit)) return Refuse("Units on a wall cannot change column of march");
  if (unit.Has(UnitFlags::Uncrewed)) {
    return Refuse("Uncrewed/Captured unit cannot change column of march");
  }
  if (unit.item && unit.item->IsEmplaced()) {
    return Refuse("Emplaced units cannot change column of march");
  }
  if (unit.Has(UnitFlags::Charging)) {
    return Refuse("Charging cavalry units cannot change column of march");
  }
  if (IsSkirmisherPart(unit)) return Refuse("Skirmishers cannot change column of march");
  if (unit.Has(UnitFlags::DetachedSquadron)) {
    return Refuse("Squadrons cannot change column of march");
  }
  if (unit.Has(UnitFlags::ExtendedLine | UnitFlags::InBlock)) {
    return Refuse("Units in this formation cannot change column of march");
  }
  if (unit.Has(UnitFlags::BuildingBreastworks)) {
    return Refuse("Units making breastworks cannot change column of march");
  }
  if (unit.Has2(UnitFlags2::UsingStakes)) {
    return Refuse("Units using archer stakes cannot change column of march");
  }
  if (TitleType() == kSiegeTitleType && IsArtillery(unit) && IsOnWall(unit)) {
    return Refuse("Siege engines on a Fort Wall cannot move");
  }
  if (!PassesItemAllowance(unit, ThirdAllowanceCost(unit))) return false;
  if (HasFiredAndMayNotMove(unit)) return Refuse("Unit that has fired cannot move");
  if (unit.Has(UnitFlags::HasMeleed)) return Refuse("Unit that has meleed cannot move");
  return true;
}

// The player's answer for leaders in the selection: Yes (true) puts the
// whole organisation into column of march, No takes it out; false when the
// command is cancelled. Without a window to ask, the answer is Cancel.
bool Move::AskOrganisationDirection(bool& intoColumn) {
  UiServices& ui = GetUi();
  // This must come before the message box, which would otherwise wait for an answer nobody can
  // give.
  if (dynamic_cast<HeadlessUi*>(&ui)) return false;
  const int answer = ui.MessageBox(
      "Select YES to put all units in the organization into Column of March.\n"
      "Select NO to take them all out of Column of March.\n"
      "Select CANCEL to abandon the operation.",
      "Column of March", MB_YESNOCANCEL | MB_ICONQUESTION);
  // Cancel and any other result that is neither Yes nor No end the command, and intoColumn is left
  // as the caller set it.
  if (answer != IDYES && answer != IDNO) return false;
  intoColumn = answer == IDYES;
  return true;
}

bool Move::ChangeColumnOfMarch(UnitSelection& selection, std::string& report,
                               bool& organisationWide) {
  organisationWide = false;
  // Set to Refused at the start so that each early return below leaves the right outcome without
  // setting it again.
  lastOutcome = CommandOutcome::Refused;
  const StackNodes nodes = ResolveSelection(selection);
  // Copies rather than nodes, because the leaders are needed again after the change, when the
  // stack may have been rebuilt.
  std::vector<MapUnit> leaders;
  for (const auto* node : nodes) {
    if (IsLeader(node->value)) leaders.push_back(node->value);
  }
  bool intoColumn = true;
  // The question is put only for a side with AI mode 0 and only when a leader is selected. In
  // other modes the answer stays Yes, and the organisation goes into column. Asking before the
  // check and the change means that cancelling leaves everything as it was.
  if (GetAIMode(side) == 0 && !leaders.empty() && !AskOrganisationDirection(intoColumn)) {
    return Refuse("Column of MARCH cancelled");
  }
  if (!CheckColumnOfMarch(selection)) return false;
  ThreatCheckNearEnemy(selection, report);
  List<HexCoor> touched;
  const HexCoor origin(selection.column, selection.row);
  // Here the change comes before the charge, unlike in the formation and open order commands.
  // Changes may also reach beyond the selected hex, so the hexes it lists in touched are announced
  // as well.
  Changes::ChangeColumnOfMarch(selection, touched);
  ChargeColumnOfMarch(selection);
  NotifyHexChanged(origin.column, origin.row);
  for (auto* hex = touched.first; hex; hex = hex->next) {
    NotifyHexChanged(hex->value.column, hex->value.row);
  }
  // The selected units are finished at this point, so the outcome is Done even before the
  // organisations are handled; a later refusal lowers it to PartlyDone.
  lastOutcome = CommandOutcome::Done;
  if (leaders.empty()) return true;

  organisationWide = true;
  for (const MapUnit& leader : leaders) {
    const Item* organisation = leader.Organisation();
    // A higher kind means a smaller organisation: kind 3 and above march as one, while a leader of
    // kind 2 or less, or one without an organisation, moves no units besides those selected.
    if (!organisation || organisation->Kind() < kLowestMarchingLevel) continue;
    // A refusal ends the loop, but units already changed stay changed. The false result therefore
    // does not mean that nothing happened; lastOutcome tells the two cases apart.
    if (!ChangeOrganisationColumnOfMarch(organisation, intoColumn, report)) {
      lastOutcome = CommandOutcome::PartlyDone;
      return false;
    }
  }
  return true;
}

bool Move::ChangeOrganisationColumnOfMarch(const Item* organisation, bool intoColumn,
                                           std::string& report) {
  // The units of an organisation may stand anywhere, so the whole map is searched. Hexes that are
  // empty or not held by the side to move are passed over, and the first refusal ends the search
  // with the earlier hexes already changed.
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      if (UnitsAt(c, r).IsEmpty() || !IsHexOfSideToMove(c, r)) continue;
      if (!MarchOrganisationInHex(organisation, intoColumn, c, r, report)) return false;
    }
  }
  return true;
}

bool Move::MarchOrganisationInHex(const Item* organisation, bool intoColumn, int column, int row,
                                  std::string& report) {
  // The nodes are gathered before anything is changed, because splitting and merging alter the
  // very stack this loop walks through.
  StackNodes marching;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    // The following half of a split column is not handled as a unit of its own, or the same column
    // would be changed twice.
    if (unit.Has2(UnitFlags2::MarchFollowingHalf)) continue;
    // Units already in the wanted state are left out, so they pay nothing and cannot cause a
    // refusal. Detached parts are left out on the way in, since the unit check would refuse them
    // and stop the whole organisation.
    const bool wanted =
        intoColumn ? !IsInColumnOfMarch(unit) && !IsDetachedPart(unit) : IsInColumnOfMarch(unit);
    if (wanted && unit.item && organisation->Contains(unit.item)) marching.push_back(node);
  }
  // Measured once for the hex, but the threat check itself is made for each unit separately, as
  // the units here are no selection.
  const bool nearEnemy = NearestSpottedDistance(column, row, OtherSide(side), kNearEnemyRange) != 0;
  for (StackNode* node : marching) {
    if (!CheckColumnOfMarchUnit(node->value)) {
      // The unit check has just left its reason in refusalText. The longer text is built from it
      // in full before Refuse stores the new one, and it names the hex because the unit may be far
      // from the player's selection.
      return Refuse("ERROR: " + std::string(refusalText.c_str()) + HexAtText(column, row));
    }
    if (nearEnemy && UnitThreatCheck(column, row, node->value, false, report)) {
      SaveHexState(column, row);
    }
    // Filled only when halves are merged, which can affect another hex; after a split it stays
    // empty and the loop below does nothing.
    List<HexCoor> touched;
    if (intoColumn) {
      ChangeMarchSplit(column, row, node);
    } else {
      MergeSplitHalves(column, row, node, touched);
    }
    // Charged after the split or merge, so the node must still be part of the stack once either
    // has returned.
    ChargeUnitColumnOfMarch(node->value);
    NotifyHexChanged(column, row);
    for (auto* hex = touched.first; hex; hex = hex->next) {
      NotifyHexChanged(hex->value.column, hex->value.row);
    }
  }
  return true;
}

CharString Move::CommandChangeColumnOfMarch(UnitSelection& selection, std::string& report) {
  // ChangeColumnOfMarch needs a place for this flag, but the command returns only its text and
  // drops the value.
  bool organisationWide = false;
  return RunCommand([&] { return ChangeColumnOfMarch(selection, report, organisationWide); });
}
