#pragma once
// The frame layer of the "Command" menu: every order a player gives to units from the map.

#include "cvb/PhaseMenu/PhaseMenu.h"

class UnitsMenu : public PhaseMenu {
 public:
  using PhaseMenu::PhaseMenu;
};
