// Facing, display positions and formation changes of the selected units.

#include "Units/Changes/Changes.h"

#include <algorithm>

#include "Units/Changes/UnitKinds.h"

using namespace unit_kinds;

Changes::Changes() = default;

Changes::~Changes() = default;

ParameterData* Changes::GetParameters() { return nullptr; }

// Positions are written in the order of the nodes given, not in stack order. The stack is the one
// at the selection's own column and row, so these must already name the hex where the nodes stand.
// A node for which IndexOf gives zero or less is dropped, so the selection can end up shorter than
// the list, or empty.
void Changes::SelectNodes(UnitSelection& selection, const StackNodes& nodes) const {
  const Stack& stack = StackAt(selection.column, selection.row);
  selection.positions.clear();
  for (const StackNode* node : nodes) {
    const int position = stack.IndexOf(node);
    if (position > 0) selection.positions.push_back(position);
  }
}

// --- Facing and display positions ---

void Changes::AboutFaceSelected(const UnitSelection& selection) {
  // Both halves of a column often stand in one hex and are selected
  // together; a half its partner already turned is not turned back.
  StackNodes turnedPartners;
  for (StackNode* node : Selected(selection)) {
    // With halves A and B both selected and A reached first, A's pass turns both. Without this
    // skip, B's pass would turn both again, leaving them facing as they began.
    if (std::find(turnedPartners.begin(), turnedPartners.end(), node) != turnedPartners.end()) {
      continue;
    }
    MapUnit& unit = node->value;
    unit.AboutFace();
    if (!IsInColumnOfMarch(unit)) continue;
    HexCoor partnerHex;
    StackNode* partner = FindOtherHalf(node, selection.column, selection.row, partnerHex);
    // Without a partner the unit has still turned, but its march half flags stay as they were.
    if (!partner) continue;
    // The roles are assigned rather than swapped: the half reached first becomes the following one
    // whichever it was before. Each flag is cleared as the other is set, so neither half carries
    // both.
    unit.flags2 = (unit.flags2 & ~uint32_t{UnitFlags2::MarchLeadingHalf}) |
                  UnitFlags2::MarchFollowingHalf;
    partner->value.AboutFace();
    partner->value.flags2 = (partner->value.flags2 & ~uint32_t{UnitFlags2::MarchFollowingHalf}) |
                            UnitFlags2::MarchLeadingHalf;
    turnedPartners.push_back(partner);
  }
}

// The wall rule runs after the turn because it looks at what lies in front of the unit, which the
// new facing decides.
void Changes::TurnSelectedClockwise(const UnitSelection& selection) {
  for (StackNode* node : Selected(selection)) {
    node->value.TurnClockwise();
    FixWallFormation(selection.column, selection.row, node->value);
  }
}

void Changes::TurnSelectedCounterClockwise(const UnitSelection& selection) {
  for (StackNode* node : Selected(selection)) {
    node->value.TurnCounterClockwise();
    FixWallFormation(selection.column, selection.row, node->value);
  }
}

namespace {

// Runs before positions are assigned, so none of the given units brings its old position into the
// new assignment.
void ClearPositions(const StackNodes& nodes) {
  for (auto* node : nodes) node->value.position = DirectionSet(DirectionSet::None);
}

StackNodes AllNodes(const Forces::Stack& stack) {
  StackNodes nodes;
  for (auto* node = stack.first; node; node = node->next) nodes.push_back(node);
  return nodes;
}

}  // namespace

// Only the selected units are cleared and placed anew; the others in the hex are not in the list
// passed on.
void Changes::ResetPositions(const UnitSelection& selection) {
  if (!units.Contains(selection.column, selection.row)) return;
  const StackNodes nodes = Selected(selection);
  ClearPositions(nodes);
  AssignAllStackPositions(nodes, selection.column, selection.row, false);
}

void Changes::ResetPositionsEnd(const UnitSelection& selection) {
  if (!units.Contains(selection.column, selection.row)) return;
  const StackNodes nodes = Selected(selection);
  ClearPositions(nodes);
  AssignAllStackPositions(nodes, selection.column, selection.row, true);
}

void Changes::ReassignStackPositions(int column, int row) {
  if (!units.Contains(column, row)) return;
  const StackNodes nodes = AllNodes(UnitsAt(column, row));
  ClearPositions(nodes);
  AssignAllStackPositions(nodes, column, row, false);
}

// --- Formations ---

void Changes::ToggleBlock(const UnitSelection& selection) {
  for (StackNode* node : Selected(selection)) {
    MapUnit& unit = node->value;
    if (!IsInfantry(unit) || IsRoutedOrDisordered(unit)) continue;
    // A unit already in block may leave it even if its item lacks kCanBlock; the flag is needed
    // only to enter.
    if (IsInBlock(unit) || unit.item->HasFlag(kCanBlock)) unit.ToggleBlock();
  }
  // Source and destination are the same hex, so the selected units line up with the line standing
  // there. The conflict check comes last, since it must see the formations as the toggles left
  // them.
  AlignWithLine(selection.column, selection.row, selection.column, selection.row, selection);
  DisorderMixedFormations(selection.column, selection.row);
}

void Changes::SetCharging(const UnitSelection& selection) {
  for (StackNode* node : Selected(selection)) {
    MapUnit& unit = node->value;
    if (!IsLeader(unit) && !IsRoutedOrDisordered(unit)) unit.flags |= UnitFlags::Charging;
  }
}

namespace {

// The sides a siege work points a unit at; several sides are no facing.
void FaceAlong(MapUnit& unit, DirectionSet sides) {
  if (sides.IsSingle()) unit.facing = sides;
}

}  // namespace

void Changes::ChangeFormation(const UnitSelection& selection) {
  const int c = selection.column;
  const int r = selection.row;
  const StackNodes nodes = Selected(selection);
  if (nodes.empty()) return;

  // A tower is ready once it stands against a wall, tower or gate.
  StackNode* tower = nullptr;
  // The scan stops at the first match from the start of the stack. If nothing matches, tower stays
  // null and the tower branch below is never taken.
  if (HasSiegeTower(c, r)) {
    for (StackNode* node = UnitsAt(c, r).first; node && !tower; node = node->next) {
      if (IsWeaponLetterPUnit(node->value)) tower = node;
    }
  }
  const bool towerReady = tower && (!GetFrontWallSides(tower->value, c, r).IsEmpty() ||
                                    !GetFrontGateSides(tower->value, c, r).IsEmpty());
  const bool ladderDeployed = HasDeployedLadder(c, r);
  const DirectionSet ladderSides = ladderDeployed ? GetLadderSides(c, r) : DirectionSet(0);

  // Starts false on each call and is set by leaders too, so at most one non-leader climbs per
  // call, and none once a leader has gone first.
  bool someoneClimbed = false;
  for (StackNode* node : nodes) {
    MapUnit& unit = node->value;
    const bool leader = IsLeader(unit);
    // Leaders toggle even when routed or disordered; other units must pass all three tests.
    if (leader || (IsCombat(unit) && !IsSkirmisherPart(unit) && !IsRoutedOrDisordered(unit))) {
      unit.ToggleTravelMode();
    }
    const bool canMan = CanManSiegeWork(unit);
    // Read again for each unit because the loop itself sets the flag. With two foot units and then
    // a leader, all able to man a ready, empty tower, the first enters and marks it occupied, the
    // second is turned away and may try the ladder, and the leader still enters.
    const bool towerManned = tower && tower->value.Has2(UnitFlags2::SiegeTowerOccupied);
    if (towerReady && canMan && (!towerManned || leader)) {
      tower->value.flags2 |= UnitFlags2::SiegeTowerOccupied;
      unit.flags2 |= UnitFlags2::InSiegeTower;
      unit.facing = tower->value.facing;
    } else if (ladderDeployed && !unit.Has2(UnitFlags2::LadderReady) && canMan &&
               (!someoneClimbed || leader)) {
      unit.flags2 |= UnitFlags2::OnLadder;
      FaceAlong(unit, ladderSides);
      someoneClimbed = true;
    }
  }
  AlignWithLine(c, r, c, r, selection);
  DisorderMixedFormations(c, r);
}

void Changes::ChangeOpenOrder(const UnitSelection& selection) {
  for (StackNode* node : Selected(selection)) {
    MapUnit& unit = node->value;
    if (IsCavalry(unit) || IsRoutedOrDisordered(unit)) continue;
    const bool mayForm = unit.item && unit.item->CanOpenOrder() && !IsSkirmisherPart(unit);
    // As with blocks, leaving open order needs no ability, while entering it does.
    if (unit.Has2(UnitFlags2::OpenOrder) || mayForm) unit.ToggleOpenOrder();
  }
  AlignWithLine(selection.column, selection.row, selection.column, selection.row, selection);
  DisorderMixedFormations(selection.column, selection.row);
}

void Changes::ChangeSapper(const UnitSelection& selection, DirectionSet direction) {
  for (StackNode* node : Selected(selection)) node->value.SetMining(direction);
  AlignWithLine(selection.column, selection.row, selection.column, selection.row, selection);
  DisorderMixedFormations(selection.column, selection.row);
}

void Changes::DeployLadders(const UnitSelection& selection, DirectionSet sides) {
  if (!units.Contains(selection.column, selection.row)) return;
  for (StackNode* node : Selected(selection)) {
    MapUnit& unit = node->value;
    if (IsInfantry(unit) && !IsRoutedOrDisordered(unit)) unit.MountLadder();
  }
  // Set once for the whole hex, even when no selected unit qualified above.
  SetLadderSides(selection.column, selection.row, sides);
  AlignWithLine(selection.column, selection.row, selection.column, selection.row, selection);
  DisorderMixedFormations(selection.column, selection.row);
}

// The positions are looked up in the source hex, not the selection's own, so they must still be
// valid there. The facing is read once before any unit changes, and without a line to follow
// nothing is touched.
void Changes::AlignWithLine(int fromColumn, int fromRow, int toColumn, int toRow,
                            const UnitSelection& selection) {
  const DirectionSet facing = LineFacing(toColumn, toRow);
  if (!facing.IsValid()) return;
  for (StackNode* node : ResolveSelection(fromColumn, fromRow, selection.positions.data(),
                                          selection.Count())) {
    if (IsFormedLine(node->value)) node->value.facing = facing;
  }
}

// The conflict is judged once for the whole stack, so unselected units are affected too. Leaders,
// artillery and skirmisher parts are passed over.
void Changes::DisorderMixedFormations(int column, int row) {
  if (!HexHasFormationConflict(column, row)) return;
  for (StackNode* node = UnitsAt(column, row).first; node; node = node->next) {
    MapUnit& unit = node->value;
    const bool formed = (IsInfantry(unit) && !IsSkirmisherPart(unit)) || IsCavalry(unit);
    if (formed && !IsRouted(unit)) unit.SetDisordered(false);
  }
}

// Sets or clears the travel flag from the present facing alone, so repeating the call changes
// nothing. Units off the wall, non-combat units and skirmisher parts keep their formation.
void Changes::FixWallFormation(int column, int row, MapUnit& unit) const {
  if (!IsCombat(unit) || !IsOnWall(unit) || IsSkirmisherPart(unit)) return;
  const bool facesWall = !GetFrontWallSides(unit, column, row).IsEmpty() ||
                         !GetFrontGateSides(unit, column, row).IsEmpty();
  if (facesWall) {
    unit.flags |= UnitFlags::TravelFormation;
  } else {
    unit.flags &= ~uint32_t{UnitFlags::TravelFormation};
  }
}

void Changes::FixWallFormations(const UnitSelection& selection) {
  for (StackNode* node : Selected(selection)) {
    FixWallFormation(selection.column, selection.row, node->value);
  }
}
