#pragma once
// Fog-of-war spotting: what each side sees of the other. Keeps, beside the
// two spotting grids of Forces, the grids as they were before the last
// rebuild and the hexes marked since, so the end-of-phase update can name
// every hex that changed. Built on the line of sight of Sight; every
// sighting is a sight line, every range a fixed number of hexes.
//
// A hex's value in side s's grid (its spot state): 0 unseen, 1 spotted (s
// sees the units there), 2 detected only (s knows units are there, not
// which). Marks are only ever added between rebuilds.
//
// Every operation takes any hex: one off the map changes nothing and is
// seen by nobody (other players' messages may name any hex).

#include <array>
#include <cstdint>
#include <vector>

#include "Units/Sight/Sight.h"

class Spotted : public Sight {
 public:
  static constexpr int32_t kUnseen = 0;
  static constexpr int32_t kSpotted = 1;
  static constexpr int32_t kDetectedOnly = 2;

  Spotted();
  ~Spotted() override;

  // Marks what the hex, held by the side, sees of the enemy within the range:
  // close by it spots, further off it only detects, and at night or without
  // an able spotter it only detects close by.
  void SpotFromHex(int column, int row, int side, int range) override;
  // Distance to the nearest visible hex of the side with combat strength in
  // sight within the range (never past the maximum visibility); 0 for none.
  int NearestSpottedDistance(int column, int row, int side, int range) override;
  // After the lower layers: the previous grids and the marks, sized for the map.
  bool LoadDataFiles(CharString& errorText) override;

  // End of a phase: rebuilds both grids and appends every hex whose state
  // changed in either grid or that was marked since the last update.
  void UpdateSpotting(List<HexCoor>& changed);
  // Both grids afresh from the units on the map; the side to move spots.
  void RebuildSpotting();
  // The hex's units revealed themselves (they fired, or another player's
  // command says so): the enemy of its holder spots it if it can see it.
  void SpotHex(int column, int row);
  // The hex lies within the range of a spotter of the side's enemy that sees it.
  bool IsVisibleToSide(int column, int row, int side, int range);
  // Some able spotter of the side, anywhere on the map, sees the hex.
  bool CanSideSeeHex(int column, int row, int side);
  // The hex's holder is spotted, else the side can see it (-1: the enemy of
  // the holder).
  bool IsHexSeenBy(int column, int row, int side);
  // An able spotter (`weak` false): a unit neither supply wagon, routed nor
  // uncrewed. A weak spotter (`weak` true): a supply wagon or a routed unit.
  bool HasSpotter(int column, int row, bool weak) const;
  // Held by the side's enemy, with an able spotter.
  bool IsEnemySpotterHex(int column, int row, int side) const;
  // Breastworks, archer stakes, abatis or a trench.
  bool IsFortifiedHex(int column, int row) const;
  // The hex's fixed units are free to move at the next phase (see
  // Forces::ReleaseSpottedFixedUnits).
  void MarkFixedUnitsSpotted(int column, int row);
  // Keeps both grids as they are now, for the next update to compare with.
  void SavePreviousState();

  // Both grids as they were before the last rebuild (side 0, side 1).
  std::array<HexGrid<int32_t>, 2> previousGrid;
  // Hexes SpotHex marked since the last update.
  HexGrid<uint8_t> changedHex;

 private:
  // How side A, to move, sees from one of its hexes, and how E sees it;
  // `occupied` lists every hex with units, columns outer and rows inner.
  void SpotFromUnitHex(int column, int row, int side, const std::vector<HexCoor>& occupied);
  // An empty fortified hex is spotted by every side that sees any unit from it.
  void SpotFortifiedHex(int column, int row, const std::vector<HexCoor>& occupied);
  // The holder of the hex, at wall level when some of its units stand on a wall.
  int32_t HolderAtItsLevel(int column, int row) const;
  bool HasUnitOnWall(int column, int row) const;
  // The spotting grids and this layer's own follow the map's size, so that
  // no grid of an older map is ever read.
  void MatchGridsToMap();
  void Mark(int side, int column, int row, int32_t state);
  // A hex unseen by the side becomes detected only.
  void Detect(int side, int column, int row);
  int32_t& GridAt(int side, int column, int row) {
    return spotting[static_cast<std::size_t>(side)].At(column, row);
  }
};
