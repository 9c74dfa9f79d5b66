#pragma once
// Retreat after fire and melee: where a beaten stack goes. Built on the
// movement checks and unit transfers of Move.

#include "Units/Move/Move.h"

class Retreat : public Move {
 public:
  Retreat();
  ~Retreat() override;
};
