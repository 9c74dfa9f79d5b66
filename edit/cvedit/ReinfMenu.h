#pragma once
// The Units menu: the reinforcement, release and withdrawal schedules.

#include "ScriptMenu.h"

namespace cvedit {

class ReinfMenu : public ScriptMenu {
 public:
  explicit ReinfMenu(std::unique_ptr<Control> scenario = nullptr) : ScriptMenu(std::move(scenario)) {}
};

}  // namespace cvedit
