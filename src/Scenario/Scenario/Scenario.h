#pragma once
// The ordered processing that runs when a phase starts, the phase change, the
// status text, weather and objective points. Built on every rule layer below.

#include "Units/Isolation/Isolation.h"

class Scenario : public Isolation {
 public:
  Scenario();
  ~Scenario() override;
};
