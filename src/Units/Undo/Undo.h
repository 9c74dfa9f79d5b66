#pragma once
// Movement undo: before the first change since the last clear, each hex a
// move touches is recorded with its stack and its objective, so
// that the side to move can take its movements back; a grid of trail marks
// shows the paths moved. Nothing here is saved or sent to other players.
// Built on the unit-state changes of Changes.
//
// Undo restores stacks and objectives only (a capture changes an objective's
// owner and may spend its value). When anything else was booked
// since the first record (losses, casualties, eliminated units, ladders,
// arrivals), putting the stacks back would leave a battle that never was,
// so the records are dropped instead and nothing is undone (what counts as
// booked: BookedState.h).

#include <cstdint>

#include "Units/Changes/Changes.h"
#include "Units/Forces/HexGrid.h"

// The state of one hex before the movements being recorded.
struct SavedHexState {
  int32_t column = -1;
  int32_t row = -1;
  List<MapUnit> units;
  Objective objective;  // owner, values and text as they were
};

class Undo : public Changes {
 public:
  Undo();
  ~Undo() override;

  // Records the hex unless it is recorded already.
  void SaveHexState(int column, int row);
  // Records both hexes of a step and marks the trail leaving the origin.
  void MarkTrailStep(int fromColumn, int fromRow, int toColumn, int toRow);
  // Marks the trail without recording the hexes (marks drawn for the map
  // view and the rout rules); listing and clearing then take the whole grid.
  void MarkTrailInGrid(int fromColumn, int fromRow, int toColumn, int toRow);
  void ClearTrailMark(int column, int row);
  // 0 no mark; 1 to 6 the trail left the hex through direction index 0 to 5.
  uint8_t TrailMark(int column, int row) const;
  // The recorded hexes in order, then, with whole-grid marks, every marked hex.
  void ListTrailHexes(List<HexCoor>& hexes) const;
  // Puts every recorded hex back as it was; false, with the records
  // dropped, when something that undo cannot put back was booked meanwhile
  // (then nothing changes). The caller clears the records afterwards.
  bool UndoLastMovement();
  // True while there are records that UndoLastMovement would restore.
  bool CanUndoLastMovement() const;
  void ClearUndo();
  void ClearTrailGrid();
  void ClearSavedHexes();
  // The trail grid for the map as it stands now, cleared.
  void AllocateTrailGrid();
  void FreeTrailGrid();
  // The data files, then a trail grid of the new map's size; records of the
  // old battle go.
  bool LoadDataFiles(CharString& errorText) override;

  const List<SavedHexState>& SavedHexes() const { return savedHexes; }

 private:
  bool IsRecorded(int column, int row) const;
  void SetTrailMark(int fromColumn, int fromRow, int toColumn, int toRow);

  List<SavedHexState> savedHexes;
  HexGrid<uint8_t> trailGrid;
  uint8_t wholeGridMarks = 0;
  // What the battle had booked when the first hex was recorded.
  uint64_t bookedAtFirstRecord = 0;
};
