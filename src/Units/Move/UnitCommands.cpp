// The unit commands that keep units in their hex: display positions, stack
// order, turns and about face, and the engineering work (breastworks,
// archer stakes, ladders, mining, repairs). Breastworks, ladders and mining
// work in two steps with the window's side chooser between them: the first
// step checks and offers the hexsides, the second applies the chosen one.
// Every hex is read through checks that refuse a hex off the map first.

#include <algorithm>
#include <string>

#include "Base/Title.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Move/Move.h"
#include "Units/Move/MoveSupport.h"
#include "Units/Parameters/FatigueRules.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;
using namespace move_support;

namespace {

// Fewer men than this cannot carry ladders up a wall.
constexpr int kLadderParty = 25;

// The unit's front: its facing and the next hexside clockwise.
DirectionSet FrontSides(const MapUnit& unit) {
  // A facing that is not one single direction gives an empty front, so callers have to test for
  // that before comparing masks.
  DirectionSet front(0);
  if (!unit.facing.IsSingle()) return front;
  front.Add(unit.facing.value);
  front.Add(unit.facing.Clockwise().value);
  return front;
}

// Every unit faces the same way (true for none).
bool AllFaceAlike(const StackNodes& nodes) {
  // The first node is read only inside the loop, so an empty selection does not touch it.
  for (const auto* node : nodes) {
    if (node->value.facing != nodes.front()->value.facing) return false;
  }
  return true;
}

// The result holds the same node pointers in the same order, so a change made through it reaches
// the units in the stack.
StackNodes NonLeaders(const StackNodes& nodes) {
  StackNodes kept;
  for (auto* node : nodes) {
    if (!IsLeader(node->value)) kept.push_back(node);
  }
  return kept;
}

}  // namespace

// The opening every command here shares: a selection on the map, units of
// the side to move. The phase test comes in each command's own order.
bool Move::CheckSelectionOnMap(const UnitSelection& selection, const char* noneText) {
  // The map test comes first so that the selection is not resolved for a hex off the map. Both
  // failures give the caller's one text.
  if (!IsOnMap(selection.column, selection.row) || ResolveSelection(selection).empty()) {
    return Refuse(noneText);
  }
  return true;
}

// --- Display positions (Home, End) ---

bool Move::ChangePosition(const UnitSelection& selection, bool fromEnd) {
  // There is no phase test and no movement charge here, unlike in the stacking commands below.
  if (!CheckSelectionOnMap(selection, "No units have been selected to change position")) {
    return false;
  }
  if (IsOtherSideSelection(ResolveSelection(selection))) {
    return Refuse("Cannot change position of units from other side");
  }
  if (fromEnd) {
    ResetPositionsEnd(selection);
  } else {
    ResetPositions(selection);
  }
  NotifyHexChanged(selection.column, selection.row);
  return true;
}

CharString Move::ChangePositionHome(const UnitSelection& selection) {
  return RunCommand([&] { return ChangePosition(selection, false); });
}

CharString Move::ChangePositionEnd(const UnitSelection& selection) {
  return RunCommand([&] { return ChangePosition(selection, true); });
}

// --- Stacking order (To Top, To Bottom) ---

bool Move::CheckStackOrder(const UnitSelection& selection) {
  if (!CheckSelectionOnMap(selection, "No units have been selected to change position")) {
    return false;
  }
  const StackNodes nodes = ResolveSelection(selection);
  if (IsOtherSideSelection(nodes)) return Refuse("Cannot change units from other side");
  if (phase != MovementPhase) {
    return Refuse("Cannot change stacking order except in Movement Phase");
  }
  // Once strength in the hex has fired, only a selection of leaders may still be reordered.
  if (FiredStrength(selection.column, selection.row, true) != 0 && !AreSelectedLeaders(selection)) {
    return Refuse("Cannot change stacking order if a unit has already fired");
  }
  for (const auto* node : nodes) {
    const MapUnit& unit = node->value;
    if (IsArtillery(unit) && (!IsInTravelFormation(unit) || unit.Has(UnitFlags::Uncrewed))) {
      return Refuse("Cannot change stacking order of unlimbered or uncrewed artillery");
    }
    if (IsInBlock(unit)) return Refuse("Cannot change stacking order of block formations");
    if (IsLeader(unit)) continue;
    const int64_t allowance = parameters->MovementAllowance(unit, false);
    // A third of the allowance must be left, and an exact fit is enough. With an allowance of 12
    // the price is 4: a unit that has spent 8 passes and one that has spent 9 is refused.
    if (allowance < int64_t{unit.movementSpent} + allowance / 3) {
      return Refuse("Cannot change stacking order - not enough movement left");
    }
  }
  return true;
}

// The order is check, save, charge, move, notify. A refusal comes before the save, so it changes
// nothing in the hex.
bool Move::ChangeStackOrder(UnitSelection& selection, bool toTop) {
  // A single unit already at the end asked for is refused before it can be charged for standing
  // still. The top is position 1 and the bottom is the stack's count. Larger selections are not
  // tested for this.
  if (IsOnMap(selection.column, selection.row) && selection.Count() == 1) {
    const int32_t target = toTop ? 1 : UnitsAt(selection.column, selection.row).Count();
    if (selection.positions.front() == target) {
      return Refuse("Unit is already at the requested position");
    }
  }
  if (!CheckStackOrder(selection)) return false;
  SaveHexState(selection.column, selection.row);
  // Units are named by their position in the stack, so they are charged while the positions still
  // match the order that was checked. Leaders move free, as they also skip the allowance test in
  // CheckStackOrder.
  for (auto* node : ResolveSelection(selection)) {
    if (!IsLeader(node->value)) ChargeUnit(node->value, ThirdAllowance(node->value), true);
  }
  if (toTop) {
    MoveSelectedToTop(selection);
  } else {
    MoveSelectedToBottom(selection);
  }
  NotifyHexChanged(selection.column, selection.row);
  return true;
}

CharString Move::CommandToTopOfStack(UnitSelection& selection) {
  return RunCommand([&] { return ChangeStackOrder(selection, true); });
}

CharString Move::CommandToBottomOfStack(UnitSelection& selection) {
  return RunCommand([&] { return ChangeStackOrder(selection, false); });
}

// --- Turns and about face ---

// What turning and about face share before their per-unit tests.
bool Move::CheckFacingOpening(const UnitSelection& selection, const char* noneText) {
  // These tests look at the selection as a whole. They run before the tests on each unit, so a
  // wrong phase or side is reported ahead of a lack of movement.
  if (!CheckSelectionOnMap(selection, noneText)) return false;
  if (phase != MovementPhase) {
    return Refuse("Units can change facing only in their Movement Phase");
  }
  if (IsOtherSideSelection(ResolveSelection(selection))) {
    return Refuse("Cannot change facing of units from other side");
  }
  if (LeavesLineUnitBehind(selection)) {
    return Refuse("All in-line units in hex must be turned at same time");
  }
  return true;
}

// The per-unit tests every facing change starts with.
bool Move::CheckUnitMayFace(const MapUnit& unit, int holder) {
  // An uncrewed unit is refused here only when its nation belongs to the side that holds the hex,
  // which is why the caller passes the holder in.
  if (unit.Has(UnitFlags::Uncrewed) && unit.item && NationSide(unit.item->nation) == holder) {
    return Refuse("Uncrewed/Captured unit cannot change facing");
  }
  if (unit.Has(UnitFlags::BuildingBreastworks)) {
    return Refuse("Units making breastworks cannot change facing");
  }
  if (unit.Has2(UnitFlags2::UsingStakes)) {
    return Refuse("Units using archer stakes cannot change facing");
  }
  return true;
}

// The flag separates the two kinds of turn: the single turn also looks for units on ladders and
// uses PassesAllowance, the double turn uses PassesFullAllowance. The first unit that fails
// refuses the whole turn.
bool Move::CheckTurnUnits(const UnitSelection& selection, bool withLadders, int turns) {
  const int holder = GetHexSide(selection.column, selection.row, false);
  for (const auto* node : ResolveSelection(selection)) {
    const MapUnit& unit = node->value;
    if (!CheckUnitMayFace(unit, holder)) return false;
    if (withLadders && unit.Has2(UnitFlags2::OnLadder)) {
      return Refuse("Units on ladders cannot change facing");
    }
    if (unit.Has(UnitFlags::Charging)) return Refuse("Charging cavalry cannot change facing");
    if (TitleType() == kSiegeTitleType && IsArtillery(unit) && IsOnWall(unit)) {
      return Refuse("Siege engines on a Fort Wall cannot move");
    }
    // Leaders and skirmishers need no movement to turn. For the rest the price grows with the
    // number of turns: a facing cost of 2 makes a double turn cost 4.
    if (!IsLeader(unit) && !IsSkirmisherPart(unit)) {
      const int cost = turns * ChangeFacingCost(unit);
      // The computer opponent's double turn has no exemption for fresh units.
      const bool passes =
          withLadders ? PassesAllowance(unit, cost) : PassesFullAllowance(unit, cost);
      if (!passes) return false;
    }
    if (HasFiredAndMayNotMove(unit)) return Refuse("Unit that has fired cannot move");
    if (unit.Has(UnitFlags::HasMeleed)) return Refuse("Unit that has meleed cannot move");
  }
  return true;
}

// An exact fit passes: with an allowance of 12 and 8 spent, a cost of 4 is accepted and 5 is
// refused. The sum is taken in 64 bits so that it cannot overflow. The refusal text is set here,
// so callers just return false.
bool Move::PassesFullAllowance(const MapUnit& unit, int cost) {
  const int64_t allowance = parameters->MovementAllowance(unit, false);
  if (allowance >= int64_t{unit.movementSpent} + cost) return true;
  return Refuse(AllowanceExceededText(unit, cost));
}

bool Move::CheckTurnWithLadders(const UnitSelection& selection) {
  if (!CheckFacingOpening(selection, "No units have been selected to change facing")) return false;
  // In open water only a selection of ships may turn; on a frozen hex the test does not apply.
  if (IsUnfrozenWater(selection.column, selection.row) && !AreSelectedShips(selection)) {
    return Refuse("Cannot change facing in water hex");
  }
  return CheckTurnUnits(selection, true, 1);
}

// The 2 passed on must match the number of turns that Turn then makes, or the price checked would
// differ from the price charged.
bool Move::CheckTurn(const UnitSelection& selection) {
  if (!CheckFacingOpening(selection, "No units have been selected to change facing")) return false;
  if (IsUnfrozenWater(selection.column, selection.row) && !AreSelectedShips(selection)) {
    return Refuse("Cannot change facing in water hex");
  }
  return CheckTurnUnits(selection, false, 2);
}

// Only 1 and 2 are fit values for turns: 1 takes the check that knows ladders, and anything else
// takes CheckTurn, which prices exactly two turns.
bool Move::Turn(UnitSelection& selection, bool clockwise, int turns) {
  if (!(turns == 1 ? CheckTurnWithLadders(selection) : CheckTurn(selection))) return false;
  SaveHexState(selection.column, selection.row);
  for (int i = 0; i < turns; ++i) {
    // The charge sits inside the loop, so a double turn pays twice, which is what CheckTurnUnits
    // tested for. Each charge is taken before the facing changes.
    ChargeTurn(selection);
    if (clockwise) {
      TurnSelectedClockwise(selection);
    } else {
      TurnSelectedCounterClockwise(selection);
    }
  }
  // Display positions are reset once, after the last turn, so that they follow the final facing.
  ResetPositions(selection);
  NotifyHexChanged(selection.column, selection.row);
  return true;
}

bool Move::TurnClockwise(UnitSelection& selection) { return Turn(selection, true, 1); }
bool Move::TurnCounterclockwise(UnitSelection& selection) { return Turn(selection, false, 1); }
bool Move::TurnTwiceClockwise(UnitSelection& selection) { return Turn(selection, true, 2); }
bool Move::TurnTwiceCounterclockwise(UnitSelection& selection) { return Turn(selection, false, 2); }

CharString Move::CommandTurnClockwise(UnitSelection& selection) {
  return RunCommand([&] { return TurnClockwise(selection); });
}

CharString Move::CommandTurnCounterclockwise(UnitSelection& selection) {
  return RunCommand([&] { return TurnCounterclockwise(selection); });
}

// There is no water test as in the turns; ships are refused unit by unit instead. The cost comes
// from AboutFaceCost and is compared once, since the move is a single step.
bool Move::CheckAboutFace(const UnitSelection& selection) {
  if (!CheckFacingOpening(selection, "No units have been selected to about face")) return false;
  const int holder = GetHexSide(selection.column, selection.row, false);
  for (const auto* node : ResolveSelection(selection)) {
    const MapUnit& unit = node->value;
    if (!CheckUnitMayFace(unit, holder)) return false;
    if (IsShip(unit)) return Refuse("Ships cannot do an about face");
    if (TitleType() == kSiegeTitleType && IsArtillery(unit) && IsOnWall(unit)) {
      return Refuse("Siege engines on a Fort Wall cannot move");
    }
    if (!IsLeader(unit) && !IsSkirmisherPart(unit) && !PassesAllowance(unit, AboutFaceCost(unit))) {
      return false;
    }
    if (HasFiredAndMayNotMove(unit)) return Refuse("Unit that has fired cannot move");
    if (unit.Has(UnitFlags::HasMeleed)) return Refuse("Unit that has meleed cannot move");
    if (unit.Has(UnitFlags::Charging)) return Refuse("Charging cavalry cannot change facing");
  }
  return true;
}

bool Move::AboutFace(UnitSelection& selection) {
  if (!CheckAboutFace(selection)) return false;
  SaveHexState(selection.column, selection.row);
  // The charge is taken before the units are reversed, while they still have the facing that was
  // checked.
  ChargeAboutFace(selection);
  AboutFaceSelected(selection);
  ResetPositions(selection);
  NotifyHexChanged(selection.column, selection.row);
  return true;
}

CharString Move::CommandAboutFace(UnitSelection& selection) {
  return RunCommand([&] { return AboutFace(selection); });
}

// --- Construct Breastworks (311) ---

bool Move::CheckBreastworks(const UnitSelection& selection) {
  // The same check serves both starting and stopping, and both steps of the command run it.
  if (!CheckSelectionOnMap(selection, "No units have been selected to make breastworks")) {
    return false;
  }
  const int c = selection.column;
  const int r = selection.row;
  const StackNodes nodes = ResolveSelection(selection);
  if (phase != MovementPhase) {
    return Refuse("Can only start or stop making breastworks in Movement Phase");
  }
  if (IsOtherSideSelection(nodes)) {
    return Refuse("Cannot make breastworks with units from other side");
  }
  if (IsUnfrozenWater(c, r)) return Refuse("Cannot create brestworks in water hex");
  if (!GetArcherStakes(c, r).IsEmpty() && GetArcherStakes(c, r).IsValid()) {
    return Refuse("Cannot make breastworks in hex with stakes");
  }
  for (const auto* node : nodes) {
    const MapUnit& unit = node->value;
    // Units already at work skip the remaining tests, so an order to stop is not refused for
    // something that matters only at the start, such as having moved.
    if (IsLeader(unit) || unit.Has(UnitFlags::BuildingBreastworks)) continue;
    if (!IsInfantry(unit) || IsInTravelFormation(unit) || IsInBlock(unit)) {
      return Refuse("Only infantry in-line can make breastworks");
    }
    if (IsRoutedOrDisordered(unit)) {
      return Refuse("Disrupted and routed units cannot make breastworks");
    }
    if (unit.movementSpent != 0) return Refuse("Units that have moved cannot make breastworks");
    const DirectionSet front = FrontSides(unit);
    // The refusal needs works on both front sides; one free side is enough to go on. If the two
    // sides were bits 1 and 2, works of 1 would leave 1, not 3, and pass. An empty front is tested
    // first because its mask would match any hex.
    if (!front.IsEmpty() && (Breastworks(c, r).value & front.value) == front.value) {
      return Refuse("Breastworks already exist on both facing sides");
    }
    if (HasFiredAndMayNotMove(unit)) return Refuse("Unit that has fired cannot move");
    if (unit.Has(UnitFlags::HasMeleed)) return Refuse("Unit that has meleed cannot move");
  }
  return true;
}

// On success the caller gets one of two answers: stop is true and no side is needed, or stop is
// false and sides holds at least one hexside to offer. Both are reset first, so a refusal does not
// leave old values in them.
bool Move::PrepareBreastworks(const UnitSelection& selection, bool& stop, DirectionSet& sides) {
  stop = false;
  sides = DirectionSet(0);
  if (!CheckBreastworks(selection)) return false;
  const StackNodes workers = NonLeaders(ResolveSelection(selection));
  const auto building = [](const ListNode<MapUnit>* node) {
    return node->value.Has(UnitFlags::BuildingBreastworks);
  };
  const auto count = std::count_if(workers.begin(), workers.end(), building);
  // Mixed groups are refused because ToggleBreastworks flips each unit by itself: some would stop
  // while others started. A selection of leaders alone has no workers and ends here too.
  if (workers.empty() || (count != 0 && count != static_cast<long>(workers.size()))) {
    return Refuse("To build breastworks all units must be in the same mode");
  }
  if (count != 0) {
    stop = true;
    return true;
  }
  // One side is chosen for the whole group, so it has to lie in front of each worker.
  if (!AllFaceAlike(workers)) {
    return Refuse("Units conducting building operations must all be facing the same way");
  }
  const DirectionSet existing = Breastworks(selection.column, selection.row);
  for (const auto* node : workers) {
    for (DirectionSet d : {node->value.facing, node->value.facing.Clockwise()}) {
      HexCoor n;
      // A side that leads off the map is not offered, so a unit at the edge may have one choice or
      // none.
      if (!d.IsSingle() || !Neighbour(d, selection.column, selection.row, n)) continue;
      if (!(existing.IsValid() && existing.Has(d.value))) sides.Add(d.value);
    }
  }
  if (sides.IsEmpty()) return Refuse("No valid hexside to conduct breastworks operations on");
  return true;
}

// The check is run again because this is a separate call from PrepareBreastworks. The mode and the
// side are not tested again: the caller has to pass one of the sides offered.
bool Move::ToggleBreastworks(const UnitSelection& selection, DirectionSet side) {
  if (!CheckBreastworks(selection)) return false;
  SaveHexState(selection.column, selection.row);
  for (auto* node : NonLeaders(ResolveSelection(selection))) {
    MapUnit& unit = node->value;
    if (unit.Has(UnitFlags::BuildingBreastworks)) {
      unit.flags &= ~uint32_t{UnitFlags::BuildingBreastworks};
      // Stopping clears the direction as well, so that an idle unit does not keep the side of its
      // old work.
      unit.miningDirection = DirectionSet(DirectionSet::None);
    } else {
      unit.flags |= UnitFlags::BuildingBreastworks;
      // The chosen hexside is kept in miningDirection, though the work is breastworks.
      unit.miningDirection = side;
    }
  }
  NotifyHexChanged(selection.column, selection.row);
  return true;
}

CharString Move::CommandConstructBreastworks(const UnitSelection& selection, DirectionSet side) {
  return RunCommand([&] { return ToggleBreastworks(selection, side); });
}

// --- Use Archer Stakes (319) ---

bool Move::CheckArcherStakes(const UnitSelection& selection) {
  // Leaders are not skipped as they are for breastworks, so each selected unit needs the ability
  // itself, and a leader without it refuses the whole selection.
  if (!CheckSelectionOnMap(selection, "No units have been selected to use archer stakes")) {
    return false;
  }
  const int c = selection.column;
  const int r = selection.row;
  const StackNodes nodes = ResolveSelection(selection);
  if (phase != MovementPhase) {
    return Refuse("Can only start or stop using archer stakes in Movement Phase");
  }
  if (IsOtherSideSelection(nodes)) {
    return Refuse("Cannot use archer stakes with units from other side");
  }
  if (IsUnfrozenWater(c, r)) return Refuse("Cannot use archer stakes in water hex");
  // Works belong to the hex, so they are read once before the loop. The same exclusion holds the
  // other way round: CheckBreastworks refuses a hex with stakes.
  const bool breastworks = Breastworks(c, r).IsValid() && !Breastworks(c, r).IsEmpty();
  for (const auto* node : nodes) {
    const MapUnit& unit = node->value;
    if (!unit.Has2(UnitFlags2::MayUseStakes)) {
      return Refuse("One or more units do not have the ability to use archer stakes");
    }
    if (breastworks) return Refuse("Cannot use archer stakes in hex with breastworks");
    if (!IsInfantry(unit) || IsInTravelFormation(unit) || IsInBlock(unit)) {
      return Refuse("Only infantry in-line can use archer stakes");
    }
    if (IsRouted(unit)) return Refuse("Disrupted and routed units cannot use archer stakes");
    if (unit.movementSpent != 0) return Refuse("Units that have moved cannot use archer stakes");
    if (HasFiredAndMayNotMove(unit)) return Refuse("Unit that has fired cannot move");
    if (unit.Has(UnitFlags::HasMeleed)) return Refuse("Unit that has meleed cannot move");
  }
  return true;
}

bool Move::UseArcherStakes(const UnitSelection& selection) {
  if (!CheckArcherStakes(selection)) return false;
  SaveHexState(selection.column, selection.row);
  // The flag ties the unit down: while it is set, CheckUnitMayFace refuses a change of facing,
  // CheckLadders refuses ladders and RemoveFromMap refuses to take the unit off the map.
  for (auto* node : ResolveSelection(selection)) node->value.flags2 |= UnitFlags2::UsingStakes;
  NotifyHexChanged(selection.column, selection.row);
  return true;
}

CharString Move::CommandUseArcherStakes(const UnitSelection& selection) {
  return RunCommand([&] { return UseArcherStakes(selection); });
}

// --- Use Ladders (316) ---

bool Move::CheckLadders(const UnitSelection& selection) {
  // Leaders may be in the selection and are left out of the tests on each unit. The last test is
  // the price, so a unit is told of a wrong formation or facing before a lack of movement.
  if (!CheckSelectionOnMap(selection, "No units have been selected to use ladders")) return false;
  const int c = selection.column;
  const int r = selection.row;
  const StackNodes nodes = ResolveSelection(selection);
  if (phase != MovementPhase) return Refuse("Cannot use ladders unless in Movement Phase");
  if (IsOtherSideSelection(nodes)) return Refuse("Cannot use ladders of units from other side");
  if (IsRoughTerrain(c, r, false, true)) {
    return Refuse("Units cannot use ladders in obstructed terrain");
  }
  if (IsUnfrozenWater(c, r)) return Refuse("Cannot use ladders in water hex");
  for (const auto* node : NonLeaders(nodes)) {
    const MapUnit& unit = node->value;
    if (!unit.Has2(UnitFlags2::LadderReady)) return Refuse("Unit does not have ladders");
    if (unit.Has(UnitFlags::BuildingBreastworks)) {
      return Refuse("Units making breastworks cannot use ladders");
    }
    if (unit.Has2(UnitFlags2::UsingStakes)) {
      return Refuse("Units using archer stakes cannot use ladders");
    }
    if (unit.Has2(UnitFlags2::MinorOperations)) {
      return Refuse("Units conducting minor operations cannot use ladders");
    }
    if (HasFiredAndMayNotMove(unit)) return Refuse("Units that have fired cannot use ladders");
    if (!IsInfantry(unit)) return Refuse("Only infantry units can use ladders");
    if (!IsInTravelFormation(unit)) return Refuse("Only infantry units in column can use ladders");
    if (IsRoutedOrDisordered(unit)) return Refuse("Routed or disordered units cannot use ladders");
    if (unit.Has(UnitFlags::HasMeleed)) return Refuse("Units that have meleed cannot use ladders");
    // The bound is exclusive: 25 men may carry ladders and 24 may not.
    if (unit.strength < kLadderParty) return Refuse("Unit strength is too low to use ladders");
    // Either of the two front hexes will do; the refusal comes only when neither lookup finds a
    // wall.
    if (!GetFrontWallHex(unit, c, r, false).IsValid() &&
        !GetFrontWall2Hex(unit, c, r, false).IsValid()) {
      return Refuse("Unit must be facing a Fort Wall to use ladders");
    }
    if (!PassesItemAllowance(unit, HalfItemAllowanceCost(unit))) return false;
  }
  return true;
}

bool Move::CommandUseLadders(const UnitSelection& selection, bool& refused, DirectionSet& sides) {
  refused = true;
  sides = DirectionSet(0);
  const int c = selection.column;
  const int r = selection.row;
  // This test runs before CheckLadders has looked at the selection, so it needs its own map test.
  if (IsOnMap(c, r) && HasDeployedLadder(c, r)) {
    return Refuse("Hex already contains a deployed ladder");
  }
  if (!CheckLadders(selection)) return false;
  refused = false;
  const StackNodes climbers = NonLeaders(ResolveSelection(selection));
  if (!AllFaceAlike(climbers)) return Refuse("Units using ladders must all be facing the same way");
  for (const auto* node : climbers) {
    // The two front hexsides are offered only where a fort wall stands beyond them. With one wall
    // hex ahead the set holds one side, and with walls on both it holds two for the player to
    // choose from.
    for (DirectionSet d : {node->value.facing, node->value.facing.Clockwise()}) {
      HexCoor n;
      if (!d.IsSingle() || !Neighbour(d, c, r, n)) continue;
      if (HasAnyFortWall(n.column, n.row)) sides.Add(d.value);
    }
  }
  // A selection of leaders alone also ends here: with no climbers the earlier tests pass and no
  // side is collected.
  if (sides.IsEmpty()) {
    refused = true;
    return Refuse("Unit must be facing a Fort Wall to use ladders");
  }
  return true;
}

// The check is repeated because the side is chosen between the two steps. The movement is charged
// before the ladders go up, while the units are still in the state that was checked.
bool Move::DeployLadders(UnitSelection& selection, DirectionSet side) {
  if (!CheckLadders(selection)) return false;
  SaveHexState(selection.column, selection.row);
  ChargeLadders(selection);
  // The qualifier is needed: without it the name would find this method again and the call would
  // recurse without end.
  Changes::DeployLadders(selection, side);
  NotifyHexChanged(selection.column, selection.row);
  return true;
}

CharString Move::CommandDeployLadders(UnitSelection& selection, DirectionSet side) {
  return RunCommand([&] { return DeployLadders(selection, side); });
}

// --- Change Sapper (317) ---

bool Move::CheckSapperChange(const UnitSelection& selection) {
  // Both starting and stopping go through this check, so a unit that is routed, disordered or
  // short of movement can do neither. Leaders in the selection are tested like the rest.
  if (!CheckSelectionOnMap(selection, "No units have been selected to change to sapper")) {
    return false;
  }
  const StackNodes nodes = ResolveSelection(selection);
  if (phase != MovementPhase) return Refuse("Cannot change to sapper unless in Movement Phase");
  if (IsOtherSideSelection(nodes)) return Refuse("Cannot change to sapper from other side");
  if (IsUnfrozenWater(selection.column, selection.row)) {
    return Refuse("Cannot change Sapper in water hex");
  }
  for (const auto* node : nodes) {
    const MapUnit& unit = node->value;
    if (!unit.item || !unit.item->IsSapper()) {
      return Refuse("Unit is not capable of Mining Operations");
    }
    if (HasFiredAndMayNotMove(unit)) return Refuse("Units that have fired cannot change to sapper");
    if (IsSkirmisherPart(unit)) return Refuse("Skirmishers cannot perform mining operation");
    if (IsRoutedOrDisordered(unit)) {
      return Refuse("Routed or disordered units cannot perform mining operation");
    }
    if (unit.Has(UnitFlags::HasMeleed)) {
      return Refuse("Units that have meleed cannot change to sapper");
    }
    if (!PassesItemAllowance(unit, HalfItemAllowanceCost(unit))) return false;
  }
  return true;
}

// Like the first step for breastworks, this changes no unit. The sides may already be filled in
// when the final check refuses, so the caller has to look at the return value before using them.
bool Move::CommandChangeSapper(const UnitSelection& selection, bool& stop, DirectionSet& sides) {
  stop = false;
  sides = DirectionSet(0);
  if (!CheckSelectionOnMap(selection, "No units have been selected to change to sapper")) {
    return false;
  }
  const StackNodes sappers = NonLeaders(ResolveSelection(selection));
  for (const auto* node : sappers) {
    if (!node->value.item || !node->value.item->IsSapper()) {
      refusalText = "Unit is not capable of Mining Operations";
    }
  }
  const auto mining = [](const ListNode<MapUnit>* node) {
    return node->value.Has2(UnitFlags2::MinorOperations);
  };
  const auto count = std::count_if(sappers.begin(), sappers.end(), mining);
  // The mode has to be the same throughout, because the answer is a single stop flag for the whole
  // group.
  if (sappers.empty() || (count != 0 && count != static_cast<long>(sappers.size()))) {
    return Refuse("To change sapper all units must be in the same mode");
  }
  // Stopping needs no hexside, so the facing and wall tests are passed over.
  if (count != 0) {
    stop = true;
    return CheckSapperChange(selection);
  }
  if (!AllFaceAlike(sappers)) {
    return Refuse("Units conducting mining operations must all be facing the same way");
  }
  // The set starts with all sides and each sapper narrows it to the walls it faces too. If one
  // faces walls on sides A and B and another only on B, B alone is left.
  DirectionSet shared(DirectionSet::AllSides);
  for (const auto* node : sappers) {
    const DirectionSet walls = GetFrontWallSides(node->value, selection.column, selection.row);
    if (!walls.IsValid() || walls.IsEmpty()) {
      return Refuse("Units conducting mining operations must be facing the fort hex");
    }
    shared = DirectionSet(shared.value & walls.value);
  }
  if (shared.IsEmpty()) {
    return Refuse("Units conducting mining operations must be facing the fort hex");
  }
  sides = shared;
  return CheckSapperChange(selection);
}

// The check comes first, so a refused order neither runs a threat check nor costs movement.
bool Move::ChangeSapper(UnitSelection& selection, std::string& report, DirectionSet side) {
  if (!CheckSapperChange(selection)) return false;
  // The outcome does not stop the change; what happened to the units reaches the player through
  // the report.
  ThreatCheckNearEnemy(selection, report);
  // Charged to the units not mining before and after: starting and
  // stopping each cost once.
  ChargeSapper(selection);
  // The mode has to change between the two charges. A unit that starts is caught by the charge
  // before this call, and one that stops is caught by the charge after it. The qualifier names the
  // version in Changes, which takes no report.
  Changes::ChangeSapper(selection, side);
  ChargeSapper(selection);
  NotifyHexChanged(selection.column, selection.row);
  return true;
}

CharString Move::CommandApplySapper(UnitSelection& selection, std::string& report,
                                    DirectionSet side) {
  return RunCommand([&] { return ChangeSapper(selection, report, side); });
}

// --- Repair Bridge (312), Repair Wall (318) ---

bool Move::CheckRepair(const UnitSelection& selection) {
  // The check covers both bridges and fort walls, although several of the texts speak of bridges
  // alone.
  if (!CheckSelectionOnMap(selection, "No units have been selected to repair")) return false;
  const int c = selection.column;
  const int r = selection.row;
  const StackNodes nodes = ResolveSelection(selection);
  if (phase != MovementPhase) return Refuse("Can only toggle repairing in Movement Phase");
  if (IsOtherSideSelection(nodes)) {
    return Refuse("Cannot toggle repairing with units from other side");
  }
  for (const auto* node : nodes) {
    const MapUnit& unit = node->value;
    // Units already repairing may stop whatever their state, so they skip all that follows.
    if (unit.Has(UnitFlags::Repairing)) continue;
    if (!unit.item || !unit.item->IsSapper()) {
      return Refuse(TitleType() == kSiegeTitleType ? "Only sapper units can repair bridges"
                                                   : "Only pioneer units can repair bridges");
    }
    const HexCoor damaged = RepairTargetAhead(unit, c, r);
    if (!damaged.IsValid()) {
      return Refuse("Repairing can only occur when facing hex containing damaged bridge");
    }
    // The target hex may be empty or held by the unit's own side; only an enemy in it refuses the
    // work.
    if (GetHexSide(damaged.column, damaged.row, false) == OtherSide(side)) {
      return Refuse("Cannot repair bridge or fort wall occupied by other side");
    }
    if (IsRoutedOrDisordered(unit)) {
      return Refuse("Disrupted and routed units cannot repair bridges");
    }
    if (unit.movementSpent != 0) return Refuse("Units that have moved cannot repair in same turn");
    if (HasFiredAndMayNotMove(unit)) return Refuse("Unit that has fired cannot move");
    if (unit.Has(UnitFlags::HasMeleed)) return Refuse("Unit that has meleed cannot move");
  }
  return true;
}

// A damaged bridge ahead, else a weakened fort wall ahead; (-1, -1) for none.
HexCoor Move::RepairTargetAhead(const MapUnit& unit, int column, int row) const {
  // The bridge is looked for first, so with both ahead it is the one reported. The wall lookups
  // pass true here, where the ladder check passes false.
  const HexCoor bridge = FindDamagedBridgeAhead(unit, column, row);
  if (bridge.IsValid()) return bridge;
  const HexCoor wall = GetFrontWallHex(unit, column, row, true);
  return wall.IsValid() ? wall : GetFrontWall2Hex(unit, column, row, true);
}

// Each unit is flipped by itself, so in a mixed selection those at work stop and the others start.
// Unlike the breastworks command, nothing asks for a common mode.
bool Move::ToggleRepair(const UnitSelection& selection) {
  if (!CheckRepair(selection)) return false;
  SaveHexState(selection.column, selection.row);
  const bool night = NightFatigueRule(IsNight(), optionalRules);
  for (auto* node : ResolveSelection(selection)) {
    MapUnit& unit = node->value;
    bool started = false;
    if (unit.Has(UnitFlags::Repairing)) {
      unit.flags &= ~uint32_t{UnitFlags::Repairing};
    } else if (unit.item && unit.item->IsSapper()) {
      unit.flags |= UnitFlags::Repairing;
      started = true;
    } else {
      // A unit that is neither repairing nor a sapper is left alone, and its fatigue is not
      // touched either.
      continue;
    }
    // The fatigue is adjusted on a separate value and then stored back; without StoreFatigue the
    // change would be lost. The started flag is true only for a unit that has just begun, which
    // lets the adjustment tell a start from a stop.
    FatigueUnit plain = FatigueUnitOf(unit);
    AdjustRestFatigue(*parameters, plain, night, started);
    StoreFatigue(plain, unit);
  }
  NotifyHexChanged(selection.column, selection.row);
  return true;
}

CharString Move::CommandRepair(const UnitSelection& selection) {
  return RunCommand([&] { return ToggleRepair(selection); });
}
