#pragma once
// Runs one step of a phase on the fixture's game and keeps the hexes it
// reports changed; the fixture (given as Base) builds the game.

#include <string>

#include "Base/HexCoor.h"
#include "Scenario/Scenario/Scenario.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/CharString.h"
#include "addons/List.h"

template <class Base>
class PhaseStepTest : public Base {
 protected:
  using Step = CharString (Scenario::*)(List<HexCoor>&);

  // The step's report; `changed` holds only this run's hexes.
  std::string Run(Step step) {
    changed = List<HexCoor>();
    return (this->game.get()->*step)(changed).c_str();
  }
  bool Changed(const HexCoor& hex) const {
    for (auto* node = changed.first; node; node = node->next) {
      if (node->value == hex) return true;
    }
    return false;
  }
  bool Changed(int column, int row) const { return Changed(HexCoor(column, row)); }
  void SetParameter(IntParameter id, int value) { this->game->parameters->SetValue(id, value); }

  List<HexCoor> changed;
};
