/*
 * Works in two passes over the slots. The first scans the gates column by column and opens a slot
 * for an intact gate that no earlier slot's reach has covered, storing the reached hexes in it.
 * The second measures the filled slots: it collects strengths, names an owner, and derives centre
 * and radius from the structure hexes, or empties a slot with too few of them. The hex list filled
 * by the first pass is what the second pass works from.
 */
#include "Units/Records/FortList.h"

#include <algorithm>

#include "Base/HexGeometry.h"
#include "Base/Nations.h"

namespace {

bool Has(const FortStructureGrid& grid, const HexCoor& hex) {
  // The bounds test guards the lookup after it.
  return grid.Contains(hex.column, hex.row) && grid.At(hex.column, hex.row).sides.IsValid();
}

bool IsIntactGate(const FortGrids& grids, const HexCoor& hex) {
  return Has(grids.gates, hex) && grids.gates.At(hex.column, hex.row).strength != 0;
}

bool HasAnyStructure(const FortGrids& grids, const HexCoor& hex) {
  return Has(grids.walls, hex) || Has(grids.walls2, hex) || Has(grids.gates, hex) ||
         Has(grids.towers, hex) || Has(grids.towers2, hex);
}

bool Contains(const List<HexCoor>& hexes, const HexCoor& hex) {
  for (auto* node = hexes.first; node; node = node->next) {
    if (node->value == hex) return true;
  }
  return false;
}

// The strength of the first of two grids that holds a structure at the hex.
int32_t FirstStrength(const FortStructureGrid& first, const FortStructureGrid& second,
                      const HexCoor& hex) {
  // Falls back to the second grid untested, so the caller must know that one of the two holds a
  // structure here.
  const FortStructureGrid& grid = Has(first, hex) ? first : second;
  return grid.At(hex.column, hex.row).strength;
}

// Each structure hex counts once, by its wall, else its tower, else its gate.
void KeepStrongest(FortSlot& slot, const FortGrids& grids, const HexCoor& hex) {
  if (Has(grids.walls, hex) || Has(grids.walls2, hex)) {
    slot.wallStrength = std::max(slot.wallStrength, FirstStrength(grids.walls, grids.walls2, hex));
  } else if (Has(grids.towers, hex) || Has(grids.towers2, hex)) {
    slot.towerStrength = std::max(slot.towerStrength, FirstStrength(grids.towers, grids.towers2, hex));
  } else if (Has(grids.gates, hex)) {
    slot.gateStrength = std::max(slot.gateStrength, grids.gates.At(hex.column, hex.row).strength);
  }
}

// The first objective worth something to side 0 names the owner; one of the
// other side makes the fort contested (no owner).
void FindOwner(FortSlot& slot, const FortGrids& grids) {
  bool found = false;
  for (auto* node = slot.hexes.first; node; node = node->next) {
    const HexCoor& hex = node->value;
    if (!grids.objectives.Contains(hex.column, hex.row)) continue;
    const Objective& objective = grids.objectives.At(hex.column, hex.row);
    // An objective worth 0 or less to side 0 says nothing about the owner.
    if (objective.sideValues[0] <= 0) continue;
    const int32_t side = NationSide(objective.owner);
    if (!found) {
      found = true;
      slot.ownerSide = side;
      slot.ownerNation = objective.owner;
    } else if (side != slot.ownerSide) {
      // Once contested, the fort cannot be settled by later objectives, so the search stops with
      // -1 in both owner fields.
      slot.ownerSide = slot.ownerNation = -1;
      return;
    }
  }
}

void MeasureFort(FortSlot& slot, const FortGrids& grids) {
  int count = 0;
  int64_t columnSum = 0;
  int64_t rowSum = 0;
  List<HexCoor> structures;
  for (auto* node = slot.hexes.first; node; node = node->next) {
    const HexCoor& hex = node->value;
    if (!HasAnyStructure(grids, hex)) continue;
    ++count;
    columnSum += hex.column;
    rowSum += hex.row;
    structures.Append(hex);
    KeepStrongest(slot, grids, hex);
  }
  FindOwner(slot, grids);
  // Returning here also keeps the divisions below away from a count of 0.
  if (count < kFortMinimumStructures) {
    slot.hexes.Clear();
    slot.wallStrength = slot.towerStrength = slot.gateStrength = 0;
    return;
  }
  // Integer division drops the fraction: columns 3, 4, 4 and 6 sum to 17 and give centre column 4.
  slot.centre = HexCoor(static_cast<int32_t>(columnSum / count), static_cast<int32_t>(rowSum / count));
  for (auto* node = structures.first; node; node = node->next) {
    const int32_t distance =
        HexDistance(slot.centre.column, slot.centre.row, node->value.column, node->value.row);
    slot.radius = std::max(slot.radius, distance);
  }
}

}  // namespace

void BuildFortList(std::array<FortSlot, kFortSlotCount>& slots, const FortGrids& grids,
                   const ReachableHexes& reachable) {
  for (FortSlot& slot : slots) slot.Clear();
  List<HexCoor> gatesSeen;
  std::size_t filled = 0;
  for (int32_t column = 0; column < grids.gates.Columns() && filled < slots.size(); ++column) {
    for (int32_t row = 0; row < grids.gates.Rows() && filled < slots.size(); ++row) {
      const HexCoor gate(column, row);
      // A gate already reached from an earlier one belongs to that fort and must not use up
      // another slot.
      if (!IsIntactGate(grids, gate) || Contains(gatesSeen, gate)) continue;
      // The slot stays taken even when measuring empties it later.
      FortSlot& slot = slots[filled++];
      reachable(column, row, kFortReachCost, slot.hexes);
      for (auto* node = slot.hexes.first; node; node = node->next) {
        if (IsIntactGate(grids, node->value)) gatesSeen.Append(node->value);
      }
    }
  }
  for (std::size_t i = 0; i < filled; ++i) MeasureFort(slots[i], grids);
}
