#pragma once
// The frame layer of the "Melee" menu: preparing and resolving a melee.

#include "cvb/UnitsMenu/UnitsMenu.h"

class MeleeMenu : public UnitsMenu {
 public:
  using UnitsMenu::UnitsMenu;
};
