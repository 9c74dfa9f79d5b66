/*
 * Keeps copies of hexes taken before a movement changes them, and puts them back on request. The
 * first copy also stores a digest of the battle's other bookings; undo goes ahead only while a
 * fresh digest equals it. Trail marks live in a separate grid, and wholeGridMarks tells whether
 * marks may exist outside the recorded hexes, which decides how listing and clearing work.
 */
#include "Units/Undo/Undo.h"

#include <utility>

#include "Units/Undo/BookedState.h"

Undo::Undo() { AllocateTrailGrid(); }

Undo::~Undo() {
  FreeTrailGrid();
  savedHexes.Clear();
}

bool Undo::IsRecorded(int column, int row) const {
  for (const auto* node = savedHexes.first; node; node = node->next) {
    if (node->value.column == column && node->value.row == row) return true;
  }
  return false;
}

// Must be called before the hex is altered, because it copies the stack as it stands. A second
// call for the same hex is ignored, so the oldest state survives.
void Undo::SaveHexState(int column, int row) {
  if (!units.Contains(column, row) || IsRecorded(column, row)) return;
  if (savedHexes.IsEmpty()) bookedAtFirstRecord = BookedStateDigest(*this);
  SavedHexState saved;
  saved.column = column;
  saved.row = row;
  saved.units = UnitsAt(column, row);
  saved.objective = std::as_const(objectives).At(column, row);
  savedHexes.Append(saved);
}

void Undo::SetTrailMark(int fromColumn, int fromRow, int toColumn, int toRow) {
  const DirectionSet direction = DirectionSet::FromAdjacent(fromColumn, fromRow, toColumn, toRow);
  if (!direction.IsSingle() || !trailGrid.Contains(fromColumn, fromRow)) return;
  // Direction index 2 is stored as 3, which leaves 0 free for no mark. Steps between hexes that
  // are not adjacent leave no mark.
  trailGrid.At(fromColumn, fromRow) = static_cast<uint8_t>(direction.BitIndex() + 1);
}

void Undo::MarkTrailStep(int fromColumn, int fromRow, int toColumn, int toRow) {
  SaveHexState(fromColumn, fromRow);
  SaveHexState(toColumn, toRow);
  SetTrailMark(fromColumn, fromRow, toColumn, toRow);
}

void Undo::MarkTrailInGrid(int fromColumn, int fromRow, int toColumn, int toRow) {
  SetTrailMark(fromColumn, fromRow, toColumn, toRow);
  wholeGridMarks = 1;
}

void Undo::ClearTrailMark(int column, int row) {
  if (trailGrid.Contains(column, row)) trailGrid.At(column, row) = 0;
}

uint8_t Undo::TrailMark(int column, int row) const {
  return trailGrid.Contains(column, row) ? trailGrid.At(column, row) : 0;
}

// With whole-grid marks, a hex that is both recorded and marked appears twice.
void Undo::ListTrailHexes(List<HexCoor>& hexes) const {
  hexes.Clear();
  for (const auto* node = savedHexes.first; node; node = node->next) {
    hexes.Append(HexCoor(node->value.column, node->value.row));
  }
  if (!wholeGridMarks) return;
  for (int32_t c = 0; c < trailGrid.Columns(); ++c) {
    for (int32_t r = 0; r < trailGrid.Rows(); ++r) {
      if (trailGrid.At(c, r) != 0) hexes.Append(HexCoor(c, r));
    }
  }
}

bool Undo::CanUndoLastMovement() const {
  return !savedHexes.IsEmpty() && BookedStateDigest(*this) == bookedAtFirstRecord;
}

bool Undo::UndoLastMovement() {
  if (savedHexes.IsEmpty()) return false;
  // Checked before the first hex is put back, so a refusal never leaves the map half restored.
  if (!CanUndoLastMovement()) {
    ClearUndo();
    return false;
  }
  for (auto* node = savedHexes.first; node; node = node->next) {
    SavedHexState& saved = node->value;
    if (!units.Contains(saved.column, saved.row)) continue;
    ExchangeHexContents(saved.column, saved.row, saved.units, saved.objective);
  }
  return true;
}

void Undo::ClearUndo() {
  // The marks go first, since the records are what tells where they are.
  for (const auto* node = savedHexes.first; node; node = node->next) {
    ClearTrailMark(node->value.column, node->value.row);
  }
  savedHexes.Clear();
  if (wholeGridMarks) ClearTrailGrid();
}

void Undo::ClearTrailGrid() {
  trailGrid.Fill(0);
  wholeGridMarks = 0;
  savedHexes.Clear();
}

// Leaves the trail marks in the grid, unlike ClearUndo.
void Undo::ClearSavedHexes() { savedHexes.Clear(); }

void Undo::AllocateTrailGrid() { trailGrid.Allocate(columns, rows, 0); }

void Undo::FreeTrailGrid() { trailGrid.Free(); }

bool Undo::LoadDataFiles(CharString& errorText) {
  FreeTrailGrid();
  // Records of the old battle name hexes and units that are gone.
  savedHexes.Clear();
  wholeGridMarks = 0;
  const bool loaded = Changes::LoadDataFiles(errorText);
  // Comes after the load so that the grid takes the new columns and rows, and runs even when the
  // load failed.
  AllocateTrailGrid();
  return loaded;
}
