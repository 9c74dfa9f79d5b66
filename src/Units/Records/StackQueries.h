#pragma once
// Small questions the records and the rules ask of a hex's stack and of a
// unit's worth: who stands on top (captured guns without crews do not
// count), who holds the wall level, how many are not leaders, and what a
// unit's strength weighs in stacking and in the loss points of a side.

#include <cstdint>

#include "Units/Forces/MapUnit.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/List.h"

// The first unit of the stack that is not an uncrewed gun; null when none.
const MapUnit* FirstCrewedUnit(const List<MapUnit>& stack);
// The same among the units whose wall-level mark equals `onWall`.
const MapUnit* FirstCrewedUnitAtLevel(const List<MapUnit>& stack, bool onWall);
// That unit's nation; -1 when there is none.
int32_t NationAtLevel(const List<MapUnit>& stack, bool onWall);
// The nation of the first crewed unit; -1 when there is none (or its nation is below -1).
int32_t GetTopUnitNation(const List<MapUnit>& stack);
int CountNonLeaders(const List<MapUnit>& stack);

// Stacking weight: 0 for leaders, men for infantry, men times the cavalry
// factor for cavalry, guns (or ships) times the artillery factor; 0 for the rest.
int32_t WeightedStrength(const MapUnit& unit, const ParameterData& parameters);
// The points a unit's strength is worth to the side that loses it, by its
// item's victory points: supply / 10, infantry and cavalry / 25, guns whole;
// 0 for the rest.
int32_t LossPointsOf(const MapUnit& unit);
