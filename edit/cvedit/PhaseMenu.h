#pragma once
// A layer of no commands, kept so that the chain matches the game's.

#include "StatusMenu.h"

namespace cvedit {

class PhaseMenu : public StatusMenu {
 public:
  explicit PhaseMenu(std::unique_ptr<Control> scenario = nullptr) : StatusMenu(std::move(scenario)) {}
};

}  // namespace cvedit
