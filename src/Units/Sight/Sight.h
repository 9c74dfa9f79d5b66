#pragma once
// Line of sight between two hexes by the heights of terrain, forts and units.
// Built on the map's elevations and the parameter table's heights.

#include "Units/Retreat/Retreat.h"

class Sight : public Retreat {
 public:
  Sight();
  ~Sight() override;
};
