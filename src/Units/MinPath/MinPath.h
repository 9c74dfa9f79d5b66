#pragma once
// Path search and reachable areas over the game object as a graph; owns the
// path solver. What a step costs depends on the path mode stored before each
// search and on the search fields, which come from a selection, one unit or
// a class of unit (the search kind). Built on the step costs of Move.
//
// MinPath.cpp: the fields, the solver searches and their entry points;
// PathModes.cpp: the step cost of every path mode; ReachableArea.cpp: the
// reachable-area expansion and the greedy walks of the charge path and of
// searches without the solver.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <vector>

#include "Base/HexBox.h"
#include "Scenario/Scenario/Scenario.h"
#include "Units/MicroPather/MicroPather.h"
#include "Units/MinPath/StepCostTables.h"
#include "Units/Move/PathSearch.h"

// One hex of a reachable area or a greedy walk.
struct ReachableHex {
  int column = 0;
  int row = 0;
  int cost = 0;
  int parent = -1;
  // Set when a step on the way cut the allowance for disorder.
  bool mark = false;
};

// The step-cost modes of the searches.
enum PathMode : int {
  kPathImpassable = 0,
  kPathTerrain = 1,
  kPathMove = 2,
  kPathAi = 3,
  kPathCharge = 4,
  kPathReachable = 5,
  kPathOrderly = 6,
  kPathOrderlyKind = 7,
  kPathCollect = 8,
  kPathCanReach = 9,
};

// The classes of unit a search without a selection is made for.
enum SearchKind : int {
  kSearchColumnOfMarch = 0,
  kSearchColumn = 1,
  kSearchLine = 2,
  kSearchBoats = 3,
  kSearchCavalry = 4,
  kSearchArtillery = 5,
  kSearchSupply = 6,
  kSearchLeaders = 7,
  kSearchShip = 8,
  kSearchShallowShip = 9,
};
inline constexpr int kSearchKindCount = 10;

class MinPath : public Scenario {
 public:
  // The budget of the player's and the computer's searches.
  static constexpr int kSearchBudgetMs = 250;
  // Searches made, and those that ran out of their time budget, for the
  // performance harness.
  long searchesRun = 0;
  long searchesOutOfBudget = 0;

  MinPath();
  ~MinPath() override;

  bool LoadDataFiles(CharString& errorText) override;
  void CollectReachableHexes(int column, int row, int costLimit, List<HexCoor>& hexes) override;
  int StepCost(HexCoor from, HexCoor to) override;
  int CostFactor() const override;
  // A search in the given path mode for the search kind; answers the number
  // of steps (0 when start is end) or -1. With the solver `cost` is the
  // ceiling on entry (0 for none); the path's cost on return.
  int FindPath(HexCoor start, HexCoor end, List<HexCoor>& path, int& cost, bool useSolver,
               int searchKind, int pathMode, bool onWall, int budgetMs) override;

  // The player's move path and the computer's path for a selection: the hexes
  // from start to end and their number; 0 with the end alone when start is
  // end; -1 when there is none or the budget ran out.
  int FindMovePath(HexCoor start, HexCoor end, const int32_t* positions, int count,
                   List<HexCoor>& path, bool callerFlag, int budgetMs);
  int FindAiPath(HexCoor start, HexCoor end, const int32_t* positions, int count,
                 List<HexCoor>& path, bool callerFlag, int budgetMs);
  // The charge path: a greedy walk in front of the selection; -1 when start
  // is end or the walk does not get there.
  int FindChargePath(HexCoor start, HexCoor end, const int32_t* positions, int count,
                     List<HexCoor>& path);
  // Every hex the unit can reach with its remaining movement.
  void FindReachableHexes(int column, int row, const MapUnit& unit, std::vector<ReachableHex>& out);
  bool CanReach(HexCoor from, HexCoor to, int budgetMs);
  // One-step costs of the computer's distance maps, for the enemy of the side to move.
  int AiStepCost(HexCoor from, HexCoor to);
  int AiCavalryStepCost(HexCoor from, HexCoor to);
  int AiArtilleryStepCost(HexCoor from, HexCoor to);
  int AiShallowShipStepCost(HexCoor from, HexCoor to);
  // The same costs for many steps of one search kind: the kind's search
  // fields are set once, then each step names only its two hexes. Valid
  // until the next search or step cost of another kind.
  void BeginAiStepCosts(int kind);
  int PreparedAiStepCost(HexCoor from, HexCoor to);
  int MinMovementAllowance(int column, int row, const int32_t* positions, int count) const;

  // --- Many starts, one end ---
  // The cost of the way from each start to the end, as FindPath with the
  // solver answers it for that start, search kind, path mode and on-wall
  // byte (-1 where it finds none), from one expansion backwards from the end
  // for all starts whose search fields agree. The terrain and reach modes
  // price steps the same whatever the ends; any other mode is searched start
  // by start. The budget bounds each expansion: starts it has not reached
  // when it runs out answer -1. A ceiling above 0 is FindPath's: a start
  // whose way costs more answers -1, and the expansion stops there.
  void CostsToEnd(HexCoor end, const std::vector<HexCoor>& starts, int searchKind, int pathMode,
                  bool onWall, int budgetMs, std::vector<int>& costs, int ceiling = 0);
  // CanReach's answer by a walk that always steps on from the hex nearest
  // the end: whether there is a way at all, whatever it costs, found in few
  // steps on open ground. Where CanReach runs out of its budget it answers
  // false; this walk is bounded by the map alone.
  bool CanReachAtAll(HexCoor from, HexCoor to);
  // While the reset before each search is off, the expansions keep the step
  // costs they priced for later ones with the same search inputs; a caller
  // that switches the reset off drops them when its pass begins.
  void DropKeptStepCosts() { keptStepCosts.clear(); }
  // The search kind CanReach uses from the hex.
  int ReachKindAt(HexCoor from) const;
  // The ground prices of steps kept per movement kind (see StepCostTables.h).
  int KeptGroundStepCost(HexCoor from, HexCoor to, const PathSearch& search) override;
  void NeighbourCosts(unsigned state, micropather::StateCostVector& neighbours) override;
  // Prices every later step afresh: for a check against the kept prices.
  void DropStepCostTables() { stepCostTables.Clear(); }
  const StepCostTables& KeptStepCostTables() const { return stepCostTables; }

  // Sets every search field to the defaults of the class of unit.
  void SetSearchKind(int kind);
  void SetParamsFromSelection(HexCoor start, const int32_t* positions, int count, bool callerFlag);
  void SetParamsFromUnit(const MapUnit& unit);

  // The computer switches the reset before each search off for one pass of
  // searches; remembered costs then carry over while the search inputs stay.
  void SetResetBeforeSearch(bool on) { resetBeforeSearch = on; }
  // The last solver search ran out of its time budget (and so found nothing).
  bool LastSearchRanOut() const { return lastSearchRanOut; }
  const micropather::MicroPather* Solver() const { return solver.get(); }
  // The last solver path of each search kind, for the scenario editor.
  const std::vector<HexCoor>& LastPathOfKind(int kind) const;

  PathSearch search;
  int pathMode = kPathImpassable;
  int searchKind = kSearchColumn;

 protected:
  // Keeps the zones of control asked during one search (the battle does not
  // change while it runs).
  class SearchMemo {
   public:
    explicit SearchMemo(MinPath& game) : game(game) { game.BeginPathSearchMemo(); }
    ~SearchMemo() { game.EndPathSearchMemo(); }
    SearchMemo(const SearchMemo&) = delete;
    SearchMemo& operator=(const SearchMemo&) = delete;

   private:
    MinPath& game;
  };

  // While the solver runs, a mode that prices steps by their ground alone
  // reads the kept prices of its movement kind (the fields stand still).
  class SolverPrices {
   public:
    explicit SolverPrices(MinPath& game);
    ~SolverPrices() { game.solverPrices = nullptr; }
    SolverPrices(const SolverPrices&) = delete;
    SolverPrices& operator=(const SolverPrices&) = delete;

   private:
    MinPath& game;
  };

  // Solves from start to end into the list. A selection's path answers its
  // number of hexes, a search kind's its number of steps.
  int SolvePath(HexCoor start, HexCoor end, List<HexCoor>& path, int& cost, int budgetMs,
                bool forSelection);
  int FindSelectionPath(int mode, HexCoor start, HexCoor end, const int32_t* positions, int count,
                        List<HexCoor>& path, bool callerFlag, int budgetMs);
  // Resets the solver when asked to, or when the inputs of the step costs
  // changed since the last search.
  void PrepareSolver();
  int MoveRuleCost(HexCoor from, HexCoor to, bool computerRules);
  int ChargeRuleCost(HexCoor from, HexCoor to);
  int OrderlyStepCost(HexCoor from, HexCoor to);
  int ReachStepCost(HexCoor from, HexCoor to, const ReachableHex& entry);
  int CollectStepCost(HexCoor from, HexCoor to) const;
  void ExpandReachable(HexCoor start, std::vector<ReachableHex>& list);
  int WalkTowards(HexCoor start, HexCoor end, std::vector<ReachableHex>& walk, bool inFront);
  int WalkTowardsRelaxed(HexCoor start, HexCoor end, std::vector<ReachableHex>& walk);
  int CopyWalk(const std::vector<ReachableHex>& walk, List<HexCoor>& path) const;
  int& StateAt(int column, int row);
  void ClearStateGrid();
  unsigned StateOf(HexCoor hex) const;
  HexCoor HexOf(unsigned state) const;
  bool IsUnitSearch() const { return search.positions == nullptr && search.unit.item != nullptr; }

 private:
  void CreateSolver(unsigned states);
  void FitSolverToMap();
  // The goal lies in a small area that no step from outside enters, and the
  // start outside it.
  bool IsGoalEnclosed(HexCoor start, HexCoor end);
  // The solved path's steps are all still open and sum to the kept cost.
  bool PathStillPrices(float keptCost);
  // A greedy step: the cheapest new neighbour of the walk within the bound.
  bool NextStep(HexCoor end, int bound, bool inFront, bool relaxed,
                std::vector<ReachableHex>& walk);
  uint64_t SearchInputsDigest() const;
  MovementKind MovementKindOf(const PathSearch& search) const;
  // The kept prices of the search fields' movement kind, renewed first.
  std::vector<int32_t>& GroundPrices(const PathSearch& fields);
  // The price of a kept slot, priced into it when it has none yet.
  int KeptGroundPrice(int32_t& slot, HexCoor from, HexCoor to, const PathSearch& fields);
  int CheapestStep(TerrainTable table, int namedEntry) const;

  int costFactor = 1;
  bool resetBeforeSearch = true;
  bool lastSearchRanOut = false;
  std::size_t solverStates = 0;
  uint64_t lastInputs = 0;
  std::vector<unsigned> pathStates;
  std::vector<HexCoor> enclosure;
  std::unique_ptr<micropather::MicroPather> solver;
  std::vector<int> stateGrid;
  std::vector<int32_t> positionsCopy;
  std::vector<HexCoor> lastPaths[kSearchKindCount];
  StepCostTables stepCostTables;
  std::vector<int32_t>* solverPrices = nullptr;

  // --- Many starts, one end ---
  // The search fields of a search from the start to the end: the kind's,
  // with the side and wall level of the start hex (both ends on the map).
  void PrepareKindSearch(HexCoor start, HexCoor end, int searchKind, int pathMode, bool onWall);
  // One backward expansion from the end until every start of the group is
  // reached; their costs written at their indices.
  void ExpandToEnd(HexCoor end, const std::vector<HexCoor>& starts,
                   const std::vector<std::size_t>& group, int budgetMs, int ceiling,
                   std::vector<int>& costs);
  // The kept step costs into each hex, six to a hex (-1 not yet priced).
  std::vector<int32_t>* KeptStepCosts();
  std::vector<int64_t> costToEnd;
  std::vector<unsigned> costsSet;
  std::vector<uint8_t> startWanted;
  std::map<uint64_t, std::vector<int32_t>> keptStepCosts;
  std::vector<uint32_t> reachSeen;
  uint32_t reachWalk = 0;
};
