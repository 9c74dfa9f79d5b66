#pragma once
// Resupply of ammunition from supply wagons and supply sources. Built on the
// unit state and the stack operations below.

#include "Units/MoveFire/MoveFire.h"

class Supply : public MoveFire {
 public:
  Supply();
  ~Supply() override;
};
