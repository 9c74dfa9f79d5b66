#pragma once
// Fog-of-war spotting: what each side sees of the other. Built on the line of
// sight of Sight.

#include "Units/Sight/Sight.h"

class Spotted : public Sight {
 public:
  Spotted();
  ~Spotted() override;
};
