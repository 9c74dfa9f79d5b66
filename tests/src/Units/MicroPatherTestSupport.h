#pragma once
// Graphs for the path solver's tests: a grid whose cells cost their entry
// (FLT_MAX for a wall), counting how often each state's neighbours are asked,
// a plain Dijkstra over the same grid to check the solver against, and a
// clock that moves one millisecond every time it is read.

#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "Units/MicroPather/MicroPather.h"
#include "addons/Clock.h"

namespace pathtest {

// Four neighbours per cell; stepping into a cell costs that cell's entry cost.
class GridGraph : public micropather::Graph {
 public:
  GridGraph(int width, int height, float enterCost = 1)
      : width(width), height(height), enterCost(static_cast<std::size_t>(width * height), enterCost),
        neighbourCalls(static_cast<std::size_t>(width * height), 0) {}

  unsigned State(int x, int y) const { return static_cast<unsigned>(x + y * width); }
  unsigned StateCount() const { return static_cast<unsigned>(width * height); }
  void SetCost(int x, int y, float cost) { enterCost[State(x, y)] = cost; }

  // estimateScale x the Manhattan distance: with a scale no larger than the
  // cheapest cell the estimate is consistent and the search exact.
  float EstimateCost(unsigned from, unsigned to) override {
    return estimateScale * static_cast<float>(Distance(from, to));
  }

  void NeighbourCosts(unsigned state, micropather::StateCostVector& neighbours) override {
    ++neighbourCalls[state];
    ++totalNeighbourCalls;
    AppendNeighbours(state, neighbours);
  }

  void DescribeState(unsigned /*state*/) override {}

  // The summed entry costs of a path's steps; -1 when two states are not adjacent.
  float PathCost(const std::vector<unsigned>& path) const {
    float cost = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
      if (Distance(path[i - 1], path[i]) != 1) return -1;
      cost += enterCost[path[i]];
    }
    return cost;
  }

  // Dijkstra from start: the cheapest cost to reach end, FLT_MAX for none.
  float ReferenceCost(unsigned start, unsigned end) const {
    std::vector<float> best(StateCount(), FLT_MAX);
    using Entry = std::pair<float, unsigned>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    best[start] = 0;
    queue.push({0.0f, start});
    micropather::StateCostVector neighbours;
    while (!queue.empty()) {
      auto [cost, state] = queue.top();
      queue.pop();
      if (state == end) return cost;
      if (cost > best[state]) continue;
      neighbours.clear();
      AppendNeighbours(state, neighbours);
      for (const auto& step : neighbours) {
        if (step.cost == FLT_MAX || cost + step.cost >= best[step.state]) continue;
        best[step.state] = cost + step.cost;
        queue.push({best[step.state], step.state});
      }
    }
    return FLT_MAX;
  }

  // A grid of random whole costs 1..9 with about wallShare of its cells walls.
  static GridGraph Random(std::mt19937& random, int width, int height, double wallShare) {
    GridGraph grid(width, height);
    std::uniform_int_distribution<int> cost(1, 9);
    std::bernoulli_distribution wall(wallShare);
    for (float& cell : grid.enterCost) cell = wall(random) ? FLT_MAX : static_cast<float>(cost(random));
    return grid;
  }

  int width;
  int height;
  float estimateScale = 1;
  std::vector<float> enterCost;
  std::vector<int> neighbourCalls;
  int totalNeighbourCalls = 0;

 private:
  int X(unsigned state) const { return static_cast<int>(state % static_cast<unsigned>(width)); }
  int Y(unsigned state) const { return static_cast<int>(state / static_cast<unsigned>(width)); }
  int Distance(unsigned a, unsigned b) const {
    return std::abs(X(a) - X(b)) + std::abs(Y(a) - Y(b));
  }

  void AppendNeighbours(unsigned state, micropather::StateCostVector& neighbours) const {
    const int steps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const auto& step : steps) {
      int x = X(state) + step[0];
      int y = Y(state) + step[1];
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      neighbours.push_back({State(x, y), enterCost[State(x, y)]});
    }
  }
};

// Moves `step` nanoseconds forward on every read of either counter (one
// millisecond unless told), so a budget runs out after a known number of
// expanded nodes.
class TickingClock : public FixedClock {
 public:
  uint32_t Milliseconds() const override { return static_cast<uint32_t>(Read() / 1'000'000); }
  uint64_t Nanoseconds() const override { return Read(); }
  mutable uint64_t reading = 1'000'000'000;
  uint64_t step = 1'000'000;

 private:
  uint64_t Read() const {
    const uint64_t now = reading;
    reading += step;
    return now;
  }
};

}  // namespace pathtest
