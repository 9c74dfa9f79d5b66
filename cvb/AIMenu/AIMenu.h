#pragma once
// The frame layer of the "A/I" menu: which sides the computer plays, and its turn as a loop of visible steps.

#include "cvb/ModemMenu/ModemMenu.h"

class AIMenu : public ModemMenu {
 public:
  using ModemMenu::ModemMenu;
};
