#pragma once
// Resupply of ammunition at the start of a side's movement phase. A unit low
// on or out of ammunition draws from a supply wagon of its nation in its own
// hex or at the end of a short supply path that keeps away from the enemy;
// a wagon that gives out its last point leaves the map. Built on the unit
// state and the stack operations below.

#include <cstdint>

#include "Units/Forces/HexGrid.h"
#include "Units/MoveFire/MoveFire.h"

class Supply : public MoveFire {
 public:
  Supply();
  ~Supply() override;

  // After the lower layers: the supply-path grid sized for the new map.
  bool LoadDataFiles(CharString& errorText) override;

  // The phase step: every low or out unit of the side to move tries to draw
  // supply. "***** n units resupplied out of m units checked *****\n", or
  // the report unchanged when no unit was checked.
  CharString Resupply(const CharString& report, List<HexCoor>& changed);
  // Supply points the unit needs: its strength / 10, rounded up.
  static int32_t SupplyNeeded(const MapUnit& unit);
  // True when a source for the hex's top nation was found and drew `needed`
  // points; the source hex is then in (sourceColumn, sourceRow).
  bool FindSupply(int32_t needed, int column, int row, int& sourceColumn, int& sourceRow);
  // The hex holds a supply wagon and its top unit is of the nation (with the
  // side's mixed nations: of the nation's side).
  bool IsSupplySource(int32_t nation, int column, int row) const;

  // Hexes not reached by the running search.
  static constexpr uint8_t kUnreached = 255;
  // Supply-path distance from the unit being supplied, per hex.
  HexGrid<uint8_t> supplyGrid;

 private:
  // Resupplies the units of one hex and sweeps out its emptied wagons; true
  // when some unit of it was resupplied.
  bool ResupplyHex(int column, int row, List<HexCoor>& changed, int& checked, int& resupplied);
  bool NeedsSupply(const MapUnit& unit) const;
  // Labels the hex with distance `step` when it is free of the enemy, has no
  // enemy neighbour and a passable hexside leads to a hex at step - 1.
  bool ExtendSupplyPath(int column, int row, int step);
  bool HasEnemyNeighbour(int column, int row) const;
  // Resets the box within `reach` of the hex, and the ring around it, to unreached.
  void ResetSearchBox(int column, int row, int reach);
  void MatchGridToMap();
};
