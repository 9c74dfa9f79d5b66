#pragma once
// One of the ten fort slots of the game object: where a fort lies, who holds
// it and how strong its structures are at most. The slot table is rebuilt
// from the map and the objectives whenever the data files load.

#include <cstdint>

#include "Base/HexCoor.h"
#include "addons/List.h"

inline constexpr int kFortSlotCount = 10;

struct FortSlot {
  // The largest hex distance from the centre to a hex of the fort; 0 marks
  // an empty slot, and scans of the table stop at the first one.
  int32_t radius = 0;
  int32_t ownerSide = -1;
  int32_t ownerNation = -1;
  HexCoor centre;
  int32_t wallStrength = 0;
  int32_t towerStrength = 0;
  int32_t gateStrength = 0;
  List<HexCoor> hexes;

  // An empty slot: no radius, no owner, no centre, no strengths, no hexes.
  void Clear() {
    radius = wallStrength = towerStrength = gateStrength = 0;
    ownerSide = ownerNation = -1;
    centre = HexCoor();
    hexes.Clear();
  }
  bool IsEmpty() const { return radius == 0; }
};
