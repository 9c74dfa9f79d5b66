#pragma once
// The computer opponent's melee choices for the side to move. Built on the
// maps and orders of AI.

#include "Ai/AI/AI.h"

class AIMelee : public AI {
 public:
  AIMelee();
  ~AIMelee() override;
};
