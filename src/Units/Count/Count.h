#pragma once
// Movement-point costs, frontage, daylight, fire ranges, zones of control and
// threat. Built on the parameter table that Fatigue holds.

#include "Units/Fatigue/Fatigue.h"

class Count : public Fatigue {
 public:
  Count();
  ~Count() override;
};
