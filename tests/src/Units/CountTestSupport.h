#pragma once
// The state-change test battle (side 0 at the left, an enemy army of side 1)
// on a plain 8 x 8 map of Clear hexes, with helpers that set terrain,
// hexside features and the parameter table's cost rows, for the tests of
// the Count layer.

#include <gtest/gtest.h>

#include "ChangesTestSupport.h"
#include "Units/Parameters/ParameterData.h"

class CountTest : public ChangesTest {
 protected:
  CountTest() {
    UseMap(8, 8);
    game->AllocateTrailGrid();
    // The defaults for every nation of the title, as a battle without a
    // table of its own has them.
    Table().Reset(NationCount());
    game->hour = 12;
    game->minute = 0;
    // Every other test battle keeps the switch off unless it says so.
    savedColumnOfMarch = ColumnOfMarchActive;
    ColumnOfMarchActive = false;
  }
  ~CountTest() override { ColumnOfMarchActive = savedColumnOfMarch; }

  // The table, for a change: the battle is told, as every change of the
  // ground must be for the path layer's kept step prices.
  ParameterData& Table() {
    game->NoteBattleChanged();
    return *game->parameters;
  }

  // Puts a shared feature on the side of the hex and on the facing side of
  // its neighbour, as the map keeps them.
  void AddSharedFeature(int column, int row, uint32_t side, int feature) {
    game->Hex(column, row).SetHexsideFeature(D(side), feature);
    game->MirrorHexside(column, row, D(side));
    game->NoteBattleChanged();
  }
  // A feature on this hex's side only.
  void AddOwnFeature(int column, int row, uint32_t side, int feature) {
    game->Hex(column, row).SetHexsideFeature(D(side), feature);
    game->NoteBattleChanged();
  }

  void SetTerrain(int column, int row, int terrain) {
    game->Hex(column, row).terrain = terrain;
    game->NoteBattleChanged();
  }

  // One cost row: every terrain and hexside entry and the elevation cost.
  void SetRow(TerrainTable table, int terrainCost, int hexsideCost, int elevationCost) {
    for (int t = 0; t < kParameterTerrainCount; ++t) Table().SetTableValue(table, t, terrainCost);
    for (int f = 0; f < kParameterHexsideCount; ++f) {
      Table().SetTableValue(table, kParameterTerrainCount + f, hexsideCost);
    }
    Table().SetTableValue(table, ParameterData::kTerrainTableEntries - 1, elevationCost);
  }
  void SetTerrainCost(TerrainTable table, int terrain, int cost) {
    Table().SetTableValue(table, terrain, cost);
  }
  void SetHexsideCost(TerrainTable table, int feature, int cost) {
    Table().SetTableValue(table, kParameterTerrainCount + feature, cost);
  }

  // The current weather moves at the percentage.
  void SetWeatherMoveCost(int percent) {
    WeatherRecord record;
    record.moveCost = percent;
    Table().Weather() = {record};
    game->weather = 1;
  }

  bool savedColumnOfMarch = false;
};
