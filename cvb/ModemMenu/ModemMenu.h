#pragma once
// The play-mode layer of the frame chain: who controls each side and what is sent to other players.

#include "cvb/OptionsMenu/OptionsMenu.h"

class ModemMenu : public OptionsMenu {
 public:
  using OptionsMenu::OptionsMenu;
};
