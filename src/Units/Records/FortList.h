#pragma once
// Finds the forts of the map for the ten fort slots: each fort is what can
// be reached from one of its intact gates, provided at least four of those
// hexes carry a wall, tower or gate. The slot keeps the fort's centre and
// radius, who holds it by its objectives, and its strongest structures.
// The game object rebuilds the list when a scenario starts or a battle loads.

#include <array>
#include <functional>

#include "Base/HexCoor.h"
#include "Units/Forces/FortSlot.h"
#include "Units/Forces/HexGrid.h"
#include "Units/Forces/RecordGrids.h"
#include "Units/Records/Objective.h"
#include "Units/Records/StructureRecords.h"
#include "addons/List.h"

// The battle's grids the fort list is built from.
struct FortGrids {
  const FortStructureGrid& walls;
  const FortStructureGrid& walls2;
  const FortStructureGrid& gates;
  const FortStructureGrid& towers;
  const FortStructureGrid& towers2;
  const ObjectiveGrid& objectives;
};

// Appends every hex reachable from (column, row) within the cost limit; the
// movement layers answer it.
using ReachableHexes = std::function<void(int column, int row, int costLimit, List<HexCoor>& hexes)>;

// The cost limit within which a gate's fort is looked for.
constexpr int kFortReachCost = 200;
// A fort needs at least this many structure hexes.
constexpr int kFortMinimumStructures = 4;

void BuildFortList(std::array<FortSlot, kFortSlotCount>& slots, const FortGrids& grids,
                   const ReachableHexes& reachable);
