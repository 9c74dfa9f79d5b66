#pragma once
// Marks a command of the Command or Melee layer as running, and the hexes
// its own step handles, for the game object's callbacks (UnitsMenu.cpp).

#include <initializer_list>
#include <vector>

#include "cvb/UnitsMenu/UnitsMenu.h"

class CommandScope {
 public:
  explicit CommandScope(UnitsMenu& layer, std::initializer_list<HexCoor> ownHexes = {})
      : layer(layer), saved(layer.ownStepHexes) {
    ++layer.commandDepth;
    layer.ownStepHexes.insert(layer.ownStepHexes.end(), ownHexes.begin(), ownHexes.end());
  }
  ~CommandScope() {
    --layer.commandDepth;
    layer.ownStepHexes = saved;
  }
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  UnitsMenu& layer;
  std::vector<HexCoor> saved;
};
