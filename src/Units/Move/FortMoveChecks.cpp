// The fort rules of a move: along the wall, down from it, up onto it from a
// siege tower, a ladder or a breach, and through a gate. Only one counter
// fits on a stretch of wall or in a gate.

#include "Base/Nations.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Move/Move.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;

namespace {

// Compared with the sum of the mover's counters and those already in the hex, so 1 + 0 passes and
// 1 + 1 is refused.
constexpr int kWallCounterLimit = 1;

const char* const kNeedsTowerOrLadder =
    "Cannot move to a fort wall unless on a Siege Tower, Ladder or the wall is destroyed";
// Shared by two checks: a destroyed wall or tower, and a destroyed gate.
const char* const kBreachNeedsColumn =
    "Cannot move into a fort breach unless Infantry in Column or a Leader";
const char* const kWallNeedsColumn =
    "Cannot move onto a fort wall unless Infantry in Column or a Dismounted Leader";

// Callers let leaders in by a separate test, so this one need not consider them.
bool IsTravellingInfantry(const MapUnit& unit) {
  return IsInfantry(unit) && IsCombat(unit) && IsInTravelFormation(unit);
}

// Leaders ride in travel formation; on foot they climb like infantry.
bool IsMountedLeader(const MapUnit& unit) { return IsLeader(unit) && IsInTravelFormation(unit); }

// Stops at the first unit that fails. An empty list answers true, so a selection that resolves to
// no units passes each formation test built on this.
template <typename Test>
bool Every(const StackNodes& nodes, Test test) {
  for (const auto* node : nodes) {
    if (!test(node->value)) return false;
  }
  return true;
}

}  // namespace

// The hex being left decides first and the destination second. Each branch either refuses with its
// own text or falls through to the gate rules at the end.
bool Move::CheckFortMove(const UnitSelection& selection, int toColumn, int toRow) {
  const HexCoor from(selection.column, selection.row);
  const bool wallMode = IsWallMode(selection);
  // A gate hex has a wall level and a passage below, so it counts as wall only in wall mode; an
  // intact wall or tower does so either way. This must come before the test of the destination, or
  // units could step off a wall onto plain ground unchecked.
  if (IsIntactWallOrTower(from.column, from.row) ||
      (IsIntactFortGate(from.column, from.row) && wallMode)) {
    return CheckAlongWall(selection, toColumn, toRow);
  }
  if (!HasAnyFortStructure(toColumn, toRow)) return true;
  // The tower and ladder checks set this to true but never clear it, so it has to start false.
  bool gateRulesOpen = false;
  if (HasSiegeTower(from.column, from.row)) {
    if (!CheckFromSiegeTower(selection, toColumn, toRow, gateRulesOpen)) return false;
  } else if (HasDeployedLadder(from.column, from.row)) {
    if (!CheckFromLadder(selection, toColumn, toRow, gateRulesOpen)) return false;
  } else {
    // A destination with both a wall or tower and a gate must pass the wall rules here and then
    // the gate rules below.
    if (HasWallOrTower(toColumn, toRow) && !CheckOntoWall(selection, toColumn, toRow)) {
      return false;
    }
    gateRulesOpen = true;
  }
  // The gate rules judge the whole selection, even when a single unit outside the tower or off the
  // ladder opened them.
  if (gateRulesOpen && HasFortGate(toColumn, toRow)) {
    return CheckThroughGate(selection, toColumn, toRow);
  }
  return true;
}

// From a wall, tower or (on the wall) gate hex: along the wall, or down.
bool Move::CheckAlongWall(const UnitSelection& selection, int toColumn, int toRow) {
  const StackNodes nodes = ResolveSelection(selection);
  const bool onWall = AreSelectedOnWall(selection);
  const bool travelling =
      Every(nodes, [](const MapUnit& unit) { return IsLeader(unit) || IsInTravelFormation(unit); });
  if (IsIntactFortStructure(toColumn, toRow)) {
    if (!onWall) return Refuse("Cannot move along a fort wall unless already on it");
    if (!travelling) return Refuse("Cannot move along a fort wall unless in Column");
    const int holder = GetHexSide(selection.column, selection.row, true);
    // A wall hex held by the other side passes before any limit is counted, so true here does not
    // mean that the hex has room.
    if (GetHexSide(toColumn, toRow, true) == OtherSide(holder)) return true;
    return CheckFortWallLimits(SelectionWallStackingPoints(selection),
                               SelectionWallCounterValue(selection), toColumn, toRow);
  }
  // Destinations without an intact fort structure arrive here. Units at ground level are free to
  // leave; those on top need a tower in their own hex that faces the destination.
  if (!onWall) return true;
  if (!AnyTowerFacesTowards(selection.column, selection.row, toColumn, toRow)) {
    return Refuse("Cannot move from on top of a fort wall");
  }
  if (!travelling) return Refuse("Cannot move from on top of a fort wall unless in Column");
  return true;
}

// A zero argument switches its limit off: a selection worth 0 counters may enter a wall hex that
// already holds 1. Points equal to the maximum still pass.
bool Move::CheckFortWallLimits(int stackingPoints, int counters, int toColumn, int toRow) {
  // Widened before adding, so that two large int values cannot overflow.
  const int64_t points = int64_t{stackingPoints} + HexWallStackingPoints(toColumn, toRow);
  if (stackingPoints != 0 && points > parameters->Value(IntParameter::MaxFortStacking)) {
    return Refuse("Movement exceeds maximum fort wall stacking limitation");
  }
  if (counters != 0 && counters + HexWallCounterValue(toColumn, toRow) > kWallCounterLimit) {
    return Refuse("Movement exceeds maximum fort wall counter limitation");
  }
  return true;
}

// Units in the tower step onto the wall or through the gate; those beside
// it may only try the gate.
bool Move::CheckFromSiegeTower(const UnitSelection& selection, int toColumn, int toRow,
                               bool& gateRulesOpen) {
  const HexCoor from(selection.column, selection.row);
  const bool gate = HasFortGate(toColumn, toRow);
  for (const auto* node : ResolveSelection(selection)) {
    const bool inTower = node->value.Has2(UnitFlags2::InSiegeTower);
    if (gate) {
      if (!inTower) {
        // One unit beside the tower is enough to open the gate rules; the loop goes on, because
        // units inside must still pass their own test.
        gateRulesOpen = true;
      } else if (!IsFortGateDestroyed(toColumn, toRow) &&
                 !GateOpensTowards(toColumn, toRow, from.column, from.row)) {
        return Refuse("Cannot move to a fort gate from a Siege Tower");
      }
    } else if (!inTower) {
      return Refuse(kNeedsTowerOrLadder);
    }
  }
  // The wall limits below do not apply to a gate hex.
  if (gate) return true;
  // The mover's side is read with true, as for the wall itself, since units in a siege tower count
  // at wall level; the ladder and open-ground checks pass false.
  const int holder = GetHexSide(from.column, from.row, true);
  if (GetHexSide(toColumn, toRow, true) == OtherSide(holder)) return true;
  return CheckFortWallLimits(SelectionStackingPoints(selection), SelectionCounterValue(selection),
                             toColumn, toRow);
}

bool Move::CheckFromLadder(const UnitSelection& selection, int toColumn, int toRow,
                           bool& gateRulesOpen) {
  const HexCoor from(selection.column, selection.row);
  const bool gate = HasFortGate(toColumn, toRow);
  bool climbing = false;
  for (const auto* node : ResolveSelection(selection)) {
    const MapUnit& unit = node->value;
    if (!unit.Has2(UnitFlags2::OnLadder)) {
      if (gate) {
        gateRulesOpen = true;
        continue;
      }
      // A mounted leader gets the text that names a dismounted leader, because the general one
      // would not tell him what is wrong.
      return Refuse(IsMountedLeader(unit) ? kWallNeedsColumn : kNeedsTowerOrLadder);
    }
    if (!LaddersLinkHexes(from.column, from.row, toColumn, toRow, false)) {
      return Refuse("The ladder is not deployed to this fort wall hex");
    }
    climbing = true;
  }
  // Nobody is on the ladder, so only the gate rules concern this selection. If some units climb,
  // the limits below count the whole selection, and the gate rules may follow as well.
  if (!climbing) return true;
  const int holder = GetHexSide(from.column, from.row, false);
  if (GetHexSide(toColumn, toRow, true) == OtherSide(holder)) return true;
  return CheckFortWallLimits(SelectionStackingPoints(selection), SelectionCounterValue(selection),
                             toColumn, toRow);
}

// Into a wall or tower hex from open ground: through a breach, or past a
// tower that faces this way.
bool Move::CheckOntoWall(const UnitSelection& selection, int toColumn, int toRow) {
  const HexCoor from(selection.column, selection.row);
  const bool breach = IsWallOrTowerDestroyed(toColumn, toRow);
  // The tower's hex goes first: here it is the destination, whereas the way down in CheckAlongWall
  // starts from the mover's hex.
  if (!breach && !AnyTowerFacesTowards(toColumn, toRow, from.column, from.row)) {
    return Refuse(kNeedsTowerOrLadder);
  }
  const StackNodes nodes = ResolveSelection(selection);
  if (breach) {
    // A breach admits leaders mounted or on foot; the tower entrance below admits them only on
    // foot. Infantry must be in travel formation for both.
    if (!Every(nodes, [](const MapUnit& unit) {
          return IsLeader(unit) || IsTravellingInfantry(unit);
        })) {
      return Refuse(kBreachNeedsColumn);
    }
  } else if (!Every(nodes, [](const MapUnit& unit) {
               return (IsLeader(unit) && !IsMountedLeader(unit)) || IsTravellingInfantry(unit);
             })) {
    return Refuse(kWallNeedsColumn);
  }
  const int holder = GetHexSide(from.column, from.row, false);
  if (GetHexSide(toColumn, toRow, true) == OtherSide(holder)) return true;
  if (!breach) {
    return CheckFortWallLimits(SelectionStackingPoints(selection),
                               SelectionCounterValue(selection), toColumn, toRow);
  }
  // A breach is counted with the ordinary hex counters, not the wall's, and has no stacking test
  // here. Zero is not exempt: 0 + 2 is refused.
  if (SelectionCounterValue(selection) + HexCounterValue(toColumn, toRow) > kWallCounterLimit) {
    return Refuse("Movement exceeds maximum fort wall breach counter limitation");
  }
  return true;
}

// No gate state is kept with the fort records: an intact gate that does not
// open towards the mover is closed to every side but its holder's.
bool Move::CheckThroughGate(const UnitSelection& selection, int toColumn, int toRow) {
  const HexCoor from(selection.column, selection.row);
  const StackNodes nodes = ResolveSelection(selection);
  if (IsIntactFortGate(toColumn, toRow) &&
      !GateOpensTowards(toColumn, toRow, from.column, from.row)) {
    const int holder = GetHexSide(from.column, from.row, false);
    const int gateHolder = GetGateHolderSide(toColumn, toRow);
    // A holder of -1 blocks nobody, so a gate without a holder is not closed to the mover.
    if (gateHolder != -1 && gateHolder != holder) {
      return Refuse("Cannot move through closed fort gate");
    }
  }
  if (IsFortGateDestroyed(toColumn, toRow) &&
      !Every(nodes, [](const MapUnit& unit) { return IsLeader(unit) || IsTravellingInfantry(unit); })) {
    return Refuse(kBreachNeedsColumn);
  }
  // Unlike the wall checks, this one counts the hex whichever side holds it.
  if (SelectionCounterValue(selection) + HexCounterValue(toColumn, toRow) > kWallCounterLimit) {
    return Refuse("Movement exceeds maximum fort gate counter limitation");
  }
  // Every unit checked before a refusal keeps the mark that it passed the gate.
  for (auto* node : nodes) {
    MapUnit& unit = node->value;
    // Leaders skip both tests but still receive the mark.
    if (!IsLeader(unit)) {
      if (!IsInTravelFormation(unit)) return Refuse("Cannot move through fort gate unless in Column");
      if (IsRouted(unit)) return Refuse("Cannot move through fort gate when routed");
    }
    // This writes to the unit itself, so the check is not free of side effects. The loop stays
    // last so that a refusal by the earlier gate tests leaves no marks.
    unit.flags2 |= UnitFlags2::PassedGate;
  }
  return true;
}
