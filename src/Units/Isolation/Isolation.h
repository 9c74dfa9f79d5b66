#pragma once
// Isolation of units cut off from their supply. Built on the supply sources
// and the zones of control below.

#include "Units/Command/Command.h"

class Isolation : public Command {
 public:
  Isolation();
  ~Isolation() override;
};
