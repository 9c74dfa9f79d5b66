/*
 * Reshapes a row-major matrix of outcomes kept in one flat vector. Resize rebuilds the vector so
 * that each shared cell keeps its row and column, and the insert and remove methods build on it:
 * inserting grows first and then shifts, removing shifts first and then shrinks. Positions are not
 * range-checked, so callers must pass valid ones.
 */
#include "model/OutcomeMatrix.h"

#include <algorithm>
#include <utility>

const std::array<const char*, kResultCount> kResultPrefixes = {
    "(Side A Maj Def) ", "(Side A Min Def) ", "(Draw) ", "(Side A Min Vic) ", "(Side A Maj Vic) ",
};

void OutcomeMatrix::Resize(int newRows, int newColumns) {
  if (newRows == rows && newColumns == columns) return;
  std::vector<Outcome> resized(static_cast<std::size_t>(newRows) * static_cast<std::size_t>(newColumns));
  int keptRows = std::min(rows, newRows);
  int keptColumns = std::min(columns, newColumns);
  for (int row = 0; row < keptRows; ++row) {
    for (int column = 0; column < keptColumns; ++column) {
      // The target index uses newColumns while At still uses the old width, so the size fields
      // change only after the copy. Growing 2 x 2 to 2 x 3 moves cell (1, 0) from index 2 to index
      // 3.
      resized[static_cast<std::size_t>(row) * newColumns + column] = At(row, column);
    }
  }
  cells = std::move(resized);
  rows = newRows;
  columns = newColumns;
}

void OutcomeMatrix::InsertRow(int at, const Outcome& fill) {
  Resize(rows + 1, columns);
  // Runs from the bottom up so that no row is overwritten before it has been copied down.
  for (int row = rows - 1; row > at; --row) {
    for (int column = 0; column < columns; ++column) At(row, column) = At(row - 1, column);
  }
  for (int column = 0; column < columns; ++column) At(at, column) = fill;
}

void OutcomeMatrix::InsertColumn(int at, const Outcome& fill) {
  Resize(rows, columns + 1);
  for (int row = 0; row < rows; ++row) {
    for (int column = columns - 1; column > at; --column) At(row, column) = At(row, column - 1);
    At(row, at) = fill;
  }
}

void OutcomeMatrix::RemoveRow(int at) {
  for (int row = at; row + 1 < rows; ++row) {
    for (int column = 0; column < columns; ++column) At(row, column) = At(row + 1, column);
  }
  Resize(rows - 1, columns);
}

void OutcomeMatrix::RemoveColumn(int at) {
  for (int row = 0; row < rows; ++row) {
    for (int column = at; column + 1 < columns; ++column) At(row, column) = At(row, column + 1);
  }
  Resize(rows, columns - 1);
}

void OutcomeMatrix::SwapRows(int a, int b) {
  for (int column = 0; column < columns; ++column) std::swap(At(a, column), At(b, column));
}

void OutcomeMatrix::SwapColumns(int a, int b) {
  for (int row = 0; row < rows; ++row) std::swap(At(row, a), At(row, b));
}
