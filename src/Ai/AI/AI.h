#pragma once
// The computer opponent's base: threat and distance maps, each side's mode and
// fog-of-war flag, and the orders per organisation. Built on the rule layers.

#include "Units/Column/Column.h"

class AI : public Column {
 public:
  AI();
  ~AI() override;
};
