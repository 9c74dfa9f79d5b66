/*
 * Works out which units of one side are cut off. IsolationReport clears the grid, floods it from
 * the side's source hexes, then walks the hexes the side holds and sets or lifts the isolated mark
 * on its units. The flood enters a hex only if the side may stand in the trace there and the step
 * between the two hexes is open. The grid carries the result from the tracing half to the marking
 * half, so the order of these calls matters. The changed flag and the listed count are working
 * values shared by the marking methods.
 */
#include "Units/Isolation/Isolation.h"

#include <vector>

#include "Base/Nations.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/OrderOfBattle/WeaponTables.h"
#include "Units/Target/TargetSupport.h"

namespace {

// Load of the lightest bridge a trace may cross to reach a water hex.
constexpr int32_t kTraceBridgeLoad = 50;

}  // namespace

Isolation::Isolation() { MatchGridToMap(); }

Isolation::~Isolation() = default;

// The grid is matched to the map whether or not the base load succeeded, so it fits whatever
// dimensions that load left behind.
bool Isolation::LoadDataFiles(CharString& errorText) {
  isolationGrid.Free();
  const bool loaded = Command::LoadDataFiles(errorText);
  MatchGridToMap();
  return loaded;
}

void Isolation::MatchGridToMap() {
  // A grid that already has the right size keeps its old cells, which is why the report clears the
  // trace separately.
  if (isolationGrid.Columns() != columns || isolationGrid.Rows() != rows) {
    isolationGrid.Allocate(columns, rows, 0);
  }
}

// Hexes are appended to `changed` without emptying it first. The header line is added only when at
// least one unit was listed.
CharString Isolation::IsolationReport(const CharString& report, int side, List<HexCoor>& changed) {
  MatchGridToMap();
  ClearTrace();
  TraceFromSources(side);
  CharString result = report;
  const CharString listed = CollectIsolated(side, changed);
  if (listed.Length() > 0) {
    result += "***** The following units are isolated *****\n";
    result += listed;
  }
  return result;
}

void Isolation::ClearTrace() { isolationGrid.Fill(0); }

void Isolation::TraceFromSources(int side) {
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      // One flood fills everything connected to its source, so later sources inside that area are
      // skipped by the cheap grid test.
      if (IsTraced(column, row) || !IsTraceSource(column, row, side)) continue;
      if (IsTraceable(column, row, side)) FloodTrace(HexCoor{column, row}, side);
    }
  }
}

bool Isolation::IsTraceSource(int column, int row, int side) const {
  if (column == 0 || row == 0 || column == columns - 1 || row == rows - 1) return true;
  if (Hex(column, row).terrain == TerrainBlocked) return true;
  return supplySources.IsAllocated() && supplySources.At(column, row) == side;
}

bool Isolation::IsTraceable(int column, int row, int side) const {
  const int enemy = OtherSide(side);
  if (HasFortGate(column, row)) {
    // A gate hex has two holders and is closed only when both the gate and the ground belong to
    // the enemy. Zones of control are not consulted for it.
    const int32_t holder = GetGateHolderSide(column, row);
    const int32_t ground = GetGateGroundSide(column, row);
    if (holder == side || ground == side || holder != enemy) return true;
    return ground != enemy;
  }
  const int32_t holder = GetHexSide(column, row, false);
  // A hex the side holds passes before the zone of control test, so only hexes not its own are
  // closed by an enemy zone.
  if (holder == side) return true;
  if (IsInEnemyZoc(column, row, side)) return false;
  return holder != enemy;
}

// The search keeps, for every hex it went on from, the direction it left by,
// so a dead end resumes its parent at the next direction.
void Isolation::FloodTrace(HexCoor start, int side) {
  struct TraceStep {
    HexCoor hex;
    DirectionSet direction;
  };
  std::vector<TraceStep> traceStack;
  HexCoor current = start;
  DirectionSet direction(DirectionSet::Up);
  // Hexes are marked on entry, not when they are finished. That keeps the search from entering a
  // hex twice and guarantees that it ends.
  isolationGrid.At(current.column, current.row) = 1;
  for (;;) {
    bool advanced = false;
    for (; direction.IsValid(); direction = direction.Next()) {
      HexCoor next;
      if (!Neighbour(direction, current.column, current.row, next)) continue;
      if (IsTraced(next.column, next.row) || !IsTraceable(next.column, next.row, side)) continue;
      if (!CanTraceAcross(current, next, side)) continue;
      traceStack.push_back(TraceStep{current, direction});
      current = next;
      direction = DirectionSet(DirectionSet::Up);
      isolationGrid.At(current.column, current.row) = 1;
      advanced = true;
      break;
    }
    if (advanced) continue;
    if (traceStack.empty()) return;
    current = traceStack.back().hex;
    // The direction stored was already tried, so the parent goes on with the one after it.
    // Starting again from Up would only repeat finished tests.
    direction = traceStack.back().direction.Next();
    traceStack.pop_back();
  }
}

bool Isolation::CanTraceAcross(HexCoor from, HexCoor to, int side) const {
  const int enemy = OtherSide(side);
  // Unfrozen water is settled here alone: a path in the hex lets the trace in, otherwise a bridge
  // from the hex it comes from must carry the load. Tower, wall and hexside tests are not reached.
  if (IsWater(to.column, to.row) && season != kFrozenSeason) {
    if (Feature(to.column, to.row, FeaturePath).IsEmpty()) {
      return IsBridgeBetween(from.column, from.row, to.column, to.row, kTraceBridgeLoad);
    }
    return true;
  }
  if (AnyTowerFacesTowards(to.column, to.row, from.column, from.row)) {
    if (GetHexSide(to.column, to.row, false) == enemy) return false;
    return !IsEnemyBesideFacingTower(to, enemy);
  }
  if (!IsIntactWallOrTower(to.column, to.row)) {
    // The gate test applies only when coming from a hex without an intact fort structure; a trace
    // already running along the fort passes on to the hexside test.
    if (HasFortGate(to.column, to.row) && !IsIntactFortStructure(from.column, from.row) &&
        IsGateShutToTrace(to, side)) {
      return false;
    }
    const DirectionSet direction =
        DirectionSet::FromAdjacent(from.column, from.row, to.column, to.row);
    return !IsHexsideImpassable(from.column, from.row, direction);
  }
  // An intact wall or tower is entered from another intact fort structure, from a hex with a siege
  // tower, or over ladders linking the two hexes.
  return IsIntactFortStructure(from.column, from.row) || HasSiegeTower(from.column, from.row) ||
         LaddersLinkHexes(from.column, from.row, to.column, to.row, false);
}

// A neighbour of the tower hex, outside the fort and under a tower's face,
// held by the enemy, keeps the trace from climbing in.
bool Isolation::IsEnemyBesideFacingTower(HexCoor tower, int enemy) const {
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor next;
    if (!Neighbour(d, tower.column, tower.row, next)) continue;
    if (IsIntactFortStructure(next.column, next.row)) continue;
    if (IsBesideTowerFacing(next.column, next.row) &&
        GetHexSide(next.column, next.row, false) == enemy) {
      return true;
    }
  }
  return false;
}

// Entered from outside the fort, a gate is shut when the enemy holds it,
// stands beside it outside the fort, or owns its objective.
bool Isolation::IsGateShutToTrace(HexCoor gate, int side) const {
  const int enemy = OtherSide(side);
  if (GetHexSide(gate.column, gate.row, side == 1) == enemy) return true;
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor next;
    if (!Neighbour(d, gate.column, gate.row, next)) continue;
    if (!IsIntactFortStructure(next.column, next.row) &&
        GetHexSide(next.column, next.row, false) == enemy) {
      return true;
    }
  }
  const Objective* objective = objectives.Find(gate.column, gate.row);
  // An objective without an owner has a negative value, which must not reach the nation lookup.
  return objective && objective->owner >= 0 && NationSide(objective->owner) == enemy;
}

CharString Isolation::CollectIsolated(int side, List<HexCoor>& changed) {
  // The count runs over the whole map, not per hex, so the limit on listed names holds for the
  // entire report.
  isolatedListed = 0;
  CharString text;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!IsHexOfSide(column, row, side)) continue;
      // Lowered for each hex and raised by ClearIsolated or MarkIsolated when a mark really flips,
      // so a hex enters the list once however many units changed.
      isolationChanged = false;
      text += IsolatedUnitsInHex(column, row, side);
      if (isolationChanged) changed.Append(HexCoor{column, row});
    }
  }
  return text;
}

CharString Isolation::IsolatedUnitsInHex(int column, int row, int side) {
  const bool unbridgedWater =
      IsWater(column, row) && season != kFrozenSeason && !BridgeCarries(column, row, 0);
  CharString text;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    MapUnit& unit = node->value;
    if (!unit.item || NationSide(unit.item->nation) != side) continue;
    // Uncrewed units, ships and units on unbridged water are exempt from isolation even outside
    // the trace, and take the same path as traced units.
    if (IsTraced(column, row) || unit.Has(UnitFlags::Uncrewed) || unit.IsShip() ||
        unbridgedWater) {
      ClearIsolated(unit);
      continue;
    }
    MarkIsolated(unit);
    ++isolatedListed;
    if (isolatedListed <= kMaxListedIsolated) {
      text += unit.Name();
      text += HexAtText(column, row).c_str();
      text += "\n";
    } else if (isolatedListed == kMaxListedIsolated + 1) {
      // With a limit of 8, the ninth isolated unit adds this line; the tenth and later ones are
      // marked and counted but add no text.
      text += "and others...\n";
    }
  }
  return text;
}

void Isolation::ClearIsolated(MapUnit& unit) {
  if (unit.Has(UnitFlags::Isolated)) isolationChanged = true;
  unit.flags &= ~UnitFlags::Isolated;
  if (!unit_kinds::IsArtillery(unit)) return;
  if (artilleryAmmo[static_cast<std::size_t>(unit.item->nation)] == 0) return;
  // Returning here keeps recovery to one step a call: low becomes full, while out becomes only
  // low. The pool is read but not reduced.
  if (unit.Has(UnitFlags::LowOnAmmunition)) {
    unit.flags &= ~UnitFlags::LowOnAmmunition;
    return;
  }
  const Weapon* weapon = target_support::WeaponOf(unit);
  // A single-use weapon stays out of ammunition; a unit whose weapon is not found is treated as
  // reusable.
  if (unit.Has(UnitFlags::OutOfAmmunition) && !(weapon && weapon->HasFlag(kSingleUse))) {
    unit.flags &= ~UnitFlags::OutOfAmmunition;
    unit.flags |= UnitFlags::LowOnAmmunition;
  }
}

void Isolation::MarkIsolated(MapUnit& unit) {
  if (!unit.Has(UnitFlags::Isolated)) isolationChanged = true;
  unit.flags |= UnitFlags::Isolated;
}
