#pragma once
// Soft and hard damage of one load by range step (one step is a hex of the
// battle's scale): from the minimum-range damage in a straight line to its
// effective-range share, then falling geometrically. The phase-start layer
// fills the battle's fire tables from these curves.

#include <vector>

#include "Units/OrderOfBattle/WeaponTables.h"

// Fills both curves with one entry per step 0..n, n the maximum range in
// steps, cut to the fire tables' kFireTableSteps entries. Loads without
// damage or range, or a step length that is not positive, are reported on
// standard error and get empty curves.
void BuildDamageCurve(const Load& load, double stepLength, std::vector<double>& soft,
                      std::vector<double>& hard);
