#pragma once
// Under fog of war reveals the enemy units that a moving or fighting unit
// comes into contact with. Built on the hooks of Units and the spotting grids.

#include "Units/Units/Units.h"

class Unknown : public Units {
 public:
  Unknown();
  ~Unknown() override;

  // True when the side's opponent plays with fog of war.
  virtual bool OpponentHasFogOfWar(int side) const;
};
