/*
 * Builds the threat and distance grids from the enemy's hexes and answers questions about single
 * hexes and whole order areas from them. RebuildAIMaps sizes the grids, enters the enemy hexes as
 * sources, spreads them and then runs one distance search per kind. The getters and ScanAreaThreat
 * read what the last rebuild left, so it must run again after units move.
 */
#include <algorithm>

#include "Ai/AI/AI.h"

void AI::FitAIGridsToMap() {
  if (!maps.FitsMap(columns, rows)) maps.Allocate(columns, rows);
  if (approachColumns != columns || approachRows != rows) ClearApproachHexes();
}

bool AI::LoadDataFiles(CharString& errorText) {
  // The grids are dropped before the load and made again at the size the map has afterwards,
  // whether or not the load succeeded.
  maps.Free();
  const bool loaded = Column::LoadDataFiles(errorText);
  maps.Allocate(columns, rows);
  ClearApproachHexes();
  return loaded;
}

void AI::RebuildAIMaps() {
  // The grids follow the map once per size, also when a map was set up
  // without a data-file load.
  FitAIGridsToMap();
  const int limit = ThreatLimit();
  maps.ClearThreats();
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      // Enemy hexes without combat strength are no source of threat.
      if (!IsHexOfEnemy(column, row) || HexCombatStrength(column, row, true) == 0) continue;
      ThreatMaps::SourceKinds kinds;
      kinds.cavalry = HasMountedCavalry(column, row);
      kinds.nonSkirmisher = !AreAllSkirmishers(column, row);
      // Foot strength made up of skirmishers alone does not count as infantry, so such a hex sets
      // neither of these two marks.
      kinds.infantry = kinds.nonSkirmisher && HexFootStrength(column, row) != 0;
      kinds.artillery = HasDeployedArtillery(column, row);
      maps.AddSource(HexCoor(column, row), kinds, limit);
    }
  }
  maps.Spread();
  // The enemy's steps by the path layer's rules for foot in column, horse
  // and guns (AiStepCost, AiCavalryStepCost, AiArtilleryStepCost), each
  // kind prepared once for its whole search.
  const auto stepsOfKind = [this](int kind) {
    // The preparation is state of the AI and runs when the step test is made, just before its
    // search. Making all three tests first would leave every search with the costs of the last
    // kind.
    BeginAiStepCosts(kind);
    return [this](HexCoor from, HexCoor to) { return PreparedAiStepCost(from, to) > 0; };
  };
  maps.Search(kInfantryDistance, stepsOfKind(kSearchColumn));
  maps.Search(kCavalryDistance, stepsOfKind(kSearchCavalry));
  maps.Search(kArtilleryDistance, stepsOfKind(kSearchArtillery));
  // Every step is open here, so this distance takes no account of ground or of the kind of unit.
  maps.Search(kEnemyDistance, [](HexCoor, HexCoor) { return true; });
}

int AI::GetEnemyThreat(int column, int row) const {
  return maps.Threat(kAllThreat, column, row, ThreatLimit());
}
int AI::GetCavalryThreat(int column, int row) const {
  return maps.Threat(kCavalryThreat, column, row, ThreatLimit());
}
int AI::GetInfantryThreat(int column, int row) const {
  return maps.Threat(kInfantryThreat, column, row, ThreatLimit());
}
int AI::GetArtilleryThreat(int column, int row) const {
  return maps.Threat(kArtilleryThreat, column, row, ThreatLimit());
}
int AI::GetNonSkirmisherThreat(int column, int row) const {
  return maps.Threat(kNonSkirmisherThreat, column, row, ThreatLimit());
}

int AI::GetEnemyDistance(int column, int row) const {
  return maps.Distance(kEnemyDistance, column, row);
}
int AI::GetCavalryDistance(int column, int row) const {
  return maps.Distance(kCavalryDistance, column, row);
}
int AI::GetInfantryDistance(int column, int row) const {
  return maps.Distance(kInfantryDistance, column, row);
}
int AI::GetArtilleryDistance(int column, int row) const {
  return maps.Distance(kArtilleryDistance, column, row);
}
int AI::GetNearestCombatDistance(int column, int row) const {
  return std::min({GetInfantryDistance(column, row), GetCavalryDistance(column, row),
                   GetArtilleryDistance(column, row)});
}

bool AI::QualifiesForAreaThreat(const MapUnit& unit, const Item* organisation) const {
  const Item* item = unit.item;
  // IsOrderUnit has to come first: it rejects a unit without an item, which the weapon test then
  // reads.
  if (!IsOrderUnit(unit, organisation) || item->WeaponId() == 0) return false;
  if (unit.Has(UnitFlags::Routed | UnitFlags::Uncrewed | UnitFlags::Fixed)) return false;
  const int kind = item->Kind();
  return !item->IsArtillery() && kind != kLeaderKind && kind != kSupplyKind && !item->IsShip();
}

void AI::ScanAreaThreat(const AIOrder& order) {
  // When no unit qualifies these values stay, so a minimum above the maximum means that nothing
  // was found.
  areaMinThreat = INT_MAX;
  areaMaxThreat = INT_MIN;
  if (!order.organisation || order.area.IsEmpty()) return;
  const int cap = ApproachRange();
  // The box is clipped to the map, as its corners may lie outside it.
  const int lastColumn = std::min(order.area.maxColumn, columns - 1);
  const int lastRow = std::min(order.area.maxRow, rows - 1);
  for (int column = std::max(order.area.minColumn, 0); column <= lastColumn; ++column) {
    for (int row = std::max(order.area.minRow, 0); row <= lastRow; ++row) {
      if (!IsHexOfSideToMove(column, row)) continue;
      bool qualifies = false;
      // One qualifying unit is enough, since the threat belongs to the hex and not to the unit.
      for (auto* node = UnitsAt(column, row).first; node && !qualifies; node = node->next) {
        qualifies = QualifiesForAreaThreat(node->value, order.organisation);
      }
      if (!qualifies) continue;
      // Threats beyond the approach range count as equal to it: with a cap of 10, hexes of 4 and
      // 15 give a minimum of 4 and a maximum of 10.
      const int threat = std::min(GetEnemyThreat(column, row), cap);
      areaMinThreat = std::min(areaMinThreat, threat);
      areaMaxThreat = std::max(areaMaxThreat, threat);
    }
  }
}
