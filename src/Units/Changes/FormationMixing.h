#pragma once
// Which formations may share a hex. Units are sorted per wall level (the
// ground, and the wall for units standing on it) into Foot, Mounted, Line,
// Column and Block; a hex conflicts when one level holds Column beside Line
// or Mounted beside Foot. Artillery, leaders, supply and ships take no part,
// and Block conflicts with nothing.
//
// Detached skirmishers depend on the skirmisher limit: without one (0),
// infantry skirmishers are ignored and cavalry skirmishers count as
// cavalry; with one, the skirmishers count as Foot once their running
// strength, in stack or selection order, exceeds limit / 8.

#include <cstdint>

#include "Units/Forces/MapUnit.h"

struct FormationLevel {
  bool foot = false;
  bool mounted = false;
  bool line = false;
  bool column = false;
  bool block = false;
};

struct FormationClasses {
  static constexpr int kGround = 0;
  static constexpr int kWall = 1;
  FormationLevel levels[2];
};

// Adds the unit to the classes; `skirmisherStrength` carries the running
// total of the skirmishers classified so far.
void ClassifyFormation(const MapUnit& unit, int limit, int32_t& skirmisherStrength,
                       FormationClasses& classes);
// Column beside Line, or Mounted beside Foot, on one level.
bool HasFormationConflict(const FormationClasses& classes);
// The newcomers would clash with the hex's units on some level.
bool FormationsConflict(const FormationClasses& newcomers, const FormationClasses& hex);
