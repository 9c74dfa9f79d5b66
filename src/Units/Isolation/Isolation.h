#pragma once
// Isolation of units cut off from their supply. At the start of a side's
// movement phase a trace runs from the map edges, the blocked hexes and the
// side's supply sources through every hex the side may pass; units of the
// side outside the traced area are isolated. Artillery that is not isolated
// takes back one step of ammunition while its nation's pool lasts. Built on
// the supply sources, fort structures and zones of control below.

#include <cstdint>

#include "Units/Command/Command.h"
#include "Units/Forces/HexGrid.h"

class Isolation : public Command {
 public:
  Isolation();
  ~Isolation() override;

  // After the lower layers: the trace grid sized for the new map.
  bool LoadDataFiles(CharString& errorText) override;

  // The phase step for `side`: traces its area, then marks and lists the
  // units outside it. The isolated units are appended to the report under
  // "***** The following units are isolated *****"; hexes whose marks
  // changed go to `changed`.
  CharString IsolationReport(const CharString& report, int side, List<HexCoor>& changed);

  void ClearTrace();
  // Floods the trace from every source hex the side may pass.
  void TraceFromSources(int side);
  // A map edge, a blocked hex or one of the side's supply sources.
  bool IsTraceSource(int column, int row, int side) const;
  // The side may trace through the hex.
  bool IsTraceable(int column, int row, int side) const;
  // The trace may step from `from` into the adjacent hex `to`.
  bool CanTraceAcross(HexCoor from, HexCoor to, int side) const;
  void FloodTrace(HexCoor start, int side);
  bool IsTraced(int column, int row) const { return isolationGrid.At(column, row) != 0; }

  // Marks the units of the side outside the trace, hex by hex; the text of
  // the listed units without the header.
  CharString CollectIsolated(int side, List<HexCoor>& changed);
  CharString IsolatedUnitsInHex(int column, int row, int side);
  // Lifts the mark; artillery takes back one step of ammunition while its
  // nation's pool is not empty.
  void ClearIsolated(MapUnit& unit);
  void MarkIsolated(MapUnit& unit);

  // 1 where the current trace reached, per hex.
  HexGrid<uint8_t> isolationGrid;
  // Working values of the report.
  bool isolationChanged = false;
  int isolatedListed = 0;

  // Units named in the report before "and others...".
  static constexpr int kMaxListedIsolated = 8;

 private:
  // A neighbour of the tower hex outside the fort, under a tower's face, is
  // held by the enemy.
  bool IsEnemyBesideFacingTower(HexCoor tower, int enemy) const;
  // Entered from outside the fort, the gate is held or watched by the enemy
  // or its objective is the enemy's.
  bool IsGateShutToTrace(HexCoor gate, int side) const;
  void MatchGridToMap();
};
