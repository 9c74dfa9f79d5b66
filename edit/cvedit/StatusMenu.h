#pragma once
// The Info menu: strength, objectives, supply sources and locations.

#include "ReinfMenu.h"

namespace cvedit {

class StatusMenu : public ReinfMenu {
 public:
  explicit StatusMenu(std::unique_ptr<Control> scenario = nullptr) : ReinfMenu(std::move(scenario)) {}
};

}  // namespace cvedit
