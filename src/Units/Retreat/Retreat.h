#pragma once
// Retreat after fire and melee: where a beaten stack goes. Built on the
// movement checks and unit transfers of Move.
//
// A retreat hex is chosen by a fixed order of preferences: towards friends
// (the other part of the same unit, the organisation's centre or the fort's
// centre), then away from the enemy, then to the rear; every step is checked
// against terrain, stacking, fort and zone-of-control rules. What cannot
// leave is eliminated and reported.

#include <cstdint>
#include <vector>

#include "Units/Move/Move.h"

class Retreat : public Move {
 public:
  Retreat();
  ~Retreat() override;

  // Eliminates the units inside a siege tower of the hex; true when any was.
  bool EliminateTowerUnits(int column, int row, CharString& report);
};
