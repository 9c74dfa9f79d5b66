/*
 * Starts the fire layer with both last-fire display units cleared.
 */
#include "Units/Target/Target.h"

Target::Target() {
  firingUnitShown.Clear();
  targetUnitShown.Clear();
}

Target::~Target() = default;
