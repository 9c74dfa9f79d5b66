#pragma once
// The objectives of the map and the fort structures (walls, gates, towers),
// kept only for the hexes that have one. A hex without a record reads as no
// objective (no owner, no type) or no structure (no sides, strength 0).

#include "Units/Forces/SparseHexGrid.h"
#include "Units/Records/Objective.h"
#include "Units/Records/StructureRecords.h"

inline bool IsNoObjective(const Objective& objective) {
  return objective.owner == -1 && objective.type == kNoObjectiveType;
}

inline bool IsNoFortStructure(const FortRecord& fort) {
  return !fort.sides.IsValid() && fort.facing.value == 0 && fort.strength == 0;
}

using ObjectiveGrid = SparseHexGrid<Objective, IsNoObjective>;
using FortStructureGrid = SparseHexGrid<FortRecord, IsNoFortStructure>;
