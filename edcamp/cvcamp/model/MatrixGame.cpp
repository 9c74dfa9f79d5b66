/*
 * Solves a branch's payoff matrix by the simplex method and tests it for saddle points and
 * dominance. For the solution the payoffs are shifted and negated into a tableau, pivoting
 * exchanges row and column labels, and the final labels tell which choice each number in the
 * margins belongs to. The two tests read the payoffs directly and need no solution. Turning
 * probabilities into whole percentages and label text is separate, and works on values that the
 * caller passes in.
 */
#include "model/MatrixGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Keeps every shifted payoff well below zero, so the game's value is positive.
constexpr std::int32_t kPayoffShift = 100;

std::int32_t Payoff(const BranchSituation& branch, int row, int column) {
  return branch.outcomes.At(row, column).payoff;
}

// Each cell becomes the shift minus the payoff. With payoffs 5 and -3 the minimum is -3 and the
// shift -103, giving cells -108 and -100: at most -100 in any case. The right-hand side and the
// objective start as ones, and the corner stays 0.
SimplexTableau BuildTableau(const BranchSituation& branch) {
  SimplexTableau tableau;
  tableau.rows = branch.outcomes.Rows();
  tableau.columns = branch.outcomes.Columns();
  tableau.cells.assign(static_cast<std::size_t>(tableau.rows + 1) * (tableau.columns + 1), 0.0);
  // The shift is taken in 64 bits: a payoff near the 32-bit limits must not wrap.
  std::int64_t shift = static_cast<std::int64_t>(MinimumPayoff(branch)) - kPayoffShift;
  for (int i = 0; i < tableau.rows; ++i) {
    for (int j = 0; j < tableau.columns; ++j) {
      tableau.At(i, j) = static_cast<double>(shift - Payoff(branch, i, j));
    }
    tableau.At(i, tableau.columns) = 1.0;
  }
  for (int j = 0; j < tableau.columns; ++j) tableau.At(tableau.rows, j) = 1.0;
  return tableau;
}

// The column with a positive objective entry and the smallest label, or -1.
int PivotColumn(SimplexTableau& t, const std::vector<int>& columnLabels) {
  int chosen = -1;
  for (int j = 0; j < t.columns; ++j) {
    // Taking the smallest label, not the largest entry, is Bland's rule: together with the tie
    // rule in PivotRow it keeps the pivoting from cycling.
    if (t.At(t.rows, j) > 0 && (chosen < 0 || columnLabels[j] < columnLabels[chosen])) chosen = j;
  }
  return chosen;
}

// The row with the smallest ratio; ties go to the smaller label. -1 when none.
int PivotRow(SimplexTableau& t, int c, const std::vector<int>& rowLabels) {
  int chosen = -1;
  double best = std::numeric_limits<double>::max();
  for (int i = 0; i < t.rows; ++i) {
    // The constraints are stored negated, so only a negative entry limits how far the column can
    // grow. A cell of -105 with right-hand side 1 gives the ratio 1/105.
    if (!(t.At(i, c) < 0)) continue;
    double ratio = -t.At(i, t.columns) / t.At(i, c);
    if (ratio < best || (ratio == best && chosen >= 0 && rowLabels[i] < rowLabels[chosen])) {
      best = ratio;
      chosen = i;
    }
  }
  return chosen;
}

// The order matters: column c is divided first because the update of row i uses the new value,
// while row r must keep its old values until the other rows are done. The pivot is saved in `p`
// and its cell replaced last.
void Pivot(SimplexTableau& t, int r, int c) {
  double p = t.At(r, c);
  for (int i = 0; i <= t.rows; ++i) {
    if (i == r) continue;
    t.At(i, c) /= p;
    for (int j = 0; j <= t.columns; ++j) {
      if (j != c) t.At(i, j) -= t.At(r, j) * t.At(i, c);
    }
  }
  for (int j = 0; j <= t.columns; ++j) {
    if (j != c) t.At(r, j) /= -p;
  }
  t.At(r, c) = 1.0 / p;
}

}  // namespace

std::int32_t MinimumPayoff(const BranchSituation& branch) {
  // Starting from 0 means that positive payoffs leave the shift at -100.
  std::int32_t minimum = 0;
  for (int cell = 0; cell < branch.outcomes.CellCount(); ++cell) {
    minimum = std::min(minimum, branch.outcomes.Cell(cell).payoff);
  }
  return minimum;
}

bool RunSimplex(SimplexTableau& tableau, std::vector<int>& rowLabels, std::vector<int>& columnLabels) {
  for (;;) {
    int c = PivotColumn(tableau, columnLabels);
    if (c < 0) return true;
    int r = PivotRow(tableau, c, rowLabels);
    if (r < 0) return false;
    Pivot(tableau, r, c);
    // The labels follow the exchange; without this swap the solution would be read off for the
    // wrong choices.
    std::swap(rowLabels[r], columnLabels[c]);
  }
}

void SolveMatrixGame(const BranchSituation& branch, std::vector<double>& sideB, std::vector<double>& sideA) {
  SimplexTableau t = BuildTableau(branch);
  const int R = t.rows;
  const int C = t.columns;
  std::vector<int> rowLabels(R);
  std::vector<int> columnLabels(C);
  // Labels below C stand for Side A's columns and the rest for Side B's rows. With 2 rows and 3
  // columns the columns start as 0, 1, 2 and the rows as 3, 4.
  for (int i = 0; i < R; ++i) rowLabels[i] = C + i;
  for (int j = 0; j < C; ++j) columnLabels[j] = j;
  RunSimplex(t, rowLabels, columnLabels);
  // The corner ends as the reciprocal of the shifted game's value, and dividing by it scales each
  // side to a sum of 1. A single payoff of 5 gives the cell -105 and, after one pivot, the corner
  // 1/105; both sides then get probability 1.
  double value = -t.At(R, C);
  sideB.assign(R, 0.0);
  sideA.assign(C, 0.0);
  for (int i = 0; i < R; ++i) {
    // A choice whose label was not exchanged is not part of the strategy and keeps the 0 assigned
    // above.
    if (rowLabels[i] < C) sideA[rowLabels[i]] = -t.At(i, C) / value;
  }
  for (int j = 0; j < C; ++j) {
    if (columnLabels[j] >= C) sideB[columnLabels[j] - C] = t.At(R, j) / value;
  }
}

// Looks for a payoff that is the largest of its column and the smallest of its row. In rows (4, 6)
// and (2, 3) the 4 qualifies. If its whole row and column are equal to it, it does not count, so a
// matrix filled with one value gives no warning.
bool HasSaddlePoint(const BranchSituation& branch) {
  const int R = branch.outcomes.Rows();
  const int C = branch.outcomes.Columns();
  for (int i = 0; i < R; ++i) {
    for (int j = 0; j < C; ++j) {
      std::int32_t b = Payoff(branch, i, j);
      bool largestOfColumn = true;
      bool smallestOfRow = true;
      bool allEqual = true;
      for (int k = 0; k < R; ++k) {
        largestOfColumn = largestOfColumn && Payoff(branch, k, j) <= b;
        allEqual = allEqual && Payoff(branch, k, j) == b;
      }
      for (int k = 0; k < C; ++k) {
        smallestOfRow = smallestOfRow && Payoff(branch, i, k) >= b;
        allEqual = allEqual && Payoff(branch, i, k) == b;
      }
      if (largestOfColumn && smallestOfRow && !allEqual) return true;
    }
  }
  return false;
}

namespace {

// True when some line a is at least line b everywhere and above it once;
// `at(line, k)` reads entry k of a line.
template <typename Entry>
bool HasDominatingLine(int lines, int length, Entry at) {
  if (length == 0) return false;
  for (int a = 0; a < lines; ++a) {
    for (int b = 0; b < lines; ++b) {
      if (a == b) continue;
      bool atLeast = true;
      bool above = false;
      for (int k = 0; k < length && atLeast; ++k) {
        // Rows (3, 5) and (3, 2): the first is never smaller and once larger, so it dominates. Two
        // identical lines do not dominate each other, as `above` stays false.
        atLeast = at(a, k) >= at(b, k);
        above = above || at(a, k) > at(b, k);
      }
      if (atLeast && above) return true;
    }
  }
  return false;
}

}  // namespace

bool HasDominatingRow(const BranchSituation& branch) {
  return HasDominatingLine(branch.outcomes.Rows(), branch.outcomes.Columns(),
                           [&](int row, int k) { return Payoff(branch, row, k); });
}

// The larger column is the worse one for Side A, who loses the payoff; the test only says that
// such a pair exists.
bool HasDominatingColumn(const BranchSituation& branch) {
  return HasDominatingLine(branch.outcomes.Columns(), branch.outcomes.Rows(),
                           [&](int column, int k) { return Payoff(branch, k, column); });
}

std::vector<double> WholePercentShares(const std::vector<double>& probabilities) {
  double total = 0;
  for (double p : probabilities) total += p;
  std::vector<double> shares(probabilities.size(), 0.0);
  // Without this, zero probabilities would lead to a division by zero.
  if (total <= 0) return shares;
  std::vector<int> whole(probabilities.size());
  std::vector<std::size_t> order(probabilities.size());
  int given = 0;
  for (std::size_t k = 0; k < probabilities.size(); ++k) {
    // Dividing by the total allows input that does not add up to 1. Rounding down can only leave
    // points over, which are handed out below.
    whole[k] = static_cast<int>(std::floor(probabilities[k] / total * 100));
    given += whole[k];
    order[k] = k;
  }
  const auto remainder = [&](std::size_t k) { return probabilities[k] / total * 100 - whole[k]; };
  // The stable sort gives equal remainders to the earlier choice: three equal thirds become 33
  // each, and the missing point makes them 0.34, 0.33 and 0.33.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return remainder(a) > remainder(b); });
  for (std::size_t i = 0; given < 100 && i < order.size(); ++i, ++given) ++whole[order[i]];
  for (std::size_t k = 0; k < shares.size(); ++k) shares[k] = whole[k] / 100.0;
  return shares;
}

std::string ChoiceLabel(int side, int k, double probability, const CharString& name) {
  // The name is appended unformatted: it may be longer than any fixed buffer.
  char prefix[64];
  // The percentage is rounded because 0.29 * 100 falls just below 29 in floating point and a plain
  // cast would show 28. Side A's first choice at 0.05 gives "A1 ( 5%) " before its name.
  std::snprintf(prefix, sizeof prefix, "%s%d (%2d%%) ", side == kSideA ? "A" : "B", k + 1,
                static_cast<int>(std::lround(probability * 100)));
  return std::string(prefix) + name.c_str();
}
