#pragma once
// The Hexes menu: bridges, breastworks, stakes, forts, objectives, supply sources, abatis and trenches, and the shift of the whole scenario.

#include "PhaseMenu.h"

namespace cvedit {

class HexMenu : public PhaseMenu {
 public:
  explicit HexMenu(std::unique_ptr<Control> scenario = nullptr) : PhaseMenu(std::move(scenario)) {}
};

}  // namespace cvedit
