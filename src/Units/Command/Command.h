#pragma once
// Command radius, leader checks and undisorder. Built on the order of battle
// and the unit state below.

#include "Units/Supply/Supply.h"

class Command : public Supply {
 public:
  Command();
  ~Command() override;
};
