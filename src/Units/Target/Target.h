#pragma once
// Fire: its checks, its value with modifiers and seeded loss draws, and its
// resolution. Built on spotting and line of sight.

#include "Units/Spotted/Spotted.h"

class Target : public Spotted {
 public:
  Target();
  ~Target() override;
};
