#pragma once
// Where a dialog's Help button leads: a manual of the "Manuals" folder and a
// named destination in it. The game's dialogs open the player's manual; a
// program that borrows one of them (the scenario editor) points it at its
// own manual and topic.

#include <string>

#include "addons/Manuals.h"

struct HelpTopic {
  std::string manual;
  std::string destination;

  void Open() const { OpenManualAt(manual, destination.c_str()); }
};
