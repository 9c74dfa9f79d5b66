#pragma once
// Melee: setup, checks, odds, strengths and resolution, also at bridges, gates,
// towers and walls. Built on Rout and Retreat for the side that loses.

#include "Units/Rout/Rout.h"

class Melee : public Rout {
 public:
  Melee();
  ~Melee() override;
};
