#pragma once
// The frame layer of the "Info" menu: reports on the battle that change nothing.

#include "cvb/ReinfMenu/ReinfMenu.h"

class StatusMenu : public ReinfMenu {
 public:
  using ReinfMenu::ReinfMenu;
};
