#pragma once
// The outcomes of a branch: one cell per pair of choices, rows for Side B's
// choices and columns for Side A's, held row by row. The branch keeps the
// sizes in step with its two choice lists.

#include <array>
#include <cstdint>
#include <vector>

#include "addons/CharString.h"

class Situation;

// The five battle results, seen from Side A, in file and tree order.
constexpr int kResultCount = 5;

// The tree's prefix of each result's label (trailing blank included).
extern const std::array<const char*, kResultCount> kResultPrefixes;

// One cell: the battle fought for a pair of choices and where each result leads.
struct Outcome {
  CharString scenario;
  // The ids a file named; only meaningful while the file is being read.
  std::array<CharString, kResultCount> resultIds;
  // Situations of the same campaign; not owned.
  std::array<Situation*, kResultCount> results{};
  CharString sideAText;
  CharString sideBText;
  // What Side B gains and Side A loses.
  std::int32_t payoff = 0;
};

class OutcomeMatrix {
 public:
  int Rows() const { return rows; }
  int Columns() const { return columns; }
  int CellCount() const { return rows * columns; }

  Outcome& At(int row, int column) { return cells[Index(row, column)]; }
  const Outcome& At(int row, int column) const { return cells[Index(row, column)]; }
  // Cells in row-major order, for whole-matrix walks.
  Outcome& Cell(int index) { return cells[index]; }
  const Outcome& Cell(int index) const { return cells[index]; }
  // The cell storage itself, so callers can see that a resize kept it.
  const Outcome* Data() const { return cells.data(); }

  // Keeps the cells both sizes share; new cells are freshly constructed.
  void Resize(int newRows, int newColumns);

  // Opens row `at` (later rows move down) and fills it with `fill`.
  void InsertRow(int at, const Outcome& fill);
  void InsertColumn(int at, const Outcome& fill);
  // Closes row `at` (later rows move up).
  void RemoveRow(int at);
  void RemoveColumn(int at);
  void SwapRows(int a, int b);
  void SwapColumns(int a, int b);

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
           static_cast<std::size_t>(column);
  }

  int rows = 0;
  int columns = 0;
  std::vector<Outcome> cells;
};
