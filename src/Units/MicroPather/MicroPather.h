#pragma once
// The path solver: A* over a graph whose states are integers. The game object
// is the graph and answers the costs (a state is the hex index column + row x
// columns). Unlike a textbook A* a search may be given a time budget and a
// cost ceiling, and a closed node whose cost improves is updated in place
// without being opened again. Nodes, neighbour lists and (optionally) solved
// paths are kept between searches until Reset.

#include <memory>
#include <span>
#include <vector>

#include "Units/MicroPather/NodePool.h"
#include "Units/MicroPather/OpenHeap.h"
#include "Units/MicroPather/PathMemo.h"
#include "Units/MicroPather/SolveResult.h"
#include "Units/MicroPather/StateVector.h"

namespace micropather {

// One step to a neighbouring state and its cost: the pair the pool remembers,
// so that the graph's answer is searched as it stands, never copied.
using StateCost = NodeCost;

// A step cost of FLT_MAX (3.4028235e38) marks a step that cannot be taken.
using StateCostVector = std::vector<StateCost>;

class Graph {
 public:
  virtual ~Graph() = default;
  // An estimate of the cost from one state to another, never above the true cost
  // when the search must be exact.
  virtual float EstimateCost(unsigned stateFrom, unsigned stateTo) = 0;
  // Appends each neighbour of the state with the cost of stepping to it.
  virtual void NeighbourCosts(unsigned state, StateCostVector& neighbours) = 0;
  // A debugging hook: describes one state.
  virtual void DescribeState(unsigned state) = 0;
};

class MicroPather {
 public:
  // The graph is not owned and must outlive the solver. With useCache the
  // solver keeps solved paths in a cache of 4 x stateCount entries.
  MicroPather(Graph& graph, unsigned stateCount, unsigned typicalNeighbours, bool useCache);
  ~MicroPather();
  MicroPather(const MicroPather&) = delete;
  MicroPather& operator=(const MicroPather&) = delete;

  // Forgets every node, remembered neighbour list and cached path; needed
  // whenever the graph's costs change.
  void Reset();
  // Searches a path from start to end. `path` receives its states, start and
  // end included. `cost` is on entry the ceiling (0 for none) and on exit the
  // path's cost, or the cost that passed the ceiling. A budget of 0 or less
  // milliseconds means none. Answers a SolveResult.
  int Solve(unsigned startState, unsigned endState, std::vector<unsigned>& path, float& cost,
            int budgetMs);

  // Whether neighbour lists are remembered for later searches (on unless
  // told). A caller that resets before every search turns it off: a search
  // expands each node once, so the lists would only be written, never read.
  void SetRememberNeighbours(bool on) { rememberNeighbours = on; }

  const NodePool& Pool() const { return pool; }
  // The path cache; nullptr when the solver has none.
  const PathMemo* Memo() const { return pathMemo.get(); }

 private:
  // The node's neighbour states with step costs, remembered or asked of the graph.
  std::span<const NodeCost> GetNeighbours(SearchNode* node);
  // The cost of the step between two consecutive states of a solved path.
  float StepCost(SearchNode* from, const SearchNode* to);
  // Fills the path from the goal back through the parents and caches it.
  void GoalReached(SearchNode* goal, std::vector<unsigned>& path);
  // Takes a node into the open set or, when it is reached more cheaply, moves it.
  void Relax(SearchNode* from, const NodeCost& step, unsigned endState);

  NodePool pool;
  StateCostVector graphNeighbours;
  StateVector<float> pathCosts;
  Graph& graph;
  unsigned frame = 0;
  bool rememberNeighbours = true;
  std::unique_ptr<PathMemo> pathMemo;
  OpenHeap open;
};

}  // namespace micropather
