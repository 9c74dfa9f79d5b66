#pragma once
// How a unit read from the scenario's list of units on the map (section 1)
// is set up before it joins the bottom of its hex's stack: the formation
// marks a file may carry in any combination are brought to what the rules
// expect of skirmishers, supply trains, leaders on walls and ships.

#include "Units/Forces/MapUnit.h"

// False for a unit without an item, which the reader drops; otherwise
// adjusts the unit's formation. `columnOfMarchActive` is the parameter
// table's column-of-march switch.
bool PrepareScenarioUnit(MapUnit& unit, bool columnOfMarchActive);
