#pragma once
// The frame layer of the "View" menu: highlights, zoom, stack stepping, find and the organisation tree.

#include "cvb/MeleeMenu/MeleeMenu.h"

class DisplayMenu : public MeleeMenu {
 public:
  using MeleeMenu::MeleeMenu;
};
