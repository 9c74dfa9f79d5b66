#pragma once
// The graph that the path solver searches. The solver knows states only as
// integers; the game object is the graph and answers the costs (a state is the
// hex index column + row x columns).

#include <vector>

namespace micropather {

// One step to a neighbouring state and its cost.
struct StateCost {
  unsigned state;
  float cost;
};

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

}  // namespace micropather
