#pragma once
// The computer opponent's play of the movement phase. Built on the maps and
// orders of AI and the path search of MinPath.

#include "Ai/AIFire/AIFire.h"

class AIMove : public AIFire {
 public:
  AIMove();
  ~AIMove() override;
};
