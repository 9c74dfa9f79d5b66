#pragma once
// The game object: the whole state of one battle, most derived layer of the
// chain. Its tables are large, so it lives on the heap only: the programs make
// it through Create and own it for the window's lifetime.

#include <memory>

#include "Ai/AIMove/AIMove.h"

class Control : public AIMove {
 public:
  // A new game object with its 1 x 1 map and every layer at its start values.
  static std::unique_ptr<Control> Create();

  ~Control() override;

  // Stores the side's fog-of-war flag alone: the mode and orders stay. Used
  // when a battle is opened or arrives from another player, on a side switch
  // and at the end of a battle.
  void SetFogOfWar(int side, bool fog);

 protected:
  Control();
};
