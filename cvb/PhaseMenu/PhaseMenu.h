#pragma once
// The frame layer of the "Turn" menu: saves at phase ends, the phase advance and the phase box.

#include "cvb/StatusMenu/StatusMenu.h"

class PhaseMenu : public StatusMenu {
 public:
  using StatusMenu::StatusMenu;
};
