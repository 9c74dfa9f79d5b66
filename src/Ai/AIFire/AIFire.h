#pragma once
// The computer opponent's fire choices for the side to move in the two fire
// phases. Built on the maps and orders of AI.

#include "Ai/AIMelee/AIMelee.h"

class AIFire : public AIMelee {
 public:
  AIFire();
  ~AIFire() override;
};
