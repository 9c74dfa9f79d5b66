#pragma once
// Disorder, rally, fatigue recovery and rout. Built on the fire results of
// Target and the retreats of Retreat.

#include "Units/Target/Target.h"

class Rout : public Target {
 public:
  Rout();
  ~Rout() override;
};
