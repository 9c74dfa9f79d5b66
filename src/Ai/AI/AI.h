#pragma once
// The computer opponent's base: threat and distance maps, each side's mode and
// fog-of-war flag, and the orders per organisation. Built on the rule layers.

#include "Ai/AI/AITuning.h"
#include "Units/Column/Column.h"

class AI : public Column {
 public:
  AI();
  ~AI() override;

  // --- Tuning of the computer opponent -------------------------------------
  // Defaults overwritten from "Data/main.ai" once, when the game object is
  // built; never re-read during the game.
  AITuning tuning;
  // -------------------------------------------------------------------------
};
