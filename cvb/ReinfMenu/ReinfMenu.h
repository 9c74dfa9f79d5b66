#pragma once
// The frame layer of the "Units" menu: reinforcement schedules, arrivals to place, releases and withdrawals.

#include "cvb/AIMenu/AIMenu.h"

class ReinfMenu : public AIMenu {
 public:
  using AIMenu::AIMenu;
};
