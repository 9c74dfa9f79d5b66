#pragma once
// The text of the "Map Unit Strength" overlay for a hex: exact strengths for
// a side that plays openly; under fog of war only the order of magnitude, and
// nothing at all of a stack hidden in cover that no enemy is near.

#include <string>

struct HexStrengthFigures {
  int troops = 0;          // everything but artillery
  int guns = 0;            // artillery
  bool limbered = false;   // limbered pieces reported under fog
  bool fog = false;        // the hex's side plays under fog of war
  bool hiddenInCover = false;  // cover terrain and not identified
};

// "troops / guns", one of them alone, or "" when there is nothing to show.
std::string UnitStrengthLabel(const HexStrengthFigures& hex);
