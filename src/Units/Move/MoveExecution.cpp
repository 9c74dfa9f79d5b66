// Carrying out a move: the refusals only the move itself adds, the cost of
// each step, the stack change with its undo record and callbacks, the
// overrun of a weak enemy hex, and the halt in an enemy zone of control.

#include <algorithm>

#include "Units/Changes/UnitKinds.h"
#include "Units/Move/Move.h"
#include "Units/Move/MoveSupport.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;
using namespace move_support;

namespace {

constexpr uint32_t kRuleMovementThreatDisorder = 0x80000;
// A movement threat check looks this far for spotted enemies.
constexpr int kThreatSearchRange = 6;
// Clears when a unit has stepped: it is not committed to melee any longer.
constexpr uint32_t kCommittedMark = UnitFlags::CommittedToMelee;

int CountPassedGates(const List<MapUnit>& stack) {
  int count = 0;
  for (const auto* node = stack.first; node; node = node->next) {
    if (node->value.Has2(UnitFlags2::PassedGate)) ++count;
  }
  return count;
}

}  // namespace

CharString Move::CommandMove(UnitSelection& selection, int toColumn, int toRow,
                             std::string& message, CharString& ladderReport) {
  // MoveSelection says itself whether a refused move changed something.
  return MoveSelection(selection, toColumn, toRow, message, ladderReport) ? CharString()
                                                                          : refusalText;
}

bool Move::MoveSelection(UnitSelection& selection, int toColumn, int toRow, std::string& message,
                         CharString& ladderReport) {
  message.clear();
  ladderReport = "";
  lastOutcome = CommandOutcome::Refused;
  const HexCoor from(selection.column, selection.row);
  const HexCoor to(toColumn, toRow);

  if (!ResolveSelection(selection).empty() && AreSelectedShips(selection)) {
    if (!MoveShips(selection, toColumn, toRow)) return false;
    selection.column = toColumn;
    selection.row = toRow;
    NotifyHexChanged(from.column, from.row);
    NotifyHexChanged(to.column, to.row);
    lastOutcome = CommandOutcome::Done;
    return true;
  }

  // The gate check marks the units it lets through even when a later check
  // refuses; the window must still hear of that.
  const int gatesBefore =
      IsOnMap(from.column, from.row) ? CountPassedGates(UnitsAt(from.column, from.row)) : 0;
  if (!CheckMove(selection, toColumn, toRow)) {
    if (IsOnMap(from.column, from.row) &&
        CountPassedGates(UnitsAt(from.column, from.row)) != gatesBefore) {
      lastOutcome = CommandOutcome::PartlyDone;
    }
    return false;
  }
  if (!CheckMoveOwnRules(selection, toColumn, toRow, message)) return false;

  const int originHolder = GetHexSide(from.column, from.row, IsWallMode(selection));
  const bool enemyAhead =
      IsSide(originHolder) && GetHexSide(toColumn, toRow, false) == OtherSide(originHolder);
  if (enemyAhead && IsPushBackPossible(selection, toColumn, toRow)) {
    return Refuse("Cannot push back skirmishers with auto moves");
  }
  // Recorded before the overrun: undo then sees the captures booked since
  // its first record and refuses, instead of putting back the stacks of a
  // battle in which the capture stays but the captors never came.
  MarkTrailStep(from.column, from.row, toColumn, toRow);
  if (enemyAhead) {
    // Only an overrun can have passed the checks into an enemy hex.
    OverrunHex(toColumn, toRow, message, GetTopUnitNation(from.column, from.row));
  }
  ChargeMoveCost(selection, DirectionSet::FromAdjacent(from.column, from.row, toColumn, toRow));
  DestroyEnemyLadders(from.column, from.row, toColumn, toRow, ladderReport);
  MoveSelectedUnits(selection, toColumn, toRow);
  DisorderMixedSkirmishHex(toColumn, toRow);
  RevealAround(toColumn, toRow, side);
  if (IsInKnownEnemyZoc(toColumn, toRow, side)) EndMovement(selection);

  NotifyHexChanged(from.column, from.row);
  NotifyHexChanged(toColumn, toRow);
  lastOutcome = CommandOutcome::Done;
  return true;
}

// Enemy horse nearby, a charge that halts, the threat of the enemy ahead:
// refusals that only a move made now (not a path plan) runs into.
bool Move::CheckMoveOwnRules(UnitSelection& selection, int toColumn, int toRow,
                             std::string& message) {
  if (IsStoppedByEnemyCavalry(selection, toColumn, toRow)) {
    return Refuse("Movement prevent by enemy cavalry");
  }
  if (!CheckChargeStop(selection, toColumn, toRow, message)) {
    lastOutcome = CommandOutcome::PartlyDone;
    return Refuse("Charge stopped");
  }
  if ((optionalRules & kRuleMovementThreatDisorder) == 0 || IsWallMode(selection)) return true;
  const int enemy = OtherSide(side);
  // No spotted enemy near the origin (0) is farther than any near the
  // destination: stepping into their range is closing in.
  int originDistance =
      NearestSpottedDistance(selection.column, selection.row, enemy, kThreatSearchRange);
  if (originDistance == 0) originDistance = kThreatSearchRange + 1;
  const int destinationDistance =
      NearestSpottedDistance(toColumn, toRow, enemy, kThreatSearchRange);
  if (destinationDistance == 0 || destinationDistance > originDistance) return true;
  std::string report;
  if (ThreatCheck(toColumn, toRow, true, selection, report)) return true;
  lastOutcome = CommandOutcome::PartlyDone;
  return Refuse(report);
}

bool Move::IsStoppedByEnemyCavalry(const UnitSelection& selection, int toColumn, int toRow) const {
  if (!IsOnMap(toColumn, toRow)) return false;
  const StackNodes nodes = ResolveSelection(selection);
  const bool skirmishersOnly =
      std::all_of(nodes.begin(), nodes.end(),
                  [](const StackNode* node) {
                    return IsLeader(node->value) || IsSkirmisherPart(node->value);
                  }) &&
      CountNonLeaders(selection) > 0;
  const bool disorderedFoot =
      AnyUnit(nodes, [](const MapUnit& unit) { return IsInfantry(unit) && IsDisordered(unit); });
  if (!skirmishersOnly && !disorderedFoot) return false;
  const bool screenOrEmpty =
      UnitsAt(toColumn, toRow).IsEmpty() || IsSkirmisherOnlyHex(toColumn, toRow);
  return screenOrEmpty && !IsIntactFortStructure(toColumn, toRow) &&
         IsOpenGround(toColumn, toRow) && IsThreatenedByCavalry(toColumn, toRow);
}

bool Move::CheckChargeStop(const UnitSelection& selection, int toColumn, int toRow,
                           std::string& message) {
  if (!CanChargeOverrun(selection, toColumn, toRow)) return true;
  if (SelectionStrength(selection) >= HexSkirmisherStrength(toColumn, toRow)) return true;
  EndMovement(selection);
  message = "Cavalry stopped by presence of skirmishers in hex";
  return false;
}

void Move::EndMovement(const UnitSelection& selection) {
  for (auto* node : ResolveSelection(selection)) {
    node->value.movementSpent = parameters->MovementAllowance(node->value, false);
  }
}

bool Move::CanOverrunWithMovementLeft(const UnitSelection& selection, int toColumn,
                                      int toRow) const {
  if (!CanOverrun(selection, toColumn, toRow)) return false;
  const StackNodes nodes = ResolveSelection(selection);
  return std::all_of(nodes.begin(), nodes.end(), [this](const StackNode* node) {
    return IsLeader(node->value) ||
           node->value.movementSpent < parameters->MovementAllowance(node->value, false);
  });
}

bool Move::CanPushBackMove(const UnitSelection& selection, int toColumn, int toRow) {
  if (!IsPushBackPossible(selection, toColumn, toRow)) return false;
  // The mark makes the check price the step as a push-back; the checks
  // may trim, so they work on a copy.
  UnitSelection checked = selection;
  const CharString savedRefusal = refusalText;
  MarkSelection(selection, true);
  const bool allowed = CheckMove(checked, toColumn, toRow);
  MarkSelection(selection, false);
  refusalText = savedRefusal;
  return allowed;
}

bool Move::CanStepWithMovementLeft(const UnitSelection& selection, int toColumn, int toRow) {
  UnitSelection checked = selection;
  const CharString savedRefusal = refusalText;
  const bool allowed = CheckMove(checked, toColumn, toRow);
  refusalText = savedRefusal;
  if (!allowed) return false;
  const StackNodes nodes = ResolveSelection(checked);
  return std::all_of(nodes.begin(), nodes.end(), [this](const StackNode* node) {
    return IsLeader(node->value) ||
           node->value.movementSpent < parameters->MovementAllowance(node->value, false);
  });
}

void Move::ChargeMoveCost(const UnitSelection& selection, DirectionSet direction) {
  HexCoor to;
  if (!Neighbour(direction, selection.column, selection.row, to)) return;
  const int nonLeaders = CountNonLeaders(selection);
  const int load = MaxBridgeLoad(selection);
  const bool byRoad =
      CanCrossByRoad(selection.column, selection.row, to.column, to.row, nonLeaders, load, false);
  const bool inBoats = AreAllInBoats(selection);
  const HexCoor from(selection.column, selection.row);
  for (auto* node : ResolveSelection(selection)) {
    MapUnit& unit = node->value;
    const int cost =
        UnitStepCost(unit, from.column, from.row, direction, nonLeaders, inBoats, load);
    ChargeStep(from, to, unit, cost, byRoad);
  }
}

void Move::ChargeUnitMoveCost(int column, int row, DirectionSet direction, MapUnit& unit) {
  HexCoor to;
  if (!Neighbour(direction, column, row, to)) return;
  const HexCoor from(column, row);
  const int load = UnitBridgeLoad(unit);
  const bool byRoad = CanCrossByRoad(column, row, to.column, to.row, 1, load, false);
  // In boats as a selection of this unit alone would be.
  const bool inBoats =
      !IsLeader(unit) && (IsShip(unit) || (unit.Has(UnitFlags::Afloat) && unit.IsInTravelMode()));
  const int cost = UnitStepCost(unit, column, row, direction, 1, inBoats, load);
  ChargeStep(from, to, unit, cost, byRoad);
}

// The step's disorder first, since a disordered unit's allowance is smaller;
// the charge never takes the unit past its allowance.
void Move::ChargeStep(HexCoor from, HexCoor to, MapUnit& unit, int cost, bool byRoad) {
  if (DoesStepDisorderUnit(from, to, unit, byRoad)) unit.SetDisordered(true);
  const int left = std::max(0, parameters->MovementAllowance(unit, false) - unit.movementSpent);
  ChargeUnit(unit, std::min(cost, left), !IsShip(unit));
  if (!IsShip(unit)) unit.flags &= ~kCommittedMark;
}

void Move::TransferUnit(int fromColumn, int fromRow, int toColumn, int toRow,
                        ListNode<MapUnit>* unit) {
  if (!unit || !IsOnMap(fromColumn, fromRow) || !IsOnMap(toColumn, toRow)) return;
  Stack& origin = UnitsAt(fromColumn, fromRow);
  if (!ContainsNode(origin, unit)) return;
  const DirectionSet direction = DirectionSet::FromAdjacent(fromColumn, fromRow, toColumn, toRow);
  MarkTrailStep(fromColumn, fromRow, toColumn, toRow);
  if (direction.IsSingle()) {
    ChargeUnitMoveCost(fromColumn, fromRow, direction, unit->value);
    unit->value.facing = NearestAllowedFacing(unit->value.facing, direction);
  }
  MapUnit copy = unit->value;
  AssignStackPosition(copy, toColumn, toRow);
  RemoveUnitFromStack(origin, unit);
  UnitsAt(toColumn, toRow).Append(copy);
  DisorderMixedFormations(toColumn, toRow);
  NotifyUnitMoved(HexCoor(fromColumn, fromRow), HexCoor(toColumn, toRow));
}
