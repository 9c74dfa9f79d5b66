#pragma once
// Words about items that the hex information panel and the reports show:
// the class of a unit, the noun for its strength and its sub-type, and the
// capacity factor of a ship's rate.

#include "Units/OrderOfBattle/Item.h"

// "Wagons", "Ship", "Shallow", "Infantry", "Artillery", "Cavalry" or "Unknown".
const char* UnitClassText(const Item& item);
// "Man"/"Men", "Gun"/"Guns", "Supply"/"Supplies", "Ship"/"Ships" or "Siege
// Engine"/"Siege Engines" for a strength of n.
const char* UnitCountNoun(const Item& item, int n);
// "Dragoon", "Heavy", "Lancer", "Horse", "Field", "Sapper", "Guard" and the
// like; empty for an item without a weapon.
const char* UnitSubTypeText(const Item& item);
// 0.4 for rate 1 up to 0.9 for rate 9; 0 for another rate or a non-ship.
double ShipRateFactor(const Item& item, int rate);
