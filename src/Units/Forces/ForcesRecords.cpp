// The Forces layer's changes to its records and hex features, and where
// the record components (withdrawals, the fort list) meet the layer's state.

#include <utility>

#include "Units/Forces/Forces.h"
#include "Units/Records/FixedMarks.h"
#include "Units/Records/FortList.h"
#include "Units/Records/StackQueries.h"
#include "Units/Records/Withdrawal.h"

// A forSide other than 0 or 1 falls back to the current side, and a current side other than 1 then
// takes list 0, so the index stays within the two lists. With side at 1, a forSide of 2 gives
// arrived[1].
List<Forces::ArrivedGroup>& Forces::GetReinforcementList(int forSide) {
  const int chosen = forSide == 0 || forSide == 1 ? forSide : side;
  return arrived[chosen == 1 ? 1 : 0];
}

// The positions are turned into nodes once, before the first removal, so taking one unit out
// cannot shift the positions of those still to go.
void Forces::RemoveSelectedUnits(int column, int row, const int32_t* positions, int count) {
  for (StackNode* node : ResolveSelection(column, row, positions, count)) {
    units.At(column, row).Remove(node);
  }
}

// Both arguments are in and out: they come back holding what the hex held, so a second call with
// the same two puts everything back.
void Forces::ExchangeHexContents(int column, int row, Stack& stack, Objective& objective) {
  std::swap(units.At(column, row), stack);
  // Copied out before Put overwrites the hex.
  Objective held = std::as_const(objectives).At(column, row);
  objectives.Put(column, row, objective);
  objective = std::move(held);
}

void Forces::RemoveArcherStakes(int column, int row, DirectionSet sides) {
  archerStakes.At(column, row).Remove(sides.value);
  // Prices worked out with the old stakes no longer hold.
  NoteBattleChanged();
}

// Only the four-phase scheme has defensive fire phases to be in.
void Forces::SetOptionalRules(uint32_t bits) {
  optionalRules = bits;
  if ((bits & kRulePhaseNames) == 0) phase = MovementPhase;
}

void Forces::ReduceArtilleryAmmo(int nation, int32_t amount) {
  if (nation < 0 || nation >= kMaxNations) return;
  int32_t& pool = artilleryAmmo[static_cast<std::size_t>(nation)];
  // Comparing first stops the pool at zero: 30 less 50 leaves 0, 50 less 30 leaves 20.
  pool = pool > amount ? pool - amount : 0;
}

bool Forces::WithdrawOrganisation(const Item* item, List<HexCoor>& changed,
                                  List<CasualtyRecord<MapUnit>>& withdrawn) {
  return ::WithdrawOrganisation(units, item, changed, withdrawn);
}

// The builder gets the grids and a callback for the reachable hexes, so the search runs on this
// object's own state.
void Forces::BuildFortList() {
  const FortGrids grids{fortWalls, fortWalls2, fortGates, fortTowers, fortTowers2, objectives};
  ::BuildFortList(forts, grids, [this](int column, int row, int costLimit, List<HexCoor>& hexes) {
    CollectReachableHexes(column, row, costLimit, hexes);
  });
}

void Forces::SetFixedMark(const List<Item*>& items, List<HexCoor>& changed, bool release) {
  ::SetFixedMark(units, items, changed, release);
}

const MapUnit* Forces::FirstCrewedUnit(int column, int row) const {
  return ::FirstCrewedUnit(units.At(column, row));
}

const MapUnit* Forces::FirstCrewedUnitAtLevel(int column, int row, bool onWall) const {
  return ::FirstCrewedUnitAtLevel(units.At(column, row), onWall);
}

int32_t Forces::NationAtLevel(int column, int row, bool onWall) const {
  return ::NationAtLevel(units.At(column, row), onWall);
}

int32_t Forces::GetTopUnitNation(int column, int row) const {
  return ::GetTopUnitNation(units.At(column, row));
}

int Forces::CountNonLeaders(int column, int row) const {
  return ::CountNonLeaders(units.At(column, row));
}

int32_t Forces::WeightedStrength(const MapUnit& unit) const {
  // The parameters must be set before this is called, as the pointer is followed unchecked.
  return ::WeightedStrength(unit, *parameters);
}

// The leading :: picks the free function; without it this would call itself without end.
int32_t Forces::LossPointsOf(const MapUnit& unit) { return ::LossPointsOf(unit); }
