#pragma once
// Reaction fire: the fire that a move draws from the enemy units it passes.
// Built on the fire resolution below.

#include "Units/Melee/Melee.h"

class TripFire : public Melee {
 public:
  TripFire();
  ~TripFire() override;
};
