#pragma once
// Adds nothing of its own; it keeps its place in the chain between reaction
// fire and resupply.

#include "Units/TripFire/TripFire.h"

class MoveFire : public TripFire {
 public:
  MoveFire();
  ~MoveFire() override;
};
