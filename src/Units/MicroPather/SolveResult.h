#pragma once
// What a path search answers. The values are part of the solver's contract
// with its callers, which store and compare them as plain ints.

namespace micropather {

enum SolveResult : int {
  kSolved = 0,
  kNoSolution = 1,
  kStartEndSame = 2,
  // The time budget ran out before the goal was reached.
  kBudgetUsedUp = 3,
  // The cheapest open node or the goal cost more than the ceiling.
  kCeilingPassed = 4,
  // Only between the path cache and the solver: the cache knows nothing.
  kNotCached = 5,
};

}  // namespace micropather
