/*
 * Turns a request for a way between two hexes into the search fields that step prices read, then
 * answers it with the solver or a greedy walk. An entry point stores the path mode and the fields
 * first, from a kind of unit or from a selection, and searches afterwards; the fields are shared
 * members, so the next search overwrites them. Solver searches go through SolvePath, which fits
 * the solver to the map, drops kept costs whose inputs changed, rules out closed-in goals and only
 * then solves. The solver knows hexes as plain state numbers, which StateOf and HexOf convert.
 */
#include "Units/MinPath/MinPath.h"

#include <algorithm>
#include <climits>
#include <istream>
#include <ostream>

#include "Base/HexGeometry.h"
#include "Base/Title.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Move/MoveSupport.h"
#include "addons/Logging.h"

using namespace move_support;
using namespace unit_kinds;

namespace {

// Before the data files are loaded the solver serves a map of this many hexes.
constexpr unsigned kInitialStates = 10000;
constexpr int kTypicalNeighbours = 6;

}  // namespace

// The cheapest step of a class: its named entry or any cheaper ground or road
// in its table, under the weather; at least 1.
int MinPath::CheapestStep(TerrainTable table, int namedEntry) const {
  int cheapest = parameters->TableValue(table, namedEntry);
  for (int terrain = 1; terrain < kParameterTerrainCount; ++terrain) {
    const int value = parameters->TerrainValue(table, terrain);
    // Entries of 0 or less are passed over, because one of them would pull the minimum down to the
    // floor of 1 whatever the other entries say. With a named entry of 4 and table values 0, 3 and
    // 6, the figure before the weather is 3.
    if (value > 0) cheapest = std::min(cheapest, value);
  }
  for (int road : {FeaturePath, FeatureRoad, FeaturePike, FeatureRail}) {
    const int value = parameters->HexsideValue(table, road);
    if (value > 0) cheapest = std::min(cheapest, value);
  }
  return std::max(1, WeatherScale(cheapest));
}

MinPath::MinPath() { CreateSolver(kInitialStates); }

MinPath::~MinPath() = default;

void MinPath::CreateSolver(unsigned states) {
  // The solver's pool is made by the first search: a game object that is
  // loaded, sent or copied and never searched holds none.
  solver.reset();
  // The grid and solverStates are set together: FitSolverToMap compares only solverStates with the
  // map to decide whether both still fit.
  stateGrid.assign(states, 0);
  solverStates = states;
  lastInputs = 0;
}

bool MinPath::LoadDataFiles(CharString& errorText) {
  // The solver and the grid go before the load, since their size belongs to the map being
  // replaced. CreateSolver below runs even when the load failed, so both follow whatever columns
  // and rows hold afterwards.
  solver.reset();
  stateGrid.clear();
  const bool loaded = Scenario::LoadDataFiles(errorText);
  // New tables of costs: nothing priced before holds.
  NoteBattleChanged();
  CreateSolver(static_cast<unsigned>(std::max(columns, 0)) * static_cast<unsigned>(std::max(rows, 0)));
  return loaded;
}

unsigned MinPath::StateOf(HexCoor hex) const {
  // Numbers run row by row: with 50 columns, column 7 of row 2 is state 107. The hex must be on
  // the map, as a column of -1 in row 2 would give 99, the last hex of row 1. Callers check
  // IsOnMap first.
  return static_cast<unsigned>(hex.column + hex.row * columns);
}

HexCoor MinPath::HexOf(unsigned state) const {
  // The inverse of StateOf: with 50 columns, 107 % 50 gives column 7 and 107 / 50 gives row 2. The
  // width is at least 1 so that a map without columns does not divide by zero.
  const auto width = static_cast<unsigned>(std::max(columns, 1));
  return HexCoor(static_cast<int>(state % width), static_cast<int>(state / width));
}

int& MinPath::StateAt(int column, int row) {
  return stateGrid[static_cast<std::size_t>(column + row * columns)];
}

// The map can be made anew without loading the data files (a new map in the
// editors, the tests): the solver and the grid follow its size, so no state
// lies beyond them.
void MinPath::FitSolverToMap() {
  const std::size_t states = static_cast<std::size_t>(std::max(columns, 0)) * static_cast<std::size_t>(std::max(rows, 0));
  // A map without hexes leaves the solver as it is. A new size drops the solver along with its
  // kept costs, so this has to run before PrepareSolver, which makes a new one.
  if (states > 0 && states != solverStates) CreateSolver(static_cast<unsigned>(states));
}

void MinPath::ClearStateGrid() {
  FitSolverToMap();
  stateGrid.assign(static_cast<std::size_t>(std::max(columns, 0)) * static_cast<std::size_t>(std::max(rows, 0)), 0);
}

const std::vector<HexCoor>& MinPath::LastPathOfKind(int kind) const {
  static const std::vector<HexCoor> none;
  // A kind out of range gets a shared empty list, so the reference is valid for any argument. For
  // a real kind it refers to the live list, which the next solved search of that kind overwrites.
  return kind >= 0 && kind < kSearchKindCount ? lastPaths[kind] : none;
}

// === Search fields ===

void MinPath::SetSearchKind(int kind) {
  // Only the two ends survive the reset; every other field returns to its default, so nothing of
  // an earlier selection or unit leaks into this kind's prices. That includes side and onWall,
  // which callers therefore set after this call, not before it.
  const HexCoor start = search.start;
  const HexCoor end = search.end;
  search = PathSearch();
  search.start = start;
  search.end = end;
  search.callerFlag = true;
  searchKind = kind;
  const auto cost = [this](TerrainTable table, int entry) { return CheapestStep(table, entry); };
  // In the numbering that TableValue takes, hexside features follow the terrains, hence the offset
  // by the terrain count.
  const int pike = kParameterTerrainCount + FeaturePike;
  switch (kind) {
    case kSearchColumnOfMarch:
      search.columnOfMarch = true;
      costFactor = cost(TerrainTable::ColumnInfantryCosts, pike);
      break;
    case kSearchColumn:
      search.travel = true;
      costFactor = ColumnOfMarchActive ? cost(TerrainTable::ColumnInfantryCosts, TerrainClear)
                                       : cost(TerrainTable::ColumnInfantryCosts, pike);
      break;
    case kSearchLine:
      costFactor = cost(TerrainTable::LineInfantryCosts, TerrainClear);
      break;
    case kSearchBoats:
      search.boatsWaterCost = parameters->TerrainValue(TerrainTable::ColumnInfantryCosts, TerrainMarsh) + 1;
      // Boats may step on land or water, so the factor is the lower of the two prices. With a
      // marsh entry of 6 the water price is 7, and with a cheapest land step of 2 the factor is 2.
      costFactor = std::min(cost(TerrainTable::ColumnInfantryCosts, pike), std::max(1, search.boatsWaterCost));
      break;
    case kSearchCavalry:
      search.travel = search.mountedCavalry = true;
      search.columnOfMarch = ColumnOfMarchActive;
      costFactor = cost(TerrainTable::CavalryCosts, pike);
      break;
    case kSearchArtillery:
      search.artillery = true;
      search.columnOfMarch = ColumnOfMarchActive;
      costFactor = cost(TerrainTable::ArtilleryCosts, pike);
      break;
    case kSearchSupply:
      search.supply = true;
      search.columnOfMarch = ColumnOfMarchActive;
      costFactor = cost(TerrainTable::SupplyWagonCosts, pike);
      break;
    case kSearchLeaders:
      search.travel = true;
      search.columnOfMarch = ColumnOfMarchActive;
      search.nonLeaders = 0;
      costFactor = cost(TerrainTable::CavalryCosts, pike);
      break;
    case kSearchShip:
      search.shipKind = 1;
      costFactor = 1;
      break;
    case kSearchShallowShip:
      search.shipKind = 2;
      costFactor = 1;
      break;
    default:
      break;
  }
}

int MinPath::MinMovementAllowance(int column, int row, const int32_t* positions, int count) const {
  if (!positions || count <= 0 || !IsOnMap(column, row)) return 0;
  // INT_MAX stands for "no unit seen" and becomes 0 at the end, so a selection that resolves to
  // nothing has no allowance. Otherwise the slowest unit decides: allowances of 12, 8 and 10 give
  // 8.
  int smallest = INT_MAX;
  const UnitSelection selection(column, row, std::vector<int32_t>(positions, positions + count));
  for (const auto* node : ResolveSelection(selection)) {
    smallest = std::min(smallest, parameters->MovementAllowance(node->value, false));
  }
  return smallest == INT_MAX ? 0 : smallest;
}

void MinPath::SetParamsFromSelection(HexCoor start, const int32_t* positions, int count,
                                     bool callerFlag) {
  // The positions are copied because search.positions outlives this call: the digest reads through
  // it at each later search. It points into positionsCopy, so it is set only after the copy is
  // made, and changing positionsCopy without renewing the pointer would leave it dangling. A
  // negative count is taken as 0.
  positionsCopy.assign(positions, positions + std::max(count, 0));
  const UnitSelection selection(start.column, start.row, positionsCopy);
  search.nonLeaders = AreSelectedLeaders(selection) ? 0 : CountNonLeaders(selection);
  search.stackingPoints = SelectionStackingPoints(selection);
  search.counterValue = SelectionCounterValue(selection);
  search.columnOfMarch = AreSelectedInColumnOfMarch(selection);
  search.travel = AreSelectedInColumn(selection);
  search.skirmishers = AreSelectedSkirmishers(selection);
  // Reads pathMode, so the caller must store the mode before it fills the fields.
  search.charging = AreSelectedCharging(selection) || pathMode == kPathCharge;
  search.routedOrDisordered = AreSelectedRoutedOrDisordered(selection);
  search.artillery = AnySelectedArtillery(selection);
  search.mountedCavalry = AnySelectedMountedCavalry(selection);
  search.supply = AnySelectedSupply(selection);
  // These three hold only if they hold for all selected units. They start from whether there is a
  // unit at all, since an empty selection would otherwise pass as exempt, in open order and on a
  // wall.
  bool exempt = !ResolveSelection(selection).empty();
  bool openOrder = exempt;
  bool onWall = exempt;
  for (const auto* node : ResolveSelection(selection)) {
    const MapUnit& unit = node->value;
    exempt = exempt && (IsLeader(unit) || IsSupply(unit) || IsSkirmisherPart(unit) ||
                        (IsArtillery(unit) && !IsShip(unit)));
    openOrder = openOrder && unit.Has2(UnitFlags2::OpenOrder);
    onWall = onWall && IsOnWall(unit);
  }
  search.exempt = exempt;
  search.openOrder = openOrder;
  search.onWall = onWall;
  search.side = side;
  search.nation = SelectionNation(selection);
  search.facing = DirectionSet();
  search.bridgeLoad = MaxBridgeLoad(selection);
  search.allowance = MinMovementAllowance(start.column, start.row, positionsCopy.data(), count);
  search.chargeExcess = SelectionChargeExcess(selection);
  search.positions = positionsCopy.data();
  search.positionCount = static_cast<int>(positionsCopy.size());
  search.callerFlag = callerFlag;

  constexpr int pikeEntry = kParameterTerrainCount + FeaturePike;
  const auto pike = [this](TerrainTable table) { return CheapestStep(table, pikeEntry); };
  // The first match decides, so the order matters for mixed selections: guns together with a wagon
  // take the artillery table, and a selection of leaders alone, with nonLeaders at 0, takes the
  // cavalry table.
  if (search.nonLeaders == 0 || search.mountedCavalry) {
    costFactor = pike(TerrainTable::CavalryCosts);
  } else if (search.artillery) {
    costFactor = pike(TerrainTable::ArtilleryCosts);
  } else if (search.supply) {
    costFactor = pike(TerrainTable::SupplyWagonCosts);
  } else if (search.columnOfMarch) {
    costFactor = pike(TerrainTable::ColumnInfantryCosts);
  } else if (search.travel) {
    costFactor = ColumnOfMarchActive
                     ? CheapestStep(TerrainTable::ColumnInfantryCosts, TerrainClear)
                     : pike(TerrainTable::ColumnInfantryCosts);
  } else {
    costFactor = CheapestStep(TerrainTable::LineInfantryCosts, TerrainClear);
  }
  if (AreAllInBoats(selection)) {
    // Half the allowance, rounded down, is the price of water: an allowance of 9 gives 4. The
    // factor of 1 replaces the land figure chosen above, so this block must come after it.
    search.boatsWaterCost = search.allowance / 2;
    costFactor = 1;
  }
  // Shallow ships are asked for first, so a selection that meets both tests gets ship kind 2.
  if (AreSelectedShallowShips(selection)) {
    search.shipKind = 2;
    costFactor = 1;
  } else if (AreSelectedShips(selection)) {
    search.shipKind = 1;
    costFactor = 1;
  }
}

void MinPath::SetParamsFromUnit(const MapUnit& unit) {
  // The reset clears the ends and the positions too. A null positions pointer with a unit item set
  // is what IsUnitSearch recognises as a search for one unit.
  search = PathSearch();
  positionsCopy.clear();
  search.unit = unit;
  const bool fired = unit.Has(UnitFlags::HasFired) && !(unit.item && unit.item->HasFlag(kMoveAfterFiring));
  // A unit that may not move overrides the mode the caller stored, so the mode has to be set
  // before this call. Having fired does not hold back a unit whose item carries kMoveAfterFiring,
  // while guns other than ships must be in travel formation.
  if (unit.Has(UnitFlags::HasMeleed) || unit.Has(UnitFlags::Uncrewed) || unit.Has(UnitFlags::Fixed) ||
      fired || (IsArtillery(unit) && !IsShip(unit) && !IsInTravelFormation(unit))) {
    pathMode = kPathImpassable;
  }
  costFactor = 1;
  search.nonLeaders = IsLeader(unit) ? 0 : 1;
  search.stackingPoints = WeightedStrength(unit);
  search.counterValue = CounterValue(unit);
  search.columnOfMarch = IsInColumnOfMarch(unit);
  search.travel = unit.Has(UnitFlags::TravelFormation);
  search.skirmishers = IsSkirmisherPart(unit);
  search.openOrder = unit.Has2(UnitFlags2::OpenOrder);
  search.routedOrDisordered = IsRoutedOrDisordered(unit);
  search.charging = unit.Has(UnitFlags::Charging);
  search.supply = IsSupply(unit);
  search.artillery = IsArtillery(unit) && !IsShip(unit);
  search.exempt = IsSkirmisherPart(unit) || IsLeader(unit) || IsSupply(unit) || search.artillery;
  search.mountedCavalry = IsMountedCavalry(unit);
  search.onWall = IsOnWall(unit);
  search.nation = unit.item ? unit.item->nation : -1;
  search.side = SideOfUnit(unit);
  search.facing = unit.facing;
  search.bridgeLoad = BridgeLoad(unit);
  search.allowance = parameters->MovementAllowance(unit, false);
  search.chargeExcess = ChargeExcess(unit);
  if (unit.Has(UnitFlags::Afloat)) search.boatsWaterCost = search.allowance / 2;
  if (IsShip(unit)) search.shipKind = IsShallowShip(unit) ? 2 : 1;
  // The bound is what is left of the turn's movement: an allowance of 12 with 5 spent leaves 7.
  search.maxCost = search.allowance - unit.movementSpent;
}

// === Solver searches ===

// Everything the step costs read: the search's own fields, the rules and
// turn of the battle, and its change count.
uint64_t MinPath::SearchInputsDigest() const {
  uint64_t hash = 1469598103934665603ull;
  // Each value is multiplied in before the next one arrives, so the same numbers in other fields
  // give another digest. A new field that a step price reads must be mixed in here, or costs kept
  // for its old value would pass as current. The start is left out, so searches from different
  // starts to one end can share kept costs.
  const auto mix = [&hash](int64_t value) {
    hash ^= static_cast<uint64_t>(value);
    hash *= 1099511628211ull;
  };
  mix(pathMode);
  mix(searchKind);
  mix(search.side);
  mix(search.nation);
  mix(search.nonLeaders);
  mix(search.stackingPoints);
  mix(search.counterValue);
  mix(search.bridgeLoad);
  mix(search.boatsWaterCost);
  mix(search.shipKind);
  mix(search.allowance);
  mix(search.chargeExcess);
  mix(search.facing.value);
  mix(search.onWall);
  mix(search.end.column);
  mix(search.end.row);
  mix(costFactor);
  mix(static_cast<int64_t>(BattleChanges()));
  mix(side);
  mix(phase);
  mix(weather);
  mix(season);
  mix(optionalRules);
  mix(crossingOccupancy);
  mix(ColumnOfMarchActive ? 1 : 0);
  uint32_t flags = 0;
  for (bool flag : {search.columnOfMarch, search.travel, search.skirmishers, search.openOrder,
                    search.charging, search.exempt, search.routedOrDisordered, search.artillery,
                    search.mountedCavalry, search.supply, search.callerFlag}) {
    // Packs one flag per bit, the last one lowest: with only supply and callerFlag set the result
    // is 3. The eleven flags fit well within the 32 bits.
    flags = flags * 2 + (flag ? 1 : 0);
  }
  mix(flags);
  for (int i = 0; i < search.positionCount; ++i) mix(search.positions[i]);
  return hash;
}

void MinPath::PrepareSolver() {
  if (!solver) {
    solver = std::make_unique<micropather::MicroPather>(*this, std::max(static_cast<unsigned>(solverStates), 1u),
                                                        kTypicalNeighbours, true);
  }
  const uint64_t inputs = SearchInputsDigest();
  // Kept costs and cached paths are only good for the inputs they were
  // priced with: a path through a hex that has since closed must not come back.
  if (resetBeforeSearch || inputs != lastInputs) solver->Reset();
  lastInputs = inputs;
  // Neighbours are remembered only while searches may build on each other; with a reset before
  // each search they are priced anew.
  solver->SetRememberNeighbours(!resetBeforeSearch);
}

int MinPath::SolvePath(HexCoor start, HexCoor end, List<HexCoor>& path, int& cost, int budgetMs,
                       bool forSelection) {
  path.Clear();
  lastSearchRanOut = false;
  if (!IsOnMap(start.column, start.row) || !IsOnMap(end.column, end.row)) return -1;
  FitSolverToMap();
  PrepareSolver();
  // The guard stands before the enclosure test because that test prices steps as well, and its
  // destructor ends the memo on each of the returns below.
  const SearchMemo memo(*this);
  // On entry cost is the ceiling, on success the price. The solver counts in float, which holds
  // whole numbers exactly up to 16,777,216.
  const float ceiling = static_cast<float>(std::max(cost, 0));
  float solvedCost = ceiling;
  // A goal that no step leads into (a click on open water, say), or that lies
  // in a small walled-in pocket, has no path: a few prices tell, where the
  // search would price the whole reachable map.
  if (!(start == end) && IsGoalEnclosed(start, end)) return -1;
  // Counted only here, so searches turned away by the checks above do not appear in the figures.
  ++searchesRun;
  const SolverPrices prices(*this);
  int result = solver->Solve(StateOf(start), StateOf(end), pathStates, solvedCost, budgetMs);
  // With kept costs the battle may have changed under them: a path that no
  // longer prices as it was kept is searched again from scratch.
  if (!resetBeforeSearch && result == micropather::kSolved && !PathStillPrices(solvedCost)) {
    solver->Reset();
    // Solve has written its result over solvedCost, so the ceiling is put back; otherwise the
    // outdated price would limit the new search. The second call is given the full budgetMs again.
    solvedCost = ceiling;
    result = solver->Solve(StateOf(start), StateOf(end), pathStates, solvedCost, budgetMs);
  }
  // A path of one hex answers 0 for selections as well, and leaves the kind's last path as it was.
  if (result == micropather::kStartEndSame) {
    path.Append(end);
    cost = 0;
    return 0;
  }
  if (result == micropather::kBudgetUsedUp) {
    lastSearchRanOut = true;
    ++searchesOutOfBudget;
    LogMessage(LogDestination::PathLog, false, LogKind::Warning, 0, __FILE__, __LINE__, __func__,
               "Path search from (%d, %d) to (%d, %d) ran out of its %d ms", start.column,
               start.row, end.column, end.row, budgetMs);
  }
  // On failure the path stays empty, and both the caller's cost and the kind's last path keep
  // their old values.
  if (result != micropather::kSolved) return -1;
  for (unsigned state : pathStates) path.Append(HexOf(state));
  // The scenario editor shows the last path of each search kind; a
  // selection's path belongs to no kind.
  if (!forSelection && searchKind >= 0 && searchKind < kSearchKindCount) {
    std::vector<HexCoor>& kept = lastPaths[searchKind];
    kept.clear();
    for (unsigned state : pathStates) kept.push_back(HexOf(state));
  }
  // As a float INT_MAX rounds up to 2147483648, which an int cannot hold, so the comparison
  // includes equality and larger values are capped before the cast.
  cost = solvedCost >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(solvedCost);
  const int hexes = static_cast<int>(pathStates.size());
  // A path of five hexes answers 5 for a selection and 4, its steps, for a search kind.
  return forSelection ? hexes : hexes - 1;
}

// Walks backwards from the goal over the steps that lead in (a step is what
// the solver's graph takes: any cost but 0). When the walk closes on a
// handful of hexes without meeting the start, no path from the start can
// enter them: the same answer as the full search, found at once. A walk that
// grows past the limit gives up; in open ground it does so after pricing a
// few dozen steps.
bool MinPath::IsGoalEnclosed(HexCoor start, HexCoor end) {
  constexpr std::size_t kEnclosureLimit = 32;
  // The list is both the queue and the record of hexes met. The loop goes by index and copies each
  // hex, because push_back may move the elements. Start and end must differ: a start equal to the
  // goal would already be listed and never be recognised, so both callers deal with that case
  // first.
  enclosure.assign(1, end);
  for (std::size_t i = 0; i < enclosure.size(); ++i) {
    const HexCoor to = enclosure[i];
    for (int d = 0; d < 6; ++d) {
      HexCoor from;
      if (!Neighbour(DirectionSet::FromIndex(d), to.column, to.row, from)) continue;
      if (std::find(enclosure.begin(), enclosure.end(), from) != enclosure.end()) continue;
      if (StepCost(from, to) == 0) continue;
      // The limit counts the goal itself. A pocket of exactly 32 hexes is still reported as
      // enclosed; finding a 33rd ends the walk with no verdict, and the caller goes on to the full
      // search.
      if (from == start || enclosure.size() == kEnclosureLimit) return false;
      enclosure.push_back(from);
    }
  }
  return true;
}

bool MinPath::PathStillPrices(float keptCost) {
  double cost = 0;
  for (std::size_t i = 0; i + 1 < pathStates.size(); ++i) {
    const int step = StepCost(HexOf(pathStates[i]), HexOf(pathStates[i + 1]));
    if (step <= 0) return false;
    cost += step;
  }
  // The sum must match exactly, so a path that became cheaper fails too: kept at 14 and now priced
  // at 12, it is searched again. Casting to float first puts both sides in the same precision.
  return static_cast<float>(cost) == keptCost;
}

int MinPath::FindPath(HexCoor start, HexCoor end, List<HexCoor>& path, int& cost, bool useSolver,
                      int kind, int mode, bool onWall, int budgetMs) {
  // Runs before the map check, so the mode and the ends are stored even when the answer is -1.
  // SolvePath relies on these fields being in place.
  PrepareKindSearch(start, end, kind, mode, onWall);
  path.Clear();
  if (!IsOnMap(start.column, start.row) || !IsOnMap(end.column, end.row)) return -1;
  if (useSolver) return SolvePath(start, end, path, cost, budgetMs, false);

  ClearStateGrid();
  const SearchMemo memo(*this);
  std::vector<ReachableHex> walk;
  // The strict walk goes first and the relaxed one only steps in when it fails, starting from an
  // empty list so that no hexes of the failed attempt end up in the path. Neither walk is given
  // the ceiling in cost, which is simply overwritten below.
  if (WalkTowards(start, end, walk, false) != 0) {
    walk.clear();
    WalkTowardsRelaxed(start, end, walk);
  }
  cost = CopyWalk(walk, path);
  return std::max(path.Count() - 1, 0);
}

int MinPath::FindSelectionPath(int mode, HexCoor start, HexCoor end, const int32_t* positions,
                               int count, List<HexCoor>& path, bool callerFlag, int budgetMs) {
  // Stored ahead of SetParamsFromSelection, which reads the mode to decide whether the selection
  // is charging.
  pathMode = mode;
  search = PathSearch();
  search.start = start;
  search.end = end;
  // The digest includes the kind, so a fixed value keeps a kind left over from an earlier search
  // from making equal selection searches look different.
  searchKind = kSearchColumn;
  path.Clear();
  if (!IsOnMap(start.column, start.row) || !IsOnMap(end.column, end.row)) return -1;
  SetParamsFromSelection(start, positions, count, callerFlag);
  int cost = 0;
  return SolvePath(start, end, path, cost, budgetMs, true);
}

int MinPath::FindMovePath(HexCoor start, HexCoor end, const int32_t* positions, int count,
                          List<HexCoor>& path, bool callerFlag, int budgetMs) {
  return FindSelectionPath(kPathMove, start, end, positions, count, path, callerFlag, budgetMs);
}

int MinPath::FindAiPath(HexCoor start, HexCoor end, const int32_t* positions, int count,
                        List<HexCoor>& path, bool callerFlag, int budgetMs) {
  return FindSelectionPath(kPathAi, start, end, positions, count, path, callerFlag, budgetMs);
}

int MinPath::ReachKindAt(HexCoor from) const {
  // The first match decides: a hex with both a shallow ship and boats is searched as a shallow
  // ship. A hex with none of the three falls back to the leaders' kind.
  if (HexHasShallowShip(from.column, from.row)) return kSearchShallowShip;
  if (HexHasShip(from.column, from.row)) return kSearchShip;
  if (HexHasUnitInBoats(from.column, from.row)) return kSearchBoats;
  return kSearchLeaders;
}

bool MinPath::CanReach(HexCoor from, HexCoor to, int budgetMs) {
  // Checked here although FindPath checks both ends, because ReachKindAt looks at the hex before
  // FindPath is entered.
  if (!IsOnMap(from.column, from.row)) return false;
  List<HexCoor> path;
  int cost = 0;
  return FindPath(from, to, path, cost, true, ReachKindAt(from), kPathCanReach, false, budgetMs) != -1;
}

namespace {

int OneStepKindCost(MinPath& game, HexCoor from, HexCoor to, int kind) {
  game.search.start = from;
  game.search.end = to;
  game.pathMode = kPathTerrain;
  // SetSearchKind resets side and onWall, so both are assigned after it. The call replaces the
  // shared search fields, so costs begun with BeginAiStepCosts for another kind must be begun
  // again afterwards.
  game.SetSearchKind(kind);
  game.search.onWall = false;
  game.search.side = OtherSide(game.side);
  return game.StepCost(from, to);
}

}  // namespace

int MinPath::AiStepCost(HexCoor from, HexCoor to) {
  return OneStepKindCost(*this, from, to, kSearchColumn);
}
int MinPath::AiCavalryStepCost(HexCoor from, HexCoor to) {
  return OneStepKindCost(*this, from, to, kSearchCavalry);
}
int MinPath::AiArtilleryStepCost(HexCoor from, HexCoor to) {
  return OneStepKindCost(*this, from, to, kSearchArtillery);
}
int MinPath::AiShallowShipStepCost(HexCoor from, HexCoor to) {
  return OneStepKindCost(*this, from, to, kSearchShallowShip);
}

void MinPath::BeginAiStepCosts(int kind) {
  // Sets the same mode, wall and side as the one-step costs above, so after beginning with
  // kSearchCavalry, PreparedAiStepCost prices a step under the same fields as AiCavalryStepCost,
  // without resetting them for each step.
  pathMode = kPathTerrain;
  SetSearchKind(kind);
  search.onWall = false;
  search.side = OtherSide(side);
}

int MinPath::PreparedAiStepCost(HexCoor from, HexCoor to) {
  search.start = from;
  search.end = to;
  return StepCost(from, to);
}
