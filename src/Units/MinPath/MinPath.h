#pragma once
// Path search and reachable areas over the game object as a graph; owns the
// path solver. Built on the step costs of Move.

#include "Scenario/Scenario/Scenario.h"

class MinPath : public Scenario {
 public:
  MinPath();
  ~MinPath() override;
};
