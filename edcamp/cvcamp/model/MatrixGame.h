#pragma once
// A branch's outcomes as a two-person zero-sum game: Side B picks a row and
// gains the payoff, Side A picks a column and loses it. The editor labels
// each choice with its share in an optimal mixed strategy and warns about
// matrices that need no mixing (saddle points, dominated choices).

#include <cstdint>
#include <string>
#include <vector>

#include "model/Situation.h"

// The simplex tableau: (rows + 1) x (columns + 1), row-major; the last row
// and column are the objective and the right-hand side.
struct SimplexTableau {
  int rows = 0;
  int columns = 0;
  std::vector<double> cells;

  double& At(int row, int column) { return cells[static_cast<std::size_t>(row) * (columns + 1) + column]; }
};

// The smallest of 0 and every payoff.
std::int32_t MinimumPayoff(const BranchSituation& branch);

// Fills Side B's (one per row) and Side A's (one per column) probabilities.
void SolveMatrixGame(const BranchSituation& branch, std::vector<double>& sideB, std::vector<double>& sideA);

// Pivots until no objective entry is positive; false when a column has no
// pivot row (unbounded).
bool RunSimplex(SimplexTableau& tableau, std::vector<int>& rowLabels, std::vector<int>& columnLabels);

bool HasSaddlePoint(const BranchSituation& branch);
bool HasDominatingRow(const BranchSituation& branch);
bool HasDominatingColumn(const BranchSituation& branch);

// One side's shares as whole percentages that add up to 100 (largest
// remainders round up), each divided by 100 again; all zeros stay zeros.
std::vector<double> WholePercentShares(const std::vector<double>& probabilities);

// The tree's label of choice k: side letter, k + 1, percentage, name.
std::string ChoiceLabel(int side, int k, double probability, const CharString& name);
