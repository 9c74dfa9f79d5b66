#pragma once
// The computer opponent's base: threat and distance maps, each side's mode and
// fog-of-war flag, and the orders per organisation. Built on the rule layers.

#include <array>
#include <cstdint>

#include "Ai/AI/AITuning.h"
#include "Units/Column/Column.h"

class AI : public Column {
 public:
  AI();
  ~AI() override;

  // --- Modes and fog of war of both sides ----------------------------------
  int GetAIMode(int side) const override;
  bool HasFogOfWar(int side) const override;
  bool OpponentHasFogOfWar(int side) const override;
  // A side played with fog of war shows its units to the other side only
  // where they are spotted.
  bool HasUnits(int column, int row) const override;
  // -------------------------------------------------------------------------

  // --- Tuning of the computer opponent -------------------------------------
  // Defaults overwritten from "Data/main.ai" once, when the game object is
  // built; never re-read during the game.
  AITuning tuning;
  // -------------------------------------------------------------------------

 protected:
  // 0 a person plays the side, 1 command control, 2 automatic. Written only
  // through Control's mode setters.
  std::array<uint8_t, 2> aiMode{};
  // 1 when the side is played with fog of war.
  std::array<uint8_t, 2> fogOfWar{};
};
